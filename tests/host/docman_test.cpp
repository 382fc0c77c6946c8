// The document manager: documents in their life order, activation, closing,
// strings sent for execution.
#include "hosttest.h"

#include <string.h>

#include "acedinpt.h"
#include "dbmain.h"

using Events = std::vector<std::string>;

namespace {

// The line DocRecorder logs for documentCreated. It ends in current=1 because the new document
// must already be the current one when reactors hear of it: a second drawing gives count=2
// current=1.
std::string created(AcApDocument* doc, int count)
{
    return std::string("created ") + doc->fileName() + " count=" + std::to_string(count) + " current=1";
}

// False for a missing window as well as for a hidden one; the first test therefore asserts that
// the window exists before it expects false.
bool visible(const char* fileName)
{
    HWND h = documentWindow(fileName);
    return h && IsWindowVisible(h);
}

}  // namespace

class DocManager : public HostTest {};

TEST_F(DocManager, NewAndCloseNotifyInLifeOrderWithOneWindowEach)
{
    AcApDocument* first = acDocManager->curDocument();
    std::string firstName = first->fileName();
    harness::command("NEW\n");
    AcApDocument* second = acDocManager->curDocument();
    ASSERT_NE(second, first);
    // Copied into a string because the document itself is gone when the lines after CLOSE are
    // compared.
    std::string secondName = second->fileName();
    EXPECT_EQ(secondName.find('\\'), std::string::npos) << "a new drawing has no path yet";
    EXPECT_EQ(events(), (Events{ "willStart NEW", created(second, 2), "ended NEW" }));
    EXPECT_EQ(openDocuments(), (std::vector<AcApDocument*>{ first, second }));
    EXPECT_TRUE(visible(secondName.c_str()));
    ASSERT_TRUE(documentWindow(firstName.c_str()));
    EXPECT_FALSE(visible(firstName.c_str()));

    m_log.clear();
    harness::command("CLOSE\n");
    // The count told with a document's end still holds that document.
    EXPECT_EQ(events(), (Events{ "willStart CLOSE", "toBeDestroyed " + secondName + " count=2",
                                 "destroyed " + secondName + " count=2", "ended CLOSE" }));
    EXPECT_EQ(acDocManager->curDocument(), first);
    EXPECT_EQ(documentWindow(secondName.c_str()), nullptr);
    EXPECT_TRUE(visible(firstName.c_str()));
}

TEST_F(DocManager, ClosingTheLastLeavesNone)
{
    std::string name = acDocManager->curDocument()->fileName();
    harness::command("CLOSE\n");
    EXPECT_EQ(events(), (Events{ "willStart CLOSE", "toBeDestroyed " + name + " count=1",
                                 "destroyed " + name + " count=1", "ended CLOSE" }));
    EXPECT_EQ(acDocManager->documentCount(), 0);
    EXPECT_EQ(acDocManager->curDocument(), nullptr);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    EXPECT_TRUE(openDocuments().empty());
    EXPECT_EQ(documentWindow(name.c_str()), nullptr);

    m_log.clear();
    harness::command("NEW\n");
    ASSERT_EQ(acDocManager->documentCount(), 1);
    EXPECT_EQ(events(), (Events{ "willStart NEW", created(acDocManager->curDocument(), 1), "ended NEW" }));
}

TEST_F(DocManager, InputTypedAheadGoesOnAcrossCloseAndNew)
{
    TestCommand where("KVWHERE", whereCommand);
    // All four lines go in at once. CLOSE leaves no drawing, so the first KVWHERE runs with none
    // open and the second runs in the drawing NEW made. g_where adds up the runs but keeps just
    // the last document seen.
    harness::command("CLOSE\nKVWHERE\nNEW\nKVWHERE\n");
    EXPECT_EQ(g_where.runs, 2);
    ASSERT_EQ(acDocManager->documentCount(), 1);
    EXPECT_EQ(g_where.current, acDocManager->curDocument());
}

TEST_F(DocManager, ActivationMakesTheDocumentCurrentAndShowsItsWindow)
{
    AcApDocument* first = acDocManager->curDocument();
    harness::command("NEW\n");
    AcApDocument* second = acDocManager->curDocument();
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), second->database());
    EXPECT_EQ(acDocManager->activateDocument(first), Acad::eOk);
    EXPECT_EQ(acDocManager->curDocument(), first);
    // The working database has to change together with the current document. The check below that
    // the two databases differ keeps this from passing by accident.
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), first->database());
    EXPECT_NE(first->database(), second->database());
    EXPECT_TRUE(visible(first->fileName()));
    EXPECT_FALSE(visible(second->fileName()));
    EXPECT_EQ(acDocManager->activateDocument(nullptr), Acad::eInvalidInput);
    EXPECT_EQ(acDocManager->curDocument(), first);
}

// The iterator stands on the first of three documents when the second is closed, so one step must
// land on the third and the next must reach the end, where document() gives null.
TEST_F(DocManager, IteratorPassesOverADocumentClosedMeanwhile)
{
    AcApDocument* first = acDocManager->curDocument();
    harness::command("NEW\nNEW\n");
    std::vector<AcApDocument*> docs = openDocuments();
    ASSERT_EQ(docs.size(), 3u);
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    ASSERT_EQ(it->document(), first);
    ASSERT_EQ(acDocManager->closeDocument(docs[1]), Acad::eOk);
    it->step();
    EXPECT_EQ(it->document(), docs[2]);
    it->step();
    EXPECT_TRUE(it->done());
    EXPECT_EQ(it->document(), nullptr);
    delete it;
}

namespace {
// A command function takes no arguments and returns nothing, so the status of the inner close goes
// out through this global.
Acad::ErrorStatus g_closeStatus;
void closeMeCommand() { g_closeStatus = acDocManager->closeDocument(acDocManager->curDocument()); }
}  // namespace

// Closing from inside the running command must fail and leave the document current. Once the
// command has ended the same close succeeds, and a repeat with the now stale pointer must give
// eInvalidInput.
TEST_F(DocManager, ADocumentDoesNotCloseUnderItsRunningCommand)
{
    TestCommand closeMe("KVCLOSEME", closeMeCommand);
    AcApDocument* doc = acDocManager->curDocument();
    harness::command("KVCLOSEME\n");
    EXPECT_NE(g_closeStatus, Acad::eOk);
    EXPECT_EQ(acDocManager->curDocument(), doc);
    EXPECT_EQ(acDocManager->closeDocument(doc), Acad::eOk);
    EXPECT_EQ(acDocManager->closeDocument(doc), Acad::eInvalidInput) << "closed twice";
}

TEST_F(DocManager, StringSentToAnInactiveDocumentWaitsForItsActivation)
{
    TestCommand where("KVWHERE", whereCommand);
    AcApDocument* first = acDocManager->curDocument();
    harness::command("NEW\n");
    AcApDocument* second = acDocManager->curDocument();

    // The three flags are activate, wrap up and echo. With the first one false the string is
    // queued for the first document while the second stays current.
    EXPECT_EQ(acDocManager->sendStringToExecute(first, "KVWHERE\n", false, true, true), Acad::eOk);
    settle();
    EXPECT_EQ(g_where.runs, 0);
    EXPECT_FALSE(first->isQuiescent()) << "input waits there";
    EXPECT_TRUE(second->isQuiescent());

    ASSERT_EQ(acDocManager->activateDocument(first), Acad::eOk);
    settle();
    EXPECT_EQ(g_where.runs, 1);
    EXPECT_EQ(g_where.current, first);
    EXPECT_TRUE(first->isQuiescent());

    // With bActivate the target becomes current and runs it at once.
    EXPECT_EQ(acDocManager->sendStringToExecute(second, "KVWHERE\n"), Acad::eOk);
    EXPECT_EQ(acDocManager->curDocument(), second);
    settle();
    EXPECT_EQ(g_where.runs, 2);
    EXPECT_EQ(g_where.current, second);
}

TEST_F(DocManager, SentStringIsShownOnlyWhenEchoed)
{
    TestCommand where("KVWHERE", whereCommand);
    AcApDocument* doc = acDocManager->curDocument();
    for (bool echo : { false, true }) {
        // A new transcript is made in each pass, and the check below compares "found" with echo:
        // unechoed, the name must be absent; echoed, it must be there. g_where is not reset, so
        // the two passes add up to two runs.
        harness::Transcript t;
        ASSERT_EQ(acDocManager->sendStringToExecute(doc, "KVWHERE\n", false, true, echo), Acad::eOk);
        settle();
        EXPECT_EQ(t.text().find("KVWHERE") != std::string::npos, echo) << t.text();
    }
    EXPECT_EQ(g_where.runs, 2);
}

TEST_F(DocManager, SendingRefusesAMissingTargetOrString)
{
    AcApDocument* doc = acDocManager->curDocument();
    EXPECT_EQ(acDocManager->sendStringToExecute(doc, nullptr), Acad::eInvalidInput);
    EXPECT_EQ(acDocManager->sendStringToExecute(nullptr, "NEW\n"), Acad::eInvalidInput)
        << "a drawing is open: null names none";
    ASSERT_EQ(acDocManager->closeDocument(doc), Acad::eOk);
    // With no drawing open, null is the command line itself.
    EXPECT_EQ(acDocManager->sendStringToExecute(nullptr, "NEW\n"), Acad::eOk);
    settle();
    EXPECT_EQ(acDocManager->documentCount(), 1);
}

TEST_F(DocManager, EscapesSentWhileLineRunsCancelItBeforeTheNextCommand)
{
    std::string namesWhileWaiting;
    // The space ends the point 0,0 and LINE goes on to wait for its next point, which is when the
    // idle action runs.
    harness::type("LINE 0,0 ");
    // As a palette button does: one Escape per caret, then the command.
    whenIdle([&] {
        namesWhileWaiting = cmdNames();
        AcApDocument* doc = acDocManager->curDocument();
        acDocManager->sendStringToExecute(doc, "\x1b", false, true, true);
        // The first Escape cancels LINE. The second finds nothing running and must add no event,
        // so the log holds four lines in all.
        acDocManager->sendStringToExecute(doc, "\x1b", false, true, true);
        acDocManager->sendStringToExecute(doc, "CIRCLE 5,5 2 ", false, true, true);
    });
    harness::Transcript t;
    // The lambda holds locals by reference, so the test pumps until it has run. Four lines mean
    // that both commands have come to their end.
    ASSERT_TRUE(harness::pumpUntil([&] { return events().size() >= 4; }));
    settle();
    EXPECT_EQ(namesWhileWaiting, "LINE");
    EXPECT_EQ(events(), (Events{ "willStart LINE", "cancelled LINE", "willStart CIRCLE", "ended CIRCLE" }));
    EXPECT_NE(t.text().find("*取消*"), std::string::npos) << t.text();
}

namespace {
AcApDocument* g_switchTo;
bool g_passScript;
// The string goes first: it is sent to the document whose command is running, so it is still
// waiting when the activation switches away, and g_passScript decides which document gets it.
void switchCommand()
{
    acDocManager->sendStringToExecute(acDocManager->curDocument(), "KVWHERE\n", false, true, true);
    acDocManager->activateDocument(g_switchTo, g_passScript);
}
}  // namespace

// With pass true KVWHERE runs once in the second document. With pass false it has not run and
// keeps the first document busy until that one is activated again, then runs there.
TEST_F(DocManager, PassScriptDecidesWhereTheWaitingInputGoesOn)
{
    TestCommand where("KVWHERE", whereCommand);
    TestCommand sw("KVSWITCH", switchCommand);
    for (bool pass : { true, false }) {
        // Documents pile up over the passes: the second pass starts in the drawing made by the
        // first, adds another, and leaves three open for the next SetUp to close.
        AcApDocument* first = acDocManager->curDocument();
        harness::command("NEW\n");
        AcApDocument* second = acDocManager->curDocument();
        acDocManager->activateDocument(first);
        g_switchTo = second;
        g_passScript = pass;
        g_where = WhereRecord();
        harness::command("KVSWITCH\n");
        EXPECT_EQ(acDocManager->curDocument(), second);
        if (pass) {
            EXPECT_EQ(g_where.runs, 1);
            EXPECT_EQ(g_where.current, second);
        } else {
            EXPECT_EQ(g_where.runs, 0);
            EXPECT_FALSE(first->isQuiescent());
            acDocManager->activateDocument(first);
            settle();
            EXPECT_EQ(g_where.runs, 1);
            EXPECT_EQ(g_where.current, first);
        }
    }
}

// LINE waits in the new drawing when a string is sent to the target with activation on. With
// wrapUp the sending itself cancels LINE; without it LINE holds the command line until the Escape,
// so both passes end in the same four events.
TEST_F(DocManager, WrapUpCancelsWhatRunsInTheDocumentLeftBehind)
{
    TestCommand where("KVWHERE", whereCommand);
    for (bool wrapUp : { true, false }) {
        AcApDocument* target = acDocManager->curDocument();
        harness::command("NEW\n");
        g_where = WhereRecord();
        m_log.clear();
        harness::type("LINE 0,0 ");
        whenIdle([&] {
            acDocManager->sendStringToExecute(target, "KVWHERE\n", true, wrapUp, true);
            // Without wrapping up, LINE still has the command line until Escape.
            if (!wrapUp)
                whenIdle([] { harness::type("\x1b"); });
        });
        ASSERT_TRUE(harness::pumpUntil([&] { return g_where.runs == 1; }));
        settle();
        EXPECT_EQ(g_where.current, target);
        EXPECT_EQ(acDocManager->curDocument(), target);
        EXPECT_EQ(events(), (Events{ "willStart LINE", "cancelled LINE", "willStart KVWHERE", "ended KVWHERE" }));
    }
}

TEST_F(DocManager, EachDocumentKeepsItsOwnPointMonitors)
{
    AcApDocument* first = acDocManager->curDocument();
    harness::command("NEW\n");
    AcApDocument* second = acDocManager->curDocument();
    AcEdInputPointManager* a = first->inputPointManager();
    AcEdInputPointManager* b = second->inputPointManager();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Keeping a monitor calls nothing of it: its address stands for it.
    static char stand;
    auto* monitor = reinterpret_cast<AcEdInputPointMonitor*>(&stand);
    // A second add of the same pointer is refused, and the other document's manager does not know
    // it, which shows that the lists are separate. Removing it twice finds nothing the second
    // time.
    EXPECT_EQ(a->addPointMonitor(monitor), Acad::eOk);
    EXPECT_EQ(a->addPointMonitor(monitor), Acad::eDuplicateKey);
    EXPECT_EQ(b->removePointMonitor(monitor), Acad::eKeyNotFound);
    EXPECT_EQ(a->removePointMonitor(monitor), Acad::eOk);
    EXPECT_EQ(a->removePointMonitor(monitor), Acad::eKeyNotFound);
    EXPECT_EQ(a->addPointMonitor(nullptr), Acad::eNullObjectPointer);
}

namespace {
// Closes every document it hears of as soon as it is created.
class Closer : public AcApDocManagerReactor {
public:
    Closer() { acDocManager->addReactor(this); }
    ~Closer() override { acDocManager->removeReactor(this); }
    void documentCreated(AcApDocument* pDoc) override { acDocManager->closeDocument(pDoc); }
};
}  // namespace

// NEW tells Closer of the document first, and Closer closes it within that same notice. The log
// then holds four lines: willStart NEW, toBeDestroyed, destroyed and ended NEW, with no created
// line.
TEST_F(DocManager, AReactorMayCloseADocumentAsItIsCreated)
{
    AcApDocument* first = acDocManager->curDocument();
    // Heard before the recorder, which then never hears of the document.
    delete m_docRecorder;
    Closer closer;
    // The replacement goes into the fixture's pointer because TearDown deletes whatever is there.
    // Closer is a local and unregisters itself before that.
    m_docRecorder = new DocRecorder(m_log);
    harness::command("NEW\n");
    EXPECT_EQ(openDocuments(), std::vector<AcApDocument*>{ first });
    EXPECT_EQ(acDocManager->curDocument(), first);
    ASSERT_EQ(events().size(), 4u);
    EXPECT_EQ(events()[1].rfind("toBeDestroyed Drawing", 0), 0u) << events()[1];
    EXPECT_EQ(events()[2].rfind("destroyed Drawing", 0), 0u) << events()[2];
}
