#include "msgFilters.h"

namespace {

// The filters see positions as the 16-bit halves of lParam.
struct Pos {
    int x, y;
};

Pos posOf(const MSG& msg) { return { (int)LOWORD(msg.lParam), (int)HIWORD(msg.lParam) }; }
void setPos(MSG& msg, int x, int y) { msg.lParam = MAKELPARAM(x, y); }

// Squared distances in 64 bits: positions left of or above a window arrive
// near 65535, and their squares would not fit in 32.
long long sq(int d) { return (long long)d * d; }

struct {
    int x = 0, y = 0;
    bool armed = false;
} g_ortho;

struct {
    int x = 0, y = 0;
    BOOL ctrl = 0, shift = 0;
} g_lock;

}  // namespace

BOOL tabFilter(MSG* pMsg)
{
    if (pMsg->message != WM_CHAR || pMsg->wParam != 9)
        return FALSE;
    toggleContrCenBar();
    return TRUE;
}

BOOL MouseOrthoFilter(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_LBUTTONDOWN: {
        Pos p = posOf(*pMsg);
        if (!g_ortho.armed) {
            g_ortho.x = p.x;
            g_ortho.y = p.y;
            break;
        }
        if (sq(p.x - g_ortho.x) > sq(p.y - g_ortho.y))
            g_ortho.x = p.x;
        else
            g_ortho.y = p.y;
        setPos(*pMsg, g_ortho.x, g_ortho.y);
        break;
    }
    case WM_LBUTTONUP:
        g_ortho.armed = true;
        break;
    case WM_MOUSEMOVE:
        if (pMsg->wParam != MK_SHIFT) {
            g_ortho.armed = false;
        } else if (g_ortho.armed) {
            Pos p = posOf(*pMsg);
            if (sq(p.x - g_ortho.x) > sq(p.y - g_ortho.y))
                setPos(*pMsg, p.x, g_ortho.y);
            else
                setPos(*pMsg, g_ortho.x, p.y);
        }
        break;
    }
    return FALSE;
}

BOOL mouseLockFilter(MSG* pMsg)
{
    UINT m = pMsg->message;
    if (m != WM_MOUSEMOVE && m != WM_LBUTTONDOWN && m != WM_LBUTTONUP)
        return FALSE;
    if (m != WM_MOUSEMOVE && (g_lock.ctrl || g_lock.shift)) {
        setPos(*pMsg, g_lock.x, g_lock.y);
        return FALSE;
    }
    Pos p = posOf(*pMsg);
    if (pMsg->wParam == MK_CONTROL) {
        if (g_lock.ctrl) {
            setPos(*pMsg, g_lock.x, p.y);
            g_lock.y = p.y;
        } else {
            g_lock.x = p.x;
        }
        g_lock.ctrl = 1;
        g_lock.shift = 0;
    } else if (pMsg->wParam == MK_SHIFT) {
        if (g_lock.shift) {
            setPos(*pMsg, p.x, g_lock.y);
            g_lock.x = p.x;
        } else {
            g_lock.y = p.y;
        }
        g_lock.shift = 1;
        g_lock.ctrl = 0;
    } else {
        g_lock.ctrl = g_lock.shift = 0;
    }
    return FALSE;
}
