// The panel's toolbar: buttons, tooltips and the customisation answers.
#include "panelTest.h"

#include <wchar.h>

#include "shots.h"

using StandBar = PanelTest;

namespace {

// Order matters: entry i is the label of command 101 + i, and the tests index the array by that
// offset.
const char* kLabels[] = { "新建项目...", "打开项目...", "保存项目", "保存所有项目", "关闭项目", "关闭所有项目" };

}  // namespace

TEST_F(StandBar, SixButtonsWithTheirImagesCommandsAndLabels)
{
    CToolBarCtrl& tb = m_panel->m_toolBar;
    ASSERT_EQ(tb.GetButtonCount(), 6);
    EXPECT_EQ(tb.GetDlgCtrlID(), 1);
    // The mask drops bits 12 to 15 from both sides, so the toolbar may differ there without
    // failing.
    EXPECT_EQ(tb.GetStyle() & 0xFFFF0FFF, 0x50000901u & 0xFFFF0FFF);
    for (int i = 0; i < 6; ++i) {
        TBBUTTON b{};
        ASSERT_TRUE(tb.GetButton(i, &b));
        EXPECT_EQ(b.iBitmap, i);
        EXPECT_EQ(b.idCommand, 101 + i);
        EXPECT_EQ(b.fsState & TBSTATE_ENABLED, TBSTATE_ENABLED);
        char text[64] = "";
        tb.SendMessage(TB_GETBUTTONTEXTA, 101 + i, (LPARAM)text);
        EXPECT_STREQ(text, kLabels[i]) << "button " << i;
    }
    // The images are drawn: the first button's face is not all one colour.
    CRect r;
    tb.GetItemRect(0, &r);
    HDC dc = GetDC(bar());
    // The pixel two in from the corner is taken as the background. GetPixel reads what is really
    // drawn, so the bar has to be visible, as SetUp leaves it.
    COLORREF corner = GetPixel(dc, r.left + 2, r.top + 2);
    int differing = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            differing += GetPixel(dc, x, y) != corner;
    ReleaseDC(bar(), dc);
    EXPECT_GT(differing, 30);
}

// First sends the text requests itself, in the narrow and the wide form, then lets a real tooltip
// appear under the mouse, which also proves that the control and the toolbar are connected.
TEST_F(StandBar, TooltipsInBothTheNarrowAndTheWidePath)
{
    HWND tips = m_panel->m_toolBar.GetToolTips();
    ASSERT_NE(tips, nullptr);
    for (UINT id = 101; id <= 106; ++id) {
        TOOLTIPTEXTA a{};
        a.hdr = { tips, id, TTN_NEEDTEXTA };
        a.lpszText = a.szText;   // as the tooltip control sends it
        m_panel->m_toolBar.SendMessage(WM_NOTIFY, id, (LPARAM)&a);
        EXPECT_STREQ(a.lpszText, kLabels[id - 101]);
        TOOLTIPTEXTW w{};
        w.hdr = { tips, id, TTN_NEEDTEXTW };
        w.lpszText = w.szText;
        m_panel->m_toolBar.SendMessage(WM_NOTIFY, id, (LPARAM)&w);
        wchar_t expected[80];
        MultiByteToWideChar(CP_ACP, 0, kLabels[id - 101], -1, expected, 80);
        // Checks the buffer itself, not lpszText as in the narrow case, so the wide answer has to
        // be copied into szText.
        EXPECT_STREQ(w.szText, expected) << id;
    }
    EXPECT_STREQ(m_panel->m_toolBar.loadTipText(103), "保存项目");
    // A tool outside the six gets no text from the toolbar.
    TOOLTIPTEXTA other{};
    other.hdr = { tips, 107, TTN_NEEDTEXTA };
    strcpy(other.szText, "untouched");
    other.lpszText = other.szText;
    m_panel->m_toolBar.SendMessage(WM_NOTIFY, 107, (LPARAM)&other);
    EXPECT_STREQ(other.szText, "untouched");

    // A user resting the mouse on button 103 sees its tooltip.
    CRect r;
    m_panel->m_toolBar.GetItemRect(2, &r);
    // Three moves one pixel apart, so that the pointer really moves over the button wherever it
    // was before.
    for (int i = 0; i < 3; ++i)
        harness::mouseMove(bar(), r.CenterPoint().x + i, r.CenterPoint().y);
    ASSERT_TRUE(harness::pumpUntil([&] { return IsWindowVisible(tips); }, 5000));
    harness::saveWindowPng(tips, "folio-tooltip");
    wchar_t shown[80] = L"";
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.lpszText = shown;
    // Fills in the window and id of the current tool, by which TTM_GETTEXTW then finds the text;
    // the two calls cannot change places.
    SendMessageW(tips, TTM_GETCURRENTTOOLW, 0, (LPARAM)&ti);
    EXPECT_EQ(ti.uId, 103u);
    ti.lpszText = shown;   // the current tool's own is the callback mark
    SendMessageW(tips, TTM_GETTEXTW, 80, (LPARAM)&ti);
    EXPECT_STREQ(shown, L"保存项目");
}

namespace {

// The toolbar asks its parent, the panel, for a button's customisation text.
struct ButtonInfo {
    NMTOOLBARA record{};
    char text[16];
    LRESULT result;
};

// Fills the text with 'x' and the command with -1 beforehand, so a test can tell what the panel
// wrote from what it left alone. The buffer size is only what the panel is told; text has 16 bytes
// whatever is passed.
ButtonInfo askButtonInfo(CFolioDlg& panel, HWND bar, int index, int bufferSize)
{
    ButtonInfo info;
    memset(info.text, 'x', sizeof info.text);
    info.record.hdr = { bar, 1, TBN_GETBUTTONINFOA };
    info.record.iItem = index;
    info.record.pszText = info.text;
    info.record.cchText = bufferSize;
    info.record.tbButton.idCommand = -1;
    info.result = panel.SendMessage(WM_NOTIFY, 1, (LPARAM)&info.record);
    return info;
}

}  // namespace

TEST_F(StandBar, ButtonInformationForCustomisation)
{
    ButtonInfo last = askButtonInfo(*m_panel, bar(), 5, 16);
    EXPECT_EQ(last.result, TRUE);
    EXPECT_STREQ(last.text, "关闭所有项目");
    EXPECT_EQ(last.record.tbButton.idCommand, 106);
    EXPECT_EQ(last.record.tbButton.iBitmap, 5);
    // The label takes 12 bytes, two for each character, and the remaining bytes 12 to 15 must be
    // zeroed too, not left as 'x'.
    for (int i = (int)strlen("关闭所有项目"); i < 16; ++i)
        EXPECT_EQ(last.text[i], 0) << i;

    // One past either end of the six buttons: the answer is FALSE and the record stays as it was
    // sent.
    for (int index : { 6, -1 }) {
        ButtonInfo none = askButtonInfo(*m_panel, bar(), index, 16);
        EXPECT_EQ(none.result, FALSE);
        EXPECT_EQ(none.record.tbButton.idCommand, -1);
        EXPECT_EQ(none.text[0], 'x');
    }

    // A buffer too small is cut between characters, never inside one.
    struct { int size; const char* text; } cuts[] = {
        { 5, "新建" }, { 4, "新" }, { 3, "新" }, { 2, "" }, { 1, "" }, { 12, "新建项目..." }, { 11, "新建项目.." },
    };
    // The label is 11 bytes: four characters of two bytes and three dots. A buffer of 12 holds it
    // with its terminator, and 11 loses one dot. A buffer of 4 has room for 3 bytes, so the second
    // character would be split and is dropped whole.
    for (auto& c : cuts) {
        ButtonInfo info = askButtonInfo(*m_panel, bar(), 0, c.size);
        EXPECT_EQ(info.result, TRUE);
        EXPECT_EQ(std::string(info.text, strnlen(info.text, c.size)), c.text) << "buffer of " << c.size;
        EXPECT_EQ(info.text[c.size - 1], 0) << "buffer of " << c.size;
        // The largest size tried is 12, so this index stays inside the 16 bytes of text.
        EXPECT_EQ(info.text[c.size], 'x') << "nothing written past a buffer of " << c.size;
    }
}

TEST_F(StandBar, CustomisationAnswers)
{
    struct { UINT code; LRESULT result; } cases[] = {
        { TBN_BEGINDRAG, 0 }, { TBN_ENDDRAG, 0 }, { TBN_BEGINADJUST, 0 }, { TBN_ENDADJUST, 0 },
        { TBN_RESET, 1 }, { TBN_QUERYINSERT, 1 }, { TBN_QUERYDELETE, 1 }, { TBN_TOOLBARCHANGE, 0 },
    };
    for (auto& c : cases) {
        NMTOOLBARA n{};
        n.hdr = { bar(), 1, c.code };
        n.iItem = 2;
        EXPECT_EQ(m_panel->SendMessage(WM_NOTIFY, 1, (LPARAM)&n), c.result) << (int)c.code;
    }
    // None of the eight notifications above may open a box; this also makes the one counted below
    // the help request's own.
    EXPECT_EQ(boxes(), 0u);
    NMHDR help = { bar(), 1, TBN_CUSTHELP };
    m_panel->SendMessage(WM_NOTIFY, 1, (LPARAM)&help);
    ASSERT_EQ(boxes(), 1u);
    // The box's texts are searched as a whole, so the message may stand at any place among them.
    bool said = false;
    for (auto& t : m_driver->closed().back().texts)
        said |= t.second == "Help not implemented!";
    EXPECT_TRUE(said);
}
