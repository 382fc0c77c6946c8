// hubbar's window-message filters. The host calls each registered filter
// with every message of its loop, before handling it: TRUE consumes the
// message, FALSE lets it go on as the filter left it.
#pragma once

#include <windows.h>

// A typed Tab (the character 9, so Ctrl+I too) shows or hides the bar.
BOOL tabFilter(MSG* pMsg);
// After a click has been released, moves with Shift alone held are pulled
// onto the nearer of the horizontal and vertical lines through the click.
BOOL MouseOrthoFilter(MSG* pMsg);
// Ctrl or Shift held while the mouse moves locks one coordinate; a click
// while a lock is on goes to the locked point. Not registered by anything.
BOOL mouseLockFilter(MSG* pMsg);

// Shows the bar when it is hidden, hides it when it is shown.
void toggleContrCenBar();
