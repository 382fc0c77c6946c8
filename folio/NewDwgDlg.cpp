#include "NewDwgDlg.h"

#include "SafeName.h"

CNewDwgDlg::CNewDwgDlg(CWnd* pParent) : CDialog(IDD_NEWDWG, pParent) {}

CNewDwgDlg::~CNewDwgDlg() = default;

BEGIN_MESSAGE_MAP(CNewDwgDlg, CDialog)
END_MESSAGE_MAP()

void CNewDwgDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DWGNAME, m_dwgName);
}

BOOL CNewDwgDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_caption.IsEmpty())
        SetWindowText(m_caption);
    return TRUE;
}

// The name becomes a file in the project's category folder and an entry the
// project file must read back; anything else keeps the dialog open with the
// name selected for retyping.
void CNewDwgDlg::OnOK()
{
    UpdateData(TRUE);
    if (isSafeName(m_dwgName))
        CDialog::OnOK();
    else
        GotoDlgCtrl(GetDlgItem(IDC_DWGNAME));
}
