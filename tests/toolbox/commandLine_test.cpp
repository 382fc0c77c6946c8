// The command line as a palette click meets it: the Escapes a button sends
// cancel what was typed and not entered, as Escape typed there does.
#include <gtest/gtest.h>

#include "answers.h"
#include "harness.h"
#include "input.h"
#include "toolbox.h"

namespace {

struct CleanCase {
    const char* typed;      // on the prompt line, not entered
    const char* button;
    const char* prompt;     // the command's first prompt
    const char* answer;
    const char* next;       // the prompt that follows a good answer
};
const CleanCase kClean[] = {
    { "abc", "直线", "\n指定第一点: ", "1,1\n", "\n指定下一点: " },
    { "一层平面", "直线", "\n指定第一点: ", "1,1\n", "\n指定下一点: " },
    { "2,", "圆", "\n指定圆的圆心: ", "5,5\n", "\n指定圆的半径: " },
};

TEST(CommandLine, APaletteClickAfterTypedTextStartsWithACleanLine)
{
    ASSERT_TRUE(harness::bringToFront(host::mainFrame()));
    int spot = 0;
    for (const CleanCase& c : kClean) {
        ASSERT_TRUE(toolbox::drain());
        HWND button = toolbox::paletteButton(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        harness::type(c.typed);
        ASSERT_TRUE(harness::pumpUntil([&] { return toolbox::typedLine() == c.typed; })) << c.typed;
        std::string lineAtPrompt = "(not asked)";
        harness::PromptAnswers answers;
        answers.then(c.prompt, [&] {
                   lineAtPrompt = toolbox::typedLine();
                   harness::type(c.answer);
               })
            .when(c.next, "\x1b");
        RECT r;
        GetClientRect(button, &r);
        // Each case clicks a spot of its own: a second click on the same
        // spot soon after the first would be a double-click.
        harness::click(button, r.right / 4 + 10 * spot++, r.bottom / 2);
        EXPECT_TRUE(harness::pumpUntil([&] { return answers.stepsLeft() == 0 && host::isQuiescent(); }))
            << c.typed << ": " << answers.shown();
        EXPECT_EQ(lineAtPrompt, "") << c.typed;
        EXPECT_EQ(answers.shown().find("无效"), std::string::npos) << answers.shown();
    }
}

}  // namespace
