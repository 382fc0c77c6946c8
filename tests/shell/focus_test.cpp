// The keep-focus query: the host takes the keyboard focus back to its
// command line after a command, at idle time and on activation, unless the
// window with the focus or one of its parents answers TRUE.
#include "shelltest.h"

#include <memory>

#include "acdocman.h"

namespace {

int g_runs = 0;
void nothingCommand() { ++g_runs; }

class KeepFocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness::bringToFront(host::mainFrame()));
        acedRegCmds->addCommand("KVSHELL", "KVNOTHING", "KVNOTHING", ACRX_CMD_MODAL, nothingCommand);
        m_bar = std::make_unique<TestBar>();
        ASSERT_TRUE(m_bar->CreateIn(testToolID(60)));
        pumpIdle();
    }
    void TearDown() override
    {
        m_bar.reset();
        deleteBarKey(testToolID(60));
        acedRegCmds->removeGroup("KVSHELL");
        SetFocus(host::commandInput());
        pumpIdle();
    }
    // A click into the bar's edit field, as a user makes it.
    void clickEdit()
    {
        harness::clickAt(harness::screenPoint(m_bar->m_edit.m_hWnd, 10, 10));
    }
    // A command sent to the drawing, as a palette button sends it.
    void runCommand()
    {
        int before = g_runs;
        acDocManager->sendStringToExecute(acDocManager->curDocument(), "KVNOTHING ", false, true, true);
        harness::settle();
        pumpIdle();
        EXPECT_EQ(g_runs, before + 1);
    }

    std::unique_ptr<TestBar> m_bar;
};

struct KeepCase {
    BOOL answer;
    bool kept;
};
const KeepCase kKeep[] = { { TRUE, true }, { FALSE, false } };

TEST_F(KeepFocusTest, AnswerDecidesWhetherTheFocusStaysAfterACommand)
{
    for (const KeepCase& c : kKeep) {
        m_bar->m_keepFocus = c.answer;
        m_bar->m_keepFocusAsked = 0;
        clickEdit();
        if (c.kept) {
            ASSERT_EQ(GetFocus(), m_bar->m_edit.m_hWnd);
        }
        runCommand();
        EXPECT_GT(m_bar->m_keepFocusAsked, 0) << c.answer;
        EXPECT_EQ(GetFocus(), c.kept ? m_bar->m_edit.m_hWnd : host::commandInput()) << c.answer;
    }
}

TEST_F(KeepFocusTest, FocusInAWindowThatDoesNotKeepItReturnsAtIdle)
{
    m_bar->m_keepFocus = FALSE;
    clickEdit();
    pumpIdle();
    EXPECT_EQ(GetFocus(), host::commandInput());
    // The bar is asked, by way of the edit field, which is asked first.
    EXPECT_GT(m_bar->m_keepFocusAsked, 0);
}

TEST_F(KeepFocusTest, ActivationGivesTheFocusBackOnlyToAWindowThatKeepsIt)
{
    HWND other = CreateWindowExA(0, "STATIC", "其他程序", WS_POPUP | WS_VISIBLE, 50, 50, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(other);
    for (const KeepCase& c : kKeep) {
        m_bar->m_keepFocus = TRUE;
        clickEdit();
        ASSERT_EQ(GetFocus(), m_bar->m_edit.m_hWnd);
        SetActiveWindow(other);
        pumpIdle();
        ASSERT_EQ(GetActiveWindow(), other);
        m_bar->m_keepFocus = c.answer;
        SetActiveWindow(host::mainFrame());
        pumpIdle();
        EXPECT_EQ(GetFocus(), c.kept ? m_bar->m_edit.m_hWnd : host::commandInput()) << c.answer;
    }
    DestroyWindow(other);
}

// Even a window that keeps the focus loses it where keys typed into it
// would be lost, or where the user clicked elsewhere to work: it is hidden,
// it is disabled, or the drawing is clicked.
TEST_F(KeepFocusTest, AHiddenOrDisabledWindowOrAClickInTheDrawingTakesTheFocusBack)
{
    struct Case {
        const char* what;
        void (*act)(TestBar& bar);
        void (*undo)(TestBar& bar);
    } cases[] = {
        { "hidden", [](TestBar& b) { acedGetAcadFrame()->ShowControlBar(&b, FALSE, FALSE); },
          [](TestBar& b) { acedGetAcadFrame()->ShowControlBar(&b, TRUE, FALSE); } },
        { "disabled", [](TestBar& b) { b.EnableWindow(FALSE); }, [](TestBar& b) { b.EnableWindow(TRUE); } },
        { "a click in the drawing",
          [](TestBar&) {
              CRect r;
              GetClientRect(drawingWindow(), &r);
              harness::clickAt(harness::screenPoint(drawingWindow(), r.Width() / 2, r.Height() / 2));
          },
          [](TestBar&) {} },
    };
    m_bar->m_keepFocus = TRUE;
    for (const Case& c : cases) {
        clickEdit();
        ASSERT_EQ(GetFocus(), m_bar->m_edit.m_hWnd) << c.what;
        // Kept while it shows and takes input.
        pumpIdle();
        ASSERT_EQ(GetFocus(), m_bar->m_edit.m_hWnd) << c.what;
        c.act(*m_bar);
        pumpIdle();
        EXPECT_EQ(GetFocus(), host::commandInput()) << c.what;
        c.undo(*m_bar);
        pumpIdle();
    }
}

}  // namespace
