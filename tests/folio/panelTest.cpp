#include "panelTest.h"

#include <stdio.h>

PanelTest::PanelTest()
{
    m_frame.CreateEx(0, nullptr, "项目", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 260, 420, host::mainFrame(),
                     nullptr);
    m_panel = std::make_unique<CTestPanel>();
    EXPECT_TRUE(m_panel->Create(&m_frame));
    CRect client;
    m_frame.GetClientRect(&client);
    m_panel->MoveWindow(&client);
    m_panel->ShowWindow(SW_SHOW);
    harness::bringToFront(m_frame);
    settle();
}

PanelTest::~PanelTest()
{
    m_panel->DestroyWindow();
    m_panel.reset();
    m_frame.DestroyWindow();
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

POINT PanelTest::centreOf(HTREEITEM item) const
{
    CRect r;
    m_panel->m_prjTree.GetItemRect(item, &r, TRUE);
    return r.CenterPoint();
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
