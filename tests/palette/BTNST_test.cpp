// The flat button: hover callbacks and capture, and what it draws, read
// back from the real window's pixels.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "BTNST.h"
#include "harness.h"
#include "input.h"
#include "palettetest.h"

namespace {

// Drives one CFlatButton with mouse moves, focus changes and button messages, then compares what
// it did with tables of expected values. The fixture builds a fresh window and button for each
// test and installs two recorders, which append to g_events; a move empties that list first, so it
// returns just its own callbacks. Drawing is checked by forcing a repaint and reading pixels from
// the button's device context. Tables of moves run top to bottom on one button, and a row starts
// from the hover and capture state that the row before left.
std::vector<std::string> g_events;
void onEnter(const char* text) { g_events.push_back(std::string("enter:") + text); }
void onLeave() { g_events.push_back("leave"); }

// A flat button of the framework in a window of its own, away from the
// pointer: 120 x 22 at (10, 10).
class FlatButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorders go in and the pointer is parked before a window exists, so creation cannot
        // start a hover that the first move of a test would then miss.
        g_events.clear();
        g_hoverEnterCallback = onEnter;
        g_hoverLeaveCallback = onLeave;
        harness::parkPointer();
        m_parent.CreateEx(0, AfxWndClassName(), "flat", WS_POPUP | WS_VISIBLE, 60, 700, 200, 60, nullptr, nullptr);
        // Created as a plain push button and bound afterwards, so owner drawing can come only from
        // the binding. Its client area runs from 0 to 119 across and 0 to 21 down, the range
        // behind the edge coordinates in the tests.
        HWND h = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 120, 22,
                                 m_parent.m_hWnd, (HMENU)1, nullptr, nullptr);
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs;
        // m_red starts as null for that case.
        ASSERT_TRUE(m_button.SubclassWindow(h));
        m_button.setHoverText("tip");
        m_red = solidBitmap(RGB(255, 0, 0));
        harness::settle();
    }
    void TearDown() override
    {
        // The button goes before the bitmap it may have been given, and the callbacks stay
        // installed until both windows are gone.
        m_button.DestroyWindow();
        m_parent.DestroyWindow();
        DeleteObject(m_red);
        g_hoverEnterCallback = nullptr;
        g_hoverLeaveCallback = nullptr;
    }

    // Returns a 16 x 16 bitmap that the caller must delete. It is made compatible with the screen,
    // because a new memory context holds a monochrome bitmap and would yield one without colour.
    static HBITMAP solidBitmap(COLORREF colour)
    {
        HDC screen = GetDC(nullptr);
        HBITMAP b = CreateCompatibleBitmap(screen, 16, 16);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, b);
        RECT r = { 0, 0, 16, 16 };
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &r, brush);
        // The brush was passed to FillRect and not selected into the context, so it can be deleted
        // at once.
        DeleteObject(brush);
        // The bitmap must leave this context before it is returned: a bitmap can be selected into
        // only one context at a time.
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        return b;
    }

    void post(UINT message, WPARAM wParam, int x, int y)
    {
        // The coordinates are client coordinates. Posting lets the caller choose the key flags in
        // wParam, and the pump then runs until no message for the button is waiting; PM_NOREMOVE
        // only looks, so the pump still dispatches what is found.
        PostMessageA(m_button.m_hWnd, message, wParam, MAKELPARAM(x, y));
        harness::pumpUntil([&] {
            MSG m;
            return !PeekMessageA(&m, m_button.m_hWnd, 0, 0, PM_NOREMOVE);
        });
    }
    // One real mouse move to a point of the button, and the callbacks that
    // it made.
    std::vector<std::string> move(int x, int y)
    {
        // A mouse message left from an earlier step would otherwise add its callbacks to this
        // move's list.
        drain();
        g_events.clear();
        palettetest::mouseMove(m_button.m_hWnd, x, y);
        return g_events;
    }
    void drain()
    {
        harness::pumpUntil([] {
            MSG m;
            return !PeekMessageA(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE);
        });
    }
    // A mouse move as the button sees it with the left button held down.
    void dragOver(int x, int y) { post(WM_MOUSEMOVE, MK_LBUTTON, x, y); }
    // GetCapture knows only the calling thread's windows and gives null when none has the capture.
    bool captured() const { return GetCapture() == m_button.m_hWnd; }

    // The button's own pixel, as the screen shows it.
    COLORREF pixel(int x, int y)
    {
        // RDW_UPDATENOW paints before the call returns, so GetPixel reads the button's present
        // state and not an older picture.
        RedrawWindow(m_button.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(m_button.m_hWnd);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(m_button.m_hWnd, dc);
        return c;
    }
    bool red(int x, int y) { return pixel(x, y) == RGB(255, 0, 0); }

    CWnd m_parent;
    CFlatButton m_button;
    HBITMAP m_red = nullptr;
};

TEST_F(FlatButton, BindingMakesItOwnerDrawn)
{
    // The type bits hold one number, not separate flags, so they are masked out and compared
    // whole.
    EXPECT_EQ(GetWindowLongA(m_button.m_hWnd, GWL_STYLE) & BS_TYPEMASK, (LONG)BS_OWNERDRAW);
}

typedef std::vector<std::string> Events;

struct MoveCase {
    const char* what;
    POINT at;
    Events events;
    bool capturedAfter;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.what; }

// The three patterns a move can make here: an ordinary move reports one enter, the move that
// starts the hover reports two, and the move that ends it still reports an enter before its leave.
const Events kEnter = { "enter:tip" };
const Events kEnterTwice = { "enter:tip", "enter:tip" };
const Events kEnterLeave = { "enter:tip", "leave" };

TEST_F(FlatButton, TheFirstMoveNotifiesTwiceThenOncePerMoveAndLeavingOnce)
{
    // The button hears of the move to x = -3 only because it holds the capture. That move releases
    // it, so the next one, at -4, goes to the window there and records nothing.
    const MoveCase moves[] = {
        { "onto the button", { 20, 10 }, kEnterTwice, true },
        { "over it", { 40, 11 }, kEnter, true },
        { "over it again", { 90, 20 }, kEnter, true },
        { "off it", { -3, 11 }, kEnterLeave, false },
        { "outside", { -4, 11 }, {}, false },
        { "back onto it", { 30, 5 }, kEnterTwice, true },
        { "off below", { 30, 40 }, kEnterLeave, false },
    };
    for (const MoveCase& c : moves) {
        EXPECT_EQ(move(c.at.x, c.at.y), c.events) << c.what;
        EXPECT_EQ(captured(), c.capturedAfter) << c.what;
        EXPECT_EQ(m_button.isMouseOnButton() != FALSE, c.capturedAfter) << c.what;
    }
}

// The edge that a move leaves by is the button's edge of the moment.
TEST_F(FlatButton, AResizedButtonIsLeftAtItsNewEdge)
{
    m_button.MoveWindow(10, 10, 60, 22);
    EXPECT_EQ(move(20, 10), kEnterTwice);
    // x = 80 lies inside the original 120 pixels but outside the new 60, so a width remembered
    // from creation would miss this leave.
    EXPECT_EQ(move(80, 10), kEnterLeave);
    m_button.MoveWindow(10, 10, 160, 22);
    EXPECT_EQ(move(20, 10), kEnterTwice);
    // The opposite case: 130 is past the original width but inside 160, so the hover must go on.
    EXPECT_EQ(move(130, 10), kEnter);
    EXPECT_TRUE(m_button.isMouseOnButton());
}

TEST_F(FlatButton, WithoutHoverTextOnlyTheLeaveCallbackComes)
{
    // A null text silences the enter callback alone; the capture is still taken, which is how the
    // move to x = 200 can reach the button and report the leave.
    m_button.setHoverText(nullptr);
    EXPECT_EQ(move(20, 10), Events{});
    EXPECT_TRUE(captured());
    EXPECT_EQ(move(200, 10), Events{ "leave" });
}

TEST_F(FlatButton, WithTheLeftButtonHeldNothingLightsUp)
{
    g_events.clear();
    dragOver(20, 10);
    // The second move shows that the button does not merely ignore the first one.
    dragOver(21, 10);
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(captured());
    EXPECT_FALSE(m_button.isMouseOnButton());
}

TEST_F(FlatButton, ANonFlatButtonNotifiesButNeverCapturesNorLeaves)
{
    // Without the flat style the first move reports one enter instead of two. x = 150 is past the
    // right edge and records nothing, and the return to 60 reports an enter with no leave between.
    m_button.setFlatStyle(FALSE);
    // Without the capture, a move beside the button goes to the window there.
    struct { POINT at; Events events; } moves[] = {
        { { 20, 10 }, kEnter }, { { 40, 12 }, kEnter }, { { 150, 10 }, {} }, { { 60, 10 }, kEnter },
    };
    for (auto& m : moves) {
        EXPECT_EQ(move(m.at.x, m.at.y), m.events) << m.at.x;
        EXPECT_FALSE(captured());
    }
}

TEST_F(FlatButton, LosingTheFocusWhileHoveredLeaves)
{
    // The button needs the focus first, or moving it to the parent would take nothing from the
    // button.
    m_button.SetFocus();
    move(20, 10);
    ASSERT_TRUE(m_button.isMouseOnButton());
    EXPECT_EQ(pixel(0, 10), GetSysColor(COLOR_BTNHIGHLIGHT));
    g_events.clear();
    // SetFocus sends the focus messages before it returns, so the leave is already recorded
    // without pumping.
    SetFocus(m_parent.m_hWnd);
    EXPECT_EQ(g_events, std::vector<std::string>{ "leave" });
    EXPECT_FALSE(m_button.isMouseOnButton());
    EXPECT_FALSE(captured());
    // Drawn normally again: no border, only the background.
    EXPECT_EQ(pixel(0, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(pixel(119, 10), GetSysColor(COLOR_BTNFACE));
}

TEST_F(FlatButton, ACallbackThatThrowsIsDropped)
{
    // An int and a string are thrown, neither derived from std::exception, so a handler for that
    // type alone would not stop them. The hover must still end as if the callbacks had returned.
    g_hoverEnterCallback = [](const char*) { throw 1; };
    g_hoverLeaveCallback = [] { throw std::string("leave"); };
    move(20, 10);
    move(-3, 10);
    EXPECT_FALSE(m_button.isMouseOnButton());
    EXPECT_FALSE(captured());
}

// A 22-pixel button places the bitmap at (2, 3); pressed, one pixel right
// and down, with a sunken thin border.
TEST_F(FlatButton, TheBitmapSitsAt2And3AndPressedOnePixelFurther)
{
    m_button.setBitmap(m_red);
    // Idle, the bitmap covers columns 2 to 17 and rows 3 to 18; pressed, 3 to 18 and 4 to 19. Two
    // opposite corners must be red and the pixel just beyond each side must not, which fixes both
    // place and size.
    struct { bool pressed; int x, y; } cases[] = { { false, 2, 3 }, { true, 3, 4 } };
    for (auto& c : cases) {
        m_button.SendMessage(BM_SETSTATE, c.pressed);
        EXPECT_TRUE(red(c.x, c.y)) << c.pressed;
        EXPECT_TRUE(red(c.x + 15, c.y + 15)) << c.pressed;
        EXPECT_FALSE(red(c.x - 1, c.y)) << c.pressed;
        EXPECT_FALSE(red(c.x, c.y - 1)) << c.pressed;
        EXPECT_FALSE(red(c.x + 16, c.y)) << c.pressed;
        EXPECT_FALSE(red(c.x, c.y + 16)) << c.pressed;
    }
    // The loop ends with the button still pressed, and these four edge checks depend on that:
    // shadow at the left and top, highlight at the right and bottom.
    EXPECT_EQ(pixel(0, 10), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pixel(60, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pixel(60, 21), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(pixel(119, 10), GetSysColor(COLOR_BTNHIGHLIGHT));
    m_button.SendMessage(BM_SETSTATE, FALSE);
}

TEST_F(FlatButton, FlatAndIdleItShowsOnlyItsBackgroundHoveredARaisedBorder)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The middle of each edge and the centre of the face.
    for (POINT p : { POINT{ 0, 10 }, POINT{ 60, 0 }, POINT{ 60, 21 }, POINT{ 119, 10 }, POINT{ 60, 10 } })
        EXPECT_EQ(pixel(p.x, p.y), face) << p.x << "," << p.y;
    move(20, 10);
    EXPECT_EQ(pixel(0, 10), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(pixel(60, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(pixel(60, 21), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pixel(119, 10), GetSysColor(COLOR_BTNSHADOW));
    move(-3, 10);
    EXPECT_EQ(pixel(0, 10), face);
}

// Without a bitmap the caption still starts 20 pixels from the left edge.
TEST_F(FlatButton, TheCaptionStarts20PixelsFromTheLeft)
{
    m_button.SetWindowText("WWWW");
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int first = -1;
    // Scans column by column, so the first differing pixel gives the leftmost ink. Starting at x =
    // 0 works because an idle flat button has no border. If no ink is found, first stays -1 and
    // the lower bound fails.
    for (int x = 0; x < 120 && first < 0; ++x)
        for (int y = 1; y < 21; ++y)
            if (pixel(x, y) != face) {
                first = x;
                break;
            }
    // The two spare pixels allow for blank space at the left of the first glyph.
    EXPECT_GE(first, 20);
    EXPECT_LE(first, 22);
}

// The caption's ink inside the border, as one drawing shows it: its left
// column and its top row.
POINT captionInk(HWND button)
{
    // One repaint serves the whole scan. The ranges assume a 120 x 22 button and skip two pixels
    // on each side, so a pressed border is not taken for ink.
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    POINT first = { -1, -1 };
    HDC dc = GetDC(button);
    for (int x = 2; x < 118; ++x)
        for (int y = 2; y < 20; ++y)
            if (GetPixel(dc, x, y) != face) {
                if (first.x < 0)
                    first.x = x;
                // Columns are visited left to right, so the first hit settles x, but a later
                // column may reach higher, so y needs the minimum over all of them. Without ink
                // both stay -1.
                if (first.y < 0 || y < first.y)
                    first.y = y;
            }
    ReleaseDC(button, dc);
    return first;
}

// Pressed, the caption sinks with the bitmap: one pixel right and down.
TEST_F(FlatButton, APressedCaptionLiesOnePixelRightAndDown)
{
    m_button.SetWindowText("WWWW");
    POINT idle = captionInk(m_button.m_hWnd);
    ASSERT_GE(idle.x, 20);
    m_button.SendMessage(BM_SETSTATE, TRUE);
    POINT pressed = captionInk(m_button.m_hWnd);
    m_button.SendMessage(BM_SETSTATE, FALSE);
    EXPECT_EQ(pressed.x, idle.x + 1);
    EXPECT_EQ(pressed.y, idle.y + 1);
}

// A hovered flat button fills with the active background, an idle one with
// the normal one.
TEST_F(FlatButton, TheBackgroundTakesTheActiveColourWhileHovered)
{
    const COLORREF normal = RGB(200, 230, 200), active = RGB(200, 200, 240);
    m_button.setNormalBackColor(normal, FALSE);
    m_button.setActiveBackColor(active, FALSE);
    // The button has no caption in this test, so its centre shows the plain background.
    EXPECT_EQ(pixel(60, 10), normal);
    move(20, 10);
    ASSERT_TRUE(m_button.isMouseOnButton());
    EXPECT_EQ(pixel(60, 10), active);
    move(-3, 10);
    EXPECT_EQ(pixel(60, 10), normal);
}

// The caption shows in the normal text colour, and in the active one while
// the button is hovered or pressed.
TEST_F(FlatButton, TheCaptionTakesTheActiveColourWhileHoveredOrPressed)
{
    // One colour is pure green and the other pure blue, so the ink of each can be counted apart.
    const COLORREF normal = RGB(0, 128, 0), active = RGB(0, 0, 255);
    m_button.setNormalTextColor(normal, FALSE);
    m_button.setActiveTextColor(active, FALSE);
    m_button.SetWindowText("WWWW");
    struct Case {
        const char* state;
        std::function<void()> make;
        // Kept apart because a pressed button uses the active ink without being hovered.
        bool hovered, activeInk;
    } cases[] = {
        { "idle", [] {}, false, false },
        { "hovered", [&] { move(20, 10); }, true, true },
        { "left", [&] { move(-3, 10); }, false, false },
        { "pressed", [&] { m_button.SendMessage(BM_SETSTATE, TRUE); }, false, true },
        { "let go", [&] { m_button.SendMessage(BM_SETSTATE, FALSE); }, false, false },
    };
    // The order matters: "left" undoes "hovered" and "let go" undoes "pressed".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.make();
        ASSERT_EQ(m_button.isMouseOnButton() != FALSE, c.hovered);
        palettetest::Ink seen = palettetest::inkOf(m_button.m_hWnd);
        EXPECT_GT(c.activeInk ? seen.blue : seen.green, 20);
        EXPECT_EQ(c.activeInk ? seen.green : seen.blue, 0);
    }
}

int g_bitBlts = 0, g_memoryDCs = 0;
decltype(&BitBlt) g_bitBlt;
decltype(&CreateCompatibleDC) g_createCompatibleDC;
// Stands in for the imported function, so its signature and calling convention must match; it
// passes the call on so that the drawing still happens.
BOOL WINAPI countBitBlt(HDC a, int b, int c, int d, int e, HDC f, int g, int h, DWORD i)
{
    ++g_bitBlts;
    return g_bitBlt(a, b, c, d, e, f, g, h, i);
}
HDC WINAPI countCreateCompatibleDC(HDC dc)
{
    ++g_memoryDCs;
    return g_createCompatibleDC(dc);
}

TEST_F(FlatButton, EachDrawingIsOneMemoryContextAndOneCopy)
{
    m_button.setBitmap(m_red);
    m_button.SetWindowText("text");
    // An import table belongs to one module, so this counts copies called from the test program,
    // and the next patch counts contexts created from afx.dll.
    harness::ImportPatch blt(GetModuleHandleA(nullptr), "gdi32.dll", "BitBlt", (void*)countBitBlt);
    harness::ImportPatch mem(GetModuleHandleA("afx.dll"), "gdi32.dll", "CreateCompatibleDC",
                             (void*)countCreateCompatibleDC);
    ASSERT_NE(blt.original(), nullptr);
    ASSERT_NE(mem.original(), nullptr);
    // Must be stored before anything draws: until then the pointer is null and a counted call
    // would go through it.
    g_bitBlt = (decltype(&BitBlt))blt.original();
    g_createCompatibleDC = (decltype(&CreateCompatibleDC))mem.original();
    g_bitBlts = g_memoryDCs = 0;
    RedrawWindow(m_button.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Bitmap and caption are both set, so a separate BitBlt to the screen for either would raise
    // this count.
    EXPECT_EQ(g_bitBlts, 1);
    EXPECT_EQ(g_memoryDCs, 1);
}

}  // namespace
