// The gallery module's page: a tree of the gallery's categories and items.
#pragma once

#include <afxwin.h>

#include <vector>

#ifdef GALLERY_BUILD
#define GALLERY_API __declspec(dllexport)
#else
#define GALLERY_API __declspec(dllimport)
#endif

class GALLERY_API CGalViewTreeDlg : public CDialog {
public:
    explicit CGalViewTreeDlg(CWnd* pParent = nullptr);
    ~CGalViewTreeDlg() override;

    // Makes the page's window, a child of pParent (hidden until its parent
    // shows it).
    BOOL Create(CWnd* pParent);
    // The parent's word that it is about to show (true) or hide (false) the
    // page; each call is kept, oldest first.
    void parentCall_youWillShow(bool bShow);
    const std::vector<bool>& youWillShowCalls() const { return m_youWillShow; }

    HWND treeWnd() const { return m_tree; }

protected:
    BOOL OnInitDialog() override;
    // A page has no OK or Cancel: Enter and Escape leave it as it is.
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    HWND m_tree = nullptr;
    CFont m_font;
    std::vector<bool> m_youWillShow;
};
