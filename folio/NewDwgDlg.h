// The new-drawing dialog: the name of a drawing to add to a project.
#pragma once

#define IDD_NEWDWG 277
#define IDC_DWGNAME 201

#ifndef RC_INVOKED
#include <afxwin.h>

class CNewDwgDlg : public CDialog {
public:
    explicit CNewDwgDlg(CWnd* pParent = nullptr);
    ~CNewDwgDlg() override;

    // As typed; the caller adds ".dwg".
    CString m_dwgName;
    // Replaces the template's title when not empty.
    CString m_caption;

protected:
    DECLARE_MESSAGE_MAP()
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
#endif
