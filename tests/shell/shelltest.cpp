/*
 * Gives the shell tests two dockable bars to work on and the helpers to measure them. CreateIn
 * makes a bar's window in the main frame, sets its tool identifier and then lets RestoreControlBar
 * place it. The handlers mostly record what the host asked or told, for a test to read afterwards.
 * Rectangles are in the client coordinates of the main frame, so they can be compared directly,
 * and barKey leads to the values the host keeps for an identifier.
 */
#include "shelltest.h"

#include <stdio.h>

#include "acdocman.h"

BEGIN_MESSAGE_MAP(TestBar, CAcUiDockControlBar)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

BOOL TestBar::CreateIn(const GUID& toolID, UINT restoreAt, const char* title)
{
    // Without CS_DBLCLKS Windows sends the window no double-click messages for its client area.
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CAdUiDockControlBar::Create(cls, title, 0x52000000, CRect(0, 0, 250, 200), acedGetAcadFrame(), 0))
        return FALSE;
    m_edit.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 4, 120, 22, m_hWnd,
                    (HMENU)100);
    // Set before RestoreControlBar, which looks up the kept state by it.
    SetToolID(&toolID);
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    return RestoreControlBar(restoreAt, nullptr);
}

void TestBar::SizeChanged(CRect* lpRect, BOOL bFloating, int flags)
{
    // Copies the rectangle, since the pointer is the caller's.
    m_sizes.push_back({ *lpRect, bFloating, flags });
}

LRESULT TestBar::OnAcadKeepFocus(WPARAM, LPARAM)
{
    ++m_keepFocusAsked;
    return m_keepFocus;
}

BEGIN_MESSAGE_MAP(HidingBar, CAdUiDockControlBar)
    ON_WM_CONTEXTMENU()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL HidingBar::CreateIn(const GUID& toolID)
{
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CAdUiDockControlBar::Create(cls, "隐藏条", 0x52000000, CRect(0, 0, 250, 200), acedGetAcadFrame(), 0))
        return FALSE;
    SetToolID(&toolID);
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    return RestoreControlBar(AFX_IDW_DOCKBAR_RIGHT, nullptr);
}

void HidingBar::OnContextMenu(CWnd*, CPoint) { ++m_contextMenus; }

void HidingBar::OnLButtonDblClk(UINT, CPoint)
{
    if (CFrameWnd* frame = acedGetAcadFrame())
        frame->ShowControlBar(this, FALSE, FALSE);
}

GUID testToolID(unsigned n)
{
    // For n = 20 the first part is 0x6b7e0014 and the last byte 0x14.
    GUID id = { 0x6b7e0000u + n, 0x1234, 0x4abc, { 0x9a, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, (unsigned char)n } };
    return id;
}

std::string barKey(const GUID& id)
{
    // The text takes 38 characters and the closing null.
    char text[40];
    snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", (unsigned long)id.Data1,
             id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5],
             id.Data4[6], id.Data4[7]);
    return host::registryKey() + "\\DockBars\\" + text;
}

void deleteBarKey(const GUID& id) { RegDeleteTreeA(HKEY_CURRENT_USER, barKey(id).c_str()); }

CRect inFrame(HWND hWnd)
{
    CRect rc;
    GetWindowRect(hWnd, &rc);
    MapWindowPoints(nullptr, host::mainFrame(), (POINT*)&rc, 2);
    return rc;
}

CRect frameClient()
{
    CRect rc;
    GetClientRect(host::mainFrame(), &rc);
    return rc;
}

HWND drawingWindow()
{
    // The drawing's window is found by its title, the document's file name; null without a
    // document.
    AcApDocument* doc = acDocManager->curDocument();
    return doc ? FindWindowExA(host::mainFrame(), nullptr, nullptr, doc->fileName()) : nullptr;
}

HWND commandLine() { return GetParent(host::commandInput()); }

POINT titlePoint(HWND bar)
{
    CRect rc;
    GetWindowRect(bar, &rc);
    // The middle of the title strip, which is 20 high.
    return { rc.left + rc.Width() / 2, rc.top + 10 };
}

void pumpIdle() { harness::idle(); }
