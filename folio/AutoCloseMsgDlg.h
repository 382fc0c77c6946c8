// The project manager's one way of speaking to the user: a small modal box
// in the manner of MessageBox whose countdown ends it with the default answer.
#pragma once

#include <afxwin.h>

// caption and text may be null; buttons and icon are the MessageBox flags.
// IDOK or IDCANCEL; -1 when the box's window cannot be made.
int autoCloseMsgBox(const char* caption, const char* text, UINT buttons, UINT icon, int seconds, bool defaultOk);

// The box's measure of a text: the longest line in bytes, each line counting
// one more for every line break next to it, and the number of lines.
void measureText(const char* text, int& longest, int& lines);

class CAutoCloseMsgDlg : public CDialog {
public:
    // The template is attached with InitModalIndirect before DoModal.
    CAutoCloseMsgDlg() = default;

    UINT m_timerId = 0;
    CButton m_firstButton;   // IDOK
    CButton m_secondButton;  // IDCANCEL
    CStatic m_iconStatic;
    CStatic m_textStatic;
    CStatic m_countStatic;
    int m_secondsLeft = 3;
    bool m_defaultOk = true;
    // Borrowed from the caller for the life of the box.
    const char* m_text = nullptr;
    const char* m_caption = nullptr;
    UINT m_buttons = MB_OK;           // MB_OK, MB_OKCANCEL, MB_YESNO or MB_RETRYCANCEL
    UINT m_icon = MB_ICONASTERISK;    // MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION or MB_ICONASTERISK

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void fitWorkArea();
    void showCount();
};
