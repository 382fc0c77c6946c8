#include "CmdDlg.h"

#include "ButtonSet.h"
#include "acui.h"
#include "extModule.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CCmdDlg, CDialog)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
// The button set lies 18 pixels down and is as tall as the page.
const int kButtonSetTop = 18;
}

CCmdDlg::CCmdDlg(CWnd* pParent) : CDialog(IDD_CMDDLG, pParent), m_pButtonSet(nullptr) {}

// The button set's window may already have gone with the page's.
CCmdDlg::~CCmdDlg() { delete m_pButtonSet; }

void CCmdDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

int CCmdDlg::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    creatButtonSet();
    return 0;
}

// Template 102 is palette's, whichever module's resources were current.
void CCmdDlg::creatButtonSet()
{
    CAcModuleResourceOverride resources(theArxDLL.ModuleResourceInstance());
    m_pButtonSet = new CButtonSet;
    if (!m_pButtonSet->Create(IDD_BUTTONSET, this)) {
        ASSERT(0);
        return;
    }
    CRect client;
    GetClientRect(&client);
    m_pButtonSet->MoveWindow(0, kButtonSetTop, client.Width(), client.Height(), TRUE);
    m_pButtonSet->ShowWindow(SW_SHOWNORMAL);
}

void CCmdDlg::OnSize(UINT, int, int)
{
    Default();
    if (m_pButtonSet && m_pButtonSet->m_hWnd) {
        CRect client;
        GetClientRect(&client);
        m_pButtonSet->MoveWindow(0, kButtonSetTop, client.Width(), client.Height(), TRUE);
    }
}

BOOL CCmdDlg::DestroyWindow()
{
    if (m_pButtonSet) {
        if (m_pButtonSet->m_hWnd)
            m_pButtonSet->DestroyWindow();
        delete m_pButtonSet;
        m_pButtonSet = nullptr;
    }
    return CDialog::DestroyWindow();
}

// Escape and Enter never become the page's Cancel or OK.
BOOL CCmdDlg::PreTranslateMessage(MSG* pMsg)
{
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
        (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
