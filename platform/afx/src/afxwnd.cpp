// Windows: handle maps, the creation hook, AfxWndProc and message-map dispatch.
#include "afximpl.h"

#include <unordered_map>
#include <vector>

// Ties window handles to CWnd objects and turns window messages into handler calls. During
// creation a thread hook subclasses the new window to AfxWndProc, which finds the object in the
// permanent map and calls its WindowProc. OnWndMsg then routes commands, notifications and other
// messages through the chain of message maps, and what finds no handler goes to DefWindowProc. The
// message in progress is kept in s_currentMsg, which Default and ReflectLastMsg read. FromHandle
// makes temporary wrappers for windows without an object, and they live in a second map until
// DeleteTempMap.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

// ---- message maps

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // FindEntry stops at AfxSig_end, so a table must finish with such an entry. The null base
    // function in the map below ends the whole chain.
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, 0, AfxSig_end, nullptr } };
    static const AFX_MSGMAP map = { nullptr, &entries[0] };
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the object's own map first and then each base, so a derived entry hides the base entry
// for the same message. Within one table the first match wins. The ID range is inclusive: an entry
// for 100 to 105 takes both 100 and 105.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID)
{
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e)
            if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
                return e;
    }
    return nullptr;
}

CCmdTarget::~CCmdTarget()
{
    if (m_pDispatch)
        m_pDispatch->Release();
}

LPDISPATCH CCmdTarget::GetIDispatch(BOOL bAddRef)
{
    if (m_pDispatch && bAddRef)
        m_pDispatch->AddRef();
    return m_pDispatch;
}

void CCmdTarget::EnableAutomation(LPDISPATCH pDispatch)
{
    // The new reference is taken before the old one is dropped, so passing in the pointer already
    // held cannot free it midway.
    if (pDispatch)
        pDispatch->AddRef();
    if (m_pDispatch)
        m_pDispatch->Release();
    m_pDispatch = pDispatch;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    // OnNotify marks its calls with WM_NOTIFY in the high word. Control codes from WM_COMMAND fit
    // in 16 bits, so they cannot be mistaken for one.
    if (HIWORD(nCode) == WM_NOTIFY) {
        auto* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        // Notification codes are usually negative and only their low 16 bits travel here. Sign
        // extension restores them: -2 arrives as 0xFFFE and becomes 0xFFFFFFFE, the value the map
        // entry holds.
        UINT code = (UINT)(int)(short)LOWORD(nCode);
        const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), WM_NOTIFY, code, nID);
        if (!e || !pNotify)
            return FALSE;
        if (e->nSig == AfxSig_vwNMHDRpl)
            (this->*reinterpret_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(e->pfn))(nID, pNotify->pNMHDR, pNotify->pResult);
        else
            (this->*reinterpret_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), WM_COMMAND, (UINT)nCode, nID);
    if (!e)
        return FALSE;
    // A range handler needs nID to tell which command fired. Other entries are called without
    // arguments, so nSig must match the handler's real type.
    if (e->nSig == AfxSig_cmdRange)
        (this->*reinterpret_cast<void (CCmdTarget::*)(UINT)>(e->pfn))(nID);
    else
        (this->*e->pfn)();
    return TRUE;
}

// ---- handle maps

namespace {
std::unordered_map<HWND, CWnd*>& permanentMap()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}
std::unordered_map<HWND, CWnd*>& temporaryMap()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}
// The message being handled. AfxWndProc saves and restores it around nested messages.
MSG s_currentMsg{};
}

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // By now the derived destructors have run, so messages sent while the window is destroyed
    // reach CWnd's own virtual methods, not the overrides.
    if (m_hWnd && !m_bTemporary) {
        // An object going away with its window still alive: the window is
        // destroyed with it, as the framework does.
        HWND h = m_hWnd;
        // Destroying the window sends WM_NCDESTROY, where AfxWndProc detaches this object. The
        // test of m_hWnd afterwards covers the cases where that did not happen.
        if (::IsWindow(h) && permanentMap().count(h) && permanentMap()[h] == this) {
            ::DestroyWindow(h);
        }
        if (m_hWnd)
            Detach();
    }
}

HWND CWnd::GetSafeHwnd() const
{
    const CWnd* self = this;
    // Keeps the null test below from being optimised away. Create relies on it when pParentWnd is
    // null.
    asm("" : "+r"(self));
    return self ? self->m_hWnd : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    auto& map = permanentMap();
    auto it = map.find(hWnd);
    return it == map.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    // The permanent object comes first, so callers get the real derived object. A plain CWnd is
    // made just for handles without one.
    if (CWnd* p = FromHandlePermanent(hWnd))
        return p;
    CWnd*& temp = temporaryMap()[hWnd];
    if (!temp) {
        temp = new CWnd;
        temp->m_hWnd = hWnd;
        // Tells the destructor that this wrapper must not destroy the window.
        temp->m_bTemporary = TRUE;
    }
    return temp;
}

void CWnd::DeleteTempMap()
{
    auto& map = temporaryMap();
    for (auto& entry : map) {
        entry.second->m_hWnd = nullptr;
        delete entry.second;
    }
    map.clear();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // An object holds one window at a time, so it must be detached before it can take another.
    if (!hWndNew || m_hWnd)
        return FALSE;
    m_hWnd = hWndNew;
    permanentMap()[hWndNew] = this;
    // A temporary wrapper made earlier for this handle is now stale.
    auto& temp = temporaryMap();
    auto it = temp.find(hWndNew);
    if (it != temp.end()) {
        it->second->m_hWnd = nullptr;
        delete it->second;
        temp.erase(it);
    }
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (h) {
        auto& map = permanentMap();
        auto it = map.find(h);
        // Another object may have attached the same handle since, and its entry has to stay.
        if (it != map.end() && it->second == this)
            map.erase(it);
    }
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // Runs with m_hWnd already set but the old procedure still in place, so an override can use
    // the window before its messages reach this object.
    PreSubclassWindow();
    WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    // With AfxWndProc stored as m_pfnSuper, DefWindowProc would call back into AfxWndProc without
    // end.
    if (old != AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hCtrl = ::GetDlgItem(pParent->GetSafeHwnd(), nID);
    return hCtrl ? SubclassWindow(hCtrl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // The old procedure goes back before Detach, which clears the m_hWnd needed here.
    if (m_pfnSuper) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
        m_pfnSuper = nullptr;
    }
    return Detach();
}

// ---- creation: a CBT hook subclasses the new window before its first message,
// so WM_NCCREATE and WM_CREATE already reach the object.

CWnd* AfxWndCreateHook::s_pWndInit = nullptr;
HHOOK AfxWndCreateHook::s_hHook = nullptr;

LRESULT CALLBACK AfxWndCreateHook::filter(int code, WPARAM wParam, LPARAM lParam)
{
    // At HCBT_CREATEWND wParam is the handle of the new window. s_pWndInit is cleared before
    // subclassing, so a further window created during this one's creation is not attached to the
    // same object.
    if (code == HCBT_CREATEWND && s_pWndInit) {
        CWnd* p = s_pWndInit;
        s_pWndInit = nullptr;
        p->SubclassWindow((HWND)wParam);
    }
    return CallNextHookEx(s_hHook, code, wParam, lParam);
}

AfxWndCreateHook::AfxWndCreateHook(CWnd* pWnd)
{
    s_pWndInit = pWnd;
    if (!s_hHook)
        s_hHook = SetWindowsHookExA(WH_CBT, filter, nullptr, GetCurrentThreadId());
}

AfxWndCreateHook::~AfxWndCreateHook()
{
    s_pWndInit = nullptr;
    // Scopes nest when a window creates children in WM_CREATE. The inner scope reuses the hook and
    // removes it, and the outer one then finds s_hHook null. That does no harm, as the outer
    // window was subclassed before its WM_CREATE arrived.
    if (s_hHook) {
        UnhookWindowsHookEx(s_hHook);
        s_hHook = nullptr;
    }
}

const char* AfxWndClassName()
{
    // A static initialiser, so the class is registered once, on first use.
    static const char* name = [] {
        WNDCLASSA wc{};
        // CS_GLOBALCLASS lets the class be found though CreateEx passes the application's instance
        // rather than this module's. No background brush is set, so default erasing paints
        // nothing.
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = GetModuleHandleA("afx.dll");
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "AfxWnd";
        RegisterClassA(&wc);
        return "AfxWnd";
    }();
    return name;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // An override may change any field of cs, and returning FALSE cancels the creation before a
    // window exists.
    if (!cs.lpszClass)
        cs.lpszClass = AfxWndClassName();
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu)
{
    CREATESTRUCTA cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = x; cs.y = y; cs.cx = nWidth; cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    if (!PreCreateWindow(cs))
        return FALSE;
    HWND hWnd;
    {
        // The inner scope removes the hook as soon as CreateWindowExA returns, so windows created
        // later are not caught by it.
        AfxWndCreateHook hook(this);
        hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, nullptr);
    }
    if (!hWnd && m_hWnd)
        Detach();   // WM_CREATE refused: the window is gone
    return hWnd != nullptr;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID)
{
    // Edges become position and size: left 10 and right 110 give x 10 and width 100. For a child
    // window the menu parameter carries the control ID.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// The last call made on the object for a window. An override may delete the object here, since
// AfxWndProc does not touch pWnd afterwards.
void CWnd::PostNcDestroy() {}

// ---- the window procedure

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The permanent map is used because a temporary wrapper has no handlers of its own. A window
    // whose object has detached falls through to the default procedure.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    // A handler can send messages that come back here before it ends. Restoring the outer message
    // lets a later Default() in that handler pass on the right one.
    MSG saved = s_currentMsg;
    s_currentMsg.hwnd = hWnd;
    s_currentMsg.message = message;
    s_currentMsg.wParam = wParam;
    s_currentMsg.lParam = lParam;
    LRESULT result = 0;
    // Nothing crosses back into USER32 by exception.
    try {
        result = pWnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        AfxAssertFailed("exception in a message handler", __FILE_NAME__, __LINE__);
    }
    // WM_NCDESTROY is the last message a window gets, and the order here matters. The old
    // procedure is put back, the object lets go of the handle, and PostNcDestroy comes last
    // because it may delete the object.
    if (message == WM_NCDESTROY) {
        WNDPROC super = pWnd->m_pfnSuper;
        if (super)
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)super);
        pWnd->m_pfnSuper = nullptr;
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    s_currentMsg = saved;
    return result;
}

const MSG* CWnd::GetCurrentMessage() { return &s_currentMsg; }

LRESULT CWnd::Default()
{
    // Takes the message as it arrived, so a handler that changes its own parameters does not
    // change what the default procedure sees.
    return DefWindowProc(s_currentMsg.message, s_currentMsg.wParam, s_currentMsg.lParam);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    if (!pChild)
        return FALSE;
    const MSG& m = s_currentMsg;
    return pChild->OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

AFX_THREAD_STATE* AfxGetThreadState()
{
    // One state shared by all callers. OnCommand and OnNotify read m_hLockoutNotifyWindow from it.
    static AFX_THREAD_STATE state;
    return &state;
}

// The default handlers pass the message on to the window's own procedure.
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The procedure that subclassing replaced does the default work, such as a button's own
    // painting. CallWindowProcA is needed because the stored value may be a special handle instead
    // of a plain address.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// The colour messages are numbered consecutively from 0x0132 to 0x0138, so a range test covers
// them.
static bool isCtlColor(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands and notifications are settled here and never reach the lookup at the bottom. Their
    // entries are matched by code and ID in OnCmdMsg.
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *pResult = 0;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        *pResult = 0;
        return OnNotify(wParam, lParam, pResult);
    }
    // A child with its own object gets the first try at its drawing and colours, and this window's
    // map follows if it declines. A WM_DRAWITEM with wParam 0 comes from a menu and has no child
    // window. WM_MEASUREITEM leaves hChild null, so it goes straight to the map.
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM || isCtlColor(message)) {
        HWND hChild = nullptr;
        if (message == WM_DRAWITEM && wParam)
            hChild = ((LPDRAWITEMSTRUCT)lParam)->hwndItem;
        else if (isCtlColor(message))
            hChild = (HWND)lParam;
        if (hChild && ReflectChildNotify(message, wParam, lParam, pResult))
            return TRUE;
    }
    // One map entry serves all the colour messages, filed under WM_CTLCOLORSTATIC. DispatchEntry
    // recovers the actual kind from s_currentMsg.
    UINT key = isCtlColor(message) ? (UINT)WM_CTLCOLORSTATIC : message;
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), key, 0, 0);
    if (!e)
        return FALSE;
    *pResult = DispatchEntry(e, wParam, lParam);
    return TRUE;
}

LRESULT CWnd::DispatchEntry(const AFX_MSGMAP_ENTRY* e, WPARAM wParam, LPARAM lParam)
{
    const MSG& m = s_currentMsg;
    // The signature decides how wParam and lParam are unpacked and which type pfn is cast back to.
    // The compiler cannot check this, so a new signature needs a case here that matches its
    // handler exactly.
    switch (e->nSig) {
    case AfxSig_vv: (this->*reinterpret_cast<void (CWnd::*)()>(e->pfn))(); return 0;
    case AfxSig_lwl: return (this->*reinterpret_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(e->pfn))(wParam, lParam);
    case AfxSig_is: return (this->*reinterpret_cast<int (CWnd::*)(LPCREATESTRUCT)>(e->pfn))((LPCREATESTRUCT)lParam);
    case AfxSig_vwii: (this->*reinterpret_cast<void (CWnd::*)(UINT, int, int)>(e->pfn))((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam)); return 0;
    // The short casts keep negative coordinates: 0xFFF6 becomes -10, not 65526.
    case AfxSig_vii: (this->*reinterpret_cast<void (CWnd::*)(int, int)>(e->pfn))((short)LOWORD(lParam), (short)HIWORD(lParam)); return 0;
    case AfxSig_vt: (this->*reinterpret_cast<void (CWnd::*)(UINT_PTR)>(e->pfn))((UINT_PTR)wParam); return 0;
    // The handler gets a borrowed CDC, valid until the next cleanup of temporary wrappers.
    case AfxSig_bD: return (this->*reinterpret_cast<BOOL (CWnd::*)(CDC*)>(e->pfn))(CDC::FromHandle((HDC)wParam));
    case AfxSig_vwp: (this->*reinterpret_cast<void (CWnd::*)(UINT, CPoint)>(e->pfn))((UINT)wParam, CPoint(lParam)); return 0;
    case AfxSig_vWp: (this->*reinterpret_cast<void (CWnd::*)(CWnd*, CPoint)>(e->pfn))(CWnd::FromHandle((HWND)wParam), CPoint(lParam)); return 0;
    case AfxSig_vW: (this->*reinterpret_cast<void (CWnd::*)(CWnd*)>(e->pfn))(CWnd::FromHandle((HWND)wParam)); return 0;
    case AfxSig_vWl: (this->*reinterpret_cast<void (CWnd::*)(CWnd*)>(e->pfn))(CWnd::FromHandle((HWND)lParam)); return 0;
    case AfxSig_vwww: (this->*reinterpret_cast<void (CWnd::*)(UINT, UINT, UINT)>(e->pfn))((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); return 0;
    case AfxSig_bWww: return (this->*reinterpret_cast<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(e->pfn))(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam));
    // The handler returns nothing, so TRUE is supplied here to tell the sender that the message
    // was processed.
    case AfxSig_vOWNER: (this->*reinterpret_cast<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(e->pfn))((int)wParam, (LPDRAWITEMSTRUCT)lParam); return TRUE;
    case AfxSig_vMEASURE: (this->*reinterpret_cast<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(e->pfn))((int)wParam, (LPMEASUREITEMSTRUCT)lParam); return TRUE;
    // The offset gives the control type: WM_CTLCOLORDLG yields 4 and WM_CTLCOLORSTATIC yields 6.
    case AfxSig_hDWw: return (LRESULT)(this->*reinterpret_cast<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(e->pfn))(CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam), m.message - WM_CTLCOLORMSGBOX);
    case AfxSig_vbw: (this->*reinterpret_cast<void (CWnd::*)(BOOL, UINT)>(e->pfn))((BOOL)wParam, (UINT)lParam); return 0;
    case AfxSig_vPOS: (this->*reinterpret_cast<void (CWnd::*)(WINDOWPOS*)>(e->pfn))((WINDOWPOS*)lParam); return 0;
    case AfxSig_iWww: return (this->*reinterpret_cast<int (CWnd::*)(CWnd*, UINT, UINT)>(e->pfn))(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam));
    case AfxSig_vwWb: (this->*reinterpret_cast<void (CWnd::*)(UINT, CWnd*, BOOL)>(e->pfn))(LOWORD(wParam), CWnd::FromHandle((HWND)lParam), HIWORD(wParam)); return 0;
    case AfxSig_lp: return (this->*reinterpret_cast<LRESULT (CWnd::*)(CPoint)>(e->pfn))(CPoint(lParam));
    // The high word of wParam is signed, so 0xFF88 arrives as -120.
    case AfxSig_bwsp: return (this->*reinterpret_cast<BOOL (CWnd::*)(UINT, short, CPoint)>(e->pfn))(LOWORD(wParam), (short)HIWORD(wParam), CPoint(lParam));
    default: return 0;
    }
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    HWND hChild = nullptr;
    if (message == WM_COMMAND)
        hChild = (HWND)lParam;
    else if (message == WM_NOTIFY)
        hChild = ((NMHDR*)lParam)->hwndFrom;
    else if (message == WM_DRAWITEM)
        hChild = ((LPDRAWITEMSTRUCT)lParam)->hwndItem;
    else if (isCtlColor(message))
        hChild = (HWND)lParam;
    CWnd* pChild = FromHandlePermanent(hChild);
    // Only a child with a permanent object can take its own message back. The test against this
    // stops a window from reflecting to itself.
    if (!pChild || pChild == this)
        return FALSE;
    return pChild->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const AFX_MSGMAP* map = GetMessageMap();
    const AFX_MSGMAP_ENTRY* e = nullptr;
    if (message == WM_COMMAND) {
        // Reflected entries are filed under the message number plus WM_REFLECT_BASE, so they
        // cannot be confused with messages from this window's own children.
        e = FindEntry(map, WM_COMMAND + WM_REFLECT_BASE, HIWORD(wParam), 0);
        if (e) {
            (this->*reinterpret_cast<void (CWnd::*)()>(e->pfn))();
            return TRUE;
        }
    } else if (message == WM_NOTIFY) {
        NMHDR* pHdr = (NMHDR*)lParam;
        e = FindEntry(map, WM_NOTIFY + WM_REFLECT_BASE, pHdr->code, 0);
        if (e) {
            LRESULT local = 0;
            // The handler can write its result even when the caller wants none.
            LRESULT* pr = pResult ? pResult : &local;
            // A BOOL handler can return FALSE to let the parent handle the notification as well. A
            // void handler ends it here.
            if (e->nSig == AfxSig_bNMHDRpl)
                return (this->*reinterpret_cast<BOOL (CWnd::*)(NMHDR*, LRESULT*)>(e->pfn))(pHdr, pr);
            (this->*reinterpret_cast<void (CWnd::*)(NMHDR*, LRESULT*)>(e->pfn))(pHdr, pr);
            return TRUE;
        }
    } else if (isCtlColor(message)) {
        e = FindEntry(map, WM_CTLCOLORSTATIC + WM_REFLECT_BASE, 0, 0);
        if (e) {
            HBRUSH h = (this->*reinterpret_cast<HBRUSH (CWnd::*)(CDC*, UINT)>(e->pfn))(
                CDC::FromHandle((HDC)wParam), message - WM_CTLCOLORMSGBOX);
            // A null brush means the child declines, and the parent's own colour handler is tried
            // next.
            if (!h)
                return FALSE;
            if (pResult)
                *pResult = (LRESULT)h;
            return TRUE;
        }
    } else if (message == WM_DRAWITEM) {
        e = FindEntry(map, WM_DRAWITEM + WM_REFLECT_BASE, 0, 0);
        if (e) {
            (this->*reinterpret_cast<void (CWnd::*)(LPDRAWITEMSTRUCT)>(e->pfn))((LPDRAWITEMSTRUCT)lParam);
            if (pResult)
                *pResult = TRUE;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hCtrl = (HWND)lParam;
    // Menus and accelerators send no control handle, but an accelerator has 1 in the high word.
    // Using CN_COMMAND for both lets one map entry serve the two.
    int nCode = hCtrl ? HIWORD(wParam) : CN_COMMAND;
    if (hCtrl) {
        // While this window is locked out, control notifications are swallowed as if handled. Menu
        // commands still go through.
        if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        if (ReflectChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = (NMHDR*)lParam;
    if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectChildNotify(WM_NOTIFY, 0, lParam, pResult))
        return TRUE;
    // Lives on the stack, so handlers may use it and its pointers during the call but must not
    // keep them.
    AFX_NOTIFY notify = { pResult, pHdr };
    return OnCmdMsg((UINT)pHdr->idFrom, (int)MAKELONG(pHdr->code, WM_NOTIFY), &notify);
}

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, 0, AfxSig_end, nullptr } };
    // Names CCmdTarget's map as the base, so a lookup that fails here carries on there.
    static const AFX_MSGMAP map = { &CCmdTarget::GetThisMessageMap, &entries[0] };
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

// ---- pre-translation

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Walks from the target window up through its parents, asking the ones that have an object.
    // hWndStop is itself asked before the walk ends.
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        CWnd* p = FromHandlePermanent(h);
        if (p && p->PreTranslateMessage(pMsg))
            return TRUE;
        if (h == hWndStop)
            break;
    }
    return FALSE;
}

// ---- small helpers

void CWnd::GetWindowText(CString& rString) const
{
    int n = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, rString.GetBufferSetLength(n + 1), n + 1);
    // The reported length may exceed the real one, so n is not passed on as the final length.
    rString.ReleaseBuffer();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) { SendMessage(WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw); }

CFont* CWnd::GetFont() const
{
    // Borrowed: the font belongs to whoever set it.
    static struct BorrowedFont : CFont {
        // Detaching keeps the static wrapper from deleting a font it does not own at exit.
        ~BorrowedFont() override { Detach(); }
    } s_font;
    // One wrapper serves all calls, so a second GetFont, even on another window, changes what an
    // earlier pointer refers to. A null handle means the window uses the system font.
    s_font.m_hObject = (HGDIOBJ)SendMessage(WM_GETFONT);
    return s_font.m_hObject ? &s_font : nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // Null is the same value as HWND_TOP, so without a window to follow, this one goes to the top
    // unless nFlags has SWP_NOZORDER.
    HWND after = pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr;
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

// A RECT is laid out as two POINTs, so its top left and bottom right corners are converted one
// after the other.
void CWnd::ClientToScreen(LPRECT r) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)r);
    ::ClientToScreen(m_hWnd, ((LPPOINT)r) + 1);
}

void CWnd::ScreenToClient(LPRECT r) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)r);
    ::ScreenToClient(m_hWnd, ((LPPOINT)r) + 1);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    HWND hOwner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    // A child is centred in its parent even when an alternate owner was given.
    if (GetStyle() & WS_CHILD)
        hOwner = ::GetParent(m_hWnd);
    RECT area, me;
    if (hOwner)
        ::GetWindowRect(hOwner, &area);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    ::GetWindowRect(m_hWnd, &me);
    int w = me.right - me.left, h = me.bottom - me.top;
    // Halves the sum of the edges less the size: an area from 100 to 900 and a width of 200 give
    // (1000 - 200) / 2 = 400.
    POINT p = { (area.left + area.right - w) / 2, (area.top + area.bottom - h) / 2 };
    // The position is in screen coordinates so far, but a child is placed in its parent's client
    // coordinates.
    if (GetStyle() & WS_CHILD)
        ::ScreenToClient(hOwner, &p);
    ::SetWindowPos(m_hWnd, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = GetStyle();
    // Bits are removed before others are added, so a bit in both masks ends up set.
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, (LONG)newStyle);
    // Some style changes, such as borders, show only after a SetWindowPos with SWP_FRAMECHANGED,
    // which the caller passes in nFlags.
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

int CWnd::MessageBox(const char* lpszText, const char* lpszCaption, UINT nType)
{
    // Stays in force until the message box has closed. A child window is replaced by its top-level
    // window, as that is the one to be blocked.
    AfxModalScope modal(AfxModalOwner(m_hWnd));
    // A null caption would make Windows show its default title, "Error", so an empty one is
    // passed.
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption ? lpszCaption : "", nType);
}

// Each GetDC needs a matching ReleaseDC, because cleaning up the borrowed wrapper does not release
// the DC.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* pDC) { return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()); }

int AfxMessageBox(const char* lpszText, UINT nType, UINT)
{
    CWnd* pMain = AfxGetMainWnd();
    // Without a main window the box simply has no owner.
    HWND hMain = pMain ? pMain->GetSafeHwnd() : nullptr;
    CWinApp* pApp = AfxGetApp();
    AfxModalScope modal(hMain);
    return ::MessageBoxA(hMain, lpszText, pApp && pApp->m_pszAppName ? pApp->m_pszAppName : "", nType);
}
