// Dialogs: templates from the resource chain or memory, the modal loop, DDX.
#include "afximpl.h"

#include <stdio.h>
#include <stdlib.h>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    if (!pDlg)
        return TRUE;
    try {
        return pDlg->OnInitDialog();
    } catch (...) {
        AfxAssertFailed("exception in OnInitDialog", __FILE_NAME__, __LINE__);
        return TRUE;
    }
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

LPCDLGTEMPLATEA CDialog::FindTemplate(HINSTANCE* phInst) const
{
    *phInst = AfxFindResourceHandle(m_lpszTemplateName, (LPCSTR)RT_DIALOG);
    HRSRC hRes = FindResourceA(*phInst, m_lpszTemplateName, (LPCSTR)RT_DIALOG);
    if (!hRes)
        return nullptr;
    HGLOBAL hData = LoadResource(*phInst, hRes);
    return hData ? (LPCDLGTEMPLATEA)LockResource(hData) : nullptr;
}

BOOL CDialog::CreateFromTemplate(LPCDLGTEMPLATEA lpTemplate, HINSTANCE hInst, CWnd* pParentWnd)
{
    HWND hParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    HWND hWnd;
    {
        AfxWndCreateHook hook(this);
        hWnd = CreateDialogIndirectParamA(hInst, lpTemplate, hParent, AfxDlgProc, 0);
    }
    if (!hWnd && m_hWnd)
        Detach();
    return hWnd != nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    HINSTANCE hInst;
    LPCDLGTEMPLATEA tmpl = FindTemplate(&hInst);
    return tmpl ? CreateFromTemplate(tmpl, hInst, m_pParentWnd) : FALSE;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd)
{
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    return CreateFromTemplate(lpDialogTemplate, AfxGetResourceHandle(), m_pParentWnd);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

// The framework's own modal loop, so every message still passes the
// application's PreTranslateMessage (and the host's filters behind it).
INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = AfxGetResourceHandle();
    LPCDLGTEMPLATEA tmpl = m_lpDialogTemplate ? m_lpDialogTemplate : FindTemplate(&hInst);
    if (!tmpl)
        return -1;
    CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hParent = AfxModalOwner(pParent->GetSafeHwnd());
    {
        // Nothing of the frame, floating bars included, takes input while
        // the dialog is up.
        AfxModalScope modal(hParent);
        m_nModalResult = -1;
        m_bInModalLoop = TRUE;
        if (CreateFromTemplate(tmpl, hInst, CWnd::FromHandle(hParent))) {
            if (m_bInModalLoop)
                ShowWindow(SW_SHOWNORMAL);
            while (m_bInModalLoop && m_hWnd) {
                if (!AfxPumpMessage()) {
                    PostQuitMessage(0);
                    break;
                }
            }
        } else {
            m_nModalResult = -1;
        }
        m_bInModalLoop = FALSE;
    }
    if (hParent && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hParent);
    if (m_hWnd)
        DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bInModalLoop = FALSE;
    if (m_hWnd)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // The loop takes messages as Unicode: a typed Chinese character reaches
    // the focused control whole, as one WM_CHAR.
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    SendMessage(WM_NEXTDLGCTL, (WPARAM)pWndCtrl->GetSafeHwnd(), TRUE);
}

void CDialog::DoDataExchange(CDataExchange*) {}

namespace {
struct DataExchangeFailure {};
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND h = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    ASSERT(h != nullptr);
    if (!h)
        Fail();
    return h;
}

void CDataExchange::Fail() { throw DataExchangeFailure(); }

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd)
        return;
    pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassDlgItem(nIDC, pDX->m_pDlgWnd))
        pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int n = ::GetWindowTextLengthA(h);
        ::GetWindowTextA(h, value.GetBufferSetLength(n + 1), n + 1);
        value.ReleaseBuffer();
    } else {
        ::SetWindowTextA(h, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // The whole text: a number cut to a buffer would pass as another.
        CString text;
        int n = ::GetWindowTextLengthA(h);
        ::GetWindowTextA(h, text.GetBufferSetLength(n + 1), n + 1);
        text.ReleaseBuffer();
        const char* buf = text;
        char* end = nullptr;
        long v = strtol(buf, &end, 10);
        if (end == buf || *end) {
            AfxMessageBox("请输入一个整数。", MB_ICONEXCLAMATION);
            ::SetFocus(h);
            pDX->Fail();
        }
        value = (int)v;
    } else {
        char buf[32];
        snprintf(buf, sizeof buf, "%d", value);
        ::SetWindowTextA(h, buf);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(h, BM_GETCHECK, 0, 0);
    else
        ::SendMessageA(h, BM_SETCHECK, (WPARAM)value, 0);
}
