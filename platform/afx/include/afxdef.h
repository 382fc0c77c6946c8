// Framework basics: export macro, assertions, the Win32 headers.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <stdarg.h>

#ifdef AFX_BUILD
#define AFX_API __declspec(dllexport)
#else
#define AFX_API __declspec(dllimport)
#endif

// Exported classes of the framework's extension modules; a module that
// exports classes declares its own macro in its interface header.
#define AFX_EXT_CLASS

// Assertions are compiled into every build and go to the handler the host
// installs (expression, the source file by its own name, line); they report
// and never abort.
typedef void (*AFX_ASSERT_HANDLER)(const char* expr, const char* file, int line);
extern "C" AFX_API void AfxAssertFailed(const char* expr, const char* file, int line);
extern "C" AFX_API AFX_ASSERT_HANDLER AfxSetAssertHandler(AFX_ASSERT_HANDLER handler);

#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailed(#f, __FILE_NAME__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(p) ASSERT((p) != nullptr)
#define TRACE(...) ((void)0)
#define AFX_MSG_CALL
#define afx_msg
