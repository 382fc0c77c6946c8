// The host's docking control bar. Docked, it has a title strip at the top
// and a sizing edge on the side that faces the drawing; floating, the tool
// window around it carries the title. Its place is kept per tool identifier.
#include "acui.h"

#include "barstate.h"

#include <algorithm>

// Gives a docked bar its own frame, sizing by mouse, a menu and a remembered place. WindowProc
// answers the frame messages while the bar is docked and leaves them to CControlBar while it
// floats. Layout, hit test and painting all take their rectangles from dockedParts, so they agree
// on where the title and the sizing edge are. Docking, floating and relayout are asked of
// m_pDockSite. RestoreControlBar must run before OnBarStateChanged saves anything.
IMPLEMENT_DYNAMIC(CAdUiDockControlBar, CControlBar)
IMPLEMENT_DYNAMIC(CAcUiDockControlBar, CAdUiDockControlBar)

namespace {

const int kCaption = 20;    // title strip of a docked bar
const int kEdge = 2;        // border on the other sides
const int kSizer = 5;       // the dragged edge, inside the border
// Also the width a drag leaves to the rest of the frame window.
const int kMinWidth = 60;

// Starts at 1 because TrackPopupMenu returns 0 when nothing is chosen.
enum MenuCommand : UINT { kDockLeft = 1, kDockRight, kFloat, kHide };

// The frame parts of a docked bar, in window coordinates of a bar of that
// size: the client rectangle, the title strip and the sizing edge.
struct DockedParts {
    CRect client, caption, sizer;
};

// The sizing edge lies on the left of a bar docked right and on the right otherwise; title and
// client share what remains. A 200 by 300 bar docked right has its sizer at x 0 to 7, its title at
// (7,2)-(198,20) and its client at (7,20)-(198,298).
DockedParts dockedParts(const CRect& window, UINT side)
{
    DockedParts p;
    CRect r(0, 0, window.Width(), window.Height());
    p.caption = CRect(r.left + kEdge, r.top + kEdge, r.right - kEdge, r.top + kCaption);
    if (side == AFX_IDW_DOCKBAR_RIGHT)
        p.sizer = CRect(r.left, r.top, r.left + kEdge + kSizer, r.bottom);
    else
        p.sizer = CRect(r.right - kEdge - kSizer, r.top, r.right, r.bottom);
    if (side == AFX_IDW_DOCKBAR_RIGHT)
        p.caption.left = p.sizer.right;
    else
        p.caption.right = p.sizer.left;
    p.client = CRect(p.caption.left, p.caption.bottom, p.caption.right, r.bottom - kEdge);
    // A window smaller than its frame would give an inverted rectangle; it becomes an empty one.
    // At height 10 the bottom would be 8, above the top at 20.
    if (p.client.bottom < p.client.top)
        p.client.bottom = p.client.top;
    if (p.client.right < p.client.left)
        p.client.right = p.client.left;
    return p;
}

// A window DC released once.
class WindowDC {
public:
    explicit WindowDC(HWND h) : m_hWnd(h), m_hDC(::GetWindowDC(h)) {}
    ~WindowDC()
    {
        if (m_hDC)
            ::ReleaseDC(m_hWnd, m_hDC);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    operator HDC() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

}  // namespace

BEGIN_MESSAGE_MAP(CAdUiDockControlBar, CControlBar)
    ON_WM_CREATE()
    ON_WM_CONTEXTMENU()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CAdUiDockControlBar::CAdUiDockControlBar() = default;
CAdUiDockControlBar::~CAdUiDockControlBar() = default;

BOOL CAdUiDockControlBar::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                 CWnd* pParentWnd, UINT nID, CCreateContext*)
{
    if (!pParentWnd || !pParentWnd->GetSafeHwnd())
        return FALSE;
    // Without CS_DBLCLKS the window would get no double-clicks, which dock and float the bar.
    if (!lpszClassName)
        lpszClassName = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD | WS_CLIPSIBLINGS, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                  (HMENU)(UINT_PTR)nID))
        return FALSE;
    // Under any other parent the bar has no dock site from here, and restoring, the menu and the
    // double-click do nothing without one.
    if (pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
    return TRUE;
}

int CAdUiDockControlBar::OnCreate(LPCREATESTRUCT) { return Default() == -1 ? -1 : 0; }

// Null takes the identifier away, after which the place is neither read nor saved. A stored place
// is used only if the identifier is set before RestoreControlBar.
void CAdUiDockControlBar::SetToolID(const CLSID* pClsid)
{
    m_bHasToolID = pClsid != nullptr;
    m_toolID = pClsid ? *pClsid : CLSID{};
}

BOOL CAdUiDockControlBar::RestoreControlBar(UINT nDockBarID, CRect* pRectDocked)
{
    if (!m_hWnd || !m_pDockSite)
        return FALSE;
    BarState state;
    // The caller's side, the present width and the present visibility are the defaults for
    // whatever the registry does not give.
    state.dockBarID = CanDockAt(nDockBarID) ? nDockBarID : AFX_IDW_DOCKBAR_RIGHT;
    if (pRectDocked && pRectDocked->Width() > 0) {
        state.width = pRectDocked->Width();
    } else {
        CRect rc;
        GetWindowRect(&rc);
        state.width = rc.Width();
    }
    state.width = std::max(state.width, kMinWidth);
    state.visible = (GetStyle() & WS_VISIBLE) != 0;
    if (m_bHasToolID)
        readBarState(m_toolID, state);
    // A side kept from a run in which the bar was allowed more.
    if (!CanDockAt(state.dockBarID))
        state.dockBarID = CanDockAt(nDockBarID) ? nDockBarID : AFX_IDW_DOCKBAR_FLOAT;

    // Until this is set OnBarStateChanged returns at once, so changes made before restoring cannot
    // overwrite the stored place.
    m_bRestored = true;
    if (!state.visible)
        ShowWindow(SW_HIDE);
    m_nDockWidth = state.width;
    m_rectFloat = state.floatRect;
    if (state.dockBarID == AFX_IDW_DOCKBAR_FLOAT) {
        // A bar that starts floating still gets a side to remember: the caller's, or the right one
        // if that is not allowed.
        m_nLastDockBarID = CanDockAt(nDockBarID) ? nDockBarID : AFX_IDW_DOCKBAR_RIGHT;
        m_pDockSite->FloatControlBar(this, state.floatRect.IsRectEmpty() ? nullptr : &state.floatRect);
    } else {
        m_pDockSite->DockControlBar(this, state.dockBarID);
    }
    return TRUE;
}

void CAdUiDockControlBar::SizeChanged(CRect*, BOOL, int) {}

void CAdUiDockControlBar::OnBarStateChanged()
{
    if (!m_bRestored || !m_bHasToolID || !m_nDockBarID)
        return;
    BarState state;
    state.dockBarID = m_nDockBarID;
    state.width = m_nDockWidth;
    state.visible = IsVisible() != FALSE;
    // While the bar floats, the rectangle is read from the window around it; otherwise the last
    // one known is saved again.
    state.floatRect = m_hWndFloat ? [this] {
        CRect rc;
        ::GetWindowRect(m_hWndFloat, &rc);
        return rc;
    }() : m_rectFloat;
    writeBarState(m_toolID, state);
}

void CAdUiDockControlBar::OnContextMenu(CWnd*, CPoint point)
{
    if (!m_pDockSite)
        return;
    if (point.x == -1 && point.y == -1) {   // from the keyboard
        CRect rc;
        GetWindowRect(&rc);
        point = rc.TopLeft();
    }
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // Grayed entries are the sides not allowed and the state the bar is already in.
    auto flags = [](bool enabled) { return MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED); };
    menu.AppendMenu(flags(CanDockAt(AFX_IDW_DOCKBAR_LEFT) && m_nDockBarID != AFX_IDW_DOCKBAR_LEFT), kDockLeft,
                    "固定在左侧(&L)");
    menu.AppendMenu(flags(CanDockAt(AFX_IDW_DOCKBAR_RIGHT) && m_nDockBarID != AFX_IDW_DOCKBAR_RIGHT), kDockRight,
                    "固定在右侧(&R)");
    menu.AppendMenu(flags(!IsFloating()), kFloat, "浮动(&F)");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kHide, "隐藏(&H)");
    // TPM_RETURNCMD hands the choice back here instead of posting WM_COMMAND; a dismissed menu
    // gives 0 and falls to the default case.
    UINT cmd = (UINT)menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y, this);
    switch (cmd) {
    case kDockLeft: m_pDockSite->DockControlBar(this, AFX_IDW_DOCKBAR_LEFT); break;
    case kDockRight: m_pDockSite->DockControlBar(this, AFX_IDW_DOCKBAR_RIGHT); break;
    case kFloat: m_pDockSite->FloatControlBar(this); break;
    case kHide: m_pDockSite->ShowControlBar(this, FALSE, FALSE); break;
    default: break;
    }
}

// Toggles between docked and floating. The 0 names no side, so the dock site chooses it.
// Double-clicks on the title strip arrive here too, sent on by WindowProc.
void CAdUiDockControlBar::OnLButtonDblClk(UINT, CPoint)
{
    if (!m_pDockSite)
        return;
    if (IsFloating())
        m_pDockSite->DockControlBar(this, 0);
    else
        m_pDockSite->FloatControlBar(this);
}

BOOL CAdUiDockControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    ::FillRect(pDC->m_hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

// Works in window coordinates, as dockedParts does. With a 200 wide bar docked right at screen x
// 1000, a cursor at 1003 gives 3, inside the sizer's 0 to 7, hence HTLEFT. The system then shows
// the sizing cursor, and WindowProc starts a drag on that code.
LRESULT CAdUiDockControlBar::hitTest(CPoint screen) const
{
    CRect window;
    GetWindowRect(&window);
    CPoint p(screen.x - window.left, screen.y - window.top);
    DockedParts parts = dockedParts(window, m_nDockBarID);
    if (parts.client.PtInRect(p))
        return HTCLIENT;
    if (parts.sizer.PtInRect(p))
        return m_nDockBarID == AFX_IDW_DOCKBAR_RIGHT ? HTLEFT : HTRIGHT;
    // Not HTCAPTION: the default handling would move the child window.
    return HTBORDER;
}

void CAdUiDockControlBar::paintFrame()
{
    // A window DC covers the frame as well; the client area is clipped out below so that filling
    // does not wipe it.
    WindowDC dc(m_hWnd);
    if (!dc)
        return;
    CRect window;
    GetWindowRect(&window);
    CRect all(0, 0, window.Width(), window.Height());
    DockedParts parts = dockedParts(window, m_nDockBarID);
    // Everything but the client area.
    ::ExcludeClipRect(dc, parts.client.left, parts.client.top, parts.client.right, parts.client.bottom);
    ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &all, EDGE_ETCHED, BF_RECT);
    CRect sizer = parts.sizer;
    ::DrawEdge(dc, &sizer, BDR_RAISEDINNER, m_nDockBarID == AFX_IDW_DOCKBAR_RIGHT ? BF_RIGHT : BF_LEFT);

    CString title;
    GetWindowText(title);
    CRect text = parts.caption;
    text.DeflateRect(4, 0);
    HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    // DT_CALCRECT only measures. The gripper needs the title's true end, while the title itself is
    // drawn cut to the strip.
    CRect measured = text;
    ::DrawTextA(dc, title, -1, &measured, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT | DT_NOPREFIX);
    ::DrawTextA(dc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
    // The gripper: two raised lines from the end of the title on.
    int x = std::min<int>(measured.right + 8, text.right);
    // With the strip from 2 to 20 the middle is 11, and the lines cover 8 to 11 and 12 to 15. A
    // title that fills the strip leaves them no width, and they are not drawn.
    int mid = (parts.caption.top + parts.caption.bottom) / 2;
    for (int y : { mid - 3, mid + 1 }) {
        CRect line(x, y, text.right, y + 3);
        if (line.Width() > 0)
            ::DrawEdge(dc, &line, BDR_RAISEDINNER, BF_RECT);
    }
}

// Reckons from where the drag began, not from the last move, so the edge finds the cursor again
// after passing a limit. Docked right, moving left widens: from 800 to 750, a bar of 200 becomes
// 250. Needs m_pDockSite, which WindowProc checks before a drag starts.
void CAdUiDockControlBar::dragTo(int screenX)
{
    int dx = screenX - m_dragStartX;
    int width = m_nDockBarID == AFX_IDW_DOCKBAR_RIGHT ? m_dragStartWidth - dx : m_dragStartWidth + dx;
    CRect frame;
    m_pDockSite->GetClientRect(&frame);
    // The inner maximum keeps the upper limit from falling below the lower: a frame of 100 would
    // allow 40, but 60 is used.
    width = std::max(kMinWidth, std::min(width, std::max(kMinWidth, frame.Width() - kMinWidth)));
    if (width != m_nDockWidth) {
        m_nDockWidth = width;
        m_pDockSite->RecalcLayout();
    }
}

// Saves the place once per drag. The flag is cleared first because ReleaseCapture sends
// WM_CAPTURECHANGED at once, which would otherwise enter here again and save twice.
void CAdUiDockControlBar::endDrag()
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    OnBarStateChanged();
}

LRESULT CAdUiDockControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool docked = m_nDockBarID == AFX_IDW_DOCKBAR_LEFT || m_nDockBarID == AFX_IDW_DOCKBAR_RIGHT;
    switch (message) {
    case WM_NCCALCSIZE:
        if (docked) {
            auto* rc = (RECT*)lParam;   // the first rectangle either way
            CRect window(*rc);
            // The parts count from the window's corner and are moved back to its place: a 200 by
            // 300 bar docked right at (800,50) gets the client (807,70)-(998,348).
            DockedParts parts = dockedParts(window, m_nDockBarID);
            *rc = parts.client;
            ::OffsetRect(rc, window.left, window.top);
            return 0;
        }
        break;
    case WM_NCPAINT:
        if (docked) {
            paintFrame();
            return 0;
        }
        break;
    case WM_NCHITTEST:
        if (docked)
            return hitTest(CPoint(lParam));
        break;
    case WM_NCLBUTTONDOWN:
        if (docked && (wParam == HTLEFT || wParam == HTRIGHT) && m_pDockSite) {
            m_bDragging = true;
            // Frame messages carry screen coordinates, which dragTo expects. WM_MOUSEMOVE and
            // WM_LBUTTONUP carry client ones and are converted first.
            m_dragStartX = CPoint(lParam).x;
            m_dragStartWidth = m_nDockWidth;
            // With the capture, moves and the release arrive even when the cursor has left the
            // narrow edge.
            SetCapture(m_hWnd);
            return 0;
        }
        if (docked)
            return 0;
        break;
    case WM_MOUSEMOVE:
        if (m_bDragging) {
            CPoint p(lParam);
            ClientToScreen(&p);
            dragTo(p.x);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (m_bDragging) {
            CPoint p(lParam);
            ClientToScreen(&p);
            dragTo(p.x);
            endDrag();
            return 0;
        }
        break;
    // Another window took the capture, so no release will come; the drag ends with the width
    // reached.
    case WM_CAPTURECHANGED:
        if (m_bDragging && (HWND)lParam != m_hWnd)
            endDrag();
        break;
    case WM_NCLBUTTONDBLCLK:
        // The title strip is the bar's own: the double-click goes to its
        // message map as one on the bar.
        if (docked) {
            // HTBORDER is what hitTest gives for the title strip; a double-click on the sizing
            // edge is dropped.
            if (wParam == HTBORDER) {
                CPoint p(lParam);
                ScreenToClient(&p);
                SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            }
            return 0;
        }
        break;
    case WM_NCRBUTTONUP:
        if (docked) {
            // The menu message wants screen coordinates, which this message already has.
            SendMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, lParam);
            return 0;
        }
        break;
    case WM_NCRBUTTONDOWN:
        if (docked)
            return 0;
        break;
    default:
        break;
    }
    LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
    // Sent after the base class has handled the message, so the client rectangle is the new one.
    if (message == WM_SIZE && m_hWnd) {
        CRect client;
        GetClientRect(&client);
        SizeChanged(&client, IsFloating(), (int)wParam);
    } else if (message == WM_SETTEXT && m_hWnd && docked) {
        // Nothing moves or resizes; SWP_DRAWFRAME makes the system recompute and repaint the
        // frame, where paintFrame draws the new title.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_DRAWFRAME);
    }
    return result;
}

BEGIN_MESSAGE_MAP(CAcUiDockControlBar, CAdUiDockControlBar)
END_MESSAGE_MAP()

CAcUiDockControlBar::CAcUiDockControlBar() = default;
CAcUiDockControlBar::~CAcUiDockControlBar() = default;
