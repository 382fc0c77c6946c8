#include "toolbox.h"

#include <commctrl.h>
#include <string.h>

#include <vector>

namespace {

const wchar_t* const kTabLabels[] = { L"菜单命令", L"图库管理", L"工程管理" };

std::string loaderArgs(const std::string& more)
{
    return "/ld \"" + harness::distPath("loader.arx") + "\"" + (more.empty() ? "" : " " + more);
}

std::vector<HWND> childrenOf(HWND parent)
{
    std::vector<HWND> out;
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        out.push_back(h);
    return out;
}

HWND childOfClass(HWND parent, const char* cls) { return FindWindowExA(parent, nullptr, cls, nullptr); }

// Where the tab kit puts its tabs: side by side from two pixels in, each as
// wide as its padding, its 16-pixel icon and its label in the kit's font,
// on a strip at the bottom as high as the taller of text and icon plus
// padding.
struct TabStrip {
    int widths[3];
    int height;
};

TabStrip measureTabs()
{
    TabStrip strip{};
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    lstrcpyW(lf.lfFaceName, L"WenQuanYi Zen Hei Sharp");
    HFONT font = CreateFontIndirectW(&lf);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    strip.height = std::max<int>(tm.tmHeight, 16) + 8;
    for (int i = 0; i < 3; ++i) {
        SIZE size{};
        GetTextExtentPoint32W(dc, kTabLabels[i], lstrlenW(kTabLabels[i]), &size);
        strip.widths[i] = 12 + 16 + 4 + size.cx;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    if (font)
        DeleteObject(font);
    return strip;
}

const char kBarPlace[] = "Software\\CAD Host\\DockBars\\{F74F2ECC-45A2-427D-B103-2A7E9DCB8F9C}";

}  // namespace

Toolbox::FreshBarPlace::FreshBarPlace() { RegDeleteTreeA(HKEY_CURRENT_USER, kBarPlace); }
Toolbox::FreshBarPlace::~FreshBarPlace() { RegDeleteTreeA(HKEY_CURRENT_USER, kBarPlace); }

Toolbox::Toolbox(const std::string& moreArgs) : m_host(loaderArgs(moreArgs))
{
    m_bar = m_host.findChild(nullptr, kBarTitle);
    m_tabWnd = m_bar ? childOfClass(m_bar, "KvTabWnd") : nullptr;
    if (!m_tabWnd)
        return;
    // The pages by what they hold: the project panel its toolbar and tree,
    // the gallery its tree, the palette its buttons.
    for (HWND page : childrenOf(m_tabWnd)) {
        HWND tree = childOfClass(page, "SysTreeView32");
        if (tree && childOfClass(page, "ToolbarWindow32")) {
            m_pages[kProjects] = page;
            m_projectTree = tree;
        } else if (tree) {
            m_pages[kGallery] = page;
            m_galleryTree = tree;
        } else {
            m_pages[kPalette] = page;
        }
    }
    // Keys go to the window in front: the tests' keys wait until it is the host.
    harness::pumpUntil([&] { return harness::bringToFront(m_host.frame()); }, 3000);
}

HWND Toolbox::view() const
{
    for (HWND h : childrenOf(m_host.frame())) {
        if (IsWindowVisible(h) && harness::windowTextUtf8(h).compare(0, 7, "Drawing") == 0)
            return h;
    }
    return nullptr;
}

int Toolbox::shownPage() const
{
    for (int i = 0; i < 3; ++i)
        if (m_pages[i] && IsWindowVisible(m_pages[i]))
            return i;
    return -1;
}

namespace {

BOOL CALLBACK collect(HWND h, LPARAM lp)
{
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    return TRUE;
}

// Every window below the parent, at any depth, in the system's order.
std::vector<HWND> windowsBelow(HWND parent)
{
    std::vector<HWND> out;
    EnumChildWindows(parent, collect, (LPARAM)&out);
    return out;
}

std::vector<HWND> topLevelWindows()
{
    std::vector<HWND> out;
    EnumWindows(collect, (LPARAM)&out);
    return out;
}

// The screen shows the popup's frame: its right column and bottom row in the
// one colour of its border, not the white of the tree it opened over.
bool framedOnScreen(HWND popup)
{
    RECT r;
    GetWindowRect(popup, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w < 2 || h < 2)
        return false;
    HDC screen = GetDC(nullptr);
    std::vector<DWORD> right = harness::grabPixels(screen, r.right - 1, r.top, 1, h);
    std::vector<DWORD> bottom = harness::grabPixels(screen, r.left, r.bottom - 1, w, 1);
    ReleaseDC(nullptr, screen);
    if (right.empty() || bottom.empty())
        return false;
    DWORD edge = right[0];
    auto same = [edge](const std::vector<DWORD>& px) {
        for (DWORD p : px)
            if (p != edge)
                return false;
        return true;
    };
    return edge != 0xFFFFFF && same(right) && same(bottom);
}

// The item the popup shows highlighted on the screen; -1 for none. Its items
// are of one height, as the highlight is, below a frame thinner than one.
int highlightedOnScreen(HWND popup)
{
    RECT client;
    GetClientRect(popup, &client);
    POINT top = { 0, 0 };
    ClientToScreen(popup, &top);
    HDC screen = GetDC(nullptr);
    // Inside the frame and left of the texts, where the highlight is all one
    // colour.
    std::vector<DWORD> column = harness::grabPixels(screen, top.x + 4, top.y, 1, client.bottom);
    ReleaseDC(nullptr, screen);
    COLORREF c = GetSysColor(COLOR_MENUHILIGHT);
    DWORD lit = (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c);
    size_t first = 0;
    while (first < column.size() && column[first] != lit)
        ++first;
    size_t end = first;
    while (end < column.size() && column[end] == lit)
        ++end;
    if (end == first)
        return -1;
    return (int)(first / (end - first));
}

}  // namespace

HWND Toolbox::paletteButton(const char* utf8) const
{
    for (HWND h : windowsBelow(m_pages[kPalette]))
        if (IsWindowVisible(h) && harness::windowTextUtf8(h) == utf8)
            return h;
    return nullptr;
}

int Toolbox::barsTitled(const char* utf8) const
{
    int n = 0;
    for (HWND h : windowsBelow(m_host.frame()))
        n += harness::windowTextUtf8(h) == utf8;
    return n;
}

HWND Toolbox::shownMenu() const
{
    for (HWND h : topLevelWindows()) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        char cls[32] = "";
        GetClassNameA(h, cls, sizeof cls);
        if (pid == m_host.processId() && IsWindowVisible(h) && strcmp(cls, "#32768") == 0)
            return h;
    }
    return nullptr;
}

::testing::AssertionResult Toolbox::chooseInRow(int row, int item)
{
    HWND tree = m_projectTree;
    int h = (int)SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0);
    harness::rightClick(tree, 60, row * h + h / 2);
    HWND menu = nullptr;
    if (!harness::pumpUntil([&] { return (menu = shownMenu()) != nullptr; }, 3000))
        return ::testing::AssertionFailure() << "no menu for row " << row;
    if (!harness::pumpUntil([&] { return framedOnScreen(menu); }, 3000))
        return ::testing::AssertionFailure() << "the menu of row " << row << " never showed on the screen";
    // The menu opens under the pointer, and Wine hands the host the pointer's
    // entering it, late at times, as a move onto its border, which takes the
    // highlight off whatever item the keys had reached. So the keys go as a
    // user's do: Down until the item shows highlighted, Enter once it still
    // does after the host has answered.
    DWORD start = GetTickCount();
    for (;;) {
        harness::waitUntilAnswered(menu);
        int at = highlightedOnScreen(menu);
        if (at == item)
            break;
        if (at > item || GetTickCount() - start > 5000)
            return ::testing::AssertionFailure() << "item " << at << " of the menu of row " << row
                                                 << " shows highlighted, not " << item;
        harness::keys({ VK_DOWN });
        harness::pumpUntil([&] { return highlightedOnScreen(menu) != at; }, 3000);
    }
    harness::keys({ VK_RETURN });
    if (!harness::pumpUntil([&] { return !menuShown(); }, 3000))
        return ::testing::AssertionFailure() << "the menu stays";
    return ::testing::AssertionSuccess();
}

HTREEITEM caret(HWND tree) { return (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0); }

void Toolbox::clickTab(Page p)
{
    TabStrip strip = measureTabs();
    RECT client;
    GetClientRect(m_tabWnd, &client);
    int x = 2;
    for (int i = 0; i < p; ++i)
        x += strip.widths[i];
    harness::click(m_tabWnd, x + strip.widths[p] / 2, client.bottom - strip.height / 2);
}

::testing::AssertionResult Toolbox::showPage(Page p)
{
    clickTab(p);
    if (!harness::pumpUntil([&] { return shownPage() == p; }, 3000))
        return ::testing::AssertionFailure() << "tab " << p << " did not come up; page " << shownPage() << " shows";
    return ::testing::AssertionSuccess();
}

void Toolbox::clickIn(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    harness::click(hwnd, r.right / 2, r.bottom / 2);
}

::testing::AssertionResult Toolbox::typedCommandRuns(const std::string& name, const std::string& expected)
{
    size_t from = m_host.printed().size();
    harness::typeKeys(name);
    if (!harness::pumpUntil([&] { return m_host.inputText() == name; }, 3000))
        return ::testing::AssertionFailure() << "the prompt line holds \"" << m_host.inputText() << "\", not \""
                                             << name << "\"";
    harness::typeKeys("\n");
    if (!m_host.pumpUntilPrinted(expected, from, 5000))
        return ::testing::AssertionFailure() << "no \"" << expected << "\" after Enter: "
                                             << m_host.printed().substr(from);
    return ::testing::AssertionSuccess();
}

void ToolboxTest::SetUpTestSuite()
{
    if (HWND own = host::mainFrame())
        ShowWindow(own, SW_HIDE);
}

void ToolboxTest::TearDownTestSuite()
{
    if (HWND own = host::mainFrame())
        ShowWindow(own, SW_SHOW);
}
