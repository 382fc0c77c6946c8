// Docking bars in the main frame: layout, SizeChanged, the user's mouse on
// the bar, and the place each bar's tool identifier keeps from run to run.
#include "shelltest.h"

#include <memory>

namespace {

// A docked bar 250 wide keeps a client width of 250 - 2 * 2 - 5 = 241. The caption stands in for
// the top edge, so the height loses only 20 + 2.
const int kCaption = 20, kEdge = 2, kSizer = 5;   // the docked bar's frame

// The fixture owns the bars and remembers their identifiers. A pointer from makeBar stays good
// until the bar is restarted or m_bars is cleared.
class DockBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness::bringToFront(host::mainFrame()));
        // One fixed frame size for every test, since a test may leave the frame resized.
        SetWindowPos(host::mainFrame(), nullptr, 0, 0, 1024, 720, SWP_NOZORDER | SWP_NOACTIVATE);
        pumpIdle();
        // Measured before any test bar exists: the area the drawing must get back when a bar
        // hides, floats or goes.
        m_fullDrawing = inFrame(drawingWindow());
    }
    void TearDown() override
    {
        // The bars go before their keys, so that a value saved while a bar is being destroyed is
        // deleted too.
        m_bars.clear();
        for (const GUID& id : m_ids)
            deleteBarKey(id);
        pumpIdle();
    }

    // Null when the window could not be made or restored. The object and its identifier are listed
    // before that is known, so TearDown cleans up after a failure as well.
    TestBar* makeBar(unsigned n, UINT restoreAt = AFX_IDW_DOCKBAR_RIGHT)
    {
        GUID id = testToolID(n);
        m_ids.push_back(id);
        m_bars.push_back(std::make_unique<TestBar>());
        if (!m_bars.back()->CreateIn(id, restoreAt))
            return nullptr;
        pumpIdle();
        return m_bars.back().get();
    }
    // The host restarted: the bar object and its window go, a new one comes.
    TestBar* restart(TestBar* old, unsigned n, UINT restoreAt)
    {
        // The slot stays in m_bars as a null pointer, which later searches pass over. The caller's
        // old pointer is dead from here on.
        for (auto& b : m_bars)
            if (b.get() == old)
                b.reset();
        pumpIdle();
        // The same n gives the same identifier and so the same registry key. The key is not
        // deleted in between: it is what carries the state across the restart.
        return makeBar(n, restoreAt);
    }
    CFrameWnd* frame() { return acedGetAcadFrame(); }
    // The bar floated as a user floats it, by a double-click on its title;
    // its tool window, or null when it does not float.
    HWND floatByTitle(TestBar* bar)
    {
        // The bar must be docked here, since the click goes to the title strip of the bar's own
        // window.
        harness::doubleClickAt(titlePoint(bar->m_hWnd));
        pumpIdle();
        return bar->IsFloating() ? bar->GetFloatingFrame() : nullptr;
    }
    // The bar floated at the place, then the host restarted.
    TestBar* floatedAndRestarted(unsigned n, const CRect& place)
    {
        // Docked at the right first, so the bar has a docked side behind it when it floats. Null
        // when either of the two bars cannot be made.
        TestBar* bar = makeBar(n);
        if (!bar)
            return nullptr;
        frame()->FloatControlBar(bar, &place);
        return restart(bar, n, AFX_IDW_DOCKBAR_RIGHT);
    }

    CRect m_fullDrawing;
    // Owns the bars; a restarted bar leaves a null entry behind.
    std::vector<std::unique_ptr<TestBar>> m_bars;
    // May hold an identifier twice after a restart. The second deletion finds no key and its
    // result is ignored.
    std::vector<GUID> m_ids;
};

// Failures come back as numbers no test expects, so that the comparison in the test fails and
// shows which it was: 0xDEAD when the key cannot be opened, 0xBAD when the value is missing, is
// not a REG_DWORD or does not fit in four bytes.
DWORD readDword(const GUID& id, const char* name)
{
    HKEY key;
    DWORD v = 0xDEAD, size = sizeof v, type = 0;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, barKey(id).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0xDEAD;
    if (RegQueryValueExA(key, name, nullptr, &type, (BYTE*)&v, &size) != ERROR_SUCCESS || type != REG_DWORD)
        v = 0xBAD;
    RegCloseKey(key);
    return v;
}

// Returns void because ASSERT_EQ leaves the function with a plain return. A failure there ends
// this helper only; the calling test goes on.
void writeValue(const GUID& id, const char* name, DWORD type, const void* data, DWORD size)
{
    HKEY key;
    // Opens the key or creates it, so a test can write values before any bar has used the
    // identifier.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, barKey(id).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, (const BYTE*)data, size);
    RegCloseKey(key);
}

void writeDword(const GUID& id, const char* name, DWORD v) { writeValue(id, name, REG_DWORD, &v, sizeof v); }

struct SideCase {
    UINT side;
    const char* name;
};
const SideCase kSides[] = { { AFX_IDW_DOCKBAR_RIGHT, "right" }, { AFX_IDW_DOCKBAR_LEFT, "left" } };

// With a client area 1000 wide, the bar at the right leaves the drawing 0 to 750, and the bar at
// the left leaves it 250 to 1000.
TEST_F(DockBarTest, DockedBarTakesItsWidthFromTheDrawingAreaOnly)
{
    // Taken before the first bar, as the places both windows must still have with a bar docked.
    CRect cmd = inFrame(commandLine()), status = inFrame(host::statusBar());
    unsigned n = 1;
    for (const SideCase& c : kSides) {
        TestBar* bar = makeBar(n++, c.side);
        ASSERT_TRUE(bar) << c.name;
        CRect client = frameClient(), b = inFrame(bar->m_hWnd), d = inFrame(drawingWindow());
        EXPECT_EQ(bar->GetDockBarID(), c.side) << c.name;
        // 250 is the width of the rectangle that CreateIn passes to Create.
        EXPECT_EQ(b.Width(), 250) << c.name;
        EXPECT_EQ(b.top, 0) << c.name;
        EXPECT_EQ(b.bottom, cmd.top) << c.name;
        if (c.side == AFX_IDW_DOCKBAR_RIGHT) {
            EXPECT_EQ(b.right, client.right) << c.name;
            EXPECT_EQ(d, CRect(0, 0, client.right - 250, cmd.top)) << c.name;
        } else {
            EXPECT_EQ(b.left, 0) << c.name;
            EXPECT_EQ(d, CRect(250, 0, client.right, cmd.top)) << c.name;
        }
        // The command line and the status bar keep their room.
        EXPECT_EQ(inFrame(commandLine()), cmd) << c.name;
        EXPECT_EQ(inFrame(host::statusBar()), status) << c.name;
        // Destroys the bar, so the other side is measured with one bar in the frame and not two.
        m_bars.clear();
        pumpIdle();
        EXPECT_EQ(inFrame(drawingWindow()), m_fullDrawing) << c.name;
    }
}

// Each bar takes its 250 from its own side: of 1000 the drawing keeps 250 to 750, with no gap or
// overlap at either bar.
TEST_F(DockBarTest, BarsAtBothSidesShareTheDrawingArea)
{
    TestBar* right = makeBar(3, AFX_IDW_DOCKBAR_RIGHT);
    TestBar* left = makeBar(4, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_TRUE(right && left);
    CRect d = inFrame(drawingWindow());
    EXPECT_EQ(d.left, 250);
    EXPECT_EQ(d.right, frameClient().right - 250);
    EXPECT_EQ(inFrame(left->m_hWnd).right, d.left);
    EXPECT_EQ(inFrame(right->m_hWnd).left, d.right);
}

TEST_F(DockBarTest, HiddenBarGivesItsRoomBackAndTakesItAgainWhenShown)
{
    TestBar* bar = makeBar(5);
    ASSERT_TRUE(bar);
    CRect docked = inFrame(drawingWindow());
    ASSERT_EQ(docked.right, frameClient().right - 250);

    // The last argument asks for no delay, so the layout is checked at once, without idle time in
    // between.
    frame()->ShowControlBar(bar, FALSE, FALSE);
    EXPECT_FALSE(bar->IsWindowVisible());
    EXPECT_EQ(inFrame(drawingWindow()), m_fullDrawing);

    frame()->ShowControlBar(bar, TRUE, FALSE);
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_EQ(inFrame(drawingWindow()), docked);
}

TEST_F(DockBarTest, ADelayedHideLaysTheFrameOutAtTheNextIdleTime)
{
    TestBar* bar = makeBar(9);
    ASSERT_TRUE(bar);
    CRect docked = inFrame(drawingWindow());
    ASSERT_EQ(docked.right, frameClient().right - 250);
    frame()->ShowControlBar(bar, FALSE, TRUE);
    // Must come before pumpIdle: the delayed hide may not have moved anything yet.
    EXPECT_EQ(inFrame(drawingWindow()), docked);
    pumpIdle();
    EXPECT_EQ(inFrame(drawingWindow()), m_fullDrawing);
}

TEST_F(DockBarTest, DestroyedBarLeavesTheLayout)
{
    TestBar* bar = makeBar(6);
    ASSERT_TRUE(bar);
    ASSERT_NE(inFrame(drawingWindow()), m_fullDrawing);
    // Only the window goes. The TestBar object lives on in m_bars, so its pointer can still be
    // looked up in the frame's list below.
    bar->DestroyWindow();
    pumpIdle();
    EXPECT_FALSE(frame()->HasControlBar(bar));
    EXPECT_EQ(inFrame(drawingWindow()), m_fullDrawing);
}

TEST_F(DockBarTest, DestroyedFloatingBarTakesItsToolWindowAlong)
{
    TestBar* floating = makeBar(7);
    ASSERT_TRUE(floating);
    frame()->FloatControlBar(floating);
    // Fetched while the bar still floats; after DestroyWindow the handle is the only way left to
    // ask about the tool window.
    HWND tool = floating->GetFloatingFrame();
    ASSERT_TRUE(IsWindow(tool));
    floating->DestroyWindow();
    pumpIdle();
    EXPECT_FALSE(IsWindow(tool));
    EXPECT_EQ(inFrame(drawingWindow()), m_fullDrawing);
}

TEST_F(DockBarTest, SizeChangedFollowsEveryResizeOfTheFrame)
{
    TestBar* bar = makeBar(8);
    ASSERT_TRUE(bar);
    ASSERT_FALSE(bar->m_sizes.empty());
    // Shrinks and grows in turn and ends at the size SetUp gives the frame.
    const CSize kFrames[] = { { 900, 600 }, { 1100, 800 }, { 700, 500 }, { 1024, 720 } };
    for (CSize s : kFrames) {
        SCOPED_TRACE(::testing::Message() << s.cx << "x" << s.cy);
        // The count tells calls made by this resize from those of earlier ones; at least one new
        // call is needed, and the last of them must describe the final size.
        size_t before = bar->m_sizes.size();
        SetWindowPos(host::mainFrame(), nullptr, 0, 0, s.cx, s.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        pumpIdle();
        ASSERT_GT(bar->m_sizes.size(), before) << s.cx << "x" << s.cy;
        const SizeCall& last = bar->m_sizes.back();
        CRect client;
        bar->GetClientRect(&client);
        CRect window = inFrame(bar->m_hWnd);
        EXPECT_EQ(last.rect, client) << s.cx << "x" << s.cy;
        EXPECT_FALSE(last.floating);
        // The bar runs from the top of the frame down to the command line.
        EXPECT_EQ(window.bottom, inFrame(commandLine()).top);
        // The height follows the frame, less 20 for the caption and 2 for the bottom edge. The
        // width below stays 241 whatever the frame's size.
        EXPECT_EQ(client.Height(), window.Height() - kCaption - kEdge);
        EXPECT_EQ(client.Width(), 250 - 2 * kEdge - kSizer);
    }
}

// The inner edge faces the drawing, so the sign of the width change depends on the side: at the
// right -100 gives 250 + 100 = 350 and 80 gives 250 - 80 = 170. At the left -500 would give -250
// and stops at 60.
TEST_F(DockBarTest, DraggingTheInnerEdgeChangesTheWidthAndTheHostKeepsIt)
{
    const struct {
        UINT side;
        int dx;
        int width;
    } kDrags[] = {
        { AFX_IDW_DOCKBAR_RIGHT, -100, 350 },   // outward: wider
        { AFX_IDW_DOCKBAR_RIGHT, 80, 170 },
        { AFX_IDW_DOCKBAR_LEFT, 100, 350 },
        { AFX_IDW_DOCKBAR_LEFT, -500, 60 },     // no narrower than a bar can be
    };
    unsigned n = 10;
    for (const auto& c : kDrags) {
        SCOPED_TRACE(::testing::Message() << (c.side == AFX_IDW_DOCKBAR_RIGHT ? "right" : "left") << " by " << c.dx);
        TestBar* bar = makeBar(n, c.side);
        ASSERT_TRUE(bar);
        CRect w;
        bar->GetWindowRect(&w);
        // Two pixels inside the edge that faces the drawing: the left edge of a bar at the right,
        // the right edge of a bar at the left.
        int edgeX = c.side == AFX_IDW_DOCKBAR_RIGHT ? w.left + 2 : w.right - 2;
        // The pointer also moves 20 down, which must not affect the width.
        POINT from = { edgeX, w.top + 100 }, to = { edgeX + c.dx, w.top + 120 };
        // Makes sure the point is on the sizing edge before dragging, so that a miss shows here
        // and not as a wrong width.
        EXPECT_EQ(SendMessageA(bar->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(from.x, from.y)),
                  c.side == AFX_IDW_DOCKBAR_RIGHT ? HTLEFT : HTRIGHT);
        harness::dragFrom(from, to);
        pumpIdle();
        EXPECT_EQ(inFrame(bar->m_hWnd).Width(), c.width) << c.dx;
        // A capture left behind would send the mouse input of the following cases to the wrong
        // window.
        EXPECT_EQ(GetCapture(), nullptr);
        CRect d = inFrame(drawingWindow());
        // The drawing must end where the bar begins, so its distance from the frame's side equals
        // the new width.
        EXPECT_EQ(c.side == AFX_IDW_DOCKBAR_RIGHT ? frameClient().right - d.right : d.left, c.width);
        EXPECT_EQ(readDword(testToolID(n), "Width"), (DWORD)c.width);
        TestBar* again = restart(bar, n, c.side);
        ASSERT_TRUE(again);
        EXPECT_EQ(inFrame(again->m_hWnd).Width(), c.width) << "after the restart";
        m_bars.clear();
        // A new identifier for each case; with the old one the next bar would start at the width
        // just kept instead of 250.
        ++n;
    }
}

TEST_F(DockBarTest, BarHiddenAtTheRightComesBackHiddenAtTheRightAfterARestart)
{
    GUID id = testToolID(20);
    TestBar* bar = makeBar(20, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->GetDockBarID(), (UINT)AFX_IDW_DOCKBAR_LEFT);
    // The bar is moved away from the side it was made with, so the kept side and the default given
    // at the restart differ.
    frame()->DockControlBar(bar, AFX_IDW_DOCKBAR_RIGHT);
    frame()->ShowControlBar(bar, FALSE, FALSE);
    EXPECT_EQ(readDword(id, "DockBar"), (DWORD)AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_EQ(readDword(id, "Visible"), 0u);

    // Restored with the left as the default: what the host kept wins.
    TestBar* again = restart(bar, 20, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->IsWindowVisible());
    EXPECT_FALSE(again->IsVisible());
    EXPECT_EQ(again->GetDockBarID(), (UINT)AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_EQ(inFrame(drawingWindow()), m_fullDrawing);
    // Showing the bar must need nothing but the kept state: it comes up at the right with its full
    // width though it has not been visible since the restart.
    frame()->ShowControlBar(again, TRUE, FALSE);
    CRect b = inFrame(again->m_hWnd);
    EXPECT_EQ(b.right, frameClient().right);
    EXPECT_EQ(b.Width(), 250);
}

TEST_F(DockBarTest, BarWithNothingKeptDocksWhereRestoreSays)
{
    unsigned n = 21;
    for (const SideCase& c : kSides) {
        // Removes what an earlier, broken-off run may have left, since a kept side would win over
        // the one asked for.
        deleteBarKey(testToolID(n));
        TestBar* bar = makeBar(n++, c.side);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->GetDockBarID(), c.side) << c.name;
        EXPECT_TRUE(bar->IsWindowVisible()) << c.name;
        EXPECT_EQ(inFrame(bar->m_hWnd).Width(), 250) << c.name;
        m_bars.clear();
    }
}

// In each row only the damaged value falls back to its default. A bad side gives the left passed
// to makeBar, while the 300 and the hidden state still hold; a bad width gives 250, while the
// right side and the hidden state hold.
TEST_F(DockBarTest, DamagedValuesCostOnlyThemselves)
{
    const BYTE two[2] = { 1, 2 };
    const char text[] = "right";
    const struct {
        const char* name;
        const char* value;
        DWORD type;
        const void* data;
        DWORD size;
        UINT side;
        int width;
        bool visible;
    } kCases[] = {
        { "side as text", "DockBar", REG_SZ, text, sizeof text, AFX_IDW_DOCKBAR_LEFT, 300, false },
        { "side unknown", "DockBar", REG_DWORD, "\x05\0\0\0", 4, AFX_IDW_DOCKBAR_LEFT, 300, false },
        { "side cut short", "DockBar", REG_BINARY, two, 2, AFX_IDW_DOCKBAR_LEFT, 300, false },
        { "width zero", "Width", REG_DWORD, "\0\0\0\0", 4, AFX_IDW_DOCKBAR_RIGHT, 250, false },
        { "width huge", "Width", REG_DWORD, "\xff\xff\xff\xff", 4, AFX_IDW_DOCKBAR_RIGHT, 250, false },
        { "visible seven", "Visible", REG_DWORD, "\x07\0\0\0", 4, AFX_IDW_DOCKBAR_RIGHT, 300, true },
        { "float rectangle cut short", "FloatRect", REG_BINARY, two, 2, AFX_IDW_DOCKBAR_RIGHT, 300, false },
    };
    unsigned n = 30;
    for (const auto& c : kCases) {
        GUID id = testToolID(n);
        // makeBar lists the identifier again, which does no harm.
        m_ids.push_back(id);
        deleteBarKey(id);
        // Kept: right, 300 wide, hidden; then one value damaged.
        writeDword(id, "DockBar", AFX_IDW_DOCKBAR_RIGHT);
        writeDword(id, "Width", 300);
        writeDword(id, "Visible", 0);
        // Replaces one of the three values just written or, in the last row, adds a FloatRect
        // beside them.
        writeValue(id, c.value, c.type, c.data, c.size);
        // The default is the left, opposite to the kept right, so the side of the bar tells which
        // of the two was used.
        TestBar* bar = makeBar(n++, AFX_IDW_DOCKBAR_LEFT);
        ASSERT_TRUE(bar) << c.name;
        EXPECT_EQ(bar->GetDockBarID(), c.side) << c.name;
        EXPECT_EQ(bar->GetDockedWidth(), c.width) << c.name;
        EXPECT_EQ(bar->IsVisible() != FALSE, c.visible) << c.name;
        // What the host writes back is sound again.
        EXPECT_EQ(readDword(id, "DockBar"), (DWORD)c.side) << c.name;
        m_bars.clear();
    }
}

TEST_F(DockBarTest, DoubleClickOnTheTitleFloatsTheBarInAToolWindow)
{
    TestBar* bar = makeBar(40);
    ASSERT_TRUE(bar);
    HWND tool = floatByTitle(bar);
    ASSERT_TRUE(tool);
    ASSERT_TRUE(IsWindowVisible(tool));
    EXPECT_EQ(GetParent(bar->m_hWnd), tool);
    // The tool window is owned by the main frame and is not its child: it is a top-level window
    // that Windows keeps above its owner.
    EXPECT_EQ(GetWindow(tool, GW_OWNER), host::mainFrame());
    EXPECT_TRUE(GetWindowLongA(tool, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    char title[64] = "";
    GetWindowTextA(tool, title, sizeof title);
    EXPECT_STREQ(title, "测试工具栏");
    EXPECT_EQ(inFrame(drawingWindow()), m_fullDrawing);
    ASSERT_FALSE(bar->m_sizes.empty());
    EXPECT_TRUE(bar->m_sizes.back().floating);
    CRect client;
    GetClientRect(tool, &client);
    // Floating, the bar fills the tool window's client area: SizeChanged gets all of it, with
    // nothing taken off for a caption or a sizing edge.
    EXPECT_EQ(bar->m_sizes.back().rect, client);
    EXPECT_EQ(readDword(testToolID(40), "DockBar"), (DWORD)AFX_IDW_DOCKBAR_FLOAT);
    EXPECT_TRUE(harness::saveShot(host::mainFrame(), harness::testPath("shell_floating.bmp")));
}

// The same handle has to be visible again at the end, so closing may hide the tool window but not
// destroy it.
TEST_F(DockBarTest, ClosingTheToolWindowHidesTheBarAndShowingItBringsTheWindowBack)
{
    TestBar* bar = makeBar(45);
    ASSERT_TRUE(bar);
    HWND tool = floatByTitle(bar);
    ASSERT_TRUE(tool);
    // Posted, so that the window is closed from the message loop and not from within this call.
    PostMessageA(tool, WM_CLOSE, 0, 0);
    pumpIdle();
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(IsWindowVisible(tool));
    frame()->ShowControlBar(bar, TRUE, FALSE);
    EXPECT_TRUE(IsWindowVisible(tool));
}

TEST_F(DockBarTest, DoubleClickOnTheToolWindowsCaptionDocksTheBarWhereItWas)
{
    TestBar* bar = makeBar(46);
    ASSERT_TRUE(bar);
    HWND tool = floatByTitle(bar);
    ASSERT_TRUE(tool);
    CRect tw;
    GetWindowRect(tool, &tw);
    // Halfway across, to stay clear of the buttons at the ends of the caption, and about half a
    // small caption down.
    POINT caption = { tw.left + tw.Width() / 2, tw.top + GetSystemMetrics(SM_CYSMCAPTION) / 2 + 2 };
    ASSERT_EQ(SendMessageA(tool, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);
    harness::mouse(WM_LBUTTONDBLCLK, caption, MK_LBUTTON);
    pumpIdle();
    EXPECT_EQ(bar->GetDockBarID(), (UINT)AFX_IDW_DOCKBAR_RIGHT);
    // Docking does away with the tool window, unlike closing it, which only hides it.
    EXPECT_FALSE(IsWindow(tool));
    EXPECT_EQ(GetParent(bar->m_hWnd), host::mainFrame());
    EXPECT_EQ(inFrame(bar->m_hWnd).right, frameClient().right);
    EXPECT_FALSE(bar->m_sizes.back().floating);
}

TEST_F(DockBarTest, FloatingBarComesBackFloatingWhereItWas)
{
    TestBar* bar = makeBar(41);
    ASSERT_TRUE(bar);
    // The outer rectangle of the tool window, 220 by 360, not the client area: it is compared with
    // GetWindowRect.
    CRect place(300, 200, 520, 560);
    frame()->FloatControlBar(bar, &place);
    CRect tw;
    GetWindowRect(bar->GetFloatingFrame(), &tw);
    EXPECT_EQ(tw, place);
    // The right side is only the default here; the kept floating state must win over it.
    TestBar* again = restart(bar, 41, AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->IsFloating());
    GetWindowRect(again->GetFloatingFrame(), &tw);
    EXPECT_EQ(tw, place);
}

TEST_F(DockBarTest, FloatingBarMovedByTheUserComesBackWhereItWasMoved)
{
    TestBar* again = floatedAndRestarted(47, CRect(300, 200, 520, 560));
    ASSERT_TRUE(again && again->IsFloating());
    // The system's move loop ends with WM_EXITSIZEMOVE.
    CRect moved(340, 260, 560, 620);
    SetWindowPos(again->GetFloatingFrame(), nullptr, moved.left, moved.top, moved.Width(), moved.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos runs no move loop, so the message that ends one is sent by hand before the
    // restart.
    SendMessageA(again->GetFloatingFrame(), WM_EXITSIZEMOVE, 0, 0);
    TestBar* third = restart(again, 47, AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_TRUE(third && third->IsFloating());
    CRect tw;
    GetWindowRect(third->GetFloatingFrame(), &tw);
    EXPECT_EQ(tw, moved);
}

TEST_F(DockBarTest, FloatingBarDockedBackGoesToTheSideItWasRestoredWith)
{
    TestBar* again = floatedAndRestarted(48, CRect(300, 200, 520, 560));
    ASSERT_TRUE(again && again->IsFloating());
    // Zero names no side, which leaves the choice to the bar.
    frame()->DockControlBar(again, 0);
    EXPECT_EQ(again->GetDockBarID(), (UINT)AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_FALSE(again->IsFloating());
}

TEST_F(DockBarTest, BaseContextMenuDocksFloatsAndHides)
{
    const struct {
        char key;
        UINT side;
        // The rows build on each other with one bar. After 'f' the bar floats and the loop docks
        // it at the right again, which is why 'h' expects the right side. 'h' comes last because
        // it leaves no visible title to click.
        bool visible;
    } kChoices[] = {
        { 'l', AFX_IDW_DOCKBAR_LEFT, true },
        { 'r', AFX_IDW_DOCKBAR_RIGHT, true },
        { 'f', AFX_IDW_DOCKBAR_FLOAT, true },
        { 'h', AFX_IDW_DOCKBAR_RIGHT, false },
    };
    TestBar* bar = makeBar(42);
    ASSERT_TRUE(bar);
    for (const auto& c : kChoices) {
        // A floating bar has to be docked first, since the right click is aimed at the docked
        // bar's title.
        if (bar->IsFloating())
            frame()->DockControlBar(bar, AFX_IDW_DOCKBAR_RIGHT);
        pumpIdle();
        // The menu's answer waits in the queue behind the click that opens it.
        POINT p = titlePoint(bar->m_hWnd);
        harness::postMouse(WM_RBUTTONDOWN, p, MK_RBUTTON);
        harness::postMouse(WM_RBUTTONUP, p);
        PostMessageA(bar->m_hWnd, WM_CHAR, c.key, 0);
        pumpIdle();
        EXPECT_EQ(bar->GetDockBarID(), c.side) << c.key;
        EXPECT_EQ(bar->IsVisible() != FALSE, c.visible) << c.key;
    }
}

TEST_F(DockBarTest, DerivedMapOnTheBaseBarsMapReplacesDoubleClickAndContextMenu)
{
    GUID id = testToolID(43);
    m_ids.push_back(id);
    // Not in m_bars, which holds TestBar only: the bar goes at the end of the test, before
    // TearDown deletes the key of the identifier listed above.
    auto bar = std::make_unique<HidingBar>();
    ASSERT_TRUE(bar->CreateIn(id));
    pumpIdle();
    // A right click shows no menu (the call would not come back while one ran).
    harness::rightClickAt(titlePoint(bar->m_hWnd));
    EXPECT_EQ(bar->m_contextMenus, 1);
    harness::doubleClickAt(titlePoint(bar->m_hWnd));
    pumpIdle();
    // Floating is what the base bar does on a double-click; here the handler of HidingBar must run
    // instead and hide the bar.
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(inFrame(drawingWindow()), m_fullDrawing);
}

TEST_F(DockBarTest, TitleStripShowsTheTitle)
{
    TestBar* bar = makeBar(44);
    ASSERT_TRUE(bar);
    // Repaints the frame and all its children at once, title strips included, so that the pixels
    // read below are current.
    RedrawWindow(host::mainFrame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pumpIdle();
    // Text pixels in the title strip: dark ones, the button-text colour or,
    // where the font is smoothed, close to it.
    HDC dc = GetWindowDC(bar->m_hWnd);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    int textPixels = 0, facePixels = 0;
    // Starts right of the edge and the sizer, at x = 2 + 5 = 7, and covers 113 by 18 pixels, 2034
    // in all.
    for (int x = kEdge + kSizer; x < 120; ++x)
        for (int y = kEdge; y < kCaption; ++y) {
            COLORREF c = GetPixel(dc, x, y);
            // Dark means a sum below 288, an average under 96 per channel, which also counts the
            // darker part of smoothed letters.
            textPixels += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96;
            facePixels += c == face;
        }
    ReleaseDC(bar->m_hWnd, dc);
    // Low limits on purpose, for the number of pixels depends on the font: some ink and some bare
    // face are enough.
    EXPECT_GT(textPixels, 20);
    EXPECT_GT(facePixels, 200);
    // For a person to look at: the host with the bar docked.
    EXPECT_TRUE(harness::saveShot(host::mainFrame(), harness::testPath("shell_dockbar.bmp")));
}

}  // namespace
