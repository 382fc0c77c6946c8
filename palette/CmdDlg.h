// The palette page, exported by palette: hubbar holds one by value in its
// bar and creates its window from its own template.
#pragma once

#include <afxwin.h>

#ifdef PALETTE_BUILD
#define PALETTE_API __declspec(dllexport)
#else
#define PALETTE_API __declspec(dllimport)
#endif

class CButtonSet;

class PALETTE_API CCmdDlg : public CDialog {
public:
    explicit CCmdDlg(CWnd* pParent = nullptr);
    ~CCmdDlg() override;

    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    void creatButtonSet();
    DECLARE_MESSAGE_MAP()

    CButtonSet* m_pButtonSet;
};
