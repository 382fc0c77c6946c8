// The dispatch driver against an automation object that records its calls,
// and the OLE exceptions it throws.
#include <gtest/gtest.h>

#include <afxdisp.h>

#include <string>
#include <vector>

#include "dialog.h"
#include "harness.h"

namespace {

std::string gbk(const wchar_t* w)
{
    if (!w)
        return std::string();
    int n = WideCharToMultiByte(CP_ACP, 0, w, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    WideCharToMultiByte(CP_ACP, 0, w, -1, &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring wide(const std::string& s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
    std::wstring out(n > 0 ? n - 1 : 0, L'\0');
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, &out[0], n);
    return out;
}

// An automation object that records each call as text and answers with
// what the test set up.
class Recorder : public IDispatch {
public:
    ULONG m_refs = 1;
    std::vector<std::string> m_calls;
    HRESULT m_hr = S_OK;
    VARIANT m_result;
    bool m_deferred = false;   // the exception's text comes through the fill-in
    std::string m_description;

    Recorder() { VariantInit(&m_result); }
    virtual ~Recorder() { VariantClear(&m_result); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    static HRESULT STDMETHODCALLTYPE fillIn(EXCEPINFO* info)
    {
        info->bstrDescription = SysAllocString(wide(s_deferredText).c_str());
        return S_OK;
    }
    static std::string s_deferredText;

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT*) override
    {
        char head[64];
        snprintf(head, sizeof head, "%lx flags=%u result=%s", (unsigned long)id, flags, result ? "yes" : "no");
        std::string call = head;
        for (UINT i = 0; i < params->cArgs; ++i) {
            const VARIANT& v = params->rgvarg[i];
            char arg[64];
            switch (v.vt) {
            case VT_BSTR: call += " bstr:" + gbk(v.bstrVal); continue;
            case VT_BOOL: snprintf(arg, sizeof arg, " bool:%d", v.boolVal); break;
            case VT_I4: snprintf(arg, sizeof arg, " i4:%ld", (long)v.lVal); break;
            case VT_DISPATCH: snprintf(arg, sizeof arg, " dispatch:%s", v.pdispVal == this ? "self" : "other"); break;
            default: snprintf(arg, sizeof arg, " vt:%u", v.vt); break;
            }
            call += arg;
        }
        m_calls.push_back(call);
        if (m_hr == DISP_E_EXCEPTION && excep) {
            memset(excep, 0, sizeof *excep);
            excep->wCode = 1001;
            excep->bstrSource = SysAllocString(L"Recorder");
            if (m_deferred) {
                s_deferredText = m_description;
                excep->pfnDeferredFillIn = fillIn;
            } else {
                excep->bstrDescription = SysAllocString(wide(m_description).c_str());
            }
            excep->scode = E_FAIL;
        }
        if (SUCCEEDED(m_hr) && result)
            VariantCopy(result, &m_result);
        return m_hr;
    }
};

std::string Recorder::s_deferredText;

}  // namespace

TEST(DispatchDriver, ArgumentsGoLastFirstInTheirOwnTypes)
{
    Recorder obj;
    {
        COleDispatchDriver driver;
        driver.AttachDispatch(&obj, FALSE);
        VARIANT flag;
        VariantInit(&flag);
        flag.vt = VT_BOOL;
        flag.boolVal = VARIANT_FALSE;
        static const BYTE params[] = VTS_BSTR VTS_VARIANT VTS_I4 VTS_BOOL;
        driver.InvokeHelper(0x60020005, DISPATCH_METHOD, VT_EMPTY, nullptr, params, "D:\\项目\\平面图\\X.dwg", &flag,
                            42L, TRUE);
        driver.GetProperty(0x20, VT_EMPTY, nullptr);
    }
    EXPECT_EQ(obj.m_calls, (std::vector<std::string>{
                               "60020005 flags=1 result=no bool:-1 i4:42 bool:0 bstr:D:\\项目\\平面图\\X.dwg",
                               "20 flags=2 result=no" }));
    // The driver did not own the borrowed object.
    EXPECT_EQ(obj.m_refs, 1u);
}

TEST(DispatchDriver, ResultsComeBackInTheFormAskedFor)
{
    Recorder obj;
    COleDispatchDriver driver(&obj, FALSE);

    obj.m_result.vt = VT_I2;
    obj.m_result.iVal = 7;
    long n = 0;
    driver.GetProperty(1, VT_I4, &n);
    EXPECT_EQ(n, 7);

    VariantClear(&obj.m_result);
    obj.m_result.vt = VT_BSTR;
    obj.m_result.bstrVal = SysAllocString(wide("平面图").c_str());
    CString text;
    driver.GetProperty(2, VT_BSTR, &text);
    EXPECT_STREQ(text, "平面图");

    VariantClear(&obj.m_result);
    obj.m_result.vt = VT_DISPATCH;
    obj.m_result.pdispVal = &obj;
    obj.AddRef();
    ULONG before = obj.m_refs;
    LPDISPATCH got = nullptr;
    driver.InvokeHelper(3, DISPATCH_METHOD, VT_DISPATCH, &got, nullptr);
    ASSERT_EQ(got, &obj);
    // The caller holds a reference of its own.
    EXPECT_EQ(obj.m_refs, before + 1);
    got->Release();

    VariantClear(&obj.m_result);
    obj.m_result.vt = VT_BSTR;
    obj.m_result.bstrVal = SysAllocString(L"not a number");
    SCODE sc = S_OK;
    try {
        driver.GetProperty(4, VT_I4, &n);
    } catch (COleException* e) {
        sc = e->m_sc;
        e->Delete();
    }
    EXPECT_EQ(sc, DISP_E_TYPEMISMATCH);
}

TEST(DispatchDriver, AnOwnedReferenceIsReleasedOnceWhenReplacedOrAtTheEnd)
{
    Recorder a, b;
    a.AddRef();
    b.AddRef();
    {
        COleDispatchDriver driver(&a);
        driver.AttachDispatch(&b);
        EXPECT_EQ(a.m_refs, 1u);
        EXPECT_EQ(b.m_refs, 2u);
        driver.ReleaseDispatch();
        EXPECT_EQ(b.m_refs, 1u);
        EXPECT_EQ(driver.m_lpDispatch, nullptr);
        driver.AttachDispatch(&a);
    }
    EXPECT_EQ(a.m_refs, 0u);
    EXPECT_EQ(b.m_refs, 1u);
}

TEST(DispatchDriver, FailuresAreThrownAsTheFrameworksExceptions)
{
    struct Case {
        HRESULT hr;
        bool deferred;
        bool dispatch;   // COleDispatchException, else COleException
        SCODE sc;
    } cases[] = {
        { DISP_E_EXCEPTION, false, true, E_FAIL },
        { DISP_E_EXCEPTION, true, true, E_FAIL },
        { DISP_E_MEMBERNOTFOUND, false, false, DISP_E_MEMBERNOTFOUND },
        { E_OUTOFMEMORY, false, false, E_OUTOFMEMORY },
    };
    for (const Case& c : cases) {
        Recorder obj;
        obj.m_hr = c.hr;
        obj.m_deferred = c.deferred;
        obj.m_description = "无法打开图形: D:\\P\\缺少.dwg";
        COleDispatchDriver driver(&obj, FALSE);
        bool dispatch = false, other = false;
        SCODE sc = S_OK;
        try {
            LPDISPATCH got = nullptr;
            driver.InvokeHelper(5, DISPATCH_METHOD, VT_DISPATCH, &got, nullptr);
        } catch (COleDispatchException* e) {
            dispatch = true;
            sc = e->m_scError;
            EXPECT_STREQ(e->m_strDescription, obj.m_description.c_str());
            EXPECT_STREQ(e->m_strSource, "Recorder");
            char text[128];
            EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
            EXPECT_STREQ(text, obj.m_description.c_str());
            e->Delete();
        } catch (COleException* e) {
            other = true;
            sc = e->m_sc;
            e->Delete();
        }
        EXPECT_EQ(dispatch, c.dispatch) << std::hex << c.hr;
        EXPECT_EQ(other, !c.dispatch) << std::hex << c.hr;
        EXPECT_EQ(sc, c.sc) << std::hex << c.hr;
    }

    COleDispatchDriver empty;
    SCODE sc = S_OK;
    try {
        empty.GetProperty(0x20, VT_DISPATCH, nullptr);
    } catch (CException* e) {
        sc = static_cast<COleException*>(e)->m_sc;
        e->Delete();
    }
    EXPECT_EQ(sc, E_POINTER);
}

TEST(DispatchException, ReportErrorShowsItsDescriptionWithAnOkButton)
{
    std::vector<std::string> seen;
    HWND owner = nullptr;
    harness::DialogDriver driver;
    driver.then([&](const harness::Dialog& d) {
        for (HWND c = GetWindow(d.hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[32];
            GetClassNameA(c, cls, sizeof cls);
            if (IsWindowVisible(c) && strcmp(cls, "Button") == 0)
                seen.push_back("button " + std::to_string(GetDlgCtrlID(c)));
        }
        owner = GetWindow(d.hwnd(), GW_OWNER);
        d.click(IDOK);
    });
    auto* e = new COleDispatchException("无法打开图形: D:\\P\\缺少.dwg", E_FAIL);
    int answer = e->ReportError(MB_OK);
    e->Delete();
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(seen, std::vector<std::string>{ "button 1" });
    EXPECT_EQ(owner, host::mainFrame());
    ASSERT_EQ(driver.closed().size(), 1u);
    bool shown = false;
    for (const auto& t : driver.closed()[0].texts)
        shown = shown || t.second == "无法打开图形: D:\\P\\缺少.dwg";
    EXPECT_TRUE(shown);
}
