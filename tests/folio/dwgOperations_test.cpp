// Drawings and documents put into, opened from and taken out of a
// project's categories through the panel's menus and double-clicks.
#include "opsTest.h"

#include <algorithm>

#include "dbmain.h"

namespace {

std::string twoCategories(std::initializer_list<const char*> plans = {}, std::initializer_list<const char*> docs = {})
{
    return PrjBytes().str("工程").i32(3).folder(1, "楼层模型", {}).folder(3, "平面图", plans)
        .folder(8, "其他文档", docs).bytes();
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string templatePath() { return harness::distPath("templateDwg"); }

}  // namespace

class DwgOperations : public OpsTest {
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        m_prjDir = projectDir("P");
        m_prj = showIn(m_prjDir, "P", twoCategories());
        m_prjFile = m_prj->m_fullName.get();
    }
    std::string m_prjDir, m_prjFile;
    CProject* m_prj = nullptr;
};

TEST_F(DwgOperations, ANewDrawingIsCopiedFromTheTemplateMadeWhenMissing)
{
    DeleteFileA(templatePath().c_str());
    answer({ typeName("首层") });
    choose(find("平面图"), 32771);
    EXPECT_TRUE(exists(templatePath()));
    std::string made = m_prjDir + "\\平面图\\首层.dwg";
    ASSERT_TRUE(exists(made));
    EXPECT_EQ(harness::readFile(made), harness::readFile(templatePath()));
    EXPECT_FALSE(exists(templatePath() + ".dwg"));   // saved under exactly its name
    AcDbDatabase drawing(false, true);
    EXPECT_EQ(drawing.readDwgFile(made.c_str()), Acad::eOk);
    EXPECT_EQ(itemData("首层"), 0);
    EXPECT_EQ(itemImage("首层"), 7);
    EXPECT_EQ(entriesOnDisk(m_prjFile), std::vector<std::string>{ "平面图/首层" });

    // Kind 1 takes the model image; a name typed with ".dwg" keeps it.
    answer({ typeName("整体.dwg") });
    choose(find("楼层模型"), 32771);
    EXPECT_TRUE(exists(m_prjDir + "\\楼层模型\\整体.dwg.dwg"));
    EXPECT_EQ(itemImage("整体.dwg"), 5);
    EXPECT_EQ(entriesOnDisk(m_prjFile), (std::vector<std::string>{ "楼层模型/整体.dwg", "平面图/首层" }));
    EXPECT_EQ(boxes(), 1u);   // the new-drawing dialog only
}

TEST_F(DwgOperations, ANewDrawingOverAnExistingFileIsRefusedAndTheFileUntouched)
{
    CreateDirectoryA((m_prjDir + "\\平面图").c_str(), nullptr);
    std::string target = m_prjDir + "\\平面图\\旧图.dwg";
    ASSERT_TRUE(harness::writeFile(target, "the user's own drawing"));
    answer({ typeName("旧图"), keepCount() });
    choose(find("平面图"), 32771);
    EXPECT_EQ(lastBoxCaption(), "提示:");
    EXPECT_EQ(lastBoxText(), "无法新建文件并添加到项目:\n" + target + "原因可能是同名文件已经存在于项目的相应目录中");
    EXPECT_EQ(m_countsShown, std::vector<std::string>{ "2" });   // closes itself after two seconds
    EXPECT_EQ(harness::readFile(target), "the user's own drawing");
    EXPECT_EQ(find("旧图"), nullptr);
    EXPECT_TRUE(entriesOnDisk(m_prjFile).empty());
}

TEST_F(DwgOperations, WithoutADrawingInTheHostOnlyDocumentsCanBeAdded)
{
    std::string source = m_dir + "\\说明书.txt";
    ASSERT_TRUE(harness::writeFile(source, "text"));
    closeAllDocuments();
    answer({});
    choose(find("平面图"), 32771);
    choose(find("平面图"), 32790);
    EXPECT_EQ(boxes(), 0u);
    EXPECT_EQ(m_panel->m_prjTree.GetChildItem(find("平面图")), nullptr);

    answer({ chooseFile(source) });
    choose(find("其他文档"), 32792);
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].caption, "添加已有文件到项目中(文件将被复制到项目目录)");
    EXPECT_EQ(m_fileDialogs[0].types, std::vector<std::string>{ "所有文件(*.*)" });
    EXPECT_EQ(m_fileDialogs[0].owner, host::mainFrame());
    EXPECT_EQ(harness::readFile(m_prjDir + "\\其他文档\\说明书.txt"), "text");
    EXPECT_EQ(itemImage("说明书.txt"), 10);
    EXPECT_EQ(itemData("说明书.txt"), 0);
    EXPECT_EQ(entriesOnDisk(m_prjFile), std::vector<std::string>{ "其他文档/说明书.txt" });
}

TEST_F(DwgOperations, AddDrawingTakesDwgFilesOnlyInAnyCase)
{
    struct Case {
        const char* file;
        const char* entry;   // null: nothing is added
    } cases[] = { { "A.DWG", "A" }, { "B.dxf", nullptr }, { "C", nullptr }, { "二层.Dwg", "二层" } };
    for (const Case& c : cases) {
        std::string source = m_dir + "\\" + c.file;
        ASSERT_TRUE(harness::writeFile(source, c.file));
        answer({ chooseFile(source) });
        choose(find("平面图"), 32790);
        EXPECT_EQ(boxes(), 1u) << c.file << " dialogs " << m_fileDialogs.size();   // the file dialog alone
        if (c.entry) {
            EXPECT_EQ(harness::readFile(m_prjDir + "\\平面图\\" + c.file), c.file);
            EXPECT_EQ(itemImage(c.entry), 7) << c.file;
        } else {
            EXPECT_FALSE(exists(m_prjDir + "\\平面图\\" + c.file)) << c.file;
        }
    }
    ASSERT_FALSE(m_fileDialogs.empty());
    EXPECT_EQ(m_fileDialogs[0].caption, "添加已有图形文件到项目中(文件将被复制到项目目录)");
    EXPECT_EQ(m_fileDialogs[0].types, std::vector<std::string>{ "ACAD图形文件(*.dwg)" });
    EXPECT_EQ(entriesOnDisk(m_prjFile), (std::vector<std::string>{ "平面图/A", "平面图/二层" }));
}

TEST_F(DwgOperations, RemoveClosesTheDrawingLeavesTheFileAndItComesBackWithoutACopy)
{
    std::string source = m_dir + "\\外来.dwg";
    writeDrawing(source);
    answer({ chooseFile(source) });
    choose(find("平面图"), 32790);
    std::string inFolder = m_prjDir + "\\平面图\\外来.dwg";
    ASSERT_TRUE(exists(inFolder));

    // Its drawing open in the host is closed first; the file stays.
    openInHost(inFolder);
    ASSERT_EQ(documents().size(), 2u);
    choose(find("外来"), 32798);
    EXPECT_EQ(find("外来"), nullptr);
    EXPECT_EQ(documents().size(), 1u);
    EXPECT_TRUE(exists(inFolder));
    // Rewritten from its start; a shorter project leaves the old tail behind.
    EXPECT_EQ(harness::readFile(m_prjFile).substr(0, twoCategories().size()), twoCategories());

    // From the category folder itself: nothing is copied, and a second time
    // gives a second entry of the name.
    ASSERT_TRUE(harness::writeFile(inFolder, "kept as it is"));
    for (int i = 0; i < 2; ++i) {
        answer({ chooseFile(inFolder) });
        choose(find("平面图"), 32790);
    }
    EXPECT_EQ(harness::readFile(inFolder), "kept as it is");
    EXPECT_EQ(entriesOnDisk(m_prjFile), (std::vector<std::string>{ "平面图/外来", "平面图/外来" }));

    // From where it once came: refused, since a file of that name is there.
    answer({ chooseFile(source), keepCount() });
    choose(find("平面图"), 32790);
    EXPECT_EQ(lastBoxCaption(), "提示:");
    EXPECT_EQ(m_countsShown, std::vector<std::string>{ "2" });
    EXPECT_EQ(lastBoxText(), "无法复制文件到项目:\n" + inFolder + "原因可能是同名文件已经存在于项目的相应目录中");
    EXPECT_EQ(harness::readFile(inFolder), "kept as it is");
    EXPECT_EQ(entriesOnDisk(m_prjFile).size(), 2u);
}

TEST_F(DwgOperations, DoubleClickOpensAClosedDrawingAndActivatesAnOpenOneKeepingItsIcon)
{
    Shown q = showProject("Q", twoCategories({ "首层", "二层" }), { "平面图\\首层.dwg", "平面图\\二层.dwg" });
    doubleClick(find("二层"));
    EXPECT_STREQ(acDocManager->curDocument()->fileName(), q.path("平面图\\二层.dwg").c_str());
    EXPECT_EQ(documents().size(), 2u);
    EXPECT_EQ(itemData("二层"), 8);
    EXPECT_EQ(itemImage("二层"), 8);

    openInHost(q.path("平面图\\首层.dwg"));
    AcApDocument* drawing = acDocManager->curDocument();
    // Marked closed while its drawing is open, as after a project is shown
    // without the opening pass.
    m_panel->notify_dwgInOrOut(q.path("平面图\\首层.dwg").c_str(), false);
    ASSERT_EQ(itemData("首层"), -7);
    harness::command("NEW\n");
    ASSERT_NE(acDocManager->curDocument(), drawing);

    doubleClick(find("首层"));
    EXPECT_EQ(acDocManager->curDocument(), drawing);
    EXPECT_EQ(itemData("首层"), 8);
    EXPECT_EQ(itemImage("首层"), 7);
    EXPECT_EQ(documents().size(), 4u);
}

TEST_F(DwgOperations, OpenOrCloseClosesAnOpenDrawingAndReportsAMissingFileForThreeSeconds)
{
    std::string dir = projectDir("S", { "平面图" });
    showIn(dir, "S", twoCategories({ "首层", "丢失" }));
    std::string path = dir + "\\平面图\\首层.dwg";
    writeDrawing(path);

    choose(find("首层"), 32796);
    EXPECT_STREQ(acDocManager->curDocument()->fileName(), path.c_str());
    EXPECT_EQ(itemData("首层"), 8);
    choose(find("首层"), 32796);
    EXPECT_EQ(documents().size(), 1u);
    EXPECT_EQ(itemData("首层"), -7);

    answer({ keepCount() });
    choose(find("丢失"), 32796);
    EXPECT_EQ(lastBoxCaption(), "出错提示:");
    EXPECT_EQ(lastBoxText(), "文件:\n" + dir + "\\平面图\\丢失.dwg\n   无法找到");
    EXPECT_EQ(m_countsShown, std::vector<std::string>{ "3" });
    EXPECT_EQ(documents().size(), 1u);
}

TEST_F(DwgOperations, ADocumentOpensWithTheShellAndAMissingOneIsReported)
{
    std::string dir = projectDir("D", { "其他文档" });
    showIn(dir, "D", twoCategories({}, { "report.doc", "gone.xls" }));
    ASSERT_TRUE(harness::writeFile(dir + "\\其他文档\\report.doc", "doc"));
    doubleClick(find("report.doc"));
    choose(find("report.doc"), 32797);
    ASSERT_EQ(m_shellCalls.size(), 2u);
    for (const ShellCall& c : m_shellCalls) {
        EXPECT_EQ(c.owner, m_panel->m_hWnd);
        EXPECT_EQ(c.verb, "open");
        EXPECT_EQ(c.file, dir + "\\其他文档\\report.doc");
        EXPECT_FALSE(c.parameters);
        EXPECT_FALSE(c.directory);
        EXPECT_EQ(c.show, SW_SHOWNORMAL);
    }
    answer({ keepCount() });
    doubleClick(find("gone.xls"));
    EXPECT_EQ(m_shellCalls.size(), 2u);
    EXPECT_EQ(lastBoxCaption(), "出错提示:");
    EXPECT_EQ(lastBoxText(), "文件:\n" + dir + "\\其他文档\\gone.xls\n   无法找到");
    EXPECT_EQ(m_countsShown, std::vector<std::string>{ "3" });
    // Removing a document closes nothing and leaves its file.
    choose(find("report.doc"), 32798);
    EXPECT_EQ(find("report.doc"), nullptr);
    EXPECT_TRUE(exists(dir + "\\其他文档\\report.doc"));
}

TEST_F(DwgOperations, AProjectFileThatCannotBeWrittenKeepsTheProjectAsItWas)
{
    std::string doc = m_dir + "\\说明书.txt";
    ASSERT_TRUE(harness::writeFile(doc, "text"));
    answer({ chooseFile(doc) });
    choose(find("其他文档"), 32792);
    ASSERT_NE(find("说明书.txt"), nullptr);
    std::string appendix = m_dir + "\\附录.txt";
    ASSERT_TRUE(harness::writeFile(appendix, "appendix"));
    answer({ chooseFile(appendix) });
    choose(find("其他文档"), 32792);
    ASSERT_NE(find("附录.txt"), nullptr);
    std::string bytes = harness::readFile(m_prjFile);

    // The project's stream can only read from now on: every save fails.
    m_prj->m_file.reset(fopen(m_prjFile.c_str(), "rb"));
    std::string unsaved = "项目文件:\n" + m_prjFile + "\n   无法保存，本次修改已撤销";
    std::string other = m_dir + "\\图纸.txt";
    ASSERT_TRUE(harness::writeFile(other, "more"));
    // The second count is the removal's box below.
    answer({ chooseFile(other), keepCount(), keepCount() });
    choose(find("其他文档"), 32792);
    EXPECT_EQ(lastBoxCaption(), "出错提示:");
    EXPECT_EQ(lastBoxText(), unsaved);
    EXPECT_EQ(m_countsShown, std::vector<std::string>{ "3" });
    EXPECT_EQ(find("图纸.txt"), nullptr);
    EXPECT_FALSE(exists(m_prjDir + "\\其他文档\\图纸.txt"));   // the copy is taken back
    EXPECT_TRUE(exists(other));

    // A removal that cannot be written keeps the entry in its place, and
    // its file.
    size_t shown = boxes();
    choose(find("说明书.txt"), 32798);
    EXPECT_EQ(boxes(), shown + 1);
    EXPECT_EQ(lastBoxText(), unsaved);
    EXPECT_EQ(m_countsShown, (std::vector<std::string>{ "3", "3" }));
    EXPECT_NE(find("说明书.txt"), nullptr);
    ASSERT_EQ(m_prj->findFolder("其他文档")->m_files.size(), 2u);
    EXPECT_STREQ(m_prj->findFolder("其他文档")->m_files[0].get(), "说明书.txt");
    EXPECT_STREQ(m_prj->findFolder("其他文档")->m_files[1].get(), "附录.txt");
    EXPECT_EQ(harness::readFile(m_prjFile), bytes);
    EXPECT_TRUE(exists(m_prjDir + "\\其他文档\\说明书.txt"));
}

// A category shown closed opens with the entry an add puts into it.
TEST_F(DwgOperations, AnAddOpensTheCategorySoItsNewEntryShows)
{
    auto opened = [&](const char* category) {
        return (m_panel->m_prjTree.GetItemState(find(category), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    };
    ASSERT_FALSE(opened("其他文档"));
    std::string doc = m_dir + "\\说明书.txt";
    ASSERT_TRUE(harness::writeFile(doc, "text"));
    answer({ chooseFile(doc) });
    choose(find("其他文档"), 32792);
    ASSERT_NE(find("说明书.txt"), nullptr);
    EXPECT_TRUE(opened("其他文档"));

    ASSERT_FALSE(opened("平面图"));
    answer({ typeName("首层") });
    choose(find("平面图"), 32771);
    ASSERT_NE(find("首层"), nullptr);
    EXPECT_TRUE(opened("平面图"));
}

// The refusals speak with their own icons: an open project chosen again
// is told as information, a copy that cannot be made as an error.
TEST_F(DwgOperations, RefusalsShowTheirIcons)
{
    answer({ chooseFile(m_prjFile) });
    press(102);
    ASSERT_EQ(lastBoxText(), "文件: \n    " + m_prjFile + "\n    已经被打开");
    EXPECT_EQ(lastBoxIcon(), LoadIconA(nullptr, IDI_ASTERISK));

    CreateDirectoryA((m_prjDir + "\\平面图").c_str(), nullptr);
    ASSERT_TRUE(harness::writeFile(m_prjDir + "\\平面图\\旧图.dwg", "the user's own drawing"));
    answer({ typeName("旧图") });
    choose(find("平面图"), 32771);
    ASSERT_EQ(lastBoxCaption(), "提示:");
    EXPECT_EQ(lastBoxIcon(), LoadIconA(nullptr, IDI_HAND));
}

TEST_F(DwgOperations, AnErrorTheHostRaisesOnOpenIsShownWithItsDescription)
{
    std::string dir = projectDir("E", { "平面图" });
    showIn(dir, "E", twoCategories({ "坏图" }));
    ASSERT_TRUE(harness::writeFile(dir + "\\平面图\\坏图.dwg", "not a drawing"));
    answer({});
    doubleClick(find("坏图"));
    ASSERT_EQ(boxes(), 1u);
    // The host's own words for the file, and the one button.
    std::vector<std::string> shown;
    for (auto& t : m_driver->closed().back().texts)
        if (!t.second.empty())
            shown.push_back(t.second);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "确定", "无法打开图形“" + dir + "\\平面图\\坏图.dwg”: 文件已损坏或不是图形文件 (错误 37)。" }));
    EXPECT_EQ(documents().size(), 1u);
    EXPECT_EQ(itemData("坏图"), -7);
    EXPECT_EQ(itemImage("坏图"), 7);
}

TEST_F(DwgOperations, DoubleByteNamesAreAddedAndRemovedWhole)
{
    std::string from = m_dir + "\\来源";
    CreateDirectoryA(from.c_str(), nullptr);
    for (const std::string& name : doubleByteNames()) {
        SCOPED_TRACE(name);
        std::string drawing = from + "\\" + name + ".dwg", document = from + "\\" + name + "说明.txt";
        writeDrawing(drawing);
        ASSERT_TRUE(harness::writeFile(document, name));
        // Each operation shows its dialog and no refusal.
        answer({ chooseFile(drawing) });
        choose(find("平面图"), 32790);
        EXPECT_EQ(boxes(), 1u);
        answer({ chooseFile(document) });
        choose(find("其他文档"), 32792);
        EXPECT_EQ(boxes(), 1u);
        answer({ typeName(name + "新") });
        choose(find("平面图"), 32771);
        EXPECT_EQ(boxes(), 1u);

        std::string copied = m_prjDir + "\\平面图\\" + name + ".dwg";
        EXPECT_EQ(harness::readFile(copied), harness::readFile(drawing));
        EXPECT_EQ(harness::readFile(m_prjDir + "\\其他文档\\" + name + "说明.txt"), name);
        EXPECT_TRUE(exists(m_prjDir + "\\平面图\\" + name + "新.dwg"));
        EXPECT_EQ(itemImage(name.c_str()), 7);
        EXPECT_EQ(itemImage((name + "说明.txt").c_str()), 10);
        EXPECT_EQ(itemImage((name + "新").c_str()), 7);
        EXPECT_EQ(entriesOnDisk(m_prjFile), (std::vector<std::string>{ "平面图/" + name, "平面图/" + name + "新",
                                                                       "其他文档/" + name + "说明.txt" }));

        // Removed, its open drawing closed first; the files stay.
        openInHost(copied);
        ASSERT_EQ(documents().size(), 2u);
        for (const std::string& entry : { name, name + "新", name + "说明.txt" })
            choose(find(entry.c_str()), 32798);
        EXPECT_EQ(documents().size(), 1u);
        EXPECT_TRUE(exists(copied));
        EXPECT_EQ(m_panel->m_prjTree.GetChildItem(find("平面图")), nullptr);
        EXPECT_EQ(m_panel->m_prjTree.GetChildItem(find("其他文档")), nullptr);
        EXPECT_TRUE(entriesOnDisk(m_prjFile).empty());
    }
}

// 總結 and 總統 differ in the trail byte of their second character alone,
// 'Y' against 'y': two names, and the drawing of no project is not touched.
TEST_F(DwgOperations, RemovingAnEntryLeavesOpenADrawingWhoseNameDiffersInATrailByte)
{
    Shown r = showProject("R", twoCategories({ "總結" }), { "平面图\\總結.dwg", "平面图\\總統.dwg" });
    openInHost(r.path("平面图\\總統.dwg"));
    harness::command("LINE\n0,0\n5,5\n\n");
    EXPECT_EQ(itemData("總結"), -7);
    choose(find("總結"), 32798);
    EXPECT_EQ(find("總結"), nullptr);
    std::vector<std::string> open = documents();
    EXPECT_EQ(open.size(), 2u);
    EXPECT_NE(std::find(open.begin(), open.end(), r.path("平面图\\總統.dwg")), open.end());
    EXPECT_TRUE(entriesOnDisk(r.file).empty());
}

// The project file holds names up to 32,767 bytes; the tree gives each back
// whole, so the entry removed is the entry written.
TEST_F(DwgOperations, ALongEntryIsRemovedFromTheFileItself)
{
    std::string longName;
    for (int i = 0; i < 300; ++i)
        longName += "图";
    ASSERT_EQ(longName.size(), 600u);
    Shown l = showProject("L", twoCategories({}, { longName.c_str(), "短.txt" }));
    ASSERT_NE(find(longName.c_str()), nullptr);
    choose(find(longName.c_str()), 32798);
    EXPECT_EQ(find(longName.c_str()), nullptr);
    EXPECT_NE(find("短.txt"), nullptr);
    EXPECT_EQ(entriesOnDisk(l.file), std::vector<std::string>{ "其他文档/短.txt" });
    CProject again;
    ASSERT_TRUE(again.open(l.file.c_str()));
    EXPECT_EQ(again.findFolder("其他文档")->m_files.size(), 1u);
}
