// Opening a project: chosen in the file dialog, refused when it is open
// already, then shown with its drawings that the host has open marked.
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
