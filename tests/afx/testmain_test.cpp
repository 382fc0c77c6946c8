// The test main's watch over crashes: a test that crashes ends its run at
// once, non-zero, with its name and what happened, instead of waiting in
// Wine's debugger until ctest's timeout. Each case of crashprobe runs in a
// process of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "harness.h"

namespace {

struct Ended {
    bool ended = false;
    DWORD exitCode = 0;
    std::string output;
};

// crashprobe with one case, its standard output and error read until it
// ends or the bound passes (then it is ended).
Ended runProbe(const std::string& testName, int boundMs = 20000)
{
    Ended r;
    std::string cmd = "\"" + harness::testPath("crashprobe.exe") + "\" --gtest_color=no --gtest_filter=" + testName;
    SECURITY_ATTRIBUTES sa = { sizeof sa, nullptr, TRUE };
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0))
        return r;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    BOOL started = CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, harness::testDir().c_str(), &si, &pi);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        r.output = "crashprobe.exe did not start";
        return r;
    }
    auto drain = [&] {
        DWORD avail = 0;
        while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &avail, nullptr) && avail) {
            char buf[4096];
            DWORD n = 0;
            if (!ReadFile(readEnd, buf, std::min<DWORD>(avail, sizeof buf), &n, nullptr) || !n)
                break;
            r.output.append(buf, n);
        }
    };
    r.ended = harness::pumpUntil([&] {
        drain();
        return WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0;
    }, boundMs);
    if (!r.ended) {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    drain();
    GetExitCodeProcess(pi.hProcess, &r.exitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(readEnd);
    return r;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(TestMain, ACrashEndsTheRunAtOnceWithTheTestAndWhatHappened)
{
    struct Case {
        const char* test;
        const char* report;
    } cases[] = {
        { "Crash.ReadsThroughNull", "access violation reading 0x00000000 at " },
        { "Crash.OverflowsTheStack", "stack overflow at " },
        { "Crash.Aborts", "abort() called" },
        { "Crash.Terminates", "std::terminate() called" },
        { "Crash.FaultsInAWindowProcedure", "access violation reading 0x00000000 at " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        Ended r = runProbe(c.test);
        ASSERT_TRUE(r.ended) << r.output;
        EXPECT_EQ(4u, r.exitCode) << r.output;
        EXPECT_TRUE(has(r.output, std::string("[ RUN      ] ") + c.test)) << r.output;
        EXPECT_TRUE(has(r.output, std::string("*** crashed in ") + c.test + ": " + c.report)) << r.output;
        EXPECT_FALSE(has(r.output, "starting debugger")) << r.output;
        EXPECT_FALSE(has(r.output, "host shut down after a clean run")) << r.output;
    }
}

TEST(TestMain, ACrashSaysWhichModuleItHappenedIn)
{
    Ended r = runProbe("Crash.ReadsThroughNull");
    ASSERT_TRUE(r.ended) << r.output;
    EXPECT_TRUE(has(r.output, "(crashprobe.exe+0x")) << r.output;
}

TEST(TestMain, ExceptionsThatCodeHandlesAreNoCrash)
{
    Ended r = runProbe("Crash.HandledExceptionsAreNoCrash");
    ASSERT_TRUE(r.ended) << r.output;
    EXPECT_EQ(0u, r.exitCode) << r.output;
    EXPECT_TRUE(has(r.output, "[       OK ] Crash.HandledExceptionsAreNoCrash")) << r.output;
    EXPECT_TRUE(has(r.output, "host shut down after a clean run")) << r.output;
    EXPECT_FALSE(has(r.output, "*** crashed")) << r.output;
}
