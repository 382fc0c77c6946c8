// The shell folder tree's own operations that the dialog does not call,
// worked on the dialog's tree.
#include <gtest/gtest.h>

#include <functional>

#include "FolioModule.h"
#include "NewPrjDlg.h"
#include "ShellTreeUser.h"
#include "dialog.h"

using harness::Dialog;
using harness::DialogDriver;

namespace {

class ShellTreeOps : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folio.module());
        CreateDirectoryA((m_dir + "\\甲").c_str(), nullptr);
        CreateDirectoryA((m_dir + "\\乙").c_str(), nullptr);
    }
    // Runs the step on the new-project dialog's tree, walked to the test's
    // folder, then closes the dialog.
    void onTree(const std::function<void(HWND t, CShellTree* tree, HTREEITEM dir)>& step)
    {
        CNewPrjDlg dlg;
        DialogDriver driver;
        driver.then([&](const Dialog& d) {
            tree::EscapeOnFatal closing(d);
            HWND t = d.item(208);
            HTREEITEM dir = tree::walkTo(t, m_dir);
            ASSERT_TRUE(dir);
            step(t, dlg.m_pTree, dir);
            d.key(VK_ESCAPE);
        });
        dlg.DoModal();
        EXPECT_EQ(driver.stepsLeft(), 0u);
    }
    FolioModule m_folio;
    std::string m_dir = harness::freshDir("壳树");
};

struct BoxCall {
    HWND owner = nullptr;
    std::string text, caption;
    UINT type = 0;
    int count = 0;
};
BoxCall s_box;

// The framework's message box, recorded instead of shown.
int WINAPI recordBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    s_box.owner = owner;
    s_box.text = text ? text : "";
    s_box.caption = caption ? caption : "";
    s_box.type = type;
    ++s_box.count;
    return IDOK;
}

}  // namespace

TEST_F(ShellTreeOps, TheSelectedFileSystemFolderGivesItsPath)
{
    BOOL got = FALSE;
    CString path;
    onTree([&](HWND, CShellTree* tree, HTREEITEM) { got = tree->getSelectedPath(path); });
    EXPECT_TRUE(got);
    EXPECT_STREQ(path, m_dir.c_str());
}

TEST_F(ShellTreeOps, AVirtualFolderGivesNoPathAndLeavesTheStringAsItWas)
{
    BOOL got = TRUE;
    CString path = "keep";
    onTree([&](HWND t, CShellTree* tree, HTREEITEM) {
        tree::click(t, tree::child(t, nullptr, "我的电脑"));
        got = tree->getSelectedPath(path);
    });
    EXPECT_FALSE(got);
    EXPECT_STREQ(path, "keep");
}

TEST_F(ShellTreeOps, AnItemKnowsItsFolderAndItsListAndNoItemNeither)
{
    bool folderKnown = false, pidlKnown = false, noneForNull = false;
    onTree([&](HWND, CShellTree* tree, HTREEITEM dir) {
        folderKnown = tree->getItemFolder(dir) != nullptr;
        pidlKnown = tree->getItemPidl(dir) != nullptr;
        noneForNull = !tree->getItemFolder(nullptr) && !tree->getItemPidl(nullptr);
    });
    EXPECT_TRUE(folderKnown);
    EXPECT_TRUE(pidlKnown);
    EXPECT_TRUE(noneForNull);
}

// The full list parsed again from the item's parent and own part is the
// same folder.
TEST_F(ShellTreeOps, TheAbsoluteListOfAnItemIsItsFolder)
{
    std::string again, own;
    onTree([&](HWND t, CShellTree* tree, HTREEITEM dir) {
        TVITEMA item{};
        item.mask = TVIF_PARAM;
        item.hItem = dir;
        SendMessageA(t, TVM_GETITEMA, 0, (LPARAM)&item);
        auto* data = (ShellItemData*)item.lParam;
        ASSERT_TRUE(data);
        LPITEMIDLIST abs = tree->getAbsolutePidl(data->parentFolder, data->relPidl);
        ASSERT_TRUE(abs);
        char a[MAX_PATH] = "", b[MAX_PATH] = "";
        if (SHGetPathFromIDListA(abs, a))
            again = a;
        CoTaskMemFree(abs);
        if (LPITEMIDLIST kept = tree->getItemPidl(dir); kept && SHGetPathFromIDListA(kept, b))
            own = b;
    });
    EXPECT_EQ(again, m_dir);
    EXPECT_EQ(own, m_dir);
}

TEST_F(ShellTreeOps, SiblingsAreFoundByLabelOrByPathAndSelected)
{
    struct Case {
        std::string wanted;
        int by;              // 1: label, 2: path
        BOOL found;
        const char* selected;   // the selected item's label afterwards; null: as before
    } cases[] = {
        { "乙", 1, TRUE, "乙" },
        { m_dir + "\\甲", 2, TRUE, "甲" },
        { "丙", 1, FALSE, nullptr },
        { m_dir + "\\丙", 2, FALSE, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        BOOL found = !c.found;
        std::string before, after;
        onTree([&](HWND t, CShellTree* tree, HTREEITEM dir) {
            before = tree::label(t, tree::selected(t));
            found = tree->searchSiblings(tree::next(t, dir, TVGN_CHILD), c.wanted.c_str(), c.by);
            after = tree::label(t, tree::selected(t));
        });
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(after, c.selected ? std::string(c.selected) : before);
    }
}

TEST_F(ShellTreeOps, AMissingPathIsToldAndSelectsNothing)
{
    harness::ImportPatch box(GetModuleHandleA("afx.dll"), "user32.dll", "MessageBoxA", (void*)recordBox);
    ASSERT_TRUE(box.original());
    s_box = BoxCall();
    const std::string missing = m_dir + "\\无此文件夹";
    HTREEITEM before = nullptr, after = nullptr;
    HWND treeWnd = nullptr;
    CNewPrjDlg dlg;
    DialogDriver driver;
    driver.then([&](const Dialog& d) {
        treeWnd = d.item(208);
        before = tree::selected(treeWnd);
        dlg.m_pTree->selectPath(missing.c_str());
        after = tree::selected(treeWnd);
        d.key(VK_ESCAPE);
    });
    dlg.DoModal();
    EXPECT_EQ(driver.stepsLeft(), 0u);
    EXPECT_EQ(s_box.count, 1);
    EXPECT_EQ(s_box.owner, treeWnd);
    EXPECT_EQ(s_box.caption, "Folder not found");
    EXPECT_EQ(s_box.text, missing);
    EXPECT_EQ(s_box.type, (UINT)MB_ICONHAND);
    EXPECT_EQ(after, before);
}

TEST_F(ShellTreeOps, ASpecialFolderGivesTheTopLevel)
{
    std::vector<std::string> top;
    bool selectedFirst = false;
    CNewPrjDlg dlg;
    DialogDriver driver;
    driver.then([&](const Dialog& d) {
        HWND t = d.item(208);
        dlg.m_pTree->fillFromSpecialFolder(CSIDL_DRIVES);
        top = tree::children(t, nullptr);
        selectedFirst = tree::selected(t) == tree::root(t);
        d.key(VK_ESCAPE);
    });
    dlg.DoModal();
    EXPECT_NE(std::find(top.begin(), top.end(), " (C:)"), top.end());
    EXPECT_EQ(std::find(top.begin(), top.end(), "/"), top.end());
    EXPECT_EQ(std::find(top.begin(), top.end(), "我的电脑"), top.end());
    EXPECT_TRUE(selectedFirst);
}
