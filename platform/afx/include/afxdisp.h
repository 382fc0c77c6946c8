// Automation clients: calling an IDispatch by dispatch id, and the
// exceptions its failures are thrown as.
#pragma once

#include "afxwin.h"

#include <oleauto.h>

// A failed OLE call: its status code.
class AFX_API COleException : public CException {
public:
    explicit COleException(SCODE sc) : m_sc(sc) {}
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
    SCODE m_sc;
};

// An exception the automation object raised itself, with its own description.
class AFX_API COleDispatchException : public CException {
public:
    COleDispatchException(LPCSTR lpszDescription, UINT nHelpID, WORD wCode);
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    WORD m_wCode;
    SCODE m_scError = 0;
    CString m_strSource;
    CString m_strDescription;
    CString m_strHelpFile;
    DWORD m_dwHelpContext;
};

[[noreturn]] AFX_API void AfxThrowOleException(SCODE sc);
[[noreturn]] AFX_API void AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription, UINT nHelpID = 0);

// The argument types of InvokeHelper, one byte each, strung together:
// static const BYTE params[] = VTS_BSTR VTS_VARIANT;
#define VTS_I4 "\x03"
#define VTS_BSTR "\x08"          // passed as LPCSTR, in the system code page
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"          // passed as BOOL
#define VTS_VARIANT "\x0C"       // passed as const VARIANT*

// Calls members of a dispatch interface it holds. Failures are thrown:
// COleDispatchException when the object raised an exception, else
// COleException with the call's status.
class AFX_API COleDispatchDriver {
public:
    COleDispatchDriver() = default;
    explicit COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    ~COleDispatchDriver() { ReleaseDispatch(); }
    COleDispatchDriver(const COleDispatchDriver&) = delete;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

    // With bAutoRelease the driver owns the reference it is given.
    void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    LPDISPATCH DetachDispatch();
    void ReleaseDispatch();

    // vtRet and the matching pvRet: VT_EMPTY (none), VT_I4 long*, VT_BOOL
    // BOOL*, VT_BSTR CString*, VT_DISPATCH LPDISPATCH* (a reference the
    // caller releases), VT_VARIANT VARIANT* (the caller clears it).
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;

    LPDISPATCH m_lpDispatch = nullptr;
    BOOL m_bAutoRelease = TRUE;
};
