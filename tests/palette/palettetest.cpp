/*
 * Gives the palette tests their means of driving and observing the module. Parsed menu lists and
 * logged assertions become plain text that a test can compare, and a painted window becomes counts
 * of coloured pixels. ModuleCopy lays out a private folder from which the module is loaded, with
 * chosen pieces left out. Page builds the module's dialog inside a frame window through an
 * exported constructor, so the module must stay loaded for as long as the Page lives.
 */
#include "palettetest.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include "acui.h"
#include "adui.h"
#include "harness.h"
#include "input.h"
#include "hostcore.h"

namespace palettetest {

namespace {
// Null becomes "~", which keeps it apart from an empty string in the dump.
std::string text(const OwnedText& t) { return t ? std::string(t.get()) : "~"; }

// The constructor is called through a plain pointer, so the type spells out the member calling
// convention and passes the object explicitly.
typedef void(__attribute__((thiscall)) * PageConstructor)(void* self, CWnd* parent);

const ULONG_PTR kOurs = 0x4B56;

// Swallows mouse moves that lack the tag set by mouseMove(), so a stray move of the real pointer
// cannot disturb a test. Other messages, and negative codes as the hook rules demand, are passed
// on.
LRESULT CALLBACK onlyOurs(int code, WPARAM wParam, LPARAM lParam)
{
    auto* info = (MOUSEHOOKSTRUCT*)lParam;
    if (code >= 0 && wParam == WM_MOUSEMOVE && info->dwExtraInfo != kOurs)
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

void mouseMove(HWND hwnd, int x, int y)
{
    POINT at = { x, y };
    ClientToScreen(hwnd, &at);
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    // Absolute moves count 65536 steps across the screen, and adding half the width rounds to the
    // nearest step. On a screen 1920 wide, x = 102 gives 3482, which scales back to just over 102;
    // plain division would give 3481 and fall one pixel short.
    in.mi.dx = (at.x * 65536 + cx / 2) / cx;
    in.mi.dy = (at.y * 65536 + cy / 2) / cy;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in.mi.dwExtraInfo = kOurs;
    HHOOK hook = SetWindowsHookExA(WH_MOUSE, onlyOurs, nullptr, GetCurrentThreadId());
    // The move is the window's (or its capture's, inside the same window):
    // one that went elsewhere would make a hover that did not come look
    // like one that was never meant to.
    harness::InputWatch watch(GetAncestor(hwnd, GA_ROOT));
    SendInput(1, &in, sizeof in);
    EXPECT_TRUE(harness::pumpUntilPointerAt(at));
    EXPECT_TRUE(harness::pumpUntil([&] { return watch.taken(WM_MOUSEMOVE) + watch.taken(WM_NCMOUSEMOVE) > 0; }))
        << "the move to " << at.x << "," << at.y << " went to another window";
    UnhookWindowsHookEx(hook);
}

std::string dump(const PaletteBarList& list)
{
    std::string out;
    for (const auto& bar : list) {
        out += "[" + text(bar->m_barName) + "]\n";
        for (const auto& item : bar->m_itemArray)
            out += "  " + text(item->m_caption) + "|" + text(item->m_command) + "|" + text(item->m_prompt) + "|" +
                   (item->m_enabled ? "on" : "off") + "|" + std::to_string(item->m_kind) + "|" +
                   text(item->m_imageName) + "|" + text(item->m_extra) + "\n";
    }
    return out;
}

Ink inkOf(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    // Forces the paint to finish before the pixels are read.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(hwnd);
    std::vector<DWORD> pixels = harness::grabPixels(dc, 0, 0, r.right, r.bottom);
    ReleaseDC(hwnd, dc);
    Ink ink;
    for (DWORD p : pixels) {
        // A channel must lead both others by more than 40, so greys count as neither and no pixel
        // counts as both: (100, 150, 100) is green, (100, 130, 100) is not.
        int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
        ink.green += green > red + 40 && green > blue + 40;
        ink.blue += blue > red + 40 && blue > green + 40;
    }
    return ink;
}

std::vector<std::string> assertionsSeen()
{
    std::vector<std::string> seen;
    for (const host::AssertRecord& r : host::assertions())
        seen.push_back(r.expr + "@" + r.file);
    return seen;
}

ModuleCopy::ModuleCopy(const std::string& name, const char* menu, Libraries libraries)
    : m_dir(harness::freshDir(name))
{
    auto copy = [&](const char* file) {
        EXPECT_TRUE(CopyFileA(harness::distPath(file).c_str(), (m_dir + "\\" + file).c_str(), FALSE)) << file;
    };
    copy("palette.arx");
    if (libraries != kNoResAcad)
        copy("ResAcad.dll");
    if (libraries != kNoResThis)
        copy("ResThis.dll");
    // A null menu leaves the file out, while an empty string would create an empty one.
    if (menu)
        harness::writeFile(m_dir + "\\menu.dat", menu);
}

ModuleCopy::~ModuleCopy()
{
    if (m_module)
        FreeLibrary(m_module);
}

HMODULE ModuleCopy::load()
{
    // Null when the module refuses to load. Call it once per copy, as the destructor releases a
    // single reference.
    m_module = LoadLibraryA((m_dir + "\\palette.arx").c_str());
    return m_module;
}

LRESULT PageFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACAD_KEEPFOCUS)
        return TRUE;
    return CWnd::WindowProc(message, wParam, lParam);
}

Page::Page(HMODULE palette) : m_palette(palette)
{
    RECT r = { 40, 40, 40 + kWidth, 40 + kHeight };
    // Grows the rectangle by the caption and borders so that the client area is exactly the page's
    // size.
    AdjustWindowRect(&r, WS_POPUP | WS_CAPTION, FALSE);
    // Above the host's frame, as the bar inside it is: the host activates
    // its frame whenever it takes the focus back to its command line.
    m_frame.CreateEx(WS_EX_TOPMOST, AfxWndClassName(), "palette", WS_POPUP | WS_CAPTION | WS_VISIBLE, r.left, r.top,
                     r.right - r.left, r.bottom - r.top, host::mainFrame(), nullptr);
    auto construct = (PageConstructor)GetProcAddress(palette, "_ZN7CCmdDlgC1EP4CWnd");
    // Builds the dialog in place in m_room, so dlg() is usable only from here on.
    construct(m_room, nullptr);
    // As hubbar does: its own resources current while the page is created.
    {
        CAcModuleResourceOverride resources(palette);
        dlg()->Create(200, &m_frame);
    }
    dlg()->EnableWindow(TRUE);
    dlg()->MoveWindow(0, 0, kWidth, kHeight);
    dlg()->ShowWindow(SW_SHOW);
    UpdateWindow(m_frame.m_hWnd);
}

Page::~Page()
{
    // The window goes while its object is still alive. The destructor is then called by hand
    // because the object sits in m_room and is never deleted, and the parent frame goes last.
    dlg()->DestroyWindow();
    dlg()->~CCmdDlg();
    m_frame.DestroyWindow();
}

HWND Page::buttonSet() const
{
    HWND page = reinterpret_cast<const CCmdDlg*>(m_room)->m_hWnd;
    return GetWindow(page, GW_CHILD);
}

HWND Page::button(int i) const { return GetDlgItem(buttonSet(), 200 + i); }

std::string Page::text(int i) const
{
    // Stays empty if there is no such button; longer captions are cut to 255 characters.
    char buf[256] = "";
    GetWindowTextA(button(i), buf, sizeof buf);
    return buf;
}

}  // namespace palettetest
