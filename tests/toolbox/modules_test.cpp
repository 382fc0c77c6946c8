// One module, one load: hubbar.arx named again by another name of its file,
// while the toolbox runs, is the module already loaded.
#include "toolbox.h"

#include <functional>
#include <vector>

namespace {

// A second name of dist's hubbar.arx in a folder of its own.
std::string hardLink(const std::string& folder, const std::string& name)
{
    std::string dir = harness::freshDir(folder);
    std::string link = dir + "\\" + name;
    if (!CreateHardLinkA(link.c_str(), harness::distPath("hubbar.arx").c_str(), nullptr))
        return "";
    return link;
}

std::string shortName(const std::string& path)
{
    char buf[MAX_PATH] = "";
    DWORD n = GetShortPathNameA(path.c_str(), buf, sizeof buf);
    return n && n < sizeof buf ? std::string(buf, n) : "";
}

// Runs the ARX command with its two answers, as typed; what it printed
// until the next prompt.
std::string arx(harness::HostProcess& host, const char* option, const std::string& gbkPath)
{
    size_t from = host.printed().size();
    std::string path = harness::utf8FromGbk(gbkPath);
    host.postLines("ARX\n" + std::string(option) + "\n" + path + "\n");
    // The prompt comes back after the answer's echo.
    harness::pumpUntil([&] {
        const std::string& out = host.printed();
        size_t at = out.find(path, from);
        return at != std::string::npos && out.find(u8"命令: ", at) != std::string::npos;
    });
    return host.printed().substr(from);
}

struct OtherName {
    const char* what;
    std::function<std::string()> make;   // GBK path; empty when it cannot be made
};

}  // namespace

using ModuleLoads = ToolboxTest;

TEST_F(ModuleLoads, HubbarLoadedAgainUnderAnotherNameKeepsOneBarAndUnloadsOnce)
{
    const OtherName names[] = {
        { "a link in a folder of GBK names", [] { return hardLink("淺俓", "結統.arx"); } },
        { "a link's short name", [] { return shortName(hardLink("long folder name", "the hub bar module.arx")); } },
        { "another path form", [] { return harness::distDir() + "\\.\\..\\dist\\HUBBAR.ARX"; } },
    };
    int tried = 0;
    for (const OtherName& n : names) {
        std::string other = n.make();
        ASSERT_FALSE(other.empty()) << n.what;
        Toolbox tb;
        ASSERT_TRUE(tb.ready()) << n.what << tb.host().printed();
        ASSERT_EQ(1, tb.barsTitled(Toolbox::kBarTitle)) << n.what;
        ++tried;

        std::string load = arx(tb.host(), "L", other);
        EXPECT_EQ(std::string::npos, load.find("register")) << n.what << load;
        EXPECT_EQ(1, tb.barsTitled(Toolbox::kBarTitle)) << n.what << load;

        std::string first = arx(tb.host(), "U", other);
        EXPECT_NE(std::string::npos, first.find(u8"已卸载")) << n.what << first;
        EXPECT_TRUE(harness::pumpUntil([&] { return tb.barsTitled(Toolbox::kBarTitle) == 0; }, 3000)) << n.what;

        std::string second = arx(tb.host(), "U", harness::distPath("hubbar.arx"));
        EXPECT_NE(std::string::npos, second.find(u8"未加载")) << n.what << second;
        EXPECT_EQ(std::string::npos, second.find(u8"已卸载")) << n.what << second;
    }
    EXPECT_EQ(tried, 3);
}
