#include "prjTree.h"

#include <string.h>

#include "Project.h"
#include "acdocman.h"

namespace prjtree {

bool joinPath(char* buf, size_t size, const char* dir, const char* folder, const char* name, const char* ext)
{
    size_t used = 0;
    auto put = [&](const char* part, bool separate) {
        if (!part)
            return true;
        size_t n = strlen(part) + (separate ? 1 : 0);
        if (used + n >= size)
            return false;
        if (separate)
            buf[used++] = '\\';
        memcpy(buf + used, part, n - (separate ? 1 : 0));
        used += n - (separate ? 1 : 0);
        return true;
    };
    bool ok = size > 0 && put(dir, false) && put(folder, true) && put(name, true) && put(ext, false);
    if (size > 0)
        buf[ok ? used : 0] = '\0';
    return ok;
}

namespace {
inline char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }
}  // namespace

bool sameName(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    while (*a && *b) {
        if (IsDBCSLeadByte((BYTE)*a) && a[1]) {
            if (a[0] != b[0] || a[1] != b[1])
                return false;
            a += 2;
            b += 2;
            continue;
        }
        if (lowerAscii(*a) != lowerAscii(*b))
            return false;
        ++a;
        ++b;
    }
    return *a == *b;
}

void lowerName(char* text)
{
    for (; *text; ++text) {
        if (IsDBCSLeadByte((BYTE)*text) && text[1])
            ++text;
        else
            *text = lowerAscii(*text);
    }
}

bool readEntry(const CTreeCtrl& tree, HTREEITEM hItem, Entry& entry)
{
    if (!hItem)
        return false;
    entry.hItem = hItem;
    entry.hFolder = tree.GetParentItem(hItem);
    entry.hPrj = entry.hFolder ? tree.GetParentItem(entry.hFolder) : nullptr;
    if (!entry.hPrj || tree.GetParentItem(entry.hPrj))
        return false;
    entry.pPrj = (CProject*)tree.GetItemData(entry.hPrj);
    ASSERT(entry.pPrj);
    if (!entry.pPrj)
        return false;
    entry.kind = tree.GetItemData(entry.hFolder);
    entry.folder = tree.GetItemText(entry.hFolder);
    entry.name = tree.GetItemText(hItem);
    return true;
}

void markEntry(CTreeCtrl& tree, HTREEITEM hItem, int image, DWORD_PTR data)
{
    TVITEMA item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    item.hItem = hItem;
    item.iImage = item.iSelectedImage = image;
    item.lParam = (LPARAM)data;
    tree.SetItem(&item);
}

AcApDocument* findOpenDocument(const char* path)
{
    AcApDocument* found = nullptr;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; it && !it->done() && !found; it->step()) {
        AcApDocument* pDoc = it->document();
        ASSERT(pDoc);
        if (pDoc && pDoc->fileName() && sameName(pDoc->fileName(), path))
            found = pDoc;
    }
    delete it;
    return found;
}

void openPaths(std::set<CString>& paths)
{
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; it && !it->done(); it->step()) {
        AcApDocument* pDoc = it->document();
        ASSERT(pDoc && pDoc->fileName());
        if (!pDoc || !pDoc->fileName())
            continue;
        CString path = pDoc->fileName();
        lowerName(path.GetBuffer(path.GetLength()));
        paths.insert(path);
    }
    delete it;
}

}  // namespace prjtree
