// The panel floating in a tool window of its own while one of its modal
// dialogs or boxes is up: the whole frame is modal, so a real click on the
// floating panel does nothing, and once the dialog is gone it works again.
#include "opsTest.h"

#include "ShellTreeUser.h"
#include "menu.h"
#include "shots.h"
#include "typing.h"

namespace {

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

const UINT kCloseAll = 106;   // the toolbar's "关闭所有项目"
// The context menus' commands.
const UINT kNewDwg = 32771, kAddDwg = 32790, kAddDoc = 32792;

std::string planProject()
{
    return PrjBytes().str("塔楼").i32(3).folder(3, "平面图", { "首层" }).folder(1, "楼层模型", {}).folder(8, "其他文档", {}).bytes();
}

}  // namespace

class ModalPanel : public OpsTest {
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        // Floating right of the main frame, away from it and from where the
        // dialogs and boxes show.
        CRect frame;
        GetWindowRect(host::mainFrame(), &frame);
        CRect place(frame.right + 4, 80, GetSystemMetrics(SM_CXSCREEN) - 2, 700);
        ASSERT_GE(place.Width(), 230);
        acedGetAcadFrame()->FloatControlBar(&m_bar, &place);
        ASSERT_TRUE(m_bar.IsFloating());
        ASSERT_TRUE(IsWindowVisible(m_bar.GetFloatingFrame()));
        m_prjDir = projectDir("塔楼", { "平面图", "其他文档" });
        m_prjFile = m_prjDir + "\\塔楼.prj";
        showIn(m_prjDir, "塔楼", planProject());
        harness::bringToFront(host::mainFrame());
        settle();
    }

    // The floating panel's window takes the foreground first: a click that
    // moved it there would end the menu it opens.
    void front() override
    {
        HWND tool = m_bar.GetFloatingFrame();
        harness::bringToFront(tool);
        harness::pumpUntil([tool] { return GetForegroundWindow() == tool; }, 2000);
        harness::settle();
        settle();
    }

    POINT closeAllPoint() const
    {
        CToolBarCtrl& tb = m_panel->m_toolBar;
        CRect r;
        tb.GetItemRect(tb.CommandToIndex(kCloseAll), &r);
        POINT p = r.CenterPoint();
        ClientToScreen(bar(), &p);
        return p;
    }

    // A real click on "关闭所有项目" of the floating panel, waited for until
    // the pointer is there and the click is handled.
    void clickCloseAll()
    {
        POINT screen = closeAllPoint(), client = screen;
        ScreenToClient(bar(), &client);
        at(harness::click, bar(), client);
        EXPECT_TRUE(harness::pumpUntilPointerAt(screen));
        harness::idle();
    }

    struct Inside {
        bool frameDisabled = false, floatDisabled = false, overDialog = true;
        size_t projects = 0;
    };

    // A step for the dialog on top: the frame and the floating panel are
    // disabled, a click on the panel closes no project; then `answer` runs.
    harness::DialogDriver::Step clickInside(Inside& seen, harness::DialogDriver::Step answer)
    {
        return [this, &seen, answer](const harness::Dialog& d) {
            seen.frameDisabled = !IsWindowEnabled(host::mainFrame());
            seen.floatDisabled = !IsWindowEnabled(m_bar.GetFloatingFrame());
            harness::saveWindowPng(m_bar.GetFloatingFrame(), "folio-floating-modal");
            RECT r;
            GetWindowRect(d.hwnd(), &r);
            seen.overDialog = PtInRect(&r, closeAllPoint()) != FALSE;
            clickCloseAll();
            seen.projects = m_panel->m_prjSet.size();
            answer(d);
        };
    }

    std::string m_prjDir, m_prjFile;
};

TEST_F(ModalPanel, AClickOnTheFloatingPanelDuringEachDialogDoesNothing)
{
    auto cancel = [](const harness::Dialog& d) { d.key(VK_ESCAPE); };
    auto ok = [](const harness::Dialog& d) { d.click(IDOK); };
    struct Case {
        const char* what;
        std::function<void()> open;   // what the user does to bring the dialog up
        int dialogs;                  // those that show, one after the other
    };
    std::vector<Case> cases = {
        { "添加文档", [&] { choose(find("其他文档"), kAddDoc); }, 1 },
        { "添加图", [&] { choose(find("平面图"), kAddDwg); }, 1 },
        { "新建图", [&] { choose(find("平面图"), kNewDwg); }, 1 },
        { "新建项目", [&] { press(101); }, 1 },
    };
    int checked = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(m_panel->m_prjSet.size(), 1u) << c.what;
        Inside seen;
        answer({ clickInside(seen, cancel) });
        c.open();
        ASSERT_EQ(m_driver->stepsLeft(), 0u) << c.what;
        ++checked;
        EXPECT_TRUE(seen.frameDisabled) << c.what;
        EXPECT_TRUE(seen.floatDisabled) << c.what;
        EXPECT_FALSE(seen.overDialog) << c.what;
        EXPECT_EQ(seen.projects, 1u) << c.what;
        EXPECT_EQ(m_panel->m_prjSet.size(), 1u) << c.what;
        EXPECT_TRUE(IsWindowEnabled(m_bar.GetFloatingFrame())) << c.what;
        EXPECT_TRUE(IsWindowEnabled(host::mainFrame())) << c.what;
    }
    EXPECT_EQ(checked, 4);

    // The box that refuses a project opened twice, after its file dialog:
    // both are modal.
    Inside inFileDialog, inBox;
    answer({ clickInside(inFileDialog, chooseFile(m_prjFile)), clickInside(inBox, ok) });
    press(102);
    EXPECT_EQ(m_driver->stepsLeft(), 0u);
    ASSERT_EQ(m_driver->closed().size(), 2u);
    EXPECT_NE(m_driver->closed().back().texts.at(102).find("已经被打开"), std::string::npos);
    for (const Inside* seen : { &inFileDialog, &inBox }) {
        EXPECT_TRUE(seen->frameDisabled);
        EXPECT_TRUE(seen->floatDisabled);
        EXPECT_FALSE(seen->overDialog);
        EXPECT_EQ(seen->projects, 1u);
    }
    EXPECT_EQ(m_panel->m_prjSet.size(), 1u);

    // With no dialog up the same click closes every project.
    front();
    clickCloseAll();
    settle();
    EXPECT_TRUE(m_panel->m_prjSet.empty());
}

// Whatever closes the projects while an add's dialog is up (here the
// toolbar's command sent to the panel, which input cannot reach), the add
// that follows the dialog touches nothing of them: no copy, no entry, no
// project file.
TEST_F(ModalPanel, AnAddWhoseProjectWentDuringItsDialogDoesNothing)
{
    const std::string source = m_dir + "\\外来说明.txt", drawing = m_dir + "\\外来图.dwg";
    ASSERT_TRUE(harness::writeFile(source, "说明"));
    writeDrawing(drawing);
    const std::string before = harness::readFile(m_prjFile);
    struct Case {
        const char* category;
        UINT command;
        std::string file;
        const char* copy;
    } cases[] = {
        { "其他文档", kAddDoc, source, "\\其他文档\\外来说明.txt" },
        { "平面图", kAddDwg, drawing, "\\平面图\\外来图.dwg" },
    };
    for (const Case& c : cases) {
        if (m_panel->m_prjSet.empty())
            showIn(m_prjDir, "塔楼", planProject());
        size_t closedBefore = 0;
        answer({ [&](const harness::Dialog& d) {
            SendMessageA(m_panel->m_hWnd, WM_COMMAND, MAKEWPARAM(kCloseAll, BN_CLICKED), (LPARAM)bar());
            closedBefore = m_panel->m_prjSet.size();
            chooseFile(c.file)(d);
        } });
        choose(find(c.category), c.command);
        EXPECT_EQ(m_driver->stepsLeft(), 0u) << c.category;
        EXPECT_EQ(closedBefore, 0u);
        EXPECT_FALSE(exists(m_prjDir + c.copy)) << c.category;
        EXPECT_EQ(harness::readFile(m_prjFile), before) << c.category;
        EXPECT_EQ(m_driver->closed().size(), 1u) << "no box follows";
    }
}
