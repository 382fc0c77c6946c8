/*
 * Puts the panel in a docking bar of the host before a test, takes both down afterwards, and reads
 * the tree back for the tests to check. SetUp makes the bar first, then the panel as its child,
 * and then gives the bar its pointer to the panel; TearDown goes the other way. The tree helpers
 * work through m_panel, so they need a SetUp that got that far.
 */
#include "panelTest.h"

#include <stdio.h>

#include "acdocman.h"
#include "dbmain.h"

namespace {

// {6B7E0013-0000-4000-8000-0000000000A1}
const GUID kPanelBarID = { 0x6b7e0013, 0, 0x4000, { 0x80, 0, 0, 0, 0, 0, 0, 0xa1 } };

// The key is the bar's GUID in braces: 38 characters and the terminator, which fit the 40 bytes.
// The result is ignored, so a key that does not exist is no failure.
void forgetBarPlace()
{
    char key[40];
    snprintf(key, sizeof key, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", (unsigned long)kPanelBarID.Data1,
             kPanelBarID.Data2, kPanelBarID.Data3, kPanelBarID.Data4[0], kPanelBarID.Data4[1], kPanelBarID.Data4[2],
             kPanelBarID.Data4[3], kPanelBarID.Data4[4], kPanelBarID.Data4[5], kPanelBarID.Data4[6],
             kPanelBarID.Data4[7]);
    RegDeleteTreeA(HKEY_CURRENT_USER, (host::registryKey() + "\\DockBars\\" + key).c_str());
}

}  // namespace

BOOL PanelBar::CreateIn(CWnd* pFrame)
{
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CAdUiDockControlBar::Create(cls, "项目管理", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 260, 420),
                                     pFrame, 0))
        return FALSE;
    SetToolID(&kPanelBarID);
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    return TRUE;
}

void PanelBar::SizeChanged(CRect* lpRect, BOOL, int)
{
    // Size changes can come while there is no panel: CreateIn runs before SetUp sets the pointer,
    // and TearDown clears it before the bar goes.
    if (m_pPanel && m_pPanel->m_hWnd)
        m_pPanel->MoveWindow(lpRect);
}

void PanelTest::SetUp()
{
    PrjFiles::SetUp();
    // Must come before RestoreControlBar, or a place stored by an earlier run could decide where
    // the bar docks.
    forgetBarPlace();
    ASSERT_TRUE(m_bar.CreateIn(acedGetAcadFrame()));
    m_panel = std::make_unique<CTestPanel>();
    ASSERT_TRUE(m_panel->Create(&m_bar));
    m_bar.m_pPanel = m_panel.get();
    m_bar.RestoreControlBar(AFX_IDW_DOCKBAR_LEFT, nullptr);
    CRect client;
    m_bar.GetClientRect(&client);
    m_panel->MoveWindow(&client);
    m_panel->ShowWindow(SW_SHOW);
    harness::bringToFront(host::mainFrame());
    settle();
}

void PanelTest::TearDown()
{
    // Also after a set-up that failed half way.
    if (m_panel)
        m_panel->DestroyWindow();
    m_bar.m_pPanel = nullptr;
    m_panel.reset();
    m_bar.DestroyWindow();
    forgetBarPlace();
    settle();
}

CProject* PanelTest::show(const std::string& name, const std::string& bytes)
{
    std::string path = write(name, bytes);
    auto* prj = new CProject;
    EXPECT_TRUE(prj->open(path.c_str())) << path;
    m_panel->m_prjSet.insert(prj);
    m_panel->showPrjOnTree(prj);
    return prj;
}

std::vector<std::string> PanelTest::items() const
{
    std::vector<std::string> out;
    const CTreeCtrl& t = m_panel->m_prjTree;
    struct Walk {
        const CTreeCtrl& t;
        std::vector<std::string>& out;
        void operator()(HTREEITEM h, int depth)
        {
            // Depth first, an item before its children, which gives display order. Top-level items
            // print 0 in place of their data.
            for (; h; h = t.GetNextSiblingItem(h)) {
                int image = 0, selected = 0;
                t.GetItemImage(h, image, selected);
                char line[400];
                snprintf(line, sizeof line, "%d %s %d/%d %ld", depth, (const char*)t.GetItemText(h), image, selected,
                         depth == 0 ? 0L : (long)t.GetItemData(h));
                out.push_back(line);
                (*this)(t.GetChildItem(h), depth + 1);
            }
        }
    };
    Walk{ t, out }(t.GetRootItem(), 0);
    return out;
}

// An exact match: the first in display order when a text occurs twice, null when it does not
// occur.
HTREEITEM PanelTest::find(const char* text) const
{
    const CTreeCtrl& t = m_panel->m_prjTree;
    struct Walk {
        const CTreeCtrl& t;
        const char* text;
        HTREEITEM operator()(HTREEITEM h)
        {
            for (; h; h = t.GetNextSiblingItem(h)) {
                if (t.GetItemText(h) == text)
                    return h;
                if (HTREEITEM found = (*this)(t.GetChildItem(h)))
                    return found;
            }
            return nullptr;
        }
    };
    return Walk{ t, text }(t.GetRootItem());
}

// The middle of the part of the item's text that the tree shows: a long
// text reaches past the tree's right edge.
POINT PanelTest::centreOf(HTREEITEM item) const
{
    CRect r, client;
    m_panel->m_prjTree.GetItemRect(item, &r, TRUE);
    m_panel->m_prjTree.GetClientRect(&client);
    RECT shown;
    // In a client 260 wide, a text from 40 to 400 shows from 40 to 260, so x is 150. A text
    // scrolled wholly out of view gives its own centre.
    return IntersectRect(&shown, &r, &client) ? CRect(shown).CenterPoint() : r.CenterPoint();
}

std::string threeKindsProject()
{
    return PrjBytes()
        .str("工程")
        .i32(3)
        .folder(1, "楼层模型", { "一层" })
        .folder(3, "平面图", { "首层平面", "二层平面" })
        .folder(8, "其他文档", { "说明.doc" })
        .bytes();
}
