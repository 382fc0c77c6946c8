// The panel's operations on the drawings and documents of a project.
#include "FolioDlg.h"

#include <io.h>
#include <shellapi.h>
#include <string.h>

#include "AutoCloseMsgDlg.h"
#include "Project.h"
#include "dwgFuc.h"

namespace {

const int kDocumentsKind = 8;

void showNotFound(const char* path)
{
    CString text;
    text.Format("文件:\n%s\n   无法找到", path);
    autoCloseMsgBox("出错提示:", text, MB_OK, MB_ICONHAND, 3, true);
}

// The host's open document of that path, compared without regard to case.
AcApDocument* findDocument(const char* path)
{
    AcApDocumentIterator* pIter = acDocManager->newAcApDocumentIterator();
    if (!pIter)
        return nullptr;
    AcApDocument* found = nullptr;
    for (; !pIter->done() && !found; pIter->step()) {
        AcApDocument* pDoc = pIter->document();
        ASSERT(pDoc);
        const char* name = pDoc ? pDoc->fileName() : nullptr;
        if (name && _stricmp(name, path) == 0)
            found = pDoc;
    }
    delete pIter;
    return found;
}

}  // namespace

void CFolioDlg::newDwgToPrj(HTREEITEM) {}
void CFolioDlg::addDwgToPrj(HTREEITEM) {}
void CFolioDlg::addDocToPrj(HTREEITEM) {}

bool CFolioDlg::closeDwgOfPrj(HTREEITEM hItem)
{
    char path[256];
    if (!hItem || !entryPath(hItem, path, true))
        return false;
    AcApDocument* pDoc = findDocument(path);
    return pDoc && acDocManager->closeDocument(pDoc) == Acad::eOk;
}

bool CFolioDlg::openDwgOfPrj(HTREEITEM hItem)
{
    char path[256];
    if (!hItem || !entryPath(hItem, path, true))
        return false;
    if (_access(path, 0) != 0) {
        showNotFound(path);
        return false;
    }
    return openDwgByAutomation(path);
}

bool CFolioDlg::swithOpenCloseDwgOfPrj(HTREEITEM hItem)
{
    char path[256];
    if (!hItem || !entryPath(hItem, path, true))
        return false;
    if (AcApDocument* pDoc = findDocument(path))
        return acDocManager->closeDocument(pDoc) == Acad::eOk;
    return openDwgOfPrj(hItem);
}

bool CFolioDlg::openOrActiveDwgOfPrj(HTREEITEM hItem)
{
    char path[256];
    if (!hItem || !entryPath(hItem, path, true))
        return false;
    AcApDocument* pDoc = findDocument(path);
    if (!pDoc)
        return openDwgOfPrj(hItem);
    // Marked closed: the data takes the open image's index, the icon stays.
    int mark = (int)(LONG_PTR)m_prjTree.GetItemData(hItem);
    if (mark < 0)
        m_prjTree.SetItemData(hItem, (DWORD_PTR)(LONG_PTR)(-mark + 1));
    return acDocManager->activateDocument(pDoc, false) == Acad::eOk;
}

bool CFolioDlg::openDocOfPrj(HTREEITEM hItem)
{
    char path[256];
    if (!hItem || !entryPath(hItem, path, false))
        return false;
    if (_access(path, 0) != 0) {
        showNotFound(path);
        return false;
    }
    ShellExecuteA(m_hWnd, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}

bool CFolioDlg::removeDwgOrDocOfPrj(HTREEITEM hItem)
{
    HTREEITEM hFolder = hItem ? m_prjTree.GetParentItem(hItem) : nullptr;
    HTREEITEM hRoot = hFolder ? m_prjTree.GetParentItem(hFolder) : nullptr;
    CProject* pPrj = hRoot ? (CProject*)m_prjTree.GetItemData(hRoot) : nullptr;
    ASSERT(pPrj);
    if (!pPrj)
        return false;
    CString folderName = m_prjTree.GetItemText(hFolder), entryName = m_prjTree.GetItemText(hItem);
    CPrjFolder* pFolder = pPrj->findFolder(folderName);
    ASSERT(pFolder);
    if (!pFolder)
        return false;
    if (m_prjTree.GetItemData(hFolder) != kDocumentsKind)
        closeDwgOfPrj(hItem);
    // The file stays on disk; only the project forgets it.
    pFolder->removeFile(entryName);
    pPrj->save();
    m_prjTree.DeleteItem(hItem);
    return true;
}
