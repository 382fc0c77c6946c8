// Frames, the application object and its message pump.
#include "afximpl.h"

#include <afxcmn.h>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

static const char* frameClassName()
{
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = GetModuleHandleA("afx.dll");
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
        wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
        wc.lpszClassName = "AfxFrameOrView";
        RegisterClassA(&wc);
        return "AfxFrameOrView";
    }();
    return name;
}

CFrameWnd::CFrameWnd() = default;

namespace {

struct ModalSweep {
    HWND frame;
    std::vector<HWND>* disabled;
};

// A top-level window of the frame: the frame itself at the end of its
// owners.
BOOL CALLBACK disableOwned(HWND hWnd, LPARAM lParam)
{
    auto* sweep = reinterpret_cast<ModalSweep*>(lParam);
    if (hWnd != sweep->frame && ::GetAncestor(hWnd, GA_ROOTOWNER) == sweep->frame && ::IsWindowEnabled(hWnd)) {
        ::EnableWindow(hWnd, FALSE);
        sweep->disabled->push_back(hWnd);
    }
    return TRUE;
}

}  // namespace

void CFrameWnd::BeginModalState()
{
    m_modalDisabled.emplace_back();
    ++m_nModalDepth;
    if (!m_hWnd)
        return;
    std::vector<HWND>& disabled = m_modalDisabled.back();
    if (::IsWindowEnabled(m_hWnd)) {
        ::EnableWindow(m_hWnd, FALSE);
        disabled.push_back(m_hWnd);
    }
    ModalSweep sweep{ m_hWnd, &disabled };
    ::EnumThreadWindows(::GetWindowThreadProcessId(m_hWnd, nullptr), disableOwned, (LPARAM)&sweep);
}

void CFrameWnd::EndModalState()
{
    if (m_nModalDepth == 0)
        return;
    --m_nModalDepth;
    std::vector<HWND> disabled = std::move(m_modalDisabled.back());
    m_modalDisabled.pop_back();
    // In reverse, the frame last, so that it is enabled when the windows
    // above it are.
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
        if (::IsWindow(*it))
            ::EnableWindow(*it, TRUE);
}

AfxModalScope::AfxModalScope(HWND hOwner)
{
    if (CFrameWnd* pFrame = CFrameWnd::GetModalFrame(hOwner)) {
        m_hFrame = pFrame->m_hWnd;
        pFrame->BeginModalState();
    } else if (hOwner && ::IsWindowEnabled(hOwner)) {
        m_hOwner = hOwner;
        ::EnableWindow(hOwner, FALSE);
    }
}

AfxModalScope::~AfxModalScope()
{
    if (m_hFrame) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(m_hFrame)))
            pFrame->EndModalState();
    } else if (m_hOwner && ::IsWindow(m_hOwner)) {
        ::EnableWindow(m_hOwner, TRUE);
    }
}

CFrameWnd* CFrameWnd::GetModalFrame(HWND hWnd)
{
    HWND root = hWnd ? ::GetAncestor(hWnd, GA_ROOTOWNER) : nullptr;
    return root ? dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(root)) : nullptr;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName) {
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, (LPCSTR)RT_MENU);
        hMenu = ::LoadMenuA(hInst, lpszMenuName);
    }
    int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    if (rect.left == CW_USEDEFAULT)
        cx = cy = CW_USEDEFAULT;
    return CreateEx(dwExStyle, lpszClassName ? lpszClassName : frameClassName(), lpszWindowName, dwStyle,
                    rect.left, rect.top, cx, cy, pParentWnd->GetSafeHwnd(), hMenu);
}

void CFrameWnd::RecalcLayout(BOOL) {}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void CFrameWnd::PostNcDestroy() { delete this; }

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        m_bInDestroy = TRUE;
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- application

static CWinApp* s_pApp = nullptr;

CWinThread::CWinThread() = default;

BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return (int)m_msgCur.wParam; }

// Messages are taken and dispatched as Unicode: a character typed through an
// input method reaches its window whole, as one WM_CHAR, and the system
// converts it for a window that takes ANSI messages. (An ANSI loop hands a
// double-byte character on as two bytes, which an edit or the dialog manager
// takes for two characters.)
BOOL CWinThread::PumpMessage()
{
    MSG msg;
    if (!::GetMessageW(&msg, nullptr, 0, 0)) {
        m_msgCur = msg;
        return FALSE;
    }
    m_msgCur = msg;
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

BOOL CWinThread::OnIdle(LONG)
{
    if (m_pMainWnd && m_pMainWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(m_pMainWnd)->RecalcLayoutIfDelayed();
    CWnd::DeleteTempMap();
    CImageList::DeleteTempMap();
    CMenu::DeleteTempMap();
    AfxDeleteTempDCs();
    CGdiObject::DeleteTempMap();
    return FALSE;
}

int CWinThread::Run()
{
    for (;;) {
        MSG peek;
        if (!::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE))
            OnIdle(0);
        if (!PumpMessage())
            return ExitInstance();
    }
}

CWinApp::CWinApp(const char* lpszAppName) : m_pszAppName(lpszAppName), m_hInstance(GetModuleHandleA(nullptr))
{
    s_pApp = this;
}

CWinApp::~CWinApp()
{
    if (s_pApp == this)
        s_pApp = nullptr;
}

CWinApp* AfxGetApp() { return s_pApp; }
CWinThread* AfxGetThread() { return s_pApp; }
CWnd* AfxGetMainWnd() { return s_pApp ? s_pApp->m_pMainWnd : nullptr; }

BOOL AfxPumpMessage()
{
    if (s_pApp)
        return s_pApp->PumpMessage();
    MSG msg;
    if (!::GetMessageW(&msg, nullptr, 0, 0))
        return FALSE;
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}
