// The mouse as posted messages, routed as the system routes its own: a point
// on the screen reaches the window under it (or the one holding the
// capture), as a client message or, outside the client area, as the
// non-client message with the hit-test code the window itself answers.
// Beside input.h (SendInput) it reaches the parts SendInput cannot aim at
// one by one: a drag step under capture, a double-click on a title strip.
// The point must lie on a window of this process that is on top of the
// shared screen, so a test executable that uses it runs alone (RUN_SERIAL).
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

void clickAt(POINT screen);
void doubleClickAt(POINT screen);
void rightClickAt(POINT screen);
// Button down at from, moves in steps, button up at to.
void dragFrom(POINT from, POINT to, int steps = 4);

}  // namespace harness
