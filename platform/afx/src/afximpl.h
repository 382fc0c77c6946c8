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
