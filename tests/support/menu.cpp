/*
 * Polls the thread with a timer until a popup menu shows, records its items and answers it with
 * posted keys. The menu's own tracking loop dispatches the timer, so the tick runs while the code
 * that opened the menu is still blocked. The timer callback carries no object, so it finds the
 * live driver through a static pointer.
 */
#include "menu.h"

#include <string.h>

#include "dialog.h"
#include "shots.h"

namespace harness {

namespace {

MenuDriver* s_menuDriver = nullptr;

BOOL CALLBACK findMenu(HWND hwnd, LPARAM found)
{
    char name[16];
    // "#32768" is the system's window class for menus.
    if (IsWindowVisible(hwnd) && GetClassNameA(hwnd, name, sizeof name) && strcmp(name, "#32768") == 0) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

void press(HWND hwnd, UINT vk)
{
    PostMessageA(hwnd, WM_KEYDOWN, vk, 1);
    PostMessageA(hwnd, WM_KEYUP, vk, 0xC0000001);
}

}  // namespace

MenuDriver::MenuDriver(UINT choose) : m_choose(choose)
{
    s_menuDriver = this;
    m_timer = SetTimer(nullptr, 0, 10, onTick);
}

MenuDriver::~MenuDriver()
{
    KillTimer(nullptr, m_timer);
    s_menuDriver = nullptr;
}

std::vector<std::string> MenuDriver::texts() const
{
    std::vector<std::string> out;
    for (const MenuItem& item : m_items)
        out.push_back(item.text);
    return out;
}

void CALLBACK MenuDriver::onTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_menuDriver)
        s_menuDriver->tick();
}

void MenuDriver::tick()
{
    if (m_shown)
        return;
    HWND menuWnd = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findMenu, (LPARAM)&menuWnd);
    if (!menuWnd)
        return;
    HMENU menu = (HMENU)SendMessageA(menuWnd, MN_GETHMENU, 0, 0);
    if (!menu)
        return;
    // Set before the work below, so that a tick arriving meanwhile or later does not answer again.
    m_shown = true;
    modalProgress(menuWnd);
    int chosenAt = -1;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        char text[256] = "";
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        UINT id = GetMenuItemID(menu, i);
        m_items.push_back({ id, text });
        if (m_choose && id == m_choose)
            chosenAt = i;
    }
    if (!m_shot.empty())
        saveWindowPng(menuWnd, m_shot);
    if (chosenAt < 0) {
        press(menuWnd, VK_ESCAPE);
        return;
    }
    // No item is highlighted at first, so position 2 gets three Downs.
    for (int i = 0; i <= chosenAt; ++i)
        press(menuWnd, VK_DOWN);
    press(menuWnd, VK_RETURN);
}

}  // namespace harness
