// One million hover mouse moves over a flat button, against the same moves
// over a plain framework button (its default handling only), in the same
// run; and the heap allocations of the flat button's moves.
#include <stdio.h>
#include <windows.h>

#include <algorithm>

#include "BTNST.h"
#include "alloccount.h"
#include "benchclock.h"

namespace {

const int kMoves = 1000000;
const int kRounds = 5;

long g_enters = 0;
void onEnter(const char*) { ++g_enters; }
void onLeave() {}

double moves(HWND button)
{
    double t0 = now();
    for (int i = 0; i < kMoves; ++i)
        SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(20 + (i & 7), 10));
    return now() - t0;
}

HWND makeButton(CWnd& parent, int y)
{
    return CreateWindowExA(0, "BUTTON", "按钮", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, y, 120, 22,
                           parent.m_hWnd, nullptr, nullptr, nullptr);
}

}  // namespace

int main()
{
    CWnd parent;
    parent.CreateEx(0, AfxWndClassName(), "hover", WS_POPUP | WS_VISIBLE, 60, 700, 200, 80, nullptr, nullptr);
    CFlatButton flat;
    CButton plain;
    flat.SubclassWindow(makeButton(parent, 10));
    plain.SubclassWindow(makeButton(parent, 40));
    flat.setHoverText("提示");
    g_hoverEnterCallback = onEnter;
    g_hoverLeaveCallback = onLeave;
    // Hovered and holding the capture, as while the mouse rests on it.
    SendMessageA(flat.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);

    double tFlat = 1e9, tPlain = 1e9;
    long allocations = -1;
    for (int r = 0; r < kRounds; ++r) {
        tPlain = std::min(tPlain, moves(plain.m_hWnd));
        if (r == 0) {
            // Every operator new, and the framework's own mallocs. (The
            // button's code lives in this executable and calls no malloc.)
            AllocationCounter counter({ "afx.dll" });
            tFlat = moves(flat.m_hWnd);
            allocations = counter.count();
        } else {
            tFlat = std::min(tFlat, moves(flat.m_hWnd));
        }
    }
    bool hovered = flat.isMouseOnButton() && GetCapture() == flat.m_hWnd;
    printf("%d hover moves: flat button %.3f us a move, plain button %.3f us (enter callbacks: %ld)\n", kMoves,
           tFlat * 1e6 / kMoves, tPlain * 1e6 / kMoves, g_enters);
    printf("ratio %.2f (goal: at most 1.2)\n", tFlat / tPlain);
    printf("heap allocations in %d flat-button moves: %ld (goal: 0)%s\n", kMoves, allocations,
           hovered ? "" : " -- the button was not hovered: not measured as meant");
    flat.DestroyWindow();
    plain.DestroyWindow();
    parent.DestroyWindow();
    return 0;
}
