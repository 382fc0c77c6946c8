// Every test executable runs inside one in-process host with its main frame.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include <string>

#include "dialog.h"
#include "harness.h"
#include "hostcore.h"

int main(int argc, char** argv)
{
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
