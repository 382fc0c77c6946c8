// Automation: a driver for an IDispatch interface and the exceptions it
// throws. Exceptions are thrown as pointers; the catcher reports and
// deletes them.
#pragma once

#include "afxwin.h"

#include <oleauto.h>

class AFX_API CException : public CObject {
public:
    // A message box with the error's text (nType: its buttons and icon).
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);
    virtual BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr);
    void Delete() { delete this; }
};

// A failed COM call: its status code.
class AFX_API COleException : public CException {
public:
    explicit COleException(SCODE sc) : m_sc(sc) {}
    SCODE m_sc;
    BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;
};

// An error that the dispatch interface raised itself (DISP_E_EXCEPTION),
// with the description it gave.
class AFX_API COleDispatchException : public CException {
public:
    COleDispatchException(const char* lpszDescription, SCODE sc) : m_strDescription(lpszDescription), m_scError(sc) {}
    CString m_strDescription;
    CString m_strSource;
    SCODE m_scError;
    BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;
};

// Parameter kinds for InvokeHelper's run of parameters, one byte each.
#define VTS_I4 "\x03"
#define VTS_BSTR "\x08"      // passed as const char* (GBK)
#define VTS_VARIANT "\x0C"   // passed as const VARIANT*
#define VTS_BOOL "\x0B"

class AFX_API COleDispatchDriver {
public:
    COleDispatchDriver() = default;
    explicit COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE)
        : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease) {}
    ~COleDispatchDriver() { ReleaseDispatch(); }
    COleDispatchDriver(const COleDispatchDriver&) = delete;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

    void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    LPDISPATCH DetachDispatch();
    void ReleaseDispatch();

    // vtRet VT_EMPTY (nothing), VT_DISPATCH (LPDISPATCH*), VT_BSTR (CString*),
    // VT_I4 (long*) or VT_BOOL (BOOL*). Throws COleDispatchException* for an
    // error the interface raised, COleException* for any other failure.
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;

    LPDISPATCH m_lpDispatch = nullptr;
    BOOL m_bAutoRelease = TRUE;
};
