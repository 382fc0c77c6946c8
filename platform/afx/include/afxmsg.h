// Message maps: a table of entries per class, searched from the class up its bases.
#pragma once

#include "afxdef.h"

// Builds the constant tables that tie messages, commands and notifications to member functions.
// BEGIN_MESSAGE_MAP opens a static function holding the table, each ON_ macro adds one entry, and
// END_MESSAGE_MAP closes it. An entry stores its handler cast to one common pointer type, with
// nSig recording the real one, so the caller must cast back according to nSig before the call. The
// virtual GetMessageMap yields the map of the object's own class, from which pfnGetBaseMap leads
// to the base class's map.
class CCmdTarget;
class CWnd;
// A storage type only: calling a handler through it without first casting back to its true
// signature is undefined behaviour.
typedef void (CCmdTarget::*AFX_PMSG)();

// How an entry's handler is called (CWnd::DispatchEntry has one case each).
enum AfxSig : UINT {
    // Zero marks the end of a table; END_MESSAGE_MAP appends the entry that carries it.
    AfxSig_end = 0,
    // Same shape as AfxSig_vv, but the pointer was cast from a CCmdTarget member and that one from
    // a CWnd member, so the two need different casts back.
    AfxSig_cmd,        // void ()            commands, on CCmdTarget
    AfxSig_cmdRange,   // void (UINT)        command ranges, on CCmdTarget
    AfxSig_vv,         // void ()
    AfxSig_lwl,        // LRESULT (WPARAM, LPARAM)
    AfxSig_is,         // int (LPCREATESTRUCT)
    AfxSig_vwii,       // void (UINT, int, int)
    AfxSig_vt,         // void (UINT_PTR)
    AfxSig_bD,         // BOOL (CDC*)
    AfxSig_vwp,        // void (UINT, CPoint)
    AfxSig_vWp,        // void (CWnd*, CPoint)
    // The same handler type as AfxSig_vWl. They are separate because WM_SETFOCUS and WM_KILLFOCUS
    // carry the other window in wParam, while WM_CAPTURECHANGED carries it in lParam.
    AfxSig_vW,         // void (CWnd*)
    AfxSig_vNMHDRpl,   // void (NMHDR*, LRESULT*)
    AfxSig_bNMHDRpl,   // BOOL (NMHDR*, LRESULT*)
    AfxSig_vwww,       // void (UINT, UINT, UINT)
    AfxSig_bWww,       // BOOL (CWnd*, UINT, UINT)
    AfxSig_vOWNER,     // void (int, LPDRAWITEMSTRUCT)
    AfxSig_vMEASURE,   // void (int, LPMEASUREITEMSTRUCT)
    AfxSig_hDWw,       // HBRUSH (CDC*, CWnd*, UINT)
    AfxSig_hDw,        // HBRUSH (CDC*, UINT)  reflected
    AfxSig_vbw,        // void (BOOL, UINT)
    AfxSig_vPOS,       // void (WINDOWPOS*)
    AfxSig_iWww,       // int (CWnd*, UINT, UINT)
    AfxSig_vwWb,       // void (UINT, CWnd*, BOOL)
    AfxSig_vii,        // void (int, int)
    AfxSig_lp,         // LRESULT (CPoint)
    // The short is signed because a wheel turned towards the user gives a negative distance.
    AfxSig_bwsp,       // BOOL (UINT, short, CPoint)
    AfxSig_vDRAW,      // void (LPDRAWITEMSTRUCT)  reflected owner draw
    AfxSig_vwNMHDRpl,  // void (UINT, NMHDR*, LRESULT*)  notification ranges
    AfxSig_vWl,        // void (CWnd*)  window in lParam
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    // First id of a range that nLastID closes. Entries for a single id store it in both fields, so
    // one range test can serve both kinds; entries for plain window messages leave both 0.
    UINT nID;
    UINT nLastID;
    UINT nSig;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    // A function rather than a map pointer, so a base class's table is built when it is first
    // asked for, whatever the order of static initialisation.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// What command routing carries for a WM_NOTIFY, whose nCode is
// MAKELONG(notification code, WM_NOTIFY).
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Notifications a parent hands back to the child control that sent them.
#define WM_REFLECT_BASE 0xBC00
// Equal to BN_CLICKED, so ON_COMMAND and ON_BN_CLICKED with the same id and handler produce
// identical entries, and a button and a menu item can share one.
#define CN_COMMAND 0

// The static_cast picks the matching overload and rejects a handler with the wrong signature at
// compile time; only then does the reinterpret_cast drop the type. Without the first step a
// mismatch would show up only as a corrupted call.
#define AFX_PMSG_OF(type, fn) reinterpret_cast<AFX_PMSG>(static_cast<type>(fn))

// Leaves the access at protected, so members declared after it need their own access specifier.
#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// Leaves the function and the array initialiser open, so only entry macros may stand between it
// and END_MESSAGE_MAP. Name the direct base class: a class left out here is also left out of the
// chain, and its handlers with it.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() { \
        [[maybe_unused]] typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            { 0, 0, 0, 0, AfxSig_end, nullptr } }; \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
        return &messageMap; \
    }

#define ON_COMMAND(id, fn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSig_cmd, AFX_PMSG_OF(void (CCmdTarget::*)(), &ThisClass::fn) },
#define ON_COMMAND_RANGE(id, idLast, fn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_cmdRange, AFX_PMSG_OF(void (CCmdTarget::*)(UINT), &ThisClass::fn) },
#define ON_CONTROL(code, id, fn) \
    { WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), AfxSig_cmd, AFX_PMSG_OF(void (CCmdTarget::*)(), &ThisClass::fn) },
#define ON_CONTROL_RANGE(code, id, idLast, fn) \
    { WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(idLast), AfxSig_cmdRange, AFX_PMSG_OF(void (CCmdTarget::*)(UINT), &ThisClass::fn) },
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
// The message number is shifted so that a control's own entry cannot be mistaken for one about its
// children: WM_COMMAND, 0x0111, becomes 0xBD11. The ids are 0 because the control handles its own
// notification.
#define ON_CONTROL_REFLECT(code, fn) \
    { WM_COMMAND + WM_REFLECT_BASE, (UINT)(code), 0, 0, AfxSig_vv, AFX_PMSG_OF(void (CWnd::*)(), &ThisClass::fn) },
// The code is stored as a full UINT, while AFX_NOTIFY's nCode packs only its low 16 bits.
// NM_CLICK, -2, is 0xFFFFFFFE here but 0x004EFFFE when packed with WM_NOTIFY.
#define ON_NOTIFY(code, id, fn) \
    { WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), AfxSig_vNMHDRpl, \
      AFX_PMSG_OF(void (CWnd::*)(NMHDR*, LRESULT*), &ThisClass::fn) },
#define ON_NOTIFY_RANGE(code, id, idLast, fn) \
    { WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(idLast), AfxSig_vwNMHDRpl, \
      AFX_PMSG_OF(void (CWnd::*)(UINT, NMHDR*, LRESULT*), &ThisClass::fn) },
#define ON_NOTIFY_REFLECT(code, fn) \
    { WM_NOTIFY + WM_REFLECT_BASE, (UINT)(code), 0, 0, AfxSig_vNMHDRpl, \
      AFX_PMSG_OF(void (CWnd::*)(NMHDR*, LRESULT*), &ThisClass::fn) },
#define ON_NOTIFY_REFLECT_EX(code, fn) \
    { WM_NOTIFY + WM_REFLECT_BASE, (UINT)(code), 0, 0, AfxSig_bNMHDRpl, \
      AFX_PMSG_OF(BOOL (CWnd::*)(NMHDR*, LRESULT*), &ThisClass::fn) },
#define ON_MESSAGE(message, fn) \
    { (UINT)(message), 0, 0, 0, AfxSig_lwl, AFX_PMSG_OF(LRESULT (CWnd::*)(WPARAM, LPARAM), &ThisClass::fn) },
// The number comes from RegisterWindowMessage at run time. The table is a function-local static
// that reads the variable once, on the first GetThisMessageMap call, so the variable must be set
// by then.
#define ON_REGISTERED_MESSAGE(message, fn) ON_MESSAGE(message, fn)

// The handler name is fixed by each ON_WM_ macro, so the class must have a member with exactly
// that name and signature.
#define AFX_ON_WM(msg, sig, type, fn) { msg, 0, 0, 0, sig, AFX_PMSG_OF(type, &ThisClass::fn) },
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, AfxSig_vv, void (CWnd::*)(), OnDestroy)
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, AfxSig_vv, void (CWnd::*)(), OnClose)
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, AfxSig_vv, void (CWnd::*)(), OnPaint)
#define ON_WM_SIZE() AFX_ON_WM(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_ON_WM(WM_MOVE, AfxSig_vii, void (CWnd::*)(int, int), OnMove)
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, AfxSig_vt, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_WM(WM_LBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_WM(WM_LBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_WM(WM_RBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_MOUSEWHEEL() AFX_ON_WM(WM_MOUSEWHEEL, AfxSig_bwsp, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_NCLBUTTONDBLCLK() AFX_ON_WM(WM_NCLBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_CONTEXTMENU() AFX_ON_WM(WM_CONTEXTMENU, AfxSig_vWp, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_CAPTURECHANGED() AFX_ON_WM(WM_CAPTURECHANGED, AfxSig_vWl, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_ON_WM(WM_CHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SETCURSOR() AFX_ON_WM(WM_SETCURSOR, AfxSig_bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_DRAWITEM() AFX_ON_WM(WM_DRAWITEM, AfxSig_vOWNER, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_ON_WM(WM_MEASUREITEM, AfxSig_vMEASURE, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
// The entry names only WM_CTLCOLORSTATIC; the other WM_CTLCOLOR messages have different numbers,
// so they match it only if the search maps them to this one.
#define ON_WM_CTLCOLOR() AFX_ON_WM(WM_CTLCOLORSTATIC, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_ON_WM(WM_CTLCOLORSTATIC + WM_REFLECT_BASE, AfxSig_hDw, HBRUSH (CWnd::*)(CDC*, UINT), CtlColor)
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, AfxSig_vbw, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_ON_WM(WM_WINDOWPOSCHANGED, AfxSig_vPOS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_MOUSEACTIVATE() AFX_ON_WM(WM_MOUSEACTIVATE, AfxSig_iWww, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_ACTIVATE() AFX_ON_WM(WM_ACTIVATE, AfxSig_vwWb, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
// WM_NCHITTEST carries a screen position, unlike WM_MOUSEMOVE, which carries a client one.
#define ON_WM_NCHITTEST() AFX_ON_WM(WM_NCHITTEST, AfxSig_lp, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
