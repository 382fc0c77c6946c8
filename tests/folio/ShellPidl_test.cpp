// The item-id-list helpers on lists made byte by byte, and names and context
// menus through a folder that answers as the test tells it.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <string.h>

#include <string>
#include <vector>

#include "ShellPidl.h"
#include "dialog.h"
#include "harness.h"
#include "input.h"
#include "menu.h"

using harness::Dialog;
using harness::DialogDriver;

namespace {

// Item ids as the shell lays them out: a 16-bit size, the bytes, and a
// 16-bit zero at the end of the list.
std::string id(const std::string& bytes)
{
    // The size counts its own two bytes: "abc" gives 5, stored as 05 00 61 62 63.
    uint16_t cb = (uint16_t)(bytes.size() + 2);
    return std::string(reinterpret_cast<const char*>(&cb), 2) + bytes;
}
const std::string kEnd(2, '\0');

// Points into the string and copies nothing, so the string must outlive the pointer.
LPCITEMIDLIST pidl(const std::string& bytes) { return reinterpret_cast<LPCITEMIDLIST>(bytes.data()); }
std::string bytesOf(LPCITEMIDLIST p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

// A menu with two fixed commands that writes down how it is asked and invoked. It lives inside
// FakeFolder, so Release counts but does not delete; a test reads m_refs to see whether the
// references balance.
class FakeMenu : public IContextMenu {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }
    HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU menu, UINT index, UINT first, UINT last, UINT flags) override
    {
        m_query = { index, first, last, flags };
        AppendMenuA(menu, MF_STRING, first, "打开");
        AppendMenuA(menu, MF_STRING, first + 1, "属性");
        // By the rules of the interface the code in the result is the highest command offset used
        // plus one: offsets 0 and 1 give 2.
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 2);
    }
    HRESULT STDMETHODCALLTYPE InvokeCommand(CMINVOKECOMMANDINFO* info) override
    {
        m_invoked.push_back(info->cbSize);
        m_verbs.push_back((UINT_PTR)info->lpVerb);
        return m_invokeResult;
    }
    HRESULT STDMETHODCALLTYPE GetCommandString(UINT_PTR, UINT, UINT*, LPSTR, UINT) override { return E_NOTIMPL; }

    ULONG m_refs = 1;
    std::vector<UINT> m_query;
    std::vector<DWORD> m_invoked;
    std::vector<UINT_PTR> m_verbs;
    // Failure is the default, so that invoking a command also runs the path that reports an error.
    HRESULT m_invokeResult = E_FAIL;
};

// Only what the helpers ask of a folder answers; the rest is not there.
class FakeFolder : public IShellFolder {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx*, LPWSTR, ULONG*, LPITEMIDLIST*, ULONG*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF, IEnumIDList**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindToObject(LPCITEMIDLIST, IBindCtx*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindToStorage(LPCITEMIDLIST, IBindCtx*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, LPCITEMIDLIST*, SFGAOF*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND owner, UINT count, LPCITEMIDLIST*, REFIID iid, UINT*, void** out) override
    {
        m_uiOwner = owner;
        m_uiCount = count;
        if (FAILED(m_uiResult) || iid != IID_IContextMenu) {
            *out = nullptr;
            return m_uiResult;
        }
        // The caller gets a reference of its own and has to release it, which takes the count from
        // 1 to 2 and back.
        m_menu.AddRef();
        *out = &m_menu;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(LPCITEMIDLIST, SHGDNF, STRRET* str) override
    {
        *str = m_name;
        if (m_name.uType == STRRET_WSTR) {
            size_t n = (m_wide.size() + 1) * sizeof(WCHAR);
            // The receiver of a STRRET_WSTR name frees it with the COM task allocator, so each
            // call needs a fresh block, terminating zero included.
            str->pOleStr = (LPWSTR)CoTaskMemAlloc(n);
            memcpy(str->pOleStr, m_wide.c_str(), n);
        }
        return m_nameResult;
    }
    HRESULT STDMETHODCALLTYPE SetNameOf(HWND, LPCITEMIDLIST, LPCOLESTR, SHGDNF, LPITEMIDLIST*) override
    {
        return E_NOTIMPL;
    }

    STRRET m_name{};
    std::wstring m_wide;
    HRESULT m_nameResult = S_OK;
    HRESULT m_uiResult = S_OK;
    HWND m_uiOwner = nullptr;
    UINT m_uiCount = 0;
    FakeMenu m_menu;
};

// The window a user right-clicks in is the active one, and whatever a box
// closed before left in the queue (its activation going back) is handled:
// it would end a menu shown meanwhile.
HWND owner()
{
    HWND main = AfxGetMainWnd()->GetSafeHwnd();
    harness::bringToFront(main);
    // The condition looks without removing, so messages are left for the pump to handle. An empty
    // queue ends the wait.
    harness::pumpUntil([] {
        MSG m;
        return !PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    }, 2000);
    return main;
}

}  // namespace

TEST(ShellPidl, WalksMeasuresJoinsAndCopiesItemIdLists)
{
    // The ids in list take 5 and 4 bytes and the end mark 2, which makes 11; single is 3 + 2 = 5.
    const std::string one = id("abc"), two = id("xy"), list = one + two + kEnd, single = id("q") + kEnd;
    EXPECT_EQ(CShellPidl::getPidlSize(nullptr), 0u);
    EXPECT_EQ(CShellPidl::getPidlSize(pidl(kEnd)), 2u);
    EXPECT_EQ(CShellPidl::getPidlSize(pidl(list)), list.size());
    EXPECT_EQ((const char*)CShellPidl::nextItemId(pidl(list)), list.data() + one.size());

    // The block comes back zeroed, so it reads as an empty list until ids are put in. The caller
    // frees it.
    LPITEMIDLIST zeros = CShellPidl::createPidl(8);
    ASSERT_TRUE(zeros);
    EXPECT_EQ(bytesOf(zeros, 8), std::string(8, '\0'));
    CoTaskMemFree(zeros);

    LPITEMIDLIST joined = CShellPidl::concatPidls(pidl(list), pidl(single));
    ASSERT_TRUE(joined);
    // The end mark of the first list is dropped and that of the second closes the result: 11 - 2 +
    // 5 = 14 bytes.
    EXPECT_EQ(bytesOf(joined, list.size() - 2 + single.size()), one + two + single);
    CoTaskMemFree(joined);
    LPITEMIDLIST alone = CShellPidl::concatPidls(nullptr, pidl(single));
    ASSERT_TRUE(alone);
    EXPECT_EQ(bytesOf(alone, single.size()), single);
    CoTaskMemFree(alone);

    IMalloc* malloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
    // The first id and the two bytes behind it.
    LPITEMIDLIST first = CShellPidl::copyItemId(malloc, pidl(single));
    ASSERT_TRUE(first);
    EXPECT_EQ(bytesOf(first, single.size()), single);
    malloc->Free(first);
    first = CShellPidl::copyItemId(malloc, pidl(list));
    // The copy is 7 bytes: the 5 of the first id and then 04 00, the size field of the second. For
    // a single id those two bytes are the end mark.
    EXPECT_EQ(bytesOf(first, one.size() + 2), one + two.substr(0, 2));
    malloc->Free(first);
    malloc->Release();
}

TEST(ShellPidl, DisplayNamesOfEveryKindFitTheBuffer)
{
    // The text starts 4 bytes into the list, after 2 bytes of size and 2 zeros, which is the
    // offset the STRRET_OFFSET case gives.
    const std::string item = id(std::string("\0\0abc\0", 6)) + kEnd;
    FakeFolder folder;
    char name[260];
    // Type 3 is none of the STRRET kinds. S_FALSE passes the SUCCEEDED macro, yet it must yield no
    // name here, just as E_FAIL does.
    struct Case {
        UINT type;
        const wchar_t* wide;
        const char* narrow;
        UINT offset;
        HRESULT result;
        BOOL ok;
        const char* expected;
    } cases[] = {
        { STRRET_WSTR, L"平面图", nullptr, 0, S_OK, TRUE, "平面图" },
        { STRRET_CSTR, nullptr, "总平面图", 0, S_OK, TRUE, "总平面图" },
        { STRRET_OFFSET, nullptr, nullptr, 4, S_OK, TRUE, "abc" },
        { 3, nullptr, nullptr, 0, S_OK, FALSE, nullptr },
        { STRRET_CSTR, nullptr, "x", 0, S_FALSE, FALSE, nullptr },
        { STRRET_CSTR, nullptr, "x", 0, E_FAIL, FALSE, nullptr },
    };
    for (const Case& c : cases) {
        folder.m_name = {};
        folder.m_name.uType = c.type;
        folder.m_wide = c.wide ? c.wide : L"";
        if (c.narrow)
            strcpy(folder.m_name.cStr, c.narrow);
        // cStr and uOffset share storage in a union. Storing an offset of 0 would wipe the start
        // of a narrow name just copied, so the old value is kept unless the case has an offset.
        folder.m_name.uOffset = c.offset ? c.offset : folder.m_name.uOffset;
        if (c.type == STRRET_OFFSET)
            folder.m_name.uOffset = c.offset;
        folder.m_nameResult = c.result;
        strcpy(name, "unchanged");
        EXPECT_EQ(CShellPidl::getDisplayName(&folder, pidl(item), SHGDN_NORMAL, name), c.ok) << c.type;
        if (c.ok) {
            EXPECT_STREQ(name, c.expected);
        }
    }
    // 300 Chinese characters are 600 bytes: cut to 129 whole characters.
    folder.m_name = {};
    folder.m_name.uType = STRRET_WSTR;
    folder.m_wide = std::wstring(300, L'图');
    folder.m_nameResult = S_OK;
    ASSERT_TRUE(CShellPidl::getDisplayName(&folder, pidl(item), SHGDN_NORMAL, name));
    // Of the 260 bytes one goes to the terminating zero. The 259 left hold 129 characters of two
    // bytes, and the odd byte stays unused because half a character must not be copied: 129 * 2 =
    // 258.
    EXPECT_EQ(strlen(name), 258u);
    EXPECT_EQ(std::string(name, 2), "图");
}

TEST(ShellPidl, AFolderWithoutAMenuIsToldInAPlainBox)
{
    FakeFolder folder;
    folder.m_uiResult = E_FAIL;
    const std::string item = id("a") + kEnd;
    DialogDriver driver;
    // Set before the call, as showShellMenu waits in the message box until somebody closes it.
    driver.answerRest(IDOK);
    EXPECT_FALSE(CShellPidl::showShellMenu(owner(), &folder, pidl(item), { 100, 100 }));
    EXPECT_EQ(folder.m_uiOwner, owner());
    EXPECT_EQ(folder.m_uiCount, 1u);
    ASSERT_EQ(driver.closed().size(), 1u);
    // The box can hold other texts, such as that of its button, so they are searched for the
    // message. 80004005 is E_FAIL in hexadecimal, the result the folder was told to give.
    bool told = false;
    for (const auto& t : driver.closed()[0].texts)
        told |= t.second == "GetUIObjectOf failed! hr=80004005";
    EXPECT_TRUE(told);
}

TEST(ShellPidl, TheChosenCommandIsInvokedAndItsFailureTold)
{
    const std::string item = id("a") + kEnd;
    {
        FakeFolder folder;
        harness::MenuDriver menus(2);
        DialogDriver driver;
        driver.answerRest(IDOK);
        // The result is true although the command fails: the failure is told in a box and does not
        // change what the call returns.
        EXPECT_TRUE(CShellPidl::showShellMenu(owner(), &folder, pidl(item), { 100, 100 }));
        EXPECT_TRUE(menus.shown());
        EXPECT_EQ(menus.texts(), (std::vector<std::string>{ "打开", "属性" }));
        EXPECT_EQ(folder.m_menu.m_query, (std::vector<UINT>{ 0, 1, 0x7FFF, CMF_EXPLORE }));
        // The verb is the command's offset from the first id.
        EXPECT_EQ(folder.m_menu.m_verbs, (std::vector<UINT_PTR>{ 1 }));
        // 36 is the size of CMINVOKECOMMANDINFO in a 32-bit build, nine fields of 4 bytes.
        EXPECT_EQ(folder.m_menu.m_invoked, (std::vector<DWORD>{ 36 }));
        ASSERT_EQ(driver.closed().size(), 1u);
        bool told = false;
        for (const auto& t : driver.closed()[0].texts)
            told |= t.second == "InvokeCommand failed. hr=80004005";
        EXPECT_TRUE(told);
        EXPECT_EQ(folder.m_menu.m_refs, 1u) << "the menu is released";
    }
}

TEST(ShellPidl, ADismissedMenuInvokesNothing)
{
    const std::string item = id("a") + kEnd;
    {
        FakeFolder folder;
        harness::MenuDriver menus(0);
        DialogDriver driver;
        // Dismissing is no error: the result is true, as when a command is chosen, and no box
        // comes up.
        EXPECT_TRUE(CShellPidl::showShellMenu(owner(), &folder, pidl(item), { 100, 100 }));
        EXPECT_TRUE(menus.shown());
        EXPECT_TRUE(folder.m_menu.m_verbs.empty());
        EXPECT_TRUE(driver.closed().empty());
    }
}
