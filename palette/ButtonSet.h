// The 25 flat buttons that show one bar of the menu file.
#pragma once

#include <afxtempl.h>
#include <afxwin.h>

#include "BTNST.h"

class CButtonSet : public CDialog {
public:
    enum { kButtonCount = 25, kArraySize = 30, kButtonHeight = 22 };

    explicit CButtonSet(CWnd* pParent = nullptr);

    void onButton(int n);
    void clearButtons();
    void showBar(const char* name);
    void sendCommand(const char* text);
    void sendToCommandLine(const char* text);

    static void showItemPrompt(const char* prompt);
    static void restoreIdlePrompt();
    static bool setStatusText(const char* text);
    static bool setIdleStatusText();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // A panel of buttons has no OK or Cancel: Escape and Enter typed on one
    // of its buttons must not end it.
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnButtonClicked(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    CArray<CFlatButton, CFlatButton&> m_btnArray;
    int m_curActBtnNum = kButtonCount;
    int m_layoutWidth = -1;   // the width the buttons were last laid out for
};
