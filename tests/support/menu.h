// Answering popup menus from inside their own tracking loops, as a user would.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace harness {

// One item of a popup as it was shown.
struct MenuItem {
    UINT id;
    std::string text;
};

// Watches for the next popup menu of this thread. When it shows, its items
// are recorded and the item with the chosen id is picked with the arrow
// keys and Enter; with id 0, or an id the popup does not hold, the menu is
// dismissed with Escape. One driver at a time.
class MenuDriver {
public:
    explicit MenuDriver(UINT choose);
    ~MenuDriver();
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    // With KV_SHOTS set, the popup is saved as name.png when it shows.
    void shootAs(const std::string& name) { m_shot = name; }
    bool shown() const { return m_shown; }
    const std::vector<MenuItem>& items() const { return m_items; }
    std::vector<std::string> texts() const;

private:
    static void CALLBACK onTick(HWND, UINT, UINT_PTR, DWORD);
    void tick();

    UINT m_choose;
    std::string m_shot;
    bool m_shown = false;
    std::vector<MenuItem> m_items;
    UINT_PTR m_timer = 0;
};

}  // namespace harness
