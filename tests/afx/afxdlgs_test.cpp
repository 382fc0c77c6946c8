// The file dialog, driven as a window inside its own modal loop.
#include <gtest/gtest.h>

#include <afxdlgs.h>

#include <string>
#include <vector>

#include "dialog.h"
#include "harness.h"
#include "typing.h"

namespace {

const int kTypeCombo = 0x470;      // cmb1: the file types
const int kNameCombo = 0x47c;      // cmb13: the file name
const int kReadOnlyCheck = 0x410;  // chx1

// What the user sees of the dialog when it shows.
struct Seen {
    std::string caption;
    HWND owner = nullptr;
    std::vector<std::string> types;
    bool readOnlyShown = true;
    bool sizable = false;
};

Seen look(const harness::Dialog& d)
{
    Seen s;
    s.caption = d.caption();
    s.owner = GetWindow(d.hwnd(), GW_OWNER);
    s.types = d.comboTexts(kTypeCombo);
    s.readOnlyShown = IsWindowVisible(d.item(kReadOnlyCheck));
    s.sizable = (GetWindowLongA(d.hwnd(), GWL_STYLE) & WS_THICKFRAME) != 0;
    return s;
}

HWND nameEdit(const harness::Dialog& d)
{
    HWND combo = d.item(kNameCombo);
    HWND inner = FindWindowExA(combo, nullptr, "ComboBox", nullptr);
    return FindWindowExA(inner ? inner : combo, nullptr, "Edit", nullptr);
}

}  // namespace

TEST(FileDialog, ShowsTheCallersTitleFilterAndFlagsOwnedByTheMainFrame)
{
    std::string dir = harness::freshDir("filedlg");
    ASSERT_TRUE(harness::writeFile(dir + "\\新项目.prj", "prj"));
    Seen seen;
    harness::DialogDriver driver;
    driver.then([&](const harness::Dialog& d) {
        seen = look(d);
        harness::typeInto(nameEdit(d), dir + "\\新项目");
        d.click(IDOK);
    });
    // "億" ends in the byte of "|": the filter is split by characters.
    CFileDialog dlg(TRUE, "prj", nullptr, 0x800006, "項目億(*.prj)|*.prj|所有文件(*.*)|*.*||");
    dlg.m_ofn.lpstrTitle = "打开项目文件";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seen.caption, "打开项目文件");
    EXPECT_EQ(seen.owner, host::mainFrame());
    EXPECT_EQ(seen.types, (std::vector<std::string>{ "項目億(*.prj)", "所有文件(*.*)" }));
    EXPECT_FALSE(seen.readOnlyShown);
    EXPECT_TRUE(seen.sizable);
    // The default extension finds the file named without one.
    EXPECT_STREQ(dlg.GetPathName(), (dir + "\\新项目.prj").c_str());
    EXPECT_STREQ(dlg.GetFileName(), "新项目.prj");
}

TEST(FileDialog, CancelLeavesNoPathAndAParentOwnsIt)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, "child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr));
    HWND owner = nullptr;
    harness::DialogDriver driver;
    driver.then([&](const harness::Dialog& d) {
        owner = GetWindow(d.hwnd(), GW_OWNER);
        d.click(IDCANCEL);
    });
    CFileDialog dlg(TRUE, nullptr, nullptr, 0x800006, "所有文件(*.*)|*.*||", &child);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(owner, parent.m_hWnd);
    EXPECT_STREQ(dlg.GetPathName(), "");
    child.DestroyWindow();
    parent.DestroyWindow();
}
