// The new-drawing dialog, shown from folio's template and used as a user
// would: typed names, Enter, Escape, the buttons and the close box.
#include <gtest/gtest.h>

#include "FolioModule.h"
#include "NewDwgDlg.h"
#include "dialog.h"
#include "shots.h"
#include "typing.h"

using harness::Dialog;
using harness::DialogDriver;

namespace {

class NewDwgDialog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folio.module()); }
    FolioModule m_folio;
};

DWORD selection(HWND edit) { return (DWORD)SendMessageA(edit, EM_GETSEL, 0, 0); }

}  // namespace

TEST_F(NewDwgDialog, ShowsItsTemplateWithTheFocusInTheName)
{
    const std::vector<TemplateControl> kControls = {
        { 201, "Edit", "", 2, 18, 161, 14, 0x50810080 },
        { IDOK, "Button", "确定", 96, 37, 33, 14, 0x50010001 },
        { IDCANCEL, "Button", "取消", 131, 37, 33, 14, 0x50010000 },
        { -1, "Static", "请输入新图形文件文件名：", 2, 4, 99, 12, 0x50020000 },
    };
    DialogTemplate t = readTemplate(m_folio.module(), 277);
    expectHeader(t, { 0x80C800C0, 0, 0, 167, 53, "添加新图形文件到项目", 10, "System", {} });

    std::string caption;
    RECT client{}, expected = { 0, 0, 167, 53 };
    int focus = 0;
    CNewDwgDlg dlg;
    DialogDriver driver;
    driver.then([&](const Dialog& d) {
        caption = d.caption();
        client = d.clientRect();
        MapDialogRect(d.hwnd(), &expected);
        focus = d.focusId();
        expectTemplate(d.hwnd(), t, kControls);
        harness::saveWindowPng(d.hwnd(), "NewDwgDlg");
        d.key(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(driver.stepsLeft(), 0u);
    EXPECT_EQ(caption, "添加新图形文件到项目");
    EXPECT_TRUE(EqualRect(&client, &expected));
    EXPECT_EQ(focus, 201);
}

TEST_F(NewDwgDialog, EnterGivesTheNameAsTyped)
{
    for (const char* name : { "一层平面", "A.dwg", " 首层", "億图", "COM10", "nul图" }) {
        CNewDwgDlg dlg;
        DialogDriver driver;
        driver.then([&](const Dialog& d) {
            harness::typeInto(d.item(201), name);
            d.key(VK_RETURN);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK) << name;
        EXPECT_EQ(driver.stepsLeft(), 0u);
        EXPECT_STREQ(dlg.m_dwgName, name);
    }
}

TEST_F(NewDwgDialog, AnEmptyOrUnsafeNameKeepsTheDialogOpenWithTheNameSelected)
{
    for (const char* name :
         { "", "a\\b", "a/b", "C:x", ".", "..", "a*b", "a?", "\"a\"", "<a>", "a|b", "a\tb", "\x01图",
           // What Windows cannot hold as a file name: devices, a dot or a
           // space at the end.
           "NUL", "con", "nul.x", "Com3.dwg", "LPT9", "Aux", " 首层 ", "abc.", "...", " " }) {
        bool open = false;
        int focus = 0;
        DWORD sel = 0;
        int length = -1;
        std::string text;
        CNewDwgDlg dlg;
        DialogDriver driver;
        driver
            .then([&](const Dialog& d) {
                harness::pasteInto(d.item(201), name);
                d.click(IDOK);
            })
            .then([&](const Dialog& d) {
                open = d.caption() == "添加新图形文件到项目";
                focus = d.focusId();
                sel = selection(d.item(201));
                length = GetWindowTextLengthW(d.item(201));
                text = d.itemText(201);
                d.click(IDCANCEL);
            });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << name;
        EXPECT_EQ(driver.stepsLeft(), 0u);
        EXPECT_TRUE(open) << name;
        EXPECT_EQ(focus, 201) << name;
        EXPECT_EQ(text, name);
        EXPECT_EQ(LOWORD(sel), 0) << name;
        EXPECT_EQ(HIWORD(sel), length) << name;
    }
}

TEST_F(NewDwgDialog, EscapeCancelAndTheCloseBoxGiveCancel)
{
    using Act = void (*)(const Dialog&);
    const Act acts[] = {
        [](const Dialog& d) { d.key(VK_ESCAPE); },
        [](const Dialog& d) { d.click(IDCANCEL); },
        [](const Dialog& d) { PostMessageA(d.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (Act act : acts) {
        CNewDwgDlg dlg;
        DialogDriver driver;
        driver.then([&](const Dialog& d) {
            harness::typeInto(d.item(201), "首层");
        }).then(act);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(driver.stepsLeft(), 0u);
    }
}

TEST_F(NewDwgDialog, ACaptionReplacesTheTitle)
{
    std::string caption;
    CNewDwgDlg dlg;
    dlg.m_caption = "复制图形";
    DialogDriver driver;
    driver.then([&](const Dialog& d) {
        caption = d.caption();
        d.key(VK_ESCAPE);
    });
    dlg.DoModal();
    EXPECT_EQ(caption, "复制图形");
}
