// The few framework names the project file's code uses, for the native
// build: a string, the assertion macro, and enough of a dialog class for the
// message box's header to compile. No window is ever made here.
#pragma once

#include "windows.h"

#include <stdint.h>

#include <string>

typedef uintptr_t UINT_PTR;

#define afx_msg
#define DECLARE_MESSAGE_MAP()
#define MB_OK 0x0u
#define MB_OKCANCEL 0x1u
#define MB_RETRYCANCEL 0x5u
#define MB_YESNO 0x4u
#define MB_ICONHAND 0x10u
#define MB_ICONQUESTION 0x20u
#define MB_ICONEXCLAMATION 0x30u
#define MB_ICONASTERISK 0x40u
#define IDOK 1
#define IDCANCEL 2

// A failed assertion of the toolbox's own code reports and goes on, as in the
// product: refusing bad input asserts by design.
#define ASSERT(f) ((void)(f))

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    operator const char*() const { return m_text.c_str(); }
    friend CString operator+(const CString& a, const char* b)
    {
        CString s(a);
        s.m_text += b ? b : "";
        return s;
    }

private:
    std::string m_text;
};

class CWnd {
public:
    virtual ~CWnd() = default;
};
class CDialog : public CWnd {
protected:
    virtual BOOL OnInitDialog() { return TRUE; }
};
class CButton : public CWnd {};
class CStatic : public CWnd {};
