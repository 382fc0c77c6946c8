/*
 * Builds a docking bar of the host around one tab window with three pages. Create() makes the
 * bar's window, and OnCreate() runs within that call to make the tab window and then the pages as
 * its children. Only after that does Create() identify the bar to the host and restore its place.
 * Later size changes pass to the tab window, and a double-click on the bar hides it once the
 * gallery page has been told.
 */
#include "ContrCenBar.h"

#include "aced.h"
#include "resource.h"

namespace {

// The host keeps the bar's side and visibility under this identifier.
const CLSID kToolId = { 0xF74F2ECC, 0x45A2, 0x427D, { 0xB1, 0x03, 0x2A, 0x7E, 0x9D, 0xCB, 0x8F, 0x9C } };
const UINT kTabWndId = 1;
const COLORREF kTransparent = RGB(255, 0, 0);

}  // namespace

IMPLEMENT_DYNAMIC(CContrCenBar, CAcUiDockControlBar)

// Straight on the host's base bar: the user-interface layer's own handlers
// are not wanted here.
BEGIN_MESSAGE_MAP(CContrCenBar, CAdUiDockControlBar)
    ON_WM_CREATE()
    ON_WM_CONTEXTMENU()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CContrCenBar::CContrCenBar() : m_cmdDlg(nullptr), m_prjDlg(nullptr), m_galleryDlg(nullptr) {}

CContrCenBar::~CContrCenBar() = default;

BOOL CContrCenBar::Create(CWnd* pParent, LPCSTR lpszTitle)
{
    // Without CS_DBLCLKS Windows sends the bar no double-click messages, and OnLButtonDblClk()
    // would never run.
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CAdUiDockControlBar::Create(cls, lpszTitle, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 250, 200),
                                     pParent, 0, nullptr))
        return FALSE;
    // Must come before RestoreControlBar(), which looks up the saved place by this identifier.
    SetToolID(&kToolId);
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    RestoreControlBar(AFX_IDW_DOCKBAR_RIGHT, nullptr);
    return TRUE;
}

int CContrCenBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A result of -1 here or below makes Windows destroy the new window, and Create() then returns
    // FALSE.
    if (CAdUiDockControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_tabWnd.Create(CTabWnd::STYLE_3D, CRect(0, 0, 0, 0), this, kTabWndId, CTabWnd::LOCATION_BOTTOM))
        return -1;
    m_tabWnd.SetImageList(IDB_TABICONS, 16, kTransparent);
    // A failure below takes the pages made so far with the failed window.
    if (!m_cmdDlg.Create(IDD_CMDPAGE, &m_tabWnd))
        return -1;
    if (!m_galleryDlg.Create(&m_tabWnd))
        return -1;
    if (!m_prjDlg.Create(&m_tabWnd))
        return -1;
    m_tabWnd.AddTab(&m_cmdDlg, "菜单命令", 0);
    m_tabWnd.AddTab(&m_galleryDlg, "图库管理", 1);
    m_tabWnd.AddTab(&m_prjDlg, "工程管理", 2);
    return 0;
}

void CContrCenBar::SizeChanged(CRect* lpRect, BOOL, int)
{
    // SWP_NOMOVE makes the zero position ignored. The height gains 2 pixels: a 250 by 200 area
    // gives a tab window of 250 by 202.
    m_tabWnd.SetWindowPos(nullptr, 0, 0, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top + 2,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Left empty so that a right-click does not reach the base bar's own menu.
void CContrCenBar::OnContextMenu(CWnd*, CPoint) {}

void CContrCenBar::OnLButtonDblClk(UINT, CPoint)
{
    CFrameWnd* frame = acedGetAcadFrame();
    if (!frame)
        return;
    notifyGallery(false);
    frame->ShowControlBar(this, FALSE, FALSE);
}

// TRUE tells the host to leave the keyboard focus with the bar, so that typing in a page is not
// cut off.
LRESULT CContrCenBar::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

void CContrCenBar::notifyGallery(bool bShow) { m_galleryDlg.parentCall_youWillShow(bShow); }
