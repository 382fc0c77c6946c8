# Build helpers: one function per kind of target.

set(KV_FRAME_DIR ${CMAKE_SOURCE_DIR}/frame)

# The mingw runtime is shared by every module, so containers, new/delete and
# exceptions may cross module boundaries.
function(kv_copy_runtime_dlls)
  foreach(dll libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(COPY ${path} DESTINATION ${DIST_DIR})
  endforeach()
endfunction()

# kv_add_module(name FRAME afx|plain|own|none SOURCES ... [DEF file] [LIBS ...] [OUTPUT_DIR dir])
# A host application module (.arx) with the module frame compiled in.
# FRAME own: the module writes its own DllMain around the frame's attach helpers;
# FRAME none: no frame at all (test fixtures with an entry of their own).
function(kv_add_module name)
  cmake_parse_arguments(M "" "FRAME;DEF;OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  # Plain modules carry only what they call; framework modules the whole frame.
  set(frame_sources ${KV_FRAME_DIR}/arxEntry.cpp ${KV_FRAME_DIR}/registerCommand.cpp)
  if(M_FRAME STREQUAL "afx")
    list(APPEND frame_sources ${KV_FRAME_DIR}/dllMainAfx.cpp ${KV_FRAME_DIR}/extModule.cpp
                              ${KV_FRAME_DIR}/arxDir.cpp ${KV_FRAME_DIR}/rxdebug.cpp)
  elseif(M_FRAME STREQUAL "own")
    list(APPEND frame_sources ${KV_FRAME_DIR}/extModule.cpp ${KV_FRAME_DIR}/arxDir.cpp ${KV_FRAME_DIR}/rxdebug.cpp)
  elseif(M_FRAME STREQUAL "plain")
    list(APPEND frame_sources ${KV_FRAME_DIR}/dllMainPlain.cpp)
  elseif(M_FRAME STREQUAL "none")
    set(frame_sources)
  else()
    message(FATAL_ERROR "kv_add_module(${name}): FRAME must be afx, plain, own or none")
  endif()
  add_library(${name} SHARED ${M_SOURCES} ${frame_sources})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".arx")
  if(M_OUTPUT_DIR)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${M_OUTPUT_DIR})
  endif()
  target_include_directories(${name} PRIVATE ${KV_FRAME_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE arxsdk arxstatic ${M_LIBS})
  if(M_FRAME STREQUAL "afx" OR M_FRAME STREQUAL "own")
    target_link_libraries(${name} PRIVATE afx)
  endif()
  if(M_DEF)
    target_sources(${name} PRIVATE ${M_DEF})
  else()
    target_link_options(${name} PRIVATE -Wl,--undefined=_acrxGetApiVersion)
  endif()
endfunction()

# kv_add_test(name SOURCES ... [LIBS ...]): one GoogleTest executable, one ctest entry.
# Tests run from the tests folder; the runnable folder is on WINEPATH so the
# platform DLLs and modules resolve as they do beside host.exe.
function(kv_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TEST_DIR})
  target_link_libraries(${name} PRIVATE testsupport ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no WORKING_DIRECTORY ${TEST_DIR})
  # Only the line that the test main prints after a clean run and shutdown
  # passes: under Wine a crash that corrupts the stack can exit with code 0.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "WINEPATH=${KV_DIST_WIN}" TIMEOUT 600
                       PASS_REGULAR_EXPRESSION "host shut down after a clean run")
endfunction()

# Z:\ is Wine's root drive.
string(REPLACE "/" "\\" KV_DIST_WIN "Z:${DIST_DIR}")

# kv_add_bench(name SOURCES ... [LIBS ...]): one benchmark executable in the
# bench folder, run by scripts/bench.sh. It prints ratios against a baseline
# of its own run; no ctest entry. LIBS testsupport gives it the in-process
# host of the test harness around its own main.
function(kv_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE hostcore ${B_LIBS})
endfunction()

# kv_add_outside_check(test SCRIPT file DIR dir [MAKE_ONLY]): Debian's python3
# (with the outside libraries it has, such as ezdxf) runs the script as
# "make DIR" before the test and, unless MAKE_ONLY, as "check DIR" after it,
# as ctest fixtures; the Wine test and the outside library meet in the files
# of DIR.
function(kv_add_outside_check test)
  cmake_parse_arguments(O "MAKE_ONLY" "SCRIPT;DIR" "" ${ARGN})
  add_test(NAME ${test}_outside_make COMMAND /usr/bin/python3 ${O_SCRIPT} make ${O_DIR})
  set_tests_properties(${test}_outside_make PROPERTIES FIXTURES_SETUP ${test}_outside)
  if(NOT O_MAKE_ONLY)
    add_test(NAME ${test}_outside_check COMMAND /usr/bin/python3 ${O_SCRIPT} check ${O_DIR})
    set_tests_properties(${test}_outside_check PROPERTIES FIXTURES_CLEANUP ${test}_outside)
  endif()
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED ${test}_outside)
endfunction()

# Bitmaps are drawn as text pictures (cmake/pixmap.py) and made at build
# time beside the target's resource script, which names them by file name.
function(kv_add_pixmaps target rc)
  foreach(src ${ARGN})
    get_filename_component(base ${src} NAME_WE)
    set(bmp ${CMAKE_CURRENT_BINARY_DIR}/${base}.bmp)
    add_custom_command(OUTPUT ${bmp}
                       COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/cmake/pixmap.py ${src} ${bmp}
                       DEPENDS ${src} ${CMAKE_SOURCE_DIR}/cmake/pixmap.py VERBATIM)
    list(APPEND bmps ${bmp})
  endforeach()
  target_sources(${target} PRIVATE ${bmps})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${bmps}")
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
