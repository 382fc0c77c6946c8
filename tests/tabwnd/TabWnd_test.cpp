// The tab window, driven by real clicks and keys and read back from its
// state and its pixels.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>
#include <vector>

#include "TabWnd.h"
#include "harness.h"
#include "input.h"

namespace {

enum { kIcons = 300, kPage = 400, kEdit = 401 };
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kSquares[] = { RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 0, 255) };
const char* const kLabels[] = { "菜单命令", "图库管理", "工程管理" };

// The keyboard focus is in the page: the page itself or one of its controls.
bool focusIn(CWnd* page)
{
    HWND focus = ::GetFocus();
    return focus == page->m_hWnd || ::IsChild(page->m_hWnd, focus);
}

// The tab window's parent: records each change the kit reports.
class CParent : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> changes;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == BCGM_ONCHANGE_ACTIVE_TAB)
            changes.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TabWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxWndClassName(), "tabs", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                                    360, 300, nullptr, nullptr));
        ASSERT_TRUE(tabs.Create(CTabWnd::STYLE_3D, CRect(), &parent, 1, CTabWnd::LOCATION_BOTTOM));
        for (auto& page : pages) {
            page = std::make_unique<CDialog>();
            ASSERT_TRUE(page->Create(kPage, &tabs)) << "page";
        }
        tabs.SetWindowPos(nullptr, 0, 0, 360, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void TearDown() override
    {
        parent.DestroyWindow();
        // What the windows' end set going is handled before the next test.
        EXPECT_TRUE(harness::pumpUntilHandled());
    }

    void addAll()
    {
        ASSERT_TRUE(tabs.SetImageList(kIcons, 16, kRed));
        for (int i = 0; i < 3; ++i)
            tabs.AddTab(pages[i].get(), kLabels[i], i);
    }

    std::vector<bool> shown() const
    {
        std::vector<bool> v;
        for (auto& page : pages)
            v.push_back(page->IsWindowVisible() != FALSE);
        return v;
    }

    CPoint tabCentre(int i) const
    {
        CRect r;
        EXPECT_TRUE(tabs.GetTabRect(i, r));
        return r.CenterPoint();
    }

    CParent parent;
    CTabWnd tabs;
    std::unique_ptr<CDialog> pages[3];
};

TEST_F(TabWndTest, IsAVisibleChildWithItsId)
{
    EXPECT_EQ(WS_CHILD | WS_VISIBLE, tabs.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_POPUP));
    EXPECT_EQ(1, tabs.GetDlgCtrlID());
    EXPECT_EQ(parent.m_hWnd, ::GetParent(tabs.m_hWnd));
    EXPECT_EQ(0, tabs.GetTabsNum());
    EXPECT_EQ(-1, tabs.GetActiveTab());
}

TEST_F(TabWndTest, FirstTabIsActiveAndOnlyItsPageShows)
{
    addAll();
    EXPECT_EQ(3, tabs.GetTabsNum());
    EXPECT_EQ(0, tabs.GetActiveTab());
    EXPECT_EQ((std::vector<bool>{ true, false, false }), shown());
    for (int i = 0; i < 3; ++i) {
        CString label;
        EXPECT_TRUE(tabs.GetTabLabel(i, label));
        EXPECT_STREQ(kLabels[i], label);
        EXPECT_EQ(pages[i].get(), tabs.GetTabWnd(i));
        EXPECT_EQ(i, tabs.GetTabImage(i));
    }
    EXPECT_TRUE(parent.changes.empty());
}

TEST_F(TabWndTest, ActivePageFillsThePageAreaAboveTheTabs)
{
    addAll();
    for (CSize size : { CSize(360, 300), CSize(200, 402), CSize(120, 80) }) {
        tabs.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect page = tabs.GetPageRect(), win;
        pages[0]->GetWindowRect(&win);
        tabs.ScreenToClient(&win);
        EXPECT_EQ(page, win) << size.cx << "x" << size.cy;
        EXPECT_EQ(0, page.top);
        EXPECT_EQ(size.cx, page.Width());
        // The strip lies along the bottom, every tab inside it.
        for (int i = 0; i < 3; ++i) {
            CRect tab;
            tabs.GetTabRect(i, tab);
            EXPECT_EQ(page.bottom, tab.top);
            EXPECT_EQ(size.cy, tab.bottom);
        }
    }
}

TEST_F(TabWndTest, ClickOnATabSwitchesAndTellsTheParent)
{
    addAll();
    ASSERT_TRUE(harness::bringToFront(parent.m_hWnd));
    struct Case {
        int tab;
        std::vector<bool> shown;
        size_t changes;
    } cases[] = {
        { 2, { false, false, true }, 1 },
        { 1, { false, true, false }, 2 },
        { 1, { false, true, false }, 2 },   // the active tab again: no change
        { 0, { true, false, false }, 3 },
    };
    for (const Case& c : cases) {
        CPoint pt = tabCentre(c.tab);
        harness::click(tabs.m_hWnd, pt.x, pt.y);
        ASSERT_TRUE(harness::pumpUntil([&] { return tabs.GetActiveTab() == c.tab && parent.changes.size() == c.changes; }))
            << "tab " << c.tab;
        EXPECT_TRUE(harness::pumpUntilHandled());
        EXPECT_EQ(c.shown, shown()) << "tab " << c.tab;
        EXPECT_EQ(c.changes, parent.changes.size());
        EXPECT_EQ((WPARAM)c.tab, parent.changes.back().first);
        EXPECT_EQ((LPARAM)&tabs, parent.changes.back().second);
    }
    // Beside the last tab, and on the page, a click changes nothing.
    CRect last;
    tabs.GetTabRect(2, last);
    struct Miss {
        const char* where;
        CWnd* wnd;
        CPoint at;
    } misses[] = {
        { "beside the last tab", &tabs, CPoint(last.right + 20, last.CenterPoint().y) },
        { "on the page", pages[0].get(), CPoint(2, 2) },
    };
    for (const Miss& m : misses) {
        harness::InputWatch watch(m.wnd->m_hWnd);
        harness::click(m.wnd->m_hWnd, m.at.x, m.at.y);
        ASSERT_TRUE(watch.pumpUntilTaken(WM_LBUTTONUP)) << m.where << ": " << watch.takenText();
        EXPECT_EQ(0, tabs.GetActiveTab()) << m.where;
        EXPECT_EQ(3u, parent.changes.size()) << m.where;
    }
}

TEST_F(TabWndTest, CtrlPageKeysSwitchWhileTheFocusIsInAPage)
{
    addAll();
    ASSERT_TRUE(harness::bringToFront(parent.m_hWnd));
    HWND edit = ::GetDlgItem(pages[0]->m_hWnd, kEdit);
    ::SetFocus(edit);
    ASSERT_EQ(edit, ::GetFocus());
    struct Case {
        WORD vk;
        int active;
    } cases[] = { { VK_NEXT, 1 }, { VK_NEXT, 2 }, { VK_NEXT, 0 }, { VK_PRIOR, 2 }, { VK_PRIOR, 1 } };
    size_t n = 0;
    for (const Case& c : cases) {
        harness::keys({ VK_CONTROL, c.vk });
        ++n;
        ASSERT_TRUE(harness::pumpUntil([&] { return parent.changes.size() == n; })) << "step " << n;
        EXPECT_EQ(c.active, tabs.GetActiveTab());
        EXPECT_EQ((WPARAM)c.active, parent.changes.back().first);
        // The focus moves into the page that shows, so the keys go on working.
        EXPECT_TRUE(focusIn(pages[c.active].get())) << "step " << n;
    }
    // PageDown without Ctrl is the page's own key.
    harness::InputWatch watch(pages[1]->m_hWnd);
    harness::keys({ VK_NEXT });
    ASSERT_TRUE(watch.pumpUntilTaken(WM_KEYUP, VK_NEXT)) << watch.takenText();
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_EQ(n, parent.changes.size());
}

// Keys for a disabled tab window are its page's own: Ctrl+PageUp/PageDown
// switch nothing, whether the tab window or its parent is disabled.
TEST_F(TabWndTest, ADisabledTabWindowTakesNoKeys)
{
    addAll();
    ASSERT_TRUE(harness::bringToFront(parent.m_hWnd));
    struct Case {
        const char* what;
        CWnd* disabled;
    } cases[] = { { "the tab window", &tabs }, { "its parent", &parent } };
    int tried = 0;
    for (const Case& c : cases) {
        HWND edit = ::GetDlgItem(pages[0]->m_hWnd, kEdit);
        ::SetWindowTextA(edit, "");
        // The focus is there before, as when a running command disables
        // the bar around the control the user clicked.
        ::SetFocus(edit);
        c.disabled->EnableWindow(FALSE);
        ASSERT_EQ(edit, ::GetFocus()) << c.what;
        ++tried;
        harness::keys({ VK_CONTROL, VK_NEXT });
        harness::keys({ VK_CONTROL, VK_PRIOR });
        // A letter after them: once it arrives, they were handled.
        harness::keys({ 'A' });
        ASSERT_TRUE(harness::pumpUntil([&] { return ::GetWindowTextLengthA(edit) == 1; })) << c.what;
        EXPECT_EQ(0, tabs.GetActiveTab()) << c.what;
        EXPECT_TRUE(parent.changes.empty()) << c.what;
        c.disabled->EnableWindow(TRUE);
    }
    EXPECT_EQ(2, tried);
}

// The focus left in a page that does not show goes to the page that comes
// up, so that keys never go to a window nobody sees.
TEST_F(TabWndTest, SwitchingTakesTheFocusOutOfAHiddenPage)
{
    addAll();
    ASSERT_TRUE(harness::bringToFront(parent.m_hWnd));
    HWND hidden = ::GetDlgItem(pages[2]->m_hWnd, kEdit);
    ::SetFocus(hidden);
    ASSERT_EQ(hidden, ::GetFocus());
    ASSERT_FALSE(pages[2]->IsWindowVisible());
    harness::keys({ VK_CONTROL, VK_NEXT });
    ASSERT_TRUE(harness::pumpUntil([&] { return parent.changes.size() == 1; }));
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_TRUE(focusIn(pages[1].get()));
}

// Finds the image's coloured square inside a tab: its top left corner.
bool findSquare(HWND hwnd, const CRect& in, COLORREF colour, CPoint& at)
{
    for (int y = in.top; y < in.bottom; ++y)
        for (int x = in.left; x < in.right; ++x)
            if (harness::pixel(hwnd, x, y) == colour) {
                at = CPoint(x, y);
                return true;
            }
    return false;
}

TEST_F(TabWndTest, TabsShowTheirIconsWithRedTransparentAndTheirLabels)
{
    addAll();
    EXPECT_TRUE(harness::pumpUntilHandled());
    harness::saveShot(parent.m_hWnd, harness::testPath("tabwnd.bmp"));
    for (int i = 0; i < 3; ++i) {
        CRect tab;
        tabs.GetTabRect(i, tab);
        CPoint sq;
        ASSERT_TRUE(findSquare(tabs.m_hWnd, tab, kSquares[i], sq)) << "tab " << i;
        // The square lies 4 pixels inside its 16 x 16 image; the red around
        // it shows the tab's own background, as left of the image.
        CPoint img(sq.x - 4, sq.y - 4);
        COLORREF fill = harness::pixel(tabs.m_hWnd, img.x - 2, img.y + 7);
        EXPECT_NE(kRed, fill);
        for (CPoint p : { img, CPoint(img.x + 15, img.y), CPoint(img.x, img.y + 15), CPoint(img.x + 15, img.y + 15),
                          CPoint(img.x + 2, img.y + 7), CPoint(img.x + 13, img.y + 7) }) {
            EXPECT_EQ(fill, harness::pixel(tabs.m_hWnd, p.x, p.y)) << "tab " << i << " at " << p.x << "," << p.y;
        }
        EXPECT_EQ(kSquares[i], harness::pixel(tabs.m_hWnd, sq.x + 7, sq.y + 7));
        // The active tab stands out from the others.
        EXPECT_EQ(i == 0, fill == ::GetSysColor(COLOR_BTNFACE)) << "tab " << i;
        // The label is drawn right of the icon, in dark ink.
        int ink = 0;
        for (int y = tab.top; y < tab.bottom; ++y)
            for (int x = img.x + 16; x < tab.right; ++x) {
                COLORREF c = harness::pixel(tabs.m_hWnd, x, y);
                ink += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
            }
        EXPECT_GT(ink, 60) << "tab " << i;
        EXPECT_GT(tab.Width(), 16 + 40) << "tab " << i;
    }
}

TEST_F(TabWndTest, AMissingBitmapGivesNoImages)
{
    EXPECT_FALSE(tabs.SetImageList(999, 16, kRed));
    tabs.AddTab(pages[0].get(), kLabels[0], 0);
    EXPECT_EQ(0, tabs.GetActiveTab());
    EXPECT_TRUE(pages[0]->IsWindowVisible());
}

}  // namespace
