// The panel's operations on the drawings and documents of a project.
#include "FolioDlg.h"

#include <afxdlgs.h>
#include <direct.h>
#include <io.h>
#include <shellapi.h>
#include <string.h>

#include <algorithm>

#include "AutoCloseMsgDlg.h"
#include "NewDwgDlg.h"
#include "Project.h"
#include "dbmain.h"
#include "dwgFuc.h"
#include "frame.h"
#include "prjTree.h"

using prjtree::joinPath;
using prjtree::sameName;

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
        if (name && sameName(name, path))
            found = pDoc;
    }
    delete pIter;
    return found;
}

// The add operations' paths and texts live in buffers of this size.
const size_t kAddPath = 400;
const char kTemplateName[] = "templateDwg";

bool exists(const char* path) { return _access(path, 0) == 0; }

void refuseCopy(const char* prefix, const char* target)
{
    CString text = CString(prefix) + target + "原因可能是同名文件已经存在于项目的相应目录中";
    autoCloseMsgBox("提示:", text, MB_OK, MB_ICONHAND, 2, true);
}

// A change that could not be written is taken back, so the project in
// memory stays the one on disk.
void reportUnsaved(const CProject* pPrj)
{
    CString text = CString("项目文件:\n") + (pPrj->m_fullName ? pPrj->m_fullName.get() : "") +
                   "\n   无法保存，本次修改已撤销";
    autoCloseMsgBox("出错提示:", text, MB_OK, MB_ICONHAND, 3, true);
}

// The category of a category item, as the three add operations find it.
struct Category {
    HTREEITEM hItem = nullptr;
    CProject* pPrj = nullptr;
    CPrjFolder* pFolder = nullptr;
    DWORD_PTR kind = 0;
    char folderPath[kAddPath] = "";
};

bool findCategory(const CTreeCtrl& tree, HTREEITEM hItem, Category& cat)
{
    if (!hItem) {
        ASSERT(0);
        return false;
    }
    CString text = tree.GetItemText(hItem);
    ASSERT(!text.IsEmpty());
    HTREEITEM hPrj = tree.GetParentItem(hItem);
    ASSERT(hPrj && tree.GetParentItem(hPrj) == 0);
    if (!hPrj || tree.GetParentItem(hPrj))
        return false;
    cat.hItem = hItem;
    cat.kind = tree.GetItemData(hItem);
    cat.pPrj = (CProject*)tree.GetItemData(hPrj);
    ASSERT(cat.pPrj);
    if (!cat.pPrj)
        return false;
    cat.pFolder = cat.pPrj->findFolder(text);
    if (!cat.pFolder) {
        ASSERT(0);
        return false;
    }
    return joinPath(cat.folderPath, cat.pPrj->getPrjPath(), text);
}

// A dialog's loop runs between the click on a category and the add: the add
// goes on only while the item is still a category of a project shown. The
// handle is compared, never read, so a deleted item is never touched.
bool isCategoryItem(const CTreeCtrl& tree, HTREEITEM hItem)
{
    for (HTREEITEM hPrj = tree.GetRootItem(); hPrj; hPrj = tree.GetNextSiblingItem(hPrj))
        for (HTREEITEM h = tree.GetChildItem(hPrj); h; h = tree.GetNextSiblingItem(h))
            if (h == hItem)
                return true;
    return false;
}

// The category's folder is made when the first file is put into it.
bool makeFolder(const char* path)
{
    if (exists(path))
        return true;
    if (_mkdir(path) == 0)
        return true;
    ASSERT(0);
    return false;
}

// The file name behind the last backslash of a chosen path, found by
// characters (the framework's ReverseFind steps over double-byte ones).
bool fileNameOf(const CString& path, CString& name)
{
    int slash = path.ReverseFind('\\');
    if (slash < 0) {
        ASSERT(0);
        return false;
    }
    name = path.Mid(slash + 1);
    ASSERT(!name.IsEmpty());
    return !name.IsEmpty();
}

// Copies the chosen file into the category folder unless it already lies
// there; an existing file is never replaced.
bool copyIn(const CString& source, const char* target)
{
    if (sameName(source, target))
        return true;
    if (strlen(target) < kAddPath && CopyFileA(source, target, TRUE))
        return true;
    refuseCopy("无法复制文件到项目:\n", target);
    return false;
}

// The file dialog of the add operations, owned by the host's main window.
bool chooseFile(const char* defExt, const char* filter, const char* title, CString& path)
{
    CFileDialog dlg(TRUE, defExt, nullptr, OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, nullptr);
    dlg.m_ofn.lpstrTitle = title;
    if (dlg.DoModal() != IDOK)
        return false;
    path = dlg.GetPathName();
    ASSERT(!path.IsEmpty());
    return !path.IsEmpty();
}

// The last steps of every add: the item, the entry and the project file.
// A file written by this add is taken out again when the project cannot be
// saved, so nothing is left that the project does not know of.
void addEntry(CTreeCtrl& tree, Category& cat, const CString& name, int image, const char* madeFile)
{
    HTREEITEM hNew = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, name, image, image, 0, 0,
                                     0, cat.hItem, TVI_LAST);
    tree.Expand(cat.hItem, TVE_EXPAND);
    cat.pFolder->m_files.push_back(copyString(name));
    if (cat.pPrj->save())
        return;
    cat.pFolder->m_files.pop_back();
    tree.DeleteItem(hNew);
    cat.pPrj->save();
    if (madeFile)
        DeleteFileA(madeFile);
    reportUnsaved(cat.pPrj);
}

// Puts a chosen file into the category, copied unless it lies there already,
// and adds its entry; kDrawingImage stands for the category's closed image.
const int kDrawingImage = -1;
void addChosenFile(CTreeCtrl& tree, HTREEITEM hFolderItem, const CString& source, const CString& fileName,
                   const CString& entryName, int image)
{
    Category cat;
    if (!isCategoryItem(tree, hFolderItem) || !findCategory(tree, hFolderItem, cat) || !makeFolder(cat.folderPath))
        return;
    char target[kAddPath];
    if (!joinPath(target, cat.folderPath, fileName)) {
        refuseCopy("无法复制文件到项目:\n", CString(cat.folderPath) + "\\" + fileName);
        return;
    }
    bool copied = !sameName(source, target);
    if (!copyIn(source, target))
        return;
    addEntry(tree, cat, entryName, image == kDrawingImage ? prjtree::closedImage(cat.kind) : image,
             copied ? target : nullptr);
}

}  // namespace

void CFolioDlg::newDwgToPrj(HTREEITEM hFolderItem)
{
    if (isAcadBusy())
        return;
    CNewDwgDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    Category cat;
    if (!isCategoryItem(m_prjTree, hFolderItem) || !findCategory(m_prjTree, hFolderItem, cat))
        return;

    char templatePath[kAddPath];
    if (!joinPath(templatePath, getArxDir(), kTemplateName))
        return;
    if (!exists(templatePath)) {
        // Saved under exactly this name, without an extension, for the copy below.
        AcDbDatabase db(true, true);
        if (db.saveAs(templatePath) != Acad::eOk) {
            ASSERT(0);
            return;
        }
    }
    if (!makeFolder(cat.folderPath))
        return;
    char target[kAddPath];
    bool fits = joinPath(target, cat.folderPath, dlg.m_dwgName, nullptr, ".dwg");
    if (!fits || !CopyFileA(templatePath, target, TRUE)) {
        refuseCopy("无法新建文件并添加到项目:\n", fits ? target : CString(cat.folderPath) + "\\" + dlg.m_dwgName + ".dwg");
        return;
    }
    addEntry(m_prjTree, cat, dlg.m_dwgName, prjtree::closedImage(cat.kind), target);
}

void CFolioDlg::addDwgToPrj(HTREEITEM hFolderItem)
{
    if (isAcadBusy())
        return;
    CString source;
    if (!chooseFile("dwg", "ACAD图形文件(*.dwg)|*.dwg||", "添加已有图形文件到项目中(文件将被复制到项目目录)", source))
        return;
    CString fileName;
    if (!fileNameOf(source, fileName))
        return;
    int dot = fileName.ReverseFind('.');
    if (dot < 0) {
        ASSERT(0);
        return;
    }
    if (!sameName(fileName.Mid(dot), ".dwg"))
        return;

    addChosenFile(m_prjTree, hFolderItem, source, fileName, fileName.Left(fileName.GetLength() - 4), kDrawingImage);
}

void CFolioDlg::addDocToPrj(HTREEITEM hFolderItem)
{
    CString source;
    if (!chooseFile(nullptr, "所有文件(*.*)|*.*||", "添加已有文件到项目中(文件将被复制到项目目录)", source))
        return;
    CString fileName;
    if (!fileNameOf(source, fileName))
        return;
    addChosenFile(m_prjTree, hFolderItem, source, fileName, fileName, prjtree::kDocumentAdded);
}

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
    // The file stays on disk; only the project forgets it. A project file
    // that cannot be written keeps the entry, in memory as on disk.
    auto it = std::find_if(pFolder->m_files.begin(), pFolder->m_files.end(),
                           [&](const PrjString& f) { return f && sameName(f.get(), entryName); });
    size_t at = it - pFolder->m_files.begin();
    bool removed = pFolder->removeFile(entryName);
    if (!pPrj->save()) {
        if (removed)
            pFolder->m_files.insert(pFolder->m_files.begin() + at, copyString(entryName));
        pPrj->save();
        reportUnsaved(pPrj);
        return false;
    }
    m_prjTree.DeleteItem(hItem);
    return true;
}
