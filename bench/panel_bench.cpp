// Showing a project of 10,000 entries in the panel's tree (showPrjOnTree),
// against inserting the same items into a bare tree view with the same
// redraw handling, in the same run.
#include <stdio.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FolioDlg.h"
#include "Project.h"
#include "benchclock.h"
#include "benchhost.h"

namespace {

const int kCategories = 8;
const int kEntries = 10000;
const int kRounds = 5;
const UINT kMask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;

class CBenchPanel : public CFolioDlg {
public:
    using CFolioDlg::showPrjOnTree;
};

void fillProject(CProject& prj)
{
    prj.m_prjName = copyString("基准工程");
    prj.initDefault();
    int n = 0;
    for (auto& folder : prj.m_folders)
        for (int i = 0; i < kEntries / kCategories; ++i) {
            char name[32];
            snprintf(name, sizeof name, "图%05d", n++);
            folder->m_files.push_back(copyString(name));
        }
}

// The same items, appended as the panel appends them.
void insertBare(CTreeCtrl& tree, const CProject& prj)
{
    tree.SetRedraw(FALSE);
    HTREEITEM root = tree.InsertItem(kMask, prj.getPrjName(), 1, 1, 0, 0, (LPARAM)&prj, TVI_ROOT, TVI_LAST);
    for (const auto& folder : prj.m_folders) {
        HTREEITEM f = tree.InsertItem(kMask, folder->m_folderName.get(), 3, 3, 0, 0, folder->m_kind, root, TVI_LAST);
        for (const auto& file : folder->m_files)
            tree.InsertItem(kMask, file.get(), 7, 7, 0, 0, -7, f, TVI_LAST);
    }
    tree.Expand(root, TVE_EXPAND);
    tree.SetRedraw(TRUE);
    tree.Invalidate();
}

void clear(CTreeCtrl& tree)
{
    tree.SetRedraw(FALSE);
    tree.DeleteAllItems();
    tree.SetRedraw(TRUE);
}

}  // namespace

int main()
{
    if (int code = startBenchHost())
        return code;
    CWnd frame;
    frame.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 300, 600, host::mainFrame(), nullptr);
    CBenchPanel panel;
    if (!panel.Create(&frame)) {
        fprintf(stderr, "the panel could not be made\n");
        return 1;
    }
    panel.MoveWindow(0, 0, 300, 600);
    panel.ShowWindow(SW_SHOW);
    CTreeCtrl bare;
    bare.Create(WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, CRect(0, 0, 300, 600), &frame,
                300);
    bare.SetImageList(&panel.m_imageList, TVSIL_NORMAL);

    CProject prj;
    fillProject(prj);
    double baseline = 1e300, shown = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        bare.ShowWindow(SW_SHOW);
        double t0 = now();
        insertBare(bare, prj);
        bare.UpdateWindow();
        baseline = std::min(baseline, now() - t0);
        clear(bare);
        bare.ShowWindow(SW_HIDE);

        t0 = now();
        panel.showPrjOnTree(&prj);
        panel.m_prjTree.UpdateWindow();
        shown = std::min(shown, now() - t0);
        clear(panel.m_prjTree);
    }
    printf("a project of %d entries: bare tree %.1f ms, showPrjOnTree %.1f ms\n", kEntries, baseline * 1e3,
           shown * 1e3);
    printf("ratio %.3f (goal: at most 1.5)\n", shown / baseline);
    bare.DestroyWindow();
    panel.DestroyWindow();
    frame.DestroyWindow();
    host::shutdown();
    return 0;
}
