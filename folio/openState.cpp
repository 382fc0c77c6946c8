// The entries' open marks kept in step with the host: one entry as the host
// creates or destroys its document, and whole passes against the drawings
// open in the host.
#include "FolioDlg.h"

#include <string.h>

#include "Project.h"
#include "prjTree.h"
#include "rxregsvc.h"

using namespace prjtree;

void CFolioDlg::notify_dwgInOrOut(const char* fileName, bool bIn)
{
    if (!fileName)
        return;
    // path\category\title.ext, each part in its own buffer; a name longer
    // than them can match no entry.
    char path[256], title[256], folderName[64];
    if (strlen(fileName) >= sizeof path)
        return;
    strcpy(path, fileName);
    char* slash = strrchr(path, '\\');
    if (!slash)
        return;
    *slash = '\0';
    const char* name = slash + 1;
    ASSERT(strlen(name) > 0);
    strcpy(title, name);
    if (char* dot = strrchr(title, '.'))
        *dot = '\0';
    slash = strrchr(path, '\\');
    if (!slash)
        return;
    *slash = '\0';
    ASSERT(strlen(slash + 1) > 0);
    if (strlen(slash + 1) >= sizeof folderName)
        return;
    strcpy(folderName, slash + 1);
    const char* prjDir = path;

    for (HTREEITEM hPrj = m_prjTree.GetRootItem(); hPrj; hPrj = m_prjTree.GetNextSiblingItem(hPrj)) {
        auto* pPrj = (CProject*)m_prjTree.GetItemData(hPrj);
        ASSERT(pPrj);
        if (!pPrj || !sameName(pPrj->getPrjPath(), prjDir))
            continue;
        for (HTREEITEM hFolder = m_prjTree.GetChildItem(hPrj); hFolder;
             hFolder = m_prjTree.GetNextSiblingItem(hFolder)) {
            CString folder = m_prjTree.GetItemText(hFolder);
            if (folder.IsEmpty() || !sameName(folder, folderName))
                continue;
            for (HTREEITEM hItem = m_prjTree.GetChildItem(hFolder); hItem; hItem = m_prjTree.GetNextSiblingItem(hItem)) {
                CString text = m_prjTree.GetItemText(hItem);
                if (text.IsEmpty() || !sameName(text, title))
                    continue;
                DWORD_PTR kind = m_prjTree.GetItemData(hFolder);
                int image = bIn ? openImage(kind) : closedImage(kind);
                markEntry(m_prjTree, hItem, image, bIn ? (DWORD_PTR)image : (DWORD_PTR)-image);
                return;   // only the first match in tree order
            }
        }
    }
}

namespace {

// Walks the entries of one project whose mark passes the test, with each
// entry's lower-cased path.
template <class Visit>
void walkEntries(CTreeCtrl& tree, HTREEITEM hPrj, bool (*wanted)(LONG_PTR), Visit visit)
{
    if (!hPrj) {
        ASSERT(0);
        return;
    }
    auto* pPrj = (CProject*)tree.GetItemData(hPrj);
    ASSERT(pPrj);
    if (!pPrj)
        return;
    const char* prjPath = pPrj->getPrjPath();
    ASSERT(prjPath);
    if (!prjPath)
        return;
    char path[256];
    for (HTREEITEM hFolder = tree.GetChildItem(hPrj); hFolder; hFolder = tree.GetNextSiblingItem(hFolder)) {
        CString folder;
        bool haveFolder = false;
        for (HTREEITEM hItem = tree.GetChildItem(hFolder); hItem; hItem = tree.GetNextSiblingItem(hItem)) {
            LONG_PTR data = (LONG_PTR)tree.GetItemData(hItem);
            if (!wanted(data))
                continue;
            if (!haveFolder) {
                folder = tree.GetItemText(hFolder);
                haveFolder = true;
            }
            if (!joinPath(path, prjPath, folder, tree.GetItemText(hItem), ".dwg"))
                continue;   // longer than any entry path can be
            lowerName(path);
            visit(hItem, data, path);
        }
    }
}

bool markedOpen(LONG_PTR data) { return data > 0; }
bool markedClosed(LONG_PTR data) { return data < 0; }

}  // namespace

void CFolioDlg::synchronFileStatus_acadDwg2ProjectDwg()
{
    std::set<CString> paths;
    openPaths(paths);
    for (HTREEITEM hPrj = m_prjTree.GetRootItem(); hPrj; hPrj = m_prjTree.GetNextSiblingItem(hPrj))
        synchronFileStatus_acadDwg2ProjectDwg(paths, hPrj);
}

void CFolioDlg::synchronFileStatus_acadDwg2ProjectDwg(std::set<CString>& openPaths, HTREEITEM hPrjItem)
{
    walkEntries(m_prjTree, hPrjItem, markedOpen, [&](HTREEITEM hItem, LONG_PTR data, const char* path) {
        if (openPaths.count(path))
            return;
        int image = (int)data - 1;
        markEntry(m_prjTree, hItem, image, (DWORD_PTR)-image);
    });
}

void CFolioDlg::synchronFileStatus_ProjectDwg2acadDwg()
{
    std::set<CString> paths;
    openPaths(paths);
    for (HTREEITEM hPrj = m_prjTree.GetRootItem(); hPrj; hPrj = m_prjTree.GetNextSiblingItem(hPrj))
        synchronFileStatus_ProjectDwg2acadDwg(paths, hPrj);
}

void CFolioDlg::synchronFileStatus_ProjectDwg2acadDwg(std::set<CString>& openPaths, HTREEITEM hPrjItem)
{
    walkEntries(m_prjTree, hPrjItem, markedClosed, [&](HTREEITEM hItem, LONG_PTR data, const char* path) {
        if (!openPaths.count(path))
            return;
        int image = (int)-data + 1;
        markEntry(m_prjTree, hItem, image, (DWORD_PTR)image);
    });
}

CFolioDlg::documentReactor::documentReactor() { acDocManager->addReactor(this); }

CFolioDlg::documentReactor::~documentReactor() { acDocManager->removeReactor(this); }

// Nothing goes back into the host by exception.
void CFolioDlg::documentReactor::documentCreated(AcApDocument* pDocCreating)
{
    try {
        CFolioDlg* pDlg = getTheDlg();
        if (!pDlg || !pDocCreating) {
            ASSERT(0);
            return;
        }
        pDlg->notify_dwgInOrOut(pDocCreating->fileName(), true);
    } catch (...) {
    }
}

void CFolioDlg::documentReactor::documentDestroyed(const char* fileName)
{
    try {
        CFolioDlg* pDlg = getTheDlg();
        if (!pDlg) {
            ASSERT(0);
            return;
        }
        pDlg->notify_dwgInOrOut(fileName, false);
    } catch (...) {
    }
}

CFolioDlg::editorReactor::editorReactor() { acedEditor->addReactor(this); }

CFolioDlg::editorReactor::~editorReactor() { acedEditor->removeReactor(this); }

// Only SAVEAS leaves a drawing under a new name, so only it can take a
// project drawing out of the host.
void CFolioDlg::editorReactor::saveComplete(AcDbDatabase*, const char*)
{
    try {
        resbuf rb;
        if (acedGetVar("CMDNAMES", &rb) != RTNORM || rb.restype != RTSTR || !rb.resval.rstring)
            return;
        bool saveAs = _stricmp(rb.resval.rstring, "saveas") == 0;
        acutDelString(rb.resval.rstring);
        if (!saveAs)
            return;
        CFolioDlg* pDlg = getTheDlg();
        if (!pDlg) {
            ASSERT(0);
            return;
        }
        pDlg->synchronFileStatus_acadDwg2ProjectDwg();
    } catch (...) {
    }
}
