#include "dialog.h"

#include <gtest/gtest.h>
#include <string.h>

#include "hostcore.h"

namespace harness {

namespace {

DialogDriver* s_driver = nullptr;

bool isDialog(HWND hwnd)
{
    char name[16];
    return GetClassNameA(hwnd, name, sizeof name) && strcmp(name, "#32770") == 0;
}

std::string textOf(HWND hwnd)
{
    int n = GetWindowTextLengthA(hwnd);
    std::string text(n + 1, '\0');
    n = GetWindowTextA(hwnd, &text[0], n + 1);
    text.resize(n > 0 ? n : 0);
    return text;
}

BOOL CALLBACK findTop(HWND hwnd, LPARAM found)
{
    if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && isDialog(hwnd)) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

bool isMenu(HWND hwnd)
{
    char name[16];
    return GetClassNameA(hwnd, name, sizeof name) && strcmp(name, "#32768") == 0;
}

BOOL CALLBACK findMenu(HWND hwnd, LPARAM found)
{
    if (IsWindowVisible(hwnd) && isMenu(hwnd)) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A dialog some modal loop runs for: its owner, or with no owner the main
// frame (a task-modal box), is disabled while it shows.
bool isModal(HWND dialog)
{
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (!owner)
        owner = host::mainFrame();
    return owner && !IsWindowEnabled(owner);
}

struct ModalWatch {
    int boundMs = 0;
    UINT_PTR timer = 0;
    HWND seen = nullptr;
    DWORD since = 0;
    int closing = 0;
};

ModalWatch s_watch;

void CALLBACK onWatch(HWND, UINT, UINT_PTR, DWORD)
{
    // A step waits with bounds of its own.
    if (s_driver && s_driver->busy())
        return;
    HWND menu = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findMenu, reinterpret_cast<LPARAM>(&menu));
    HWND top = menu ? menu : topDialog();
    if (top && !menu && !isModal(top))
        top = nullptr;
    DWORD now = GetTickCount();
    if (top != s_watch.seen) {
        s_watch.seen = top;
        s_watch.since = now;
        s_watch.closing = 0;
        return;
    }
    if (!top || (int)(now - s_watch.since) < s_watch.boundMs)
        return;
    s_watch.since = now;
    if (s_watch.closing++ == 0) {
        ADD_FAILURE() << (menu ? "a popup menu" : "the dialog \"" + textOf(top) + "\"") << " stayed open "
                      << s_watch.boundMs << " ms with nothing answering it; it is closed";
    }
    if (menu)
        EndMenu();
    else if (s_watch.closing == 1)
        PostMessageA(top, WM_COMMAND, IDCANCEL, 0);
    else
        DestroyWindow(top);
}

}  // namespace

int watchModalWindows(int boundMs)
{
    int old = s_watch.boundMs;
    s_watch.boundMs = boundMs;
    if (!s_watch.timer)
        s_watch.timer = SetTimer(nullptr, 0, 50, onWatch);
    return old;
}

void modalProgress(HWND hwnd)
{
    if (hwnd == s_watch.seen)
        s_watch.since = GetTickCount();
}

std::string Dialog::caption() const { return textOf(m_hwnd); }

HWND Dialog::item(int id) const { return GetDlgItem(m_hwnd, id); }

std::string Dialog::itemText(int id) const
{
    HWND h = item(id);
    return h ? textOf(h) : std::string();
}

std::vector<std::string> Dialog::comboTexts(int id) const
{
    std::vector<std::string> texts;
    HWND combo = item(id);
    int n = combo ? (int)SendMessageA(combo, CB_GETCOUNT, 0, 0) : 0;
    for (int i = 0; i < n; ++i) {
        // Room for a double-byte character per character counted.
        std::string text(2 * (size_t)SendMessageA(combo, CB_GETLBTEXTLEN, i, 0) + 2, '\0');
        SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)&text[0]);
        texts.push_back(text.c_str());
    }
    return texts;
}

RECT Dialog::clientRect() const
{
    RECT r{};
    GetClientRect(m_hwnd, &r);
    return r;
}

RECT Dialog::itemRect(int id) const
{
    RECT r{};
    if (HWND h = item(id)) {
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
}

int Dialog::focusId() const
{
    HWND focus = GetFocus();
    if (!focus || !IsChild(m_hwnd, focus))
        return 0;
    while (GetParent(focus) != m_hwnd)
        focus = GetParent(focus);
    return GetDlgCtrlID(focus);
}

void Dialog::click(int id) const { PostMessageA(item(id), BM_CLICK, 0, 0); }

void Dialog::key(UINT vk) const
{
    HWND target = GetFocus();
    if (!target || (target != m_hwnd && !IsChild(m_hwnd, target)))
        target = m_hwnd;
    LPARAM scan = (LPARAM)MapVirtualKeyA(vk, MAPVK_VK_TO_VSC) << 16;
    PostMessageA(target, WM_KEYDOWN, vk, scan | 1);
    PostMessageA(target, WM_KEYUP, vk, scan | 1 | 0xC0000000);
}

void Dialog::postTimer(UINT_PTR id) const { PostMessageA(m_hwnd, WM_TIMER, id, 0); }

HWND topDialog()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findTop, reinterpret_cast<LPARAM>(&found));
    return found;
}

DialogDriver::DialogDriver()
{
    s_driver = this;
    m_timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, onTick);
    m_hook = SetWindowsHookExA(WH_CBT, onCbt, nullptr, GetCurrentThreadId());
}

DialogDriver::~DialogDriver()
{
    KillTimer(nullptr, m_timer);
    UnhookWindowsHookEx(m_hook);
    s_driver = nullptr;
}

DialogDriver& DialogDriver::then(Step step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

DialogDriver& DialogDriver::answerRest(int id)
{
    m_answer = id;
    return *this;
}

void CALLBACK DialogDriver::onTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_driver)
        s_driver->tick();
}

void DialogDriver::tick()
{
    // A step that runs a modal loop of its own runs no step inside it.
    if (m_inStep)
        return;
    HWND top = topDialog();
    if (!top)
        return;
    m_inStep = true;
    // Nothing goes back into USER32 by exception.
    try {
        if (m_next < m_steps.size()) {
            m_steps[m_next++](Dialog(top));
            modalProgress(top);
        } else if (m_answer) {
            Dialog(top).click(m_answer);
        }
    } catch (...) {
        ADD_FAILURE() << "a dialog step threw";
    }
    m_inStep = false;
}

LRESULT CALLBACK DialogDriver::onCbt(int code, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = (HWND)wParam;
    if (code == HCBT_DESTROYWND && s_driver && isDialog(hwnd)) {
        DialogRecord record;
        record.caption = textOf(hwnd);
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            record.texts[GetDlgCtrlID(child)] = textOf(child);
            if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                record.icons[GetDlgCtrlID(child)] = (HICON)SendMessageA(child, STM_GETICON, 0, 0);
        }
        s_driver->m_closed.push_back(std::move(record));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace harness
