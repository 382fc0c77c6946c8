// The palette page and its button set, in a palette module of its own with
// the test's menu file: what the buttons show, what a click does, what the
// host's status bar is told, and the page's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acdocman.h"
#include "aced.h"
#include "harness.h"
#include "hostcore.h"
#include "input.h"
#include "shots.h"
#include "palettetest.h"

using palettetest::ModuleCopy;
using palettetest::Page;

namespace {

// "[name]" and "[bN][root][][][1]" lines for bars b1 to bN that each link
// back to root with their one item.
std::string menuOf25()
{
    std::string menu = "**[root]\n";
    for (int i = 1; i <= 25; ++i)
        menu += "[r" + std::to_string(i) + "][b" + std::to_string(i) + "][提示" + std::to_string(i) + "][][1][][]\n";
    for (int i = 1; i <= 25; ++i)
        menu += "**[b" + std::to_string(i) + "]\n[b" + std::to_string(i) + "][root][][][1][][]\n";
    return menu;
}

// A click as the user makes it: down and up at the button's middle, taken
// by the host's loop, and what it set going run.
void click(HWND button)
{
    RECT r;
    GetClientRect(button, &r);
    LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    harness::InputWatch watch(button);
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(button, WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(watch.pumpUntilTaken(WM_LBUTTONUP)) << watch.takenText();
    EXPECT_TRUE(harness::settle());
}

// What the command line showed besides its prompts.
std::string withoutPrompts(std::string text)
{
    const std::string prompt = "\n命令: ";
    for (size_t p; (p = text.find(prompt)) != std::string::npos;)
        text.erase(p, prompt.size());
    return text;
}

struct ButtonState {
    std::string text;
    bool enabled;
    bool operator==(const ButtonState& o) const { return text == o.text && enabled == o.enabled; }
};

std::ostream& operator<<(std::ostream& os, const ButtonState& s)
{
    return os << "\"" << s.text << "\"" << (s.enabled ? "" : " disabled");
}

std::vector<ButtonState> states(const Page& page)
{
    std::vector<ButtonState> all;
    for (int i = 0; i < 25; ++i)
        all.push_back({ page.text(i), IsWindowEnabled(page.button(i)) != FALSE });
    return all;
}

std::vector<ButtonState> expectedStates(std::vector<ButtonState> shown)
{
    while (shown.size() < 25)
        shown.push_back({ "", false });
    return shown;
}

TEST(ButtonSet, ABarOf25ItemsFillsEveryButtonAndEachActsOnItsOwnItem)
{
    ModuleCopy copy("bs_25", menuOf25().c_str());
    ASSERT_NE(copy.load(), nullptr);
    Page page(copy.module());
    std::vector<ButtonState> root;
    for (int i = 1; i <= 25; ++i)
        root.push_back({ "r" + std::to_string(i), true });
    ASSERT_EQ(states(page), root);
    for (int i = 20; i < 25; ++i) {
        click(page.button(i));
        EXPECT_EQ(states(page), expectedStates({ { "b" + std::to_string(i + 1), true } })) << "button " << i + 1;
        click(page.button(0));
        EXPECT_EQ(states(page), root);
    }
}

TEST(ButtonSet, ABarOf3AfterABarOf10BlanksButtons4To10)
{
    std::string menu = "**[root]\n[十][ten][][][1]\n**[ten]\n[三][three][][][1]\n";
    for (int i = 2; i <= 10; ++i)
        menu += "[t" + std::to_string(i) + "][LINE ][][x][][][]\n";
    menu += "**[three]\n[a][root][][][1]\n[b][LINE ][][][][][]\n[c][][][][][][]\n";
    ModuleCopy copy("bs_3after10", menu.c_str());
    ASSERT_NE(copy.load(), nullptr);
    Page page(copy.module());
    EXPECT_EQ(states(page), expectedStates({ { "十", true } }));
    click(page.button(0));
    std::vector<ButtonState> ten = { { "三", true } };
    for (int i = 2; i <= 10; ++i)
        ten.push_back({ "t" + std::to_string(i), false });   // disabled items show their captions
    EXPECT_EQ(states(page), expectedStates(ten));
    click(page.button(0));
    EXPECT_EQ(states(page), expectedStates({ { "a", true }, { "b", true }, { "c", true } }));
}

TEST(ButtonSet, AMissingBarOrAnEmptyCommandChangesNothing)
{
    ModuleCopy copy("bs_nothing",
                    "**[root]\n[nowhere][no such bar][][][1]\n[empty link][][][][1]\n[empty command][][][][]\n"
                    "[to empty][empty][][][1]\n**[empty]\n");
    ASSERT_NE(copy.load(), nullptr);
    Page page(copy.module());
    std::vector<ButtonState> root = states(page);
    ASSERT_EQ(root[0].text, "nowhere");
    harness::Transcript transcript;
    for (int i = 0; i < 4; ++i) {
        click(page.button(i));
        EXPECT_EQ(states(page), root) << "button " << i + 1;
    }
    EXPECT_EQ(withoutPrompts(transcript.text()), "");
}

TEST(ButtonSet, NoRootBarLeavesEveryButtonBlankAndDisabled)
{
    ModuleCopy copy("bs_noroot", "**[Root]\n[a][b]\n");
    ASSERT_NE(copy.load(), nullptr);
    Page page(copy.module());
    EXPECT_EQ(states(page), expectedStates({}));
}

// Ends the command that a click starts, as a user would with Escape, once
// the command line shows its name: the command waits for input in a loop of
// its own, which the timer's messages reach.
class EscapeOnceRunning {
public:
    explicit EscapeOnceRunning(const char* name) : m_name(name)
    {
        s_self = this;
        m_timer = SetTimer(nullptr, 0, 10, tick);
    }
    ~EscapeOnceRunning()
    {
        KillTimer(nullptr, m_timer);
        s_self = nullptr;
    }
    std::string shown() const { return withoutPrompts(m_transcript.text()); }

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (!s_self || s_self->m_sent || s_self->shown().find(s_self->m_name) == std::string::npos)
            return;
        s_self->m_sent = true;
        host::sendInput("\x1b");
    }
    static EscapeOnceRunning* s_self;
    std::string m_name;
    harness::Transcript m_transcript;
    UINT_PTR m_timer;
    bool m_sent = false;
};
EscapeOnceRunning* EscapeOnceRunning::s_self;

// Every send first gives the keyboard focus to the host's command line.
bool focusInCommandLine()
{
    HWND cmdLine = acedGetAcadDockCmdLine()->GetSafeHwnd();
    HWND focus = GetFocus();
    return cmdLine && focus && (focus == cmdLine || IsChild(cmdLine, focus));
}

// Each "^" sends one Escape before the rest; what stands before the caret
// is never sent. The host shows "*取消*" for every Escape at its prompt.
TEST(ButtonSet, CaretsBecomeEscapesSentBeforeTheCommand)
{
    ModuleCopy copy("bs_caret",
                    "**[root]\n[两次][^C^CLINE ][][][]\n[末尾][NOT^][][][]\n[中间][NOT^xCIRCLE ][][][]\n"
                    "[无][ERASE ][][][]\n");
    ASSERT_NE(copy.load(), nullptr);
    Page page(copy.module());
    struct { int button; const char* command; const char* shown; } cases[] = {
        { 0, "LINE", "*取消**取消*LINE" },
        { 1, "", "*取消*" },
        { 2, "CIRCLE", "*取消*CIRCLE" },
        { 3, "ERASE", "ERASE" },
    };
    for (auto& c : cases) {
        EscapeOnceRunning escape(c.command);
        SetFocus(page.button(c.button));
        click(page.button(c.button));
        EXPECT_TRUE(focusInCommandLine()) << c.button;
        EXPECT_TRUE(harness::pumpUntil([&] { return escape.shown().find("*取消*", strlen(c.shown)) != std::string::npos || !c.command[0]; }));
        std::string shown = escape.shown();
        EXPECT_EQ(shown.substr(0, strlen(c.shown)), c.shown) << c.button << ": " << shown;
        EXPECT_TRUE(harness::settle());
    }
}

// With a second drawing open and current, the command runs there: the
// send goes to the current document and does not activate another.
TEST(ButtonSet, TheCommandGoesToTheCurrentDrawing)
{
    ModuleCopy copy("bs_curdoc", "**[root]\n[直线][^C^CLINE ][][][]\n");
    ASSERT_NE(copy.load(), nullptr);
    Page page(copy.module());
    AcApDocument* first = acDocManager->curDocument();
    harness::command("NEW\n");
    AcApDocument* second = acDocManager->curDocument();
    ASSERT_NE(second, first);
    {
        EscapeOnceRunning escape("LINE");
        click(page.button(0));
        EXPECT_TRUE(harness::pumpUntil([&] { return escape.shown().find("LINE") != std::string::npos; }));
        EXPECT_EQ(acDocManager->curDocument(), second);
        EXPECT_TRUE(harness::settle());
    }
    ASSERT_EQ(Acad::eOk, acDocManager->closeDocument(second));
    harness::settle();
    EXPECT_EQ(acDocManager->curDocument(), first);
}

// Every WM_SETMESSAGESTRING the host frame receives: (wParam, text).
void noteStatus(UINT m, WPARAM w, LPARAM l, std::vector<std::pair<WPARAM, std::string>>& seen)
{
    if (m == 0x0362)
        seen.push_back({ w, l ? (const char*)l : "(null)" });
}
using StatusRecord = harness::MessageRecord<std::pair<WPARAM, std::string>, noteStatus>;

TEST(ButtonSet, ThePromptGoesToTheStatusBarWhileTheMouseIsOverAButton)
{
    ModuleCopy copy("bs_prompt", "**[root]\n[直线][LINE ][画直线：指定起点和终点][][]\n[无提示][LINE ][][][]\n");
    ASSERT_NE(copy.load(), nullptr);
    // The page appears away from the pointer, so that no button is hovered
    // before the first move.
    harness::parkPointer();
    Page page(copy.module());
    harness::settle();
    StatusRecord status(host::mainFrame());
    const std::string prompt = "画直线：指定起点和终点";
    palettetest::mouseMove(page.button(0), 30, 10);
    EXPECT_EQ(harness::statusText(), prompt);
    palettetest::mouseMove(page.button(0), 60, 12);
    EXPECT_EQ(harness::statusText(), prompt);
    palettetest::mouseMove(page.button(0), -5, 10);
    EXPECT_EQ(harness::statusText(), "就绪");
    palettetest::mouseMove(page.button(1), 30, 10);
    EXPECT_EQ(harness::statusText(), "就绪");
    palettetest::mouseMove(page.button(1), -5, 10);
    EXPECT_EQ(harness::statusText(), "就绪");
    std::vector<std::pair<WPARAM, std::string>> expected = {
        { 0, prompt }, { 0, prompt },   // the first move: notified, then hovered
        { 0, prompt },                  // every later move over it
        { 0, prompt }, { 0xE001, "(null)" },   // the move that leaves: the idle text again
        { 0xE001, "(null)" },           // a button without a prompt only restores the idle text
    };
    EXPECT_EQ(StatusRecord::seen(), expected);
}

// A bar shown after another gives each button its own item's prompt or
// none: a button whose item has no prompt never shows the prompt of the
// item it held before.
TEST(ButtonSet, AButtonWithoutAPromptInTheNextBarShowsNoneOfTheBarBefore)
{
    ModuleCopy copy("bs_prompt_next",
                    "**[root]\n[下一条][b][][][1]\n[直线][LINE ][画直线][][]\n"
                    "**[b]\n[返回][root][][][1]\n[圆][CIRCLE ][][][]\n");
    ASSERT_NE(copy.load(), nullptr);
    harness::parkPointer();
    Page page(copy.module());
    harness::settle();
    palettetest::mouseMove(page.button(1), 30, 10);
    ASSERT_EQ(harness::statusText(), "画直线");
    palettetest::mouseMove(page.button(1), -5, 10);
    ASSERT_EQ(harness::statusText(), "就绪");
    click(page.button(0));
    ASSERT_EQ(page.text(1), "圆");
    palettetest::mouseMove(page.button(1), 30, 10);
    EXPECT_EQ(harness::statusText(), "就绪");
    palettetest::mouseMove(page.button(1), -5, 10);
    EXPECT_EQ(harness::statusText(), "就绪");
}

// Pixels of a button's bitmap place (16 x 16 from 2, 3) that are not the
// face colour, as one drawing shows them.
int bitmapPixels(HWND button)
{
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int n = 0;
    HDC dc = GetDC(button);
    for (int x = 2; x < 18; ++x)
        for (int y = 3; y < 19; ++y)
            n += GetPixel(dc, x, y) != face;
    ReleaseDC(button, dc);
    return n;
}

// A button left blank by a shorter bar shows no bitmap of the bar before.
TEST(ButtonSet, AButtonBlankedByAShorterBarDrawsNoBitmap)
{
    ModuleCopy copy("bs_bitmap_next", "**[root]\n[甲][b][][][1]\n[乙][b][][][1]\n**[b]\n[返回][root][][][1]\n");
    ASSERT_NE(copy.load(), nullptr);
    harness::parkPointer();
    Page page(copy.module());
    harness::settle();
    ASSERT_GT(bitmapPixels(page.button(1)), 0);
    click(page.button(0));
    ASSERT_EQ(page.text(0), "返回");
    EXPECT_EQ(page.text(1), "");
    EXPECT_EQ(bitmapPixels(page.button(1)), 0);
}

// A hovered button shows its caption in blue, the others in the text colour.
TEST(ButtonSet, TheHoveredButtonShowsItsCaptionInBlue)
{
    ModuleCopy copy("bs_blue", "**[root]\n[WWWW][LINE ][][][]\n[MMMM][CIRCLE ][][][]\n");
    ASSERT_NE(copy.load(), nullptr);
    harness::parkPointer();
    Page page(copy.module());
    harness::settle();
    auto blue = [&](int i) { return palettetest::inkOf(page.button(i)).blue; };
    EXPECT_EQ(blue(0), 0);
    EXPECT_EQ(blue(1), 0);
    palettetest::mouseMove(page.button(0), 30, 10);
    EXPECT_GT(blue(0), 20);
    EXPECT_EQ(blue(1), 0);
    palettetest::mouseMove(page.button(0), -5, 10);
    EXPECT_EQ(blue(0), 0);
}

// The text a window holds, read whole as the screen shows it, as GBK.
std::string shownText(HWND h)
{
    wchar_t wide[512] = L"";
    int n = GetWindowTextW(h, wide, 512);
    char gbk[1024] = "";
    int len = WideCharToMultiByte(CP_ACP, 0, wide, n, gbk, sizeof gbk - 1, nullptr, nullptr);
    return std::string(gbk, len);
}

struct CutCase {
    const char* what;
    std::string line;      // the item's line in the menu file
    std::string caption;   // what its button shows
    std::string prompt;    // what the status bar shows while it is hovered
};

// 0x81 0x5D is a character whose trail byte is "]": the field ends at it.
// "层" is C2 E3, so a run of them cut at an odd length ends in a lead byte.
std::vector<CutCase> cutCases()
{
    std::string a254(254, 'a'), a240(240, 'a'), b240(240, 'b'), layers;
    for (int i = 0; i < 13; ++i)
        layers += "层";
    return {
        { "whole characters", "[直线][LINE ][画直线][][]", "直线", "画直线" },
        { "a field ended by a trail byte", "[平面\x81][LINE ][提示\x81][][]", "平面", "提示" },
        { "a caption cut at 255 bytes", "[" + a254 + "层][LINE ][p][][]", a254, "p" },
        { "a prompt cut at 255 bytes", "[c][LINE ][" + a254 + "层][][]", "c", a254 },
        // 1 + 240 + 2 + 240 + 2 bytes before the prompt: the line keeps 26
        // bytes of it, "p" and twelve characters and a lead byte.
        { "a line cut at 511 bytes", "[" + a240 + "][" + b240 + "][p" + layers + "][][]", a240,
          "p" + layers.substr(0, 24) },
        { "a lone lead byte alone", "[\xC2][LINE ][\xC2][][]", "", "" },
    };
}

// Each show gives every button the same text: a caption ending in the lead
// byte of a cut character shows without it, and so does its prompt.
TEST(ButtonSet, ACaptionCutInsideACharacterShowsTheSameWholeTextOnEveryShow)
{
    std::vector<CutCase> cases = cutCases();
    std::string menu = "**[root]\n";
    for (const CutCase& c : cases)
        menu += c.line + "\n";
    menu += "[下一条][b][][][1]\n**[b]\n[返回][root][][][1]\n";
    ModuleCopy copy("bs_cut", menu.c_str());
    ASSERT_NE(copy.load(), nullptr);
    harness::parkPointer();
    Page page(copy.module());
    harness::settle();
    const int link = (int)cases.size();
    for (int show = 0; show < 3; ++show) {
        ASSERT_EQ(shownText(page.button(link)), "下一条") << show;
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(shownText(page.button((int)i)), cases[i].caption) << cases[i].what << ", show " << show;
        click(page.button(link));
        ASSERT_EQ(shownText(page.button(0)), "返回") << show;
        click(page.button(0));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        palettetest::mouseMove(page.button((int)i), 30, 10);
        EXPECT_EQ(harness::statusText(), cases[i].prompt) << cases[i].what;
        palettetest::mouseMove(page.button((int)i), -5, 10);
        EXPECT_EQ(harness::statusText(), "就绪") << cases[i].what;
    }
}

// The key messages a window receives, by name: what the dialog's own
// handling sends to or dispatches at the control that has the focus.
void noteKeys(UINT m, WPARAM w, LPARAM, std::vector<std::string>& seen)
{
    if (m == WM_GETDLGCODE)
        seen.push_back("getdlgcode");
    else if (m == WM_KEYDOWN || m == WM_KEYUP)
        seen.push_back(std::string(m == WM_KEYDOWN ? "down " : "up ") + std::to_string(w));
}
using KeyRecord = harness::MessageRecord<std::string, noteKeys>;

// Escape and Enter stop at the page; every other key goes on to the
// dialog's own handling, which asks the focused button what it wants.
TEST(CmdDlg, OnlyEscapeAndEnterStopAtThePage)
{
    ModuleCopy copy("cd_tab", "**[root]\n[a][LINE ][][][]\n[b][CIRCLE ][][][]\n");
    ASSERT_NE(copy.load(), nullptr);
    Page page(copy.module());
    ASSERT_TRUE(harness::bringToFront(page.frame()));
    SetFocus(page.button(0));
    const std::vector<std::string> none, asked = { "getdlgcode" };
    struct { UINT message; WPARAM key; std::vector<std::string> seen; } cases[] = {
        { WM_KEYDOWN, VK_ESCAPE, none }, { WM_KEYUP, VK_ESCAPE, none }, { WM_KEYDOWN, VK_RETURN, none },
        { WM_KEYUP, VK_RETURN, none },   { WM_KEYDOWN, VK_TAB, asked }, { WM_KEYDOWN, 'A', { "getdlgcode", "down 65" } },
    };
    for (auto& c : cases) {
        KeyRecord record(page.button(0));
        MSG msg = { page.button(0), c.message, c.key, 0, 0, { 0, 0 } };
        EXPECT_TRUE(static_cast<CWnd*>(page.dlg())->PreTranslateMessage(&msg)) << c.message << " " << c.key;
        EXPECT_EQ(KeyRecord::seen(), c.seen) << c.message << " " << c.key;
    }
    EXPECT_TRUE(IsWindowVisible(page.buttonSet()));
}

TEST(CmdDlg, EscapeAndEnterNeverReachThePageAsOkOrCancel)
{
    ModuleCopy copy("cd_keys", "**[root]\n[a][LINE ][][][]\n");
    ASSERT_NE(copy.load(), nullptr);
    Page page(copy.module());
    CWnd* wnd = page.dlg();
    for (UINT message : { WM_KEYDOWN, WM_KEYUP })
        for (WPARAM key : { VK_ESCAPE, VK_RETURN }) {
            MSG msg = { page.button(0), message, key, 0, 0, { 0, 0 } };
            EXPECT_TRUE(wnd->PreTranslateMessage(&msg)) << message << " " << key;
        }
    harness::settle();
    EXPECT_TRUE(IsWindowVisible(page.dlg()->m_hWnd));
    EXPECT_TRUE(IsWindowVisible(page.buttonSet()));
    // Other keys go to the dialog's own handling: a mouse message is not a
    // dialog key at all.
    MSG move = { page.button(0), WM_MOUSEMOVE, 0, 0, 0, { 0, 0 } };
    EXPECT_FALSE(wnd->PreTranslateMessage(&move));
}

TEST(CmdDlg, TheButtonSetLies18PixelsDownAndFollowsThePageSize)
{
    ModuleCopy copy("cd_size", "**[root]\n[a][LINE ][][][]\n");
    ASSERT_NE(copy.load(), nullptr);
    Page page(copy.module());
    auto placed = [&](HWND child, HWND parent) {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, parent, (POINT*)&r, 2);
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
               std::to_string(r.bottom - r.top);
    };
    EXPECT_EQ(placed(page.buttonSet(), page.dlg()->m_hWnd), "0,18 160x" + std::to_string(Page::kHeight));
    EXPECT_EQ(placed(page.button(0), page.buttonSet()), "0,0 160x22");
    EXPECT_EQ(placed(page.button(24), page.buttonSet()), "0,528 160x22");
    page.dlg()->MoveWindow(0, 0, 120, 300);
    EXPECT_EQ(placed(page.buttonSet(), page.dlg()->m_hWnd), "0,18 120x300");
    EXPECT_EQ(placed(page.button(3), page.buttonSet()), "0,66 120x22");
}

}  // namespace

namespace {

// The shipped menu: "root" links to two bars and each links back. Pictures
// of the page go to KV_SHOTS when it is set.
TEST(ButtonSet, TheShippedMenuLinksToItsBarsAndBack)
{
    ModuleCopy copy("bs_shipped", harness::readFile(harness::distPath("menu.dat")).c_str());
    ASSERT_NE(copy.load(), nullptr);
    harness::parkPointer();
    Page page(copy.module());
    const std::vector<std::string> root = { "直线", "圆", "删除", "图形文件", "数据库查看" };
    auto shown = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < 25 && !page.text(i).empty(); ++i)
            texts.push_back(page.text(i));
        return texts;
    };
    EXPECT_EQ(shown(), root);
    palettetest::mouseMove(page.button(1), 30, 10);
    harness::saveWindowPng(page.frame(), "palette_page");
    click(page.button(3));
    EXPECT_EQ(shown(), (std::vector<std::string>{ "新建图形", "保存图形", "返回" }));
    harness::saveWindowPng(page.frame(), "palette_page_file");
    click(page.button(2));
    EXPECT_EQ(shown(), root);
    click(page.button(4));
    EXPECT_EQ(shown(), (std::vector<std::string>{ "图层表", "块表", "线型表", "文字样式表", "命名字典", "运行时类",
                                                 "命令栈", "上一级" }));
    harness::saveWindowPng(page.frame(), "palette_page_database");
    click(page.button(7));
    EXPECT_EQ(shown(), root);
}

}  // namespace

namespace {

// Escape and Enter typed while a palette button has the focus, through the
// host's own message loop, leave the page and its buttons as they were.
TEST(CmdDlg, EscapeAndEnterTypedOnAButtonLeaveThePageAlone)
{
    ModuleCopy copy("cd_typed", "**[root]\n[a][LINE ][][][]\n[b][CIRCLE ][][][]\n");
    ASSERT_NE(copy.load(), nullptr);
    Page page(copy.module());
    ASSERT_TRUE(harness::bringToFront(page.frame()));
    SetFocus(page.button(1));
    harness::Transcript transcript;
    ASSERT_EQ(GetFocus(), page.button(1));
    for (WORD key : { VK_ESCAPE, VK_RETURN }) {
        SCOPED_TRACE(key == VK_ESCAPE ? "Escape" : "Enter");
        harness::InputWatch watch(page.button(1));
        harness::keys({ key });
        ASSERT_TRUE(watch.pumpUntilTaken(WM_KEYUP, key)) << watch.takenText();
        EXPECT_TRUE(harness::settle());
        EXPECT_TRUE(IsWindowVisible(page.buttonSet()));
        EXPECT_TRUE(IsWindowVisible(page.dlg()->m_hWnd));
        EXPECT_EQ(GetFocus(), page.button(1));
    }
    EXPECT_EQ(withoutPrompts(transcript.text()), "");
}

}  // namespace
