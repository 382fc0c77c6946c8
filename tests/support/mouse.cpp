/*
 * Posts mouse messages to the window that would receive them and, in the mouse function, pumps
 * until the thread's queue is empty. The click and drag helpers are sequences of such calls, so
 * each step finds the capture and state the step before left behind.
 */
#include "mouse.h"

#include "harness.h"

namespace harness {

void mouse(UINT clientMsg, POINT screen, WPARAM keys)
{
    postMouse(clientMsg, screen, keys);
    pumpUntil([] {
        MSG m;
        return !PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    }, 2000);
}

void postMouse(UINT clientMsg, POINT screen, WPARAM keys)
{
    // A window with the capture gets client messages wherever the point lies, without a hit test.
    HWND target = GetCapture();
    LRESULT hit = HTCLIENT;
    if (!target) {
        target = WindowFromPoint(screen);
        if (!target)
            return;
        hit = SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    }
    if (hit == HTCLIENT) {
        POINT p = screen;
        ScreenToClient(target, &p);
        PostMessageA(target, clientMsg, keys, MAKELPARAM(p.x, p.y));
    } else {
        // Both message ranges run in the same order: WM_LBUTTONDOWN, 0x201, becomes 0x201 - 0x200
        // + 0xA0 = 0xA1, WM_NCLBUTTONDOWN.
        PostMessageA(target, clientMsg - WM_MOUSEMOVE + WM_NCMOUSEMOVE, (WPARAM)hit, MAKELPARAM(screen.x, screen.y));
    }
}

POINT screenPoint(HWND hWnd, int x, int y)
{
    POINT p = { x, y };
    ClientToScreen(hWnd, &p);
    return p;
}

void clickAt(POINT screen)
{
    mouse(WM_MOUSEMOVE, screen);
    mouse(WM_LBUTTONDOWN, screen, MK_LBUTTON);
    mouse(WM_LBUTTONUP, screen);
}

void doubleClickAt(POINT screen)
{
    clickAt(screen);
    mouse(WM_LBUTTONDBLCLK, screen, MK_LBUTTON);
    mouse(WM_LBUTTONUP, screen);
}

void rightClickAt(POINT screen)
{
    mouse(WM_MOUSEMOVE, screen);
    mouse(WM_RBUTTONDOWN, screen, MK_RBUTTON);
    mouse(WM_RBUTTONUP, screen);
}

void dragFrom(POINT from, POINT to, int steps)
{
    mouse(WM_MOUSEMOVE, from);
    mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    for (int i = 1; i <= steps; ++i) {
        // From x = 10 to 50 in 4 steps gives 20, 30, 40, 50, so the last move lands exactly on the
        // end.
        POINT p = { from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps };
        mouse(WM_MOUSEMOVE, p, MK_LBUTTON);
    }
    mouse(WM_LBUTTONUP, to);
}

}  // namespace harness
