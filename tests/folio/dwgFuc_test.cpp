// The host seen from the project manager: the busy test and the automation
// open, with the host's own documents and dialogs.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "acdocman.h"
#include "dbmain.h"
#include "dialog.h"
#include "dwgFuc.h"
#include "harness.h"
#include "hosttest.h"

namespace {

void closeAll()
{
    for (AcApDocument* doc : openDocuments())
        ASSERT_EQ(acDocManager->closeDocument(doc), Acad::eOk);
}

// Every visible button of a dialog, by id.
std::vector<int> buttons(const harness::Dialog& d)
{
    std::vector<int> ids;
    for (HWND c = GetWindow(d.hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[32];
        GetClassNameA(c, cls, sizeof cls);
        if (IsWindowVisible(c) && lstrcmpiA(cls, "Button") == 0)
            ids.push_back(GetDlgCtrlID(c));
    }
    return ids;
}

bool anyText(const harness::DialogRecord& r, const std::string& part)
{
    for (const auto& t : r.texts)
        if (t.second.find(part) != std::string::npos)
            return true;
    return false;
}

class DwgFuc : public ::testing::Test {
protected:
    void SetUp() override
    {
        closeAll();
            harness::command("NEW\n");
            ASSERT_EQ(acDocManager->documentCount(), 1);
    }
    void TearDown() override { harness::settle(); }
};

}  // namespace

TEST_F(DwgFuc, TheHostIsBusyWithoutADrawingOrWhileACommandRuns)
{
    harness::DialogDriver driver;
    driver.answerRest(IDOK);

    EXPECT_FALSE(isAcadBusy());
    EXPECT_TRUE(driver.closed().empty());

    bool busy = false, asked = false;
    harness::type("LINE 0,0 ");
    // The command waits for its next point meanwhile; Escape then ends it.
    whenIdle([&] {
        busy = isAcadBusy();
        asked = true;
        whenIdle([] { harness::type("\x1b"); });
    });
    ASSERT_TRUE(harness::pumpUntil([&] { return asked; }));
    ASSERT_TRUE(harness::settle());
    EXPECT_TRUE(busy);
    ASSERT_EQ(driver.closed().size(), 1u);
    EXPECT_EQ(driver.closed()[0].caption, "提示");
    EXPECT_EQ(driver.closed()[0].texts.at(102), "其他AutoCAd命令正在执行，需要先完成");

    closeAll();
    EXPECT_TRUE(isAcadBusy());
    EXPECT_EQ(driver.closed().size(), 1u);   // nothing more is shown
}

TEST_F(DwgFuc, AnAutomationOpenGivesTheDrawingAsTheCurrentDocument)
{
    std::string path = harness::freshDir("dwgfuc") + "\\平面图X.dwg";
    {
        AcDbDatabase db;
        ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    }
    harness::DialogDriver driver;
    driver.answerRest(IDOK);
    EXPECT_TRUE(openDwgByAutomation(path.c_str()));
    EXPECT_EQ(acDocManager->documentCount(), 2);
    ASSERT_NE(acDocManager->curDocument(), nullptr);
    EXPECT_STREQ(acDocManager->curDocument()->fileName(), path.c_str());
    EXPECT_TRUE(driver.closed().empty());
}

TEST_F(DwgFuc, TheHostsExceptionIsReportedWithItsDescriptionAndOk)
{
    std::string dir = harness::freshDir("dwgfucbad");
    std::string missing = dir + "\\缺少的图.dwg";
    std::string damaged = dir + "\\坏.dwg";
    ASSERT_TRUE(harness::writeFile(damaged, "AC1015 not a drawing"));
    for (const std::string& path : { missing, damaged }) {
        std::vector<int> shownButtons;
        harness::DialogDriver driver;
        driver.then([&](const harness::Dialog& d) {
            shownButtons = buttons(d);
            d.click(IDOK);
        });
        AcApDocument* before = acDocManager->curDocument();
        EXPECT_FALSE(openDwgByAutomation(path.c_str())) << path;
        EXPECT_EQ(shownButtons, std::vector<int>{ IDOK }) << path;
        ASSERT_EQ(driver.closed().size(), 1u) << path;
        EXPECT_TRUE(anyText(driver.closed()[0], path)) << path;
        EXPECT_EQ(acDocManager->documentCount(), 1);
        EXPECT_EQ(acDocManager->curDocument(), before);
    }
}
