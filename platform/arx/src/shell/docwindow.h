// The child window of a document in the main frame.
#pragma once

#include <afxwin.h>

class CDocWindow : public CWnd {
public:
    // A hidden child of the frame, titled with the document's name.
    BOOL CreateIn(CWnd* pFrame, const char* title);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
