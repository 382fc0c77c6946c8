// The host message loop's step for a message it has fetched (registered
// filters, the framework's pre-translation, translation, dispatch), one
// million messages with two registered filters that let every message go
// on, against the same step with no filter, in the same run.
#include <stdio.h>
#include <windows.h>

#include <algorithm>

#include <afxwin.h>

#include "aced.h"
#include "benchclock.h"
#include "benchhost.h"

namespace {

const int kMessages = 1000000;
const int kRounds = 9;

// Shaped as a module's filters are: a key filter and a mouse filter, each a
// few comparisons on the record.
__attribute__((noinline)) BOOL keyFilter(MSG* pMsg) { return pMsg->message == WM_CHAR && pMsg->wParam == 9; }

int g_lastX = 0;
__attribute__((noinline)) BOOL mouseFilter(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE && pMsg->wParam == MK_SHIFT)
        g_lastX = LOWORD(pMsg->lParam);
    return FALSE;
}

// The loop's own step, as CWinThread::PumpMessage takes it after GetMessage.
double loopSeconds(CWinApp* app, HWND target, bool preTranslateOnly)
{
    MSG msg{};
    msg.hwnd = target;
    msg.message = WM_MOUSEMOVE;
    double start = now();
    for (int i = 0; i < kMessages; ++i) {
        msg.lParam = MAKELPARAM(i & 511, (i >> 9) & 511);
        if (app->PreTranslateMessage(&msg) || preTranslateOnly)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return now() - start;
}

double timed(CWinApp* app, HWND target, bool filters, bool preTranslateOnly)
{
    if (filters) {
        acedRegisterFilterWinMsg(keyFilter);
        acedRegisterFilterWinMsg(mouseFilter);
    }
    double t = loopSeconds(app, target, preTranslateOnly);
    if (filters) {
        acedRemoveFilterWinMsg(mouseFilter);
        acedRemoveFilterWinMsg(keyFilter);
    }
    return t;
}

}  // namespace

int main()
{
    if (int code = startBenchHost())
        return code;
    CWinApp* app = acedGetAcadWinApp();
    HWND target = host::commandHistory();
    // Interleaved round by round, so that drift of the shared machine
    // touches both alike; the best of each.
    double none = 1e9, two = 1e9, noneFilterOnly = 1e9, twoFilterOnly = 1e9;
    for (int r = 0; r < kRounds; ++r) {
        none = std::min(none, timed(app, target, false, false));
        two = std::min(two, timed(app, target, true, false));
        noneFilterOnly = std::min(noneFilterOnly, timed(app, target, false, true));
        twoFilterOnly = std::min(twoFilterOnly, timed(app, target, true, true));
    }
    printf("loop step, 1,000,000 messages: no filter %.1f ms, two filters %.1f ms\n", none * 1e3, two * 1e3);
    printf("ratio (two filters / none): %.3f (goal: at most 1.02)\n", two / none);
    printf("pre-translation alone: no filter %.1f ms, two filters %.1f ms, ratio %.3f\n", noneFilterOnly * 1e3,
           twoFilterOnly * 1e3, twoFilterOnly / noneFilterOnly);
    host::shutdown();
    return 0;
}
