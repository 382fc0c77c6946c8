// The auto-closing message box, shown for real and driven from inside its
// own modal loop.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "AutoCloseMsgDlg.h"
#include "dialog.h"
#include "harness.h"

using harness::Dialog;
using harness::DialogDriver;

namespace {

enum { kIcon = 101, kText = 102, kCount = 103 };

struct TimerCall {
    HWND hwnd;
    UINT_PTR id;
    UINT ms;
};

// What the box asked of USER32.
struct Calls {
    std::vector<TimerCall> set;
    std::vector<TimerCall> killed;
    std::vector<UINT> beeps;
    std::vector<std::string> events;
    std::string boxText, boxCaption;
    UINT boxType = 0;
};
Calls g_calls;

decltype(&SetTimer) g_setTimer;
decltype(&KillTimer) g_killTimer;
decltype(&LocalFree) g_localFree;

// The box's own timer is recorded and set far into the future, so only the
// ticks a test posts count; the driver's thread timer passes unchanged.
UINT_PTR WINAPI spySetTimer(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC proc)
{
    if (!hwnd)
        return g_setTimer(hwnd, id, ms, proc);
    g_calls.set.push_back({ hwnd, id, ms });
    return g_setTimer(hwnd, id, USER_TIMER_MAXIMUM, proc);
}

BOOL WINAPI spyKillTimer(HWND hwnd, UINT_PTR id)
{
    if (hwnd)
        g_calls.killed.push_back({ hwnd, id, 0 });
    return g_killTimer(hwnd, id);
}

BOOL WINAPI spyMessageBeep(UINT type)
{
    g_calls.beeps.push_back(type);
    return TRUE;
}

int WINAPI spyMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    g_calls.events.push_back("MessageBox");
    g_calls.boxText = text ? text : "(null)";
    g_calls.boxCaption = caption ? caption : "(null)";
    g_calls.boxType = type;
    return owner ? 0 : IDYES;
}

HLOCAL WINAPI failLocalAlloc(UINT, SIZE_T) { return nullptr; }
LPVOID WINAPI failLocalLock(HLOCAL) { return nullptr; }

HLOCAL WINAPI spyLocalFree(HLOCAL mem)
{
    g_calls.events.push_back("LocalFree");
    return g_localFree(mem);
}

HMODULE self() { return GetModuleHandleA(nullptr); }

class MsgBox : public ::testing::Test {
protected:
    MsgBox()
        : m_setTimer(self(), "user32.dll", "SetTimer", (void*)spySetTimer),
          m_killTimer(self(), "user32.dll", "KillTimer", (void*)spyKillTimer),
          m_beep(self(), "user32.dll", "MessageBeep", (void*)spyMessageBeep),
          m_box(self(), "user32.dll", "MessageBoxA", (void*)spyMessageBox)
    {
        g_calls = Calls();
        g_setTimer = (decltype(&SetTimer))m_setTimer.original();
        g_killTimer = (decltype(&KillTimer))m_killTimer.original();
    }

    harness::ImportPatch m_setTimer, m_killTimer, m_beep, m_box;
};

// Pixels of a rectangle given in the box's dialog units.
RECT dialogUnits(HWND dlg, int cx, int cy)
{
    RECT r = { 0, 0, cx, cy };
    MapDialogRect(dlg, &r);
    return r;
}

int dpiOf(HWND hwnd)
{
    HDC dc = GetDC(hwnd);
    int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(hwnd, dc);
    return dpi;
}

bool sameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

std::string rectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

}  // namespace

TEST(MeasureText, CountsBytesAndLineBreaks)
{
    struct Case {
        const char* text;
        int longest, lines;
    } cases[] = {
        { "", 0, 1 },
        { "abc", 3, 1 },
        { "ab\ncd", 3, 2 },
        { "ab\ncd\nef", 4, 3 },
        { "a\nb\nc\nd", 3, 4 },
        { "\n", 1, 2 },
        { "中文", 4, 1 },
        { "a\r\nb", 3, 2 },
        { "项目文件:\nD:\\P\\A.prj  无法打开\n原因:文件格式不正确", 22, 3 },
    };
    for (const Case& c : cases) {
        int longest = -1, lines = -1;
        measureText(c.text, longest, lines);
        EXPECT_EQ(longest, c.longest) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(MsgBox, SizeFollowsTheTextInDialogUnits)
{
    const std::string x100(100, 'x'), x20(20, 'x'), x21(21, 'x'), x22(22, 'x'),
        wrappedLines = std::string(61, 'x') + "\na\nb", sixtyLines = std::string(59, 'x') + "\na\nb";
    struct Case {
        const char* text;
        int cx, cy;
    } cases[] = {
        { nullptr, 128, 64 },
        { "abc", 128, 64 },
        { "ab\ncd", 128, 64 },
        { "ab\ncd\nef", 128, 64 },
        { "a\nb\nc\nd", 128, 72 },
        { x100.c_str(), 280, 64 },
        { x20.c_str(), 128, 64 },   // 20 bytes still take the default width
        { x21.c_str(), 124, 64 },
        { x22.c_str(), 128, 64 },
        { sixtyLines.c_str(), 280, 64 },   // 60 bytes with its line break: no wrap
        { wrappedLines.c_str(), 280, 72 },
    };
    for (const Case& c : cases) {
        RECT client{}, expected{};
        bool hasText = true;
        std::string text;
        DialogDriver driver;
        driver.then([&](const Dialog& d) {
            client = d.clientRect();
            expected = dialogUnits(d.hwnd(), c.cx, c.cy);
            hasText = d.item(kText) != nullptr;
            text = d.itemText(kText);
            d.click(IDOK);
        });
        EXPECT_EQ(autoCloseMsgBox("提示", c.text, MB_OK, MB_ICONHAND, 3, true), IDOK);
        EXPECT_EQ(driver.stepsLeft(), 0u);
        EXPECT_TRUE(sameRect(client, expected)) << (c.text ? c.text : "(null)") << ": " << rectText(client)
                                                << " for " << rectText(expected);
        EXPECT_EQ(hasText, c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(text, c.text);
        }
    }
}

// 8 x lines + 40 no longer fits the template's 16-bit height from 4091 lines
// on, and a box taller than the screen hides its buttons.
TEST_F(MsgBox, ManyLinesKeepTheBoxOnTheScreenWithItsButtons)
{
    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    for (int lines : { 100, 4090, 4091, 9000 }) {
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += "第" + std::to_string(i) + "行\n";
        RECT window{}, client{}, button{};
        bool buttonVisible = false;
        DialogDriver driver;
        driver.then([&](const Dialog& d) {
            GetWindowRect(d.hwnd(), &window);
            client = d.clientRect();
            button = d.itemRect(IDOK);
            buttonVisible = IsWindowVisible(d.item(IDOK)) != FALSE;
            d.click(IDOK);
        });
        EXPECT_EQ(autoCloseMsgBox("提示", text.c_str(), MB_OK, MB_ICONHAND, 3, true), IDOK) << lines;
        ASSERT_EQ(driver.stepsLeft(), 0u);
        EXPECT_GT(client.bottom, 100) << lines;
        EXPECT_LE(window.bottom - window.top, area.bottom - area.top) << lines;
        EXPECT_GE(window.top, area.top) << lines;
        EXPECT_TRUE(buttonVisible) << lines;
        EXPECT_GT(button.top, 0) << lines;
        EXPECT_LE(button.bottom, client.bottom) << lines;
    }
}

TEST_F(MsgBox, TemplateGivesACaptionWithoutCloseBoxInSongTiOfNinePoints)
{
    LONG style = 0;
    LOGFONTA font{};
    int dpiY = 0;
    DialogDriver driver;
    driver.then([&](const Dialog& d) {
        style = GetWindowLongA(d.hwnd(), GWL_STYLE);
        GetObjectA((HFONT)SendMessageA(d.hwnd(), WM_GETFONT, 0, 0), sizeof font, &font);
        HDC dc = GetDC(d.hwnd());
        dpiY = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(d.hwnd(), dc);
        d.click(IDOK);
    });
    autoCloseMsgBox("提示", "正文", MB_OK, MB_ICONHAND, 3, true);
    ASSERT_EQ(driver.stepsLeft(), 0u);
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | DS_MODALFRAME), WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    EXPECT_EQ(style & WS_SYSMENU, 0);
    EXPECT_STREQ(font.lfFaceName, "宋体");
    EXPECT_EQ(font.lfHeight, -MulDiv(9, dpiY, 72));
}

TEST_F(MsgBox, ControlsLieWhereTheBoxPutsThem)
{
    for (UINT buttons : { MB_OK, MB_OKCANCEL }) {
        RECT client{}, icon{}, text{}, first{}, second{}, count{};
        int dpi = 0;
        LONG iconStyle = 0, textStyle = 0, countStyle = 0;
        bool hasSecond = false;
        DialogDriver driver;
        driver.then([&](const Dialog& d) {
            client = d.clientRect();
            icon = d.itemRect(kIcon);
            text = d.itemRect(kText);
            first = d.itemRect(IDOK);
            second = d.itemRect(IDCANCEL);
            hasSecond = d.item(IDCANCEL) != nullptr;
            count = d.itemRect(kCount);
            iconStyle = GetWindowLongA(d.item(kIcon), GWL_STYLE);
            textStyle = GetWindowLongA(d.item(kText), GWL_STYLE);
            countStyle = GetWindowLongA(d.item(kCount), GWL_STYLE);
            dpi = dpiOf(d.hwnd());
            d.click(IDOK);
        });
        autoCloseMsgBox("提示", "正文", buttons, MB_ICONASTERISK, 3, true);
        ASSERT_EQ(driver.stepsLeft(), 0u);
        const int w = client.right, h = client.bottom, bw = dpi * 1000 / 1440, bh = dpi * 400 / 1440;
        EXPECT_TRUE(sameRect(icon, { 10, 10, 42, 42 })) << rectText(icon);
        EXPECT_TRUE(sameRect(text, { 52, 10, w, h - 20 })) << rectText(text);
        EXPECT_TRUE(sameRect(count, { 16, 60, 36, 80 })) << rectText(count);
        EXPECT_EQ((DWORD)iconStyle, 0x50000203u);
        EXPECT_EQ((DWORD)textStyle, 0x50000000u);
        EXPECT_EQ((DWORD)countStyle, 0x50800001u);
        const int top = h - bh - 5;
        if (buttons == MB_OK) {
            const int left = w / 2 - bw / 2;
            EXPECT_TRUE(sameRect(first, { left, top, left + bw, top + bh })) << rectText(first);
            EXPECT_FALSE(hasSecond);
        } else {
            const int left1 = w / 2 - bw - 5, left2 = w / 2 + 5;
            EXPECT_TRUE(sameRect(first, { left1, top, left1 + bw, top + bh })) << rectText(first);
            EXPECT_TRUE(sameRect(second, { left2, top, left2 + bw, top + bh })) << rectText(second);
        }
    }
}

TEST_F(MsgBox, ButtonTextsByButtonSet)
{
    struct Case {
        UINT buttons;
        const char* first;
        const char* second;   // null: one button only
    } cases[] = {
        { MB_OK, "确定", nullptr },
        { MB_OKCANCEL, "确定", "取消" },
        { MB_RETRYCANCEL, "重试", "取消" },
        { MB_YESNO, "是", "否" },
        { MB_YESNOCANCEL, "是", "否" },
        { MB_ABORTRETRYIGNORE, "是", "否" },
        { MB_CANCELTRYCONTINUE, "是", "否" },
    };
    for (const Case& c : cases) {
        std::string first, second;
        bool hasSecond = false;
        DialogDriver driver;
        driver.then([&](const Dialog& d) {
            first = d.itemText(IDOK);
            hasSecond = d.item(IDCANCEL) != nullptr;
            second = d.itemText(IDCANCEL);
            d.click(IDOK);
        });
        EXPECT_EQ(autoCloseMsgBox("提示", "正文", c.buttons, MB_ICONHAND, 3, true), IDOK) << c.buttons;
        EXPECT_EQ(first, c.first) << c.buttons;
        EXPECT_EQ(hasSecond, c.second != nullptr) << c.buttons;
        if (c.second) {
            EXPECT_EQ(second, c.second) << c.buttons;
        }
    }
}

TEST_F(MsgBox, IconAndBeepByIconFlag)
{
    struct Case {
        UINT icon;
        LPCSTR shown;
        UINT beep;
    } cases[] = {
        { 0, IDI_HAND, MB_ICONHAND },
        { MB_ICONHAND, IDI_HAND, MB_ICONHAND },
        { MB_ICONQUESTION, IDI_QUESTION, MB_ICONQUESTION },
        { MB_ICONEXCLAMATION, IDI_EXCLAMATION, MB_ICONEXCLAMATION },
        { MB_ICONASTERISK, IDI_ASTERISK, MB_ICONASTERISK },
        { 0x50, IDI_HAND, MB_ICONHAND },
        { MB_ICONASTERISK | MB_OKCANCEL, IDI_HAND, MB_ICONHAND },
    };
    for (const Case& c : cases) {
        g_calls.beeps.clear();
        HICON shown = nullptr;
        DialogDriver driver;
        driver.then([&](const Dialog& d) {
            shown = (HICON)SendMessageA(d.item(kIcon), STM_GETICON, 0, 0);
            d.click(IDOK);
        });
        autoCloseMsgBox("提示", "正文", MB_OK, c.icon, 3, true);
        EXPECT_EQ(shown, LoadIconA(nullptr, c.shown)) << c.icon;
        EXPECT_NE(shown, nullptr);
        EXPECT_EQ(g_calls.beeps, std::vector<UINT>{ c.beep }) << c.icon;
    }
}

TEST_F(MsgBox, FocusGoesToTheDefaultAnswer)
{
    struct Case {
        UINT buttons;
        bool defaultOk;
        int focus;
    } cases[] = {
        { MB_OK, true, IDOK },
        { MB_OK, false, IDOK },
        { MB_OKCANCEL, true, IDOK },
        { MB_OKCANCEL, false, IDCANCEL },
        { MB_YESNO, false, IDCANCEL },
        { MB_RETRYCANCEL, true, IDOK },
    };
    for (const Case& c : cases) {
        int focus = -1;
        DialogDriver driver;
        driver.then([&](const Dialog& d) {
            focus = d.focusId();
            d.click(IDOK);
        });
        autoCloseMsgBox("提示", "正文", c.buttons, MB_ICONHAND, 3, c.defaultOk);
        EXPECT_EQ(focus, c.focus) << c.buttons << " " << c.defaultOk;
    }
}

TEST_F(MsgBox, CountdownShowsTheSecondsAndEndsWithTheDefaultAnswer)
{
    struct Case {
        UINT buttons;
        bool defaultOk;
        int result;
    } cases[] = {
        { MB_OK, true, IDOK },
        { MB_OK, false, IDCANCEL },
        { MB_YESNO, true, IDOK },
        { MB_OKCANCEL, false, IDCANCEL },
    };
    for (const Case& c : cases) {
        g_calls.set.clear();
        g_calls.killed.clear();
        std::vector<std::string> shown;
        HWND box = nullptr;
        DialogDriver driver;
        driver.then([&](const Dialog& d) {
                  box = d.hwnd();
                  shown.push_back(d.itemText(kCount));
                  d.postTimer(1);
              })
            // Typing does not hold the box open.
            .then([&](const Dialog& d) {
                shown.push_back(d.itemText(kCount));
                d.key(VK_TAB);
                d.key('A');
            })
            .then([&](const Dialog& d) {
                shown.push_back(d.itemText(kCount));
                d.postTimer(1);
            });
        EXPECT_EQ(autoCloseMsgBox("提示", "正文", c.buttons, MB_ICONHAND, 2, c.defaultOk), c.result);
        EXPECT_EQ(driver.stepsLeft(), 0u);
        EXPECT_EQ(shown, (std::vector<std::string>{ "2", "1", "1" }));
        ASSERT_EQ(driver.closed().size(), 1u);
        EXPECT_EQ(driver.closed()[0].texts.at(kCount), "0");
        // One timer of one second, event 1, killed when the box went.
        ASSERT_EQ(g_calls.set.size(), 1u);
        EXPECT_EQ(g_calls.set[0].hwnd, box);
        EXPECT_EQ(g_calls.set[0].id, 1u);
        EXPECT_EQ(g_calls.set[0].ms, 1000u);
        ASSERT_EQ(g_calls.killed.size(), 1u);
        EXPECT_EQ(g_calls.killed[0].hwnd, box);
        EXPECT_EQ(g_calls.killed[0].id, 1u);
    }
}

// No caller passes a count below 1; by the box's rules it then never ends
// by itself and counts on below zero.
TEST_F(MsgBox, CountBelowOneCountsOnUntilAnswered)
{
    std::vector<std::string> shown;
    DialogDriver driver;
    driver.then([&](const Dialog& d) {
              shown.push_back(d.itemText(kCount));
              d.postTimer(1);
          })
        .then([&](const Dialog& d) {
            shown.push_back(d.itemText(kCount));
            d.click(IDOK);
        });
    EXPECT_EQ(autoCloseMsgBox("提示", "正文", MB_OKCANCEL, MB_ICONHAND, 0, false), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{ "0", "-1" }));
}

TEST_F(MsgBox, ButtonsAndEscapeEndTheBox)
{
    struct Case {
        UINT buttons;
        bool defaultOk;
        std::function<void(const Dialog&)> act;
        int result;
    } cases[] = {
        { MB_OK, false, [](const Dialog& d) { d.click(IDOK); }, IDOK },
        { MB_OKCANCEL, true, [](const Dialog& d) { d.click(IDCANCEL); }, IDCANCEL },
        { MB_YESNO, false, [](const Dialog& d) { d.click(IDOK); }, IDOK },
        { MB_OK, true, [](const Dialog& d) { d.key(VK_ESCAPE); }, IDCANCEL },
        { MB_OKCANCEL, true, [](const Dialog& d) { d.key(VK_ESCAPE); }, IDCANCEL },
    };
    for (const Case& c : cases) {
        DialogDriver driver;
        driver.then(c.act);
        EXPECT_EQ(autoCloseMsgBox("提示", "正文", c.buttons, MB_ICONHAND, 3, c.defaultOk), c.result) << c.buttons;
        EXPECT_EQ(driver.closed().size(), 1u);
    }
}

TEST_F(MsgBox, CaptionIsShownOrLeftEmpty)
{
    for (const char* caption : { "出错提示:", static_cast<const char*>(nullptr) }) {
        std::string shown = "unread";
        DialogDriver driver;
        driver.then([&](const Dialog& d) {
            shown = d.caption();
            d.click(IDOK);
        });
        autoCloseMsgBox(caption, "正文", MB_OK, MB_ICONHAND, 3, true);
        EXPECT_EQ(shown, caption ? caption : "");
    }
}

namespace {

HHOOK g_refuser;
LRESULT CALLBACK refuseTopLevel(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && !(reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->style & WS_CHILD))
        return 1;
    return CallNextHookEx(g_refuser, code, wParam, lParam);
}

}  // namespace

TEST_F(MsgBox, WindowThatCannotBeMadeGivesMinusOneWithoutFallback)
{
    g_refuser = SetWindowsHookExA(WH_CBT, refuseTopLevel, nullptr, GetCurrentThreadId());
    int result = autoCloseMsgBox("提示", "正文", MB_OK, MB_ICONHAND, 3, true);
    UnhookWindowsHookEx(g_refuser);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(g_calls.events.empty());
    EXPECT_TRUE(IsWindowEnabled(host::mainFrame()));
}

TEST_F(MsgBox, WithoutTemplateMemoryAPlainBoxSpeaks)
{
    struct Case {
        const char* fails;
        void* fake;
        std::vector<std::string> events;   // memory had is freed before the plain box shows
    } cases[] = {
        { "LocalAlloc", (void*)failLocalAlloc, { "MessageBox" } },
        { "LocalLock", (void*)failLocalLock, { "LocalFree", "MessageBox" } },
    };
    for (const Case& c : cases) {
        g_calls.events.clear();
        harness::ImportPatch fail(self(), "kernel32.dll", c.fails, c.fake);
        harness::ImportPatch freed(self(), "kernel32.dll", "LocalFree", (void*)spyLocalFree);
        ASSERT_NE(fail.original(), nullptr);
        g_localFree = (decltype(&LocalFree))freed.original();
        DialogDriver driver;
        EXPECT_EQ(autoCloseMsgBox("提示:", "正文", MB_YESNOCANCEL, MB_ICONQUESTION, 3, true), IDCANCEL) << c.fails;
        EXPECT_TRUE(driver.closed().empty()) << c.fails;
        EXPECT_EQ(g_calls.events, c.events) << c.fails;
        // The caller's button set, unchanged, and no icon.
        EXPECT_EQ(g_calls.boxType, (UINT)(MB_YESNOCANCEL | MB_TASKMODAL));
        EXPECT_EQ(g_calls.boxText, "正文");
        EXPECT_EQ(g_calls.boxCaption, "提示:");
    }
}
