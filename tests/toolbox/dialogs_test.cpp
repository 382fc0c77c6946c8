// Chinese typed into the toolbox's dialogs in host.exe, as an input method
// delivers it (one Unicode key event a character): every edit takes it
// whole, and the project and the drawing are made under the typed names.
#include "toolbox.h"

#include "remotetree.h"

namespace {

// From the dialogs' templates.
const int kProjectName = 203, kProjectPath = 204, kShellTree = 208, kDrawingName = 201;

// Names whose GBK second bytes are a backslash and ASCII letters.
const char kProject[] = "淺俓住宅";
const char kDrawing[] = "結構統一層";

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A click into the edit, the text typed, and what the edit then holds.
::testing::AssertionResult typedInto(Toolbox& tb, HWND edit, const std::string& gbk)
{
    // What the dialog was doing (listing a folder the tree opened) is done.
    harness::waitUntilAnswered(GetParent(edit));
    harness::click(edit, 10, 6);
    if (!harness::pumpUntil([&] { return tb.host().focus() == edit; }, 3000))
        return ::testing::AssertionFailure() << "the click gave the edit no focus";
    harness::typeText(harness::utf8FromGbk(gbk));
    if (!harness::pumpUntil([&] { return harness::windowTextUtf8(edit) == harness::utf8FromGbk(gbk); }, 3000))
        return ::testing::AssertionFailure() << "the edit holds \"" << harness::windowTextUtf8(edit) << "\"";
    return ::testing::AssertionSuccess();
}

}  // namespace

using Dialogs = ToolboxTest;

TEST_F(Dialogs, ChineseTypedIntoEachDialogEditArrivesWholeAndNamesWhatIsMade)
{
    std::string base = harness::freshDir("typed names");
    std::string dir = base + "\\" + kProject;
    Toolbox tb;
    ASSERT_TRUE(tb.ready()) << tb.host().printed();
    ASSERT_TRUE(tb.showPage(Toolbox::kProjects));

    // 新建项目 from the menu of the panel's empty space.
    ASSERT_TRUE(tb.chooseInRow(5, 0));
    HWND dialog = nullptr;
    ASSERT_TRUE(harness::pumpUntil([&] { return (dialog = tb.host().findTopLevel(u8"创建新工程")) != nullptr; }));
    harness::RemoteTree tree(GetDlgItem(dialog, kShellTree));
    ASSERT_TRUE(tree.usable());
    ASSERT_NE(nullptr, tree.walkTo(base)) << base << ": " << tree.stoppedAt();
    ASSERT_TRUE(harness::pumpUntil(
        [&] { return harness::windowTextUtf8(GetDlgItem(dialog, kProjectPath)) == harness::utf8FromGbk(base); }, 3000));
    EXPECT_TRUE(typedInto(tb, GetDlgItem(dialog, kProjectName), kProject));
    harness::keys({ VK_RETURN });
    EXPECT_TRUE(harness::pumpUntil([&] { return exists(dir + "\\" + kProject + ".prj"); })) << dir;
    ASSERT_TRUE(harness::pumpUntil([&] { return !IsWindow(dialog); }, 3000));

    // 新建图 from the menu of 平面图, the project's fourth row.
    ASSERT_TRUE(tb.chooseInRow(3, 0));
    ASSERT_TRUE(
        harness::pumpUntil([&] { return (dialog = tb.host().findTopLevel(u8"添加新图形文件到项目")) != nullptr; }));
    EXPECT_TRUE(typedInto(tb, GetDlgItem(dialog, kDrawingName), kDrawing));
    harness::keys({ VK_RETURN });
    EXPECT_TRUE(harness::pumpUntil([&] { return exists(dir + "\\平面图\\" + kDrawing + ".dwg"); })) << dir;
    harness::removeTree(base);
}
