// The shell folder tree as a user works it: labels read back from the
// control, clicks on labels and expand buttons, right clicks. Each action is
// posted to the tree and handled before it returns, inside whatever modal
// loop runs.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog.h"
#include "harness.h"

namespace tree {

// A dialog step stopped by a fatal failure closes its dialog on the way out,
// so the test fails instead of waiting on a dialog that no step answers.
class EscapeOnFatal {
public:
    explicit EscapeOnFatal(const harness::Dialog& d) : m_d(d) {}
    ~EscapeOnFatal()
    {
        if (::testing::Test::HasFatalFailure())
            m_d.key(VK_ESCAPE);
    }

private:
    const harness::Dialog& m_d;
};

inline std::string label(HWND tree, HTREEITEM item)
{
    char text[300] = "";
    TVITEMA tvi{};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = text;
    tvi.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&tvi);
    return text;
}

inline HTREEITEM next(HWND tree, HTREEITEM item, UINT code)
{
    return (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, code, (LPARAM)item);
}

inline HTREEITEM root(HWND tree) { return next(tree, nullptr, TVGN_ROOT); }
inline HTREEITEM selected(HWND tree) { return next(tree, nullptr, TVGN_CARET); }

// The children's labels in tree order; the top level for no parent.
inline std::vector<std::string> children(HWND tree, HTREEITEM parent)
{
    std::vector<std::string> out;
    for (HTREEITEM h = parent ? next(tree, parent, TVGN_CHILD) : root(tree); h; h = next(tree, h, TVGN_NEXT))
        out.push_back(label(tree, h));
    return out;
}

inline HTREEITEM child(HWND tree, HTREEITEM parent, const std::string& text)
{
    for (HTREEITEM h = parent ? next(tree, parent, TVGN_CHILD) : root(tree); h; h = next(tree, h, TVGN_NEXT))
        if (label(tree, h) == text)
            return h;
    return nullptr;
}

inline UINT state(HWND tree, HTREEITEM item, UINT mask)
{
    return (UINT)SendMessageA(tree, TVM_GETITEMSTATE, (WPARAM)item, mask);
}

// The expand button the control draws: 1 before the children are listed.
inline int childrenMark(HWND tree, HTREEITEM item)
{
    TVITEMA tvi{};
    tvi.mask = TVIF_CHILDREN;
    tvi.hItem = item;
    SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&tvi);
    return tvi.cChildren;
}

inline void handled(HWND tree)
{
    harness::pumpUntil([tree] {
        MSG m;
        return !PeekMessageA(&m, tree, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE);
    });
}

inline void post(HWND tree, POINT p, UINT down, UINT up, WPARAM keys)
{
    POINT screen = p;
    ClientToScreen(tree, &screen);
    SetCursorPos(screen.x, screen.y);
    // The mouse comes to the point before it clicks there; a move still on
    // its way from an earlier place would look like a drag to the tree.
    PostMessageA(tree, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    handled(tree);
    PostMessageA(tree, down, keys, MAKELPARAM(p.x, p.y));
    PostMessageA(tree, up, 0, MAKELPARAM(p.x, p.y));
    handled(tree);
}

// The label's rectangle in the tree's client area.
inline RECT labelRect(HWND tree, HTREEITEM item)
{
    // The item goes in, the rectangle comes out.
    RECT r{};
    memcpy(&r, &item, sizeof item);
    SendMessageA(tree, TVM_GETITEMRECT, TRUE, (LPARAM)&r);
    return r;
}

// The middle of what shows of the item's label, scrolled into view as a user
// scrolls: a label wider than the tree is clicked where it can be seen.
inline POINT labelPoint(HWND tree, HTREEITEM item)
{
    SendMessageA(tree, TVM_ENSUREVISIBLE, 0, (LPARAM)item);
    RECT r = labelRect(tree, item), client;
    GetClientRect(tree, &client);
    IntersectRect(&r, &r, &client);
    return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

inline void click(HWND tree, HTREEITEM item) { post(tree, labelPoint(tree, item), WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON); }

inline void rightClickAt(HWND tree, POINT p) { post(tree, p, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON); }

inline void rightClick(HWND tree, HTREEITEM item) { rightClickAt(tree, labelPoint(tree, item)); }

// The expand button left of the item, found as the eye finds it.
inline bool clickButton(HWND tree, HTREEITEM item)
{
    POINT p = labelPoint(tree, item);
    for (int x = 0; x < p.x; ++x) {
        TVHITTESTINFO hit{};
        hit.pt = { x, p.y };
        if ((HTREEITEM)SendMessageA(tree, TVM_HITTEST, 0, (LPARAM)&hit) == item && (hit.flags & TVHT_ONITEMBUTTON)) {
            post(tree, hit.pt, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
            return true;
        }
    }
    return false;
}

// The drive's item under "我的电脑": its label ends in the drive, "(C:)".
inline HTREEITEM driveItem(HWND tree, const std::string& drive)
{
    HTREEITEM pc = child(tree, nullptr, "我的电脑");
    if (!pc)
        return nullptr;
    if (selected(tree) != pc)
        click(tree, pc);
    const std::string tail = "(" + drive + ")";
    for (HTREEITEM h = next(tree, pc, TVGN_CHILD); h; h = next(tree, h, TVGN_NEXT)) {
        std::string text = label(tree, h);
        if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
            return h;
    }
    return nullptr;
}

// Clicks down the folders of a path as a user does: a Z: path from the
// top-level item "/" (Wine's root folder, the first of its desktop), any
// other drive from its item under "我的电脑"; the item reached, or null.
inline HTREEITEM walkTo(HWND tree, const std::string& path)
{
    std::vector<std::string> parts = harness::pathParts(path);
    if (parts.empty() || parts[0].size() != 2 || parts[0][1] != ':')
        return nullptr;
    HTREEITEM item = parts[0] == "Z:" ? child(tree, nullptr, "/") : driveItem(tree, parts[0]);
    // A click on the item already selected would start editing its label.
    if (item && selected(tree) != item)
        click(tree, item);
    for (size_t i = 1; item && i < parts.size(); ++i) {
        item = child(tree, item, parts[i]);
        if (item)
            click(tree, item);
    }
    return item;
}

}  // namespace tree
