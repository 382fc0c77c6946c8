// The common dialogs.
#include "afxdlgs.h"

#include "afximpl.h"

#include <string.h>

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt ? lpszDefExt : "")
{
    m_pParentWnd = pParentWnd;
    memset(&m_ofn, 0, sizeof m_ofn);
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.lpstrDefExt = lpszDefExt ? m_strDefExt.GetString() : nullptr;
    // The explorer-style dialog, as the framework always shows it.
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    if (lpszFileName) {
        strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
        m_szFileName[sizeof m_szFileName - 1] = '\0';
    }
    if (lpszFilter) {
        // A "|" may be the second byte of a double-byte character.
        for (const char* p = lpszFilter; *p; ++p) {
            if (IsDBCSLeadByte((BYTE)*p) && p[1]) {
                m_strFilter += p[0];
                m_strFilter += *++p;
            } else {
                m_strFilter += *p == '|' ? '\0' : *p;
            }
        }
        m_strFilter += '\0';   // the list ends with two NULs whatever the caller wrote
        m_ofn.lpstrFilter = m_strFilter.GetString();
    }
}

INT_PTR CFileDialog::DoModal()
{
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hOwner = AfxModalOwner(pOwner->GetSafeHwnd());
    m_ofn.hwndOwner = hOwner;
    AfxModalScope modal(hOwner);
    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return ok ? IDOK : IDCANCEL;
}

// The last backslash of the path, found by characters: a double-byte
// character may end in 0x5C.
CString CFileDialog::GetFileName() const
{
    CString path = m_szFileName;
    return path.Mid(path.ReverseFind('\\') + 1);
}
