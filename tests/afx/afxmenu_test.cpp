// Menus from the resource chain, chosen from inside their own loop.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "chainedExe.h"
#include "harness.h"
#include "menu.h"

// Loads a menu through the resource chain, reads its popups and texts, and then tracks the first
// popup while a driver chooses from it. ChainedExe has to be alive before LoadMenu, because it
// redirects the current resource module for as long as it exists.
TEST(Menu, LoadedAlongTheChainWithItsPopupsAndTexts)
{
    ChainedExe chain;
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(8));
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
    CString title;
    menu.GetMenuString(1, title, MF_BYPOSITION);
    EXPECT_STREQ(title, "乙");
    CMenu* first = menu.GetSubMenu(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMenuItemCount(), 2u);
    EXPECT_EQ(first->GetMenuItemID(1), 302u);
    CString text;
    EXPECT_EQ(first->GetMenuString(302, text, MF_BYCOMMAND), 2);   // one GBK character
    EXPECT_STREQ(text, "二");
    EXPECT_EQ(menu.GetSubMenu(5), nullptr);

    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(99));
    EXPECT_EQ(missing.GetSafeHmenu(), nullptr);
}

TEST(Menu, TrackPopupMenuReturnsTheChosenCommandOrNothing)
{
    ChainedExe chain;
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(8));
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, host::mainFrame(), nullptr));

    // Choosing 302 must return 302; a choice of 0 stands for leaving the menu without a command,
    // which returns 0.
    struct { UINT choose; int result; } cases[] = { { 302, 302 }, { 301, 301 }, { 0, 0 } };
    for (auto& c : cases) {
        harness::MenuDriver driver(c.choose);
        // TPM_RETURNCMD makes the call return the chosen item's id instead of a success flag, and
        // the call blocks until the menu ends.
        int result = menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD,
                                                        120, 120, &owner);
        EXPECT_TRUE(driver.shown());
        EXPECT_EQ(driver.texts(), (std::vector<std::string>{ "一", "二" }));
        EXPECT_EQ(result, c.result) << "choosing " << c.choose;
    }
    owner.DestroyWindow();
}
