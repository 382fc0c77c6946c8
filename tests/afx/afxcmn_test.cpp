// The common controls: image lists from the resource chain, the tree view.
#include <gtest/gtest.h>

#include <afxcmn.h>

#include <string>

#include "chainedExe.h"
#include "harness.h"

namespace {

COLORREF drawnPixel(CImageList& list, int image, int x, int y)
{
    HDC screen = GetDC(nullptr);
    CDC dc;
    dc.Attach(CreateCompatibleDC(screen));
    HBITMAP bmp = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = dc.SelectObject(bmp);
    CRect all(0, 0, 8, 8);
    dc.FillSolidRect(&all, RGB(1, 2, 3));
    list.Draw(&dc, image, CPoint(0, 0), ILD_TRANSPARENT);
    COLORREF c = GetPixel(dc, x, y);
    dc.SelectObject(old);
    DeleteObject(bmp);
    DeleteDC(dc.Detach());
    return c;
}

}  // namespace

TEST(ImageList, FromABitmapAlongTheChainWithItsMaskColourSeeThrough)
{
    ChainedExe chain;
    CImageList list;
    ASSERT_TRUE(list.Create(7, 8, 1, RGB(255, 255, 255)));
    EXPECT_EQ(list.GetImageCount(), 3);
    IMAGEINFO info{};
    ASSERT_TRUE(list.GetImageInfo(2, &info));
    EXPECT_EQ(CRect(info.rcImage).Size(), CSize(8, 8));

    struct { int image, x, y; COLORREF seen; } cases[] = {
        { 0, 3, 3, RGB(255, 0, 0) },   // the red square
        { 0, 0, 0, RGB(1, 2, 3) },     // white is see-through
        { 1, 3, 3, RGB(0, 255, 0) },
        { 1, 0, 0, RGB(1, 2, 3) },
        { 2, 0, 0, RGB(0, 0, 255) },
        { 2, 3, 3, RGB(1, 2, 3) },
    };
    for (auto& c : cases)
        EXPECT_EQ(drawnPixel(list, c.image, c.x, c.y), c.seen) << "image " << c.image << " at " << c.x << "," << c.y;

    HIMAGELIST h = list.m_hImageList;
    EXPECT_EQ(list.Detach(), h);
    EXPECT_FALSE(list.DeleteImageList());
    ASSERT_TRUE(list.Attach(h));
}

TEST(ImageList, AMissingBitmapLeavesTheListEmpty)
{
    ChainedExe chain;
    CImageList list;
    EXPECT_FALSE(list.Create(8, 8, 1, RGB(255, 255, 255)));
    EXPECT_EQ(list.GetSafeHandle(), nullptr);
}

TEST(TreeCtrl, ItemsKeepTextImageAndDataInTheirPlaces)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "tree", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, host::mainFrame(), nullptr));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                            CRect(0, 0, 300, 300), &frame, 200));
    ChainedExe chain;
    CImageList images;
    ASSERT_TRUE(images.Create(7, 8, 1, RGB(255, 255, 255)));
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL)->GetSafeHandle(), images.m_hImageList);

    const UINT mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    HTREEITEM root = tree.InsertItem(mask, "项目", 1, 1, 0, 0, 77, TVI_ROOT, TVI_LAST);
    HTREEITEM first = tree.InsertItem(mask, "平面图", 2, 2, 0, 0, 3, root, TVI_LAST);
    HTREEITEM second = tree.InsertItem(mask, "其他文档", 0, 0, 0, 0, 8, root, TVI_LAST);
    HTREEITEM leaf = tree.InsertItem(mask, "一层", 2, 2, 0, 0, (LPARAM)-7, first, TVI_LAST);
    ASSERT_TRUE(root && first && second && leaf);
    tree.Expand(root, TVE_EXPAND);

    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_EQ(tree.GetChildItem(root), first);
    EXPECT_EQ(tree.GetNextSiblingItem(first), second);
    EXPECT_EQ(tree.GetNextSiblingItem(second), nullptr);
    EXPECT_EQ(tree.GetParentItem(leaf), first);
    EXPECT_EQ(tree.GetParentItem(root), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(first));
    EXPECT_FALSE(tree.ItemHasChildren(second));
    EXPECT_STREQ(tree.GetItemText(second), "其他文档");
    EXPECT_EQ((int)tree.GetItemData(leaf), -7);
    EXPECT_EQ(tree.GetItemData(root), 77u);

    int image = 0, selected = 0;
    ASSERT_TRUE(tree.SetItemImage(leaf, 6, 6));
    ASSERT_TRUE(tree.GetItemImage(leaf, image, selected));
    EXPECT_EQ(image, 6);
    EXPECT_EQ(selected, 6);
    ASSERT_TRUE(tree.SetItemData(leaf, 6));
    EXPECT_EQ(tree.GetItemData(leaf), 6u);
    ASSERT_TRUE(tree.SetItemText(leaf, "二层"));
    EXPECT_STREQ(tree.GetItemText(leaf), "二层");

    // The second category's row, hit in its middle, is that item.
    CRect row;
    ASSERT_TRUE(tree.GetItemRect(second, &row, TRUE));
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(row.CenterPoint(), &flags), second);
    EXPECT_TRUE(flags & TVHT_ONITEMLABEL);
    EXPECT_EQ(tree.HitTest(CPoint(150, 290)), nullptr);
    ASSERT_TRUE(tree.SelectItem(second));
    EXPECT_EQ(tree.GetSelectedItem(), second);

    EXPECT_TRUE(tree.DeleteItem(first));
    EXPECT_EQ(tree.GetCount(), 2u);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetCount(), 0u);
    frame.DestroyWindow();
}

// Texts of any length come back whole and terminated, however long the
// control's own buffer rule would have them.
TEST(TreeCtrl, ItemTextsComeBackWholeWhateverTheirLength)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "tree", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, host::mainFrame(), nullptr));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(0, 0, 300, 300), &frame, 200));
    auto repeat = [](const std::string& unit, size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i)
            s += unit;
        return s;
    };
    const std::string texts[] = { "",
                                  "一层",
                                  repeat("a", 517),
                                  repeat("a", 518),
                                  repeat("a", 519),
                                  repeat("图", 259) + "a",
                                  repeat("图", 300),
                                  repeat("淺", 1000) + "x",
                                  repeat("b", 32767) };
    for (const std::string& text : texts) {
        HTREEITEM h = tree.InsertItem(TVIF_TEXT, text.c_str(), 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
        ASSERT_NE(h, nullptr);
        CString back = tree.GetItemText(h);
        EXPECT_EQ(back.GetLength(), (int)text.size());
        EXPECT_TRUE(std::string(back) == text) << text.size();
    }
    frame.DestroyWindow();
}

TEST(ToolBarCtrl, ButtonsFromABitmapAndAStringAlongTheChain)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "bar", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, host::mainFrame(), nullptr));
    CToolBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP, CRect(), &frame, 1));
    ChainedExe chain;
    EXPECT_EQ(bar.AddBitmap(3, 7), 0);
    EXPECT_EQ(bar.AddString(9), 0);
    EXPECT_EQ(bar.AddString(99), -1);
    TBBUTTON buttons[2] = { { 2, 401, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0 },
                            { 1, 402, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, -1 } };
    ASSERT_TRUE(bar.AddButtons(2, buttons));
    EXPECT_EQ(bar.GetButtonCount(), 2);
    TBBUTTON got{};
    ASSERT_TRUE(bar.GetButton(1, &got));
    EXPECT_EQ(got.idCommand, 402);
    EXPECT_EQ(got.iBitmap, 1);
    EXPECT_EQ(bar.CommandToIndex(401), 0u);
    char text[32] = "";
    bar.SendMessage(TB_GETBUTTONTEXTA, 401, (LPARAM)text);
    EXPECT_STREQ(text, "按钮");
    EXPECT_NE(bar.GetToolTips(), nullptr);
    frame.DestroyWindow();
}
