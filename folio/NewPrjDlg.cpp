#include "NewPrjDlg.h"

#include "SafeName.h"

CNewPrjDlg::CNewPrjDlg(CWnd* pParent) : CDialog(IDD_NEWPRJ, pParent) {}

CNewPrjDlg::~CNewPrjDlg()
{
    // The control went with the dialog's window.
    m_tree.Detach();
}

BEGIN_MESSAGE_MAP(CNewPrjDlg, CDialog)
    ON_NOTIFY(TVN_ITEMEXPANDINGA, IDC_SHELLTREE, OnItemexpandingTree)
    ON_NOTIFY(TVN_SELCHANGEDA, IDC_SHELLTREE, OnSelchangedTree)
    ON_NOTIFY(NM_RCLICK, IDC_SHELLTREE, OnRclickTree)
    ON_NOTIFY(TVN_DELETEITEMA, IDC_SHELLTREE, OnDeleteitemTree)
    ON_NOTIFY(TVN_GETDISPINFOA, IDC_SHELLTREE, OnGetdispinfoTree)
    ON_BN_CLICKED(IDOK, OnOK)
END_MESSAGE_MAP()

BOOL CNewPrjDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CDialog::OnCommand(wParam, lParam);
}

void CNewPrjDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PRJNAME, m_name);
    DDX_Text(pDX, IDC_PRJPATH, m_path);
    DDX_Control(pDX, IDC_PRJPATH, m_pathEdit);
}

BOOL CNewPrjDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tree.Attach(::GetDlgItem(m_hWnd, IDC_SHELLTREE));
    m_pTree = &m_tree;
    m_pTree->useSystemImageList();
    m_pTree->fillFromDesktop();
    return TRUE;
}

// The name becomes a folder, a file and the name the project file keeps, so
// it must be a name the reader takes back; the folder must be one of the
// file system. Either missing keeps the dialog open at that field.
void CNewPrjDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_path.IsEmpty())
        GotoDlgCtrl(m_pTree);
    else if (!isSafeName(m_name))
        GotoDlgCtrl(GetDlgItem(IDC_PRJNAME));
    else
        CDialog::OnOK();
}

void CNewPrjDlg::OnItemexpandingTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_pTree->onItemExpanding(pNMHDR, pResult);
    *pResult = 0;
}

void CNewPrjDlg::OnSelchangedTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    CString path;
    if (m_pTree->onSelChanged(pNMHDR, pResult, path))
        m_pathEdit.SetWindowText(path);
    *pResult = 0;
}

void CNewPrjDlg::OnRclickTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_pTree->onRightClick(pNMHDR, pResult);
    *pResult = 0;
}

void CNewPrjDlg::OnDeleteitemTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_pTree->onDeleteItem(pNMHDR, pResult);
    *pResult = 0;
}

void CNewPrjDlg::OnGetdispinfoTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_pTree->onGetDispInfo(pNMHDR, pResult);
    *pResult = 0;
}
