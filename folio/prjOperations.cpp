// The projects of the panel: made, opened, saved and closed.
#include "FolioDlg.h"

#include <afxdlgs.h>

#include "AutoCloseMsgDlg.h"
#include "Project.h"
#include "prjTree.h"

void CFolioDlg::openProject()
{
    CFileDialog dlg(TRUE, "prj", nullptr, OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "项目文件(*.prj)|*.prj||", nullptr);
    dlg.m_ofn.lpstrTitle = "打开项目文件";
    if (dlg.DoModal() != IDOK)
        return;
    CString fileName = dlg.GetPathName();
    ASSERT(!fileName.IsEmpty());
    if (fileName.IsEmpty())
        return;
    // Two projects never hold one file.
    for (CProject* pPrj : m_prjSet) {
        ASSERT(pPrj);
        if (!pPrj || !pPrj->m_fullName)
            continue;
        if (prjtree::sameName(pPrj->m_fullName.get(), fileName)) {
            CString text = "文件: \n    " + fileName + "\n    已经被打开";
            autoCloseMsgBox("提示", text, MB_OK, MB_ICONASTERISK, 2, true);
            return;
        }
    }
    auto* pPrj = new CProject;
    if (!pPrj->open(fileName)) {
        ASSERT(0);
        delete pPrj;
        return;
    }
    m_prjSet.insert(pPrj);
    showPrjOnTree(pPrj);
    synchronFileStatus_ProjectDwg2acadDwg();
}

void CFolioDlg::saveProject() { saveAllProject(); }

// Every change rewrites its project file when it is made, so there is
// never anything left to save.
void CFolioDlg::saveAllProject() {}

// Closing never writes; drawings of the project stay open in the host.
void CFolioDlg::closeProject()
{
    HTREEITEM hRoot = getCurSelRootItem();
    if (!hRoot)
        return;
    CProject* pPrj = (CProject*)m_prjTree.GetItemData(hRoot);
    ASSERT(pPrj);
    delete pPrj;
    m_prjSet.erase(pPrj);
    m_prjTree.DeleteItem(hRoot);
}

void CFolioDlg::closeAllProject()
{
    for (CProject* pPrj : m_prjSet)
        delete pPrj;
    m_prjSet.clear();
    m_prjTree.DeleteAllItems();
}

HTREEITEM CFolioDlg::getCurSelRootItem()
{
    HTREEITEM hItem = m_prjTree.GetSelectedItem();
    if (!hItem)
        return nullptr;
    while (HTREEITEM hParent = m_prjTree.GetParentItem(hItem))
        hItem = hParent;
    return hItem;
}
