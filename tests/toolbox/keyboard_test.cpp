// The keyboard as a user meets it on the whole toolbox: typed keys go to the
// command line where the user works, never to a window nobody sees, and a
// bar disabled while a command runs takes none.
#include "toolbox.h"

#include <commctrl.h>

#include <functional>

namespace {

// The dbscope listing of the new drawing's layer table shows layer 0's colour.
const char kListing[] = "ColorIndex:7";

// A click on the tree's first row, which selects its first item and gives
// the tree the focus.
::testing::AssertionResult clickFirstRow(Toolbox& tb, HWND tree)
{
    int rowHeight = (int)SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0);
    harness::click(tree, 30, rowHeight / 2);
    if (!harness::pumpUntil([&] { return tb.host().focus() == tree; }, 3000))
        return ::testing::AssertionFailure() << "the click gave the tree no focus";
    return ::testing::AssertionSuccess();
}

// The title strip above the bar's client area: a double-click there hides
// the bar. Posted as the message the system makes of it, through the host's
// loop: two clicks sent as input pair up only within the double-click time,
// which a loaded machine can outlast.
void doubleClickTitle(Toolbox& tb)
{
    POINT p = { 30, -9 };
    ClientToScreen(tb.bar(), &p);
    PostMessageA(tb.bar(), WM_NCLBUTTONDBLCLK, HTBORDER, MAKELPARAM(p.x, p.y));
}

// The toolbox up, and the user where the case puts them; false after a
// fatal failure on the way, which ends the test.
bool broughtTo(Toolbox& tb, const std::function<void(Toolbox&)>& where)
{
    [&] {
        ASSERT_TRUE(tb.ready()) << tb.host().printed();
        where(tb);
    }();
    return !::testing::Test::HasFatalFailure();
}

struct WhereCase {
    const char* what;
    std::function<void(Toolbox&)> before;
};

}  // namespace

using Keyboard = ToolboxTest;

TEST_F(Keyboard, TypedKeysReachTheCommandLineWhereverTheUserWasBefore)
{
    const WhereCase cases[] = {
        { "right after start-up", [](Toolbox&) {} },
        { "a click in the drawing after one in the palette",
          [](Toolbox& tb) {
              ASSERT_TRUE(tb.showPage(Toolbox::kPalette));
              HWND files = tb.paletteButton(u8"图形文件");
              ASSERT_NE(nullptr, files);
              tb.clickIn(files);
              // The button shows the bar it names.
              ASSERT_TRUE(harness::pumpUntil([&] { return tb.paletteButton(u8"新建图形") != nullptr; }, 3000));
              tb.clickIn(tb.view());
          } },
        { "a click in the drawing after one in the gallery's tree",
          [](Toolbox& tb) {
              ASSERT_TRUE(tb.showPage(Toolbox::kGallery));
              ASSERT_TRUE(clickFirstRow(tb, tb.galleryTree()));
              tb.clickIn(tb.view());
          } },
        { "a click in the drawing after one in the project tree",
          [](Toolbox& tb) {
              ASSERT_TRUE(tb.showPage(Toolbox::kProjects));
              ASSERT_TRUE(clickFirstRow(tb, tb.projectTree()));
              tb.clickIn(tb.view());
          } },
        { "the bar hidden by a double-click on its title, the focus in its tree",
          [](Toolbox& tb) {
              ASSERT_TRUE(tb.showPage(Toolbox::kProjects));
              ASSERT_TRUE(clickFirstRow(tb, tb.projectTree()));
              doubleClickTitle(tb);
              ASSERT_TRUE(harness::pumpUntil([&] { return !IsWindowVisible(tb.bar()); }, 3000));
          } },
        // The Tab key itself moves the focus within the page, as in any
        // dialog; Ctrl+I types the Tab character there.
        { "the bar hidden by the Tab character, the focus in its tree",
          [](Toolbox& tb) {
              ASSERT_TRUE(tb.showPage(Toolbox::kGallery));
              ASSERT_TRUE(clickFirstRow(tb, tb.galleryTree()));
              harness::keys({ VK_CONTROL, 'I' });
              ASSERT_TRUE(harness::pumpUntil([&] { return !IsWindowVisible(tb.bar()); }, 3000));
          } },
    };
    for (const WhereCase& c : cases) {
        SCOPED_TRACE(c.what);
        Toolbox tb;
        if (!broughtTo(tb, c.before))
            return;
        EXPECT_TRUE(harness::pumpUntil([&] { return tb.host().focus() == tb.host().commandInput(); }, 3000));
        EXPECT_TRUE(tb.typedCommandRuns("listlayertable", kListing));
        // Tab, typed at the command line, shows or hides the bar.
        bool shown = IsWindowVisible(tb.bar()) != FALSE;
        harness::keys({ VK_TAB });
        EXPECT_TRUE(harness::pumpUntil([&] { return (IsWindowVisible(tb.bar()) != FALSE) != shown; }, 3000));
    }
}


namespace {

struct CommandCase {
    const char* what;
    std::function<void(Toolbox&)> before;   // where the user was
    std::function<void(Toolbox&)> start;    // how LINE starts
};

}  // namespace

TEST_F(Keyboard, WhileACommandRunsTheBarTakesNoKeys)
{
    const CommandCase cases[] = {
        { "the focus in the gallery's tree, LINE from the command line",
          [](Toolbox& tb) {
              ASSERT_TRUE(tb.showPage(Toolbox::kGallery));
              ASSERT_TRUE(clickFirstRow(tb, tb.galleryTree()));
          },
          [](Toolbox& tb) { tb.host().postLines("LINE\n"); } },
        { "LINE from the palette's button",
          [](Toolbox& tb) { ASSERT_TRUE(tb.showPage(Toolbox::kPalette)); },
          [](Toolbox& tb) {
              HWND line = tb.paletteButton(u8"直线");
              ASSERT_NE(nullptr, line);
              tb.clickIn(line);
          } },
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        Toolbox tb;
        if (!broughtTo(tb, c.before))
            return;
        HTREEITEM selected = caret(tb.galleryTree());
        int page = tb.shownPage();
        size_t from = tb.host().printed().size();
        c.start(tb);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(tb.host().pumpUntilPrinted(u8"指定第一点", from, 5000)) << tb.host().printed().substr(from);
        ASSERT_FALSE(IsWindowEnabled(tb.bar()));
        EXPECT_TRUE(harness::pumpUntil([&] { return tb.host().focus() == tb.host().commandInput(); }, 3000));

        harness::keys({ VK_DOWN });
        harness::keys({ VK_CONTROL, VK_NEXT });
        // A letter after them: once the prompt line holds it, they were handled.
        harness::typeKeys("x");
        EXPECT_TRUE(harness::pumpUntil([&] { return tb.host().inputText() == "x"; }, 3000)) << tb.host().inputText();
        EXPECT_EQ(selected, caret(tb.galleryTree()));
        EXPECT_EQ(page, tb.shownPage());

        harness::typeKeys("\x1b");
        EXPECT_TRUE(harness::pumpUntil([&] { return IsWindowEnabled(tb.bar()) != FALSE; }, 3000));
    }
}
