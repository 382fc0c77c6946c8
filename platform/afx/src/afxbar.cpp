// Control bars and their docking: the frame lays docked bars along its sides
// and floats a bar in a small tool window of its own.
#include "afximpl.h"

#include <stdio.h>
#include <algorithm>
#include <deque>
#include <string>

// Keeps the list of control bars a frame owns and moves a bar between two homes: a strip along the
// frame's left or right side, or a tool window of its own. Docking and floating both adopt the bar
// into the frame's list, reparent its window where needed, record the new place in the bar and
// then ask for a layout. That layout reaches PlaceDockedBars, which consumes the position flags
// DockControlBar left pending. Bar, frame and tool window point at one another, so whichever goes
// first has its pointers cleared before its window is destroyed.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The framework hands out a name that stays valid for the process.
    static std::deque<std::string> names;
    // The name is built from the four arguments, so a second call with the same style, cursor,
    // brush and icon finds the first name again and registers nothing.
    char name[64];
    snprintf(name, sizeof name, "Afx:%x:%p:%p:%p", nClassStyle, (void*)hCursor, (void*)hbrBackground, (void*)hIcon);
    for (const std::string& n : names)
        if (n == name)
            return n.c_str();
    WNDCLASSA wc{};
    wc.style = nClassStyle | CS_GLOBALCLASS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = GetModuleHandleA("afx.dll");
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    // A class that already exists under this name was made from the same arguments, so it counts
    // as success.
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    // Appending to a deque leaves the existing strings where they are, so pointers returned
    // earlier stay valid; a vector could move them.
    names.emplace_back(name);
    return names.back().c_str();
}

namespace {

// The tool window a floating bar lives in; its caption carries the bar's
// title, closing it hides the bar, a double-click on it docks the bar back.
class CFloatFrame : public CWnd {
public:
    explicit CFloatFrame(CControlBar* pBar) : m_pBar(pBar) {}
    // Null once the bar has been docked or has left the frame; the handlers test it because
    // messages can still arrive after that.
    CControlBar* m_pBar;

protected:
    // The object frees itself with its window, so it must be created with new.
    void PostNcDestroy() override { delete this; }
    afx_msg void OnSize(UINT, int cx, int cy)
    {
        if (m_pBar && m_pBar->m_hWnd)
            m_pBar->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    afx_msg void OnClose()
    {
        // With a bar attached, closing hides the window and keeps it for the next show.
        // RemoveControlBar clears m_pBar before it posts WM_CLOSE, so that message takes the other
        // branch and destroys the window.
        if (m_pBar && m_pBar->GetDockingFrame())
            m_pBar->GetDockingFrame()->ShowControlBar(m_pBar, FALSE, FALSE);
        else
            DestroyWindow();
    }
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint)
    {
        // Bar ID 0 asks DockControlBar for the side where the bar was last docked.
        if (nHitTest == HTCAPTION && m_pBar && m_pBar->GetDockingFrame())
            m_pBar->GetDockingFrame()->DockControlBar(m_pBar, 0);
        else
            Default();
    }
    afx_msg LRESULT OnExitSizeMove(WPARAM, LPARAM)
    {
        if (m_pBar && m_pBar->GetDockingFrame())
            m_pBar->GetDockingFrame()->FloatControlBar(m_pBar);   // keeps the new place
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFloatFrame, CWnd)
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_NCLBUTTONDBLCLK()
    ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
END_MESSAGE_MAP()

CFloatFrame* floatFrameOf(HWND hWnd) { return static_cast<CFloatFrame*>(CWnd::FromHandlePermanent(hWnd)); }

}  // namespace

// ---- the bar

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    // While the object is still a bar, so that the frame hears it leave.
    if (m_hWnd)
        DestroyWindow();
    // Still set when no WM_NCDESTROY has detached the bar, for instance when it was adopted but
    // its window is already gone.
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
}

void CControlBar::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

BOOL CControlBar::CanDockAt(UINT nDockBarID) const
{
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_LEFT: return (m_dwDockStyle & CBRS_ALIGN_LEFT) != 0;
    case AFX_IDW_DOCKBAR_RIGHT: return (m_dwDockStyle & CBRS_ALIGN_RIGHT) != 0;
    // Floating is allowed whatever EnableDocking was given, so the fallback in DockControlBar ends
    // at a place that is permitted.
    case AFX_IDW_DOCKBAR_FLOAT: return TRUE;
    default: return FALSE;
    }
}

BOOL CControlBar::IsVisible() const
{
    // While the bar floats, its tool window carries the visibility. The style bit is read because
    // IsWindowVisible would also answer FALSE when a parent is hidden.
    HWND h = m_hWndFloat ? m_hWndFloat : m_hWnd;
    return h && (::GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CControlBar::OnBarStateChanged() {}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY && m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    return result;
}

// ---- the frame's side

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    if (nDockBarID == 0)
        nDockBarID = pBar->m_nLastDockBarID;
    if (!pBar->CanDockAt(nDockBarID))
        nDockBarID = pBar->CanDockAt(AFX_IDW_DOCKBAR_RIGHT)  ? AFX_IDW_DOCKBAR_RIGHT
                     : pBar->CanDockAt(AFX_IDW_DOCKBAR_LEFT) ? AFX_IDW_DOCKBAR_LEFT
                                                             : AFX_IDW_DOCKBAR_FLOAT;
    if (nDockBarID == AFX_IDW_DOCKBAR_FLOAT) {
        FloatControlBar(pBar, lpRect);
        return;
    }
    if (!AdoptControlBar(pBar))
        return;
    // Must be read before the bar leaves its tool window: afterwards IsVisible would look at the
    // bar's own window, which is hidden for the move.
    BOOL visible = pBar->IsVisible();
    if (pBar->m_hWndFloat) {
        HWND hFloat = pBar->m_hWndFloat;
        CRect rc;
        ::GetWindowRect(hFloat, &rc);
        pBar->m_rectFloat = rc;
        pBar->m_hWndFloat = nullptr;
        // The bar is moved back under the frame before the tool window is destroyed, since
        // destroying a parent window destroys its children too.
        pBar->ShowWindow(SW_HIDE);
        ::SetParent(pBar->m_hWnd, m_hWnd);
        if (CFloatFrame* f = floatFrameOf(hFloat))
            f->m_pBar = nullptr;
        ::DestroyWindow(hFloat);
    }
    if (lpRect)
        pBar->m_nDockWidth = lpRect->right - lpRect->left;
    if (pBar->m_nDockWidth <= 0) {
        CRect rc;
        pBar->GetWindowRect(&rc);
        pBar->m_nDockWidth = rc.Width();
    }
    pBar->m_nDockBarID = nDockBarID;
    pBar->m_nLastDockBarID = nDockBarID;
    // The bar's frame (caption, sizing edge) depends on where it is. The
    // layout places it with its new frame in one move, so that it is sized
    // once; a bar the layout leaves alone gets its frame here.
    pBar->m_nDockPosFlags = SWP_FRAMECHANGED | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    RecalcLayout();
    // PlaceDockedBars zeroes the flags of a bar it places, so a value left here means it passed
    // this one over, as it does with a hidden bar.
    if (UINT flags = pBar->m_nDockPosFlags) {
        pBar->m_nDockPosFlags = 0;
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    }
    pBar->OnBarStateChanged();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, LPCRECT lpRectScreen)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    if (!AdoptControlBar(pBar))
        return;
    BOOL visible = pBar->IsVisible();
    CRect rc;
    // The place is chosen in this order: the caller's rectangle, the present tool window, the last
    // floating place, then a computed default.
    if (lpRectScreen) {
        rc = *lpRectScreen;
    } else if (pBar->m_hWndFloat) {
        ::GetWindowRect(pBar->m_hWndFloat, &rc);
    } else if (!pBar->m_rectFloat.IsRectEmpty()) {
        rc = pBar->m_rectFloat;
    } else {
        CRect frame, bar;
        GetWindowRect(&frame);
        pBar->GetWindowRect(&bar);
        // With a frame of 100,100 to 1100,900 and a bar 250 wide and 800 high, cx is 250 and cy is
        // half the frame's height, 400. The window then spans 790,180 to 1040,580.
        int cx = std::max<int>(pBar->m_nDockWidth > 0 ? pBar->m_nDockWidth : bar.Width(), 120);
        int cy = std::max<int>(std::min<int>(bar.Height(), frame.Height() / 2), 200);
        rc = CRect(frame.right - cx - 60, frame.top + 80, frame.right - 60, frame.top + 80 + cy);
    }
    pBar->m_rectFloat = rc;
    if (!pBar->m_hWndFloat) {
        CString title;
        pBar->GetWindowText(title);
        auto* f = new CFloatFrame(pBar);
        if (!f->CreateEx(WS_EX_TOOLWINDOW, AfxWndClassName(), title,
                         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, rc.left, rc.top,
                         rc.Width(), rc.Height(), m_hWnd, nullptr)) {
            delete f;
            return;
        }
        pBar->ShowWindow(SW_HIDE);
        pBar->m_hWndFloat = f->m_hWnd;
        ::SetParent(pBar->m_hWnd, f->m_hWnd);
        // Set before SWP_FRAMECHANGED makes the bar recompute its frame, which depends on where
        // the bar is.
        pBar->m_nDockBarID = AFX_IDW_DOCKBAR_FLOAT;
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        CRect client;
        f->GetClientRect(&client);
        // The bar's own window is shown even if the bar was hidden; whether it is seen now depends
        // on the tool window, shown below without taking the activation.
        pBar->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        if (visible)
            f->ShowWindow(SW_SHOWNA);
    } else {
        ::SetWindowPos(pBar->m_hWndFloat, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pBar->m_nDockBarID = AFX_IDW_DOCKBAR_FLOAT;
    RecalcLayout();
    pBar->OnBarStateChanged();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    HWND h = pBar->m_hWndFloat ? pBar->m_hWndFloat : pBar->m_hWnd;
    ::ShowWindow(h, bShow ? SW_SHOWNA : SW_HIDE);
    if (bDelay)
        m_bLayoutDelayed = TRUE;
    else
        RecalcLayout();
    pBar->OnBarStateChanged();
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    if (pBar->m_pDockSite == this)
        pBar->m_pDockSite = nullptr;   // also a bar made here but never docked
    int i = 0;
    while (i < m_nBars && m_pBars[i] != pBar)
        ++i;
    if (i == m_nBars)
        return;
    // Closes the gap and keeps the docking order: removing B from A, B, C leaves A, C and a null
    // third slot.
    std::copy(m_pBars + i + 1, m_pBars + m_nBars, m_pBars + i);
    m_pBars[--m_nBars] = nullptr;
    if (pBar->m_hWndFloat) {
        // The tool window goes once the bar's own window is gone.
        if (CFloatFrame* f = floatFrameOf(pBar->m_hWndFloat))
            f->m_pBar = nullptr;
        ::PostMessageA(pBar->m_hWndFloat, WM_CLOSE, 0, 0);
        pBar->m_hWndFloat = nullptr;
    }
    pBar->m_nDockBarID = 0;
    // m_hWnd is tested because a bar can outlive the frame's window.
    if (m_hWnd && !m_bInDestroy)
        RecalcLayout();
}

BOOL CFrameWnd::AdoptControlBar(CControlBar* pBar)
{
    // A bar already in the list keeps its position, so docking it again does not change the layout
    // order.
    if (!HasControlBar(pBar)) {
        if (m_nBars == (int)(sizeof m_pBars / sizeof m_pBars[0])) {
            ASSERT(!"too many control bars");
            return FALSE;
        }
        m_pBars[m_nBars++] = pBar;
    }
    pBar->m_pDockSite = this;
    return TRUE;
}

BOOL CFrameWnd::HasControlBar(const CControlBar* pBar) const
{
    // Compares addresses without reading the bar, so a pointer to a bar that is already gone can
    // be asked about.
    return std::find(m_pBars, m_pBars + m_nBars, pBar) != m_pBars + m_nBars;
}

void CFrameWnd::PlaceDockedBars(CRect& area)
{
    for (int i = 0; i < m_nBars; ++i) {
        CControlBar* pBar = m_pBars[i];
        UINT side = pBar->m_nDockBarID;
        // Pending flags outrank the window's style: a bar just taken out of its tool window is
        // hidden, yet SWP_SHOWWINDOW says it is to take space.
        bool shown = (pBar->m_nDockPosFlags & SWP_SHOWWINDOW) ||
                     (!(pBar->m_nDockPosFlags & SWP_HIDEWINDOW) && pBar->IsVisible());
        if ((side != AFX_IDW_DOCKBAR_LEFT && side != AFX_IDW_DOCKBAR_RIGHT) || !shown)
            continue;
        // A bar gets no more than the width still free. In an area from 0 to 1000, a left bar of
        // 200 and a right bar of 300 sit at 0 and 700, leaving 200 to 700.
        int cx = std::max(std::min(pBar->m_nDockWidth, area.Width()), 0);
        int x = side == AFX_IDW_DOCKBAR_LEFT ? area.left : area.right - cx;
        UINT flags = pBar->m_nDockPosFlags;
        pBar->m_nDockPosFlags = 0;
        pBar->SetWindowPos(nullptr, x, area.top, cx, std::max<int>(area.Height(), 0),
                           SWP_NOZORDER | SWP_NOACTIVATE | flags);
        if (side == AFX_IDW_DOCKBAR_LEFT)
            area.left += cx;
        else
            area.right -= cx;
    }
}

void CFrameWnd::RecalcLayoutIfDelayed()
{
    if (m_bLayoutDelayed) {
        // Cleared first, so a delayed request made during the layout is kept for the next idle
        // time.
        m_bLayoutDelayed = FALSE;
        RecalcLayout();
    }
}
