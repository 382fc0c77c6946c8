// Opening, saving and closing projects from the panel's toolbar and menus.
#include "opsTest.h"

#include <algorithm>

#include "ShellTreeUser.h"
#include "menu.h"
#include "typing.h"

namespace {

std::string upper(std::string s)
{
    CharUpperBuffA(&s[0], (DWORD)s.size());
    return s;
}

std::string planProject(const char* name, std::initializer_list<const char*> plans)
{
    return PrjBytes().str(name).i32(2).folder(3, "平面图", plans).folder(8, "其他文档", {}).bytes();
}

// The new-project dialog answered as a user answers it: the parent folder
// picked in its tree, the name typed, Enter.
harness::DialogDriver::Step newProjectIn(const std::string& parent, const std::string& name)
{
    return [=](const harness::Dialog& d) {
        ASSERT_TRUE(tree::walkTo(d.item(208), parent)) << parent;
        harness::typeInto(d.item(203), name);
        d.key(VK_RETURN);
    };
}

const std::vector<std::string> kMadeHouse = { "0 住宅楼 1/1 0", "1 楼层模型 2/2 1", "1 组合模型 2/2 2",
                                              "1 平面图 3/3 3", "1 立剖面图 3/3 3", "1 节点详图 3/3 4",
                                              "1 总平面图 3/3 5", "1 其他图 3/3 7", "1 其他文档 4/4 8" };

}  // namespace

class PrjOperations : public OpsTest {
protected:
    // The panel's menu of empty space, below the last item; the command chosen.
    void chooseInEmptySpace(UINT command)
    {
        CRect client;
        m_panel->m_prjTree.GetClientRect(&client);
        frontAndIdle();
        harness::MenuDriver menu(command);
        at(harness::rightClick, tree(), CPoint(client.CenterPoint().x, client.bottom - 5));
        ASSERT_TRUE(harness::pumpUntil([&] { return menu.shown(); }));
        settle();
    }
    // A project of one drawing entry written in its folder and opened from
    // the toolbar's file dialog; its file.
    std::string openTower()
    {
        m_towerDir = projectDir("Tower", { "平面图" });
        std::string file = m_towerDir + "\\Tower.prj";
        EXPECT_TRUE(harness::writeFile(file, planProject("塔楼", { "首层" })));
        answer({ chooseFile(file) });
        press(102);
        return file;
    }
    std::string m_towerDir;
};

TEST_F(PrjOperations, OpenShowsTheProjectChosenInTheFileDialog)
{
    openTower();
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].caption, "打开项目文件");
    EXPECT_EQ(m_fileDialogs[0].owner, host::mainFrame());
    EXPECT_EQ(m_fileDialogs[0].types, std::vector<std::string>{ "项目文件(*.prj)" });
    EXPECT_EQ(items(), (std::vector<std::string>{ "0 塔楼 1/1 0", "1 平面图 3/3 3", "2 首层 7/7 -7",
                                                  "1 其他文档 4/4 8" }));
    ASSERT_EQ(m_panel->m_prjSet.size(), 1u);
    EXPECT_STREQ((*m_panel->m_prjSet.begin())->getPrjPath(), m_towerDir.c_str());
}

// The same file named in capitals, from the context menu of empty space.
TEST_F(PrjOperations, AnOpenProjectIsRefusedAgainInOtherLetterCase)
{
    std::string file = openTower();
    ASSERT_EQ(m_panel->m_prjSet.size(), 1u);
    std::vector<std::string> before = items();
    std::string shouted = upper(file);
    answer({ chooseFile(shouted), keepCount() });
    chooseInEmptySpace(32773);
    ASSERT_EQ(boxes(), 2u);   // the file dialog, then the refusal
    EXPECT_EQ(lastBoxCaption(), "提示");
    EXPECT_EQ(lastBoxText(), "文件: \n    " + shouted + "\n    已经被打开");
    EXPECT_EQ(m_countsShown, std::vector<std::string>{ "2" });
    EXPECT_EQ(items(), before);
    EXPECT_EQ(m_panel->m_prjSet.size(), 1u);
}

TEST_F(PrjOperations, TwoProjectsOfOneNameAreOpenTogether)
{
    std::string a = projectDir("A"), b = projectDir("B");
    ASSERT_TRUE(harness::writeFile(a + "\\同名.prj", planProject("同名", { "甲" })));
    ASSERT_TRUE(harness::writeFile(b + "\\同名.prj", planProject("同名", { "乙" })));
    answer({ chooseFile(a + "\\同名.prj") });
    press(102);
    answer({ chooseFile(b + "\\同名.prj") });
    press(102);
    EXPECT_EQ(m_panel->m_prjSet.size(), 2u);
    std::vector<std::string> roots;
    for (const std::string& line : items())
        if (line[0] == '0')
            roots.push_back(line);
    EXPECT_EQ(roots, (std::vector<std::string>{ "0 同名 1/1 0", "0 同名 1/1 0" }));
    EXPECT_NE(find("甲"), nullptr);
    EXPECT_NE(find("乙"), nullptr);
}

TEST_F(PrjOperations, ACancelledFileDialogLeavesThePanelAsItWas)
{
    answer({ [](const harness::Dialog& d) { d.click(IDCANCEL); } });
    press(102);
    EXPECT_EQ(boxes(), 1u);
    EXPECT_EQ(m_panel->m_prjTree.GetCount(), 0u);
    EXPECT_TRUE(m_panel->m_prjSet.empty());
}

TEST_F(PrjOperations, ABadFileIsRefusedAndLeavesThePanelAsItWas)
{
    std::string dir = projectDir("Bad");
    std::string bad = PrjBytes().str("坏").i32(0).bytes();
    bad[12] = 66;   // another version
    ASSERT_TRUE(harness::writeFile(dir + "\\坏.prj", bad));
    answer({ chooseFile(dir + "\\坏.prj") });
    press(102);
    ASSERT_EQ(boxes(), 2u);   // the file dialog, then the refusal
    EXPECT_EQ(lastBoxCaption(), "确认");
    EXPECT_EQ(m_panel->m_prjTree.GetCount(), 0u);
    EXPECT_TRUE(m_panel->m_prjSet.empty());
}

// A project with two drawings, one of them open in the host, closed with
// the other's entry selected: that entry's project goes, unsaved.
class ProjectClosedWithADrawingOpen : public PrjOperations {
protected:
    void SetUp() override
    {
        PrjOperations::SetUp();
        std::string dir = projectDir("Keep", { "平面图" });
        m_file = dir + "\\Keep.prj";
        ASSERT_TRUE(harness::writeFile(m_file, planProject("保留", { "首层", "二层" })));
        m_bytes = harness::readFile(m_file);
        writeDrawing(dir + "\\平面图\\首层.dwg");
        writeDrawing(dir + "\\平面图\\二层.dwg");
        answer({ chooseFile(m_file) });
        press(102);
        openInHost(dir + "\\平面图\\首层.dwg");
        ASSERT_EQ(itemData("首层"), 8);
        m_documents = documents().size();
        ASSERT_TRUE(find("二层"));
        m_panel->m_prjTree.SelectItem(find("二层"));
        press(105);
    }
    std::string m_file, m_bytes;
    size_t m_documents = 0;
};

TEST_F(ProjectClosedWithADrawingOpen, LeavesItsDrawingsOpenAndItsFileUnsaved)
{
    EXPECT_EQ(m_panel->m_prjTree.GetCount(), 0u);
    EXPECT_EQ(documents().size(), m_documents);
    EXPECT_EQ(harness::readFile(m_file), m_bytes);
}

TEST_F(ProjectClosedWithADrawingOpen, ShowsTheDrawingOpenWhenItOpensAgain)
{
    ASSERT_EQ(m_panel->m_prjTree.GetCount(), 0u);
    answer({ chooseFile(m_file) });
    press(102);
    EXPECT_EQ(itemData("首层"), 8);
    EXPECT_EQ(itemImage("首层"), 8);
    EXPECT_EQ(itemData("二层"), -7);
}

TEST_F(PrjOperations, ANewProjectIsShownWithItsEightCategories)
{
    answer({ newProjectIn(m_dir, "住宅楼") });
    press(101);
    EXPECT_EQ(items(), kMadeHouse);
    ASSERT_EQ(m_panel->m_prjSet.size(), 1u);
    std::string file = m_dir + "\\住宅楼\\住宅楼.prj";
    EXPECT_STREQ((*m_panel->m_prjSet.begin())->m_fullName.get(), file.c_str());
}

// A project is open in each of these; the file dialog is the first box.
class ANewProjectBesideAnOpenOne : public PrjOperations {
protected:
    void SetUp() override
    {
        PrjOperations::SetUp();
        answer({ newProjectIn(m_dir, "住宅楼") });
        press(101);
        ASSERT_EQ(items(), kMadeHouse);
        m_bytes = harness::readFile(m_file);
        ASSERT_FALSE(m_bytes.empty());
    }
    std::string m_file = m_dir + "\\住宅楼\\住宅楼.prj";
    std::string m_bytes;
};

TEST_F(ANewProjectBesideAnOpenOne, CancelledFromTheMenuOfEmptySpaceChangesNothing)
{
    answer({ [](const harness::Dialog& d) { d.key(VK_ESCAPE); } });
    chooseInEmptySpace(32772);
    EXPECT_EQ(m_driver->stepsLeft(), 0u);
    EXPECT_EQ(boxes(), 1u);
    EXPECT_EQ(items(), kMadeHouse);
    EXPECT_EQ(m_panel->m_prjSet.size(), 1u);
}

TEST_F(ANewProjectBesideAnOpenOne, OfTheSameNameIsRefusedAndTheFileKept)
{
    answer({ newProjectIn(m_dir, "住宅楼") });
    press(101);
    ASSERT_EQ(boxes(), 2u);
    EXPECT_EQ(lastBoxText(), "无法创建新工程\n   原因：工程文件已存在");
    EXPECT_EQ(items(), kMadeHouse);
    EXPECT_EQ(m_panel->m_prjSet.size(), 1u);
    EXPECT_EQ(harness::readFile(m_file), m_bytes);
}

TEST_F(ANewProjectBesideAnOpenOne, OfAnotherNameFromTheMenuIsShownBesideIt)
{
    answer({ newProjectIn(m_dir, "办公楼") });
    chooseInEmptySpace(32772);
    EXPECT_EQ(m_panel->m_prjSet.size(), 2u);
    EXPECT_NE(find("办公楼"), nullptr);
    EXPECT_NE(find("住宅楼"), nullptr);
}

// One project file however its path is written in the file dialog: its 8.3
// short name, other letter case, "." and ".." segments, a second link.
TEST_F(PrjOperations, AProjectOpenUnderAnyFormOfItsPathIsRefusedAgain)
{
    std::string dir = projectDir("LongProjectFolder", { "平面图" });
    std::string file = dir + "\\Residential.prj";
    ASSERT_TRUE(harness::writeFile(file, planProject("住宅", { "首层" })));
    writeDrawing(dir + "\\平面图\\首层.dwg");
    char shortName[MAX_PATH];
    DWORD n = GetShortPathNameA(file.c_str(), shortName, sizeof shortName);
    ASSERT_TRUE(n > 0 && n < sizeof shortName);
    ASSERT_STRNE(shortName, file.c_str());
    std::string link = m_dir + "\\另一个名字.prj";
    ASSERT_TRUE(CreateHardLinkA(link.c_str(), file.c_str(), nullptr));
    const std::string forms[] = { shortName, upper(file), dir + "\\.\\Residential.prj",
                                  dir + "\\平面图\\..\\Residential.prj", link };

    // Opened by its short name first: its entries still follow the host's
    // drawings named by the long path.
    answer({ chooseFile(shortName) });
    press(102);
    ASSERT_EQ(m_panel->m_prjSet.size(), 1u);
    openInHost(dir + "\\平面图\\首层.dwg");
    EXPECT_EQ(itemData("首层"), 8);
    std::vector<std::string> before = items();
    for (const std::string& form : { file, forms[1], forms[2], forms[3], forms[4] }) {
        SCOPED_TRACE(form);
        answer({ chooseFile(form) });
        press(102);
        ASSERT_EQ(boxes(), 2u);   // the file dialog, then the refusal
        EXPECT_EQ(lastBoxCaption(), "提示");
        std::string text = lastBoxText();
        EXPECT_EQ(text.rfind("文件: \n    ", 0), 0u) << text;
        EXPECT_NE(text.find("\n    已经被打开"), std::string::npos) << text;
        EXPECT_EQ(items(), before);
        EXPECT_EQ(m_panel->m_prjSet.size(), 1u);
    }

    // Opened by its long name, refused by every other form, the short too.
    press(106);
    answer({ chooseFile(file) });
    press(102);
    ASSERT_EQ(m_panel->m_prjSet.size(), 1u);
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        answer({ chooseFile(form) });
        press(102);
        ASSERT_EQ(boxes(), 2u);
        EXPECT_NE(lastBoxText().find("已经被打开"), std::string::npos);
        EXPECT_EQ(m_panel->m_prjSet.size(), 1u);
    }
}

// A project reached by a short name whose long form would not fit the
// project's directory opens under the name given.
TEST_F(PrjOperations, AShortNameWhoseLongFormIsTooLongStillOpens)
{
    // The folder as long as a folder may be (247 characters), the file's
    // path 256: its folder fits the project's directory, the whole does not.
    std::string dir = m_dir;
    for (char c = 'a'; dir.size() < 247; ++c) {
        size_t room = 247 - dir.size() - 1;
        ASSERT_GT(room, 0u);
        dir += "\\" + std::string(std::min<size_t>(room, 80), c);
        ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr)) << dir;
    }
    std::string file = dir + "\\Long.prj";
    ASSERT_TRUE(harness::writeFile(file, planProject("远路", { "首层" })));
    ASSERT_GE(file.size(), 256u);
    char shortName[MAX_PATH];
    DWORD n = GetShortPathNameA(file.c_str(), shortName, sizeof shortName);
    ASSERT_TRUE(n > 0 && n < 200) << n;
    std::string shortDir = shortName;
    shortDir.resize(shortDir.rfind('\\'));
    answer({ chooseFile(shortName) });
    press(102);
    ASSERT_EQ(m_panel->m_prjSet.size(), 1u);
    EXPECT_NE(find("首层"), nullptr);
    EXPECT_STREQ((*m_panel->m_prjSet.begin())->getPrjPath(), shortDir.c_str());
}
