// The gallery module's page as a parent window holds it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "GalViewTreeDlg.h"
#include "harness.h"
#include "input.h"

namespace {

// Puts the gallery page into a real parent window and checks what its tree shows and how it
// answers mouse and keyboard. The helpers work on the tree's window handle with TVM_ messages:
// they read labels, list the open items and find the spot of an expand button. Clicks and keys are
// posted, so they take effect only once the test pumps messages, and a check must come after that.
// The last test looks at the loaded gallery module instead of a page.
std::string itemText(HWND tree, HTREEITEM item)
{
    // Starts out empty, so a failed query gives an empty string; a label beyond 63 bytes would be
    // cut.
    char buf[64] = "";
    TVITEMA tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buf;
    tv.cchTextMax = sizeof buf;
    ::SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&tv);
    return buf;
}

// The items a user sees, top to bottom, each followed by ";".
std::string visibleItems(HWND tree)
{
    std::string shown;
    // The walk skips the children of closed items, so opening or closing a category changes the
    // result.
    for (HTREEITEM i = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0); i;
         i = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, (LPARAM)i))
        shown += itemText(tree, i) + ";";
    return shown;
}

// A point on the item's expand button, found as the tree itself finds it;
// x is -1 when the item shows none.
POINT buttonOf(HWND tree, HTREEITEM item)
{
    // TVM_GETITEMRECT reads the item handle from the start of the rectangle it is about to fill.
    // TRUE asks for the label's rectangle alone, so rc.left is where the text begins and the
    // button lies to its left.
    RECT rc;
    *(HTREEITEM*)&rc = item;
    POINT none = { -1, -1 };
    if (!::SendMessageA(tree, TVM_GETITEMRECT, TRUE, (LPARAM)&rc))
        return none;
    TVHITTESTINFO hit{};
    hit.pt.y = (rc.top + rc.bottom) / 2;
    // Tries the pixels of the item's middle row from the left edge up to the label. The item is
    // compared too, so a hit on another row's button does not count.
    for (hit.pt.x = 0; hit.pt.x < rc.left; ++hit.pt.x)
        if ((HTREEITEM)::SendMessageA(tree, TVM_HITTEST, 0, (LPARAM)&hit) == item && (hit.flags & TVHT_ONITEMBUTTON))
            return hit.pt;
    return none;
}

// Takes client coordinates of wnd. Both messages are queued before the first is handled, so the
// control finds the release waiting while it deals with the press.
void clickAt(HWND wnd, POINT pt)
{
    ::PostMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ::PostMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A popup without border or caption, so its client area is the full 240 by 300 that the
        // tests give the page. A failure here is fatal and the test body does not run.
        ASSERT_TRUE(parent.CreateEx(0, AfxWndClassName(), "gallery", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                                    240, 300, nullptr, nullptr));
    }
    void TearDown() override { parent.DestroyWindow(); }

    CWnd parent;
};

TEST_F(GalleryTest, CreateMakesAChildOfTheGivenWindow)
{
    CGalViewTreeDlg page(nullptr);
    ASSERT_TRUE(page.Create(&parent));
    EXPECT_EQ(parent.m_hWnd, ::GetParent(page.m_hWnd));
    // GetParent also returns the owner of a popup, so the style is needed to show that the page is
    // a true child.
    EXPECT_EQ((DWORD)WS_CHILD, page.GetStyle() & (WS_CHILD | WS_POPUP));
    // Hidden until the parent shows it.
    EXPECT_FALSE(page.IsWindowVisible());
    page.ShowWindow(SW_SHOW);
    page.MoveWindow(0, 0, 240, 300);
    RECT tree;
    ::GetWindowRect(page.treeWnd(), &tree);
    // The page was sized to 240 by 300; the tree has to fill it completely.
    EXPECT_EQ(240, tree.right - tree.left);
    EXPECT_EQ(300, tree.bottom - tree.top);
}

TEST_F(GalleryTest, ThePageListsTheGalleryCategories)
{
    CGalViewTreeDlg page;
    ASSERT_TRUE(page.Create(&parent));
    HWND tree = page.treeWnd();
    HTREEITEM root = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    EXPECT_EQ("图库", itemText(tree, root));
    std::string cats;
    // Follows the sibling links, which works while the page is still hidden.
    for (HTREEITEM c = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)root); c;
         c = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)c))
        cats += itemText(tree, c) + ";";
    EXPECT_EQ("门窗;家具;卫浴;植物;", cats);
    page.ShowWindow(SW_SHOW);
    page.MoveWindow(0, 0, 240, 300);
    // The picture is saved for people to look at; nothing compares it.
    harness::saveShot(parent.m_hWnd, harness::testPath("gallery.bmp"));
}

// A click on a category's button shows its items under it, a second click
// takes them away again; the other categories stay closed.
TEST_F(GalleryTest, AClickOnACategorysButtonShowsAndHidesItsItems)
{
    CGalViewTreeDlg page;
    ASSERT_TRUE(page.Create(&parent));
    page.ShowWindow(SW_SHOW);
    page.MoveWindow(0, 0, 240, 300);
    HWND tree = page.treeWnd();
    HTREEITEM root = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    HTREEITEM furniture = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)root);
    furniture = (HTREEITEM)::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)furniture);
    ASSERT_EQ("家具", itemText(tree, furniture));
    // The categories are listed under the root from the start, so the root itself begins open.
    const std::string closed = "图库;门窗;家具;卫浴;植物;";
    ASSERT_EQ(closed, visibleItems(tree));

    POINT button = buttonOf(tree, furniture);
    ASSERT_GE(button.x, 0) << "no button beside the category";
    auto expanded = [&] {
        return (::SendMessageA(tree, TVM_GETITEMSTATE, (WPARAM)furniture, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    };
    clickAt(tree, button);
    ASSERT_TRUE(harness::pumpUntil(expanded, 3000));
    EXPECT_EQ("图库;门窗;家具;办公桌;椅子;书柜;卫浴;植物;", visibleItems(tree));
    // The same point still hits the button, because the new items appeared below the category and
    // moved nothing above it.
    clickAt(tree, button);
    ASSERT_TRUE(harness::pumpUntil([&] { return !expanded(); }, 3000));
    EXPECT_EQ(closed, visibleItems(tree));
}

TEST_F(GalleryTest, EscapeInThePageLeavesItShown)
{
    CGalViewTreeDlg page;
    ASSERT_TRUE(page.Create(&parent));
    page.ShowWindow(SW_SHOW);
    ::PostMessageA(page.treeWnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    ::PostMessageA(page.treeWnd(), WM_KEYUP, VK_ESCAPE, 0xC0000001);
    // Pumps until the queue is empty, so both key messages have been handled. Escape in a dialog
    // normally becomes IDCANCEL, which by MFC's default hides it; hence the checks on visibility
    // and on the window itself.
    harness::pumpUntil([] { MSG m; return !PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE); });
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
}

// n carries the address of the caller's counter; returning TRUE keeps the enumeration going.
BOOL CALLBACK countType(HMODULE, LPSTR, LONG_PTR n)
{
    ++*(int*)n;
    return TRUE;
}

// Lookups along the framework's resource chain never reach the gallery:
// it holds no resources and does not join the chain.
TEST(Gallery, HasNoResourcesAndStaysOffTheResourceChain)
{
    HMODULE gallery = ::GetModuleHandleA("gallery.arx");
    ASSERT_NE(nullptr, gallery);
    int types = 0;
    ::EnumResourceTypesA(gallery, countType, (LONG_PTR)&types);
    EXPECT_EQ(0, types);
    for (CDynLinkLibrary* p = AfxGetFirstDynLinkLibrary(); p; p = p->m_pNextDLL) {
        EXPECT_NE(gallery, p->m_hModule);
        // A chain entry can take its resources from another module than its code, so both handles
        // are compared.
        EXPECT_NE(gallery, p->m_hResource);
    }
}

}  // namespace
