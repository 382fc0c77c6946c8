// The harness's watch over modal windows: a dialog or menu that nothing
// answers fails its test within seconds and is closed, so a run never hangs
// on it.
#include <afxwin.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialog.h"
#include "hostcore.h"
#include "memtemplate.h"
#include "menu.h"

namespace {

// Checks that modal dialogs and popup menus left unanswered for 400 ms are ended with a non-fatal
// test failure, and that answered ones are left alone. The fixture sets this limit before each
// test and puts the earlier one back afterwards. The dialog cases refuse OK, or OK and Cancel, and
// run DoModal inside a macro that expects the failure. The menu case collects failures itself, so
// that a try cut short from outside can be thrown away and repeated.
const int kBound = 400;

// OK and Cancel on a template in memory.
class WatchedDlg : public CDialog {
public:
    WatchedDlg(bool refuseOk, bool refuseCancel) : m_refuseOk(refuseOk), m_refuseCancel(refuseCancel)
    {
        m_t.button(IDOK, L"确定", 10, 30, 45, WS_TABSTOP);
        m_t.button(IDCANCEL, L"取消", 60, 30, 45, WS_TABSTOP);
        // Taken after the last button, because adding one can move the template's storage.
        InitModalIndirect(m_t.get());
    }

protected:
    // Without the base call EndDialog is not reached, so a refused OK leaves DoModal running.
    void OnOK() override
    {
        if (!m_refuseOk)
            CDialog::OnOK();
    }
    void OnCancel() override
    {
        if (!m_refuseCancel)
            CDialog::OnCancel();
    }

private:
    // A member, so that the template is still there when DoModal reads it, long after the
    // constructor has returned.
    MemTemplate m_t{ L"守望", 120, 50 };
    bool m_refuseOk, m_refuseCancel;
};

class ModalWatch : public ::testing::Test {
protected:
    void SetUp() override { m_old = harness::watchModalWindows(kBound); }
    void TearDown() override { harness::watchModalWindows(m_old); }
    int m_old = 0;
};

}  // namespace

TEST_F(ModalWatch, ADialogNothingAnswersFailsTheTestAndIsClosed)
{
    struct Case {
        const char* what;
        bool refuseOk, refuseCancel;
        bool driven;
        int answer;
    } cases[] = {
        { "no driver", false, false, false, 0 },
        { "a step that leaves it open", false, false, true, 0 },
        { "an answer it refuses", true, false, true, IDOK },
        { "Cancel refused too", true, true, true, IDOK },
    };
    for (const Case& c : cases) {
        WatchedDlg dlg(c.refuseOk, c.refuseCancel);
        INT_PTR result = 0;
        DWORD start = GetTickCount();
        // The driver lives inside the lambda and so is gone before the macro looks at the
        // failures.
        auto run = [&] {
            std::unique_ptr<harness::DialogDriver> driver;
            if (c.driven) {
                driver.reset(new harness::DialogDriver);
                // The first step does nothing, so the dialog is still open when it returns.
                driver->then([](const harness::Dialog&) {}).answerRest(c.answer);
            }
            result = dlg.DoModal();
        };
        EXPECT_NONFATAL_FAILURE(run(), "stayed open");
        DWORD took = GetTickCount() - start;
        EXPECT_NE(result, IDOK) << c.what;
        EXPECT_EQ(dlg.m_hWnd, nullptr) << c.what;
        EXPECT_GE(took, (DWORD)kBound) << c.what;
        // The upper bound is 4 * 400 + 2000 = 3600 ms, which leaves slack for a slow machine while
        // still catching a hang.
        EXPECT_LT(took, (DWORD)(4 * kBound + 2000)) << c.what;
        EXPECT_TRUE(IsWindowEnabled(host::mainFrame())) << c.what;
    }
}

TEST_F(ModalWatch, ADialogItsDriverAnswersPassesUntouched)
{
    WatchedDlg dlg(false, false);
    harness::DialogDriver driver;
    driver.answerRest(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(ModalWatch, APopupMenuNothingAnswersFailsTheTestAndEnds)
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 41, "一");
    AppendMenuA(menu, MF_STRING, 42, "二");
    HWND owner = host::mainFrame();
    // Starts at a value no item has, so the 0 checked later must come from TrackPopupMenu.
    UINT chosen = 99;
    // A menu also ends when another program on the shared display takes the
    // foreground; such a try says nothing and is made again.
    int caught = 0, tries = 0;
    for (; tries < 5 && !caught; ++tries) {
        ::testing::TestPartResultArray failures;
        DWORD start = GetTickCount();
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, owner, nullptr);
        }
        DWORD took = GetTickCount() - start;
        // Only an early end without a failure is tried again. No failure after 400 ms or more
        // falls through and fails the assertion below.
        if (failures.size() == 0 && took < (DWORD)kBound)
            continue;
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
        EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("popup menu"), std::string::npos);
        EXPECT_EQ(chosen, 0u);
        EXPECT_GE(took, (DWORD)kBound);
        EXPECT_LT(took, (DWORD)(4 * kBound + 2000));
        ++caught;
    }
    EXPECT_EQ(caught, 1) << tries << " tries";
    {
        // One the driver answers goes on as before.
        harness::MenuDriver driver(42);
        chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, owner, nullptr);
        EXPECT_TRUE(driver.shown());
    }
    EXPECT_EQ(chosen, 42u);
    DestroyMenu(menu);
}
