#include "TabWnd.h"

#include <algorithm>

const UINT BCGM_ONCHANGE_ACTIVE_TAB = ::RegisterWindowMessageA("BCGM_ONCHANGE_ACTIVE_TAB");

namespace {

const char kClassName[] = "KvTabWnd";
const int kPadX = 6;     // before the icon and after the label
const int kIconGap = 4;  // between icon and label
const int kPadY = 4;     // above and below the tallest of icon and label

// Every live tab window of this thread, for the keyboard hook.
std::vector<CTabWnd*>& liveTabs()
{
    static std::vector<CTabWnd*> tabs;
    return tabs;
}
HHOOK g_keyHook = nullptr;

const char* tabClass()
{
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kClassName;
        ::RegisterClassA(&wc);
        return kClassName;
    }();
    return name;
}

// Inactive tabs sit on a strip a shade darker than the page.
COLORREF stripColour()
{
    COLORREF a = ::GetSysColor(COLOR_BTNFACE), b = ::GetSysColor(COLOR_3DSHADOW);
    return RGB((GetRValue(a) * 2 + GetRValue(b)) / 3, (GetGValue(a) * 2 + GetGValue(b)) / 3,
               (GetBValue(a) * 2 + GetBValue(b)) / 3);
}

// A key down of Ctrl+PageUp or Ctrl+PageDown, as the keyboard hook sees it.
bool isCtrlPage(WPARAM vk, LPARAM flags)
{
    return (vk == VK_PRIOR || vk == VK_NEXT) && !(flags & 0x80000000) && ::GetKeyState(VK_CONTROL) < 0;
}

HWND parentOf(HWND h) { return (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : nullptr; }

// A window takes input only while it and every parent are enabled.
bool takesInput(HWND h)
{
    for (; h; h = parentOf(h))
        if (!::IsWindowEnabled(h))
            return false;
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTabWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTabWnd::CTabWnd() = default;

CTabWnd::~CTabWnd()
{
    auto& live = liveTabs();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

BOOL CTabWnd::Create(int style, const RECT& rect, CWnd* pParentWnd, UINT nID, int location)
{
    m_style = style;
    m_location = location;
    // The labels are Chinese: a font of the GB2312 set, its hand-tuned
    // bitmap face where the system has one.
    if (!m_font.GetSafeHandle()) {
        LOGFONTA lf{};
        lf.lfHeight = -12;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = GB2312_CHARSET;
        lstrcpyA(lf.lfFaceName, "WenQuanYi Zen Hei Sharp");
        if (!m_font.CreateFontIndirect(&lf))
            m_font.Attach(::GetStockObject(DEFAULT_GUI_FONT));
    }
    if (!CreateEx(0, tabClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID))
        return FALSE;
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, (HFONT)m_font);
    TEXTMETRICA tm;
    ::GetTextMetricsA(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    m_stripHeight = std::max<int>(tm.tmHeight, 16) + 2 * kPadY;

    // Ctrl+PageUp/PageDown reach the focused control inside a page, and a
    // dialog page takes every key for its controls before a parent sees it:
    // so the kit looks at keys as the thread takes them from the keyboard.
    // A keyboard hook is called for keys alone; every other message passes
    // at no cost.
    liveTabs().push_back(this);
    if (!g_keyHook)
        g_keyHook = ::SetWindowsHookExA(WH_KEYBOARD, keyHook, nullptr, ::GetCurrentThreadId());
    return TRUE;
}

void CTabWnd::OnDestroy()
{
    auto& live = liveTabs();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (live.empty() && g_keyHook) {
        ::UnhookWindowsHookEx(g_keyHook);
        g_keyHook = nullptr;
    }
    CWnd::OnDestroy();
}

LRESULT CALLBACK CTabWnd::keyHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && isCtrlPage(wParam, lParam)) {
        const auto& live = liveTabs();
        // The innermost tab window that holds the focus switches, and the
        // key goes no further.
        for (HWND h = ::GetFocus(); h; h = parentOf(h)) {
            auto it = std::find_if(live.begin(), live.end(), [h](CTabWnd* t) { return t->m_hWnd == h; });
            if (it != live.end()) {
                // A disabled tab window takes no keys.
                if (!takesInput(h))
                    break;
                (*it)->cycle(wParam == VK_NEXT ? 1 : -1);
                return 1;
            }
        }
    }
    return ::CallNextHookEx(g_keyHook, code, wParam, lParam);
}

BOOL CTabWnd::SetImageList(UINT uiBitmapID, int cx, COLORREF clrTransparent)
{
    CImageList images;
    if (!images.Create(uiBitmapID, cx, 0, clrTransparent))
        return FALSE;
    m_images.DeleteImageList();
    m_images.Attach(images.Detach());
    ImageList_GetIconSize(m_images, &m_imageCx, &m_imageCy);
    for (Tab& tab : m_tabs)
        measure(tab);
    Invalidate();
    return TRUE;
}

void CTabWnd::measure(Tab& tab)
{
    int width = 2 * kPadX;
    if (m_images.GetSafeHandle() && tab.image >= 0)
        width += m_imageCx + kIconGap;
    if (m_hWnd) {
        HDC dc = ::GetDC(m_hWnd);
        HGDIOBJ old = ::SelectObject(dc, (HFONT)m_font);
        RECT text{};
        ::DrawTextA(dc, tab.label, tab.label.GetLength(), &text, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
        width += text.right - text.left;
    }
    tab.width = width;
}

void CTabWnd::AddTab(CWnd* pPage, const char* lpszLabel, int iImage)
{
    if (!pPage || !pPage->GetSafeHwnd())
        return;
    if (::GetParent(pPage->m_hWnd) != m_hWnd)
        ::SetParent(pPage->m_hWnd, m_hWnd);
    Tab tab{ pPage, CString(lpszLabel ? lpszLabel : ""), iImage, 0 };
    measure(tab);
    m_tabs.push_back(tab);
    if (m_active < 0)
        m_active = 0;
    layout();
    Invalidate();
}

CWnd* CTabWnd::GetTabWnd(int iTab) const
{
    return iTab >= 0 && iTab < GetTabsNum() ? m_tabs[iTab].page : nullptr;
}

BOOL CTabWnd::GetTabLabel(int iTab, CString& label) const
{
    if (iTab < 0 || iTab >= GetTabsNum())
        return FALSE;
    label = m_tabs[iTab].label;
    return TRUE;
}

int CTabWnd::GetTabImage(int iTab) const { return iTab >= 0 && iTab < GetTabsNum() ? m_tabs[iTab].image : -1; }

CRect CTabWnd::stripRect() const { return clientPart(true); }

CRect CTabWnd::GetPageRect() const { return clientPart(false); }

CRect CTabWnd::clientPart(bool strip) const
{
    CRect client;
    GetClientRect(&client);
    // The edge between page and strip, within the client area.
    int edge = m_location == LOCATION_BOTTOM ? std::max(client.top, client.bottom - m_stripHeight)
                                             : std::min(client.bottom, client.top + m_stripHeight);
    if ((m_location == LOCATION_BOTTOM) == strip)
        client.top = edge;
    else
        client.bottom = edge;
    return client;
}

BOOL CTabWnd::GetTabRect(int iTab, CRect& rect) const
{
    if (iTab < 0 || iTab >= GetTabsNum())
        return FALSE;
    CRect strip = stripRect();
    int x = strip.left + 2;
    for (int i = 0; i < iTab; ++i)
        x += m_tabs[i].width;
    rect.SetRect(x, strip.top, x + m_tabs[iTab].width, strip.bottom);
    return TRUE;
}

int CTabWnd::GetTabFromPoint(CPoint pt) const
{
    CRect rect;
    for (int i = 0; i < GetTabsNum(); ++i)
        if (GetTabRect(i, rect) && rect.PtInRect(pt))
            return i;
    return -1;
}

BOOL CTabWnd::SetActiveTab(int iTab)
{
    if (iTab < 0 || iTab >= GetTabsNum())
        return FALSE;
    if (iTab == m_active)
        return TRUE;
    // The focus in any page, the one shown or one hidden, goes to the page
    // that comes up: a hidden page never keeps it.
    HWND focus = ::GetFocus();
    bool focusInPage = false;
    for (const Tab& tab : m_tabs)
        focusInPage |= focus && (focus == tab.page->m_hWnd || ::IsChild(tab.page->m_hWnd, focus));
    m_active = iTab;
    layout();
    // The focus goes with the page, so that the keyboard keeps working.
    if (focusInPage)
        ::SetFocus(m_tabs[iTab].page->m_hWnd);
    CRect strip = stripRect();
    InvalidateRect(&strip);
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessageA(parent, BCGM_ONCHANGE_ACTIVE_TAB, (WPARAM)iTab, (LPARAM)this);
    return TRUE;
}

void CTabWnd::cycle(int step)
{
    int n = GetTabsNum();
    if (n > 1)
        SetActiveTab(((m_active + step) % n + n) % n);
}

void CTabWnd::layout()
{
    if (!m_hWnd)
        return;
    CRect page = GetPageRect();
    // Before the owner gives the window its size the active page is only
    // shown: sized to nothing, it would lay out its controls for nothing.
    UINT keep = page.IsRectEmpty() ? SWP_NOMOVE | SWP_NOSIZE : 0;
    for (int i = 0; i < GetTabsNum(); ++i) {
        HWND h = m_tabs[i].page->m_hWnd;
        if (i == m_active)
            ::SetWindowPos(h, nullptr, page.left, page.top, page.Width(), page.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | keep);
        else if (::IsWindowVisible(h))
            ::ShowWindow(h, SW_HIDE);
    }
}

void CTabWnd::OnSize(UINT, int, int)
{
    layout();
    Invalidate();
}

void CTabWnd::OnLButtonDown(UINT, CPoint point)
{
    int iTab = GetTabFromPoint(point);
    if (iTab >= 0)
        SetActiveTab(iTab);
}

BOOL CTabWnd::OnEraseBkgnd(CDC*) { return TRUE; }   // painted whole in OnPaint

void CTabWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CRect page = GetPageRect();
    // The page area shows only while no page covers it.
    if (m_active < 0)
        dc.FillSolidRect(&page, ::GetSysColor(COLOR_BTNFACE));
    CRect strip = stripRect();
    dc.FillSolidRect(&strip, stripColour());
    // The line between page and strip, broken where the active tab joins
    // its page.
    int edgeY = m_location == LOCATION_BOTTOM ? strip.top : strip.bottom - 1;
    CRect edge(strip.left, edgeY, strip.right, edgeY + 1);
    dc.FillSolidRect(&edge, ::GetSysColor(m_style == STYLE_FLAT ? COLOR_3DSHADOW : COLOR_3DDKSHADOW));

    HGDIOBJ oldFont = dc.SelectObject((HGDIOBJ)(HFONT)m_font);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < GetTabsNum(); ++i) {
        CRect rect;
        GetTabRect(i, rect);
        drawTab(dc, i, rect);
    }
    dc.SelectObject(oldFont);
}

void CTabWnd::drawTab(CDC& dc, int iTab, const CRect& rect)
{
    const Tab& tab = m_tabs[iTab];
    bool active = iTab == m_active;
    bool bottom = m_location == LOCATION_BOTTOM;
    CRect body = rect;
    if (active) {
        // Raised out of the strip: filled like the page, framed on three
        // sides, open towards the page.
        if (bottom)
            body.bottom -= 2;
        else
            body.top += 2;
        dc.FillSolidRect(&body, ::GetSysColor(COLOR_BTNFACE));
        COLORREF dark = ::GetSysColor(COLOR_3DDKSHADOW);
        CRect left(body.left, body.top, body.left + 1, body.bottom);
        CRect right(body.right - 1, body.top, body.right, body.bottom);
        CRect outer = bottom ? CRect(body.left, body.bottom - 1, body.right, body.bottom)
                             : CRect(body.left, body.top, body.right, body.top + 1);
        dc.FillSolidRect(&left, ::GetSysColor(COLOR_3DHILIGHT));
        dc.FillSolidRect(&right, dark);
        dc.FillSolidRect(&outer, dark);
    } else if (iTab + 1 != m_active) {
        CRect sep(rect.right - 1, rect.top + 4, rect.right, rect.bottom - 4);
        dc.FillSolidRect(&sep, ::GetSysColor(COLOR_3DSHADOW));
    }
    int x = rect.left + kPadX;
    if (m_images.GetSafeHandle() && tab.image >= 0) {
        int y = body.top + (body.Height() - m_imageCy) / 2;
        ImageList_Draw(m_images, tab.image, dc.m_hDC, x, y, ILD_TRANSPARENT);
        x += m_imageCx + kIconGap;
    }
    CRect text(x, body.top, rect.right - kPadX, body.bottom);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(tab.label, tab.label.GetLength(), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}
