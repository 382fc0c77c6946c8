// The host's docking control bar: a bar with a title strip and a sizing
// edge, docked at the left or right of the main frame or floating, whose
// side, width and visibility the host keeps per tool identifier from one
// run to the next.
#pragma once

#include <afxwin.h>
#include "arxdef.h"

// The host asks the window with the keyboard focus, and its parents up to
// the main frame, before it takes the focus back to its command line; an
// answer of TRUE leaves the focus where it is.
#define WM_ACAD_KEEPFOCUS 0x7101

class ARX_API CAdUiDockControlBar : public CControlBar {
    DECLARE_DYNAMIC(CAdUiDockControlBar)
public:
    CAdUiDockControlBar();
    ~CAdUiDockControlBar() override;

    // A child of the frame (pParentWnd); with no class name, the host's
    // own. The bar is placed by RestoreControlBar.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);

    // The identifier the host keeps the bar's place and visibility under.
    void SetToolID(const CLSID* pClsid);
    bool HasToolID() const { return m_bHasToolID; }
    const CLSID& GetToolID() const { return m_toolID; }

    // Docks the bar where its tool identifier says it was when last seen;
    // with nothing kept, at nDockBarID (AFX_IDW_DOCKBAR_LEFT, _RIGHT or
    // _FLOAT), as wide as pRectDocked or else as the bar was created, and
    // shown. FALSE when the bar has no frame to dock in.
    BOOL RestoreControlBar(UINT nDockBarID = AFX_IDW_DOCKBAR_RIGHT, CRect* pRectDocked = nullptr);

    // Called on every change of the client area, with the new client
    // rectangle, whether the bar floats, and the WM_SIZE kind; the base
    // has nothing to lay out.
    virtual void SizeChanged(CRect* lpRect, BOOL bFloating, int flags);

    void OnBarStateChanged() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The base shows a menu to dock, float or hide the bar.
    virtual afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    // The base floats a docked bar and docks a floating one back.
    virtual afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // The title strip and sizing edge, the end of a width drag, SizeChanged.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void paintFrame();
    LRESULT hitTest(CPoint screen) const;
    void dragTo(int screenX);
    void endDrag();

    CLSID m_toolID{};
    bool m_bHasToolID = false;
    bool m_bRestored = false;   // nothing is kept before the bar has been restored
    bool m_bDragging = false;
    int m_dragStartX = 0;
    int m_dragStartWidth = 0;
};
