#include "BTNST.h"

#include <initializer_list>

HoverEnterCallback g_hoverEnterCallback = nullptr;
HoverLeaveCallback g_hoverLeaveCallback = nullptr;

namespace {

// Shared by every button: made at the first drawing from the system colours
// of that moment, destroyed when the module is unloaded.
struct BorderPens {
    CPen highlight, light, shadow, darkShadow;
    void make()
    {
        if (highlight.GetSafeHandle())
            return;
        highlight.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        light.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT));
        shadow.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        darkShadow.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    }
} s_pens;

// One line through the points, with the given pen; the pen selected before
// is selected again.
void polyline(CDC& dc, CPen& pen, std::initializer_list<POINT> points)
{
    CPen* old = dc.SelectObject(&pen);
    const POINT* p = points.begin();
    dc.MoveTo(p->x, p->y);
    for (++p; p != points.end(); ++p)
        dc.LineTo(p->x, p->y);
    dc.SelectObject(old);
}

}  // namespace

// ---- COffscreenDC

COffscreenDC::COffscreenDC(CDC* pDC) : m_pTargetDC(pDC), m_drawsOffscreen(!pDC->IsPrinting())
{
    if (!m_drawsOffscreen) {
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
        m_bPrinting = pDC->m_bPrinting;
        return;
    }
    pDC->GetClipBox(&m_area);
    CreateCompatibleDC(pDC);
    m_offscreenBitmap.CreateCompatibleBitmap(pDC, m_area.Width(), m_area.Height());
    m_pPreviousBitmap = SelectObject(&m_offscreenBitmap);
    SetWindowOrg(m_area.left, m_area.top);
}

COffscreenDC::~COffscreenDC()
{
    if (m_drawsOffscreen) {
        m_pTargetDC->BitBlt(m_area.left, m_area.top, m_area.Width(), m_area.Height(), this, m_area.left,
                            m_area.top, SRCCOPY);
        SelectObject(m_pPreviousBitmap);
    } else {
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
    }
}

// ---- CFlatButton

BEGIN_MESSAGE_MAP(CFlatButton, CButton)
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CFlatButton::CFlatButton()
{
    resetNormalBackColor(FALSE);
    resetNormalTextColor(FALSE);
    resetActiveBackColor(FALSE);
    resetActiveTextColor(FALSE);
}

CFlatButton::~CFlatButton() { destroyCursor(); }

void CFlatButton::destroyCursor()
{
    if (m_hCursor)
        DestroyCursor(m_hCursor);
    m_hCursor = nullptr;
}

BOOL CFlatButton::setCursorResource(int nCursorId)
{
    destroyCursor();
    if (nCursorId == -1)
        return TRUE;
    LPCSTR name = MAKEINTRESOURCEA(nCursorId);
    HINSTANCE hInst = AfxFindResourceHandle(name, (LPCSTR)RT_GROUP_CURSOR);
    m_hCursor = (HCURSOR)LoadImageA(hInst, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR);
    return m_hCursor != nullptr;
}

void CFlatButton::setBitmap(HBITMAP hBitmap)
{
    m_hHoverBitmap = m_hNormalBitmap = hBitmap;
    m_bitmapWidth = m_bitmapHeight = 16;
}

void CFlatButton::setMouseOnButton(BOOL flag)
{
    m_mouseOnButton = flag;
    if (flag == TRUE)
        notifyHoverEnter();
    else
        notifyHoverLeave();
}

// A callback that throws is dropped: the button goes on as if it returned.
void CFlatButton::notifyHoverEnter()
{
    if (!m_hoverText || !g_hoverEnterCallback)
        return;
    try {
        g_hoverEnterCallback(m_hoverText);
    } catch (...) {
    }
}

void CFlatButton::notifyHoverLeave()
{
    if (!g_hoverLeaveCallback)
        return;
    try {
        g_hoverLeaveCallback();
    } catch (...) {
    }
}

// Binding a button of a template makes it owner-drawn.
void CFlatButton::PreSubclassWindow()
{
    SetButtonStyle(GetButtonStyle() | BS_OWNERDRAW, TRUE);
    CRect client;
    GetClientRect(&client);
    m_clientSize = client.Size();
    CButton::PreSubclassWindow();
}

// Runs on every mouse move over the button: nothing here allocates.
void CFlatButton::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    // A drag that began elsewhere does not light the button.
    if ((nFlags & MK_LBUTTON) && !m_mouseOnButton)
        return;
    notifyHoverEnter();
    if (!m_flatStyle)
        return;
    if (!m_holdsCapture)
        m_holdsCapture = ::GetCapture() == m_hWnd;
    if (!m_holdsCapture && (::GetWindow(m_hWnd, GW_OWNER) || ::GetParent(m_hWnd))) {
        setMouseOnButton(TRUE);
        ::SetCapture(m_hWnd);
        m_holdsCapture = ::GetCapture() == m_hWnd;
        Invalidate();
        return;
    }
    if (CRect(CPoint(0, 0), m_clientSize).PtInRect(point))
        return;
    if (m_mouseOnButton) {
        setMouseOnButton(FALSE);
        Invalidate();
    }
    if (!(nFlags & MK_LBUTTON))
        ::ReleaseCapture();
}

void CFlatButton::OnKillFocus(CWnd*)
{
    Default();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_flatStyle && m_mouseOnButton) {
        setMouseOnButton(FALSE);
        Invalidate();
    }
}

// Losing the capture to another window repaints the button but leaves it
// hovered until the mouse comes back and leaves again.
void CFlatButton::OnCaptureChanged(CWnd*)
{
    m_holdsCapture = FALSE;
    if (m_mouseOnButton) {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        Invalidate();
    }
    Default();
}

BOOL CFlatButton::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_hCursor) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return (BOOL)Default();
}

void CFlatButton::OnLButtonDown(UINT, CPoint) { Default(); }

void CFlatButton::OnSize(UINT, int cx, int cy)
{
    Default();
    m_clientSize = CSize(cx, cy);
}

void CFlatButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    s_pens.make();
    COffscreenDC dc(CDC::FromHandle(lpDIS->hDC));
    const BOOL pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    const BOOL focused = (lpDIS->itemState & ODS_FOCUS) != 0;
    const BOOL disabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    const BOOL active = m_mouseOnButton || pressed;

    CRect r = lpDIS->rcItem;
    if (!m_flatStyle && focused) {
        CBrush black(RGB(0, 0, 0));
        dc.FrameRect(&r, &black);
        r.DeflateRect(1, 1);
    }
    dc.FillSolidRect(&r, active ? getActiveBackColor() : getNormalBackColor());

    const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
    if (pressed && !m_flatStyle) {
        CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
        dc.FrameRect(&r, &shadow);
    } else if (pressed && m_hoverBorder) {
        polyline(dc, s_pens.shadow, { { l, b - 1 }, { l, t }, { rt, t } });
        polyline(dc, s_pens.highlight, { { l, b - 1 }, { rt - 1, b - 1 }, { rt - 1, t - 1 } });
    } else if (!pressed && !m_flatStyle) {
        polyline(dc, s_pens.highlight, { { l, b - 1 }, { l, t }, { rt, t } });
        polyline(dc, s_pens.light, { { l + 1, b - 1 }, { l + 1, t + 1 }, { rt, t + 1 } });
        polyline(dc, s_pens.darkShadow, { { l, b - 1 }, { rt - 1, b - 1 }, { rt - 1, t - 1 } });
        polyline(dc, s_pens.shadow, { { l + 1, b - 2 }, { rt - 2, b - 2 }, { rt - 2, t } });
    } else if (!pressed && m_mouseOnButton && m_hoverBorder) {
        polyline(dc, s_pens.highlight, { { l, b - 1 }, { l, t }, { rt, t } });
        polyline(dc, s_pens.shadow, { { l, b - 1 }, { rt - 1, b - 1 }, { rt - 1, t - 1 } });
    }

    char caption[256] = "";
    if (m_captionShown)
        ::GetWindowTextA(m_hWnd, caption, sizeof caption);

    if (m_hHoverBitmap)
        drawBitmap(&dc, CRect(lpDIS->rcItem), pressed, disabled);

    if (caption[0]) {
        CRect text = lpDIS->rcItem;
        if (pressed)
            text.OffsetRect(1, 1);
        CFont* font = GetFont();
        CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
        dc.SetTextColor(active ? getActiveTextColor() : getNormalTextColor());
        dc.SetBkColor(active ? getActiveBackColor() : getNormalBackColor());
        text.OffsetRect(20, 0);
        dc.DrawText(caption, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (oldFont)
            dc.SelectObject(oldFont);
    }

    if (focused && (!m_flatStyle || m_flatFocusFrame)) {
        CRect focus = r;
        focus.DeflateRect(3, 3);
        dc.DrawFocusRect(&focus);
    }
}

// The disabled state draws the bitmap as it is.
void CFlatButton::drawBitmap(CDC* pDC, const CRect& rect, BOOL pressed, BOOL)
{
    int x = rect.left + 2;
    int y = rect.top + (rect.Height() - m_bitmapHeight) / 2;
    if (pressed) {
        ++x;
        ++y;
    }
    HBITMAP bitmap = m_mouseOnButton || pressed ? m_hHoverBitmap : m_hNormalBitmap;
    pDC->DrawState(CPoint(x, y), CSize(m_bitmapWidth, m_bitmapHeight), bitmap, DSS_NORMAL);
}
