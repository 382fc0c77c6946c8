/*
 * Gives the host tests a known start and ways to watch and drive the host. Each test begins with
 * one new drawing; recorders registered after it is made turn reactor calls into text lines in the
 * fixture's log, which tests compare as a whole. Actions given to whenIdle wait in one queue and
 * are run by timers from the message loop, even while a command waits for input. KVWHERE leaves
 * what it saw in g_where, which SetUp resets. The remaining helpers read and write drawings
 * through the database classes.
 */
#include "hosttest.h"

#include <stdio.h>
#include <stdlib.h>
#include <deque>

#include "dbents.h"
#include "dbsymtb.h"

void DocRecorder::documentCreated(AcApDocument* pDoc)
{
    // The count and the current document are read during the call, so the line tells the manager's
    // state at that moment.
    char line[400];
    snprintf(line, sizeof line, "created %s count=%d current=%d", pDoc->fileName(), acDocManager->documentCount(),
             acDocManager->curDocument() == pDoc);
    m_log.add(line);
}

void DocRecorder::documentToBeDestroyed(AcApDocument* pDoc)
{
    char line[400];
    snprintf(line, sizeof line, "toBeDestroyed %s count=%d", pDoc->fileName(), acDocManager->documentCount());
    m_log.add(line);
}

void DocRecorder::documentDestroyed(const char* fileName)
{
    char line[400];
    snprintf(line, sizeof line, "destroyed %s count=%d", fileName, acDocManager->documentCount());
    m_log.add(line);
}

void EditorRecorder::saveComplete(AcDbDatabase*, const char* pActualName)
{
    m_log.add(std::string("saveComplete ") + pActualName + " CMDNAMES=" + cmdNames());
}

std::string cmdNames()
{
    resbuf rb;
    if (acedGetVar("CMDNAMES", &rb) != RTNORM || rb.restype != RTSTR)
        return "?";
    // acedGetVar hands over a string that the caller must free, so it is copied before
    // acutDelString. The "?" above tells a failed read from the empty value outside commands.
    std::string names = rb.resval.rstring;
    acutDelString(rb.resval.rstring);
    return names;
}

std::vector<AcApDocument*> openDocuments()
{
    std::vector<AcApDocument*> docs;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; !it->done(); it->step())
        docs.push_back(it->document());
    delete it;
    return docs;
}

HWND documentWindow(const char* fileName) { return FindWindowExA(host::mainFrame(), nullptr, nullptr, fileName); }

namespace {
std::deque<std::function<void()>> g_actions;

void CALLBACK runAction(HWND, UINT, UINT_PTR id, DWORD)
{
    // The timer would go on firing, so it is killed first; one timer stands for one action.
    KillTimer(nullptr, id);
    if (g_actions.empty())
        return;
    // Taken off the queue before it runs, since the action may itself call whenIdle.
    std::function<void()> action = std::move(g_actions.front());
    g_actions.pop_front();
    action();
}
}  // namespace

void whenIdle(std::function<void()> action)
{
    g_actions.push_back(std::move(action));
    // A timer's message comes only once no other message waits.
    SetTimer(nullptr, 0, 0, runAction);
}

// A fatal assertion leaves just this function: the failure is recorded, but the calling test goes
// on.
void settle() { ASSERT_TRUE(harness::settle()); }

FrameOffScreen::FrameOffScreen()
{
    HWND frame = host::mainFrame();
    GetWindowRect(frame, &m_rect);
    // The right edge ends 2000 pixels left of zero: a frame 1200 wide moves to x = -3200.
    SetWindowPos(frame, nullptr, -(m_rect.right - m_rect.left) - 2000, m_rect.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // What came before the move goes now, before a test begins.
    harness::settle();
}

FrameOffScreen::~FrameOffScreen()
{
    SetWindowPos(host::mainFrame(), nullptr, m_rect.left, m_rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HostTest::SetUp()
{
    // openDocuments returns a copy, so closing does not disturb the loop. The recorders come after
    // NEW, so the log starts empty.
    for (AcApDocument* doc : openDocuments())
        ASSERT_EQ(acDocManager->closeDocument(doc), Acad::eOk);
    harness::command("NEW\n");
    ASSERT_EQ(acDocManager->documentCount(), 1);
    g_where = WhereRecord();
    m_docRecorder = new DocRecorder(m_log);
    m_editorRecorder = new EditorRecorder(m_log);
}

void HostTest::TearDown()
{
    delete m_editorRecorder;
    delete m_docRecorder;
}

TestCommand::TestCommand(const char* name, void (*fn)()) : m_name(name)
{
    EXPECT_EQ(acedRegCmds->addCommand("KVHOSTTEST", name, name, ACRX_CMD_MODAL, fn), Acad::eOk);
}

TestCommand::~TestCommand() { acedRegCmds->removeCmd("KVHOSTTEST", m_name.c_str()); }

WhereRecord g_where;

void whereCommand()
{
    ++g_where.runs;
    g_where.current = acDocManager->curDocument();
    g_where.quiescent = g_where.current ? g_where.current->isQuiescent() : true;
    g_where.cmdNames = cmdNames();
}

std::vector<std::string> modelSpace(AcDbDatabase* pDb)
{
    std::vector<std::string> kinds;
    AcDbBlockTable* pTable = nullptr;
    // Failures come back as a one-item list, so that a comparison in a test shows the reason.
    if (!pDb || pDb->getSymbolTable(pTable, AcDb::kForRead) != Acad::eOk)
        return { "no drawing" };
    AcDbBlockTableRecord* pSpace = nullptr;
    Acad::ErrorStatus es = pTable->getAt(ACDB_MODEL_SPACE, pSpace, AcDb::kForRead);
    pTable->close();
    if (es != Acad::eOk)
        return { "no model space" };
    AcDbBlockTableRecordIterator* it = nullptr;
    pSpace->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* pEnt = nullptr;
        if (it->getEntity(pEnt) == Acad::eOk) {
            kinds.push_back(pEnt->isA()->name());
            pEnt->close();
        }
    }
    delete it;
    pSpace->close();
    return kinds;
}

void writeDrawingFile(const std::string& path, const std::vector<AcDbEntity*>& entities)
{
    AcDbDatabase db;
    AcDbBlockTable* pTable = nullptr;
    ASSERT_EQ(db.getSymbolTable(pTable, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* pSpace = nullptr;
    ASSERT_EQ(pTable->getAt(ACDB_MODEL_SPACE, pSpace, AcDb::kForWrite), Acad::eOk);
    pTable->close();
    for (AcDbEntity* e : entities) {
        ASSERT_EQ(pSpace->appendAcDbEntity(e), Acad::eOk);
        // Once appended, the entity belongs to the database, so it is closed and not deleted.
        e->close();
    }
    pSpace->close();
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
}

void writeDrawingFile(const std::string& path, int lines)
{
    std::vector<AcDbEntity*> entities;
    for (int i = 0; i < lines; ++i)
        entities.push_back(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
    writeDrawingFile(path, entities);
}

bool sameFile(const std::string& a, const std::string& b) { return harness::readFile(a) == harness::readFile(b); }
