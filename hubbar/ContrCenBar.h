// The docked hub bar: a tab window holding the palette page, the gallery
// page and the project panel.
#pragma once

#include "CmdDlg.h"
#include "FolioDlg.h"
#include "GalViewTreeDlg.h"
#include "TabWnd.h"
#include "acui.h"

class CContrCenBar : public CAcUiDockControlBar {
    DECLARE_DYNAMIC(CContrCenBar)
public:
    CContrCenBar();
    ~CContrCenBar() override;

    // Makes the bar's window in the frame pParent, docked where it was last
    // time or else at the right.
    virtual BOOL Create(CWnd* pParent, LPCSTR lpszTitle);

    // The gallery page hears whether it is about to be shown.
    void notifyGallery(bool bShow);

    // The pages are made and destroyed by the modules that export them.
    CTabWnd m_tabWnd;
    CCmdDlg m_cmdDlg;
    CFolioDlg m_prjDlg;
    CGalViewTreeDlg m_galleryDlg;

protected:
    void SizeChanged(CRect* lpRect, BOOL bFloating, int flags) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point) override;
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    afx_msg LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
