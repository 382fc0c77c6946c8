// The entries' open marks following the host's documents: OPEN, CLOSE,
// SAVEAS and QSAVE typed on the host's command line.
#include "opsTest.h"

#include "acdocman.h"
#include "shots.h"

namespace {

std::string upper(std::string s)
{
    CharUpperBuffA(&s[0], (DWORD)s.size());
    return s;
}

std::string plans(std::initializer_list<const char*> models, std::initializer_list<const char*> plans,
                  std::initializer_list<const char*> docs = {})
{
    return PrjBytes().str("工程").i32(3).folder(2, "组合模型", models).folder(3, "平面图", plans)
        .folder(8, "其他文档", docs).bytes();
}

}  // namespace

class OpenState : public OpsTest {
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        m_prjDir = projectDir("A", { "组合模型", "平面图", "其他文档" });
    }
    std::string dwg(const char* folder, const char* name) { return m_prjDir + "\\" + folder + "\\" + name; }
    std::string m_prjDir;
};

TEST_F(OpenState, OpenAndCloseInTheHostMarkTheEntryWhateverTheCase)
{
    showIn(m_prjDir, "A", plans({ "整体" }, { "X", "Y" }));
    writeDrawing(dwg("平面图", "X.dwg"));
    writeDrawing(dwg("组合模型", "整体.dwg"));
    openInHost(upper(dwg("平面图", "X.dwg")));
    EXPECT_EQ(itemData("X"), 8);
    EXPECT_EQ(itemImage("X"), 8);
    EXPECT_EQ(itemData("Y"), -7);
    openInHost(dwg("组合模型", "整体.dwg"));
    EXPECT_EQ(itemData("整体"), 6);
    EXPECT_EQ(itemImage("整体"), 6);
    harness::saveWindowPng(host::mainFrame(), "folio-open-marks");
    harness::command("CLOSE\n");
    EXPECT_EQ(itemData("整体"), -5);
    EXPECT_EQ(itemImage("整体"), 5);
    EXPECT_EQ(itemData("X"), 8);
    harness::command("CLOSE\n");
    EXPECT_EQ(itemData("X"), -7);
    EXPECT_EQ(itemImage("X"), 7);
}

TEST_F(OpenState, ADxfOfTheSameTitleCountsAndNamesThatMatchNoEntryChangeNothing)
{
    showIn(m_prjDir, "A", plans({}, { "X" }));
    harness::command("LINE\n0,0\n5,5\n\n");
    harness::command("SAVEAS\n" + dwg("平面图", "X.dxf") + "\n");
    harness::command("CLOSE\n");
    std::vector<std::string> before = items();
    openInHost(dwg("平面图", "X.dxf"));
    EXPECT_EQ(itemData("X"), 8);
    harness::command("CLOSE\n");
    EXPECT_EQ(items(), before);

    // A drawing never saved, one in a drive's root folder, another category,
    // another project folder, another title, a path longer than its buffer.
    harness::command("NEW\n");
    const std::string names[] = { "X.dwg", "C:\\X.dwg", m_prjDir + "\\其他\\X.dwg", m_dir + "\\平面图\\X.dwg",
                                  dwg("平面图", "XY.dwg"), std::string(300, 'x') + "\\平面图\\X.dwg" };
    for (const std::string& name : names) {
        m_panel->notify_dwgInOrOut(name.c_str(), true);
        EXPECT_EQ(items(), before) << name;
    }
    m_panel->notify_dwgInOrOut(nullptr, true);
    EXPECT_EQ(items(), before);
}

TEST_F(OpenState, SaveasRunsTheClosingPassAndQsaveDoesNot)
{
    showIn(m_prjDir, "A", plans({}, { "X", "Y" }));
    writeDrawing(dwg("平面图", "X.dwg"));
    openInHost(dwg("平面图", "X.dwg"));
    ASSERT_EQ(itemData("X"), 8);
    // Y is marked open though its drawing is not: only a pass can see that.
    m_panel->notify_dwgInOrOut(dwg("平面图", "Y.dwg").c_str(), true);
    ASSERT_EQ(itemData("Y"), 8);

    harness::command("QSAVE\n");
    EXPECT_EQ(itemData("X"), 8);
    EXPECT_EQ(itemData("Y"), 8);

    std::string other = m_dir + "\\另存.dwg";
    harness::command("SAVEAS\n" + other + "\n");
    EXPECT_STREQ(acDocManager->curDocument()->fileName(), other.c_str());
    EXPECT_EQ(itemData("X"), -7);
    EXPECT_EQ(itemImage("X"), 7);
    EXPECT_EQ(itemData("Y"), -7);
    EXPECT_EQ(find("另存"), nullptr);
}

TEST_F(OpenState, AnAddedEntryIsLeftByThePassesUntilItsDrawingOpens)
{
    showIn(m_prjDir, "A", plans({}, {}));
    std::string path = dwg("平面图", "新图.dwg");
    writeDrawing(path);
    answer({ chooseFile(path) });
    choose(find("平面图"), 32790);
    ASSERT_EQ(itemData("新图"), 0);
    openInHost(path);
    EXPECT_EQ(itemData("新图"), 8);
    m_panel->m_prjTree.SetItemData(find("新图"), 0);
    harness::command("SAVEAS\n" + m_dir + "\\别处.dwg\n");
    EXPECT_EQ(itemData("新图"), 0);
    m_panel->synchronFileStatus_ProjectDwg2acadDwg();
    EXPECT_EQ(itemData("新图"), 0);
}

TEST_F(OpenState, TwoProjectsOfOneFolderTheReactorMarksTheFirstThePassesBoth)
{
    showIn(m_prjDir, "A", plans({}, { "X" }));
    showIn(m_prjDir, "B", plans({}, { "X" }));
    HTREEITEM first = m_panel->m_prjTree.GetRootItem();
    HTREEITEM second = m_panel->m_prjTree.GetNextSiblingItem(first);
    auto entryOf = [&](HTREEITEM prj) {
        CTreeCtrl& t = m_panel->m_prjTree;
        return t.GetChildItem(t.GetNextSiblingItem(t.GetChildItem(prj)));
    };
    writeDrawing(dwg("平面图", "X.dwg"));
    openInHost(dwg("平面图", "X.dwg"));
    EXPECT_EQ((int)m_panel->m_prjTree.GetItemData(entryOf(first)), 8);
    EXPECT_EQ((int)m_panel->m_prjTree.GetItemData(entryOf(second)), -7);
    m_panel->synchronFileStatus_ProjectDwg2acadDwg();
    EXPECT_EQ((int)m_panel->m_prjTree.GetItemData(entryOf(second)), 8);
    harness::command("SAVEAS\n" + m_dir + "\\别处.dwg\n");
    EXPECT_EQ((int)m_panel->m_prjTree.GetItemData(entryOf(first)), -7);
    EXPECT_EQ((int)m_panel->m_prjTree.GetItemData(entryOf(second)), -7);
}

TEST_F(OpenState, ADocumentEntryIsMarkedOnlyByADrawingOfItsWholeName)
{
    showIn(m_prjDir, "A", plans({}, {}, { "report.doc" }));
    writeDrawing(dwg("其他文档", "report.dwg"));
    openInHost(dwg("其他文档", "report.dwg"));
    m_panel->m_prjTree.SetItemData(find("report.doc"), (DWORD_PTR)-9);
    m_panel->synchronFileStatus_ProjectDwg2acadDwg();
    EXPECT_EQ(itemData("report.doc"), -9);
    writeDrawing(dwg("其他文档", "report.doc.dwg"));
    openInHost(dwg("其他文档", "report.doc.dwg"));
    m_panel->m_prjTree.SetItemData(find("report.doc"), (DWORD_PTR)-9);
    m_panel->synchronFileStatus_ProjectDwg2acadDwg();
    EXPECT_EQ(itemData("report.doc"), 10);
    EXPECT_EQ(itemImage("report.doc"), 10);
}

TEST_F(OpenState, DoubleByteNamesAreMarkedOpenAndClosedWhole)
{
    const std::vector<std::string>& names = doubleByteNames();
    std::string file = m_prjDir + "\\A.prj";
    ASSERT_TRUE(harness::writeFile(file, PrjBytes().str("工程").i32(2).folder(2, "组合模型", names)
                                             .folder(3, "平面图", names).bytes()));
    for (const std::string& name : names) {
        writeDrawing(dwg("组合模型", (name + ".dwg").c_str()));
        writeDrawing(dwg("平面图", (name + ".dwg").c_str()));
    }
    answer({ chooseFile(file) });
    press(102);
    auto marks = [&](const char* folder) {
        std::vector<int> out;
        CTreeCtrl& t = m_panel->m_prjTree;
        for (HTREEITEM h = t.GetChildItem(find(folder)); h; h = t.GetNextSiblingItem(h))
            out.push_back((int)t.GetItemData(h));
        return out;
    };
    const std::vector<int> closedModels(names.size(), -5), closedPlans(names.size(), -7);
    ASSERT_EQ(marks("平面图"), closedPlans);

    // Opened and closed in the host one by one: that entry alone follows.
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        openInHost(dwg("平面图", (names[i] + ".dwg").c_str()));
        std::vector<int> expected = closedPlans;
        expected[i] = 8;
        EXPECT_EQ(marks("平面图"), expected);
        EXPECT_EQ(marks("组合模型"), closedModels);
        harness::command("CLOSE\n");
        EXPECT_EQ(marks("平面图"), closedPlans);
    }

    // The opening pass marks what the host has open when the project opens;
    // closing each drawing then marks its entry closed.
    press(106);
    for (const std::string& name : names)
        openInHost(dwg("组合模型", (name + ".dwg").c_str()));
    answer({ chooseFile(file) });
    press(102);
    EXPECT_EQ(marks("组合模型"), std::vector<int>(names.size(), 6));
    EXPECT_EQ(marks("平面图"), closedPlans);
    for (const char* folder : { "组合模型", "平面图" })
        m_panel->m_prjTree.Expand(find(folder), TVE_EXPAND);
    harness::saveWindowPng(host::mainFrame(), "folio-double-byte-marks");
    // SAVEAS of the last one elsewhere: the closing pass unmarks it alone.
    harness::command("SAVEAS\n" + m_dir + "\\另存.dwg\n");
    std::vector<int> expected(names.size(), 6);
    expected.back() = -5;
    EXPECT_EQ(marks("组合模型"), expected);
    for (size_t i = 0; i + 1 < names.size(); ++i)
        closeInHost(dwg("组合模型", (names[i] + ".dwg").c_str()));
    EXPECT_EQ(documents().size(), 2u);
    EXPECT_EQ(marks("组合模型"), closedModels);
}

// 總結 and 總統 differ in the trail byte of their second character alone,
// 'Y' against 'y': a drawing of one never marks the entry of the other.
TEST_F(OpenState, NamesThatDifferInATrailByteAreMarkedApart)
{
    showIn(m_prjDir, "A", plans({}, { "總結" }));
    writeDrawing(dwg("平面图", "總結.dwg"));
    writeDrawing(dwg("平面图", "總統.dwg"));
    openInHost(dwg("平面图", "總統.dwg"));
    EXPECT_EQ(itemData("總結"), -7);
    openInHost(dwg("平面图", "總結.dwg"));
    EXPECT_EQ(itemData("總結"), 8);
    // Saved elsewhere while 總統.dwg stays open: the closing pass unmarks it.
    harness::command("SAVEAS\n" + m_dir + "\\另存.dwg\n");
    EXPECT_EQ(itemData("總結"), -7);
    // Closing 總統.dwg leaves a marked 總結 as it is.
    m_panel->notify_dwgInOrOut(dwg("平面图", "總結.dwg").c_str(), true);
    closeInHost(dwg("平面图", "總統.dwg"));
    ASSERT_EQ(documents().size(), 2u);
    EXPECT_EQ(itemData("總結"), 8);
}
