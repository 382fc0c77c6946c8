// Framework internals shared by its source files.
#pragma once

#include "afxwin.h"

#include <unordered_map>

// While alive, the next window created on this thread is subclassed to
// AfxWndProc and attached to the object before its first message.
struct AfxWndCreateHook {
    static CWnd* s_pWndInit;
    static HHOOK s_hHook;
    static LRESULT CALLBACK filter(int code, WPARAM wParam, LPARAM lParam);
    explicit AfxWndCreateHook(CWnd* pWnd);
    ~AfxWndCreateHook();
};

// What owns a modal window of hWnd: hWnd itself, or for a child window the
// top-level window it sits in.
inline HWND AfxModalOwner(HWND hWnd)
{
    return hWnd && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetAncestor(hWnd, GA_ROOT) : hWnd;
}

// The modal state of the frame that owns a modal window, for one scope (a
// dialog's loop, a file dialog, a message box). With no frame at the root
// of the owner, the owner alone is disabled.
class AfxModalScope {
public:
    explicit AfxModalScope(HWND hOwner);
    ~AfxModalScope();
    AfxModalScope(const AfxModalScope&) = delete;
    AfxModalScope& operator=(const AfxModalScope&) = delete;

private:
    HWND m_hFrame = nullptr;   // looked up again at the end: the frame may be gone
    HWND m_hOwner = nullptr;   // disabled here when there is no frame
};

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void AfxDeleteTempDCs();

// The borrowed wrappers that FromHandle makes, deleted at idle time
// without freeing their handles.
template <class T, class H, H T::*Field>
class AfxTempMap {
public:
    T* fromHandle(H h)
    {
        if (!h)
            return nullptr;
        T*& p = m_map[h];
        if (!p) {
            p = new T;
            p->*Field = h;
        }
        return p;
    }
    void clear()
    {
        for (auto& e : m_map) {
            e.second->*Field = nullptr;
            delete e.second;
        }
        m_map.clear();
    }

private:
    std::unordered_map<H, T*> m_map;
};
