// The child window of a document: the drawing area of the main frame while
// its document is current.
#include "docwindow.h"

BEGIN_MESSAGE_MAP(CDocWindow, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CDocWindow::CreateIn(CWnd* pFrame, const char* title)
{
    return CreateEx(0, nullptr, title, WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, pFrame->GetSafeHwnd(), nullptr);
}

BOOL CDocWindow::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, RGB(0, 0, 0));
    return TRUE;
}
