// The new-project dialog: a project name and the folder, picked in a tree of
// the shell's folders, in which the project's own folder is made.
#pragma once

#define IDD_NEWPRJ 204
#define IDC_PRJNAME 203
#define IDC_PRJPATH 204
#define IDC_SHELLTREE 208

#ifndef RC_INVOKED
#include <afxwin.h>

#include "ShellTree.h"

class CNewPrjDlg : public CDialog {
public:
    explicit CNewPrjDlg(CWnd* pParent = nullptr);
    ~CNewPrjDlg() override;

    // As typed.
    CString m_name;
    // The template's tree control, as a shell folder tree; null until
    // OnInitDialog, not used after the window is gone.
    CShellTree* m_pTree = nullptr;
    // Shows the file-system path of the last folder picked.
    CEdit m_pathEdit;
    CString m_path;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnItemexpandingTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelchangedTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRclickTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteitemTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGetdispinfoTree(NMHDR* pNMHDR, LRESULT* pResult);

private:
    // Attached to control 208, never subclassed: its notifications stay
    // with the dialog, which forwards them.
    CShellTree m_tree;
};
#endif
