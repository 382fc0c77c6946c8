// Framework internals shared by its source files.
#pragma once

#include "afxwin.h"

// While alive, the next window created on this thread is subclassed to
// AfxWndProc and attached to the object before its first message.
struct AfxWndCreateHook {
    static CWnd* s_pWndInit;
    static HHOOK s_hHook;
    static LRESULT CALLBACK filter(int code, WPARAM wParam, LPARAM lParam);
    explicit AfxWndCreateHook(CWnd* pWnd);
    ~AfxWndCreateHook();
};

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void AfxDeleteTempDCs();
void AfxDeleteTempGdiObjects();
