// folio's message box, for the native build: no window, the default answer.
#include "AutoCloseMsgDlg.h"

int autoCloseMsgBox(const char*, const char*, UINT, UINT, int, bool defaultOk) { return defaultOk ? IDOK : IDCANCEL; }
