// The host's own commands, typed as a user types them.
#include "hosttest.h"

#include "dbsymtb.h"

using Events = std::vector<std::string>;

class BuiltIns : public HostTest {};

TEST_F(BuiltIns, ArxLoadsAndUnloadsAModuleByPath)
{
    std::string path = harness::testPath("fxplain.arx");
    // The test proves something only if the module is not already loaded, for example left behind
    // by another test.
    ASSERT_FALSE(acrxDynamicLinker->isLoaded(path.c_str()));
    // Here each prompt is answered on a line of its own; the unload below gives the same kind of
    // answers in one line, parted by spaces. Both ways of typing must work.
    harness::command("ARX\nL\n" + path + "\n");
    EXPECT_TRUE(acrxDynamicLinker->isLoaded(path.c_str()));
    EXPECT_NE(acedRegCmds->lookupGlobalCmd("FXPLAINCMD"), nullptr);
    harness::command("ARX U " + path + "\n");
    EXPECT_FALSE(acrxDynamicLinker->isLoaded(path.c_str()));
    EXPECT_EQ(events(), (Events{ "willStart ARX", "ended ARX", "willStart ARX", "ended ARX" }));
}

TEST_F(BuiltIns, ArxUnloadOfAModuleNotLoadedSaysSoAndFails)
{
    std::string path = harness::testPath("fxplain.arx");
    ASSERT_FALSE(acrxDynamicLinker->isLoaded(path.c_str()));
    std::string shown = harness::command("ARX U " + path + "\n");
    EXPECT_NE(shown.find("未加载"), std::string::npos) << shown;
    // A command that cannot do its work logs "failed" in place of "ended".
    EXPECT_EQ(events(), (Events{ "willStart ARX", "failed ARX" }));
}

TEST_F(BuiltIns, CommandsOnTheDrawingNeedOne)
{
    // Closes the document the test started with, so the commands below find none.
    harness::command("CLOSE\n");
    m_log.clear();
    for (const char* name : { "CLOSE", "QSAVE", "SAVEAS" }) {
        SCOPED_TRACE(name);
        // Clears per command, so each pass compares the events of one name.
        m_log.clear();
        std::string shown = harness::command(std::string(name) + "\n");
        EXPECT_NE(shown.find("没有打开的图形"), std::string::npos) << shown;
        EXPECT_EQ(events(), (Events{ std::string("willStart ") + name, std::string("failed ") + name }));
    }
}

namespace {

AcDbDatabase* working() { return acdbHostApplicationServices()->workingDatabase(); }

// The log line expected when a document is created, for example "created a.dwg count=2 current=1".
// The current=1 is fixed: a new document is expected to be the current one already.
std::string created(const std::string& name, int count)
{
    return "created " + name + " count=" + std::to_string(count) + " current=1";
}

}  // namespace

TEST_F(BuiltIns, NewMakesADefaultDrawingThatBecomesTheWorkingDatabase)
{
    // Kept for comparing addresses only.
    AcDbDatabase* before = acDocManager->curDocument()->database();
    harness::command("NEW\n");
    AcApDocument* doc = acDocManager->curDocument();
    ASSERT_NE(doc->database(), nullptr);
    EXPECT_NE(doc->database(), before);
    EXPECT_EQ(working(), doc->database());
    EXPECT_TRUE(modelSpace(doc->database()).empty());
    AcDbLayerTable* pLayers = nullptr;
    ASSERT_EQ(doc->database()->getSymbolTable(pLayers, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(pLayers->has("0"));
    // An object opened for reading has to be closed again, or a later open for writing is refused.
    pLayers->close();
}

TEST_F(BuiltIns, LineAndCircleDrawWhatIsTyped)
{
    AcDbDatabase* db = acDocManager->curDocument()->database();
    // Three points give two joined segments. The space ends the third point and the newline, as an
    // empty answer, ends the command.
    harness::command("LINE 0,0 10,0 10,10 \n");
    // The space after the radius enters it, and that completes the command.
    harness::command("CIRCLE 5,5,0 2.5 ");
    EXPECT_EQ(modelSpace(db), (std::vector<std::string>{ "AcDbLine", "AcDbLine", "AcDbCircle" }));
}

TEST_F(BuiltIns, EscapeAndBadInputKeepTheSegmentsAlreadyDrawn)
{
    AcDbDatabase* db = acDocManager->curDocument()->database();
    // Both inputs draw one segment and then stop, the first by Escape, the second by a word that
    // is no point.
    for (const char* typed : { "LINE 0,0 1,1 \x1b", "LINE 0,0 2,2 oops " }) {
        SCOPED_TRACE(typed);
        // Counted anew in each pass, because the segment from the first input is still in the
        // drawing during the second.
        size_t before = modelSpace(db).size();
        harness::command(typed);
        EXPECT_EQ(modelSpace(db).size(), before + 1);
    }
}

TEST_F(BuiltIns, EraseTakesTheLastObjectOnlyOnce)
{
    AcDbDatabase* db = acDocManager->curDocument()->database();
    harness::command("LINE 0,0 10,0 10,10 \n");
    m_log.clear();
    // Both L answers mean the last object. The second finds nothing new, so one of the two lines
    // is erased and the other stays.
    std::string shown = harness::command("ERASE L L \n");
    EXPECT_NE(shown.find("找到 1 个"), std::string::npos) << shown;
    EXPECT_NE(shown.find("找到 0 个"), std::string::npos) << "the same object twice";
    EXPECT_EQ(modelSpace(db), std::vector<std::string>{ "AcDbLine" });
    EXPECT_EQ(events(), (Events{ "willStart ERASE", "ended ERASE" }));
}

TEST_F(BuiltIns, EraseAllEmptiesTheDrawing)
{
    AcDbDatabase* db = acDocManager->curDocument()->database();
    harness::command("LINE 0,0 10,0 10,10 \n");
    harness::command("CIRCLE 5,5,0 2.5 ");
    m_log.clear();
    // The space enters ALL; the newline, as an empty answer, closes the selection and lets the
    // erase go ahead.
    harness::command("ERASE ALL \n");
    EXPECT_TRUE(modelSpace(db).empty());
    EXPECT_EQ(events(), (Events{ "willStart ERASE", "ended ERASE" }));
}

TEST_F(BuiltIns, EraseOfABadSelectionSaysSoAndFails)
{
    AcDbDatabase* db = acDocManager->curDocument()->database();
    harness::command("LINE 0,0 10,0 \n");
    m_log.clear();
    // X is no selection the command knows; it fails at once and the line must survive.
    std::string shown = harness::command("ERASE X ");
    EXPECT_NE(shown.find("*无效选择*"), std::string::npos) << shown;
    EXPECT_EQ(modelSpace(db), std::vector<std::string>{ "AcDbLine" });
    EXPECT_EQ(events(), (Events{ "willStart ERASE", "failed ERASE" }));
}

TEST_F(BuiltIns, SaveAsWritesTheDrawingAndTheDocumentTakesTheName)
{
    std::string dir = harness::freshDir("saveas");
    // The blank in the name checks that the file prompt takes the whole line, although a space
    // ends an answer at other prompts.
    std::string path = dir + "\\平面 图.dwg";
    AcApDocument* doc = acDocManager->curDocument();
    harness::command("LINE 0,0 10,0 \n");
    m_log.clear();
    harness::command("SAVEAS\n" + path + "\n");
    EXPECT_EQ(events(), (Events{ "willStart SAVEAS", "saveComplete " + path + " CMDNAMES=SAVEAS", "ended SAVEAS" }));
    EXPECT_STREQ(doc->fileName(), path.c_str());
    EXPECT_NE(documentWindow(path.c_str()), nullptr);
    // Built without a default drawing, as readDwgFile requires, and tied to no document. Reading
    // the file back shows what reached the disk, not what the open document holds.
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(path.c_str()), Acad::eOk);
    EXPECT_EQ(modelSpace(&read), std::vector<std::string>{ "AcDbLine" });
}

TEST_F(BuiltIns, QsaveWritesTheNamedFileAgainWithWhatWasDrawnSince)
{
    std::string path = harness::freshDir("qsaveagain") + "\\平面 图.dwg";
    harness::command("LINE 0,0 10,0 \n");
    harness::command("SAVEAS\n" + path + "\n");
    // Drawn after the first save, so the file holds two lines only if QSAVE wrote it again.
    harness::command("LINE 0,0 0,10 \n");
    m_log.clear();
    harness::command("QSAVE\n");
    // QSAVE gets no further input here: the document has a name, so nothing is asked.
    EXPECT_EQ(events(), (Events{ "willStart QSAVE", "saveComplete " + path + " CMDNAMES=QSAVE", "ended QSAVE" }));
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(path.c_str()), Acad::eOk);
    EXPECT_EQ(modelSpace(&read), (std::vector<std::string>{ "AcDbLine", "AcDbLine" }));
}

TEST_F(BuiltIns, SavingNamesTheFileAsAUserExpects)
{
    std::string dir = harness::freshDir("savenames");
    // Bare names are resolved against the current directory, so the expected paths depend on this
    // call; the end of the test sets it back for those that follow.
    SetCurrentDirectoryA(dir.c_str());
    // A name without an extension gets .dwg, one that has an extension keeps it (plan.v2), and
    // surrounding quotes are dropped.
    struct Case {
        std::string typed;       // after the command
        const char* command;
        std::string written;     // full path, or empty when nothing is written
        std::string named;       // the name the document is saved under first, or empty
    } cases[] = {
        { "bare\n", "SAVEAS", dir + "\\bare.dwg", "" },
        { "\"" + dir + "\\quoted name.dwg\"\n", "SAVE", dir + "\\quoted name.dwg", "" },
        // Longer than acedGetString keeps, still short of MAX_PATH.
        { std::string(150, 'n') + "\n", "SAVEAS", dir + "\\" + std::string(150, 'n') + ".dwg", "" },
        { "plan.v2\n", "SAVEAS", dir + "\\plan.v2", "" },
        // Enter: the document's own name, given here first.
        { "\n", "SAVEAS", dir + "\\own.dwg", "own.dwg\n" },
    };
    // The cases run on the same document, so each one saves it under a further name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Gives the document its name and then deletes the file, so finding it again below proves
        // that the Enter case wrote it.
        if (!c.named.empty()) {
            harness::command("SAVEAS\n" + c.named);
            EXPECT_TRUE(DeleteFileA(c.written.c_str()));
        }
        m_log.clear();
        harness::command(std::string(c.command) + "\n" + c.typed);
        EXPECT_EQ(events(), (Events{ std::string("willStart ") + c.command,
                                     "saveComplete " + c.written + " CMDNAMES=" + c.command,
                                     std::string("ended ") + c.command }))
            << c.typed;
        EXPECT_NE(GetFileAttributesA(c.written.c_str()), INVALID_FILE_ATTRIBUTES) << c.written;
    }
    SetCurrentDirectoryA(harness::testDir().c_str());
}

TEST_F(BuiltIns, SavingOverAnotherFileAsksFirst)
{
    std::string dir = harness::freshDir("replace");
    std::string other = dir + "\\other.dwg";
    writeDrawingFile(other, 3);
    std::string before = harness::readFile(other);
    harness::command("CIRCLE 0,0 1 ");
    // The last newline is an empty answer to the question about replacing the file.
    std::string shown = harness::command("SAVEAS\n" + other + "\n\n");
    EXPECT_NE(shown.find("已存在"), std::string::npos) << shown;
    EXPECT_EQ(harness::readFile(other), before) << "Enter answers no";
    // Declining is a normal end of the command, not a failure.
    EXPECT_EQ(events().back(), "ended SAVEAS");
    // The document keeps the name it had before; without a backslash it is no path, so the refused
    // one was not taken over.
    EXPECT_EQ(std::string(acDocManager->curDocument()->fileName()).find('\\'), std::string::npos);
}

TEST_F(BuiltIns, SavingOverAnotherFileReplacesItOnYes)
{
    std::string other = harness::freshDir("replaceyes") + "\\other.dwg";
    writeDrawingFile(other, 3);
    harness::command("CIRCLE 0,0 1 ");
    m_log.clear();
    std::string shown = harness::command("SAVEAS\n" + other + "\nY\n");
    EXPECT_NE(shown.find("已存在"), std::string::npos) << shown;
    EXPECT_EQ(events(), (Events{ "willStart SAVEAS", "saveComplete " + other + " CMDNAMES=SAVEAS", "ended SAVEAS" }));
    EXPECT_STREQ(acDocManager->curDocument()->fileName(), other.c_str());
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(other.c_str()), Acad::eOk);
    // The circle alone: the three objects of the old file are gone, so it was replaced and not
    // added to.
    EXPECT_EQ(modelSpace(&read), (std::vector<std::string>{ "AcDbCircle" }));
}

TEST_F(BuiltIns, QsaveOfANewDrawingAsksForItsName)
{
    std::string path = harness::freshDir("qsave") + "\\first.dwg";
    // The document has never been saved, so QSAVE asks for a file and the path answers that
    // prompt.
    harness::command("QSAVE\n" + path + "\n");
    EXPECT_EQ(events(), (Events{ "willStart QSAVE", "saveComplete " + path + " CMDNAMES=QSAVE", "ended QSAVE" }));
    EXPECT_STREQ(acDocManager->curDocument()->fileName(), path.c_str());
}

TEST_F(BuiltIns, OpenReadsTheDrawingIntoANewCurrentDocument)
{
    std::string dir = harness::freshDir("open");
    std::string path = dir + "\\三条线.dwg";
    writeDrawingFile(path, 3);
    AcApDocument* first = acDocManager->curDocument();
    // Typed without its extension, as users do.
    harness::command("OPEN\n" + dir + "\\三条线\n");
    AcApDocument* doc = acDocManager->curDocument();
    ASSERT_NE(doc, first);
    EXPECT_STREQ(doc->fileName(), path.c_str());
    // The creation is logged between start and end of the command, with two documents now open.
    EXPECT_EQ(events(), (Events{ "willStart OPEN", created(path, 2), "ended OPEN" }));
    // The working database must follow the current document, or code that uses it would change the
    // wrong drawing.
    EXPECT_EQ(working(), doc->database());
    EXPECT_EQ(modelSpace(doc->database()).size(), 3u);
}

TEST_F(BuiltIns, OpeningAnOpenDrawingAgainMakesItsDocumentCurrent)
{
    std::string path = harness::freshDir("openagain") + "\\三条线.dwg";
    writeDrawingFile(path, 3);
    AcApDocument* first = acDocManager->curDocument();
    harness::command("OPEN\n" + path + "\n");
    AcApDocument* doc = acDocManager->curDocument();
    ASSERT_NE(doc, first);
    // Moves away from the drawing, so that the second OPEN has something to switch back.
    ASSERT_EQ(acDocManager->activateDocument(first), Acad::eOk);
    m_log.clear();
    harness::command("OPEN\n" + path + "\n");
    EXPECT_EQ(acDocManager->curDocument(), doc);
    EXPECT_EQ(acDocManager->documentCount(), 2);
    // No "created" line: the existing document was activated and the file was not opened a second
    // time.
    EXPECT_EQ(events(), (Events{ "willStart OPEN", "ended OPEN" }));
}

// A ".dxf" name gets a DXF file, and OPEN reads one back as a drawing.
TEST_F(BuiltIns, DxfDrawingsAreSavedAndOpenedByName)
{
    // The capital extension checks that the format is chosen whatever the case of the name.
    std::string path = harness::freshDir("dxf") + "\\平面图.DXF";
    harness::command("LINE\n0,0\n10,10\n\n");
    harness::command("SAVEAS\n" + path + "\n");
    // rfind with position 0 tests whether the file starts with this text: the opening of a DXF
    // header section, its group codes padded to three columns and its lines ended by CR and LF.
    EXPECT_EQ(harness::readFile(path).rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n", 0), 0u);
    // With the drawing still open, OPEN would merely activate it; closing it forces the file to be
    // read.
    harness::command("CLOSE\n");
    m_log.clear();
    harness::command("OPEN\n" + path + "\n");
    AcApDocument* doc = acDocManager->curDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->fileName(), path.c_str());
    EXPECT_EQ(events().back(), "ended OPEN");
    EXPECT_EQ(modelSpace(doc->database()), (std::vector<std::string>{ "AcDbLine" }));
}

TEST_F(BuiltIns, ABadFileLeavesTheOpenDocumentsAsTheyWere)
{
    std::string dir = harness::freshDir("badfiles");
    std::string good = dir + "\\good.dwg";
    writeDrawingFile(good, 2);
    std::string bytes = harness::readFile(good);
    // Ways for a file to be unusable: half a drawing, no bytes, one byte repeated, the first 16
    // bytes of a good file, no file at all, and a directory of that name.
    struct Case {
        const char* name;
        std::string content;
        bool write;   // false: no file of that name
    } cases[] = {
        { "cut.dwg", bytes.substr(0, bytes.size() / 2), true },
        { "empty.dwg", "", true },
        { "noise.dwg", std::string(4096, '\x5a'), true },
        { "header-only.dwg", bytes.substr(0, 16), true },
        { "missing.dwg", "", false },
        { "folder.dwg", "", false },
    };
    // Makes the "folder.dwg" case, which has write set to false so that the loop does not try to
    // write a file there.
    CreateDirectoryA((dir + "\\folder.dwg").c_str(), nullptr);
    // Marks the open drawing; the last check in the loop finds this one line still there after
    // each failed OPEN.
    harness::command("LINE 0,0 1,1 \n");
    AcApDocument* doc = acDocManager->curDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir + "\\" + c.name;
        if (c.write) {
            ASSERT_TRUE(harness::writeFile(path, c.content));
        }
        m_log.clear();
        std::string shown = harness::command("OPEN\n" + path + "\n");
        EXPECT_EQ(events(), (Events{ "willStart OPEN", "failed OPEN" }));
        EXPECT_NE(shown.find("无法打开图形“" + path + "”"), std::string::npos) << shown;
        // Comparing the whole list shows that no half-opened document was left behind.
        EXPECT_EQ(openDocuments(), std::vector<AcApDocument*>{ doc });
        EXPECT_EQ(acDocManager->curDocument(), doc);
        EXPECT_EQ(working(), doc->database());
        EXPECT_EQ(modelSpace(doc->database()), std::vector<std::string>{ "AcDbLine" });
    }
}

TEST_F(BuiltIns, AStringSentToADocumentDrawsInItsDrawing)
{
    AcApDocument* first = acDocManager->curDocument();
    // Makes another document current, so the string is sent to one that is not.
    harness::command("NEW\n");
    AcApDocument* second = acDocManager->curDocument();
    // The first true asks for the document to be activated, which is why the checks below expect
    // it to be current.
    ASSERT_EQ(acDocManager->sendStringToExecute(first, "LINE 0,0 5,5 \n", true, false, true), Acad::eOk);
    // The string is only queued by the call above, so the checks have to wait until it has run.
    settle();
    EXPECT_EQ(acDocManager->curDocument(), first);
    EXPECT_EQ(working(), first->database());
    EXPECT_EQ(modelSpace(first->database()), std::vector<std::string>{ "AcDbLine" });
    EXPECT_TRUE(modelSpace(second->database()).empty());
}
