// Messages between the framework's windows that a module may send itself.
#pragma once

#include "afxwin.h"

// A frame shows the text of lParam in its status bar's first pane; wParam
// AFX_IDS_IDLEMESSAGE (lParam 0) brings its idle text back.
#define WM_SETMESSAGESTRING 0x0362
#define AFX_IDS_IDLEMESSAGE 0xE001
