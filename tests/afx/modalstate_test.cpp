// The frame's modal state: while a modal dialog, file dialog or message box
// of the frame is up, every window of the frame is disabled, floating ones
// included, and afterwards exactly those are enabled again.
#include <afxdlgs.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog.h"
#include "hostcore.h"
#include "memtemplate.h"

namespace {

// A dialog of one Cancel button, on a template in memory.
class PlainDlg : public CDialog {
public:
    PlainDlg()
    {
        m_t.button(IDCANCEL, L"取消", 10, 10, 40, 0);
        InitModalIndirect(m_t.get());
    }

private:
    MemTemplate m_t{ L"模态", 100, 40 };
};

// Top-level windows of the frame as a floating bar is: owned by the frame,
// or by a window the frame owns.
HWND ownedBy(HWND owner, bool enabled)
{
    HWND h = CreateWindowExA(WS_EX_TOOLWINDOW, "Static", "浮动", WS_POPUP | WS_VISIBLE | WS_CAPTION, 1100, 100, 120, 80,
                             owner, nullptr, nullptr, nullptr);
    EnableWindow(h, enabled);
    return h;
}

struct Seen {
    bool frame = true, floating = true, nested = true, stayedOff = false;
};

}  // namespace

TEST(ModalState, EveryWindowOfTheFrameIsDisabledWhileAModalWindowIsUp)
{
    HWND frame = host::mainFrame();
    ASSERT_TRUE(IsWindowEnabled(frame));
    HWND floating = ownedBy(frame, true), nested = ownedBy(floating, true), off = ownedBy(frame, false);

    struct Case {
        const char* what;
        std::function<void()> show;
        int answer;
    } cases[] = {
        { "CDialog::DoModal", [] { PlainDlg().DoModal(); }, IDCANCEL },
        { "CFileDialog::DoModal",
          [] {
              CFileDialog dlg(TRUE, nullptr, nullptr, 0, "所有文件(*.*)|*.*||");
              dlg.DoModal();
          },
          IDCANCEL },
        { "AfxMessageBox", [] { AfxMessageBox("消息"); }, IDOK },
        { "CWnd::MessageBox", [] { CWnd::FromHandle(host::mainFrame())->MessageBox("消息", "标题"); }, IDOK },
    };
    int shown = 0;
    for (const Case& c : cases) {
        Seen seen;
        {
            harness::DialogDriver driver;
            driver.then([&](const harness::Dialog& d) {
                ++shown;
                seen.frame = IsWindowEnabled(frame) != FALSE;
                seen.floating = IsWindowEnabled(floating) != FALSE;
                seen.nested = IsWindowEnabled(nested) != FALSE;
                d.click(c.answer);
            });
            c.show();
            EXPECT_EQ(driver.stepsLeft(), 0u) << c.what;
        }
        EXPECT_FALSE(seen.frame) << c.what;
        EXPECT_FALSE(seen.floating) << c.what;
        EXPECT_FALSE(seen.nested) << c.what;
        EXPECT_TRUE(IsWindowEnabled(frame)) << c.what;
        EXPECT_TRUE(IsWindowEnabled(floating)) << c.what;
        EXPECT_TRUE(IsWindowEnabled(nested)) << c.what;
        EXPECT_FALSE(IsWindowEnabled(off)) << c.what << ": disabled before, so disabled after";
    }
    EXPECT_EQ(shown, 4);
    DestroyWindow(off);
    DestroyWindow(nested);
    DestroyWindow(floating);
}

// A box over a modal dialog makes the dialog modal too; when the box goes the
// dialog takes input again, and the frame only once the dialog has gone.
namespace {

HWND s_outer;
int s_during;

// Answers the box over s_outer, noting whether s_outer took input meanwhile.
void CALLBACK answerInner(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = harness::topDialog();
    if (!box || box == s_outer || s_during != -1)
        return;
    s_during = IsWindowEnabled(s_outer) ? 1 : 0;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

}  // namespace

TEST(ModalState, ABoxOverADialogDisablesTheDialogUntilItGoes)
{
    s_outer = nullptr;
    s_during = -1;
    HWND frame = host::mainFrame();
    bool afterBox = false, frameAfterBox = true;
    PlainDlg dlg;
    harness::DialogDriver driver;
    driver.then([&](const harness::Dialog& d) {
        s_outer = d.hwnd();
        // The box runs its own loop inside this step: a timer answers it.
        UINT_PTR t = SetTimer(nullptr, 0, 20, answerInner);
        CWnd::FromHandle(s_outer)->MessageBox("盒", "内层");
        KillTimer(nullptr, t);
        afterBox = IsWindowEnabled(s_outer) != FALSE;
        frameAfterBox = IsWindowEnabled(frame) != FALSE;
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.stepsLeft(), 0u);
    EXPECT_EQ(s_during, 0) << "the dialog under the box";
    EXPECT_TRUE(afterBox);
    EXPECT_FALSE(frameAfterBox);
    EXPECT_TRUE(IsWindowEnabled(frame));
}
