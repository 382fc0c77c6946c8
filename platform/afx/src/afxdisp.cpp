// Automation: the dispatch driver and its exceptions.
#include "afximpl.h"

#include <afxdisp.h>

#include <stdio.h>
#include <string.h>

#include <vector>

int CException::ReportError(UINT nType, UINT)
{
    char text[512];
    if (!GetErrorMessage(text, sizeof text))
        strcpy(text, "未知错误。");
    return AfxMessageBox(text, nType);
}

BOOL CException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT*)
{
    if (lpszError && nMaxError)
        *lpszError = 0;
    return FALSE;
}

BOOL COleException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT*)
{
    if (!lpszError || !nMaxError)
        return FALSE;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, (DWORD)m_sc, 0,
                             lpszError, nMaxError, nullptr);
    if (!n)
        snprintf(lpszError, nMaxError, "OLE 错误 0x%08lX", (unsigned long)m_sc);
    return TRUE;
}

BOOL COleDispatchException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT*)
{
    if (!lpszError || !nMaxError)
        return FALSE;
    lstrcpynA(lpszError, m_strDescription, (int)nMaxError);
    return TRUE;
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease)
{
    ReleaseDispatch();
    m_lpDispatch = lpDispatch;
    m_bAutoRelease = bAutoRelease;
}

LPDISPATCH COleDispatchDriver::DetachDispatch()
{
    LPDISPATCH p = m_lpDispatch;
    m_lpDispatch = nullptr;
    return p;
}

void COleDispatchDriver::ReleaseDispatch()
{
    if (m_lpDispatch && m_bAutoRelease)
        m_lpDispatch->Release();
    m_lpDispatch = nullptr;
}

namespace {

BSTR toBstr(const char* text)
{
    int n = MultiByteToWideChar(CP_ACP, 0, text ? text : "", -1, nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, n > 0 ? n - 1 : 0);
    if (b && n > 0)
        MultiByteToWideChar(CP_ACP, 0, text ? text : "", -1, b, n);
    return b;
}

CString fromBstr(BSTR b)
{
    if (!b)
        return CString();
    int n = WideCharToMultiByte(CP_ACP, 0, b, -1, nullptr, 0, nullptr, nullptr);
    CString s;
    if (n > 0) {
        WideCharToMultiByte(CP_ACP, 0, b, -1, s.GetBufferSetLength(n), n, nullptr, nullptr);
        s.ReleaseBuffer();
    }
    return s;
}

// The arguments, last first as IDispatch::Invoke takes them; cleared once.
struct Arguments {
    std::vector<VARIANT> args;
    ~Arguments()
    {
        for (VARIANT& v : args)
            VariantClear(&v);
    }
};

}  // namespace

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const BYTE* pbParamInfo, ...)
{
    if (!m_lpDispatch)
        throw new COleException(E_POINTER);
    Arguments a;
    va_list list;
    va_start(list, pbParamInfo);
    for (const BYTE* p = pbParamInfo; p && *p; ++p) {
        VARIANT v;
        VariantInit(&v);
        switch (*p) {
        case VT_I4: v.vt = VT_I4; v.lVal = va_arg(list, long); break;
        case VT_BOOL: v.vt = VT_BOOL; v.boolVal = va_arg(list, BOOL) ? VARIANT_TRUE : VARIANT_FALSE; break;
        case VT_BSTR: v.vt = VT_BSTR; v.bstrVal = toBstr(va_arg(list, const char*)); break;
        case VT_VARIANT: VariantCopy(&v, const_cast<VARIANT*>(va_arg(list, const VARIANT*))); break;
        default: va_end(list); throw new COleException(E_INVALIDARG);
        }
        a.args.insert(a.args.begin(), v);
    }
    va_end(list);

    DISPPARAMS params{};
    params.cArgs = (UINT)a.args.size();
    params.rgvarg = a.args.empty() ? nullptr : a.args.data();
    DISPID named = DISPID_PROPERTYPUT;
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &named;
    }
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO excep{};
    UINT argErr = 0;
    HRESULT hr = m_lpDispatch->Invoke(dwDispID, IID_NULL, 0, wFlags, &params, vtRet == VT_EMPTY ? nullptr : &result,
                                      &excep, &argErr);
    if (hr == DISP_E_EXCEPTION) {
        // An object may leave the texts to be filled in only when asked.
        if (excep.pfnDeferredFillIn)
            excep.pfnDeferredFillIn(&excep);
        auto* e = new COleDispatchException(fromBstr(excep.bstrDescription), excep.scode ? excep.scode : hr);
        e->m_strSource = fromBstr(excep.bstrSource);
        SysFreeString(excep.bstrDescription);
        SysFreeString(excep.bstrSource);
        SysFreeString(excep.bstrHelpFile);
        VariantClear(&result);
        throw e;
    }
    if (FAILED(hr)) {
        VariantClear(&result);
        throw new COleException(hr);
    }
    if (vtRet == VT_EMPTY || !pvRet)
        return;
    if (result.vt != vtRet && FAILED(VariantChangeType(&result, &result, 0, vtRet))) {
        VariantClear(&result);
        throw new COleException(DISP_E_TYPEMISMATCH);
    }
    switch (vtRet) {
    case VT_DISPATCH: *(LPDISPATCH*)pvRet = result.pdispVal; result.vt = VT_EMPTY; break;   // the caller's reference
    case VT_BSTR: *(CString*)pvRet = fromBstr(result.bstrVal); break;
    case VT_I4: *(long*)pvRet = result.lVal; break;
    case VT_BOOL: *(BOOL*)pvRet = result.boolVal != VARIANT_FALSE; break;
    default: break;
    }
    VariantClear(&result);
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    const_cast<COleDispatchDriver*>(this)->InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, nullptr);
}
