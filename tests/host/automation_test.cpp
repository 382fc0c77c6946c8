// The automation interface, called as a client calls it: late bound.
#include "hosttest.h"

#include <afxwin.h>
#include <oleauto.h>

#include "dbmain.h"

namespace {

// An owned interface pointer.
template <class T> class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference the caller already owns and does not call AddRef; a borrowed pointer
    // would be released once too often.
    explicit ComPtr(T* p) : m_p(p) {}
    ~ComPtr()
    {
        if (m_p)
            m_p->Release();
    }
    // A copy would release the same reference a second time.
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    // Releases the old reference and takes over the new one, again without AddRef.
    void reset(T* p)
    {
        if (m_p)
            m_p->Release();
        m_p = p;
    }

private:
    T* m_p = nullptr;
};

// TRUE makes MFC add a reference, which the caller has to release; the tests hand it to a ComPtr.
IDispatch* application() { return acedGetAcadWinApp()->GetIDispatch(TRUE); }

// Gets the collection by its number, 0x20, which MembersAreFoundByName ties to the name
// "Documents". The result is not cleared on purpose: its reference passes to the caller. Returns
// null on failure, so callers check before use.
IDispatch* documents(IDispatch* app)
{
    DISPPARAMS none = { nullptr, nullptr, 0, 0 };
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = app->Invoke(0x20, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(result.vt, VT_DISPATCH);
    return SUCCEEDED(hr) && result.vt == VT_DISPATCH ? result.pdispVal : nullptr;
}

// A string never has more UTF-16 units than bytes in the ANSI code page, so gbk.size() is room
// enough and the second resize trims it: three Chinese characters take 6 bytes and become 3 units.
// The text must be in the process's code page.
std::wstring wide(const std::string& gbk)
{
    std::wstring w(gbk.size(), L'\0');
    w.resize(MultiByteToWideChar(CP_ACP, 0, gbk.data(), (int)gbk.size(), &w[0], (int)w.size()));
    return w;
}

// Cannot be copied because of its ComPtr, so the open functions fill one the caller supplies. hr
// starts as a failure, so a call that was never made does not look like success.
struct OpenResult {
    HRESULT hr = E_FAIL;
    ComPtr<IDispatch> doc;
    std::wstring description;
};

enum class ReadOnly { kFalse, kTrue, kLeftOut };

// Open(path, read-only), as the project manager calls it (read-only false).
void open(IDispatch* docs, const std::string& path, OpenResult& out, ReadOnly readOnly = ReadOnly::kFalse)
{
    // Arguments go last first.
    VARIANT args[2];
    VariantInit(&args[0]);
    args[0].vt = VT_BOOL;
    args[0].boolVal = readOnly == ReadOnly::kTrue ? VARIANT_TRUE : VARIANT_FALSE;
    VariantInit(&args[1]);
    args[1].vt = VT_BSTR;
    // The BSTR belongs to this function, as Invoke does not take over its arguments; VariantClear
    // frees it after the call. The boolean needs no clearing.
    args[1].bstrVal = SysAllocString(wide(path).c_str());
    DISPPARAMS params = { args, nullptr, 2, 0 };
    // Arguments are stored last first, so starting at args[1] with a count of 1 passes the path
    // alone.
    if (readOnly == ReadOnly::kLeftOut) {
        params.rgvarg = &args[1];
        params.cArgs = 1;
    }
    VARIANT result;
    // The result and the exception record are read after the call even when Invoke wrote nothing
    // to them, so both must start out empty.
    VariantInit(&result);
    EXCEPINFO excep;
    memset(&excep, 0, sizeof excep);
    UINT argErr = 0;
    out.hr = docs->Invoke(0x60020005, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, &excep,
                          &argErr);
    VariantClear(&args[1]);
    // On success the document's reference moves into out.doc and the variant must not be cleared;
    // otherwise whatever it holds is released here.
    if (out.hr == S_OK && result.vt == VT_DISPATCH)
        out.doc.reset(result.pdispVal);
    else
        VariantClear(&result);
    if (excep.bstrDescription)
        out.description = excep.bstrDescription;
    // The caller owns these three strings. SysFreeString accepts null, so unset ones need no test.
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrHelpFile);
}

// The whole way: application, its documents, Open.
void openThroughApplication(const std::string& path, OpenResult& out, ReadOnly readOnly = ReadOnly::kFalse)
{
    ComPtr<IDispatch> app(application());
    ComPtr<IDispatch> docs(documents(app.get()));
    // Leaves this helper but not the test that called it, which then sees hr still at E_FAIL.
    ASSERT_NE(docs.get(), nullptr);
    open(docs.get(), path, out, readOnly);
}

// The reverse of wide(): the first call measures, the second converts.
std::string gbk(const std::wstring& w)
{
    int n = WideCharToMultiByte(CP_ACP, 0, w.data(), (int)w.size(), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), (int)w.size(), &out[0], n, nullptr, nullptr);
    return out;
}

}  // namespace

class Automation : public HostTest {};

TEST_F(Automation, TheApplicationObjectGivesAReferenceOnlyWhenAsked)
{
    CWinApp* app = acedGetAcadWinApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app, AfxGetApp());
    IDispatch* borrowed = app->GetIDispatch(FALSE);
    ASSERT_NE(borrowed, nullptr);
    // AddRef returns the new count. With n references at first, before is n + 1; once
    // GetIDispatch(TRUE) has added its own, the same probe gives n + 2, which is before + 1.
    ULONG before = borrowed->AddRef();
    borrowed->Release();
    IDispatch* owned = app->GetIDispatch(TRUE);
    EXPECT_EQ(owned, borrowed);
    EXPECT_EQ(borrowed->AddRef(), before + 1);
    borrowed->Release();
    owned->Release();
}

TEST_F(Automation, MembersAreFoundByName)
{
    ComPtr<IDispatch> app(application());
    ComPtr<IDispatch> docs(documents(app.get()));
    ASSERT_NE(docs.get(), nullptr);
    // Names match whatever their case, and a member is known only to its own object: Open belongs
    // to the documents, not to the application.
    struct Case {
        IDispatch* object;
        const wchar_t* name;
        HRESULT hr;
        DISPID id;
    } cases[] = {
        { app.get(), L"Documents", S_OK, 0x20 },
        { app.get(), L"documents", S_OK, 0x20 },
        { app.get(), L"Open", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN },
        { docs.get(), L"Open", S_OK, 0x60020005 },
        { docs.get(), L"Close", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN },
    };
    for (const Case& c : cases) {
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        // Starts at 0, so finding DISPID_UNKNOWN afterwards shows that a failed lookup did write
        // the id.
        DISPID id = 0;
        EXPECT_EQ(c.object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), c.hr) << gbk(c.name);
        EXPECT_EQ(id, c.id) << gbk(c.name);
    }
    DISPPARAMS none = { nullptr, nullptr, 0, 0 };
    // Open without a path. The pointers for result, exception and argument error are null, which
    // the object has to accept while it reports the wrong count.
    EXPECT_EQ(docs->Invoke(0x60020005, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(app->Invoke(0x21, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

TEST_F(Automation, OpeningAMissingFileRaisesItsDescriptionAndChangesNothing)
{
    AcApDocument* doc = acDocManager->curDocument();
    std::string missing = harness::freshDir("automation") + "\\缺少的图.dwg";
    // Created before the call so that it catches what the host prints; the client's description
    // must appear there too.
    harness::Transcript t;
    OpenResult r;
    openThroughApplication(missing, r);
    EXPECT_EQ(r.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(r.doc.get(), nullptr);
    std::string description = gbk(r.description);
    EXPECT_NE(description.find(missing), std::string::npos) << description;
    EXPECT_NE(t.text().find(description), std::string::npos) << t.text();
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(acDocManager->documentCount(), 1);
    EXPECT_EQ(acDocManager->curDocument(), doc);
}

TEST_F(Automation, OpeningADrawingReturnsItsDocumentAfterItIsCreated)
{
    std::string path = harness::freshDir("autoopen") + "\\项目图.dwg";
    writeDrawingFile(path, 1);
    OpenResult r;
    openThroughApplication(path, r);
    ASSERT_EQ(r.hr, S_OK) << gbk(r.description);
    // The count is 2 because the document open at the start of the test stays open.
    EXPECT_NE(r.doc.get(), nullptr);
    // No command runs: only the document's own event.
    EXPECT_EQ(events(), (std::vector<std::string>{ "created " + path + " count=2 current=1" }));
    AcApDocument* doc = acDocManager->curDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->fileName(), path.c_str());
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), doc->database());
    EXPECT_EQ(modelSpace(doc->database()).size(), 1u);
}

TEST_F(Automation, ADamagedFileRaisesAndLeavesTheDocumentsAlone)
{
    std::string path = harness::freshDir("autobad") + "\\坏.dwg";
    // Begins with a DWG version tag, but nothing after it is a drawing.
    ASSERT_TRUE(harness::writeFile(path, "AC1015 not a drawing at all"));
    AcApDocument* doc = acDocManager->curDocument();
    harness::Transcript t;
    OpenResult r;
    openThroughApplication(path, r);
    EXPECT_EQ(r.hr, DISP_E_EXCEPTION);
    std::string description = gbk(r.description);
    EXPECT_NE(description.find(path), std::string::npos) << description;
    EXPECT_NE(t.text().find(description), std::string::npos) << t.text();
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(openDocuments(), std::vector<AcApDocument*>{ doc });
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), doc->database());
}

TEST_F(Automation, AReadOnlyDrawingIsNotSavedOverByQsave)
{
    std::string path = harness::freshDir("autoro") + "\\只读.dwg";
    writeDrawingFile(path, 1);
    std::string before = harness::readFile(path);
    OpenResult r;
    openThroughApplication(path, r, ReadOnly::kTrue);
    ASSERT_EQ(r.hr, S_OK);
    // Gives QSAVE a change to write, so an unchanged file means that saving was refused.
    harness::command("CIRCLE 0,0 1 ");
    // Drops the events of the opening and of CIRCLE; the list checked below is QSAVE's alone.
    m_log.clear();
    std::string shown = harness::command("QSAVE\n");
    EXPECT_NE(shown.find("只读"), std::string::npos) << shown;
    EXPECT_EQ(events(), (std::vector<std::string>{ "willStart QSAVE", "failed QSAVE" }));
    EXPECT_EQ(harness::readFile(path), before);
}

TEST_F(Automation, ReadOnlyMayBeLeftOut)
{
    std::string path = harness::freshDir("autoone") + "\\one.dwg";
    // Written with a count of 0, where the other tests here pass 1.
    writeDrawingFile(path, 0);
    OpenResult r;
    openThroughApplication(path, r, ReadOnly::kLeftOut);
    EXPECT_EQ(r.hr, S_OK);
    EXPECT_NE(r.doc.get(), nullptr);
    EXPECT_STREQ(acDocManager->curDocument()->fileName(), path.c_str());
}
