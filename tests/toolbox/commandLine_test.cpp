// The command line as a palette click meets it: the Escapes a button sends
// cancel what was typed and not entered, as Escape typed there does.
#include "toolbox.h"

namespace {

struct CleanCase {
    const char* typed;     // on the prompt line, not entered (UTF-8)
    bool asText;           // typed as an input method gives it, not key by key
    const char* button;
    const char* prompt;    // the command's first prompt
    const char* answer;
    const char* next;      // the prompt that follows a good answer
};
const CleanCase kClean[] = {
    { "abc", false, u8"直线", u8"指定第一点: ", "1,1\n", u8"指定下一点: " },
    { u8"一层平面", true, u8"圆", u8"指定圆的圆心: ", "5,5\n", u8"指定圆的半径: " },
    { "2,", false, u8"直线", u8"指定第一点: ", "1,1\n", u8"指定下一点: " },
};

}  // namespace

using CommandLine = ToolboxTest;

TEST_F(CommandLine, APaletteClickAfterTypedTextStartsWithACleanLine)
{
    Toolbox tb;
    ASSERT_TRUE(tb.ready());
    int spot = 0;
    for (const CleanCase& c : kClean) {
        SCOPED_TRACE(c.typed);
        HWND button = tb.paletteButton(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        if (c.asText)
            harness::typeText(c.typed);
        else
            harness::typeKeys(c.typed);
        ASSERT_TRUE(harness::pumpUntil([&] { return tb.host().inputText() == c.typed; }, 3000))
            << tb.host().inputText();
        size_t from = tb.host().printed().size();
        RECT r;
        GetClientRect(button, &r);
        // Each case clicks a spot of its own: a second click on the same
        // spot soon after the first would be a double-click.
        harness::click(button, r.right / 4 + 10 * spot++, r.bottom / 2);
        ASSERT_TRUE(tb.host().pumpUntilPrinted(c.prompt, from));
        EXPECT_EQ(tb.host().inputText(), "");
        harness::typeKeys(c.answer);
        EXPECT_TRUE(tb.host().pumpUntilPrinted(c.next, from)) << tb.host().printed().substr(from);
        EXPECT_EQ(tb.host().printed().find(u8"无效", from), std::string::npos) << tb.host().printed().substr(from);
        size_t cancelFrom = tb.host().printed().size();
        harness::typeKeys("\x1b");
        EXPECT_TRUE(tb.host().pumpUntilPrinted(u8"*取消*", cancelFrom));
    }
}
