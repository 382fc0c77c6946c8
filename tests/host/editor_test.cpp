// The editor: reactor events of commands that end, are cancelled or fail;
// CMDNAMES; what counts as quiescent; how typed answers end.
#include "hosttest.h"

#include <stdexcept>

using Events = std::vector<std::string>;

namespace {
void throwCommand() { throw std::runtime_error("module fault"); }
}  // namespace

class Editor : public HostTest {
protected:
    // Built with the fixture before SetUp and destroyed after TearDown, so the frame is off the
    // screen for the whole of a test.
    FrameOffScreen m_offScreen;   // commands here wait for points
};

TEST_F(Editor, CommandsEndAreCancelledOrFail)
{
    TestCommand thrower("KVTHROW", throwCommand);
    struct Case {
        const char* input;
        Events events;
        const char* shown;   // on the command line, or null
    } cases[] = {
        { "CIRCLE 0,0 5 ", { "willStart CIRCLE", "ended CIRCLE" }, nullptr },
        { "LINE 0,0 1,1 2,2 \n", { "willStart LINE", "ended LINE" }, nullptr },
        { "LINE 0,0 \x1b", { "willStart LINE", "cancelled LINE" }, "*取消*" },
        { "CIRCLE \x1b", { "willStart CIRCLE", "cancelled CIRCLE" }, "*取消*" },
        { "LINE 1,x ", { "willStart LINE", "failed LINE" }, "点无效:“1,x”" },
        { "LINE 0,0 1,2,3,4 ", { "willStart LINE", "failed LINE" }, "点无效:“1,2,3,4”" },
        { "CIRCLE 0,0 -2 ", { "willStart CIRCLE", "failed CIRCLE" }, "半径无效:“-2”" },
        { "CIRCLE 0,0 r ", { "willStart CIRCLE", "failed CIRCLE" }, "半径无效:“r”" },
        { "ARX X ", { "willStart ARX", "failed ARX" }, "选项无效:“X”" },
        { "KVTHROW ", { "willStart KVTHROW", "failed KVTHROW" }, nullptr },
        { "NOSUCH ", {}, "未知命令“NOSUCH”" },
    };
    for (const Case& c : cases) {
        m_log.clear();
        std::string shown = harness::command(c.input);
        EXPECT_EQ(events(), c.events) << c.input;
        if (c.shown) {
            EXPECT_NE(shown.find(c.shown), std::string::npos) << c.input << "\n" << shown;
        }
        // A command that throws must leave CMDNAMES empty like the rest.
        EXPECT_EQ(cmdNames(), "") << c.input;
    }
}

TEST_F(Editor, InsideACommandCmdnamesHoldsItAndTheDocumentIsBusy)
{
    TestCommand where("KVWHERE", whereCommand);
    // Typed in lower case, but the events and CMDNAMES carry the name as registered.
    harness::command("kvwhere\n");
    EXPECT_EQ(g_where.runs, 1);
    EXPECT_EQ(g_where.cmdNames, "KVWHERE");
    EXPECT_EQ(g_where.current, acDocManager->curDocument());
    EXPECT_FALSE(g_where.quiescent);
    EXPECT_TRUE(acDocManager->curDocument()->isQuiescent());
    EXPECT_EQ(events(), (Events{ "willStart KVWHERE", "ended KVWHERE" }));
}

TEST_F(Editor, DocumentIsBusyWhileACommandWaitsForInput)
{
    // Starts at the wrong answer, so the test fails if the action does not set it.
    bool quiescentWhileWaiting = true;
    std::string namesWhileWaiting;
    harness::type("CIRCLE ");
    // CIRCLE is waiting for its centre when this runs; typing the centre and the radius from here
    // lets it end.
    whenIdle([&] {
        quiescentWhileWaiting = acDocManager->curDocument()->isQuiescent();
        namesWhileWaiting = cmdNames();
        harness::type("1,1 3 ");
    });
    ASSERT_TRUE(harness::pumpUntil([&] { return events().size() == 2; }));
    EXPECT_FALSE(quiescentWhileWaiting);
    EXPECT_EQ(namesWhileWaiting, "CIRCLE");
    EXPECT_EQ(events(), (Events{ "willStart CIRCLE", "ended CIRCLE" }));
}

TEST_F(Editor, SpaceEndsAPointButNotAFileName)
{
    // Typed one key at a time into the prompt line: the file name keeps its
    // spaces up to Enter.
    harness::Transcript t;
    harness::command("ARX\nL\nC:\\no such dir\\x y.arx\n");
    // The whole path in the message shows that its spaces did not cut the answer short.
    EXPECT_NE(t.text().find("无法加载 C:\\no such dir\\x y.arx"), std::string::npos) << t.text();
    EXPECT_EQ(events(), (Events{ "willStart ARX", "failed ARX" }));
    m_log.clear();
    // For LINE the spaces do end the points, and the last Enter is the empty answer that ends the
    // command.
    harness::command("LINE\n0,0 1,1 \n");
    EXPECT_EQ(events(), (Events{ "willStart LINE", "ended LINE" }));
}
