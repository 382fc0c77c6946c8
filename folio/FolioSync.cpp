// Keeping the entries' open marks in step with the drawings open in the host.
#include "FolioDlg.h"

#include <string.h>

#include "Project.h"
#include "adslib.h"
#include "prjTree.h"

using prjtree::lastOf;
using prjtree::sameName;

namespace {

const int kDocumentsKind = 8;

// Kinds 1 and 2 share the image pair 5 and 6 in markEntry; each other kind gets 7 and 8.
bool isModelKind(DWORD_PTR kind) { return kind == 1 || kind == 2; }

// The sign of an entry's item data is its state: 6 or 8 means open, -5 or -7 closed. 0, which
// addEntry gives a new entry, is neither, so both passes skip it until markEntry has set a mark.
int openMark(const CTreeCtrl& tree, HTREEITEM hEntry) { return (int)(LONG_PTR)tree.GetItemData(hEntry); }

// The lower-cased paths of every drawing open in the host.
std::set<CString> openPaths()
{
    std::set<CString> paths;
    // The caller owns the iterator, hence the delete after the loop.
    AcApDocumentIterator* pIter = acDocManager->newAcApDocumentIterator();
    if (!pIter)
        return paths;
    for (; !pIter->done(); pIter->step()) {
        AcApDocument* pDoc = pIter->document();
        const char* name = pDoc ? pDoc->fileName() : nullptr;
        ASSERT(name);
        if (!name)
            continue;
        CString path(name);
        // The set compares exactly, so the passes must lower their keys in the same way before
        // they look them up.
        path.MakeLower();
        paths.insert(path);
    }
    delete pIter;
    return paths;
}

}  // namespace

bool CFolioDlg::entryPath(HTREEITEM hEntry, char (&path)[256], bool bDwg) const
{
    // Climbs from entry to category to project, whose item data holds the CProject pointer. An
    // item at a higher level runs out of parents and gives false.
    HTREEITEM hFolder = m_prjTree.GetParentItem(hEntry);
    HTREEITEM hRoot = hFolder ? m_prjTree.GetParentItem(hFolder) : nullptr;
    const CProject* pPrj = hRoot ? (const CProject*)m_prjTree.GetItemData(hRoot) : nullptr;
    ASSERT(pPrj);
    if (!pPrj)
        return false;
    CString folder = m_prjTree.GetItemText(hFolder), entry = m_prjTree.GetItemText(hEntry);
    int n = snprintf(path, sizeof path, "%s\\%s\\%s%s", pPrj->getPrjPath(), (const char*)folder, (const char*)entry,
                     bDwg ? ".dwg" : "");
    // snprintf returns the length the whole path needs, even when it was cut: 255 still fits with
    // its terminator, 256 is refused. After false the buffer must not be used.
    return n > 0 && n < (int)sizeof path;
}

void CFolioDlg::markEntry(HTREEITEM hEntry, bool bOpen)
{
    // The image pair depends on the parent category's kind, not on the entry's old mark, so this
    // also works for an entry whose data is still 0.
    DWORD_PTR kind = m_prjTree.GetItemData(m_prjTree.GetParentItem(hEntry));
    int image = isModelKind(kind) ? (bOpen ? 6 : 5) : (bOpen ? 8 : 7);
    m_prjTree.SetItemImage(hEntry, image, image);
    m_prjTree.SetItemData(hEntry, (DWORD_PTR)(LONG_PTR)(bOpen ? image : -image));
}

// Cuts the path from the right into project folder, category and title, then looks for them level
// by level in the tree. "C:\Jobs\Plant\Plans\A1.dwg" gives "C:\Jobs\Plant", "Plans" and "A1".
void CFolioDlg::notify_dwgInOrOut(const char* fileName, bool bIn)
{
    if (!fileName || strlen(fileName) >= 256)
        return;   // a longer path matches no entry whose path fits
    // Split by characters: a double-byte character may end in 0x5C.
    char dir[256];
    strcpy(dir, fileName);
    char* slash = lastOf(dir, '\\');
    if (!slash)
        return;   // never saved: a bare name
    *slash = 0;
    char title[256];
    strcpy(title, slash + 1);
    ASSERT(strlen(title) > 0);
    // Just the last dot is cut, so "A1.rev2.dwg" keeps the title "A1.rev2", as the entry's text
    // has it.
    if (char* dot = lastOf(title, '.'))
        *dot = 0;
    // The file name is already cut off dir, so this backslash is the one before the category. The
    // limit of 63 leaves room for the terminator in folderName.
    slash = lastOf(dir, '\\');
    if (!slash || strlen(slash + 1) > 63)
        return;
    char folderName[64];
    strcpy(folderName, slash + 1);
    ASSERT(strlen(folderName) > 0);
    *slash = 0;

    for (HTREEITEM hRoot = m_prjTree.GetRootItem(); hRoot; hRoot = m_prjTree.GetNextSiblingItem(hRoot)) {
        const CProject* pPrj = (const CProject*)m_prjTree.GetItemData(hRoot);
        ASSERT(pPrj);
        // A project elsewhere on disk may have the same category and entry names; the folder tells
        // them apart.
        if (!pPrj || !sameName(pPrj->getPrjPath(), dir))
            continue;
        for (HTREEITEM hFolder = m_prjTree.GetChildItem(hRoot); hFolder; hFolder = m_prjTree.GetNextSiblingItem(hFolder)) {
            CString folder = m_prjTree.GetItemText(hFolder);
            if (folder.IsEmpty() || !sameName(folder, folderName))
                continue;
            for (HTREEITEM hEntry = m_prjTree.GetChildItem(hFolder); hEntry; hEntry = m_prjTree.GetNextSiblingItem(hEntry)) {
                CString entry = m_prjTree.GetItemText(hEntry);
                if (!entry.IsEmpty() && sameName(entry, title)) {
                    markEntry(hEntry, bIn);
                    return;   // only the first match in tree order
                }
            }
        }
    }
}

void CFolioDlg::synchronFileStatus_acadDwg2ProjectDwg()
{
    // One snapshot of the host's open drawings serves all projects in the pass.
    std::set<CString> paths = openPaths();
    for (HTREEITEM hRoot = m_prjTree.GetRootItem(); hRoot; hRoot = m_prjTree.GetNextSiblingItem(hRoot))
        synchronFileStatus_acadDwg2ProjectDwg(paths, hRoot);
}

void CFolioDlg::synchronFileStatus_ProjectDwg2acadDwg()
{
    std::set<CString> paths = openPaths();
    for (HTREEITEM hRoot = m_prjTree.GetRootItem(); hRoot; hRoot = m_prjTree.GetNextSiblingItem(hRoot))
        synchronFileStatus_ProjectDwg2acadDwg(paths, hRoot);
}

// The closing pass: an entry marked open whose drawing is no longer open.
void CFolioDlg::synchronFileStatus_acadDwg2ProjectDwg(std::set<CString>& openPaths, HTREEITEM hPrjItem)
{
    ASSERT(hPrjItem);
    if (!hPrjItem)
        return;
    const CProject* pPrj = (const CProject*)m_prjTree.GetItemData(hPrjItem);
    ASSERT(pPrj);
    if (!pPrj)
        return;
    for (HTREEITEM hFolder = m_prjTree.GetChildItem(hPrjItem); hFolder; hFolder = m_prjTree.GetNextSiblingItem(hFolder))
        for (HTREEITEM hEntry = m_prjTree.GetChildItem(hFolder); hEntry; hEntry = m_prjTree.GetNextSiblingItem(hEntry)) {
            int mark = openMark(m_prjTree, hEntry);
            char path[256];
            // Entries marked closed or not marked are passed over before a path is built for them.
            if (mark <= 0 || !entryPath(hEntry, path, true))
                continue;
            CString key(path);
            key.MakeLower();
            if (openPaths.count(key))
                continue;
            // In each pair the closed image lies one below the open one: 6 becomes image 5 with
            // data -5, 8 becomes image 7 with data -7.
            int image = mark - 1;
            m_prjTree.SetItemImage(hEntry, image, image);
            m_prjTree.SetItemData(hEntry, (DWORD_PTR)(LONG_PTR)-image);
        }
}

// The opening pass: an entry marked closed whose drawing is open.
void CFolioDlg::synchronFileStatus_ProjectDwg2acadDwg(std::set<CString>& openPaths, HTREEITEM hPrjItem)
{
    ASSERT(hPrjItem);
    if (!hPrjItem)
        return;
    const CProject* pPrj = (const CProject*)m_prjTree.GetItemData(hPrjItem);
    ASSERT(pPrj);
    if (!pPrj)
        return;
    for (HTREEITEM hFolder = m_prjTree.GetChildItem(hPrjItem); hFolder; hFolder = m_prjTree.GetNextSiblingItem(hFolder))
        for (HTREEITEM hEntry = m_prjTree.GetChildItem(hFolder); hEntry; hEntry = m_prjTree.GetNextSiblingItem(hEntry)) {
            int mark = openMark(m_prjTree, hEntry);
            char path[256];
            // The reverse filter of the closing pass: only negative marks go on.
            if (mark >= 0 || !entryPath(hEntry, path, true))
                continue;
            CString key(path);
            key.MakeLower();
            if (!openPaths.count(key))
                continue;
            // Undoes the sign and steps up to the open image: -5 becomes 6, -7 becomes 8.
            int image = -mark + 1;
            m_prjTree.SetItemImage(hEntry, image, image);
            m_prjTree.SetItemData(hEntry, (DWORD_PTR)(LONG_PTR)image);
        }
}

// ---- the reactors

CFolioDlg::documentReactor::documentReactor() { acDocManager->addReactor(this); }
// The host keeps a plain pointer to the reactor, so it must be taken off the list before the
// object goes.
CFolioDlg::documentReactor::~documentReactor() { acDocManager->removeReactor(this); }

void CFolioDlg::documentReactor::documentCreated(AcApDocument* pDocCreating)
{
    CFolioDlg* pDlg = ms_pTheDlg;
    ASSERT(pDlg);
    if (pDlg && pDocCreating)
        pDlg->notify_dwgInOrOut(pDocCreating->fileName(), true);
}

// The host passes just the name here, which is enough because entries are matched by path.
void CFolioDlg::documentReactor::documentDestroyed(const char* fileName)
{
    CFolioDlg* pDlg = ms_pTheDlg;
    ASSERT(pDlg);
    if (pDlg)
        pDlg->notify_dwgInOrOut(fileName, false);
}

CFolioDlg::editorReactor::editorReactor() { acedEditor->addReactor(this); }
CFolioDlg::editorReactor::~editorReactor() { acedEditor->removeReactor(this); }

// Only a save made by SAVEAS can leave an entry's drawing no longer open
// under its old name.
void CFolioDlg::editorReactor::saveComplete(AcDbDatabase*, const char*)
{
    resbuf rb{};
    if (acedGetVar("CMDNAMES", &rb) != RTNORM || rb.restype != RTSTR || !rb.resval.rstring)
        return;
    // The whole string is compared, so SAVEAS must be the only command named in it.
    if (sameName(rb.resval.rstring, "saveas")) {
        CFolioDlg* pDlg = ms_pTheDlg;
        ASSERT(pDlg);
        if (pDlg)
            pDlg->synchronFileStatus_acadDwg2ProjectDwg();
    }
    // acedGetVar allocated the string and the caller must free it, whether or not the command
    // matched.
    acutDelString(rb.resval.rstring);
}
