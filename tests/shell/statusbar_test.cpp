// The status bar's first pane: texts set through the frame, and the idle text.
#include "shelltest.h"

#include <afxpriv.h>

namespace {

struct StatusCase {
    const char* name;
    WPARAM wParam;
    const char* text;     // lParam
    const char* shown;
};

const StatusCase kCases[] = {
    { "a prompt", 0, "绘制直线段", "绘制直线段" },
    { "an empty prompt", 0, "", "" },
    { "a prompt with an id beside it", 0xE001, "打开工程", "打开工程" },
    { "the idle message", AFX_IDS_IDLEMESSAGE, nullptr, "就绪" },
};

TEST(StatusBar, StartsIdle) { EXPECT_EQ(harness::statusText(), "就绪"); }

TEST(StatusBar, FirstPaneShowsWhatTheFrameIsSent)
{
    for (const StatusCase& c : kCases) {
        SendMessageA(host::mainFrame(), WM_SETMESSAGESTRING, c.wParam, (LPARAM)c.text);
        EXPECT_EQ(harness::statusText(), c.shown) << c.name;
    }
}

TEST(StatusBar, IdleMessageComesBackAfterAPrompt)
{
    SendMessageA(host::mainFrame(), WM_SETMESSAGESTRING, 0, (LPARAM) "显示工程管理器");
    ASSERT_EQ(harness::statusText(), "显示工程管理器");
    SendMessageA(host::mainFrame(), WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    EXPECT_EQ(harness::statusText(), "就绪");
}

}  // namespace
