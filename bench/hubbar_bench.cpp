// hubbar's cost to the host: a posted message's round trip through the
// host's loop with hubbar loaded (its two filters, and its bar's tab kit)
// against the bare host; the loop's own step for a fetched message, with
// hubbar's filters against none, and the heap allocations of that step; and
// the host's start-up with every toolbox module loaded and the bar shown
// against the bare host's start-up.
#include <stdio.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include <afxwin.h>

#include "aced.h"
#include "alloccount.h"
#include "benchclock.h"
#include "benchhost.h"
#include "harness.h"
#include "rxregsvc.h"

namespace {

const int kMessages = 5000;
const int kRounds = 5;
const int kStarts = 5;
const int kSteps = 1000000;

// What the filters see most: moves with and without Shift, clicks, keys
// and characters other than Tab (a Tab toggles the bar).
const struct {
    UINT message;
    WPARAM wParam;
} kMix[8] = {
    { WM_MOUSEMOVE, 0 }, { WM_MOUSEMOVE, MK_SHIFT }, { WM_LBUTTONDOWN, MK_LBUTTON }, { WM_LBUTTONUP, 0 },
    { WM_MOUSEMOVE, MK_SHIFT }, { WM_KEYDOWN, 'A' }, { WM_CHAR, 'a' }, { WM_MOUSEMOVE, MK_SHIFT | MK_LBUTTON },
};

LRESULT CALLBACK sinkProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// Seconds a posted message takes from PostMessage to its handling, as the
// host's loop fetches, filters and dispatches it.
double roundTrip(HWND sink)
{
    double start = now();
    for (int i = 0; i < kMessages; ++i) {
        PostMessageA(sink, WM_USER, i, i);
        AfxPumpMessage();
    }
    return (now() - start) / kMessages;
}

// Seconds for kSteps of the loop's step after GetMessage (the registered
// filters, then the framework's pre-translation), as CWinThread takes it.
double loopStep(CWinApp* app, HWND sink, int steps)
{
    MSG msg{};
    msg.hwnd = sink;
    double start = now();
    for (int i = 0; i < steps; ++i) {
        msg.message = kMix[i & 7].message;
        msg.wParam = kMix[i & 7].wParam;
        msg.lParam = MAKELPARAM(i & 511, (i >> 9) & 511);
        app->PreTranslateMessage(&msg);
    }
    return now() - start;
}

// Heap allocations of the runtime, the host, the framework and hubbar in
// 10,000 loop steps.
long stepAllocations(CWinApp* app, HWND sink)
{
    AllocationCounter counter({ "hostcore.dll", "afx.dll", "hubbar.arx" });
    loopStep(app, sink, 10000);
    return counter.count();
}

// Seconds from starting host.exe with these arguments to its exit.
double startUp(const std::string& args)
{
    std::string cmd = "\"" + harness::distPath("host.exe") + "\" " + args;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    double start = now();
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, harness::distDir().c_str(), &si, &pi))
        return -1;
    WaitForSingleObject(pi.hProcess, 120000);
    double t = now() - start;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return t;
}

}  // namespace

int main()
{
    if (int code = startBenchHost())
        return code;
    WNDCLASSA wc{};
    wc.lpfnWndProc = sinkProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "HubbarBenchSink";
    RegisterClassA(&wc);
    HWND sink = CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);

    std::string hubbar = harness::distPath("hubbar.arx");
    double bare = 1e300, loaded = 1e300, load = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        bare = std::min(bare, roundTrip(sink));
        double start = now();
        if (!acrxLoadModule(hubbar.c_str(), false)) {
            fprintf(stderr, "hubbar.arx could not be loaded\n");
            return 1;
        }
        load = std::min(load, now() - start);
        loaded = std::min(loaded, roundTrip(sink));
        acrxUnloadModule(hubbar.c_str());
    }
    printf("message round trip: bare host %.1f us, hubbar loaded %.1f us\n", bare * 1e6, loaded * 1e6);
    printf("ratio %.3f (goal: at most 1.02)\n", loaded / bare);
    printf("loading hubbar.arx with the modules it imports, its bar made and shown: %.1f ms\n", load * 1e3);

    CWinApp* app = acedGetAcadWinApp();
    double stepBare = 1e300, stepLoaded = 1e300;
    long allocBare = 0, allocLoaded = 0;
    // Round by round, so that drift of the shared machine touches both alike.
    for (int round = 0; round < kRounds; ++round) {
        stepBare = std::min(stepBare, loopStep(app, sink, kSteps));
        if (!acrxLoadModule(hubbar.c_str(), false))
            return 1;
        stepLoaded = std::min(stepLoaded, loopStep(app, sink, kSteps));
        if (round == 0) {
            allocLoaded = stepAllocations(app, sink);
            acrxUnloadModule(hubbar.c_str());
            allocBare = stepAllocations(app, sink);
        } else {
            acrxUnloadModule(hubbar.c_str());
        }
    }
    printf("loop step, %d messages: no filter %.1f ms, hubbar's two filters %.1f ms\n", kSteps, stepBare * 1e3,
           stepLoaded * 1e3);
    printf("ratio %.3f (goal: at most 1.02)\n", stepLoaded / stepBare);
    printf("heap allocations in 10,000 steps: bare host %ld, hubbar loaded %ld (goal: the same)\n", allocBare,
           allocLoaded);
    DestroyWindow(sink);

    // An empty script ends each start-up as soon as the host is up.
    std::string script = harness::testPath("hubbar_bench.scr");
    harness::writeFile(script, "");
    std::string quit = "/b \"" + script + "\" /quit";
    std::string all = "/ld \"" + harness::distPath("loader.arx") + "\" " + quit;
    double bareStart = 1e300, fullStart = 1e300;
    for (int i = 0; i < kStarts; ++i) {
        bareStart = std::min(bareStart, startUp(quit));
        fullStart = std::min(fullStart, startUp(all));
    }
    printf("start-up: bare host %.0f ms, every module loaded and the bar shown %.0f ms\n", bareStart * 1e3,
           fullStart * 1e3);
    printf("ratio %.2f (goal: at most 1.3)\n", fullStart / bareStart);
    host::shutdown();
    return 0;
}
