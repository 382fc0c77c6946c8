// The harness's waits on the shared screen: a wait for the input to be
// handled ends after what it set going, and clicks made in turn stay
// single clicks.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "harness.h"
#include "hostcore.h"
#include "input.h"

namespace {

const UINT kChain = WM_APP + 7;   // each one handled posts the next, down to 0
std::vector<UINT> s_seen;
int s_chainLeft = 0;

LRESULT CALLBACK logProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_KEYDOWN: case WM_KEYUP:
        s_seen.push_back(msg);
        return 0;
    case kChain:
        if (s_chainLeft > 0 && --s_chainLeft > 0)
            PostMessageA(hwnd, kChain, 0, 0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

class InputWaits : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = logProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "KvInputWaits";
        RegisterClassA(&wc);
        m_wnd = CreateWindowExA(WS_EX_TOPMOST, "KvInputWaits", "输入", WS_POPUP | WS_VISIBLE | WS_BORDER,
                                100, 100, 200, 120, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_wnd, nullptr);
        ASSERT_TRUE(harness::pumpUntil([this] { return harness::bringToFront(m_wnd); }, 3000));
        SetFocus(m_wnd);
        harness::parkPointer();
        ASSERT_TRUE(harness::pumpUntilHandled());
        s_seen.clear();
    }
    void TearDown() override
    {
        DestroyWindow(m_wnd);
        harness::pumpUntilHandled();
    }
    size_t count(UINT msg) const
    {
        size_t n = 0;
        for (UINT m : s_seen)
            n += m == msg;
        return n;
    }
    HWND m_wnd = nullptr;
};

}  // namespace

TEST_F(InputWaits, EndsOnlyOnceTheSentInputAndWhatItPostedAreHandled)
{
    harness::click(m_wnd, 50, 50);
    harness::keys({ VK_DOWN });
    s_chainLeft = 5;
    PostMessageA(m_wnd, kChain, 0, 0);
    ASSERT_TRUE(harness::pumpUntilHandled());
    EXPECT_EQ(s_seen, (std::vector<UINT>{ WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_KEYUP }));
    EXPECT_EQ(s_chainLeft, 0);
}

TEST_F(InputWaits, ClicksInTurnAtOnePointStaySingleAndADoubleClickStaysDouble)
{
    struct Case {
        const char* what;
        void (*act)(HWND, int, int);
        UINT down, dbl;
    } cases[] = {
        { "left", harness::click, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK },
        { "right", harness::rightClick, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK },
    };
    for (const Case& c : cases) {
        s_seen.clear();
        for (int i = 0; i < 3; ++i) {
            c.act(m_wnd, 60, 40);
            ASSERT_TRUE(harness::pumpUntilHandled()) << c.what;
        }
        EXPECT_EQ(count(c.down), 3u) << c.what;
        EXPECT_EQ(count(c.dbl), 0u) << c.what;
    }
    s_seen.clear();
    harness::doubleClick(m_wnd, 60, 40);
    ASSERT_TRUE(harness::pumpUntilHandled());
    EXPECT_EQ(s_seen, (std::vector<UINT>{ WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP }));
}

// A watch counts what the loop took from the queue for its window and the
// windows inside it: not input that went to another window, not a message
// only looked at.
TEST_F(InputWaits, AWatchCountsWhatTheLoopTookForItsWindowOnly)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND other = CreateWindowExA(WS_EX_TOPMOST, "KvInputWaits", "别处", WS_POPUP | WS_VISIBLE | WS_BORDER, 400, 100,
                                 200, 120, nullptr, nullptr, instance, nullptr);
    ASSERT_NE(other, nullptr);
    HWND inside = CreateWindowExA(0, "KvInputWaits", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, m_wnd, nullptr,
                                  instance, nullptr);
    ASSERT_NE(inside, nullptr);
    ASSERT_TRUE(harness::pumpUntilHandled());
    {
        harness::InputWatch watch(m_wnd);
        harness::click(other, 50, 50);
        ASSERT_TRUE(harness::pumpUntil([] { return s_seen.size() == 2; }));
        ASSERT_TRUE(harness::pumpUntilHandled());
        EXPECT_EQ(watch.taken(WM_LBUTTONDOWN), 0) << watch.takenText();
        EXPECT_EQ(watch.taken(WM_LBUTTONUP), 0) << watch.takenText();

        PostMessageA(m_wnd, WM_KEYDOWN, VK_DOWN, 1);
        MSG m;
        ASSERT_TRUE(PeekMessageA(&m, m_wnd, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
        EXPECT_EQ(watch.taken(WM_KEYDOWN), 0);
        EXPECT_TRUE(watch.pumpUntilTaken(WM_KEYDOWN, VK_DOWN)) << watch.takenText();
        EXPECT_EQ(watch.taken(WM_KEYDOWN, VK_UP), 0);

        harness::click(inside, 10, 10);
        EXPECT_TRUE(watch.pumpUntilTaken(WM_LBUTTONUP)) << watch.takenText();
        EXPECT_EQ(watch.taken(WM_LBUTTONDOWN), 1) << watch.takenText();
        // What never comes ends the wait false at its bound.
        EXPECT_FALSE(watch.pumpUntilTaken(WM_KEYUP, VK_F5, 1, 200));
    }
    DestroyWindow(other);
}
