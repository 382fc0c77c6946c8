// What the window-shell tests share: bars made as a module makes its bar,
// the frame's parts as a user sees them, and the bars' kept state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acui.h"
#include "aced.h"
#include "harness.h"
#include "input.h"
#include "mouse.h"

struct SizeCall {
    CRect rect;
    BOOL floating;
    int flags;
};

// A bar of the host's library with an edit field in it, made the way a
// module makes its bar: its own window class, WS_CHILD | WS_VISIBLE |
// WS_CLIPCHILDREN, 250 by 200, tool identifier, left and right docking.
class TestBar : public CAcUiDockControlBar {
public:
    BOOL CreateIn(const GUID& toolID, UINT restoreAt = AFX_IDW_DOCKBAR_RIGHT, const char* title = "测试工具栏");
    void SizeChanged(CRect* lpRect, BOOL bFloating, int flags) override;

    std::vector<SizeCall> m_sizes;
    BOOL m_keepFocus = FALSE;
    int m_keepFocusAsked = 0;
    CWnd m_edit;

protected:
    afx_msg LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// A bar whose map sits directly on the base bar's, with its own double-click
// (hides the bar) and context menu (none), as a module's docked bar has.
class HidingBar : public CAcUiDockControlBar {
public:
    BOOL CreateIn(const GUID& toolID);
    int m_contextMenus = 0;

protected:
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point) override;
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    DECLARE_MESSAGE_MAP()
};

// A tool identifier of the tests' own, one per number.
GUID testToolID(unsigned n);
// The key the host keeps a bar's place under.
std::string barKey(const GUID& id);
void deleteBarKey(const GUID& id);

// A window's rectangle in the main frame's client coordinates.
CRect inFrame(HWND hWnd);
CRect frameClient();
// The current document's window: the drawing area.
HWND drawingWindow();
HWND commandLine();
// The middle of a bar's title strip, on the screen.
POINT titlePoint(HWND bar);

// Lets the layout and any posted work settle.
void pumpIdle();
