// The common dialogs: the file open and save dialog.
#pragma once

#include "afxwin.h"

#include <commdlg.h>

class AFX_API CFileDialog : public CDialog {
public:
    // The filter is pairs of "text|pattern" ending in "||". Without a parent
    // the dialog is owned by the application's main window.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    // IDOK with a file chosen, else IDCANCEL.
    INT_PTR DoModal() override;
    CString GetPathName() const { return m_szFileName; }
    // The chosen name without its folder.
    CString GetFileName() const;

    // Set lpstrTitle and the other fields between construction and DoModal.
    OPENFILENAMEA m_ofn;

private:
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strFilter;   // the pairs separated by NULs, ending in two
    char m_szFileName[MAX_PATH] = "";
    char m_szFileTitle[MAX_PATH] = "";
};
