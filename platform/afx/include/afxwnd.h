// Command targets, windows, dialogs, frames and the application object.
#pragma once

#include "afxgdi.h"
#include "afxmsg.h"
#include "afxstr.h"

#include <vector>

class CDataExchange;
class CControlBar;

class AFX_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    ~CCmdTarget() override;

    // Finds and calls the handler of a command (nCode CN_COMMAND), a control
    // notification, or with pExtra an AFX_NOTIFY for nCode
    // MAKELONG(code, WM_NOTIFY); TRUE when one was found.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr);

    // The object's automation interface, null when it has none; with
    // bAddRef the caller gets a reference of its own to release.
    LPDISPATCH GetIDispatch(BOOL bAddRef);

protected:
    // Gives the object its automation interface; the object keeps a
    // reference for as long as it lives.
    void EnableAutomation(LPDISPATCH pDispatch);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);

private:
    LPDISPATCH m_pDispatch = nullptr;
};

class AFX_API CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const;   // null for a null window object

    // The permanent object of a handle, or a temporary one that lives until
    // the next idle time.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    // Called once a window is bound to the object, before its messages
    // reach it (subclassing, DDX_Control, creation).
    virtual void PreSubclassWindow();
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu);
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);

    // Messages: PreTranslateMessage is reached from the application's pump;
    // WindowProc is the single dispatch point of every window message.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void PostNcDestroy();
    LRESULT Default();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }

    void SetWindowText(const char* lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetDlgItemText(int nID, const char* lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE) {
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
    }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    void SetRedraw(BOOL bRedraw = TRUE) { ::SendMessageA(m_hWnd, WM_SETREDRAW, bRedraw, 0); }
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr) {
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    DWORD GetStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE); }
    DWORD GetExStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_EXSTYLE); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon) { return (HICON)SendMessage(WM_SETICON, bBigIcon, (LPARAM)hIcon); }
    int MessageBox(const char* lpszText, const char* lpszCaption = nullptr, UINT nType = MB_OK);
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }

    // The message being handled, for Default().
    static const MSG* GetCurrentMessage();
    // Hands the message being handled back to the child control that sent
    // it; TRUE when the child's own map took it.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);

    WNDPROC m_pfnSuper = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
    // The default handling of messages that derived classes map; each
    // passes the message on to the window's own procedure.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // Reflection: a parent hands WM_COMMAND, WM_NOTIFY, owner-draw and colour
    // messages to the child control's own map first.
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    LRESULT DispatchEntry(const AFX_MSGMAP_ENTRY* pEntry, WPARAM wParam, LPARAM lParam);

    BOOL m_bTemporary = FALSE;
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend struct AfxWndCreateHook;
};

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The framework's state of the user-interface thread: a window named here
// gets no command or notification routed to its handlers.
struct AFX_THREAD_STATE {
    HWND m_hLockoutNotifyWindow = nullptr;
};
AFX_API AFX_THREAD_STATE* AfxGetThreadState();
AFX_API int AfxMessageBox(const char* lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The framework's default window class: arrow cursor, no background brush.
AFX_API const char* AfxWndClassName();

class AFX_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless; the template is found along the resource chain.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Modal on a template in memory; DoModal then runs it.
    BOOL InitModalIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

    LPCSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    LPCDLGTEMPLATEA m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL CreateFromTemplate(LPCDLGTEMPLATEA lpTemplate, HINSTANCE hInst, CWnd* pParentWnd);
    LPCDLGTEMPLATEA FindTemplate(HINSTANCE* phInst) const;
    DECLARE_MESSAGE_MAP()

    int m_nModalResult = -1;
    BOOL m_bInModalLoop = FALSE;
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

class AFX_API CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC) { return PrepareCtrl(nIDC); }
    // Ends the exchange; UpdateData then answers FALSE.
    [[noreturn]] void Fail();
};

AFX_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
AFX_API void DDX_Check(CDataExchange* pDX, int nIDC, int& value);

class AFX_API CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    static const CRect rectDefault;

    // Docking control bars (afxbar.h). A bar docked at the left or the
    // right (AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT) takes its width
    // from the area PlaceDockedBars is given; a floating bar
    // (AFX_IDW_DOCKBAR_FLOAT) lives in a small tool window of the frame.
    // A null rectangle keeps the bar's width and floating place.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect = nullptr);
    void FloatControlBar(CControlBar* pBar, LPCRECT lpRectScreen = nullptr);
    // Shows or hides the bar (its tool window while it floats); the layout
    // follows at once, or at the next idle time with bDelay.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // A bar leaves the frame; its window is not touched.
    void RemoveControlBar(CControlBar* pBar);
    BOOL HasControlBar(const CControlBar* pBar) const;
    // Lays the visible docked bars along the left and right of the area,
    // in the order they were docked, and leaves the area they do not take.
    void PlaceDockedBars(CRect& area);
    // A layout asked for with bDelay, done at idle time.
    void RecalcLayoutIfDelayed();

    // The frame's modal state, for as long as a modal dialog or box of the
    // frame is up: every window of the frame that is enabled (the frame,
    // its floating bars, a dialog already up) is disabled, and EndModalState
    // enables again exactly those. The states nest: a box over a dialog
    // disables the dialog too.
    void BeginModalState();
    void EndModalState();
    BOOL InModalState() const { return m_nModalDepth > 0; }
    // The frame whose modal state a modal window owned by hWnd takes (the
    // frame at the root of its parents and owners); null when there is none.
    static CFrameWnd* GetModalFrame(HWND hWnd);

protected:
    void PostNcDestroy() override;   // a frame deletes itself
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    BOOL AdoptControlBar(CControlBar* pBar);   // FALSE when the frame holds too many
    BOOL m_bInDestroy = FALSE;   // bars going with the frame need no layout
    CControlBar* m_pBars[32] = {};   // bars of the frame, in docking order
    int m_nBars = 0;
    BOOL m_bLayoutDelayed = FALSE;
    int m_nModalDepth = 0;
    std::vector<std::vector<HWND>> m_modalDisabled;   // what each level disabled
};

class AFX_API CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur{};

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    // One message: fetched, offered to PreTranslateMessage, else dispatched.
    // FALSE at WM_QUIT (reposted for the outer loop).
    virtual BOOL PumpMessage();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnIdle(LONG lCount);
};

class AFX_API CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;
    const char* m_pszAppName;
    HINSTANCE m_hInstance;
};

AFX_API CWinApp* AfxGetApp();
AFX_API CWinThread* AfxGetThread();
AFX_API CWnd* AfxGetMainWnd();
AFX_API BOOL AfxPumpMessage();
