// Every test executable runs inside one in-process host with its main frame.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include <exception>
#include <string>

#include "dialog.h"
#include "harness.h"
#include "hostcore.h"

namespace {

// How a test executable ends when a test crashes.
const UINT kCrashExitCode = 4;

// A crash ends the run at once and names the test it happened in: left to
// itself, Wine starts its debugger for an unhandled exception and the run
// waits until ctest's timeout. The report is written by a thread of its
// own, made at the start, because the crashing thread may have no stack
// left (an overflow); it uses fixed buffers and writes its line before it
// touches the C run-time's streams, because the crashing thread may hold
// the heap's or a stream's lock.
struct Crash {
    HANDLE happened = nullptr;
    HANDLE reported = nullptr;
    LONG taken = 0;
    volatile LONG written = 0;
    EXCEPTION_RECORD record{};
    bool isException = false;
    char what[512] = "";  // filled by the crashing thread when it is no exception
};
Crash s_crash;

void writeErr(const char* text)
{
    DWORD n = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, (DWORD)strlen(text), &n, nullptr);
}

// The address, and the module it lies in with the offset into it.
void whereIs(const void* address, char* text, size_t size)
{
    HMODULE module = nullptr;
    char path[MAX_PATH] = "";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           (LPCSTR)address, &module) &&
        GetModuleFileNameA(module, path, sizeof path)) {
        const char* name = strrchr(path, '\\');
        snprintf(text, size, "%p (%s+0x%lx)", address, name ? name + 1 : path,
                 (unsigned long)((const char*)address - (const char*)module));
    } else {
        snprintf(text, size, "%p", address);
    }
}

void describe(const EXCEPTION_RECORD& r, char* text, size_t size)
{
    const char* name = nullptr;
    switch (r.ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
        if (r.NumberParameters >= 2) {
            const char* how = r.ExceptionInformation[0] == 0 ? "reading" : r.ExceptionInformation[0] == 8 ? "executing" : "writing";
            snprintf(text, size, "access violation %s 0x%08lx", how, (unsigned long)r.ExceptionInformation[1]);
            return;
        }
        name = "access violation";
        break;
    case EXCEPTION_STACK_OVERFLOW: name = "stack overflow"; break;
    case EXCEPTION_ILLEGAL_INSTRUCTION: name = "illegal instruction"; break;
    case EXCEPTION_PRIV_INSTRUCTION: name = "privileged instruction"; break;
    case EXCEPTION_INT_DIVIDE_BY_ZERO: name = "integer division by zero"; break;
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: name = "array bounds exceeded"; break;
    case EXCEPTION_BREAKPOINT: name = "breakpoint"; break;
    case EXCEPTION_IN_PAGE_ERROR: name = "in-page error"; break;
    case EXCEPTION_DATATYPE_MISALIGNMENT: name = "misaligned data"; break;
    default: break;
    }
    if (name)
        snprintf(text, size, "%s", name);
    else
        snprintf(text, size, "exception 0x%08lx", (unsigned long)r.ExceptionCode);
}

DWORD WINAPI reportCrash(void*)
{
    WaitForSingleObject(s_crash.happened, INFINITE);
    char where[512] = "outside any test";
    if (const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info())
        snprintf(where, sizeof where, "in %s.%s", t->test_suite_name(), t->name());
    char what[512], at[MAX_PATH + 64] = "";
    if (s_crash.isException) {
        describe(s_crash.record, what, sizeof what);
        whereIs(s_crash.record.ExceptionAddress, at, sizeof at);
    } else {
        snprintf(what, sizeof what, "%s", s_crash.what);
    }
    char line[sizeof where + sizeof what + sizeof at + 32];
    snprintf(line, sizeof line, "\n*** crashed %s: %s%s%s\n", where, what, at[0] ? " at " : "", at);
    writeErr(line);
    InterlockedExchange(&s_crash.written, 1);
    // Then what the tests printed before and the stream still holds.
    fflush(stdout);
    SetEvent(s_crash.reported);
    return 0;
}

// Hands the crash to the reporting thread and ends the process; only one
// thread gets to, and one that crashes meanwhile waits for the end.
[[noreturn]] void endWithReport()
{
    SetEvent(s_crash.happened);
    // A report whose thread is stuck on a lock the crashed thread holds
    // still leaves a line behind.
    if (WaitForSingleObject(s_crash.reported, 2000) != WAIT_OBJECT_0 && !s_crash.written)
        writeErr("\n*** crashed; the report could not be finished\n");
    TerminateProcess(GetCurrentProcess(), kCrashExitCode);
    for (;;)
        Sleep(INFINITE);
}

void takeCrash()
{
    if (InterlockedExchange(&s_crash.taken, 1) == 0)
        return;
    for (;;)
        Sleep(INFINITE);
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* e)
{
    takeCrash();
    s_crash.record = *e->ExceptionRecord;
    s_crash.isException = true;
    endWithReport();
}

void onAbort(int)
{
    takeCrash();
    snprintf(s_crash.what, sizeof s_crash.what, "abort() called");
    endWithReport();
}

void onTerminate()
{
    takeCrash();
    const char* kind = "std::terminate() called";
    std::exception_ptr current = std::current_exception();
    if (!current) {
        snprintf(s_crash.what, sizeof s_crash.what, "%s", kind);
    } else {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& ex) {
            snprintf(s_crash.what, sizeof s_crash.what, "%s for an uncaught exception: %s", kind, ex.what());
        } catch (...) {
            snprintf(s_crash.what, sizeof s_crash.what, "%s for an uncaught exception", kind);
        }
    }
    endWithReport();
}

bool watchForCrashes()
{
    s_crash.happened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    s_crash.reported = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE reporter = CreateThread(nullptr, 256 * 1024, reportCrash, nullptr, 0, nullptr);
    if (!s_crash.happened || !s_crash.reported || !reporter)
        return false;
    CloseHandle(reporter);
    // Only what no handler takes: exceptions that code catches and handles
    // itself (Wine probes memory that way) are no crash.
    SetUnhandledExceptionFilter(onUnhandledException);
    signal(SIGABRT, onAbort);
    std::set_terminate(onTerminate);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!watchForCrashes())
        return 2;
    ::testing::InitGoogleTest(&argc, argv);
    // Every narrow text of the toolbox is GBK: without code page 936 the
    // results would mean nothing.
    if (GetACP() != 936) {
        fprintf(stderr, "the ANSI code page is %u, not 936: run under LC_ALL=zh_CN.UTF-8\n", GetACP());
        return 3;
    }
    host::Options options;
    options.echoToStdout = getenv("KV_ECHO") != nullptr;
    // Each test executable keeps its bars' places under a key of its own,
    // emptied at the start, so that runs neither meet nor inherit.
    char exe[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string name(exe, n);
    name = harness::pathParts(name).back();
    options.registryKey = "Software\\CAD Host Tests\\" + name.substr(0, name.find_last_of('.'));
    RegDeleteTreeA(HKEY_CURRENT_USER, options.registryKey.c_str());
    if (!host::startup(options))
        return 2;
    // A dialog or menu that nothing answers fails its test within seconds.
    harness::watchModalWindows(5000);
    int result = RUN_ALL_TESTS();
    host::shutdown();
    // ctest passes a run only on this line: under Wine a crash that has
    // corrupted the stack can end the process with exit code 0.
    if (result == 0)
        puts("host shut down after a clean run");
    fflush(stdout);
    return result;
}
