// Automation clients: the dispatch driver and the OLE exceptions.
#include "afxdisp.h"

#include <stdio.h>
#include <string.h>

#include <memory>

namespace {

// Cuts the text to the caller's buffer, as every GetErrorMessage does.
BOOL copyMessage(const char* text, LPSTR lpszError, UINT nMaxError)
{
    if (!lpszError || nMaxError == 0)
        return FALSE;
    snprintf(lpszError, nMaxError, "%s", text);
    return *text != '\0';
}

CString narrow(BSTR text)
{
    if (!text)
        return CString();
    int len = (int)SysStringLen(text);
    int n = WideCharToMultiByte(CP_ACP, 0, text, len, nullptr, 0, nullptr, nullptr);
    CString out;
    WideCharToMultiByte(CP_ACP, 0, text, len, out.GetBufferSetLength(n), n, nullptr, nullptr);
    return out;
}

BSTR wide(const char* text)
{
    if (!text)
        return SysAllocString(L"");
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    BSTR out = SysAllocStringLen(nullptr, n > 0 ? n - 1 : 0);
    if (out && n > 0)
        MultiByteToWideChar(CP_ACP, 0, text, -1, out, n);
    return out;
}

// The arguments as Invoke wants them: last first, each VARIANT owned here.
class Arguments {
public:
    Arguments(const BYTE* pbParamInfo, va_list args)
    {
        size_t n = pbParamInfo ? strlen(reinterpret_cast<const char*>(pbParamInfo)) : 0;
        m_args.reset(new VARIANT[n]);
        m_count = (UINT)n;
        for (UINT i = 0; i < m_count; ++i)
            VariantInit(&m_args[i]);
        for (UINT i = 0; i < m_count; ++i) {
            VARIANT& v = m_args[m_count - 1 - i];
            switch (pbParamInfo[i]) {
            case VT_I4:
                v.vt = VT_I4;
                v.lVal = va_arg(args, long);
                break;
            case VT_BSTR:
                v.vt = VT_BSTR;
                v.bstrVal = wide(va_arg(args, const char*));
                break;
            case VT_DISPATCH:
                v.vt = VT_DISPATCH;
                v.pdispVal = va_arg(args, LPDISPATCH);
                if (v.pdispVal)
                    v.pdispVal->AddRef();
                break;
            case VT_BOOL:
                v.vt = VT_BOOL;
                v.boolVal = va_arg(args, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
                break;
            case VT_VARIANT: {
                const VARIANT* p = va_arg(args, const VARIANT*);
                if (p)
                    VariantCopy(&v, const_cast<VARIANT*>(p));
                break;
            }
            default:
                m_bad = true;
                break;
            }
        }
    }
    ~Arguments()
    {
        for (UINT i = 0; i < m_count; ++i)
            VariantClear(&m_args[i]);
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    bool bad() const { return m_bad; }
    DISPPARAMS params() { return DISPPARAMS{ m_count ? m_args.get() : nullptr, nullptr, m_count, 0 }; }

private:
    std::unique_ptr<VARIANT[]> m_args;
    UINT m_count = 0;
    bool m_bad = false;
};

struct ExcepInfo : EXCEPINFO {
    ExcepInfo() { memset(static_cast<EXCEPINFO*>(this), 0, sizeof(EXCEPINFO)); }
    ~ExcepInfo()
    {
        SysFreeString(bstrSource);
        SysFreeString(bstrDescription);
        SysFreeString(bstrHelpFile);
    }
    ExcepInfo(const ExcepInfo&) = delete;
    ExcepInfo& operator=(const ExcepInfo&) = delete;
};

[[noreturn]] void throwDispatchException(ExcepInfo& info)
{
    if (info.pfnDeferredFillIn)
        info.pfnDeferredFillIn(&info);
    auto* e = new COleDispatchException(narrow(info.bstrDescription), 0, info.wCode);
    e->m_scError = info.scode ? info.scode : DISP_E_EXCEPTION;
    e->m_strSource = narrow(info.bstrSource);
    e->m_strHelpFile = narrow(info.bstrHelpFile);
    e->m_dwHelpContext = info.dwHelpContext;
    throw e;
}

// Hands the result to the caller in the form vtRet names; false when the
// value cannot take that form.
HRESULT storeResult(VARIANT& result, VARTYPE vtRet, void* pvRet)
{
    if (vtRet == VT_VARIANT) {
        *static_cast<VARIANT*>(pvRet) = result;
        VariantInit(&result);
        return S_OK;
    }
    if (result.vt != vtRet) {
        HRESULT hr = VariantChangeType(&result, &result, 0, vtRet);
        if (FAILED(hr))
            return hr;
    }
    switch (vtRet) {
    case VT_I4:
        *static_cast<long*>(pvRet) = result.lVal;
        break;
    case VT_BOOL:
        *static_cast<BOOL*>(pvRet) = result.boolVal != VARIANT_FALSE;
        break;
    case VT_BSTR:
        *static_cast<CString*>(pvRet) = narrow(result.bstrVal);
        break;
    case VT_DISPATCH:
        *static_cast<LPDISPATCH*>(pvRet) = result.pdispVal;
        VariantInit(&result);   // the reference goes to the caller
        break;
    default:
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

}  // namespace

BOOL COleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    char text[256] = "";
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, (DWORD)m_sc, 0,
                             text, sizeof text, nullptr);
    if (n == 0)
        snprintf(text, sizeof text, "OLE 错误 0x%08lx", (unsigned long)m_sc);
    return copyMessage(text, lpszError, nMaxError);
}

COleDispatchException::COleDispatchException(LPCSTR lpszDescription, UINT nHelpID, WORD wCode)
    : m_wCode(wCode), m_strDescription(lpszDescription ? lpszDescription : ""), m_dwHelpContext(nHelpID)
{
}

BOOL COleDispatchException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = m_dwHelpContext;
    return copyMessage(m_strDescription, lpszError, nMaxError);
}

void AfxThrowOleException(SCODE sc) { throw new COleException(sc); }

void AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription, UINT nHelpID)
{
    throw new COleDispatchException(lpszDescription, nHelpID, wCode);
}

COleDispatchDriver::COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease)
    : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease)
{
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

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const BYTE* pbParamInfo, ...)
{
    if (!m_lpDispatch)
        AfxThrowOleException(E_POINTER);
    if (vtRet != VT_EMPTY && !pvRet)
        AfxThrowOleException(E_POINTER);
    va_list args;
    va_start(args, pbParamInfo);
    Arguments arguments(pbParamInfo, args);
    va_end(args);
    if (arguments.bad())
        AfxThrowOleException(DISP_E_BADVARTYPE);
    DISPPARAMS params = arguments.params();
    VARIANT result;
    VariantInit(&result);
    ExcepInfo excep;
    UINT argErr = 0;
    HRESULT hr = m_lpDispatch->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                      vtRet == VT_EMPTY ? nullptr : &result, &excep, &argErr);
    if (hr == DISP_E_EXCEPTION) {
        VariantClear(&result);
        throwDispatchException(excep);
    }
    if (FAILED(hr)) {
        VariantClear(&result);
        AfxThrowOleException(hr);
    }
    if (vtRet == VT_EMPTY)
        return;
    hr = storeResult(result, vtRet, pvRet);
    VariantClear(&result);
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    const_cast<COleDispatchDriver*>(this)->InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, nullptr);
}
