// showtab.exe N: brings tab N of the toolbox bar of the running host to the
// front, as a click on it would, so that the headless run can take one
// screenshot per tab. Tabs lie left to right along the strip at the bottom
// of the bar's tab window: clicks go along the strip, each handled before
// the next, until the N-th page that shows has shown.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

BOOL CALLBACK findBar(HWND hwnd, LPARAM found)
{
    char text[64] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    if (strcmp(text, "kestrovane工具箱") == 0) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    EnumChildWindows(hwnd, findBar, found);
    return *reinterpret_cast<HWND*>(found) == nullptr;
}

HWND visiblePage(HWND tabs)
{
    for (HWND c = GetWindow(tabs, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c))
            return c;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    int want = argc > 1 ? atoi(argv[1]) : 0;
    HWND bar = nullptr;
    EnumWindows(findBar, (LPARAM)&bar);
    HWND tabs = bar ? GetDlgItem(bar, 1) : nullptr;
    if (!tabs) {
        fprintf(stderr, "showtab: no toolbox bar\n");
        return 1;
    }
    RECT rc;
    GetClientRect(tabs, &rc);
    RECT visible;
    GetClientRect(bar, &visible);   // the strip's last two rows lie below the bar
    int y = visible.bottom - 10;
    // Started by the run script alone, without the runnable folder on its
    // path: nothing here needs the C++ runtime.
    HWND seen[8];
    int nSeen = 0;
    for (int x = 1; x < rc.right; x += 3) {
        DWORD_PTR r;
        SendMessageTimeoutA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y), SMTO_NORMAL, 2000, &r);
        SendMessageTimeoutA(tabs, WM_LBUTTONUP, 0, MAKELPARAM(x, y), SMTO_NORMAL, 2000, &r);
        HWND page = visiblePage(tabs);
        bool known = false;
        for (int i = 0; i < nSeen; ++i)
            known |= seen[i] == page;
        if (page && !known && nSeen < 8)
            seen[nSeen++] = page;
        if (nSeen == want + 1) {
            RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            return 0;
        }
    }
    fprintf(stderr, "showtab: tab %d not found\n", want);
    return 1;
}
