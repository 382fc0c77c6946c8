// The whole toolbox as a user meets it: host.exe started with loader.arx,
// which loads every module of the list; the tests act on it with the real
// keyboard and mouse once it is in front, and look at its windows from
// outside.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "harness.h"
#include "hostprocess.h"
#include "input.h"

class Toolbox {
public:
    enum Page { kPalette = 0, kGallery = 1, kProjects = 2 };
    // The bar's title.
    static constexpr char kBarTitle[] = u8"kestrovane工具箱";

    explicit Toolbox(const std::string& moreArgs = "");

    harness::HostProcess& host() { return m_host; }
    // Everything up: the frame in front and the bar with its three pages.
    bool ready() const
    {
        return m_bar && m_tabWnd && m_pages[0] && m_pages[1] && m_pages[2] && GetForegroundWindow() == m_host.frame();
    }
    HWND bar() const { return m_bar; }
    HWND tabWnd() const { return m_tabWnd; }
    HWND page(Page p) const { return m_pages[p]; }
    HWND galleryTree() const { return m_galleryTree; }
    HWND projectTree() const { return m_projectTree; }
    // The current drawing's view.
    HWND view() const;
    // The page the tab window shows; -1 when it shows none.
    int shownPage() const;
    // The palette's visible button of that caption; null when it shows none.
    HWND paletteButton(const char* utf8) const;
    // The host's bars of that title, in its frame.
    int barsTitled(const char* utf8) const;

    // The popup menu the host shows; null when it shows none.
    HWND shownMenu() const;
    bool menuShown() const { return shownMenu() != nullptr; }
    // A right-click in the project tree's row, then the menu's item of that
    // place, chosen with the keyboard.
    ::testing::AssertionResult chooseInRow(int row, int item);

    // A click on the tab, which shows its page.
    void clickTab(Page p);
    // The click on the tab, and its page up.
    ::testing::AssertionResult showPage(Page p);
    // A click in the middle of the window, of another process.
    void clickIn(HWND hwnd);
    // Types the command name and Enter on the keyboard; true when the
    // prompt line held the name whole before Enter and the command's own
    // output, expected, followed.
    ::testing::AssertionResult typedCommandRuns(const std::string& name, const std::string& expected);

private:
    // host.exe keeps the bar's side and visibility from run to run: each run
    // starts as a first one, with the bar shown at the right.
    struct FreshBarPlace {
        FreshBarPlace();
        ~FreshBarPlace();
    } m_fresh;
    harness::HostProcess m_host;
    HWND m_bar = nullptr;
    HWND m_tabWnd = nullptr;
    HWND m_pages[3] = {};
    HWND m_galleryTree = nullptr;
    HWND m_projectTree = nullptr;
};

// The tree's selected item.
HTREEITEM caret(HWND tree);

// The in-process host's own frame keeps out of the way of host.exe's
// windows on the shared screen while the tests run.
class ToolboxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
};
