/*
 * Queues mouse and keyboard events with SendInput, then checks what became of them on the screen
 * or in the thread's message queue. Clicks and moves meet in sendMouse, which maps the client
 * point to the screen and, for clicks, waits out a possible double-click and settles the pointer
 * before the buttons follow. The screen checks compare a window's own pixels with the screen's at
 * the same place. InputWatch objects share one message hook, set by the first watch and removed
 * with the last.
 */
#include "input.h"

#include "harness.h"
#include "hostprocess.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

namespace harness {

namespace {

// Where and when each button (left, right) last went down.
struct Press {
    // While false, the other two fields describe no press and are not consulted.
    bool made = false;
    POINT at;
    DWORD time;
};
// Left is 0, right is 1. Kept for the life of the process, so a press made by an earlier test
// still counts against the next one.
Press s_press[2];

Press& pressOf(DWORD button) { return s_press[button == MOUSEEVENTF_RIGHTDOWN ? 1 : 0]; }

// A press close to the last one of its button, within the double-click
// time, would make the system report the pair as a double-click (a press
// on a disabled window between does not part them): a click a test means
// as the first of its own waits until that time is over, as a user's would.
void waitOutDoubleClick(POINT screen, DWORD button)
{
    const Press& last = pressOf(button);
    // The double-click rectangle is centred on the earlier press, hence the halves: with a width
    // of 4, a press 2 pixels away still waits and one 3 pixels away does not.
    if (!last.made || abs(screen.x - last.at.x) > GetSystemMetrics(SM_CXDOUBLECLK) / 2 ||
        abs(screen.y - last.at.y) > GetSystemMetrics(SM_CYDOUBLECLK) / 2)
        return;
    UINT span = GetDoubleClickTime();
    DWORD since = last.time;
    // The unsigned difference survives the wrap of the tick count: since 0xFFFFFFF0 and now 0x10
    // give 32 ms. The bound lies a second above the span, so that normally the condition ends the
    // wait.
    pumpUntil([span, since] { return GetTickCount() - since > span; }, (int)span + 1000);
}

// Absolute coordinates divide the primary screen into 65536 steps each way. Half the screen size
// is added before dividing: on a 1920 wide screen, x = 100 gives (6553600 + 960) / 1920 = 3413.
INPUT mouseAt(POINT screen, DWORD flags)
{
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    INPUT e{};
    e.type = INPUT_MOUSE;
    e.mi.dx = (screen.x * 65536 + cx / 2) / cx;
    e.mi.dy = (screen.y * 65536 + cy / 2) / cy;
    e.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return e;
}

// An empty button list is a plain move and skips the waiting. Otherwise the first flag must be the
// press, as it selects the slot in s_press.
void sendMouse(HWND hwnd, int x, int y, std::initializer_list<DWORD> buttons)
{
    POINT pt{ x, y };
    ClientToScreen(hwnd, &pt);
    if (buttons.size()) {
        waitOutDoubleClick(pt, *buttons.begin());
        // Wine tells a window's thread of a window that appeared or went
        // under the pointer when that thread next reads the display's
        // events, as a move to wherever the pointer then was: such a move
        // between a press and its release would make the click a drag, or
        // put the press elsewhere. The pointer goes to the spot first and
        // the window's thread takes that in before the buttons follow,
        // each of which carries the spot too.
        INPUT move = mouseAt(pt, 0);
        SendInput(1, &move, sizeof(INPUT));
        pumpUntilPointerAt(pt);
        // The pump before this sees only the calling thread's queue; the window may belong to
        // another process, whose thread has to catch up as well.
        waitUntilAnswered(hwnd);
    }
    // One SendInput call keeps other input from slipping in between the events: a click is three
    // of them, a double-click five.
    std::vector<INPUT> in{ mouseAt(pt, 0) };
    for (DWORD b : buttons)
        in.push_back(mouseAt(pt, b));
    SendInput((UINT)in.size(), in.data(), sizeof(INPUT));
    // Timed after sending, so the stamp is never earlier than the press and the next wait is not
    // cut short.
    if (buttons.size())
        pressOf(*buttons.begin()) = { true, pt, GetTickCount() };
}

}  // namespace

// The system may refuse the foreground to a process, so the result is read back instead of taken
// from the calls.
bool bringToFront(HWND hwnd)
{
    HWND top = GetAncestor(hwnd, GA_ROOT);
    SetForegroundWindow(top);
    SetActiveWindow(top);
    return GetForegroundWindow() == top;
}

void mouseMove(HWND hwnd, int x, int y) { sendMouse(hwnd, x, y, {}); }

void parkPointer()
{
    POINT corner = { GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1 };
    // The desktop window's client coordinates are screen coordinates, so the corner passes through
    // ClientToScreen unchanged.
    sendMouse(GetDesktopWindow(), corner.x, corner.y, {});
    pumpUntilPointerAt(corner);
}

bool pumpUntilPointerAt(POINT screen)
{
    // Both conditions must hold in the same look: the position can be right while the move message
    // still waits in the queue.
    return pumpUntil([&] {
        POINT p;
        MSG m;
        GetCursorPos(&p);
        // The screen's 65536 steps land within a pixel of the point.
        return abs(p.x - screen.x) <= 1 && abs(p.y - screen.y) <= 1 &&
               !PeekMessageA(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE);
    });
}

void click(HWND hwnd, int x, int y) { sendMouse(hwnd, x, y, { MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP }); }

void rightClick(HWND hwnd, int x, int y) { sendMouse(hwnd, x, y, { MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP }); }

void doubleClick(HWND hwnd, int x, int y)
{
    // All four button events go in one batch, so the double-click wait runs before the first press
    // only and not between the two.
    sendMouse(hwnd, x, y,
              { MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP });
}

void keys(std::initializer_list<WORD> vks)
{
    std::vector<INPUT> in;
    for (WORD vk : vks) {
        INPUT e{};
        e.type = INPUT_KEYBOARD;
        e.ki.wVk = vk;
        e.ki.wScan = (WORD)MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
        in.push_back(e);
    }
    // The iterator steps back while wVk is filled and the scan code then reads the same key, so
    // those two lines must keep their order.
    for (auto it = vks.end(); it != vks.begin();) {
        INPUT e{};
        e.type = INPUT_KEYBOARD;
        e.ki.wVk = *--it;
        e.ki.wScan = (WORD)MapVirtualKeyA(*it, MAPVK_VK_TO_VSC);
        e.ki.dwFlags = KEYEVENTF_KEYUP;
        in.push_back(e);
    }
    SendInput((UINT)in.size(), in.data(), sizeof(INPUT));
}

void typeKeys(const std::string& text)
{
    for (char c : text) {
        // Letters and digits have their uppercase ASCII code as virtual key. Punctuation does not:
        // the code of a full stop, 0x2E, would press VK_DELETE, hence the explicit cases.
        WORD vk = c == '\n' ? VK_RETURN : c == '\x1b' ? VK_ESCAPE : c == ' ' ? VK_SPACE : c == ',' ? VK_OEM_COMMA
                : c == '.' ? VK_OEM_PERIOD : (WORD)(BYTE)toupper((BYTE)c);
        keys({ vk });
    }
}

void typeText(const std::string& utf8)
{
    // The length is passed, so no terminator is counted; empty text gives 0 and sends nothing.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), &wide[0], n);
    for (wchar_t c : wide) {
        INPUT in[2] = {};
        for (INPUT& e : in) {
            e.type = INPUT_KEYBOARD;
            // wVk stays 0, as KEYEVENTF_UNICODE requires. A character outside the basic plane goes
            // out as its two surrogates, one after the other.
            e.ki.wScan = c;
            e.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof(INPUT));
    }
}

COLORREF pixel(HWND hwnd, int x, int y)
{
    // Runs a pending WM_PAINT first, so the colour is not one from before the last change.
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

std::vector<DWORD> grabPixels(HDC dc, int x, int y, int w, int h)
{
    std::vector<DWORD> out((size_t)w * h);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A negative height puts the top row first. At 32 bits a pixel the rows have no padding, so
    // one index runs through all of them.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp)
        return {};
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bmp);
    BOOL copied = BitBlt(mem, 0, 0, w, h, dc, x, y, SRCCOPY);
    // GDI may batch the copy; the bits may only be read directly once it is flushed.
    GdiFlush();
    // The top byte carries no colour and may differ between two sources, which would spoil a
    // comparison.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = ((const DWORD*)bits)[i] & 0xFFFFFF;
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
    if (!copied)
        return {};
    return out;
}

bool pumpUntilOnScreen(HWND hwnd, int boundMs)
{
    return pumpUntil([hwnd] {
        RECT r, screen = { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) }, seen;
        GetWindowRect(hwnd, &r);
        // A window wholly off the screen has nothing to compare and counts as shown.
        if (!IntersectRect(&seen, &r, &screen))
            return true;
        int w = seen.right - seen.left, h = seen.bottom - seen.top;
        HDC own = GetWindowDC(hwnd);
        // The window's device context starts at its top left corner: for a window at x = -20 the
        // visible part begins at 20 in it.
        std::vector<DWORD> painted = grabPixels(own, seen.left - r.left, seen.top - r.top, w, h);
        ReleaseDC(hwnd, own);
        HDC dc = GetDC(nullptr);
        std::vector<DWORD> shown = grabPixels(dc, seen.left, seen.top, w, h);
        ReleaseDC(nullptr, dc);
        return painted == shown;
    }, boundMs);
}

namespace {

// Not owned: each watch adds itself when constructed and removes itself when destroyed.
std::vector<InputWatch*> s_watches;
HHOOK s_getMessageHook = nullptr;

bool isInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

}  // namespace

InputWatch::InputWatch(HWND hwnd) : m_hwnd(hwnd)
{
    // The hook covers the constructing thread only, so messages taken by other threads are not
    // counted.
    if (s_watches.empty())
        s_getMessageHook = SetWindowsHookExA(WH_GETMESSAGE, onGetMessage, nullptr, GetCurrentThreadId());
    s_watches.push_back(this);
}

InputWatch::~InputWatch()
{
    s_watches.erase(std::find(s_watches.begin(), s_watches.end(), this));
    if (s_watches.empty() && s_getMessageHook) {
        UnhookWindowsHookEx(s_getMessageHook);
        s_getMessageHook = nullptr;
    }
}

LRESULT CALLBACK InputWatch::onGetMessage(int code, WPARAM removed, LPARAM lParam)
{
    // A look that leaves the message in the queue takes nothing.
    const MSG* msg = (const MSG*)lParam;
    if (code == HC_ACTION && removed == PM_REMOVE && isInput(msg->message)) {
        // With nested windows watched, one message is recorded in several watches.
        for (InputWatch* w : s_watches)
            if (msg->hwnd == w->m_hwnd || IsChild(w->m_hwnd, msg->hwnd))
                w->m_taken.emplace_back(msg->message, msg->wParam);
    }
    return CallNextHookEx(s_getMessageHook, code, removed, lParam);
}

int InputWatch::taken(UINT message, WPARAM wParam) const
{
    return (int)std::count_if(m_taken.begin(), m_taken.end(), [&](const std::pair<UINT, WPARAM>& t) {
        return t.first == message && (wParam == kAnyWParam || t.second == wParam);
    });
}

// The count runs from the watch's start, not from this call: to wait for a second WM_LBUTTONUP,
// pass 2.
bool InputWatch::pumpUntilTaken(UINT message, WPARAM wParam, int count, int boundMs)
{
    DWORD start = GetTickCount();
    if (!pumpUntil([&] { return taken(message, wParam) >= count; }, boundMs))
        return false;
    // Handling gets what is left of the bound, at least 1 ms: 5000 with 1200 used leaves 3800.
    return pumpUntilHandled(std::max(1, boundMs - (int)(GetTickCount() - start)));
}

std::string InputWatch::takenText() const
{
    std::string text = "taken:";
    char one[40];
    for (const auto& t : m_taken) {
        // A WM_LBUTTONUP without keys reads " 0202/0".
        snprintf(one, sizeof one, " %04X/%X", t.first, (unsigned)t.second);
        text += one;
    }
    return text;
}

bool saveShot(HWND hwnd, const std::string& path)
{
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The result is ignored: a window that stays covered is still saved, as the screen shows it.
    pumpUntilOnScreen(hwnd);
    RECT r;
    GetWindowRect(hwnd, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    BITMAPINFOHEADER bi{};
    bi.biSize = sizeof bi;
    bi.biWidth = w;
    bi.biHeight = -h;   // top down
    bi.biPlanes = 1;
    bi.biBitCount = 24;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateDIBSection(screen, (BITMAPINFO*)&bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    // Rows of a .bmp are padded to 4 bytes: 101 pixels take 303 bytes, rounded up to 304.
    DWORD stride = ((DWORD)w * 3 + 3) & ~3u, size = stride * h;
    BITMAPFILEHEADER fh{ 0x4D42, (DWORD)(sizeof fh + sizeof bi + size), 0, 0, sizeof fh + sizeof bi };
    bool ok = false;
    if (FILE* f = fopen(path.c_str(), "wb")) {
        ok = fwrite(&fh, sizeof fh, 1, f) == 1 && fwrite(&bi, sizeof bi, 1, f) == 1 &&
             fwrite(bits, size, 1, f) == 1;
        fclose(f);
    }
    DeleteObject(bmp);
    return ok;
}

}  // namespace harness
