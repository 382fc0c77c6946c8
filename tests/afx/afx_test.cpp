// The framework: message-map dispatch, reflection, handle maps, dialogs and DDX.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string.h>

#include <functional>
#include <memory>
#include <vector>

#include "harness.h"

namespace {

std::vector<std::string> g_log;

class CFlagButton : public CWnd {
protected:
    afx_msg void OnClicked() { g_log.push_back("child:clicked"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFlagButton, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CBaseWnd : public CWnd {
public:
    int m_createdWith = 0;
    CSize m_size;
protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        m_createdWith = cs->cx;
        g_log.push_back(m_hWnd ? "create:attached" : "create:detached");
        return 0;
    }
    afx_msg void OnSize(UINT, int cx, int cy) { m_size = CSize(cx, cy); }
    afx_msg LRESULT OnPing(WPARAM w, LPARAM l) { g_log.push_back("base:ping"); return (LRESULT)(w + l); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP + 5, OnPing)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    CFlagButton m_flag;
    CWnd m_plain;
protected:
    afx_msg LRESULT OnPing(WPARAM w, LPARAM l) { g_log.push_back("derived:ping"); return (LRESULT)(w * l); }
    afx_msg void OnMenu() { g_log.push_back("command:100"); }
    afx_msg void OnPlainClicked() { g_log.push_back("parent:clicked 102"); }
    afx_msg void OnFlagClicked() { g_log.push_back("parent:clicked 101"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_APP + 5, OnPing)
    ON_COMMAND(100, OnMenu)
    ON_BN_CLICKED(101, OnFlagClicked)
    ON_BN_CLICKED(102, OnPlainClicked)
END_MESSAGE_MAP()

}  // namespace

// A window of a derived class with a button that reflects its click and
// a plain one; the log holds what came after its creation.
class DerivedWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "w", WS_POPUP, 0, 0, 200, 100, host::mainFrame(), nullptr));
        ASSERT_TRUE(m_wnd.m_flag.CreateEx(0, "BUTTON", "flag", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, m_wnd, (HMENU)101));
        ASSERT_TRUE(m_wnd.m_plain.CreateEx(0, "BUTTON", "plain", WS_CHILD | WS_VISIBLE, 0, 30, 50, 20, m_wnd, (HMENU)102));
        m_created = g_log;
        g_log.clear();
    }
    void TearDown() override
    {
        if (m_wnd.m_hWnd)
            m_wnd.DestroyWindow();
    }
    CDerivedWnd m_wnd;
    std::vector<std::string> m_created;
};

using Log = std::vector<std::string>;

TEST_F(DerivedWindow, CreationReachesTheHandlerAttached)
{
    EXPECT_EQ(m_created, Log{ "create:attached" });
    EXPECT_EQ(m_wnd.m_createdWith, 200);
}

TEST_F(DerivedWindow, SizeReachesTheBaseClassHandler)
{
    m_wnd.SetWindowPos(nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    m_wnd.GetClientRect(&client);
    EXPECT_EQ(m_wnd.m_size, client.Size());
}

TEST_F(DerivedWindow, TheDerivedMapsEntryHidesTheBaseOne)
{
    EXPECT_EQ(m_wnd.SendMessage(WM_APP + 5, 6, 7), 42);
    EXPECT_EQ(g_log, Log{ "derived:ping" });
}

TEST_F(DerivedWindow, ACommandReachesItsHandler)
{
    m_wnd.SendMessage(WM_COMMAND, 100, 0);
    EXPECT_EQ(g_log, Log{ "command:100" });
}

// The reflecting child takes its click; the parent sees only the plain one.
TEST_F(DerivedWindow, AClickIsReflectedToTheChildFirst)
{
    m_wnd.m_flag.SendMessage(BM_CLICK);
    m_wnd.m_plain.SendMessage(BM_CLICK);
    EXPECT_EQ(g_log, (Log{ "child:clicked", "parent:clicked 102" }));
}

TEST_F(DerivedWindow, DestroyedItLetsGoOfItsHandle)
{
    m_wnd.DestroyWindow();
    EXPECT_EQ(m_wnd.m_hWnd, nullptr);
}

TEST(HandleMap, ForeignWindowsGetTemporaryObjectsUntilIdle)
{
    HWND foreign = CreateWindowExA(0, "STATIC", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(foreign, nullptr);
    CWnd* temp = CWnd::FromHandle(foreign);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, foreign);
    EXPECT_EQ(CWnd::FromHandle(foreign), temp);
    EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
    CWnd::DeleteTempMap();
    DestroyWindow(foreign);
}

TEST(HandleMap, AnAttachedWindowIsFoundAsItsOwnerUntilDetached)
{
    HWND foreign = CreateWindowExA(0, "STATIC", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(foreign, nullptr);
    CWnd owner;
    ASSERT_TRUE(owner.Attach(foreign));
    EXPECT_EQ(CWnd::FromHandle(foreign), &owner);
    EXPECT_EQ(owner.Detach(), foreign);
    DestroyWindow(foreign);
}

namespace {

// An in-memory template: a modal box with an edit (id 10) and OK/Cancel.
struct DialogTemplate {
    std::vector<WORD> words;
    void align() { if (words.size() % 2) words.push_back(0); }
    void text(const wchar_t* s) { do { words.push_back(*s); } while (*s++); }
    void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD cls, const wchar_t* title)
    {
        align();
        DLGITEMTEMPLATE it = { style | WS_CHILD | WS_VISIBLE, 0, x, y, cx, cy, id };
        const WORD* p = (const WORD*)&it;
        words.insert(words.end(), p, p + sizeof it / 2);
        words.push_back(0xFFFF);
        words.push_back(cls);
        text(title);
        words.push_back(0);
    }
    LPCDLGTEMPLATEA build()
    {
        DLGTEMPLATE t = { DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 3, 10, 10, 120, 60 };
        const WORD* p = (const WORD*)&t;
        words.assign(p, p + sizeof t / 2);
        words.push_back(0);
        words.push_back(0);
        text(L"测试");
        words.push_back(9);
        text(L"宋体");
        item(ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 100, 12, 10, 0x0081, L"");
        item(BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 30, 40, 14, IDOK, 0x0080, L"确定");
        item(BS_PUSHBUTTON | WS_TABSTOP, 60, 30, 40, 14, IDCANCEL, 0x0080, L"取消");
        return (LPCDLGTEMPLATEA)words.data();
    }
};

class CNameDlg : public CDialog {
public:
    CString m_name;
    bool m_initCalled = false;
protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 10, m_name); }
    BOOL OnInitDialog() override
    {
        m_initCalled = true;
        return CDialog::OnInitDialog();
    }
};

// Runs an action inside the dialog's own modal loop, once it is up.
std::function<void(HWND)> g_action;
BOOL CALLBACK findDialog(HWND h, LPARAM out)
{
    char cls[16];
    GetClassNameA(h, cls, sizeof cls);
    if (strcmp(cls, "#32770") != 0 || !IsWindowVisible(h))
        return TRUE;
    *(HWND*)out = h;
    return FALSE;
}

// The box may not be the active window while other test processes share
// the display, so it is found among this thread's windows.
void CALLBACK driveDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findDialog, (LPARAM)&dlg);
    if (!dlg || !GetDlgItem(dlg, IDOK))
        return;
    KillTimer(nullptr, id);
    g_action(dlg);
}

class CNumberDlg : public CDialog {
public:
    int m_number = 0;
protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 10, m_number); }
};

INT_PTR runModal(CDialog& dlg, std::function<void(HWND)> action)
{
    DialogTemplate tmpl;
    dlg.InitModalIndirect(tmpl.build());
    g_action = std::move(action);
    SetTimer(nullptr, 0, 10, driveDialog);
    return dlg.DoModal();
}

}  // namespace

TEST(Dialog, ModalLoopExchangesDataAndEndsWithTheButton)
{
    CNameDlg dlg;
    dlg.m_name = "旧名";
    CString shown;
    INT_PTR r = runModal(dlg, [&](HWND h) {
        char buf[64];
        GetDlgItemTextA(h, 10, buf, sizeof buf);
        shown = buf;
        SetDlgItemTextA(h, 10, "新名");
        PostMessageA(GetDlgItem(h, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(dlg.m_initCalled);
    EXPECT_STREQ(shown, "旧名");
    EXPECT_STREQ(dlg.m_name, "新名");
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_TRUE(IsWindowEnabled(host::mainFrame()));
}

// The field is read whole: a number written with many leading zeros is
// still that number.
TEST(Dialog, ANumberIsReadFromTheWholeTextOfItsField)
{
    const struct {
        std::string text;
        int value;
    } cases[] = { { "12", 12 }, { "-7", -7 }, { std::string(70, '0') + "12", 12 }, { std::string(300, '0') + "5", 5 } };
    for (const auto& c : cases) {
        CNumberDlg dlg;
        INT_PTR r = runModal(dlg, [&](HWND h) {
            SetDlgItemTextA(h, 10, c.text.c_str());
            PostMessageA(GetDlgItem(h, IDOK), BM_CLICK, 0, 0);
        });
        EXPECT_EQ(r, IDOK) << c.text;
        EXPECT_EQ(dlg.m_number, c.value) << c.text;
    }
}

TEST(Dialog, EscapeInTheLoopCancelsWithoutExchange)
{
    CNameDlg dlg;
    dlg.m_name = "旧名";
    INT_PTR r = runModal(dlg, [](HWND h) {
        SetDlgItemTextA(h, 10, "丢弃");
        HWND edit = GetDlgItem(h, 10);
        SetFocus(edit);
        PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_STREQ(dlg.m_name, "旧名");
}

TEST(CStringTest, FormatWritesPointersAsEightHexDigits)
{
    CString s;
    s.Format("%s-%d-%p", "名", 7, (void*)0x12ab);
    EXPECT_STREQ(s, "名-7-000012AB");
}

TEST(CStringTest, MidFromTheLastDotIsTheExtension)
{
    CString path = "D:\\项目\\图纸.dwg";
    EXPECT_STREQ(path.Mid(path.ReverseFind('.')), ".dwg");
}

// The trail byte of 癮 (0xB0 0x61) is an 'a' that must stay as it is.
TEST(CStringTest, UpperAndLowerCaseLeaveTrailBytesAlone)
{
    CString mixed = "a癮b";
    mixed.MakeUpper();
    EXPECT_STREQ(mixed, "A癮B");
    mixed.MakeLower();
    EXPECT_STREQ(mixed, "a癮b");
}

// A double-byte build steps by characters: the second byte of 淺 (9C 5C),
// 俓 (82 5C), 墊 (89 7C) and 結 (BD 59) is no backslash, bar or letter.
TEST(CStringTest, FindStepsByCharacter)
{
    struct Find {
        const char* text;
        char ch;
        int first, last;
    } finds[] = {
        { "D:\\淺灰.dwg", '\\', 2, 2 },
        { "淺灰", '\\', -1, -1 },
        { "D:\\俓\\a", '\\', 2, 5 },
        { "墊|x", '|', 2, 2 },
        { "墊层", '|', -1, -1 },
        { "總結", 'Y', -1, -1 },
        { "總結Y", 'Y', 4, 4 },
        { "a.b.c", '.', 1, 3 },
        { "D:\\项目\\图纸.dwg", '\\', 2, 7 },
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(f.text);
        CString s = f.text;
        EXPECT_EQ(s.Find(f.ch), f.first);
        EXPECT_EQ(s.ReverseFind(f.ch), f.last);
    }
    // A character, or a text, from a start.
    struct FindFrom {
        const char* text;
        const char* sought;   // one byte: Find of the character
        int start;
        int found;
    } fromStarts[] = {
        { "X\\淺灰\\淺", "\\", 2, 6 },
        { "X\\淺灰\\淺", "\\", 0, 1 },
        { "淺灰", "\\", 0, -1 },
        { "a結b", "Yb", 0, -1 },
        { "a結Yb", "Yb", 0, 3 },
    };
    for (const FindFrom& f : fromStarts) {
        SCOPED_TRACE(::testing::Message() << f.text << " from " << f.start);
        CString s = f.text;
        EXPECT_EQ(s.Find(f.sought, f.start), f.found);
        if (!f.sought[1]) {
            EXPECT_EQ(s.Find(f.sought[0], f.start), f.found);
        }
    }
}

TEST(CStringTest, ReplaceStepsByCharacter)
{
    CString replaced = "淺\\俓|墊";
    EXPECT_EQ(replaced.Replace('\\', '/'), 1);
    EXPECT_EQ(replaced.Replace('|', '-'), 1);
    EXPECT_STREQ(replaced, "淺/俓-墊");
    CString words = "淺灰\\淺灰";
    EXPECT_EQ(words.Replace("\\", "/"), 1);
    EXPECT_STREQ(words, "淺灰/淺灰");
}

TEST(CStringTest, CompareNoCaseStepsByCharacter)
{
    struct Compare {
        const char* a;
        const char* b;
        int sign;   // of the result
    } compares[] = {
        { "總結", "總統", -1 }, { "總結.DWG", "總結.dwg", 0 }, { "淺灰", "淺灰", 0 }, { "ABC", "abc", 0 },
        { "abc", "ABC", 0 },    { "a結", "A結", 0 },           { "結", "統", -1 },    { "a", "B", -1 },
        { "總統", "總結", 1 },
    };
    for (const Compare& c : compares) {
        SCOPED_TRACE(::testing::Message() << c.a << " " << c.b);
        int r = CString(c.a).CompareNoCase(c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

namespace {

const UINT kPingCode = (UINT)-1234;

// A control that answers a reflected notification in its own map.
class CReflectingCtrl : public CWnd {
public:
    int m_seen = 0;
protected:
    afx_msg void OnPing(NMHDR*, LRESULT* pResult) { ++m_seen; *pResult = 77; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingCtrl, CWnd)
    ON_NOTIFY_REFLECT(kPingCode, OnPing)
END_MESSAGE_MAP()

class CRangeWnd : public CWnd {
public:
    std::vector<UINT> m_ids;
protected:
    afx_msg void OnRange(UINT id, NMHDR* pHdr, LRESULT* pResult)
    {
        m_ids.push_back(id);
        *pResult = (LRESULT)pHdr->idFrom + 1000;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRangeWnd, CWnd)
    ON_NOTIFY_RANGE(kPingCode, 10, 12, OnRange)
END_MESSAGE_MAP()

LRESULT notify(CWnd& to, HWND from, UINT_PTR id, UINT code)
{
    NMHDR hdr = { from, id, code };
    return to.SendMessage(WM_NOTIFY, id, (LPARAM)&hdr);
}

}  // namespace

// A window with a notification range and, inside the range, a control
// that reflects.
class RangeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "w", WS_POPUP, 0, 0, 100, 100, host::mainFrame(), nullptr));
        ASSERT_TRUE(ctrl.CreateEx(0, nullptr, "c", WS_CHILD, 0, 0, 10, 10, wnd, (HMENU)11));
    }
    void TearDown() override
    {
        if (wnd.m_hWnd)
            wnd.DestroyWindow();
    }
    CRangeWnd wnd;
    CReflectingCtrl ctrl;
};

TEST_F(RangeWindow, NotifyRangesAndReflection)
{

    struct { UINT_PTR id; HWND from; LRESULT result; std::vector<UINT> ids; } cases[] = {
        { 10, nullptr, 1010, { 10 } },
        { 12, nullptr, 1012, { 12 } },
        { 13, nullptr, 0, {} },      // outside the range
        { 9, nullptr, 0, {} },
        { 11, ctrl, 77, {} },        // the sending control's own map comes first
    };
    for (auto& c : cases) {
        wnd.m_ids.clear();
        EXPECT_EQ(notify(wnd, c.from, c.id, kPingCode), c.result) << "id " << c.id;
        EXPECT_EQ(wnd.m_ids, c.ids) << "id " << c.id;
    }
    EXPECT_EQ(ctrl.m_seen, 1);
}

TEST_F(RangeWindow, TheLockOutWindowGetsNoNotificationsNorReflectsThem)
{
    AfxGetThreadState()->m_hLockoutNotifyWindow = wnd;
    wnd.m_ids.clear();
    notify(wnd, nullptr, 10, kPingCode);
    notify(wnd, ctrl, 11, kPingCode);
    AfxGetThreadState()->m_hLockoutNotifyWindow = nullptr;
    EXPECT_TRUE(wnd.m_ids.empty());
    EXPECT_EQ(ctrl.m_seen, 0);
    // Not locked out any more: the same notification arrives.
    notify(wnd, nullptr, 10, kPingCode);
    EXPECT_EQ(wnd.m_ids, std::vector<UINT>{ 10 });
}

namespace {

// A window class of its own that records what reaches its procedure.
std::vector<std::string> g_procLog;

LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE) g_procLog.push_back("proc:create");
    if (msg == WM_SIZE) g_procLog.push_back("proc:size");
    if (msg == WM_DESTROY) g_procLog.push_back("proc:destroy");
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class CRecordedWnd : public CWnd {
protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) { g_procLog.push_back("map:create"); return CWnd::OnCreate(cs); }
    afx_msg void OnSize(UINT type, int cx, int cy) { g_procLog.push_back("map:size"); CWnd::OnSize(type, cx, cy); }
    afx_msg void OnDestroy() { g_procLog.push_back("map:destroy"); CWnd::OnDestroy(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordedWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

}  // namespace

void registerRecordingClass()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = recordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KvRecording";
    RegisterClassA(&wc);
}

TEST(MessageMap, DefaultHandlersPassTheMessageToThePreviousProcedure)
{
    registerRecordingClass();
    g_procLog.clear();
    CRecordedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "KvRecording", "r", WS_POPUP, 0, 0, 50, 50, host::mainFrame(), nullptr));
    g_procLog.clear();
    wnd.SetWindowPos(nullptr, 0, 0, 80, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    wnd.DestroyWindow();
    std::vector<std::string> expected = { "map:size", "proc:size", "map:destroy", "proc:destroy" };
    EXPECT_EQ(g_procLog, expected);
}

TEST(MessageMap, OnCreationTheMapsHandlerComesFirstAndThenTheClasss)
{
    registerRecordingClass();
    g_procLog.clear();
    CRecordedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "KvRecording", "r", WS_POPUP, 0, 0, 50, 50, host::mainFrame(), nullptr));
    ASSERT_GE(g_procLog.size(), 2u);
    EXPECT_EQ(g_procLog[0], "map:create");
    EXPECT_EQ(g_procLog[1], "proc:create");
    wnd.DestroyWindow();
}

namespace {

// Routes notifications itself, as a control that is a parent of its own
// tooltip does.
class COwnRoutingWnd : public CWnd {
public:
    std::vector<std::string> m_log;
protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        BOOL reflected = ReflectLastMsg(((NMHDR*)lParam)->hwndFrom, pResult);
        m_log.push_back(reflected ? "reflected" : "not reflected");
        return TRUE;
    }
};

}  // namespace

TEST(MessageMap, ReflectLastMsgHandsTheCurrentMessageToTheSender)
{
    COwnRoutingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "w", WS_POPUP, 0, 0, 100, 100, host::mainFrame(), nullptr));
    CReflectingCtrl ctrl;
    ASSERT_TRUE(ctrl.CreateEx(0, nullptr, "c", WS_CHILD, 0, 0, 10, 10, wnd, (HMENU)3));
    HWND foreign = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, wnd, nullptr, nullptr, nullptr);
    EXPECT_EQ(notify(wnd, ctrl, 3, kPingCode), 77);
    notify(wnd, ctrl, 3, kPingCode + 1);
    notify(wnd, foreign, 4, kPingCode);
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{ "reflected", "not reflected", "not reflected" }));
    EXPECT_EQ(ctrl.m_seen, 1);
    wnd.DestroyWindow();
}
