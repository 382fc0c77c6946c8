// The palette module's start-up: it loads only with both bitmap libraries
// and a menu file that holds a bar, and says so only when the menu file
// cannot be opened (in a message box shown while the loader lock is held).
#include <gtest/gtest.h>

#include "dialog.h"
#include "harness.h"
#include "hostcore.h"
#include "palettetest.h"

using palettetest::ModuleCopy;

namespace {

const char kMenu[] = "**[root]\n[直线][^C^CLINE ][画直线][][][Acad_Line][]\n";

std::string boxText(const harness::DialogRecord& box)
{
    for (const auto& t : box.texts)
        if (!t.second.empty() && t.second != "确定" && t.second != "OK")
            return t.second;
    return "";
}

TEST(PaletteModule, LoadsWithBothLibrariesAndABar)
{
    harness::DialogDriver driver;
    ModuleCopy copy("pal_load", kMenu);
    EXPECT_NE(copy.load(), nullptr);
    EXPECT_TRUE(driver.closed().empty());
}

TEST(PaletteModule, RefusesToLoadWithoutABitmapLibraryAndSaysNothing)
{
    struct { const char* what; ModuleCopy::Libraries libraries; } cases[] = {
        { "without ResThis.dll", ModuleCopy::kNoResThis },
        { "without ResAcad.dll", ModuleCopy::kNoResAcad },
    };
    for (auto& c : cases) {
        harness::DialogDriver driver;
        host::clearAssertions();
        ModuleCopy copy("pal_nolib", kMenu, c.libraries);
        EXPECT_EQ(copy.load(), nullptr) << c.what;
        EXPECT_TRUE(driver.closed().empty()) << c.what;
        EXPECT_EQ(palettetest::assertionsSeen(), std::vector<std::string>{ "0@palette.cpp" }) << c.what;
    }
}

// A menu file that would be reported if it were read: without ResThis.dll
// the module stops before the menu file.
TEST(PaletteModule, WithoutResThisTheMenuFileIsNotRead)
{
    harness::DialogDriver driver;
    ModuleCopy copy("pal_nolib_nomenu", nullptr, ModuleCopy::kNoResThis);
    ASSERT_TRUE(CreateDirectoryA((copy.dir() + "\\menu.dat").c_str(), nullptr));
    EXPECT_EQ(copy.load(), nullptr);
    EXPECT_TRUE(driver.closed().empty());
}

TEST(PaletteModule, AMenuFileThatCannotBeOpenedIsReportedAndRefusesTheLoad)
{
    struct { const char* what; bool asFolder; } cases[] = { { "missing", false }, { "a folder", true } };
    for (auto& c : cases) {
        harness::DialogDriver driver;
        driver.then([](const harness::Dialog& box) { box.click(IDOK); });
        ModuleCopy copy("pal_nomenu", nullptr);
        if (c.asFolder)
            ASSERT_TRUE(CreateDirectoryA((copy.dir() + "\\menu.dat").c_str(), nullptr));
        EXPECT_EQ(copy.load(), nullptr) << c.what;
        ASSERT_EQ(driver.closed().size(), 1u) << c.what;
        EXPECT_EQ(driver.closed()[0].caption, "打开文件错误");
        EXPECT_EQ(boxText(driver.closed()[0]), "不能打开菜单文件！");
    }
}

TEST(PaletteModule, AMenuFileWithoutABarRefusesTheLoadSilently)
{
    harness::DialogDriver driver;
    ModuleCopy copy("pal_nobar", "// no bar\n[a][b]\n**[root]");
    EXPECT_EQ(copy.load(), nullptr);
    EXPECT_TRUE(driver.closed().empty());
}

TEST(PaletteModule, TheShippedMenuFileLoads)
{
    harness::DialogDriver driver;
    ModuleCopy copy("pal_shipped", harness::readFile(harness::distPath("menu.dat")).c_str());
    EXPECT_NE(copy.load(), nullptr);
    EXPECT_TRUE(driver.closed().empty());
}

}  // namespace
