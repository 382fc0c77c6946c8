// The status bar's first pane: texts set through the frame, and the idle text.
#include "shelltest.h"

#include <afxpriv.h>

#include "hostprocess.h"

namespace {

struct StatusCase {
    const char* name;
    WPARAM wParam;
    const char* text;     // lParam
    const char* shown;
};

// Each row starts from a prompt of its own, so that it shows a change.
const char kBefore[] = "显示工程管理器";
const StatusCase kCases[] = {
    { "a prompt", 0, "绘制直线段", "绘制直线段" },
    { "an empty prompt", 0, "", "" },
    { "a prompt with an id beside it", 0xE001, "打开工程", "打开工程" },
    { "the idle message", AFX_IDS_IDLEMESSAGE, nullptr, "就绪" },
};

// In a host of its own: the frame of the tests has shown other texts by now.
TEST(StatusBar, AHostStartsIdle)
{
    harness::HostProcess host("");
    ASSERT_TRUE(host.running());
    HWND bar = host.findChild(STATUSCLASSNAMEA, nullptr);
    ASSERT_TRUE(bar);
    // WM_GETTEXT of a status bar is its first pane, and reaches another process.
    EXPECT_TRUE(harness::pumpUntil([&] { return harness::windowTextUtf8(bar) == u8"就绪"; }, 5000))
        << harness::windowTextUtf8(bar);
}

TEST(StatusBar, FirstPaneShowsWhatTheFrameIsSent)
{
    for (const StatusCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SendMessageA(host::mainFrame(), WM_SETMESSAGESTRING, 0, (LPARAM)kBefore);
        ASSERT_EQ(harness::statusText(), kBefore);
        SendMessageA(host::mainFrame(), WM_SETMESSAGESTRING, c.wParam, (LPARAM)c.text);
        EXPECT_EQ(harness::statusText(), c.shown);
    }
}

}  // namespace
