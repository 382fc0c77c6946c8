// Mouse and keyboard input as the system delivers it (SendInput): hit
// testing, key state, focus and TranslateMessage all take their real paths.
// Each call returns once the input is queued; pump (harness::pumpUntil) to
// have it handled. The input goes to whatever window lies on top of the
// shared screen, so a test executable that uses it runs alone (ctest
// RUN_SERIAL).
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace harness {

// Makes the top-level window of hwnd the foreground window, so that keys
// reach its focus; true when it is.
bool bringToFront(HWND hwnd);

// Mouse at a point in the window's client coordinates.
void mouseMove(HWND hwnd, int x, int y);
// Puts the pointer in the screen's bottom right corner, away from every
// window the tests show, and pumps until it is there and its moves are
// handled: a test that hovers starts from there, not from wherever an
// earlier test left the pointer.
void parkPointer();
// Pumps until the pointer is within a pixel of the screen point and no
// mouse message waits; false when that does not come.
bool pumpUntilPointerAt(POINT screen);
void click(HWND hwnd, int x, int y);
void rightClick(HWND hwnd, int x, int y);
void doubleClick(HWND hwnd, int x, int y);

// The keys pressed in order and released in reverse: {VK_CONTROL, VK_NEXT}
// is Ctrl+PageDown.
void keys(std::initializer_list<WORD> vks);
// Types the text key by key: letters (as the unshifted keys give them),
// digits, space, comma, full stop, Enter ("\n") and Escape ("\x1b").
void typeKeys(const std::string& text);
// Types the UTF-8 text as an input method delivers it: one Unicode key
// event (KEYEVENTF_UNICODE) a UTF-16 unit, each pressed and released.
void typeText(const std::string& utf8);

// The colour the window shows at a client point.
COLORREF pixel(HWND hwnd, int x, int y);

// The pixels of a rectangle of the device context, 32 bits each, the top row
// first; empty when they cannot be read.
std::vector<DWORD> grabPixels(HDC dc, int x, int y, int w, int h);

// Pumps until the screen shows what the window painted, on the part of its
// window rectangle that lies on the screen: Wine puts the painting on the
// screen from its message loop. False when that does not come within the
// bound (another window covering it, say).
bool pumpUntilOnScreen(HWND hwnd, int boundMs = 3000);

// Records what a window's procedure receives while the record lives:
// Note(message, wParam, lParam, seen) looks at each message first, then the
// window's own procedure handles it. One record of a kind at a time.
template <class Entry, void (*Note)(UINT, WPARAM, LPARAM, std::vector<Entry>&)>
class MessageRecord {
public:
    explicit MessageRecord(HWND hwnd) : m_hwnd(hwnd)
    {
        seen().clear();
        s_old = (WNDPROC)SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)proc);
    }
    ~MessageRecord() { SetWindowLongPtrA(m_hwnd, GWLP_WNDPROC, (LONG_PTR)s_old); }
    MessageRecord(const MessageRecord&) = delete;
    MessageRecord& operator=(const MessageRecord&) = delete;

    static std::vector<Entry>& seen()
    {
        static std::vector<Entry> s;
        return s;
    }

private:
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        Note(m, w, l, seen());
        return CallWindowProcA(s_old, h, m, w, l);
    }
    static inline WNDPROC s_old = nullptr;
    HWND m_hwnd;
};

// The input messages (keys, mouse, also on a frame) that the thread's loops
// take from the queue for a window or any window inside it, counted from
// the watch's start. A loop handles what it takes before it looks at the
// queue again: once the last message of an input is taken, the input is
// handled but for what its handling set going. A check that input changed
// nothing waits for this first; a quiet queue alone may only mean that the
// input went to some other window.
class InputWatch {
public:
    static const WPARAM kAnyWParam = ~(WPARAM)0;
    explicit InputWatch(HWND hwnd);
    ~InputWatch();
    InputWatch(const InputWatch&) = delete;
    InputWatch& operator=(const InputWatch&) = delete;

    int taken(UINT message, WPARAM wParam = kAnyWParam) const;
    // Pumps until that many of the message are taken, then until what they
    // set going is handled (pumpUntilHandled); false when either does not
    // come within the bound.
    bool pumpUntilTaken(UINT message, WPARAM wParam = kAnyWParam, int count = 1, int boundMs = 5000);
    // What was taken, for a failure's message.
    std::string takenText() const;

private:
    static LRESULT CALLBACK onGetMessage(int code, WPARAM removed, LPARAM msg);

    HWND m_hwnd;
    std::vector<std::pair<UINT, WPARAM>> m_taken;
};

// Saves what the window shows (its whole window rectangle) as a .bmp file,
// for a person to look at.
bool saveShot(HWND hwnd, const std::string& path);

}  // namespace harness
