// The project panel in the host: its tree, layout, keys and context menus.
#include "panelTest.h"

#include "accmd.h"
#include "acdocman.h"
#include "dialog.h"
#include "menu.h"
#include "shots.h"

using Panel = PanelTest;

TEST_F(Panel, IsMadeFromFolioOwnTemplateWithTheTreeBelowTheToolbar)
{
    // The test executable holds a dialog 200 of its own, which the chain
    // would find first without folio's resources made current.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(200), (LPCSTR)RT_DIALOG), GetModuleHandleA(nullptr));
    char cls[32] = "";
    GetClassNameA(GetDlgItem(*m_panel, 200), cls, sizeof cls);
    EXPECT_STREQ(cls, "SysTreeView32");
    EXPECT_EQ(GetDlgItem(*m_panel, 999), nullptr);
    EXPECT_EQ(m_panel->GetStyle() & (WS_CHILD | WS_CAPTION), (DWORD)WS_CHILD);
    EXPECT_EQ(CFolioDlg::getTheDlg(), m_panel.get());
}

TEST_F(Panel, TheTreeFillsTheClientAreaBelowTheToolbarAtEverySize)
{
    for (CSize size : { CSize(260, 420), CSize(180, 300), CSize(400, 200) }) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        m_panel->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        CRect barRect, treeRect, client;
        GetWindowRect(bar(), &barRect);
        GetWindowRect(tree(), &treeRect);
        m_panel->ScreenToClient(&treeRect);
        m_panel->GetClientRect(&client);
        EXPECT_EQ(client.Size(), size);
        EXPECT_GT(barRect.Height(), 16);
        EXPECT_EQ(treeRect, CRect(0, barRect.Height(), client.right, client.bottom));
    }
}

TEST_F(Panel, AsksTheHostToLeaveItTheKeyboardFocus)
{
    EXPECT_EQ(m_panel->SendMessage(0x7101), TRUE);
}

TEST_F(Panel, AProjectFromAFileShowsEveryEntryClosed)
{
    show("工程.prj", threeKindsProject());
    std::vector<std::string> expected = {
        "0 工程 1/1 0",
        "1 楼层模型 2/2 1", "2 一层 5/5 -5",
        "1 平面图 3/3 3", "2 首层平面 7/7 -7", "2 二层平面 7/7 -7",
        "1 其他文档 4/4 8", "2 说明.doc 9/9 -9",
    };
    EXPECT_EQ(items(), expected);
    HTREEITEM root = m_panel->m_prjTree.GetRootItem();
    EXPECT_TRUE(m_panel->m_prjTree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(m_panel->m_prjTree.GetItemData(root), (DWORD_PTR)*m_panel->m_prjSet.begin());
}

TEST_F(Panel, KindsTwoAndFourToSevenChooseTheirImagesByTheSameRule)
{
    show("其他.prj", PrjBytes().str("其他").i32(3).folder(2, "组合模型", { "甲" }).folder(6, "总图", { "乙" })
                         .folder(7, "其他", {}).bytes());
    EXPECT_EQ(items(), (std::vector<std::string>{ "0 其他 1/1 0", "1 组合模型 2/2 2", "2 甲 5/5 -5",
                                                  "1 总图 3/3 6", "2 乙 7/7 -7", "1 其他 3/3 7" }));
}

TEST_F(Panel, EnterAndEscapeInTheTreeChangeNothing)
{
    show("工程.prj", threeKindsProject());
    HTREEITEM entry = find("首层平面");
    m_panel->m_prjTree.SelectItem(entry);
    m_panel->m_prjTree.SetFocus();
    ASSERT_EQ(GetFocus(), tree());
    std::vector<std::string> before = items();
    int step = 0;
    for (UINT vk : { VK_RETURN, VK_ESCAPE, VK_RETURN }) {
        SCOPED_TRACE("key " + std::to_string(step++) + (vk == VK_RETURN ? ", Enter" : ", Escape"));
        harness::InputWatch watch(tree());
        harness::keys({ (WORD)vk });
        ASSERT_TRUE(watch.pumpUntilTaken(WM_KEYUP, vk)) << watch.takenText();
        EXPECT_TRUE(m_panel->IsWindowVisible());
        EXPECT_TRUE(IsWindow(tree()));
        EXPECT_EQ(items(), before);
        EXPECT_EQ(m_panel->m_prjTree.GetSelectedItem(), entry);
        EXPECT_EQ(GetFocus(), tree());
    }
    // Other keys still reach the tree.
    harness::keys({ (WORD)VK_DOWN });
    EXPECT_TRUE(harness::pumpUntil([&] { return m_panel->m_prjTree.GetSelectedItem() == find("二层平面"); }));
}

TEST_F(Panel, RightClickOnEmptySpaceOffersNewAndOpenAndKeepsTheSelection)
{
    show("工程.prj", threeKindsProject());
    HTREEITEM entry = find("一层");
    m_panel->m_prjTree.SelectItem(entry);
    CRect client;
    m_panel->m_prjTree.GetClientRect(&client);
    harness::MenuDriver menu(0);
    at(harness::rightClick, tree(), CPoint(client.CenterPoint().x, client.bottom - 5));
    ASSERT_TRUE(harness::pumpUntil([&] { return menu.shown(); }));
    settle();
    EXPECT_EQ(menu.texts(), (std::vector<std::string>{ "新建项目", "打开项目" }));
    EXPECT_EQ(menu.items()[0].id, 32772u);
    EXPECT_EQ(menu.items()[1].id, 32773u);
    EXPECT_EQ(m_panel->m_prjTree.GetSelectedItem(), entry);
}

TEST_F(Panel, RightClickOnAProjectSelectsItSoCloseClosesThatOne)
{
    show("甲.prj", threeKindsProject());
    show("乙.prj", PrjBytes().str("第二").i32(1).folder(3, "平面图", { "X" }).bytes());
    m_panel->m_prjTree.SelectItem(find("一层"));
    HTREEITEM second = find("第二");
    {
        harness::MenuDriver menu(32769);
        menu.shootAs("folio-menu-project");
        at(harness::rightClick, tree(), centreOf(second));
        ASSERT_TRUE(harness::pumpUntil([&] { return menu.shown(); }));
        settle();
        EXPECT_EQ(menu.texts(), (std::vector<std::string>{ "保存项目", "关闭项目", "保存所有项目", "关闭所有项目" }));
    }
    EXPECT_EQ(find("第二"), nullptr);
    EXPECT_NE(find("工程"), nullptr);
    EXPECT_EQ(m_panel->m_prjSet.size(), 1u);
}

TEST_F(Panel, CategoryMenusFollowTheKind)
{
    // One category of every kind, and one of a kind outside 1 to 8.
    PrjBytes bytes;
    bytes.str("全部").i32(9);
    const char* names[] = { "k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8" };
    for (int kind : { 1, 2, 3, 4, 5, 6, 7, 8, 9 })
        bytes.folder(kind, names[kind % 9], { "e" });
    show("全部.prj", bytes.bytes());
    std::vector<HMENU> popups;
    struct { const char* name; std::vector<std::string> texts; } cases[] = {
        { "k1", { "新建图", "添加图" } }, { "k2", { "新建图", "添加图" } }, { "k3", { "新建图", "添加图" } },
        { "k4", { "新建图", "添加图" } }, { "k5", { "新建图", "添加图" } }, { "k6", { "新建图", "添加图" } },
        { "k7", { "新建图", "添加图" } }, { "k8", { "添加文档" } }, { "k0", {} },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HTREEITEM item = find(c.name);
        ASSERT_NE(item, nullptr);
        harness::MenuDriver menu(0);
        harness::InputWatch watch(tree());
        at(harness::rightClick, tree(), centreOf(item));
        // Where no menu may come, the click is handled first.
        ASSERT_TRUE(watch.pumpUntilTaken(WM_RBUTTONUP)) << watch.takenText();
        if (!c.texts.empty()) {
            EXPECT_TRUE(harness::pumpUntil([&] { return menu.shown(); }));
            settle();
        }
        EXPECT_EQ(menu.texts(), c.texts);
        if (!c.texts.empty()) {
            EXPECT_EQ(m_panel->m_prjTree.GetSelectedItem(), item);
        }
    }
    std::vector<UINT> ids;
    {
        harness::MenuDriver menu(0);
        menu.shootAs("folio-menu-category");
        at(harness::rightClick, tree(), centreOf(find("k3")));
        ASSERT_TRUE(harness::pumpUntil([&] { return menu.shown(); }));
        for (auto& item : menu.items())
            ids.push_back(item.id);
    }
    EXPECT_EQ(ids, (std::vector<UINT>{ 32771, 32790 }));
}

TEST_F(Panel, EntryMenusFollowTheirCategoryKind)
{
    show("工程.prj", threeKindsProject());
    for (const char* category : { "楼层模型", "平面图", "其他文档" })
        m_panel->m_prjTree.Expand(find(category), TVE_EXPAND);
    struct { const char* entry; std::vector<std::string> texts; std::vector<UINT> ids; } cases[] = {
        { "一层", { "打开||关闭", "从项目中删除" }, { 32796, 32798 } },
        { "首层平面", { "打开||关闭", "从项目中删除" }, { 32796, 32798 } },
        { "说明.doc", { "打开", "从项目中删除" }, { 32797, 32798 } },
    };
    for (auto& c : cases) {
        HTREEITEM item = find(c.entry);
        harness::MenuDriver menu(0);
        menu.shootAs(std::string("folio-menu-entry-") + (c.ids[0] == 32797 ? "document" : "drawing"));
        at(harness::rightClick, tree(), centreOf(item));
        ASSERT_TRUE(harness::pumpUntil([&] { return menu.shown(); })) << c.entry;
        settle();
        EXPECT_EQ(menu.texts(), c.texts) << c.entry;
        std::vector<UINT> ids;
        for (auto& i : menu.items())
            ids.push_back(i.id);
        EXPECT_EQ(ids, c.ids) << c.entry;
        EXPECT_EQ(m_panel->m_prjTree.GetSelectedItem(), item);
    }
}

TEST_F(Panel, DoubleClickLeavesTheTreeItsOwnHandling)
{
    show("工程.prj", threeKindsProject());
    HTREEITEM category = find("平面图");
    CTreeCtrl& t = m_panel->m_prjTree;
    t.Expand(category, TVE_EXPAND);
    ASSERT_TRUE(t.GetItemState(category, TVIS_EXPANDED) & TVIS_EXPANDED);
    std::vector<std::string> before = items();
    // The tree still expands and collapses on a double-click: the panel
    // marks the notification as not handled.
    at(harness::doubleClick, tree(), centreOf(category));
    EXPECT_TRUE(harness::pumpUntil([&] { return !(t.GetItemState(category, TVIS_EXPANDED) & TVIS_EXPANDED); }));
    settle();
    EXPECT_EQ(items(), before);
    t.Expand(category, TVE_EXPAND);
    // The entries' files do not exist: opening one reports it, in a box
    // that takes the rest of the double-click.
    struct {
        const char* text;
        size_t boxes;
    } cases[] = { { "工程", 0 }, { "首层平面", 1 }, { "说明.doc", 1 } };
    for (auto& c : cases) {
        SCOPED_TRACE(harness::utf8FromGbk(c.text));
        // A double-click on the project folds it: each item is shown again
        // before its own.
        HTREEITEM item = find(c.text);
        t.EnsureVisible(item);
        CRect shown;
        ASSERT_TRUE(t.GetItemRect(item, &shown, TRUE));
        harness::DialogDriver driver;
        size_t boxes = 0;
        auto answer = [&](const harness::Dialog& d) {
            ++boxes;
            d.click(IDOK);
        };
        driver.then(answer).then(answer);
        harness::InputWatch watch(tree());
        at(harness::doubleClick, tree(), centreOf(item));
        ASSERT_TRUE(watch.pumpUntilTaken(WM_LBUTTONDBLCLK)) << watch.takenText();
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(items(), before);
    }
}

// Two projects shown, and the toolbar's buttons pressed with the mouse.
class PanelToolbar : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        first = show("甲.prj", threeKindsProject());
        ASSERT_NE(first, nullptr);
        ASSERT_NE(show("乙.prj", PrjBytes().str("第二").i32(1).folder(3, "平面图", { "X" }).bytes()), nullptr);
        path = first->m_fullName.get();
        bytes = harness::readFile(path);
        GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &written);
    }

    // A click on the button of the command, handled with what it set going.
    void press(UINT id)
    {
        CToolBarCtrl& tb = m_panel->m_toolBar;
        CRect r;
        ASSERT_TRUE(tb.GetItemRect(tb.CommandToIndex(id), &r)) << id;
        harness::InputWatch watch(bar());
        at(harness::click, bar(), r.CenterPoint());
        ASSERT_TRUE(watch.pumpUntilTaken(WM_LBUTTONUP)) << "button " << id << ", " << watch.takenText();
    }

    // The first project's file is as it was: same bytes, same time.
    void expectFirstUnwritten()
    {
        WIN32_FILE_ATTRIBUTE_DATA now{};
        GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &now);
        EXPECT_EQ(CompareFileTime(&written.ftLastWriteTime, &now.ftLastWriteTime), 0);
        EXPECT_EQ(harness::readFile(path), bytes);
    }

    CProject* first = nullptr;
    std::string path, bytes;
    WIN32_FILE_ATTRIBUTE_DATA written{};
};

// Both save buttons write nothing: every change is on disk already.
TEST_F(PanelToolbar, BothSaveButtonsWriteNothing)
{
    std::vector<std::string> before = items();
    for (UINT id : { 103u, 104u }) {
        SCOPED_TRACE("button " + std::to_string(id));
        press(id);
        expectFirstUnwritten();
        EXPECT_EQ(items(), before);
    }
}

TEST_F(PanelToolbar, CloseClosesTheProjectOfTheSelectedEntry)
{
    m_panel->m_prjTree.SelectItem(find("X"));
    press(105);
    EXPECT_EQ(find("第二"), nullptr);
    EXPECT_NE(find("工程"), nullptr);
    EXPECT_EQ(m_panel->m_prjSet.size(), 1u);
}

TEST_F(PanelToolbar, CloseWithNothingSelectedClosesNothing)
{
    std::vector<std::string> before = items();
    m_panel->m_prjTree.SelectItem(nullptr);
    ASSERT_EQ(m_panel->m_prjTree.GetSelectedItem(), nullptr);
    press(105);
    EXPECT_EQ(items(), before);
    EXPECT_EQ(m_panel->m_prjSet.size(), 2u);
}

TEST_F(PanelToolbar, CloseAllEmptiesThePanelAndWritesNothing)
{
    press(106);
    EXPECT_EQ(m_panel->m_prjTree.GetCount(), 0u);
    EXPECT_TRUE(m_panel->m_prjSet.empty());
    expectFirstUnwritten();
}

namespace {

int g_commandRuns = 0;
void nothingCommand() { ++g_commandRuns; }

}  // namespace

TEST_F(Panel, KeepsTheKeyboardFocusThatTheHostWouldTakeBack)
{
    show("工程.prj", threeKindsProject());
    acedRegCmds->addCommand("KVPANEL", "KVPANELNOP", "KVPANELNOP", ACRX_CMD_MODAL, nothingCommand);
    // A field of the bar beside the panel does not ask to keep the focus.
    CWnd edit;
    edit.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, m_bar, (HMENU)77);
    struct { HWND clicked; bool kept; } cases[] = { { tree(), true }, { edit.m_hWnd, false } };
    for (auto& c : cases) {
        POINT p = c.clicked == tree() ? centreOf(find("工程")) : POINT{ 10, 10 };
        if (c.clicked != tree())
            ::BringWindowToTop(edit.m_hWnd);
        at(harness::click, c.clicked, p);
        ASSERT_TRUE(harness::pumpUntil([&] { return GetFocus() == c.clicked; }));
        int runs = g_commandRuns;
        acDocManager->sendStringToExecute(acDocManager->curDocument(), "KVPANELNOP ", false, true, true);
        harness::settle();
        settle();
        EXPECT_EQ(g_commandRuns, runs + 1);
        EXPECT_EQ(GetFocus() == c.clicked, c.kept);
        EXPECT_EQ(GetFocus() == host::commandInput(), !c.kept);
    }
    edit.DestroyWindow();
    acedRegCmds->removeGroup("KVPANEL");
}

TEST_F(Panel, ShowsItsImagesAndChineseLabelsDocked)
{
    show("工程.prj", threeKindsProject());
    show("住宅楼.prj", PrjBytes().str("住宅楼").i32(2).folder(2, "组合模型", { "整体模型" })
                          .folder(3, "立剖面图", { "南立面", "1-1剖面" }).bytes());
    CTreeCtrl& t = m_panel->m_prjTree;
    for (const char* c : { "楼层模型", "平面图", "其他文档", "组合模型", "立剖面图" })
        t.Expand(find(c), TVE_EXPAND);
    t.SelectItem(find("首层平面"));
    settle();
    // The red box of the project image lies left of the project's label.
    CRect label;
    t.GetItemRect(find("住宅楼"), &label, TRUE);
    int red = 0;
    for (int x = 0; x < label.left; ++x)
        red += harness::pixel(tree(), x, label.CenterPoint().y) == RGB(255, 0, 0);
    EXPECT_GT(red, 5);
    // The toolbar's page of button 101 stays drawn through repaints of the
    // whole frame: white inside its black outline.
    RedrawWindow(host::mainFrame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    settle();
    EXPECT_TRUE(harness::pumpUntilOnScreen(host::mainFrame()));
    CRect button;
    m_panel->m_toolBar.GetItemRect(0, &button);
    HDC screen = GetDC(nullptr);
    CPoint onScreen = button.CenterPoint();
    ClientToScreen(bar(), &onScreen);
    COLORREF face = GetPixel(screen, onScreen.x, onScreen.y);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(face, RGB(255, 255, 255));
    // For a person to look at: build/tests/panel.bmp.
    EXPECT_TRUE(harness::saveShot(host::mainFrame(), harness::testPath("panel.bmp")));
    harness::saveWindowPng(host::mainFrame(), "folio-panel");
}
