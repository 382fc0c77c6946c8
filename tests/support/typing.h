// Text typed or pasted into one control, as a user's keyboard gives it.
#pragma once

#include <windows.h>

#include <string>

namespace harness {

// One WM_CHAR a character of the GBK text, in order, handled at once.
void typeInto(HWND control, const std::string& text);
// Through the clipboard, as Ctrl+V would: characters no key types (a tab, a
// control character) arrive this way.
void pasteInto(HWND control, const std::string& text);

}  // namespace harness
