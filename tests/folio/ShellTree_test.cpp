// The shell folder tree's own operations that the dialog does not call,
// worked on the dialog's tree.
#include <gtest/gtest.h>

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

TEST_F(ShellTreeOps, PathsFoldersAndListsOfItems)
{
    BOOL fsPath = FALSE, virtualPath = TRUE;
    CString path, unchanged = "keep";
    bool folderKnown = false, pidlKnown = false, noneForNull = false, sameAbsolute = false;
    BOOL byLabel = FALSE, byPath = FALSE, missing = TRUE;
    std::string selectedByLabel, selectedByPath;
    CNewPrjDlg dlg;
    DialogDriver driver;
    driver.then([&](const Dialog& d) {
        tree::EscapeOnFatal closing(d);
        HWND t = d.item(208);
        CShellTree* tree = dlg.m_pTree;
        HTREEITEM dir = tree::walkTo(t, m_dir);
        ASSERT_TRUE(dir);
        fsPath = tree->getSelectedPath(path);
        folderKnown = tree->getItemFolder(dir) != nullptr;
        LPITEMIDLIST abs = tree->getItemPidl(dir);
        pidlKnown = abs != nullptr;
        noneForNull = !tree->getItemFolder(nullptr) && !tree->getItemPidl(nullptr);
        // The full list parsed again from the item's name is the same folder.
        TVITEMA item{};
        item.mask = TVIF_PARAM;
        item.hItem = dir;
        SendMessageA(t, TVM_GETITEMA, 0, (LPARAM)&item);
        auto* data = (ShellItemData*)item.lParam;
        LPITEMIDLIST again = tree->getAbsolutePidl(data->parentFolder, data->relPidl);
        char a[MAX_PATH] = "", b[MAX_PATH] = "";
        sameAbsolute = again && SHGetPathFromIDListA(again, a) && SHGetPathFromIDListA(abs, b) && strcmp(a, b) == 0;
        CoTaskMemFree(again);

        HTREEITEM first = tree::next(t, dir, TVGN_CHILD);
        byLabel = tree->searchSiblings(first, "乙", 1);
        selectedByLabel = tree::label(t, tree::selected(t));
        byPath = tree->searchSiblings(first, (m_dir + "\\甲").c_str(), 2);
        selectedByPath = tree::label(t, tree::selected(t));
        missing = tree->searchSiblings(first, "丙", 1);

        tree::click(t, tree::child(t, nullptr, "我的电脑"));
        virtualPath = tree->getSelectedPath(unchanged);
        d.key(VK_ESCAPE);
    });
    dlg.DoModal();
    EXPECT_TRUE(fsPath);
    EXPECT_STREQ(path, m_dir.c_str());
    EXPECT_TRUE(folderKnown);
    EXPECT_TRUE(pidlKnown);
    EXPECT_TRUE(noneForNull);
    EXPECT_TRUE(sameAbsolute);
    EXPECT_TRUE(byLabel);
    EXPECT_EQ(selectedByLabel, "乙");
    EXPECT_TRUE(byPath);
    EXPECT_EQ(selectedByPath, "甲");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(virtualPath);
    EXPECT_STREQ(unchanged, "keep");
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
