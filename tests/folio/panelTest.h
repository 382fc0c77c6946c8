// The panel as the hub bar holds it: made with no parent and created in a
// window of the host, here a plain docking bar of the host at the left of
// its main frame, standing in for the hub bar's page.
// Input is the system's (SendInput) on the shared screen: the executable
// runs alone.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FolioDlg.h"
#include "acui.h"
#include "PrjBytes.h"
#include "Project.h"
#include "harness.h"
#include "input.h"

// showPrjOnTree is the panel's own; the tests show projects through it.
class CTestPanel : public CFolioDlg {
public:
    using CFolioDlg::showPrjOnTree;
};

// One of the harness's mouse actions at a client point.
inline void at(void (*act)(HWND, int, int), HWND hwnd, POINT p) { act(hwnd, p.x, p.y); }

// The bar keeps the panel filling its client area.
class PanelBar : public CAcUiDockControlBar {
public:
    BOOL CreateIn(CWnd* pFrame);
    void SizeChanged(CRect* lpRect, BOOL bFloating, int flags) override;
    CFolioDlg* m_pPanel = nullptr;
};

class PanelTest : public PrjFiles {
protected:
    PanelTest() = default;
    void SetUp() override;
    void TearDown() override;

    // A project read from a file of these bytes, shown in the panel.
    CProject* show(const std::string& name, const std::string& bytes);
    HWND tree() const { return m_panel->m_prjTree.m_hWnd; }
    HWND bar() const { return m_panel->m_toolBar.m_hWnd; }
    // The tree's items in display order, one line each: depth, text, image, data.
    std::vector<std::string> items() const;
    HTREEITEM find(const char* text) const;
    POINT centreOf(HTREEITEM item) const;
    // Lets the input sent or posted so far, and what it set going, be handled.
    void settle() { EXPECT_TRUE(harness::pumpUntilHandled()) << "input still waiting"; }

    PanelBar m_bar;
    std::unique_ptr<CTestPanel> m_panel;
};

// A project of three categories (kinds 1, 3 and 8) with an entry each.
std::string threeKindsProject();
