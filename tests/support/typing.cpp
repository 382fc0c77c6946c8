#include "typing.h"

#include "harness.h"

#include <string.h>

namespace harness {

// Sent, not posted: an ANSI message loop under Wine splits a posted
// double-byte character into two bytes that an ANSI edit control does not
// join again, so Chinese text would arrive as question marks.
void typeInto(HWND control, const std::string& text)
{
    for (wchar_t c : wideFromGbk(text))
        SendMessageW(control, WM_CHAR, c, 1);
}

void pasteInto(HWND control, const std::string& text)
{
    if (!OpenClipboard(control))
        return;
    EmptyClipboard();
    if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
        GlobalUnlock(mem);
        if (!SetClipboardData(CF_TEXT, mem))
            GlobalFree(mem);
    }
    CloseClipboard();
    SendMessageA(control, WM_PASTE, 0, 0);
}

}  // namespace harness
