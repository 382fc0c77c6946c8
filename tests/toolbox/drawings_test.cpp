// The bar is alive while a drawing is open: two project drawings open in
// host.exe, closed one after the other from the project panel's menu
// (打开||关闭), leave the bar enabled until the last one goes.
#include "toolbox.h"

#include <commctrl.h>

#include "PrjBytes.h"
#include "dbmain.h"

namespace {

const int kNameCombo = 0x47c;   // the file dialog's file name

// GBK names whose second byte is a backslash or an ASCII letter.
const char kProject[] = "淺俓住宅";
const char* const kPlans[] = { "結構一層", "統二層" };

// The drawing's view, a child of the host's frame titled with its path.
bool viewOpen(Toolbox& tb, const std::string& utf8Path) { return tb.host().findChild(nullptr, utf8Path.c_str()); }

}  // namespace

using OpenDrawings = ToolboxTest;

TEST_F(OpenDrawings, ClosingOneOfTwoFromThePanelLeavesTheBarEnabledClosingTheLastDisablesIt)
{
    std::string dir = harness::freshDir("bar alive") + "\\" + kProject;
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((dir + "\\平面图").c_str(), nullptr));
    std::string paths[2];
    for (int i = 0; i < 2; ++i) {
        paths[i] = dir + "\\平面图\\" + kPlans[i] + ".dwg";
        AcDbDatabase db(true, true);
        ASSERT_EQ(Acad::eOk, db.saveAs(paths[i].c_str()));
    }
    // As the host prints them and its views show them.
    const std::string shown[2] = { harness::utf8FromGbk(paths[0]), harness::utf8FromGbk(paths[1]) };
    std::string prj = dir + "\\" + kProject + ".prj";
    ASSERT_TRUE(harness::writeFile(
        prj, PrjBytes().str(kProject).i32(2).folder(3, "平面图", { kPlans[0], kPlans[1] }).folder(8, "其他文档").bytes()));

    Toolbox tb;
    ASSERT_TRUE(tb.ready()) << tb.host().printed();
    // The start-up drawing goes; the two project drawings come.
    size_t from = tb.host().printed().size();
    tb.host().postLines("CLOSE\nOPEN\n" + shown[0] + "\nOPEN\n" + shown[1] + "\n");
    ASSERT_TRUE(harness::pumpUntil([&] { return viewOpen(tb, shown[0]) && viewOpen(tb, shown[1]); }))
        << tb.host().printed().substr(from);
    ASSERT_TRUE(harness::pumpUntil([&] { return IsWindowEnabled(tb.bar()) != FALSE; }, 3000));

    // The project opened from the panel's menu of empty space (打开项目).
    ASSERT_TRUE(harness::bringToFront(tb.host().frame()));
    ASSERT_TRUE(tb.showPage(Toolbox::kProjects));
    ASSERT_TRUE(tb.chooseInRow(5, 1));
    HWND dialog = nullptr;
    ASSERT_TRUE(harness::pumpUntil([&] { return (dialog = tb.host().findTopLevel(u8"打开项目文件")) != nullptr; }));
    HWND combo = GetDlgItem(dialog, kNameCombo);
    HWND inner = FindWindowExA(combo, nullptr, "ComboBox", nullptr);
    HWND name = FindWindowExA(inner ? inner : combo, nullptr, "Edit", nullptr);
    ASSERT_NE(nullptr, name);
    SendMessageW(name, WM_SETTEXT, 0, (LPARAM)harness::wideFromGbk(prj).c_str());
    ASSERT_TRUE(harness::pumpUntil([&] { return harness::windowTextUtf8(name) == harness::utf8FromGbk(prj); }, 3000));
    // Enter goes where the focus is: the dialog up and its name edit taking keys.
    ASSERT_TRUE(harness::pumpUntil([&] { return tb.host().focus() == name; }, 3000))
        << "the focus is not in the file name";
    harness::keys({ VK_RETURN });
    HWND tree = tb.projectTree();
    ASSERT_TRUE(harness::pumpUntil([&] { return SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 5; }))
        << SendMessageA(tree, TVM_GETCOUNT, 0, 0);
    // Rows: the project, 平面图 (opened with the Right key), its two
    // drawings, 其他文档.
    ASSERT_TRUE(harness::pumpUntil([&] {
        return !IsWindow(dialog) && GetForegroundWindow() == tb.host().frame();
    }, 3000));
    int h = (int)SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0);
    HTREEITEM root = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    HTREEITEM plans = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)root);
    harness::click(tree, 60, h + h / 2);
    ASSERT_TRUE(harness::pumpUntil([&] { return tb.host().focus() == tree && caret(tree) == plans; }, 3000))
        << "focus in the tree " << (tb.host().focus() == tree) << ", 平面图 selected " << (caret(tree) == plans);
    harness::keys({ VK_RIGHT });
    ASSERT_TRUE(harness::pumpUntil([&] {
        HTREEITEM first = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0);
        int visible = 0;
        for (HTREEITEM i = first; i; i = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, (LPARAM)i))
            ++visible;
        return visible == 5;
    }, 3000));

    from = tb.host().printed().size();
    ASSERT_TRUE(tb.chooseInRow(2, 0));
    ASSERT_TRUE(harness::pumpUntil([&] { return !viewOpen(tb, shown[0]); }))
        << "the first drawing stays open; the host printed: " << tb.host().printed().substr(from);
    harness::waitUntilAnswered(tb.host().frame());
    EXPECT_EQ(5, SendMessageA(tree, TVM_GETCOUNT, 0, 0)) << "closing keeps the drawing in the project";
    EXPECT_TRUE(viewOpen(tb, shown[1]));
    EXPECT_TRUE(IsWindowEnabled(tb.bar())) << "a drawing is still open";

    ASSERT_TRUE(tb.chooseInRow(3, 0));
    ASSERT_TRUE(harness::pumpUntil([&] { return !viewOpen(tb, shown[1]); })) << "the last drawing stays open";
    EXPECT_TRUE(harness::pumpUntil([&] { return !IsWindowEnabled(tb.bar()); }, 3000));
}
