// The entries' open marks follow the drawings the host opens, closes and
// saves under other names.
#include "panelTest.h"

using Sync = DrawingsOnDisk;

namespace {

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    return s;
}

}  // namespace

TEST_F(Sync, OpeningAndClosingInTheHostMarksTheEntry)
{
    showHere();
    // The path differs from the entry's in letter case only.
    harness::command("OPEN " + upper(path("平面图\\首层平面.dwg")) + "\n");
    EXPECT_EQ(line("首层平面"), "2 首层平面 8/8 8");
    EXPECT_EQ(line("二层平面"), "2 二层平面 7/7 -7");
    harness::command("OPEN " + path("楼层模型\\一层.dwg") + "\n");
    EXPECT_EQ(line("一层"), "2 一层 6/6 6");
    harness::command("CLOSE\n");
    EXPECT_EQ(line("一层"), "2 一层 5/5 -5");
    EXPECT_EQ(line("首层平面"), "2 首层平面 8/8 8");
    harness::command("CLOSE\n");
    EXPECT_EQ(line("首层平面"), "2 首层平面 7/7 -7");
}

TEST_F(Sync, NamesThatMatchNoEntryChangeNothing)
{
    showHere();
    std::vector<std::string> before = items();
    for (std::string name : { std::string("首层平面.dwg"), std::string("C:\\首层平面.dwg"),
                              m_prjDir + "\\其他\\首层平面.dwg", m_dir + "\\平面图\\首层平面.dwg",
                              m_prjDir + "\\平面图\\首层.dwg", std::string(300, 'x') + "\\平面图\\首层平面.dwg" }) {
        m_panel->notify_dwgInOrOut(name.c_str(), true);
        EXPECT_EQ(items(), before) << name;
    }
    m_panel->notify_dwgInOrOut(nullptr, true);
    EXPECT_EQ(items(), before);
    // Only the title before the last dot is compared.
    m_panel->notify_dwgInOrOut(path("平面图\\首层平面.dxf").c_str(), true);
    EXPECT_EQ(line("首层平面"), "2 首层平面 8/8 8");
}

TEST_F(Sync, TwoProjectsInOneFolderTheFirstGetsTheMarkThePassesMarkBoth)
{
    showHere();
    show("住宅\\副本.prj", PrjBytes().str("副本").i32(1).folder(3, "平面图", { "首层平面" }).bytes());
    m_panel->notify_dwgInOrOut(path("平面图\\首层平面.dwg").c_str(), true);
    std::vector<std::string> all = items();
    EXPECT_EQ(all[4], "2 首层平面 8/8 8");
    EXPECT_EQ(all.back(), "2 首层平面 7/7 -7");

    harness::command("OPEN " + path("平面图\\首层平面.dwg") + "\n");
    m_panel->synchronFileStatus_ProjectDwg2acadDwg();
    EXPECT_EQ(items().back(), "2 首层平面 8/8 8");
}

TEST_F(Sync, TheOpeningPassMarksWhatTheHostHasOpen)
{
    harness::command("OPEN " + path("平面图\\二层平面.dwg") + "\n");
    harness::command("OPEN " + path("其他文档\\说明.doc.dwg") + "\n");
    showHere();
    EXPECT_EQ(line("二层平面"), "2 二层平面 7/7 -7");
    m_panel->synchronFileStatus_ProjectDwg2acadDwg();
    EXPECT_EQ(line("二层平面"), "2 二层平面 8/8 8");
    EXPECT_EQ(line("首层平面"), "2 首层平面 7/7 -7");
    // A document entry counts with ".dwg" after its whole name.
    EXPECT_EQ(line("说明.doc"), "2 说明.doc 10/10 10");
}

TEST_F(Sync, SaveAsRunsTheClosingPassQSaveDoesNot)
{
    showHere();
    harness::command("OPEN " + path("平面图\\首层平面.dwg") + "\n");
    // Marked open although not open in the host: only a closing pass unmarks it.
    m_panel->notify_dwgInOrOut(path("平面图\\二层平面.dwg").c_str(), true);
    EXPECT_EQ(line("二层平面"), "2 二层平面 8/8 8");
    harness::command("QSAVE\n");
    EXPECT_EQ(line("二层平面"), "2 二层平面 8/8 8");
    EXPECT_EQ(line("首层平面"), "2 首层平面 8/8 8");

    // SAVEAS under another name: the entry's drawing is no longer open.
    std::string other = m_dir + "\\别处.dwg";
    harness::command("SAVEAS\n" + other + "\n");
    EXPECT_EQ(line("二层平面"), "2 二层平面 7/7 -7");
    EXPECT_EQ(line("首层平面"), "2 首层平面 7/7 -7");
    EXPECT_EQ(items().size(), 8u);
}
