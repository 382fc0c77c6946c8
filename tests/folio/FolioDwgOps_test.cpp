// Opening, activating, closing and removing a project's drawings, and
// opening its documents, as a user does it from the panel.
#include "panelTest.h"

#include <io.h>

#include "menu.h"

namespace {

using DwgOps = DrawingsOnDisk;

// ShellExecuteA as folio calls it, recorded instead of starting anything.
std::vector<std::string> g_shell;
HINSTANCE WINAPI recordShell(HWND, LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR dir, INT show)
{
    g_shell.push_back(std::string(verb ? verb : "") + " " + (file ? file : "") + " " + (params ? params : "-") + " " +
                      (dir ? dir : "-") + " " + std::to_string(show));
    return (HINSTANCE)42;
}

std::string allTexts(const harness::DialogRecord& r)
{
    std::string out;
    for (auto& t : r.texts)
        out += t.second + "|";
    return out;
}

}  // namespace

TEST_F(DwgOps, DoubleClickOpensAClosedDrawingThroughAutomation)
{
    showHere();
    m_panel->m_prjTree.Expand(find("平面图"), TVE_EXPAND);
    int docs = acDocManager->documentCount();
    at(harness::doubleClick, tree(), centreOf(find("首层平面")));
    ASSERT_TRUE(harness::pumpUntil([&] { return acDocManager->documentCount() == docs + 1; }));
    EXPECT_STREQ(acDocManager->curDocument()->fileName(), path("平面图\\首层平面.dwg").c_str());
    EXPECT_EQ(line("首层平面"), "2 首层平面 8/8 8");
}

TEST_F(DwgOps, DoubleClickOnAnOpenDrawingActivatesItAndKeepsItsIcon)
{
    showHere();
    m_panel->m_prjTree.Expand(find("平面图"), TVE_EXPAND);
    harness::command("OPEN " + path("平面图\\首层平面.dwg") + "\n");
    harness::command("OPEN " + path("楼层模型\\一层.dwg") + "\n");
    // Marked closed though open, as after a project is shown without a pass.
    m_panel->notify_dwgInOrOut(path("平面图\\首层平面.dwg").c_str(), false);
    int docs = acDocManager->documentCount();
    at(harness::doubleClick, tree(), centreOf(find("首层平面")));
    ASSERT_TRUE(harness::pumpUntil([&] {
        return _stricmp(acDocManager->curDocument()->fileName(), path("平面图\\首层平面.dwg").c_str()) == 0;
    }));
    EXPECT_EQ(acDocManager->documentCount(), docs);
    EXPECT_EQ(line("首层平面"), "2 首层平面 7/7 8");
}

TEST_F(DwgOps, OpenCloseClosesAnOpenDrawingAndReportsAMissingFile)
{
    showHere();
    m_panel->m_prjTree.Expand(find("平面图"), TVE_EXPAND);
    harness::command("OPEN " + path("平面图\\首层平面.dwg") + "\n");
    int docs = acDocManager->documentCount();
    {
        harness::MenuDriver menu(32796);
        at(harness::rightClick, tree(), centreOf(find("首层平面")));
        ASSERT_TRUE(harness::pumpUntil([&] { return acDocManager->documentCount() == docs - 1; }));
    }
    EXPECT_EQ(line("首层平面"), "2 首层平面 7/7 -7");

    DeleteFileA(path("平面图\\二层平面.dwg").c_str());
    size_t before = boxes();
    {
        harness::MenuDriver menu(32796);
        at(harness::rightClick, tree(), centreOf(find("二层平面")));
        ASSERT_TRUE(harness::pumpUntil([&] { return boxes() == before + 1; }));
    }
    EXPECT_EQ(lastBoxCaption(), "出错提示:");
    EXPECT_NE(allTexts(m_driver->closed().back()).find("文件:\n" + path("平面图\\二层平面.dwg") + "\n   无法找到"),
              std::string::npos);
    EXPECT_EQ(acDocManager->documentCount(), docs - 1);
}

TEST_F(DwgOps, RemoveForgetsTheEntryAndLeavesTheFile)
{
    showHere();
    m_panel->m_prjTree.Expand(find("平面图"), TVE_EXPAND);
    harness::command("OPEN " + path("平面图\\首层平面.dwg") + "\n");
    int docs = acDocManager->documentCount();
    {
        harness::MenuDriver menu(32798);
        at(harness::rightClick, tree(), centreOf(find("首层平面")));
        ASSERT_TRUE(harness::pumpUntil([&] { return find("首层平面") == nullptr; }));
    }
    EXPECT_EQ(acDocManager->documentCount(), docs - 1);   // closed first
    EXPECT_EQ(_access(path("平面图\\首层平面.dwg").c_str(), 0), 0);
    std::string expected = PrjBytes()
                               .str("工程")
                               .i32(3)
                               .folder(1, "楼层模型", { "一层" })
                               .folder(3, "平面图", { "二层平面" })
                               .folder(8, "其他文档", { "说明.doc" })
                               .bytes();
    EXPECT_EQ(harness::readFile(path("住宅.prj")).substr(0, expected.size()), expected);
}

TEST_F(DwgOps, DocumentsOpenWithTheirOwnApplication)
{
    showHere();
    m_panel->m_prjTree.Expand(find("其他文档"), TVE_EXPAND);
    harness::writeFile(path("其他文档\\说明.doc"), "doc");
    g_shell.clear();
    harness::ImportPatch patch(GetModuleHandleA("folio.arx"), "shell32.dll", "ShellExecuteA", (void*)recordShell);
    ASSERT_NE(patch.original(), nullptr);
    at(harness::doubleClick, tree(), centreOf(find("说明.doc")));
    ASSERT_TRUE(harness::pumpUntil([&] { return !g_shell.empty(); }));
    EXPECT_EQ(g_shell[0], "open " + path("其他文档\\说明.doc") + " - - 1");
    {
        harness::MenuDriver menu(32797);
        at(harness::rightClick, tree(), centreOf(find("说明.doc")));
        ASSERT_TRUE(harness::pumpUntil([&] { return g_shell.size() == 2; }));
    }
    DeleteFileA(path("其他文档\\说明.doc").c_str());
    size_t before = boxes();
    at(harness::doubleClick, tree(), centreOf(find("说明.doc")));
    ASSERT_TRUE(harness::pumpUntil([&] { return boxes() == before + 1; }));
    EXPECT_EQ(lastBoxCaption(), "出错提示:");
    EXPECT_EQ(g_shell.size(), 2u);
}

TEST_F(DwgOps, AnErrorTheHostRaisesOnOpenIsShownWithItsDescription)
{
    showHere();
    m_panel->m_prjTree.Expand(find("平面图"), TVE_EXPAND);
    harness::writeFile(path("平面图\\二层平面.dwg"), "not a drawing");
    int docs = acDocManager->documentCount();
    size_t before = boxes();
    at(harness::doubleClick, tree(), centreOf(find("二层平面")));
    ASSERT_TRUE(harness::pumpUntil([&] { return boxes() == before + 1; }));
    EXPECT_FALSE(allTexts(m_driver->closed().back()).empty());
    EXPECT_EQ(acDocManager->documentCount(), docs);
    EXPECT_EQ(line("二层平面"), "2 二层平面 7/7 -7");
}
