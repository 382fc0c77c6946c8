// Opening a project: chosen in the file dialog, refused when it is open
// already, then shown with its drawings that the host has open marked.
#include "FolioDlg.h"

#include <afxdlgs.h>

#include "AutoCloseMsgDlg.h"
#include "Project.h"
#include "prjTree.h"

// Two projects never hold one file: a path that names the file of an open
// project, in whatever form, is refused with the path as it was given.
bool CFolioDlg::refuseOpenAgain(const char* fullName) const
{
    for (CProject* pPrj : m_prjSet) {
        ASSERT(pPrj);
        if (!pPrj || !pPrj->m_fullName || !pPrj->isFile(fullName))
            continue;
        CString text = CString("文件: \n    ") + fullName + "\n    已经被打开";
        autoCloseMsgBox("提示", text, MB_OK, MB_ICONASTERISK, 2, true);
        return true;
    }
    return false;
}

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
    if (refuseOpenAgain(fileName))
        return;
    // Opened by its long full path, so that its entries' paths are the ones
    // the host names its drawings by, whatever form the dialog gave; a long
    // form too long for the project's directory leaves the form given.
    std::string opened = longPathOf(fileName);
    if (opened.size() >= sizeof CProject::m_prjPath)
        opened = (const char*)fileName;
    auto* pPrj = new CProject;
    if (!pPrj->open(opened.c_str())) {
        ASSERT(0);
        delete pPrj;
        return;
    }
    m_prjSet.insert(pPrj);
    showPrjOnTree(pPrj);
    synchronFileStatus_ProjectDwg2acadDwg();
}
