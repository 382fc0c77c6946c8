// loader as the host runs it: a copy of loader.arx in a folder of its own,
// beside a moduleList.dat that the test writes, initialised by the host's
// dynamic linker. A different path is a separate copy of the DLL, with its
// own module folder cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accmd.h"
#include "harness.h"

using harness::Transcript;

namespace {

const char kCannotOpen[] = "\n不能打开模块加载列表文件!!!!!!!!!!!!";
const char kCannotLoad[] = "\n无法加载程序模块";
// hostcore.dll exports the function under its C++ name.
const char kLoadModuleImport[] = "_Z14acrxLoadModulePKcbb";

typedef bool (*LoadModuleFn)(const char*, bool, bool);

// One call of acrxLoadModule by loader.
struct Ask {
    std::string path;
    bool printit;
    bool asCmd;
    bool commandRegistered;
};

struct Recorder {
    std::vector<Ask> asks;
    std::vector<std::string> refused;  // paths the host refuses
    LoadModuleFn forward = nullptr;    // the real load; null: every other path loads
};
Recorder g_recorder;

bool recordingLoadModule(const char* path, bool printit, bool asCmd)
{
    g_recorder.asks.push_back({ path, printit, asCmd, acedRegCmds->lookupGlobalCmd("loadkestrovane") != nullptr });
    for (const std::string& r : g_recorder.refused)
        if (r == path)
            return false;
    return g_recorder.forward ? g_recorder.forward(path, printit, asCmd) : true;
}

int g_fileNameCalls = 0;
int g_failingFileNameCall = 0;
DWORD WINAPI flakyGetModuleFileNameA(HMODULE h, LPSTR buf, DWORD size)
{
    if (++g_fileNameCalls == g_failingFileNameCall)
        return 0;
    return GetModuleFileNameA(h, buf, size);
}

class LoaderCopy {
public:
    explicit LoaderCopy(const std::string& dir) : m_dir(dir), m_path(dir + "\\loader.arx")
    {
        CopyFileA(harness::distPath("loader.arx").c_str(), m_path.c_str(), FALSE);
        m_handle = LoadLibraryA(m_path.c_str());
    }
    ~LoaderCopy()
    {
        unload();
        if (m_handle)
            FreeLibrary(m_handle);
    }
    LoaderCopy(const LoaderCopy&) = delete;
    LoaderCopy& operator=(const LoaderCopy&) = delete;

    HMODULE handle() const { return m_handle; }
    const std::string& dir() const { return m_dir; }
    const std::string& path() const { return m_path; }

    void writeList(const std::string& bytes) const { harness::writeFile(m_dir + "\\moduleList.dat", bytes); }

    // From now on loader's loads go to the recorder.
    void recordLoads(bool forwardToHost)
    {
        g_recorder = Recorder();
        void* real = harness::patchImport(m_handle, "hostcore.dll", kLoadModuleImport, (void*)recordingLoadModule);
        ASSERT_NE(real, nullptr);
        if (forwardToHost)
            g_recorder.forward = (LoadModuleFn)real;
    }

    // The host loads loader, which is already mapped, and sends it
    // kInitAppMsg; returns what the command line showed meanwhile.
    std::string init()
    {
        Transcript t;
        m_loaded = acrxLoadModule(m_path.c_str(), false, false);
        EXPECT_TRUE(m_loaded);
        return t.text();
    }

    bool unload()
    {
        if (!m_loaded)
            return false;
        m_loaded = false;
        return acrxDynamicLinker->unloadModule(m_path.c_str(), false);
    }

private:
    std::string m_dir;
    std::string m_path;
    HMODULE m_handle = nullptr;
    bool m_loaded = false;
};

// The names loader asked for, less its folder; a path outside the folder is
// kept whole so that a mismatch shows it.
std::vector<std::string> askedNames(const std::string& dir)
{
    std::string prefix = dir + "\\";
    std::vector<std::string> names;
    for (const Ask& a : g_recorder.asks)
        names.push_back(a.path.compare(0, prefix.size(), prefix) == 0 ? a.path.substr(prefix.size()) : a.path);
    return names;
}

std::string cannotLoad(const std::string& dir, const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& n : names)
        text += kCannotLoad + dir + "\\" + n;
    return text;
}

std::string commandGroup(const char* globalName)
{
    std::string group;
    AcEdCommandIterator* it = acedRegCmds->iterator();
    for (; !it->done(); it->next())
        if (strcmp(it->command()->globalName(), globalName) == 0)
            group = it->commandGroup();
    delete it;
    return group;
}

// A folder of exactly the given length under the test folder.
std::string folderOfLength(const std::string& name, size_t length)
{
    std::string dir = harness::freshDir(name) + "\\";
    if (dir.size() < length)
        dir += std::string(length - dir.size(), 'd');
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

struct ListCase {
    const char* what;
    std::string list;
    std::vector<std::string> refused;   // names the host refuses
    std::vector<std::string> asked;     // names loader asks the host for, in order
    std::vector<std::string> reported;  // names its failure messages show, in order
};

}  // namespace

TEST(ModuleList, EachEntryIsAskedForInListOrder)
{
    std::string binary;
    for (int b = 1; b < 256; ++b)
        if (b != '\n')
            binary += (char)b;
    binary += '\0';
    binary += "[c.arx]";
    const std::string name127(127, 'm');
    const std::string name300(300, 'n');

    const ListCase cases[] = {
        { "an LF list", "[a.arx]\n[b.arx]\n", {}, { "a.arx", "b.arx" }, {} },
        { "a CR LF list", "// 列表\r\n[a.arx]\r\n  [b.arx\r\n", {}, { "a.arx", "b.arx" }, {} },
        { "a last entry without a line feed", "[a.arx]\n[b.arx]", {}, { "a.arx" }, {} },
        { "an empty list", "", {}, {}, {} },
        { "blanks around the name stay part of it", "[ a.arx ]\n", { " a.arx " }, { " a.arx " }, { " a.arx " } },
        { "blanks and tabs before the bracket, no closing bracket", " \t [b.arx\n", {}, { "b.arx" }, {} },
        { "empty names", "[]\n[\n  [\n[c.arx]\n", {}, { "c.arx" }, {} },
        { "lines that are not entries",
          "x [c.arx]\n// [c.arx]\n**[c.arx]\n/*[c.arx]\n->[c.arx]\n<-[c.arx]\n\n/\n[d.arx]\n", {}, { "d.arx" }, {} },
        { "a second field on the line", "[a.arx] [b.arx]\n", {}, { "a.arx" }, {} },
        { "one module named twice", "[a.arx]\n[a.arx]\n", {}, { "a.arx", "a.arx" }, {} },
        { "a failing module in the middle", "[a.arx]\n[b.arx]\n[c.arx]\n", { "b.arx" },
          { "a.arx", "b.arx", "c.arx" }, { "b.arx" } },
        { "every module failing", "[a.arx]\n[b.arx]\n", { "a.arx", "b.arx" }, { "a.arx", "b.arx" },
          { "a.arx", "b.arx" } },
        { "a 10,000-character line keeps its entry and the next line",
          "[a.arx]" + std::string(10000, 'x') + "\n[b.arx]\n", {}, { "a.arx", "b.arx" }, {} },
        { "a name of 127 characters", "[" + name127 + "]\n", {}, { name127 }, {} },
        { "a name of 128 characters", "[" + name127 + "m]\n[b.arx]\n", {}, { "b.arx" }, { name127 } },
        { "a name of 300 characters", "[" + name300 + "]\n[b.arx]\n", {}, { "b.arx" }, { name300.substr(0, 127) } },
        { "a 10,000-character name", "[" + std::string(10000, 'y') + "\n[b.arx]\n", {}, { "b.arx" },
          { std::string(127, 'y') } },
        { "a name cut off by the line's limit", std::string(400, ' ') + "[" + std::string(200, 'z') + "\n[b.arx]\n",
          {}, { "b.arx" }, { std::string(110, 'z') } },
        { "a UTF-8 byte-order mark before the first line", "\xEF\xBB\xBF[a.arx]\n[b.arx]\n", {}, { "a.arx", "b.arx" },
          {} },
        { "a byte-order mark and nothing else", "\xEF\xBB\xBF", {}, {}, {} },
        { "a byte-order mark inside the list is text", "[a.arx]\n\xEF\xBB\xBF[b.arx]\n[c.arx]\n", {},
          { "a.arx", "c.arx" }, {} },
        { "a Ctrl-Z byte ends nothing", "[a.arx]\n\x1a\n[b.arx]\n\x1a[c.arx]\n[d\x1a.arx]\n", {},
          { "a.arx", "b.arx", "d\x1a.arx" }, {} },
        { "a carriage return not before a line feed is text", "[a\rb.arx\n[c.arx]\r\r\n", {},
          { "a\rb.arx", "c.arx" }, {} },
        { "binary bytes", binary + "\n[\x80\xff\x01\x7f\x1b.arx]\n[b.arx]\n", {}, { "\x80\xff\x01\x7f\x1b.arx", "b.arx" },
          {} },
    };
    int n = 0;
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoaderCopy loader(harness::freshDir("list" + std::to_string(n++)));
        ASSERT_NE(loader.handle(), nullptr);
        loader.writeList(c.list);
        loader.recordLoads(false);
        for (const std::string& r : c.refused)
            g_recorder.refused.push_back(loader.dir() + "\\" + r);

        std::string shown = loader.init();
        EXPECT_EQ(askedNames(loader.dir()), c.asked);
        EXPECT_EQ(shown, cannotLoad(loader.dir(), c.reported));
        // The host prints nothing of its own, the load counts as typed, and
        // loader's command comes only after every load.
        for (const Ask& a : g_recorder.asks) {
            EXPECT_FALSE(a.printit);
            EXPECT_TRUE(a.asCmd);
            EXPECT_FALSE(a.commandRegistered);
        }
        EXPECT_NE(acedRegCmds->lookupGlobalCmd("loadkestrovane"), nullptr);
    }
}

TEST(ModuleList, WithoutAListNothingLoadsAndTheCommandIsRegistered)
{
    LoaderCopy loader(harness::freshDir("nolist"));
    ASSERT_NE(loader.handle(), nullptr);
    loader.recordLoads(false);
    EXPECT_EQ(loader.init(), kCannotOpen);
    EXPECT_TRUE(g_recorder.asks.empty());

    AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd("loadkestrovane");
    ASSERT_NE(cmd, nullptr);
    EXPECT_STREQ(cmd->localName(), "loadKV");
    EXPECT_EQ(cmd->commandFlags(), ACRX_CMD_USEPICKSET);
    EXPECT_EQ(commandGroup("loadkestrovane"), "kestrovane");

    // Running it, by either name, shows nothing but the next prompt. An
    // Enter first brings the command line to a fresh prompt.
    std::vector<std::string> modules = host::loadedModules();
    int commands = harness::commandCount();
    ASSERT_TRUE(harness::settle());
    harness::command("\n");
    EXPECT_EQ(harness::command("loadkestrovane\n"), "loadkestrovane\n命令: ");
    EXPECT_EQ(harness::command("loadKV\n"), "loadKV\n命令: ");
    EXPECT_EQ(host::loadedModules(), modules);
    EXPECT_EQ(harness::commandCount(), commands);
    EXPECT_TRUE(g_recorder.asks.empty());
}

TEST(ModuleList, ListedModulesLoadForRealAndOutliveLoader)
{
    LoaderCopy loader(harness::freshDir("real"));
    ASSERT_NE(loader.handle(), nullptr);
    const std::string a = loader.dir() + "\\a.arx";
    const std::string b = loader.dir() + "\\b.arx";
    ASSERT_TRUE(CopyFileA(harness::testPath("ldlisted.arx").c_str(), a.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(harness::testPath("ldlisted.arx").c_str(), b.c_str(), FALSE));
    loader.writeList("// 工具箱\n[a.arx]\n[missing.arx]\n[b.arx]\n");

    EXPECT_EQ(loader.init(), cannotLoad(loader.dir(), { "missing.arx" }));
    std::vector<std::string> modules = host::loadedModules();
    ASSERT_GE(modules.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(modules.end() - 3, modules.end()),
              (std::vector<std::string>{ loader.path(), a, b }));
    for (const std::string& m : { a, b }) {
        auto initCount = (int (*)())(void*)GetProcAddress(GetModuleHandleA(m.c_str()), "ldInitCount");
        ASSERT_NE(initCount, nullptr) << m;
        EXPECT_EQ(initCount(), 1) << m;
    }

    ASSERT_TRUE(loader.unload());
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd("loadkestrovane"), nullptr);
    modules = host::loadedModules();
    ASSERT_GE(modules.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(modules.end() - 2, modules.end()), (std::vector<std::string>{ a, b }));
    EXPECT_NE(GetModuleHandleA(a.c_str()), nullptr);
    EXPECT_NE(GetModuleHandleA(b.c_str()), nullptr);
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(b.c_str(), false));
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(a.c_str(), false));
}

TEST(ModuleList, FolderIsFoundOnceAndSoughtAgainAfterAFailure)
{
    struct Case {
        int failingCall;  // 0: none
        std::vector<std::string> asked;
        std::string shown;
        int calls;
    } cases[] = {
        { 0, { "a.arx", "b.arx", "c.arx" }, "", 2 },
        { 1, {}, kCannotOpen, 1 },
        // The first module is skipped without a message; the second finds the folder.
        { 2, { "b.arx", "c.arx" }, "", 3 },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingCall);
        LoaderCopy loader(harness::freshDir("folder" + std::to_string(n++)));
        ASSERT_NE(loader.handle(), nullptr);
        loader.writeList("[a.arx]\n[b.arx]\n[c.arx]\n");
        loader.recordLoads(false);
        ASSERT_NE(harness::patchImport(loader.handle(), "kernel32.dll", "GetModuleFileNameA",
                                       (void*)flakyGetModuleFileNameA), nullptr);
        g_fileNameCalls = 0;
        g_failingFileNameCall = c.failingCall;
        EXPECT_EQ(loader.init(), c.shown);
        EXPECT_EQ(askedNames(loader.dir()), c.asked);
        EXPECT_EQ(g_fileNameCalls, c.calls);
        EXPECT_NE(acedRegCmds->lookupGlobalCmd("loadkestrovane"), nullptr);
    }
}

TEST(ModuleList, PathsPastTheirBufferAreNeverUsed)
{
    // Paths hold 255 characters: the list's path is the folder, a backslash
    // and "moduleList.dat"; a module's, the folder, a backslash and its name.
    struct Case {
        size_t folderLength;
        std::string list;
        std::vector<std::string> asked;
        std::vector<std::string> reported;
        bool listOpens;
    } cases[] = {
        { 200, "[" + std::string(54, 'q') + "]\n[" + std::string(55, 'p') + "]\n[b.arx]\n",
          { std::string(54, 'q'), "b.arx" }, { std::string(55, 'p') }, true },
        { 240, "[b.arx]\n", { "b.arx" }, {}, true },
        { 241, "[b.arx]\n", {}, {}, false },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folderLength);
        LoaderCopy loader(folderOfLength("deep" + std::to_string(n++), c.folderLength));
        ASSERT_EQ(loader.dir().size(), c.folderLength);
        ASSERT_NE(loader.handle(), nullptr);
        loader.writeList(c.list);
        loader.recordLoads(false);
        std::string shown = loader.init();
        EXPECT_EQ(askedNames(loader.dir()), c.asked);
        EXPECT_EQ(shown, c.listOpens ? cannotLoad(loader.dir(), c.reported) : std::string(kCannotOpen));
    }
}

TEST(ModuleList, ShippedListEndsEveryLineAndNamesModulesOfTheRunnableFolder)
{
    std::string list = harness::readFile(harness::distPath("moduleList.dat"));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back(), '\n');
    LoaderCopy loader(harness::freshDir("shipped"));
    ASSERT_NE(loader.handle(), nullptr);
    loader.writeList(list);
    loader.recordLoads(false);
    EXPECT_EQ(loader.init(), "");
    // Every entry of the shipped list is asked for, in its order: the
    // toolbox's six modules.
    const std::vector<std::string> modules = { "folio.arx",    "palette.arx",  "hubbar.arx",
                                               "stash.arx",    "hovertip.arx", "dbscope.arx" };
    EXPECT_EQ(askedNames(loader.dir()), modules);
    for (const std::string& name : modules)
        EXPECT_NE(GetFileAttributesA(harness::distPath(name).c_str()), INVALID_FILE_ATTRIBUTES) << name;
}
