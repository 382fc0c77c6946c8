// No drawing is discarded silently: CLOSE, QUIT and the main window's close
// box ask at the command line about unsaved changes in host.exe with the
// whole toolbox, and honour each answer.
#include "toolbox.h"

#include <utility>
#include <vector>

#include "dbmain.h"

namespace {

// Start of the question, up to the quote that opens the file name. It is only counted; the waits
// use the prompt's ending, kAskSave, after which an answer can be typed.
const char kAsked[] = u8"是否将改动保存到“";

enum class By { kClose, kQuit, kCloseBox, kCloseBoxInCommand };
enum class Saved { kNothing, kOwnFile, kNewName };

// One row is one run of the host: how the drawing came to be, how it is closed, what is answered,
// and what must be left on the screen and on disk.
struct CloseCase {
    const char* what;
    bool opened;    // the drawing comes from a file, else it is the start-up drawing
    bool modify;    // a line is drawn first
    By by;
    // Each answer is typed once its prompt shows (UTF-8); "%s" in an answer
    // stands for the new name's path.
    std::vector<std::pair<const char*, const char*>> answers;
    // A refused answer repeats the question, so X followed by n gives 2; an untouched drawing
    // gives 0.
    int asked;      // how often the question shows
    bool gone;      // the drawing closed (for QUIT and the close box: the host ended)
    // kOwnFile is checked by the opened file's bytes changing, kNewName by a file appearing under
    // the new name.
    Saved saved;
};

const char kAskSave[] = u8"[是(Y)/否(N)] <是>: ";
const char kAskName[] = u8"将图形另存为 <";

const CloseCase kCases[] = {
    { "an untouched drawing closes without a question", false, false, By::kClose, {}, 0, true, Saved::kNothing },
    { "no gives the changes up", false, true, By::kClose, { { kAskSave, "N\n" } }, 1, true, Saved::kNothing },
    { "Escape keeps the drawing open", false, true, By::kClose, { { kAskSave, "\x1b" } }, 1, false,
      Saved::kNothing },
    { "a wrong answer asks again", false, true, By::kClose, { { kAskSave, "X\n" }, { u8"选项无效", "n\n" } }, 2,
      true, Saved::kNothing },
    { "yes saves a drawing never saved under the name given", false, true, By::kClose,
      { { kAskSave, "Y\n" }, { kAskName, "%s\n" } }, 1, true, Saved::kNewName },
    { "Enter is yes", false, true, By::kClose, { { kAskSave, "\n" }, { kAskName, "%s\n" } }, 1, true,
      Saved::kNewName },
    { "yes saves an opened drawing to its own file", true, true, By::kClose, { { kAskSave, "y\n" } }, 1, true,
      Saved::kOwnFile },
    { "QUIT of an untouched drawing ends the host", false, false, By::kQuit, {}, 0, true, Saved::kNothing },
    { "Escape at QUIT keeps the host running", true, true, By::kQuit, { { kAskSave, "\x1b" } }, 1, false,
      Saved::kNothing },
    { "no at QUIT ends the host and gives the changes up", true, true, By::kQuit, { { kAskSave, "N\n" } }, 1, true,
      Saved::kNothing },
    { "yes at QUIT saves and ends the host", true, true, By::kQuit, { { kAskSave, "Y\n" } }, 1, true,
      Saved::kOwnFile },
    { "the close box asks as QUIT does", false, true, By::kCloseBox, { { kAskSave, "N\n" } }, 1, true,
      Saved::kNothing },
    { "Escape after the close box keeps the host running", true, true, By::kCloseBox, { { kAskSave, "\x1b" } }, 1,
      false, Saved::kNothing },
    { "the close box while a command waits cancels it, then asks", true, true, By::kCloseBoxInCommand,
      { { kAskSave, "Y\n" } }, 1, true, Saved::kOwnFile },
};

std::string bytesOf(const std::string& path) { return harness::readFile(path); }

// Counts matches that don't overlap, from the byte offset on. The text sought must not be empty:
// the search would then never move forward.
size_t count(const std::string& text, const std::string& what, size_t from)
{
    size_t n = 0;
    for (size_t at = text.find(what, from); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// The command line shows the command prompt, waiting.
bool atPrompt(const std::string& printed)
{
    const std::string prompt = u8"命令: ";
    // The size is compared first because the subtraction is unsigned and would wrap on output
    // shorter than the prompt. Only the very end counts, as earlier prompts stay in the output.
    return printed.size() >= prompt.size() && printed.compare(printed.size() - prompt.size(), prompt.size(), prompt) == 0;
}

}  // namespace

using Closing = ToolboxTest;

// Each case starts a host of its own, since most ways of closing end the process.
TEST_F(Closing, CloseQuitAndTheCloseBoxAskAboutUnsavedChangesAndHonourTheAnswer)
{
    for (const CloseCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // The paths are kept in GBK for the file calls and turned into UTF-8 wherever they are
        // typed at the host or compared with its window titles.
        std::string base = harness::freshDir("closing");
        // Names whose GBK second bytes are a backslash and an ASCII letter.
        std::string own = base + "\\淺俓.dwg", named = base + "\\結構統.dwg";
        // The block destroys the database before the host starts and opens the file.
        if (c.opened) {
            AcDbDatabase db(true, true);
            ASSERT_EQ(Acad::eOk, db.saveAs(own.c_str()));
        }
        // Taken before the host runs, so that any write by it shows as a difference.
        std::string ownBefore = bytesOf(own);

        Toolbox tb;
        ASSERT_TRUE(tb.ready()) << tb.host().printed();
        harness::HostProcess& host = tb.host();
        std::string title = c.opened ? harness::utf8FromGbk(own) : "Drawing1.dwg";
        size_t from = host.printed().size();
        if (c.opened)
            host.postLines("OPEN\n" + harness::utf8FromGbk(own) + "\n");
        // The drawing's window must be there before LINE is posted, or the line could land in the
        // start-up drawing.
        ASSERT_TRUE(harness::pumpUntil([&] { return host.findChild(nullptr, title.c_str()) != nullptr; }));
        if (c.modify) {
            host.postLines("LINE\n0,0\n3,4\n\n");
            ASSERT_TRUE(host.pumpUntilPrinted(u8"指定下一点: ", from));
            // The points 0,0 and 3,4 each bring up the next-point prompt, hence 2; the empty line
            // then ends LINE. The command prompt alone would prove nothing, as it also showed
            // before LINE began.
            ASSERT_TRUE(harness::pumpUntil([&] {
                return count(host.printed(), u8"指定下一点: ", from) == 2 && atPrompt(host.printed());
            })) << host.printed().substr(from);
        }

        // All later searches start here, so output from opening and drawing can't pass for the
        // reaction to closing.
        size_t asking = host.printed().size();
        if (c.by == By::kCloseBoxInCommand) {
            host.postLines("CIRCLE\n");
            // CIRCLE must already be waiting for its centre, or the close message might arrive
            // with no command to cancel.
            ASSERT_TRUE(host.pumpUntilPrinted(u8"指定圆的圆心: ", asking));
        }
        // Posted, not sent: a sent message returns only when the host has handled it, and the host
        // may need the answers typed below to get that far.
        if (c.by == By::kCloseBox || c.by == By::kCloseBoxInCommand)
            PostMessageA(host.frame(), WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            host.postLines(c.by == By::kClose ? "CLOSE\n" : "QUIT\n");
        size_t at = asking;
        if (c.by == By::kCloseBoxInCommand) {
            EXPECT_TRUE(host.pumpUntilPrinted(u8"*取消*", asking));
            EXPECT_TRUE(host.pumpUntilPrinted(kAskSave, asking));
            EXPECT_LT(host.printed().find(u8"*取消*", asking), host.printed().find(kAskSave, asking));
        }
        for (const auto& a : c.answers) {
            ASSERT_TRUE(host.pumpUntilPrinted(a.first, at)) << host.printed().substr(asking);
            // Moves past the prompt just answered, so the next wait needs fresh output: after X
            // the refusal must come later than the first question.
            at = host.printed().find(a.first, at) + strlen(a.first);
            std::string answer = a.second;
            if (answer == "%s\n")
                answer = harness::utf8FromGbk(named) + "\n";
            host.postLines(answer);
        }

        // CLOSE takes away only the drawing's window; QUIT and the close box end the process, so a
        // different sign is awaited.
        bool hostEnds = c.by != By::kClose;
        if (c.gone) {
            EXPECT_TRUE(harness::pumpUntil([&] {
                return hostEnds ? !host.running() : host.findChild(nullptr, title.c_str()) == nullptr;
            })) << host.printed().substr(asking);
        } else {
            // The Escape was handled once the prompt is back.
            EXPECT_TRUE(host.pumpUntilPrinted(u8"*取消*", asking));
            // Searched from the cancel mark on, because command prompts printed before it would
            // match at once.
            EXPECT_TRUE(host.pumpUntilPrinted(u8"命令: ", host.printed().find(u8"*取消*", asking)));
            EXPECT_TRUE(host.running());
            EXPECT_NE(nullptr, host.findChild(nullptr, title.c_str())) << "the drawing stays open";
        }
        // Counted only after the outcome above was awaited, so a question asked once too often is
        // caught too.
        EXPECT_EQ(count(host.printed(), kAsked, asking), (size_t)c.asked) << host.printed().substr(asking);

        if (c.opened) {
            if (c.saved == Saved::kOwnFile)
                EXPECT_NE(bytesOf(own), ownBefore) << "the line is saved";
            else
                EXPECT_EQ(bytesOf(own), ownBefore) << "the file stays as it was";
        }
        // Compares two truths: the new file must be missing or empty in every case but kNewName,
        // so an unwanted save fails as well as a lost one.
        EXPECT_EQ(bytesOf(named).empty(), c.saved != Saved::kNewName) << named;

        // What is still open goes without its changes.
        if (host.running() && c.modify && !c.gone) {
            // After an Escape the changes are still unsaved, so QUIT asks anew; N lets the process
            // end before the next case.
            host.postLines("QUIT\n");
            EXPECT_TRUE(host.pumpUntilPrinted(kAskSave, host.printed().size() > 0 ? asking + 1 : 0));
            host.postLines("N\n");
            EXPECT_TRUE(harness::pumpUntil([&] { return !host.running(); }));
        }
    }
}

// A script answers the question as it answers any prompt.
TEST_F(Closing, AScriptAnswersTheQuestionAsItAnswersAnyPrompt)
{
    const struct {
        // The lines follow QUIT in the script. In the second case the empty first line takes the
        // default, yes, and the path then answers the name prompt.
        const char* answers;   // "%s" stands for the new name's path
        bool saved;
    } cases[] = { { "Y\n%s\n", true }, { "\n%s\n", true }, { "N\n", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        std::string base = harness::freshDir("closing script");
        std::string named = base + "\\結構統.dwg", script = base + "\\run.scr";
        std::string answers = c.answers;
        // The N case has no placeholder, and its text stays as it is.
        size_t at = answers.find("%s");
        if (at != std::string::npos)
            answers.replace(at, 2, named);
        // The path goes into the script as GBK bytes, unlike the typed answers above. The empty
        // line after 3,4 ends LINE, so QUIT is read as a command.
        ASSERT_TRUE(harness::writeFile(script, "LINE\n0,0\n3,4\n\nQUIT\n" + answers));
        // The folder's name has a space, so the script's path needs its quotes.
        harness::HostProcess host("/ld \"" + harness::distPath("loader.arx") + "\" /b \"" + script + "\"");
        // Nothing is typed from here: the host can end only if the script's own lines answered
        // every prompt.
        EXPECT_TRUE(harness::pumpUntil([&] { return !host.running(); })) << host.printed();
        EXPECT_EQ(count(host.printed(), kAsked, 0), 1u) << host.printed();
        EXPECT_EQ(!bytesOf(named).empty(), c.saved) << host.printed();
    }
}
