// The test main's watch over crashes: a test that crashes ends its run at
// once, non-zero, with its name and what happened, instead of waiting in
// Wine's debugger until ctest's timeout. Each case of crashprobe runs in a
// process of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "harness.h"
#include "hostprocess.h"

namespace {

// crashprobe with one case.
harness::Finished runProbe(const std::string& testName)
{
    // Colour is off so that markers such as "[ RUN      ] " can be found as plain text. The quotes
    // keep a path with spaces in one piece.
    return harness::runToEnd("\"" + harness::testPath("crashprobe.exe") + "\" --gtest_color=no --gtest_filter=" + testName,
                             harness::testDir(), 20000);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(TestMain, ACrashEndsTheRunAtOnceWithTheTestAndWhatHappened)
{
    struct Case {
        const char* test;
        // The access violation and overflow texts stop at " at " because the address after it is
        // not fixed. FaultsWhilePrinting passes 16 as a string pointer, hence 0x00000010.
        const char* report;
    } cases[] = {
        { "Crash.ReadsThroughNull", "access violation reading 0x00000000 at " },
        { "Crash.FaultsWhilePrinting", "access violation reading 0x00000010 at " },
        { "Crash.OverflowsTheStack", "stack overflow at " },
        { "Crash.Aborts", "abort() called" },
        { "Crash.Terminates", "std::terminate() called" },
        { "Crash.FaultsInAWindowProcedure", "access violation reading 0x00000000 at " },
        { "Crash.ThrowsOutOfAWindowProcedure",
          "std::terminate() called for an uncaught exception: thrown in a window procedure" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        harness::Finished r = runProbe(c.test);
        // Stops the whole test, later cases included, since an exit code means nothing for a
        // process that did not end.
        ASSERT_TRUE(r.ended) << r.output;
        EXPECT_EQ(4u, r.exitCode) << r.output;
        EXPECT_TRUE(has(r.output, std::string("[ RUN      ] ") + c.test)) << r.output;
        // For Crash.Aborts the text sought is "*** crashed in Crash.Aborts: abort() called".
        EXPECT_TRUE(has(r.output, std::string("*** crashed in ") + c.test + ": " + c.report)) << r.output;
        EXPECT_FALSE(has(r.output, "starting debugger")) << r.output;
        // The handled-exceptions test expects this same line, so its absence here shows that the
        // normal shutdown was not reached.
        EXPECT_FALSE(has(r.output, "host shut down after a clean run")) << r.output;
    }
}

TEST(TestMain, ACrashSaysWhichModuleItHappenedIn)
{
    harness::Finished r = runProbe("Crash.ReadsThroughNull");
    ASSERT_TRUE(r.ended) << r.output;
    // Stops after "0x" because the offset within the module changes with each build.
    EXPECT_TRUE(has(r.output, "(crashprobe.exe+0x")) << r.output;
}

TEST(TestMain, ExceptionsThatCodeHandlesAreNoCrash)
{
    harness::Finished r = runProbe("Crash.HandledExceptionsAreNoCrash");
    ASSERT_TRUE(r.ended) << r.output;
    EXPECT_EQ(0u, r.exitCode) << r.output;
    EXPECT_TRUE(has(r.output, "[       OK ] Crash.HandledExceptionsAreNoCrash")) << r.output;
    EXPECT_TRUE(has(r.output, "host shut down after a clean run")) << r.output;
    EXPECT_FALSE(has(r.output, "*** crashed")) << r.output;
}
