// hubbar loaded into the host: the docked bar and its pages, its reactors,
// its two filters in the host's loop, and what loading and unloading do.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <oleauto.h>

#include "ContrCenBar.h"
#include "aced.h"
#include "dbmain.h"
#include "harness.h"
#include "hostprocess.h"
#include "input.h"
#include "menu.h"
#include "rxregsvc.h"

namespace {

const char kTitle[] = "kestrovane工具箱";
const CLSID kToolId = { 0xF74F2ECC, 0x45A2, 0x427D, { 0xB1, 0x03, 0x2A, 0x7E, 0x9D, 0xCB, 0x8F, 0x9C } };

std::string hubbarPath() { return harness::distPath("hubbar.arx"); }
bool loadHubbar() { return acrxLoadModule(hubbarPath().c_str(), false); }
bool unloadHubbar() { return acrxUnloadModule(hubbarPath().c_str()); }

BOOL CALLBACK findTitled(HWND hwnd, LPARAM found)
{
    char text[64] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    if (strcmp(text, kTitle) == 0) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The bar as the host's main frame holds it; null when there is none.
CContrCenBar* findBar()
{
    HWND found = nullptr;
    EnumChildWindows(host::mainFrame(), findTitled, (LPARAM)&found);
    return found ? static_cast<CContrCenBar*>(CWnd::FromHandlePermanent(found)) : nullptr;
}

BOOL CALLBACK countOne(HWND, LPARAM n)
{
    ++*reinterpret_cast<int*>(n);
    return TRUE;
}

int windowsInFrame()
{
    int n = 0;
    EnumChildWindows(host::mainFrame(), countOne, (LPARAM)&n);
    return n;
}

void drain()
{
    harness::pumpUntil([] {
        MSG m;
        return !PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE) && host::isQuiescent();
    });
}

// SizeChanged as the base bar calls it.
struct BarAccess : CContrCenBar {
    using CContrCenBar::SizeChanged;
};

// What a window received, for the messages a test looks at.
class Recorder {
public:
    struct Msg {
        UINT message;
        WPARAM wParam;
        int x, y;
    };

    // A top-level window of its own.
    Recorder()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "HubbarTestRecorder";
        RegisterClassA(&wc);
        m_hwnd = CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, wc.hInstance, nullptr);
        attach(m_hwnd);
        m_owned = true;
    }
    // Another's window, watched for as long as the recorder lives; with a
    // dialog code, the window answers WM_GETDLGCODE with it.
    explicit Recorder(HWND hwnd, LRESULT dlgCode = 0) : m_dlgCode(dlgCode) { attach(hwnd); }
    ~Recorder()
    {
        SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, (LONG_PTR)m_super);
        RemovePropA(m_hwnd, "HubbarTestRecorder");
        if (m_owned)
            DestroyWindow(m_hwnd);
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    HWND hwnd() const { return m_hwnd; }
    const std::vector<Msg>& seen() const { return m_seen; }
    void clear() { m_seen.clear(); }
    int count(UINT message, WPARAM wParam) const
    {
        int n = 0;
        for (const Msg& m : m_seen)
            n += m.message == message && m.wParam == wParam;
        return n;
    }
    void post(UINT message, WPARAM wParam, int x, int y) const
    {
        PostMessageA(m_hwnd, message, wParam, MAKELPARAM(x, y));
    }

private:
    void attach(HWND hwnd)
    {
        m_hwnd = hwnd;
        SetPropA(hwnd, "HubbarTestRecorder", this);
        m_super = (WNDPROC)SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)proc);
    }
    static LRESULT CALLBACK proc(HWND h, UINT msg, WPARAM w, LPARAM l)
    {
        auto* self = (Recorder*)GetPropA(h, "HubbarTestRecorder");
        if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_KEYFIRST && msg <= WM_KEYLAST))
            self->m_seen.push_back({ msg, w, (int)LOWORD(l), (int)HIWORD(l) });
        if (msg == WM_GETDLGCODE && self->m_dlgCode)
            return self->m_dlgCode;
        return CallWindowProcW(self->m_super, h, msg, w, l);
    }

    HWND m_hwnd = nullptr;
    WNDPROC m_super = nullptr;
    bool m_owned = false;
    LRESULT m_dlgCode = 0;
    std::vector<Msg> m_seen;
};

// Every test starts with hubbar loaded, its bar shown and enabled, and one
// drawing open.
class Hubbar : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!findBar()) {
            ASSERT_TRUE(loadHubbar());
        }
        bar = findBar();
        ASSERT_NE(nullptr, bar);
        if (!bar->IsWindowVisible())
            acedGetAcadFrame()->ShowControlBar(bar, TRUE, FALSE);
        while (acDocManager->documentCount() > 1)
            acDocManager->closeDocument(acDocManager->curDocument());
        if (acDocManager->documentCount() == 0)
            harness::command("NEW\n");
        // A palette button under the pointer would take the capture, and
        // with it the mouse messages the tests route by their points.
        harness::parkPointer();
        drain();
        bar->EnableWindow(TRUE);
        ASSERT_TRUE(bar->IsWindowVisible());
        ASSERT_TRUE(bar->IsWindowEnabled());
    }

    CContrCenBar* bar = nullptr;
};

TEST_F(Hubbar, TheBarIsDockedRightInTheMainFrame)
{
    EXPECT_STREQ("CContrCenBar", bar->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ((DWORD)(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN),
              bar->GetStyle() & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_POPUP));
    EXPECT_TRUE(GetClassLongA(bar->m_hWnd, GCL_STYLE) & CS_DBLCLKS);
    EXPECT_EQ(acedGetAcadFrame(), bar->GetDockingFrame());
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_RIGHT, bar->GetDockBarID());
    EXPECT_EQ((DWORD)(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT), bar->m_dwDockStyle & CBRS_ALIGN_ANY);
    ASSERT_TRUE(bar->HasToolID());
    EXPECT_TRUE(IsEqualGUID(kToolId, bar->GetToolID()));
    // Docked right: the bar's right edge is the frame's.
    RECT barRect, frameClient;
    bar->GetWindowRect(&barRect);
    GetClientRect(host::mainFrame(), &frameClient);
    MapWindowPoints(host::mainFrame(), nullptr, (POINT*)&frameClient, 2);
    EXPECT_EQ(frameClient.right, barRect.right);
    EXPECT_EQ(TRUE, bar->SendMessage(WM_ACAD_KEEPFOCUS));
}

TEST_F(Hubbar, ThreeTabsAtTheBottomTheFirstActive)
{
    CTabWnd& tabs = bar->m_tabWnd;
    ASSERT_EQ(bar->m_hWnd, ::GetParent(tabs.m_hWnd));
    EXPECT_EQ(1, tabs.GetDlgCtrlID());
    EXPECT_EQ(CTabWnd::LOCATION_BOTTOM, tabs.GetLocation());
    ASSERT_EQ(3, tabs.GetTabsNum());
    EXPECT_EQ(0, tabs.GetActiveTab());
    const char* labels[] = { "菜单命令", "图库管理", "工程管理" };
    CWnd* pages[] = { &bar->m_cmdDlg, &bar->m_galleryDlg, &bar->m_prjDlg };
    for (int i = 0; i < 3; ++i) {
        CString label;
        tabs.GetTabLabel(i, label);
        EXPECT_STREQ(labels[i], label);
        EXPECT_EQ(pages[i], tabs.GetTabWnd(i));
        EXPECT_EQ(i, tabs.GetTabImage(i));
        EXPECT_EQ(tabs.m_hWnd, ::GetParent(pages[i]->m_hWnd));
        EXPECT_EQ(i == 0, pages[i]->IsWindowVisible() != FALSE) << labels[i];
    }
    // The palette page's frame is hubbar's template 303.
    EXPECT_EQ((DWORD)(WS_CHILD | DS_SETFONT | DS_3DLOOK), bar->m_cmdDlg.GetStyle() & ~(WS_VISIBLE | WS_CLIPSIBLINGS));
}

TEST_F(Hubbar, TabIconsAreBitmap300WithRedTransparent)
{
    CTabWnd& tabs = bar->m_tabWnd;
    drain();
    harness::saveShot(host::mainFrame(), harness::testPath("hubbar.bmp"));
    // A colour each icon has and the others do not.
    const COLORREF marks[] = { RGB(0, 0, 128), RGB(0, 255, 255), RGB(255, 255, 0) };
    for (int i = 0; i < 3; ++i) {
        CRect tab;
        ASSERT_TRUE(tabs.GetTabRect(i, tab));
        int red = 0, mark[3] = {};
        for (int y = tab.top; y < tab.bottom; ++y)
            for (int x = tab.left; x < tab.right; ++x) {
                COLORREF c = harness::pixel(tabs.m_hWnd, x, y);
                red += c == RGB(255, 0, 0);
                for (int k = 0; k < 3; ++k)
                    mark[k] += c == marks[k];
            }
        EXPECT_EQ(0, red) << "tab " << i;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(k == i, mark[k] > 8) << "tab " << i << " colour of icon " << k;
    }
}

TEST_F(Hubbar, TheTabWindowIsTheHostRectangleAndTwoPixelsTaller)
{
    CRect host(0, 0, 200, 400);
    static_cast<BarAccess*>(bar)->SizeChanged(&host, FALSE, 0);
    CRect tabs;
    bar->m_tabWnd.GetWindowRect(&tabs);
    EXPECT_EQ(200, tabs.Width());
    EXPECT_EQ(402, tabs.Height());
    // As the base bar reports its own client area.
    RECT client;
    acedGetAcadFrame()->RecalcLayout();
    bar->GetClientRect(&client);
    CRect rect(client);
    static_cast<BarAccess*>(bar)->SizeChanged(&rect, FALSE, 0);
    bar->m_tabWnd.GetWindowRect(&tabs);
    EXPECT_EQ(client.right, tabs.Width());
    EXPECT_EQ(client.bottom + 2, tabs.Height());
}

// A point on the bar's title strip, in its client coordinates: the strip
// lies above the client area, which the tab window covers whole.
CPoint onTitleStrip(CWnd* bar)
{
    CRect window, client;
    bar->GetWindowRect(&window);
    bar->GetClientRect(&client);
    bar->ClientToScreen(&client);
    return CPoint(client.Width() / 3, (window.top - client.top) / 2);
}

TEST_F(Hubbar, ARightClickShowsNoMenu)
{
    ASSERT_TRUE(harness::bringToFront(host::mainFrame()));
    ASSERT_EQ((UINT)AFX_IDW_DOCKBAR_RIGHT, bar->GetDockBarID());
    CPoint title = onTitleStrip(bar);
    struct Case {
        const char* where;
        std::function<void()> rightClick;
        UINT last;   // the message that ends the input, 0: none is queued
    } cases[] = {
        // Where the host's bar has its menu.
        { "title strip", [&] { harness::rightClick(bar->m_hWnd, title.x, title.y); }, WM_NCRBUTTONUP },
        { "keyboard", [&] { bar->SendMessage(WM_CONTEXTMENU, (WPARAM)bar->m_hWnd, MAKELPARAM(-1, -1)); }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // A menu that shows is dismissed, so that a failure does not hang.
        harness::MenuDriver menus(0);
        harness::InputWatch watch(bar->m_hWnd);
        c.rightClick();
        if (c.last) {
            ASSERT_TRUE(watch.pumpUntilTaken(c.last)) << watch.takenText();
        }
        drain();
        EXPECT_FALSE(menus.shown());
    }
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_RIGHT, bar->GetDockBarID());
}

TEST_F(Hubbar, ADoubleClickTellsTheGalleryFalseAndHidesTheBar)
{
    ASSERT_TRUE(harness::bringToFront(host::mainFrame()));
    size_t told = bar->m_galleryDlg.youWillShowCalls().size();
    CPoint title = onTitleStrip(bar);
    harness::doubleClick(bar->m_hWnd, title.x, title.y);
    ASSERT_TRUE(harness::pumpUntil([&] { return !bar->IsWindowVisible(); }));
    const std::vector<bool>& calls = bar->m_galleryDlg.youWillShowCalls();
    ASSERT_EQ(told + 1, calls.size());
    EXPECT_FALSE(calls.back());
    EXPECT_FALSE(bar->IsVisible());
    // Hidden, not floated: shown again, it is docked at the right as before.
    EXPECT_FALSE(bar->IsFloating());
}

// Whether the bar took input while LINE waited for its first point; then
// Escape, typed from inside the command's wait.
int g_enabledDuringLine = -1;
CWnd* g_lineBar = nullptr;
void CALLBACK whileLineWaits(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    g_enabledDuringLine = g_lineBar->IsWindowEnabled();
    harness::type("\x1b");
}

// Answers LINE's first prompt with a point that does not read.
void CALLBACK whileLineFails(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    g_enabledDuringLine = g_lineBar->IsWindowEnabled();
    harness::type("abc\n");
}

// Documents.Open(path, false), as another program calls it: late bound,
// through the application's own interface.
bool openByAutomation(const std::string& path)
{
    IDispatch* app = acedGetAcadWinApp()->GetIDispatch(TRUE);
    if (!app)
        return false;
    DISPPARAMS none = { nullptr, nullptr, 0, 0 };
    VARIANT docs;
    VariantInit(&docs);
    HRESULT hr = app->Invoke(0x20, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &docs, nullptr, nullptr);
    app->Release();
    if (hr != S_OK || docs.vt != VT_DISPATCH)
        return false;
    std::wstring wide = harness::wideFromGbk(path);
    VARIANT args[2];   // last first
    VariantInit(&args[0]);
    args[0].vt = VT_BOOL;
    args[0].boolVal = VARIANT_FALSE;
    VariantInit(&args[1]);
    args[1].vt = VT_BSTR;
    args[1].bstrVal = SysAllocString(wide.c_str());
    DISPPARAMS params = { args, nullptr, 2, 0 };
    VARIANT doc;
    VariantInit(&doc);
    hr = docs.pdispVal->Invoke(0x60020005, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &doc, nullptr,
                               nullptr);
    VariantClear(&args[1]);
    VariantClear(&docs);
    bool opened = hr == S_OK && doc.vt == VT_DISPATCH && doc.pdispVal;
    VariantClear(&doc);
    return opened;
}

TEST_F(Hubbar, ARunningCommandDisablesTheBarAndEscapeEnablesIt)
{
    g_lineBar = bar;
    g_enabledDuringLine = -1;
    // A timer's message comes only once nothing else waits: when LINE asks.
    SetTimer(nullptr, 0, 0, whileLineWaits);
    std::string shown = harness::command("LINE\n");
    EXPECT_EQ(FALSE, g_enabledDuringLine) << shown;
    EXPECT_NE(std::string::npos, shown.find("*取消*")) << shown;
    EXPECT_TRUE(bar->IsWindowEnabled());
    // A command that ends by itself leaves it enabled too.
    harness::command("NEW\n");
    EXPECT_TRUE(bar->IsWindowEnabled());
}

// Where the keyboard focus is the moment a command starts, after hubbar's
// reactor (added before this one) has heard of it.
struct FocusAtStart : AcEditorReactor {
    HWND focus = nullptr;
    int starts = 0;
    FocusAtStart() { acedEditor->addReactor(this); }
    ~FocusAtStart() override { acedEditor->removeReactor(this); }
    void commandWillStart(const char*) override
    {
        focus = ::GetFocus();
        ++starts;
    }
};

TEST_F(Hubbar, ACommandThatDisablesTheBarTakesTheFocusOutOfIt)
{
    ASSERT_TRUE(bar->m_tabWnd.SetActiveTab(1));
    ASSERT_TRUE(harness::bringToFront(host::mainFrame()));
    HWND tree = ::GetWindow(bar->m_galleryDlg.m_hWnd, GW_CHILD);
    ASSERT_NE(nullptr, tree);
    // A click on the tree's first row.
    harness::click(tree, 30, 8);
    ASSERT_TRUE(harness::pumpUntil([&] { return ::GetFocus() == tree; }));
    FocusAtStart seen;
    acDocManager->sendStringToExecute(acDocManager->curDocument(), "NEW ", false, true, true);
    ASSERT_TRUE(harness::pumpUntil([&] { return seen.starts == 1; }));
    EXPECT_EQ(host::commandInput(), seen.focus);
    drain();
    bar->m_tabWnd.SetActiveTab(0);
}

// The focus outside the bar stays where it is when a command starts: an
// edit of another module's window still has it as the command begins.
TEST_F(Hubbar, ACommandStartedWhileTheFocusIsOutsideTheBarLeavesTheFocusThere)
{
    ASSERT_TRUE(harness::bringToFront(host::mainFrame()));
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 120, 20,
                                host::mainFrame(), (HMENU)901, nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    ::SetFocus(edit);
    ASSERT_EQ(edit, ::GetFocus());
    {
        FocusAtStart seen;
        acDocManager->sendStringToExecute(acDocManager->curDocument(), "NEW ", false, true, true);
        ASSERT_TRUE(harness::pumpUntil([&] { return seen.starts == 1; }));
        EXPECT_EQ(edit, seen.focus);
        drain();
    }
    DestroyWindow(edit);
}

TEST_F(Hubbar, ClosingOneOfTwoDocumentsLeavesTheBarClosingTheLastDisablesANewOneEnables)
{
    harness::command("NEW\n");
    ASSERT_EQ(2, acDocManager->documentCount());
    ASSERT_TRUE(bar->IsWindowEnabled());
    ASSERT_EQ(Acad::eOk, acDocManager->closeDocument(acDocManager->curDocument()));
    drain();
    EXPECT_EQ(1, acDocManager->documentCount());
    EXPECT_TRUE(bar->IsWindowEnabled()) << "a drawing is still open";
    ASSERT_EQ(Acad::eOk, acDocManager->closeDocument(acDocManager->curDocument()));
    drain();
    EXPECT_EQ(0, acDocManager->documentCount());
    EXPECT_FALSE(bar->IsWindowEnabled());
    harness::command("NEW\n");
    EXPECT_TRUE(bar->IsWindowEnabled());
}

// LINE given a point that does not read fails; the bar comes back as it
// does after a command that ends or is cancelled.
TEST_F(Hubbar, ACommandThatFailsOnBadInputEnablesTheBarAgain)
{
    g_lineBar = bar;
    g_enabledDuringLine = -1;
    SetTimer(nullptr, 0, 0, whileLineFails);
    std::string shown = harness::command("LINE\n");
    ASSERT_NE(std::string::npos, shown.find("点无效")) << shown;
    EXPECT_EQ(FALSE, g_enabledDuringLine) << shown;
    EXPECT_TRUE(bar->IsWindowEnabled()) << shown;
}

// A drawing opened by another program through the automation interface,
// while no drawing is open, enables the bar: no command runs for it.
TEST_F(Hubbar, ADrawingOpenedThroughAutomationAfterTheLastClosedEnablesTheBar)
{
    const std::string path = harness::freshDir("hubbar_automation") + "\\淺結.dwg";
    {
        AcDbDatabase db(true, true);
        ASSERT_EQ(Acad::eOk, db.saveAs(path.c_str()));
    }
    ASSERT_EQ(Acad::eOk, acDocManager->closeDocument(acDocManager->curDocument()));
    drain();
    ASSERT_EQ(0, acDocManager->documentCount());
    ASSERT_FALSE(bar->IsWindowEnabled());
    ASSERT_TRUE(openByAutomation(path));
    drain();
    ASSERT_EQ(1, acDocManager->documentCount());
    EXPECT_TRUE(bar->IsWindowEnabled());
}

TEST_F(Hubbar, TabTypedIntoTheCommandLineTogglesTheBarAndNeverArrives)
{
    HWND input = host::commandInput();
    ASSERT_TRUE(harness::bringToFront(host::mainFrame()));
    Recorder rec(input);
    struct Case {
        std::initializer_list<WORD> keys;
        WORD vk;
        bool shownAfter;
    } cases[] = {
        { { VK_TAB }, VK_TAB, false },
        { { VK_TAB }, VK_TAB, true },
        { { VK_CONTROL, 'I' }, 'I', false },
        { { VK_CONTROL, 'I' }, 'I', true },
    };
    int step = 0;
    for (const Case& c : cases) {
        ::SetFocus(input);
        ASSERT_EQ(input, ::GetFocus());
        rec.clear();
        harness::keys(c.keys);
        ASSERT_TRUE(harness::pumpUntil([&] { return rec.count(WM_KEYUP, c.vk) == 1; })) << "step " << step;
        drain();
        EXPECT_EQ(c.shownAfter, bar->IsWindowVisible() != FALSE) << "step " << step;
        EXPECT_EQ(1, rec.count(WM_KEYDOWN, c.vk)) << "step " << step;
        EXPECT_EQ(0, rec.count(WM_CHAR, 9)) << "step " << step;
        EXPECT_EQ(0, GetWindowTextLengthW(input)) << "step " << step;
        ++step;
    }
    // The gallery heard false before each hide and each show.
    const std::vector<bool>& calls = bar->m_galleryDlg.youWillShowCalls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ((std::vector<bool>(4, false)), std::vector<bool>(calls.end() - 4, calls.end()));
}

TEST_F(Hubbar, TabTypedIntoAnEditOfAPageTogglesTheBarAndNeverArrives)
{
    ASSERT_TRUE(bar->m_tabWnd.SetActiveTab(1));
    CGalViewTreeDlg& page = bar->m_galleryDlg;
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 120, 20,
                                page.m_hWnd, (HMENU)900, nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    ASSERT_TRUE(harness::bringToFront(host::mainFrame()));
    {
        // An edit that takes every key, as a tree's label edit does, so
        // that the page's dialog handling leaves Tab to it.
        Recorder rec(edit, DLGC_WANTALLKEYS);
        ::SetFocus(edit);
        ASSERT_EQ(edit, ::GetFocus());
        harness::keys({ VK_TAB });
        ASSERT_TRUE(harness::pumpUntil([&] { return rec.count(WM_KEYUP, VK_TAB) == 1; }));
        drain();
        EXPECT_FALSE(bar->IsWindowVisible());
        EXPECT_EQ(1, rec.count(WM_KEYDOWN, VK_TAB));
        EXPECT_EQ(0, rec.count(WM_CHAR, 9));
        EXPECT_EQ(0, GetWindowTextLengthA(edit));
    }
    DestroyWindow(edit);
    bar->m_tabWnd.SetActiveTab(0);
}

// A click at the anchor, then moves as the host's loop passes them on.
TEST_F(Hubbar, ShiftMovesAfterAClickSnapToTheNearerLine)
{
    Recorder rec;
    struct Step {
        UINT message;
        WPARAM keys;
        int x, y, outX, outY;
    } steps[] = {
        { WM_MOUSEMOVE, 0, 1, 1, 1, 1 },
        { WM_LBUTTONDOWN, MK_LBUTTON, 100, 100, 100, 100 },
        { WM_MOUSEMOVE, MK_SHIFT | MK_LBUTTON, 100, 100, 100, 100 },
        { WM_MOUSEMOVE, MK_SHIFT, 130, 110, 130, 110 },   // Shift before any release
        { WM_LBUTTONUP, 0, 100, 100, 100, 100 },
        { WM_MOUSEMOVE, MK_SHIFT, 130, 110, 130, 100 },
        { WM_MOUSEMOVE, MK_SHIFT, 105, 140, 100, 140 },
        { WM_MOUSEMOVE, MK_SHIFT, 120, 120, 100, 120 },
        { WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 150, 112, 150, 100 },
        { WM_LBUTTONUP, MK_SHIFT, 150, 100, 150, 100 },
        { WM_MOUSEMOVE, MK_SHIFT, 155, 160, 150, 160 },
        { WM_MOUSEMOVE, MK_SHIFT | MK_LBUTTON, 170, 140, 170, 140 },   // a drag ends it
        { WM_MOUSEMOVE, MK_SHIFT, 180, 150, 180, 150 },
        { WM_LBUTTONDOWN, MK_LBUTTON, 200, 210, 200, 210 },            // passed on, the new anchor
        { WM_LBUTTONUP, 0, 200, 210, 200, 210 },
        { WM_MOUSEMOVE, MK_SHIFT, 230, 215, 230, 210 },
        { WM_MOUSEMOVE, 0, 240, 250, 240, 250 },                       // a plain move ends it
        { WM_MOUSEMOVE, MK_SHIFT, 260, 270, 260, 270 },
    };
    for (const Step& s : steps)
        rec.post(s.message, s.keys, s.x, s.y);
    drain();
    ASSERT_EQ(sizeof steps / sizeof steps[0], rec.seen().size());
    for (size_t i = 0; i < rec.seen().size(); ++i) {
        EXPECT_EQ(steps[i].message, rec.seen()[i].message) << "step " << i;
        EXPECT_EQ(steps[i].outX, rec.seen()[i].x) << "step " << i;
        EXPECT_EQ(steps[i].outY, rec.seen()[i].y) << "step " << i;
    }
}

void pressShift(bool down)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = VK_SHIFT;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
}

// The same with the real mouse and the Shift key, as the system reports them.
// The pointer goes back where it was, so that it does not rest over what
// the next test shows; Shift is let go whatever the outcome.
struct PointerBack {
    POINT was{};
    PointerBack() { GetCursorPos(&was); }
    ~PointerBack()
    {
        pressShift(false);
        SetCursorPos(was.x, was.y);
        drain();
    }
};

TEST_F(Hubbar, RealShiftMovesAfterARealClickSnapToTheNearerLine)
{
    PointerBack pointerBack;
    Recorder rec;
    ::SetWindowPos(rec.hwnd(), HWND_TOPMOST, 0, 0, 300, 300, SWP_SHOWWINDOW);
    ASSERT_TRUE(harness::bringToFront(rec.hwnd()));
    struct Step {
        enum { kMove, kClick, kShiftDown, kShiftUp } what;
        int x, y;
        UINT message;   // the last message of this kind that arrives
        int outX, outY;
    } steps[] = {
        { Step::kMove, 10, 10, WM_MOUSEMOVE, 10, 10 },
        { Step::kClick, 100, 100, WM_LBUTTONDOWN, 100, 100 },   // the anchor
        { Step::kShiftDown, 0, 0, 0, 0, 0 },
        { Step::kMove, 130, 110, WM_MOUSEMOVE, 130, 100 },
        { Step::kMove, 105, 140, WM_MOUSEMOVE, 100, 140 },
        { Step::kMove, 120, 120, WM_MOUSEMOVE, 100, 120 },
        { Step::kClick, 150, 112, WM_LBUTTONDOWN, 150, 100 },   // the new anchor
        { Step::kMove, 155, 160, WM_MOUSEMOVE, 150, 160 },
        { Step::kShiftUp, 0, 0, 0, 0, 0 },
        { Step::kMove, 170, 170, WM_MOUSEMOVE, 170, 170 },      // a plain move ends it
        { Step::kShiftDown, 0, 0, 0, 0, 0 },
        { Step::kMove, 190, 175, WM_MOUSEMOVE, 190, 175 },
        { Step::kShiftUp, 0, 0, 0, 0, 0 },
    };
    int i = 0;
    bool shift = false;
    for (const Step& s : steps) {
        size_t before = rec.seen().size();
        // Wine takes the modifiers from the X server with each pointer
        // event, and the server never saw this Shift: it is pressed again
        // before each move or click, as a held key repeats.
        if (shift && (s.what == Step::kMove || s.what == Step::kClick))
            pressShift(true);
        switch (s.what) {
        case Step::kMove: harness::mouseMove(rec.hwnd(), s.x, s.y); break;
        case Step::kClick: harness::click(rec.hwnd(), s.x, s.y); break;
        case Step::kShiftDown: pressShift(shift = true); break;
        case Step::kShiftUp: pressShift(shift = false); break;
        }
        if (s.message) {
            ASSERT_TRUE(harness::pumpUntil([&] {
                for (size_t k = before; k < rec.seen().size(); ++k)
                    if (rec.seen()[k].message == s.message)
                        return true;
                return false;
            })) << "step " << i;
        }
        drain();
        if (s.message) {
            auto last = std::find_if(rec.seen().rbegin(), rec.seen().rend() - before,
                                     [&](const Recorder::Msg& m) { return m.message == s.message; });
            EXPECT_EQ(s.outX, last->x) << "step " << i;
            EXPECT_EQ(s.outY, last->y) << "step " << i;
        }
        ++i;
    }
}

// The module's loading and unloading; each test leaves hubbar loaded.
class HubbarLoading : public Hubbar {
protected:
    void TearDown() override
    {
        if (!findBar()) {
            unloadHubbar();
            loadHubbar();
        }
    }
};

TEST_F(HubbarLoading, AfterUnloadingNeitherTabNorShiftMovesAreFiltered)
{
    ASSERT_TRUE(unloadHubbar());
    EXPECT_EQ(nullptr, findBar());
    Recorder rec;
    rec.post(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
    rec.post(WM_LBUTTONUP, 0, 100, 100);
    rec.post(WM_MOUSEMOVE, MK_SHIFT, 130, 110);
    rec.post(WM_CHAR, 9, 0, 0);
    drain();
    ASSERT_EQ(4u, rec.seen().size());
    EXPECT_EQ(130, rec.seen()[2].x);
    EXPECT_EQ(110, rec.seen()[2].y);
    EXPECT_EQ(1, rec.count(WM_CHAR, 9));
    ASSERT_TRUE(loadHubbar());
    EXPECT_NE(nullptr, findBar());
}

// A host that runs hubbar's initialisation a second time, as one that took
// another name of its file for another module would, gets no second bar.
TEST_F(HubbarLoading, ASecondInitialisationMakesNoSecondBar)
{
    HMODULE module = GetModuleHandleA(hubbarPath().c_str());
    ASSERT_NE(nullptr, module);
    typedef AcRx::AppRetCode (*EntryPoint)(AcRx::AppMsgCode, void*);
    auto entry = (EntryPoint)(void*)GetProcAddress(module, "acrxEntryPoint");
    ASSERT_NE(nullptr, entry);
    int before = windowsInFrame();
    entry(AcRx::kInitAppMsg, module);
    drain();
    EXPECT_EQ(before, windowsInFrame());
    EXPECT_EQ(bar, findBar());
    // One unloading takes the one bar.
    ASSERT_TRUE(unloadHubbar());
    EXPECT_EQ(nullptr, findBar());
}

typedef void(__attribute__((thiscall)) * PageConstructor)(void* self, CWnd* parent);

// The room hubbar's bar reserves for a page (this same declaration), filled
// by the exporting module's own constructor: it must reach the room's last
// word and write nothing past it.
struct PageRoom {
    const char* module;
    const char* constructor;
    size_t size;
};

TEST_F(HubbarLoading, EachPageFillsExactlyTheRoomTheBarReserves)
{
    // In the bar, in the order they are made.
    EXPECT_LT((char*)&bar->m_tabWnd, (char*)&bar->m_cmdDlg);
    EXPECT_EQ((char*)&bar->m_cmdDlg + sizeof(CCmdDlg), (char*)&bar->m_prjDlg);
    EXPECT_EQ((char*)&bar->m_prjDlg + sizeof(CFolioDlg), (char*)&bar->m_galleryDlg);
    // The panel's constructor makes itself the one panel, so the bar is
    // unloaded first and made again afterwards.
    ASSERT_TRUE(unloadHubbar());
    const PageRoom pages[] = {
        { "palette.arx", "_ZN7CCmdDlgC1EP4CWnd", sizeof(CCmdDlg) },
        { "folio.arx", "_ZN9CFolioDlgC1EP4CWnd", sizeof(CFolioDlg) },
        { "gallery.arx", "_ZN15CGalViewTreeDlgC1EP4CWnd", sizeof(CGalViewTreeDlg) },
    };
    const unsigned char kFill = 0xA5;
    const size_t kGuard = 64;
    for (const PageRoom& page : pages) {
        HMODULE module = LoadLibraryA(harness::distPath(page.module).c_str());
        ASSERT_NE(nullptr, module) << page.module;
        auto construct = (PageConstructor)GetProcAddress(module, page.constructor);
        ASSERT_NE(nullptr, construct) << page.module;
        std::vector<unsigned char> room(page.size + kGuard, kFill);
        construct(room.data(), nullptr);
        DWORD last;
        memcpy(&last, &room[page.size - sizeof last], sizeof last);
        EXPECT_NE(0xA5A5A5A5u, last) << page.module << ": the room is larger than the class it builds";
        // Destroyed through its virtual destructor, as the bar's members are.
        reinterpret_cast<CWnd*>(room.data())->~CWnd();
        size_t spoilt = std::count_if(room.begin() + page.size, room.end(), [&](unsigned char b) { return b != kFill; });
        EXPECT_EQ(0u, spoilt) << page.module << ": the class it builds is larger than the room";
        FreeLibrary(module);
    }
}

BOOL refuseFilter(AcedWindowMsgFilterFn) { return FALSE; }

TEST_F(HubbarLoading, RefusedFiltersPrintBothLinesRunTogether)
{
    ASSERT_TRUE(unloadHubbar());
    // Mapped, but not yet initialised: its import of the registration is
    // replaced before the host runs its initialisation.
    HMODULE module = LoadLibraryA(hubbarPath().c_str());
    ASSERT_NE(nullptr, module);
    {
        harness::ImportPatch refuse(module, "hostcore.dll", "_Z24acedRegisterFilterWinMsgPFiP6tagMSGE", (void*)refuseFilter);
        ASSERT_NE(nullptr, refuse.original());
        harness::Transcript t;
        ASSERT_TRUE(loadHubbar());
        EXPECT_NE(std::string::npos, t.text().find("register MouseOrthoFilter failedregister tabFilter failed"))
            << t.text();
        // The rest works: the bar is there, and Tab is not filtered.
        EXPECT_NE(nullptr, findBar());
        Recorder rec;
        rec.post(WM_CHAR, 9, 0, 0);
        drain();
        EXPECT_EQ(1, rec.count(WM_CHAR, 9));
        ASSERT_TRUE(unloadHubbar());
    }
    FreeLibrary(module);
}

// CFolioDlg::Create as the panel that cannot be made answers it.
struct FailingPanel {
    BOOL Create(CWnd*) { return FALSE; }
};

TEST_F(HubbarLoading, APanelThatCannotBeCreatedFailsTheBarAndLeavesNoWindow)
{
    ASSERT_TRUE(unloadHubbar());
    int before = windowsInFrame();
    HMODULE module = LoadLibraryA(hubbarPath().c_str());
    ASSERT_NE(nullptr, module);
    {
        union {
            BOOL (FailingPanel::*member)(CWnd*);
            void* address;
        } fail;
        fail.member = &FailingPanel::Create;
        harness::ImportPatch patch(module, "folio.arx", "_ZN9CFolioDlg6CreateEP4CWnd", fail.address);
        ASSERT_NE(nullptr, patch.original());
        harness::Transcript t;
        ASSERT_TRUE(loadHubbar());
        EXPECT_EQ(nullptr, findBar());
        EXPECT_EQ(before, windowsInFrame());
        // Nothing reported, and the reactors find no bar.
        EXPECT_EQ(std::string::npos, t.text().find("failed")) << t.text();
        harness::command("LINE\n\x1b");
        harness::command("NEW\n");
        // Tab is still consumed, with no bar to toggle.
        Recorder rec;
        rec.post(WM_CHAR, 9, 0, 0);
        rec.post(WM_CHAR, 'a', 0, 0);
        drain();
        EXPECT_EQ(0, rec.count(WM_CHAR, 9));
        EXPECT_EQ(1, rec.count(WM_CHAR, 'a'));
        ASSERT_TRUE(unloadHubbar());
    }
    FreeLibrary(module);
}

TEST_F(HubbarLoading, TheBarsSideAndVisibilityComeBackWhenItIsMadeAgain)
{
    CFrameWnd* frame = acedGetAcadFrame();
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
    frame->ShowControlBar(bar, FALSE, FALSE);
    drain();
    ASSERT_TRUE(unloadHubbar());
    ASSERT_TRUE(loadHubbar());
    bar = findBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_LEFT, bar->GetDockBarID());
    EXPECT_FALSE(bar->IsWindowVisible());
    // Back to the right and shown, as the host keeps it for the next run.
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_RIGHT);
    frame->ShowControlBar(bar, TRUE, FALSE);
    drain();
    ASSERT_TRUE(unloadHubbar());
    ASSERT_TRUE(loadHubbar());
    bar = findBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_RIGHT, bar->GetDockBarID());
    EXPECT_TRUE(bar->IsWindowVisible());
}

// host.exe as a user runs it, with hubbar loaded at start-up; the test acts
// on its windows from outside, with posted messages.
class HostRun {
public:
    HostRun() : m_host("/ld \"" + hubbarPath() + "\"")
    {
        if (m_host.frame())
            EnumChildWindows(m_host.frame(), findTitled, (LPARAM)&m_bar);
    }

    HWND frame() const { return m_host.frame(); }
    HWND bar() const { return m_bar; }
    // Docked at the right: the bar's right edge is the frame client's.
    bool atTheRight() const { return barEdges().right == frameClient().right; }
    bool atTheLeft() const { return barEdges().left == frameClient().left; }

private:
    RECT barEdges() const
    {
        RECT b;
        GetWindowRect(m_bar, &b);
        return b;
    }
    RECT frameClient() const
    {
        RECT f;
        GetClientRect(frame(), &f);
        MapWindowPoints(frame(), nullptr, (POINT*)&f, 2);
        return f;
    }

    harness::HostProcess m_host;
    HWND m_bar = nullptr;
};

// host.exe keeps its bars under its own key.
const char kHostBarKey[] = "Software\\CAD Host\\DockBars\\{F74F2ECC-45A2-427D-B103-2A7E9DCB8F9C}";

// host.exe's place for the bar is emptied before and after, whatever the
// test's outcome, so that the next run docks it right and shows it.
struct FreshHostBarKey {
    FreshHostBarKey() { RegDeleteTreeA(HKEY_CURRENT_USER, kHostBarKey); }
    ~FreshHostBarKey() { RegDeleteTreeA(HKEY_CURRENT_USER, kHostBarKey); }
};

// As a run in which the user docked the bar at that side left it.
void keepSide(DWORD side)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(HKEY_CURRENT_USER, kHostBarKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr));
    RegSetValueExA(key, "DockBar", 0, REG_DWORD, (const BYTE*)&side, sizeof side);
    RegCloseKey(key);
}

// host.exe run three times: hidden by a double-click in the first run and
// shown by a typed Tab in the second, the bar comes back as it was left, at
// its side.
TEST(HubbarRestart, TheBarsSideAndVisibilityComeBackAfterARestartOfTheHost)
{
    struct Case {
        const char* start;
        DWORD keptSide;   // 0: nothing kept
        bool (HostRun::*atItsSide)() const;
    } cases[] = {
        { "nothing kept", 0, &HostRun::atTheRight },
        { "docked left before", AFX_IDW_DOCKBAR_LEFT, &HostRun::atTheLeft },
    };
    for (const Case& c : cases) {
        FreshHostBarKey fresh;
        if (c.keptSide)
            keepSide(c.keptSide);
        {
            HostRun first;
            ASSERT_NE(nullptr, first.bar()) << c.start;
            EXPECT_TRUE(harness::pumpUntil([&] { return IsWindowVisible(first.bar()) && (first.*c.atItsSide)(); }))
                << c.start;
            PostMessageA(first.bar(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 20));
            EXPECT_TRUE(harness::pumpUntil([&] { return !IsWindowVisible(first.bar()); })) << c.start;
        }
        {
            HostRun second;
            ASSERT_NE(nullptr, second.bar()) << c.start;
            EXPECT_FALSE(IsWindowVisible(second.bar())) << c.start;
            PostMessageA(second.frame(), WM_CHAR, 9, 1);
            EXPECT_TRUE(harness::pumpUntil([&] { return IsWindowVisible(second.bar()) && (second.*c.atItsSide)(); }))
                << c.start;
        }
        {
            HostRun third;
            ASSERT_NE(nullptr, third.bar()) << c.start;
            EXPECT_TRUE(harness::pumpUntil([&] { return IsWindowVisible(third.bar()) && (third.*c.atItsSide)(); }))
                << c.start;
        }
    }
}

}  // namespace
