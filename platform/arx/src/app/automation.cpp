// The automation interface: the application object, its documents
// collection with Open, and the documents Open returns, as late-bound
// IDispatch objects. They live on the user-interface thread.
#include "document.h"

#include <oleauto.h>
#include <wchar.h>

namespace {

const DISPID kDispDocuments = 0x20;
const DISPID kDispOpen = 0x60020005;

struct Member {
    const wchar_t* name;
    DISPID id;
};

// IUnknown and IDispatch without a type library; members are found by name
// from a table, and nothing reaches the caller by exception.
class DispatchObject : public IDispatch {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override
    {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override
    {
        if (ppTInfo)
            *ppTInfo = nullptr;
        return DISP_E_BADINDEX;
    }

    // The first name is the member; the members here have no named arguments.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                                            DISPID* rgDispId) override
    {
        if (!rgszNames || !rgDispId || cNames == 0)
            return E_INVALIDARG;
        for (UINT i = 0; i < cNames; ++i)
            rgDispId[i] = DISPID_UNKNOWN;
        for (const Member* m = m_members; m && m->name; ++m) {
            if (rgszNames[0] && _wcsicmp(rgszNames[0], m->name) == 0) {
                rgDispId[0] = m->id;
                return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
            }
        }
        return DISP_E_UNKNOWNNAME;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                                     VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override
    {
        if (!IsEqualIID(riid, IID_NULL))
            return DISP_E_UNKNOWNINTERFACE;
        DISPPARAMS none = { nullptr, nullptr, 0, 0 };
        if (!pDispParams)
            pDispParams = &none;
        if (pDispParams->cArgs > 0 && !pDispParams->rgvarg)
            return E_INVALIDARG;
        try {
            return invoke(dispIdMember, wFlags, *pDispParams, pVarResult, pExcepInfo, puArgErr);
        } catch (...) {
            return E_UNEXPECTED;
        }
    }

protected:
    explicit DispatchObject(const Member* members) : m_members(members) {}
    virtual ~DispatchObject() = default;
    virtual HRESULT invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep,
                           UINT* argErr) = 0;

    static void returnDispatch(VARIANT* result, IDispatch* p)
    {
        if (result) {
            VariantInit(result);
            result->vt = VT_DISPATCH;
            result->pdispVal = p;
        } else {
            p->Release();
        }
    }

private:
    ULONG m_refs = 1;
    const Member* m_members;
};

std::wstring wide(const std::string& gbk)
{
    int n = MultiByteToWideChar(CP_ACP, 0, gbk.data(), (int)gbk.size(), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, gbk.data(), (int)gbk.size(), &out[0], n);
    return out;
}

// False when the name holds a character the system code page cannot hold.
bool narrow(const wchar_t* text, std::string& out)
{
    int len = (int)wcslen(text);
    BOOL lost = FALSE;
    int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, len, nullptr, 0, nullptr, &lost);
    out.assign(n, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, len, &out[0], n, nullptr, &lost);
    return !lost;
}

HRESULT raise(EXCEPINFO* excep, const std::string& description)
{
    if (excep) {
        memset(excep, 0, sizeof *excep);
        excep->scode = E_FAIL;
        excep->bstrSource = SysAllocString(L"CAD.Application");
        excep->bstrDescription = SysAllocString(wide(description).c_str());
    }
    return DISP_E_EXCEPTION;
}

const Member kNoMembers[] = { { nullptr, 0 } };

class AcadDocument : public DispatchObject {
public:
    AcadDocument() : DispatchObject(kNoMembers) {}

protected:
    HRESULT invoke(DISPID, WORD, DISPPARAMS&, VARIANT*, EXCEPINFO*, UINT*) override { return DISP_E_MEMBERNOTFOUND; }
};

const Member kDocumentsMembers[] = { { L"Open", kDispOpen }, { nullptr, 0 } };

class AcadDocuments : public DispatchObject {
public:
    AcadDocuments() : DispatchObject(kDocumentsMembers) {}

protected:
    // Open(Name, [ReadOnly]): arguments come last first.
    HRESULT invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep, UINT* argErr) override
    {
        if (id != kDispOpen)
            return DISP_E_MEMBERNOTFOUND;
        if (!(flags & DISPATCH_METHOD))
            return DISP_E_MEMBERNOTFOUND;
        if (params.cNamedArgs > 0)
            return DISP_E_NONAMEDARGS;
        if (params.cArgs < 1 || params.cArgs > 2)
            return DISP_E_BADPARAMCOUNT;
        UINT nameArg = params.cArgs - 1;
        VARIANT name;
        VariantInit(&name);
        if (FAILED(VariantChangeType(&name, &params.rgvarg[nameArg], 0, VT_BSTR))) {
            if (argErr)
                *argErr = nameArg;
            return DISP_E_TYPEMISMATCH;
        }
        std::string path;
        bool representable = narrow(name.bstrVal ? name.bstrVal : L"", path);
        VariantClear(&name);
        bool readOnly = false;
        if (params.cArgs == 2) {
            VARIANT& arg = params.rgvarg[0];
            bool omitted = arg.vt == VT_ERROR && arg.scode == DISP_E_PARAMNOTFOUND;
            VARIANT flag;
            VariantInit(&flag);
            if (!omitted) {
                if (FAILED(VariantChangeType(&flag, &arg, 0, VT_BOOL))) {
                    if (argErr)
                        *argErr = 0;
                    return DISP_E_TYPEMISMATCH;
                }
                readOnly = flag.boolVal != VARIANT_FALSE;
            }
        }
        std::string why;
        Document* doc = nullptr;
        if (!representable)
            why = "无法打开图形: 文件名含有系统代码页无法表示的字符。";
        else
            doc = hostcore::openDrawing(path.c_str(), readOnly, false, why);
        if (!doc) {
            acutPrintf("\n%s", why.c_str());
            return raise(excep, why);
        }
        returnDispatch(result, new AcadDocument);
        return S_OK;
    }
};

const Member kApplicationMembers[] = { { L"Documents", kDispDocuments }, { nullptr, 0 } };

class AcadApplication : public DispatchObject {
public:
    AcadApplication() : DispatchObject(kApplicationMembers) {}

protected:
    HRESULT invoke(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        if (id != kDispDocuments || !(flags & DISPATCH_PROPERTYGET))
            return DISP_E_MEMBERNOTFOUND;
        if (params.cArgs != 0)
            return DISP_E_BADPARAMCOUNT;
        returnDispatch(result, new AcadDocuments);
        return S_OK;
    }
};

}  // namespace

IDispatch* hostcore::newApplicationDispatch() { return new AcadApplication; }
