// The module frame, exercised through real modules loaded by the host.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "accmd.h"
#include "harness.h"

using harness::testPath;

namespace {

// Loads small fixture modules into the host and checks their entry point, command registration,
// place on the resource chain and unloading. A test reaches into a module through GetProcAddress,
// casts the export to its real signature and compares what it reports with what the host and
// Windows say. LoadedModule ties a module's lifetime to the test's scope; the DynamicLinker tests
// call acrxLoadModule directly, since there the load or the unload is expected to fail.
typedef AcRx::AppRetCode (*EntryFn)(AcRx::AppMsgCode, void*);
typedef void (*StateFn)(int*, int*, bool*, bool*);

// The defaults of init, lockedAtInit and mdiAtInit are the opposite of what a good load reports,
// so values the module never filled in fail the checks.
struct FxState {
    int init = 0, unload = 0;
    bool lockedAtInit = true, mdiAtInit = false;
};

// Precondition: h is a loaded module that exports fxState, which writes its four values through
// the pointers.
FxState stateOf(HMODULE h)
{
    FxState s;
    auto fn = (StateFn)(void*)GetProcAddress(h, "fxState");
    fn(&s.init, &s.unload, &s.lockedAtInit, &s.mdiAtInit);
    return s;
}

// Loads a fixture module for one test and unloads it after.
class LoadedModule {
public:
    // The name serves twice: testPath turns it into the full path to load, and the bare name then
    // finds the module in the process. GetModuleHandleA adds no reference, so the handle is good
    // only while the module stays loaded.
    explicit LoadedModule(const char* name) : m_path(testPath(name))
    {
        m_ok = acrxLoadModule(m_path.c_str(), false, false);
        m_handle = GetModuleHandleA(name);
    }
    // m_ok still holds true after a test has unloaded the module itself; the host is then asked a
    // second time and the answer is ignored.
    ~LoadedModule()
    {
        if (m_ok)
            acrxDynamicLinker->unloadModule(m_path.c_str(), false);
    }
    bool ok() const { return m_ok; }
    HMODULE handle() const { return m_handle; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    bool m_ok;
    HMODULE m_handle;
};

int g_fileNameCalls = 0;
// Must keep the exact signature of the API it replaces in a module's import table. The call inside
// goes through this program's own import, which is not patched, so it reaches Windows and does not
// recurse.
DWORD WINAPI countingGetModuleFileNameA(HMODULE h, LPSTR buf, DWORD size)
{
    ++g_fileNameCalls;
    return GetModuleFileNameA(h, buf, size);
}

}  // namespace

TEST(EntryPoint, InitUnlocksAndDeclaresMdiAwareBeforeTheModuleBody)
{
    // The counter belongs to the host and may already be above zero, so the test compares the
    // difference across the load.
    int uiInits = host::acuiInitCount();
    LoadedModule m("fxafx.arx");
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(host::acuiInitCount(), uiInits + 1);
    FxState s = stateOf(m.handle());
    EXPECT_EQ(s.init, 1);
    EXPECT_FALSE(s.lockedAtInit);
    EXPECT_TRUE(s.mdiAtInit);
    // The command registered in initModule belongs to an application the
    // host may unload: unloading succeeds and runs unloadModule.
    ASSERT_NE(acedRegCmds->lookupGlobalCmd("FXAFXCMD"), nullptr);
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(m.path().c_str(), false));
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd("FXAFXCMD"), nullptr);
    // A null handle shows that the DLL itself left the process, beyond the host having dropped its
    // command.
    EXPECT_EQ(GetModuleHandleA("fxafx.arx"), nullptr);
}

TEST(EntryPoint, OtherMessagesAnswerOkAndChangeNothing)
{
    LoadedModule m("fxafx.arx");
    ASSERT_TRUE(m.ok());
    auto entry = (EntryFn)(void*)GetProcAddress(m.handle(), "acrxEntryPoint");
    ASSERT_NE(entry, nullptr);
    int commands = harness::commandCount();
    // 1 and 2 are left out because they are ObjectARX's init and unload messages, which would move
    // the counters checked below.
    for (int code : { 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 99 }) {
        EXPECT_EQ(entry((AcRx::AppMsgCode)code, (void*)m.handle()), AcRx::kRetOK) << code;
    }
    FxState s = stateOf(m.handle());
    EXPECT_EQ(s.init, 1);
    EXPECT_EQ(s.unload, 0);
    EXPECT_EQ(harness::commandCount(), commands);
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(m.path().c_str()));
}

TEST(ArxDir, AsksTheSystemOnceAndReturnsTheSameBuffer)
{
    LoadedModule m("fxafx.arx");
    ASSERT_TRUE(m.ok());
    // Patched after the load and before the first fxArxDir call; later, the one lookup being
    // counted would already be over.
    ASSERT_NE(harness::patchImport(m.handle(), "kernel32.dll", "GetModuleFileNameA",
                                   (void*)countingGetModuleFileNameA), nullptr);
    auto arxDir = (const char* (*)())(void*)GetProcAddress(m.handle(), "fxArxDir");
    ASSERT_NE(arxDir, nullptr);
    g_fileNameCalls = 0;
    const char* first = arxDir();
    ASSERT_NE(first, nullptr);
    // A copy of the text, because a second call that rewrote the same buffer would still pass the
    // pointer comparison.
    std::string firstText = first;
    const char* second = arxDir();
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstText, second);
    EXPECT_EQ(g_fileNameCalls, 1);
    EXPECT_EQ(_stricmp(first, harness::testDir().c_str()), 0) << first;
    EXPECT_NE(first[strlen(first) - 1], '\\');
}

TEST(RegisterCommand, LocalNameFromStringOrAsGiven)
{
    LoadedModule m("fxafx.arx");
    ASSERT_TRUE(m.ok());
    auto reg = (void (*)(const char*, const char*, const char*, int))(void*)GetProcAddress(m.handle(), "fxRegister");
    std::string longLocal(100, 'L');
    // With id 1 or 2 the name comes from the module's strings and "ignored" must not appear; with
    // -1 the given name is used, uncut even at 100 bytes. For FXSTR1 the 63 bytes are 20 of
    // Chinese text, 26 small letters and 17 capitals, so the name ends in Q.
    struct Case {
        const char* global;
        const char* local;
        int id;
        std::string expected;
    } cases[] = {
        // 10 Chinese characters (20 bytes) and 62 letters and digits: cut to 63 bytes.
        { "FXSTR1", "ignored", 1,
          std::string("一二三四五六七八九十abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").substr(0, 63) },
        { "FXSTR2", "ignored", 2, "短名" },
        { "FXLONG", longLocal.c_str(), -1, longLocal },
        { "FXSHORT", "x", -1, "x" },
    };
    for (const Case& c : cases) {
        reg("FXREG", c.global, c.local, c.id);
        AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd(c.global);
        ASSERT_NE(cmd, nullptr) << c.global;
        EXPECT_EQ(std::string(cmd->localName()), c.expected) << c.global;
        EXPECT_EQ(cmd->commandFlags(), ACRX_CMD_TRANSPARENT);
        EXPECT_EQ(cmd->functionCode(), -1);
        EXPECT_EQ(cmd->UIContext(), nullptr);
        EXPECT_EQ(cmd->resourceHandle(), nullptr);
    }
    // Runs before the LoadedModule destructor, so the group is gone before the module is.
    acedRegCmds->removeGroup("FXREG");
}

TEST(ResourceChain, ImportedModuleJoinsTheChainWithoutInit)
{
    // Declared first and so destroyed last: the dialog and its parent are gone before the modules
    // are let go.
    LoadedModule user("fxuser.arx");
    ASSERT_TRUE(user.ok());
    HMODULE dep = GetModuleHandleA("fxdep.arx");
    ASSERT_NE(dep, nullptr);
    auto depInits = (int (*)())(void*)GetProcAddress(dep, "fxDepInitCount");
    EXPECT_EQ(depInits(), 0);
    EXPECT_FALSE(acrxDynamicLinker->isLoaded("fxdep.arx"));
    // The lookup falls back to the default resource handle when no module has the dialog, so
    // getting dep itself proves that it is on the chain.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(4242), (LPCSTR)RT_DIALOG), dep);

    // A dialog of the dependency is found through the chain.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 300, 200, host::mainFrame(), nullptr));
    CDialog dlg(4242);
    ASSERT_TRUE(dlg.Create(4242, &parent));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_STREQ(caption, "依赖模块的对话框");
    CString text;
    dlg.GetDlgItem(100)->GetWindowText(text);
    EXPECT_STREQ(text, "来自依赖模块");
    dlg.DestroyWindow();
    parent.DestroyWindow();
}

TEST(DynamicLinker, RefusingDllMainFailsTheLoad)
{
    EXPECT_FALSE(acrxLoadModule(testPath("fxrefuse.arx").c_str(), false, false));
    EXPECT_EQ(GetModuleHandleA("fxrefuse.arx"), nullptr);
    EXPECT_FALSE(acrxDynamicLinker->isLoaded("fxrefuse.arx"));
}

TEST(DynamicLinker, ModuleThatStaysLockedCannotBeUnloaded)
{
    // No LoadedModule here, because its unload would be refused as well; the module stays in the
    // process after the test.
    std::string path = testPath("fxlocked.arx");
    ASSERT_TRUE(acrxLoadModule(path.c_str(), false, false));
    EXPECT_TRUE(acrxDynamicLinker->isApplicationLocked(path.c_str()));
    EXPECT_FALSE(acrxDynamicLinker->unloadModule(path.c_str(), false));
    HMODULE h = GetModuleHandleA("fxlocked.arx");
    ASSERT_NE(h, nullptr);
    auto unloads = (int (*)())(void*)GetProcAddress(h, "fxLockedUnloads");
    // Zero means the refusal came without the module's unload code having run.
    EXPECT_EQ(unloads(), 0);
}

TEST(PlainFrame, KeepsItsInstanceAndRegistersAtInit)
{
    LoadedModule m("fxplain.arx");
    ASSERT_TRUE(m.ok());
    auto instance = (HINSTANCE (*)())(void*)GetProcAddress(m.handle(), "fxInstance");
    // On Win32 a module handle and an instance handle are the same value, so the two can be
    // compared directly.
    EXPECT_EQ(instance(), (HINSTANCE)m.handle());
    AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd("FXPLAINCMD");
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->commandFlags(), ACRX_CMD_USEPICKSET);
    EXPECT_STREQ(cmd->localName(), "fxplainLocal");
    // Not a framework module: nothing of it is on the resource chain.
    for (CDynLinkLibrary* p = AfxGetFirstDynLinkLibrary(); p; p = p->m_pNextDLL)
        EXPECT_NE(p->m_hModule, m.handle());
}
