// Typing and clicking into one control, as a user's keyboard and mouse do.
// Clicks are posted, so they take effect once the control's message loop (a
// modal one included) handles them; typed characters reach the control at
// once.
#pragma once

#include <windows.h>

#include <string>

namespace harness {

// One WM_CHAR a character of the GBK text, in order.
void typeInto(HWND control, const std::string& text);
// Through the clipboard, as Ctrl+V would: characters no key types (a tab, a
// control character) arrive this way.
void pasteInto(HWND control, const std::string& text);
// Left button down and up at a point of the control's client area; the
// cursor is put there first, as a real click would.
void clickAt(HWND control, POINT point);
void doubleClickAt(HWND control, POINT point);
void rightClickAt(HWND control, POINT point);

// Saves the window as a PNG when KV_SHOTS names a folder (a Unix path); the
// file is <folder>/<name>.png, made by ImageMagick's convert.
// False when no screenshot was asked for or it could not be made.
bool screenshot(HWND window, const std::string& name);

}  // namespace harness
