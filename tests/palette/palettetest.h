// What the palette tests share: a copy of the palette module in a folder of
// its own with a menu file of the test's, and its page made as hubbar makes it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "CmdDlg.h"
#include "paletteStruct.h"

namespace palettetest {

// The records of a bar list, one line each:
// "[name]" for a bar, "  caption|command|prompt|on/off|kind|image|extra" for
// an item; "~" stands for a missing text.
std::string dump(const PaletteBarList& list);

// One real mouse move (SendInput) to a client point of the window, handled.
// Wine follows every change of capture with a move of its own at the
// pointer; a mouse hook drops those, so that each move is one message.
void mouseMove(HWND hwnd, int x, int y);

// The pixels of the window's client area, repainted, whose hue is plainly
// green or plainly blue: the ink of a caption in that colour, whatever its
// edges blend with the grey face.
struct Ink {
    int green = 0, blue = 0;
};
Ink inkOf(HWND hwnd);

// The host's assertions since the last clearAssertions, as "expr@file".
std::vector<std::string> assertionsSeen();

// A folder under the tests folder holding palette.arx and what the test
// puts beside it. The module's globals (its table, the bar it shows) are
// its own, so each copy starts afresh.
class ModuleCopy {
public:
    enum Libraries { kBoth, kNoResThis, kNoResAcad };
    // menu: the bytes of menu.dat; null: no menu file at all.
    ModuleCopy(const std::string& name, const char* menu, Libraries libraries = kBoth);
    ~ModuleCopy();
    ModuleCopy(const ModuleCopy&) = delete;
    ModuleCopy& operator=(const ModuleCopy&) = delete;

    const std::string& dir() const { return m_dir; }
    // LoadLibrary of the copy, as the operating system loads it for hubbar.
    HMODULE load();
    HMODULE module() const { return m_module; }

private:
    std::string m_dir;
    HMODULE m_module = nullptr;
};

// The window that holds the page: like hubbar's bar, it asks the host to
// leave the keyboard focus where the user put it inside.
class PageFrame : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The palette page of a loaded copy, built through the copy's exported
// constructor in room the test reserves (as hubbar reserves it in its bar),
// shown in a top-level window of its own.
class Page {
public:
    enum { kWidth = 160, kHeight = 18 + 25 * 22 + 10 };
    explicit Page(HMODULE palette);
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    CCmdDlg* dlg() { return reinterpret_cast<CCmdDlg*>(m_room); }
    HWND frame() const { return m_frame.m_hWnd; }
    HWND buttonSet() const;
    HWND button(int i) const;   // 0 to 24
    std::string text(int i) const;

private:
    HMODULE m_palette;
    PageFrame m_frame;
    alignas(8) unsigned char m_room[sizeof(CCmdDlg)];
};

}  // namespace palettetest
