// The host application: main frame with the docked command line and status
// bar, the message loop with its window-message filters, start-up and shutdown.
#include "dbimpl.h"
#include "document.h"

#include "acui.h"
#include <afxpriv.h>
#include <afxwin.h>
#include <ole2.h>
#include <stdio.h>
#include <algorithm>

void registerDynamicLinker();
void registerCommandStack();
void registerEditor();
void registerDocManager();

namespace {

const UINT WM_HOST_INPUT = WM_APP + 1;
const UINT WM_HOST_CLOSE = WM_APP + 2;   // every drawing's changes answered for
const int kMaxFilters = 32;
const int kHistoryKeep = 32000;   // characters the history window keeps

// The last lines of a text, at most about keep bytes, cut at a line start so
// that no double-byte character is split.
std::string tailLines(const std::string& text, size_t keep)
{
    if (text.size() <= keep)
        return text;
    size_t from = text.find('\n', text.size() - keep);
    return from == std::string::npos ? std::string() : text.substr(from + 1);
}

AcedWindowMsgFilterFn g_filters[kMaxFilters];
int g_filterCount = 0;

std::string g_transcript;
std::string g_historyPending;   // shown at the next idle time or prompt
std::string g_stdoutPending;
bool g_echoToStdout = true;
std::string g_registryKey;
std::vector<host::AssertRecord> g_asserts;
int g_acuiInits = 0;

class CHostApp : public CWinApp {
public:
    CHostApp() : CWinApp("CAD")
    {
        IDispatch* app = hostcore::newApplicationDispatch();
        EnableAutomation(app);
        app->Release();
    }

    // Every message passes the registered filters first, then the framework.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        for (int i = 0; i < g_filterCount; ++i)
            if (g_filters[i] && g_filters[i](pMsg))
                return TRUE;
        return CWinApp::PreTranslateMessage(pMsg);
    }

    BOOL OnIdle(LONG lCount) override;
};

CHostApp* g_app = nullptr;

// The prompt line is a Unicode edit, so that Chinese typed into it arrives
// whole (an ANSI edit takes WM_CHAR a byte at a time). Enter, Escape and, at
// the command prompt, a space hand what was typed to the editor as GBK.
class CommandInput {
public:
    HWND m_hWnd = nullptr;

    bool Create(HWND hParent, HFONT font)
    {
        m_hWnd = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10,
                                 10, hParent, (HMENU)2, nullptr, nullptr);
        if (!m_hWnd)
            return false;
        SendMessageW(m_hWnd, WM_SETFONT, (WPARAM)font, 0);
        SetPropW(m_hWnd, L"kvCommandInput", this);
        m_super = (WNDPROC)SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, (LONG_PTR)proc);
        return true;
    }

private:
    static LRESULT CALLBACK proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        auto* self = (CommandInput*)GetPropW(h, L"kvCommandInput");
        // A space ends a command name or a point, but not the answer to a
        // prompt that asks for a whole line (a file name).
        if (msg == WM_CHAR && (wParam == '\r' || wParam == 27 || (wParam == ' ' && hostcore::spaceEndsAnswer()))) {
            self->submit((wchar_t)wParam);
            return 0;
        }
        if (msg == WM_NCDESTROY)
            RemovePropW(h, L"kvCommandInput");
        return CallWindowProcW(self->m_super, h, msg, wParam, lParam);
    }

    void submit(wchar_t key)
    {
        std::string input;
        if (key == 27) {
            input = "\x1b";
        } else {
            int n = GetWindowTextLengthW(m_hWnd);
            std::wstring text(n + 1, L'\0');
            GetWindowTextW(m_hWnd, &text[0], n + 1);
            text.resize(n);
            int len = WideCharToMultiByte(CP_ACP, 0, text.data(), n, nullptr, 0, nullptr, nullptr);
            input.assign(len, '\0');
            WideCharToMultiByte(CP_ACP, 0, text.data(), n, &input[0], len, nullptr, nullptr);
            input += key == '\r' ? '\n' : ' ';
        }
        SetWindowTextW(m_hWnd, L"");
        host::sendInput(input.c_str());
    }

    WNDPROC m_super = nullptr;
};

class CCommandLine : public CWnd {
public:
    CWnd m_history;
    CommandInput m_input;

    BOOL CreateIn(CWnd* pParent)
    {
        if (!CreateEx(0, nullptr, "命令行", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100,
                      pParent->GetSafeHwnd(), (HMENU)0xE801))
            return FALSE;
        m_font = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
        m_history.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "",
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                           0, 0, 10, 10, m_hWnd, (HMENU)1);
        m_input.Create(m_hWnd, m_font);
        m_history.SendMessage(WM_SETFONT, (WPARAM)m_font);
        m_history.SendMessage(EM_SETLIMITTEXT, 0x7FFFFFFE);
        return TRUE;
    }

    void Append(const std::string& gbk)
    {
        std::string text;
        text.reserve(gbk.size() + gbk.size() / 16 + 16);
        for (char c : gbk) {
            if (c == '\n')
                text += '\r';
            text += c;
        }
        int len = m_history.GetWindowTextLength();
        if (len + (int)text.size() > kHistoryKeep * 2) {
            // The window shows only the newest lines: what it already has
            // is kept only as far as room is left for the new text.
            std::string all(len, '\0');
            if (len)
                ::GetWindowTextA(m_history.m_hWnd, &all[0], len + 1);
            all += text;
            m_history.SetWindowText(tailLines(all, kHistoryKeep).c_str());
            len = m_history.GetWindowTextLength();
            m_history.SendMessage(EM_SETSEL, len, len);
            m_history.SendMessage(EM_SCROLLCARET);
            return;
        }
        m_history.SendMessage(EM_SETSEL, len, len);
        m_history.SendMessage(EM_REPLACESEL, FALSE, (LPARAM)text.c_str());
    }

protected:
    afx_msg void OnSize(UINT, int cx, int cy)
    {
        int inputHeight = 22;
        m_history.MoveWindow(0, 0, cx, std::max(cy - inputHeight, 0));
        ::MoveWindow(m_input.m_hWnd, 0, std::max(cy - inputHeight, 0), cx, inputHeight, TRUE);
    }
    afx_msg void OnSetFocus(CWnd*) { ::SetFocus(m_input.m_hWnd); }
    DECLARE_MESSAGE_MAP()
    HFONT m_font = nullptr;
};

BEGIN_MESSAGE_MAP(CCommandLine, CWnd)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

class CMainFrame : public CFrameWnd {
public:
    CCommandLine m_cmdLine;
    CWnd m_statusBar;

    void RecalcLayout(BOOL) override
    {
        if (!m_cmdLine.m_hWnd || !m_statusBar.m_hWnd)
            return;
        CRect client;
        GetClientRect(&client);
        m_statusBar.SendMessage(WM_SIZE);
        CRect status;
        m_statusBar.GetWindowRect(&status);
        int statusHeight = status.Height();
        int cmdHeight = 118;
        int cmdTop = std::max<int>(client.bottom - statusHeight - cmdHeight, 0);
        m_cmdLine.MoveWindow(0, cmdTop, client.Width(), cmdHeight);
        // Docked bars take their widths from the drawing area only.
        CRect area(0, 0, client.Width(), cmdTop);
        PlaceDockedBars(area);
        m_drawingArea = area;
        hostcore::placeDocumentWindows();
    }

    CRect m_drawingArea;

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        if (!m_cmdLine.CreateIn(this))
            return -1;
        m_statusBar.CreateEx(0, STATUSCLASSNAMEA, "就绪", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                             m_hWnd, (HMENU)0xE802);
        return 0;
    }
    // No drawing's changes are lost without a word: with any unsaved, QUIT
    // asks about each at the command line and closes the frame when all
    // are answered for.
    afx_msg void OnClose()
    {
        if (hostcore::anyDocumentModified())
            hostcore::quitAtCommandLine();
        else
            OnHostClose(0, 0);
    }
    // The documents close while the frame is still whole, so that their
    // reactors see the host as it was.
    afx_msg LRESULT OnHostClose(WPARAM, LPARAM)
    {
        hostcore::closeAllDocuments();
        DestroyWindow();
        return 0;
    }
    afx_msg void OnDestroy()
    {
        PostQuitMessage(0);
    }
    afx_msg void OnSetFocus(CWnd*) { ::SetFocus(m_cmdLine.m_input.m_hWnd); }
    // Coming back to the host, the focus returns where it was if that
    // window keeps it, else to the command line.
    afx_msg void OnActivate(UINT nState, CWnd*, BOOL bMinimized)
    {
        HWND focus = ::GetFocus();
        if (nState == WA_INACTIVE) {
            m_hWndLastFocus = focus && ::IsChild(m_hWnd, focus) ? focus : nullptr;
            Default();
            return;
        }
        if (bMinimized)
            return;
        HWND last = m_hWndLastFocus;
        m_hWndLastFocus = nullptr;
        if (last && ::IsWindow(last) && ::IsChild(m_hWnd, last) && ::IsWindowVisible(last) &&
            hostcore::windowKeepsFocus(last, m_hWnd))
            ::SetFocus(last);
        else
            ::SetFocus(m_cmdLine.m_input.m_hWnd);
    }
    // The status bar's first pane: a text, or the idle text back.
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam)
    {
        CString text;
        if (lParam)
            text = (const char*)lParam;
        else if (wParam == AFX_IDS_IDLEMESSAGE)
            text = "就绪";
        else if (wParam)
            text.LoadString((UINT)wParam);
        m_statusBar.SendMessage(SB_SETTEXTA, 0, (LPARAM)(const char*)text);
        return 0;
    }
    HWND m_hWndLastFocus = nullptr;
    afx_msg LRESULT OnHostInput(WPARAM, LPARAM)
    {
        hostcore::processInput();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_HOST_INPUT, OnHostInput)
    ON_MESSAGE(WM_HOST_CLOSE, OnHostClose)
END_MESSAGE_MAP()

CMainFrame* g_frame = nullptr;

// The frame deletes itself when its window goes, however it goes.
void CMainFrame::PostNcDestroy()
{
    if (g_frame == this) {
        g_frame = nullptr;
        if (g_app)
            g_app->m_pMainWnd = nullptr;
    }
    CFrameWnd::PostNcDestroy();
}

void flushOutput()
{
    if (!g_historyPending.empty() && g_frame && g_frame->m_cmdLine.m_history.m_hWnd) {
        g_frame->m_cmdLine.Append(g_historyPending);
        g_historyPending.clear();
    }
    if (!g_stdoutPending.empty()) {
        // GBK to UTF-8, so a UTF-8 terminal shows the Chinese texts.
        int wlen = MultiByteToWideChar(CP_ACP, 0, g_stdoutPending.data(), (int)g_stdoutPending.size(), nullptr, 0);
        std::wstring wide(wlen, L'\0');
        MultiByteToWideChar(CP_ACP, 0, g_stdoutPending.data(), (int)g_stdoutPending.size(), &wide[0], wlen);
        int ulen = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wlen, nullptr, 0, nullptr, nullptr);
        std::string utf8(ulen, '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wlen, &utf8[0], ulen, nullptr, nullptr);
        fwrite(utf8.data(), 1, utf8.size(), stdout);
        fflush(stdout);
        g_stdoutPending.clear();
    }
}

BOOL CHostApp::OnIdle(LONG lCount)
{
    flushOutput();
    hostcore::returnFocusToCommandLine();
    return CWinApp::OnIdle(lCount);
}

void assertHandler(const char* expr, const char* file, int line)
{
    host::reportAssert(expr, file, line);
}

}  // namespace

// ---- output

void hostcore::print(const char* text)
{
    if (!text || !*text)
        return;
    g_transcript += text;
    g_historyPending += text;
    // A long listing reaches the history window once, at the next idle time;
    // only its newest lines can be shown, so only those are kept for it.
    if (g_historyPending.size() > 4 * (size_t)kHistoryKeep)
        g_historyPending = tailLines(g_historyPending, kHistoryKeep);
    if (g_echoToStdout) {
        g_stdoutPending += text;
        if (g_stdoutPending.size() > 1 << 20)
            flushOutput();
    }
}

std::string host::transcript() { return g_transcript; }
void host::clearTranscript() { g_transcript.clear(); }

void host::reportAssert(const char* expr, const char* file, int line)
{
    g_asserts.push_back({ expr ? expr : "", file ? file : "", line });
    acutPrintf("\n断言失败: %s (%s, 第 %d 行)", expr ? expr : "", file ? file : "", line);
}

std::vector<host::AssertRecord> host::assertions() { return g_asserts; }
void host::clearAssertions() { g_asserts.clear(); }
void hostcore::installAssertHandler() { AfxSetAssertHandler(assertHandler); }

HWND host::mainFrame() { return g_frame ? g_frame->GetSafeHwnd() : nullptr; }
HWND host::commandInput() { return g_frame ? g_frame->m_cmdLine.m_input.m_hWnd : nullptr; }

void hostcore::closeFrame()
{
    if (HWND h = host::mainFrame())
        PostMessageA(h, WM_HOST_CLOSE, 0, 0);
}

void hostcore::dropTypedLine()
{
    HWND input = host::commandInput();
    if (input && GetWindowTextLengthW(input) > 0)
        SetWindowTextW(input, L"");
}
HWND host::statusBar() { return g_frame ? g_frame->m_statusBar.GetSafeHwnd() : nullptr; }
std::string host::registryKey() { return g_registryKey; }
std::string hostcore::registryKey() { return g_registryKey; }
HWND host::commandHistory()
{
    flushOutput();
    return g_frame ? g_frame->m_cmdLine.m_history.GetSafeHwnd() : nullptr;
}

CFrameWnd* acedGetAcadFrame() { return g_frame; }
CWnd* acedGetAcadDockCmdLine() { return g_frame ? &g_frame->m_cmdLine : nullptr; }
CWinApp* acedGetAcadWinApp() { return g_app; }
CRect hostcore::drawingArea() { return g_frame ? g_frame->m_drawingArea : CRect(); }

void InitAcUiDLL() { ++g_acuiInits; }
int host::acuiInitCount() { return g_acuiInits; }

// ---- filters

BOOL acedRegisterFilterWinMsg(const AcedWindowMsgFilterFn pfn)
{
    if (!pfn || g_filterCount >= kMaxFilters)
        return FALSE;
    for (int i = 0; i < g_filterCount; ++i)
        if (g_filters[i] == pfn)
            return FALSE;
    g_filters[g_filterCount++] = pfn;
    return TRUE;
}

BOOL acedRemoveFilterWinMsg(const AcedWindowMsgFilterFn pfn)
{
    for (int i = 0; i < g_filterCount; ++i) {
        if (g_filters[i] == pfn) {
            std::copy(g_filters + i + 1, g_filters + g_filterCount, g_filters + i);
            g_filters[--g_filterCount] = nullptr;
            return TRUE;
        }
    }
    return FALSE;
}

// ---- the loop

bool host::pumpOne()
{
    MSG peek;
    if (!PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE) && g_app)
        g_app->OnIdle(0);
    return AfxPumpMessage() != FALSE;
}

bool host::pumpUntil(bool (*pred)(void*), void* ctx, int maxRounds)
{
    for (int round = 0; round < maxRounds; ++round) {
        if (pred(ctx))
            return true;
        MSG peek;
        if (PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!AfxPumpMessage()) {
                PostQuitMessage(0);
                return pred(ctx);
            }
            continue;
        }
        if (g_app)
            g_app->OnIdle(0);
        if (pred(ctx))
            return true;
        // Nothing queued: wait for the next message, bounded.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return pred(ctx);
}

bool host::startup(const Options& options)
{
    g_echoToStdout = options.echoToStdout;
    g_registryKey = options.registryKey;
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX icc = { sizeof icc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES };
    InitCommonControlsEx(&icc);
    hostcore::installAssertHandler();
    registerDynamicLinker();
    registerCommandStack();
    registerEditor();
    registerDocManager();
    hostcore::registerDatabase();

    g_app = new CHostApp;
    g_frame = new CMainFrame;
    if (!g_frame->Create(nullptr, "CAD", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 1024, 720))) {
        g_frame = nullptr;
        return false;
    }
    g_app->m_pMainWnd = g_frame;
    g_frame->RecalcLayout(TRUE);
    if (options.showWindow) {
        g_frame->ShowWindow(SW_SHOW);
        g_frame->UpdateWindow();
    }
    // The host starts with one new drawing, as a CAD host does; it is the
    // working database from now on.
    hostcore::newDocument(false);

    for (const std::string& m : options.modules)
        acrxLoadModule(m.c_str(), true, false);
    // The user starts at the command line, wherever the modules' windows
    // put the focus while they were made.
    ::SetFocus(g_frame->m_cmdLine.m_input.m_hWnd);
    if (!options.script.empty())
        hostcore::runStartupScript(options.script);
    if (options.quitAfterScript)
        host::sendInput("QUIT\n");
    host::sendInput("");
    return true;
}

int host::run()
{
    return g_app ? g_app->Run() : 1;
}

void host::shutdown()
{
    hostcore::closeAllDocuments();
    hostcore::unloadAllModules();
    flushOutput();
    if (g_frame && g_frame->m_hWnd)
        g_frame->DestroyWindow();   // the frame deletes itself
    g_frame = nullptr;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT)
            DispatchMessageA(&msg);
    }
    delete g_app;
    g_app = nullptr;
    OleUninitialize();
}
