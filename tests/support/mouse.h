// The mouse as the system delivers it: a point on the screen reaches the
// window under it (or the one holding the capture), as a client message or,
// outside the client area, as the non-client message with the hit-test code
// the window itself answers.
#pragma once

#include <windows.h>

namespace harness {

// clientMsg: WM_MOUSEMOVE, WM_LBUTTONDOWN ... WM_RBUTTONDBLCLK. Posted and
// handled before the call returns, so that the next one finds the capture
// as the system would; a modal loop that it starts runs meanwhile.
void mouse(UINT clientMsg, POINT screen, WPARAM keys = 0);
// The same, only posted: for input that starts a modal loop (a menu) whose
// answers are posted after it.
void postMouse(UINT clientMsg, POINT screen, WPARAM keys = 0);
// A point of a window in its client coordinates, on the screen.
POINT screenPoint(HWND hWnd, int x, int y);

void click(POINT screen);
void doubleClick(POINT screen);
void rightClick(POINT screen);
// Button down at from, moves in steps, button up at to.
void drag(POINT from, POINT to, int steps = 4);

}  // namespace harness
