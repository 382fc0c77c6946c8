// The flat bitmap button and the off-screen device context it draws into.
#pragma once

#include <afxwin.h>

// Draws into a memory bitmap of the target's clip box and copies it onto
// the target in one BitBlt when destroyed; a printer is drawn on directly.
class COffscreenDC : public CDC {
public:
    explicit COffscreenDC(CDC* pDC);
    ~COffscreenDC() override;

private:
    CBitmap m_offscreenBitmap;
    CBitmap* m_pPreviousBitmap = nullptr;
    CDC* m_pTargetDC;
    CRect m_area;
    BOOL m_drawsOffscreen;
};

// The palette's two hover notifications, one pair for every button of the
// module.
typedef void (*HoverEnterCallback)(const char* text);
typedef void (*HoverLeaveCallback)();
extern HoverEnterCallback g_hoverEnterCallback;
extern HoverLeaveCallback g_hoverLeaveCallback;

// An owner-drawn push button that lies flat until the mouse is over it,
// with a 16 x 16 bitmap at its left and the caption beside it.
class CFlatButton : public CButton {
public:
    CFlatButton();
    ~CFlatButton() override;

    void setHoverText(const char* text) { m_hoverText = text; }
    void setBitmap(HBITMAP hBitmap);
    void setMouseOnButton(BOOL flag);
    void notifyHoverEnter();
    void notifyHoverLeave();
    void drawBitmap(CDC* pDC, const CRect& rect, BOOL pressed, BOOL disabled);

    void setFlatStyle(BOOL flag) { m_flatStyle = flag; Invalidate(); }
    BOOL isFlatStyle() const { return m_flatStyle; }
    void setHoverBorder(BOOL flag) { m_hoverBorder = flag; }
    void setCaptionShown(BOOL flag) { m_captionShown = flag; Invalidate(); }
    BOOL isCaptionShown() const { return m_captionShown; }
    void setFlatFocusFrame(BOOL flag, BOOL repaint) { m_flatFocusFrame = flag; repaintIf(repaint); }
    BOOL getFlatFocusFrame() const { return m_flatFocusFrame; }
    BOOL setCursorResource(int nCursorId);

    void resetNormalBackColor(BOOL repaint) { setNormalBackColor(GetSysColor(COLOR_BTNFACE), repaint); }
    void resetNormalTextColor(BOOL repaint) { setNormalTextColor(GetSysColor(COLOR_BTNTEXT), repaint); }
    void resetActiveBackColor(BOOL repaint) { setActiveBackColor(GetSysColor(COLOR_BTNFACE), repaint); }
    void resetActiveTextColor(BOOL repaint) { setActiveTextColor(GetSysColor(COLOR_BTNTEXT), repaint); }
    void setNormalBackColor(COLORREF c, BOOL repaint) { m_normalBackColor = c; repaintIf(repaint); }
    void setNormalTextColor(COLORREF c, BOOL repaint) { m_normalTextColor = c; repaintIf(repaint); }
    void setActiveBackColor(COLORREF c, BOOL repaint) { m_activeBackColor = c; repaintIf(repaint); }
    void setActiveTextColor(COLORREF c, BOOL repaint) { m_activeTextColor = c; repaintIf(repaint); }
    COLORREF getNormalBackColor() const { return m_normalBackColor; }
    COLORREF getNormalTextColor() const { return m_normalTextColor; }
    COLORREF getActiveBackColor() const { return m_activeBackColor; }
    COLORREF getActiveTextColor() const { return m_activeTextColor; }

    BOOL isMouseOnButton() const { return m_mouseOnButton; }

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // Only TRUE (1) repaints.
    void repaintIf(BOOL repaint) { if (repaint == TRUE) Invalidate(); }
    void destroyCursor();

    BOOL m_captionShown = TRUE;
    BOOL m_hoverBorder = TRUE;
    BOOL m_flatStyle = TRUE;
    BOOL m_mouseOnButton = FALSE;
    BOOL m_flatFocusFrame = FALSE;
    HCURSOR m_hCursor = nullptr;
    HBITMAP m_hHoverBitmap = nullptr;
    HBITMAP m_hNormalBitmap = nullptr;
    BYTE m_bitmapHeight = 0;
    BYTE m_bitmapWidth = 0;
    COLORREF m_normalBackColor;
    COLORREF m_normalTextColor;
    COLORREF m_activeBackColor;
    COLORREF m_activeTextColor;
    const char* m_hoverText = nullptr;
    // Whether the button holds the mouse capture, so that a move over a
    // hovered button asks nobody (GetCapture is a round trip to the window
    // server under Wine). A loss always comes as WM_CAPTURECHANGED; a gain
    // this button did not make itself is found by asking when this says no.
    BOOL m_holdsCapture = FALSE;
    // The client size, kept from WM_SIZE for the same reason.
    CSize m_clientSize;
};
