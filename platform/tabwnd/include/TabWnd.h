// The tab window of the docking kit: a strip of tabs (icon and label) and the
// page of the active tab above or below it. A click on a tab, or Ctrl+PageUp
// and Ctrl+PageDown anywhere inside the window, switches pages; the parent
// hears of each change through the registered message below.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

// Sent to the parent after the active tab changed: wParam the new tab's
// index, lParam the tab window.
extern const UINT BCGM_ONCHANGE_ACTIVE_TAB;

class CTabWnd : public CWnd {
public:
    enum Style { STYLE_3D = 0, STYLE_FLAT = 1 };
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

    CTabWnd();
    ~CTabWnd() override;

    // A visible child window; the rectangle may be empty, the owner sizes it.
    BOOL Create(int style, const RECT& rect, CWnd* pParentWnd, UINT nID, int location = LOCATION_BOTTOM);
    // The tabs' images: a bitmap of the current resources cut into images of
    // cx pixels; clrTransparent is drawn as the strip's background.
    BOOL SetImageList(UINT uiBitmapID, int cx, COLORREF clrTransparent);
    // The page becomes a child of this window; the first tab added is active.
    void AddTab(CWnd* pPage, const char* lpszLabel, int iImage = -1);

    int GetTabsNum() const { return (int)m_tabs.size(); }
    int GetActiveTab() const { return m_active; }
    BOOL SetActiveTab(int iTab);
    CWnd* GetTabWnd(int iTab) const;
    BOOL GetTabLabel(int iTab, CString& label) const;
    int GetTabImage(int iTab) const;
    // The tab's rectangle in client coordinates.
    BOOL GetTabRect(int iTab, CRect& rect) const;
    // The page area in client coordinates.
    CRect GetPageRect() const;
    int GetTabFromPoint(CPoint pt) const;
    int GetLocation() const { return m_location; }

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();

private:
    struct Tab {
        CWnd* page;
        CString label;
        int image;
        int width;   // of its place in the strip
    };

    void layout();
    void measure(Tab& tab);
    CRect stripRect() const;
    // The strip's or the page's part of the client area.
    CRect clientPart(bool strip) const;
    void drawTab(CDC& dc, int iTab, const CRect& rect);
    // Ctrl+PageUp (-1) or Ctrl+PageDown (+1), wrapping round.
    void cycle(int step);
    static LRESULT CALLBACK keyHook(int code, WPARAM wParam, LPARAM lParam);

    std::vector<Tab> m_tabs;
    int m_active = -1;
    int m_style = STYLE_3D;
    int m_location = LOCATION_BOTTOM;
    CImageList m_images;
    int m_imageCx = 0;
    int m_imageCy = 0;
    CFont m_font;
    int m_stripHeight = 0;
    bool m_hooked = false;
};
