// The panel's row of buttons: a toolbar control that fills itself from a
// bitmap and a run of string resources whose numbers are its command ids,
// and answers its own customisation and tooltip notifications.
#pragma once

#include <afxcmn.h>

#include "folioApi.h"

class FOLIO_API CStandBar : public CToolBarCtrl {
public:
    CStandBar() = default;
    ~CStandBar() override;

    int m_buttonCount = 0;
    TBBUTTON* m_pButtons = nullptr;   // m_buttonCount records, owned

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Under folio's resources: the window, the bitmap's nButtonCount images,
    // and buttons nFirstID, nFirstID + 1, ... labelled by those strings.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, UINT nButtonCount,
                        UINT nBitmapID, UINT nFirstID);

    // The tool's string resource, cut to the 79 bytes a tooltip record holds.
    CString loadTipText(UINT nID);

protected:
    afx_msg void onTipTextA(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void onTipTextW(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    BOOL answerButtonInfo(NMTOOLBARA* pInfo, LRESULT* pResult);
};
