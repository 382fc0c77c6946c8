// The host's command line: typed commands, prompts, Escape, CMDNAMES,
// editor events, window-message filters and the assertion handler.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "aced.h"
#include "harness.h"

using harness::command;

namespace {

// Types text at the host's command line and compares the transcript, the editor events and the
// answers it leaves. The fixture registers three commands and a reactor before each test and
// removes them afterwards, so the host keeps no pointer to a recorder that is gone. Commands are
// plain functions without arguments, so they take g_cronly from the test and hand back their
// results through these globals. A test therefore sets g_cronly first, calls command() and reads
// the globals last. The assertion test stands apart from the fixture.
std::vector<std::string> g_events;
std::string g_answer;
int g_status = 0;
int g_cronly = 0;
std::string g_cmdnames;

void hello() { acutPrintf("\nhello"); }

void ask()
{
    // Room for the longest answer, its ending zero and 16 spare bytes. The fill of x means
    // g_answer is right only if the host wrote the ending zero as well as the text.
    char buf[ACED_MAX_STRING + 1 + 16];
    memset(buf, 'x', sizeof buf);
    g_status = acedGetString(g_cronly, "\n名称: ", buf);
    g_answer = buf;
    resbuf rb;
    // Read while the command is still running, when the variable names it. The string belongs to
    // the caller, who frees it with acutDelString.
    if (acedGetVar("CMDNAMES", &rb) == RTNORM) {
        g_cmdnames = rb.resval.rstring;
        acutDelString(rb.resval.rstring);
    }
}

// Throws an int, which a handler for std::exception alone would not catch.
void boom() { throw 1; }

class Recorder : public AcEditorReactor {
public:
    void commandWillStart(const char* c) override { g_events.push_back(std::string("start ") + c); }
    void commandEnded(const char* c) override { g_events.push_back(std::string("ended ") + c); }
    void commandCancelled(const char* c) override { g_events.push_back(std::string("cancelled ") + c); }
    void commandFailed(const char* c) override { g_events.push_back(std::string("failed ") + c); }
};

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        acedRegCmds->addCommand("TESTS", "THELLO", "问候", ACRX_CMD_MODAL, hello);
        acedRegCmds->addCommand("TESTS", "TASK", "询问", ACRX_CMD_MODAL, ask);
        acedRegCmds->addCommand("TESTS", "TBOOM", "失败", ACRX_CMD_MODAL, boom);
        acedEditor->addReactor(&m_recorder);
        g_events.clear();
        g_answer.clear();
        g_cmdnames.clear();
        g_cronly = 0;
        // Each test starts with the input of the one before handled.
        ASSERT_TRUE(harness::pumpUntilHandled());
        ASSERT_TRUE(harness::settle());
    }
    void TearDown() override
    {
        acedEditor->removeReactor(&m_recorder);
        acedRegCmds->removeGroup("TESTS");
    }
    Recorder m_recorder;
};

}  // namespace

TEST_F(CommandLine, TypedCommandRunsByGlobalOrLocalName)
{
    EXPECT_EQ(command("thello\n"), "thello\nhello\n命令: ");
    EXPECT_EQ(command("问候\n"), "问候\nhello\n命令: ");
    std::vector<std::string> expected = { "start THELLO", "ended THELLO", "start THELLO", "ended THELLO" };
    EXPECT_EQ(g_events, expected);
}

TEST_F(CommandLine, UnknownCommandIsReported)
{
    // The name is echoed as typed but reported in capitals, and no start event is sent for it.
    EXPECT_EQ(command("nosuch\n"), "nosuch\n未知命令“NOSUCH”。按 F1 查看帮助。\n命令: ");
    EXPECT_TRUE(g_events.empty());
}

TEST_F(CommandLine, PromptTakesTheAnswerWhileTheCommandRuns)
{
    // A space ends the command name; the answer follows at the prompt.
    EXPECT_EQ(command("TASK abc\n"), "TASK\n名称: abc\n命令: ");
    EXPECT_EQ(g_status, RTNORM);
    EXPECT_EQ(g_answer, "abc");
    EXPECT_EQ(g_cmdnames, "TASK");
    std::vector<std::string> expected = { "start TASK", "ended TASK" };
    EXPECT_EQ(g_events, expected);
}

TEST_F(CommandLine, AnswersKeepSpacesOnlyWhenAsked)
{
    // With cronly 1 only Enter ends the answer, so "a b c" stays whole; with 0 the first space
    // ends it at "a". Enter alone gives an empty answer and still RTNORM.
    struct Case {
        int cronly;
        const char* typed;
        std::string answer;
    } cases[] = {
        { 1, "TASK a b c\n", "a b c" },
        { 0, "TASK a b c\n", "a" },
        { 0, "TASK\n\n", "" },
    };
    for (const Case& c : cases) {
        g_cronly = c.cronly;
        command(c.typed);
        EXPECT_EQ(g_status, RTNORM) << c.typed;
        EXPECT_EQ(g_answer, c.answer) << c.typed;
        // Whatever the case left at the prompt; typed as a command, so that
        // it is handled before the next case (or test) types.
        command("\x1b");
    }
}

TEST_F(CommandLine, LongAnswerIsCutToTheHostLimit)
{
    g_cronly = 1;
    std::string typed(200, 'q');
    command("TASK " + typed + "\n");
    EXPECT_EQ(g_status, RTNORM);
    // The excess is dropped without an error: the status stays RTNORM.
    EXPECT_EQ(g_answer, std::string(ACED_MAX_STRING, 'q'));
}

TEST_F(CommandLine, EscapeCancelsThePromptAndTheCommand)
{
    // The unfinished "ab" does not stay in the transcript; the cancel mark stands in its place.
    EXPECT_EQ(command("TASK ab\x1b"), "TASK\n名称: *取消*\n命令: ");
    EXPECT_EQ(g_status, RTCAN);
    EXPECT_EQ(g_answer, "");
    std::vector<std::string> expected = { "start TASK", "cancelled TASK" };
    EXPECT_EQ(g_events, expected);
}

TEST_F(CommandLine, CommandThatThrowsFails)
{
    command("TBOOM\n");
    std::vector<std::string> expected = { "start TBOOM", "failed TBOOM" };
    EXPECT_EQ(g_events, expected);
    resbuf rb;
    ASSERT_EQ(acedGetVar("CMDNAMES", &rb), RTNORM);
    EXPECT_STREQ(rb.resval.rstring, "");
    acutDelString(rb.resval.rstring);
    // acutDelString also sets the pointer it is given to null.
    EXPECT_EQ(rb.resval.rstring, nullptr);
}

namespace {
std::vector<UINT> g_seenChars;
BOOL swallowZ(MSG* pMsg)
{
    if (pMsg->message != WM_CHAR)
        return FALSE;
    g_seenChars.push_back((UINT)pMsg->wParam);
    // TRUE consumes the message, so a Z is recorded here but never reaches the command line.
    return pMsg->wParam == 'Z';
}
}

TEST_F(CommandLine, FiltersSeeEveryMessageAndMayConsumeIt)
{
    ASSERT_TRUE(acedRegisterFilterWinMsg(swallowZ));
    // A filter can be registered only once, and removing it a second time fails likewise.
    EXPECT_FALSE(acedRegisterFilterWinMsg(swallowZ));
    g_seenChars.clear();
    EXPECT_EQ(command("THZELLO\n"), "THELLO\nhello\n命令: ");
    // Seven letters of THZELLO and the Enter make 8, the swallowed Z included.
    EXPECT_EQ(g_seenChars.size(), 8u);
    EXPECT_TRUE(acedRemoveFilterWinMsg(swallowZ));
    EXPECT_FALSE(acedRemoveFilterWinMsg(swallowZ));
}

TEST(Assertions, GoToTheHostWithExpressionFileAndLine)
{
    host::clearAssertions();
    harness::Transcript t;
    // Must stay directly above the ASSERT, because the + 1 counts on it being the next line.
    int line = __LINE__ + 1;
    ASSERT(1 + 1 == 3);
    auto records = host::assertions();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].expr, "1 + 1 == 3");
    // The source file by its own name, not the build machine's path to it.
    EXPECT_EQ(records[0].file, "cmdline_test.cpp");
    EXPECT_EQ(records[0].line, line);
    EXPECT_NE(t.text().find("1 + 1 == 3 (cmdline_test.cpp, 第 " + std::to_string(line) + " 行)"), std::string::npos)
        << t.text();
}
