// Tests that end their process the ways a faulty test can. Not a suite of
// its own: testmain_test runs each case in a process of its own and reads
// how that process ended.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include <exception>
#include <stdexcept>

namespace {

volatile bool s_deeper = true;

int deeper(int depth)
{
    volatile char frame[4096];
    frame[0] = (char)depth;
    return s_deeper ? deeper(depth + 1) + frame[0] : frame[0];
}

LRESULT CALLBACK faultingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_APP)
        return *static_cast<volatile int*>(nullptr);
    if (msg == WM_APP + 1)
        throw std::runtime_error("thrown in a window procedure");
    return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND faultingWindow()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = faultingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CrashProbe";
    RegisterClassA(&wc);
    return CreateWindowA("CrashProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

}  // namespace

TEST(Crash, ReadsThroughNull)
{
    volatile int* p = nullptr;
    EXPECT_EQ(0, *p);
}

// A crash inside the run-time's own printing, which holds the standard
// output's lock: the report cannot flush that stream and is written all
// the same.
TEST(Crash, FaultsWhilePrinting)
{
    using Printf = int(__cdecl*)(FILE*, const char*, ...);
    auto print = (Printf)(void*)GetProcAddress(GetModuleHandleA("msvcrt.dll"), "fprintf");
    ASSERT_TRUE(print);
    print(stdout, "%s", (const char*)16);
}

TEST(Crash, OverflowsTheStack) { EXPECT_NE(0, deeper(0)); }

TEST(Crash, Aborts) { abort(); }

TEST(Crash, Terminates) { std::terminate(); }

TEST(Crash, FaultsInAWindowProcedure)
{
    HWND hwnd = faultingWindow();
    ASSERT_TRUE(hwnd);
    SendMessageA(hwnd, WM_APP, 0, 0);
    DestroyWindow(hwnd);
}

// The exception cannot pass the system's frames back to the test.
TEST(Crash, ThrowsOutOfAWindowProcedure)
{
    HWND hwnd = faultingWindow();
    ASSERT_TRUE(hwnd);
    SendMessageA(hwnd, WM_APP + 1, 0, 0);
    DestroyWindow(hwnd);
}

// Exceptions raised and handled below the test are part of normal work:
// Wine's memory probes fault and catch the fault, a debug string is an
// exception no debugger takes.
TEST(Crash, HandledExceptionsAreNoCrash)
{
    EXPECT_TRUE(IsBadReadPtr(nullptr, 4));
    EXPECT_TRUE(IsBadWritePtr(nullptr, 4));
    OutputDebugStringA("a debug string\n");
}
