/*
 * Shows the shell's folders as a tree that is filled one level at a time. An item's lParam holds a
 * record with its parent folder, its id relative to that folder and its absolute id list;
 * fillFolder makes the record and onDeleteItem frees it. Expanding or selecting an item lists its
 * children, and the TVIS_EXPANDEDONCE state keeps that from happening twice. Path search walks the
 * same records and relies on selection to list the next level. The message map is empty, so the
 * notification handlers need their notifications forwarded.
 */
#include "ShellTree.h"

#include <stdlib.h>
#include <string.h>

#include "FileName.h"
#include "ShellOwned.h"
#include "prjTree.h"

namespace {

const int kNameSize = 260;

// Releases a record and whatever of it was filled.
void freeRecord(IMalloc* malloc, ShellItemData* data)
{
    // fillFolder zeroes the record first, so a member not reached yet is null and is skipped.
    if (data->parentFolder)
        data->parentFolder->Release();
    if (data->relPidl)
        malloc->Free(data->relPidl);
    if (data->absPidl)
        malloc->Free(data->absPidl);
    malloc->Free(data);
}

BOOL bindFolder(const ShellItemData* data, ComRef<IShellFolder>& folder)
{
    return data && data->parentFolder && data->relPidl
        && SUCCEEDED(data->parentFolder->BindToObject(data->relPidl, nullptr, IID_IShellFolder, folder.outVoid()))
        && folder;
}

// A folder of the file system gives its path; a virtual one gives none.
BOOL fileSystemPath(const ShellItemData* data, CString& path)
{
    ULONG attrs = SFGAO_FILESYSTEM;
    LPCITEMIDLIST rel = data->relPidl;
    if (FAILED(data->parentFolder->GetAttributesOf(1, &rel, &attrs)) || !(attrs & SFGAO_FILESYSTEM))
        return FALSE;
    char buffer[MAX_PATH];
    if (!SHGetPathFromIDListA(data->absPidl, buffer))
        return FALSE;
    path = buffer;
    return TRUE;
}

// Every bulk change of the tree is drawn once, at its end: Wine's tree view
// redraws after each insert otherwise.
class RedrawOff {
public:
    explicit RedrawOff(CWnd& wnd) : m_wnd(wnd) { m_wnd.SetRedraw(FALSE); }
    ~RedrawOff()
    {
        m_wnd.SetRedraw(TRUE);
        m_wnd.Invalidate();
    }

private:
    CWnd& m_wnd;
};

}  // namespace

BEGIN_MESSAGE_MAP(CShellTree, CTreeCtrl)
END_MESSAGE_MAP()

CShellTree::CShellTree() = default;

CShellTree::~CShellTree() = default;

ShellItemData* CShellTree::itemData(HTREEITEM item)
{
    if (!item)
        return nullptr;
    TVITEMA tvi{};
    tvi.mask = TVIF_PARAM;
    tvi.hItem = item;
    // The pointer is borrowed: the record lives until its item is deleted.
    return GetItem(&tvi) ? (ShellItemData*)tvi.lParam : nullptr;
}

void CShellTree::sortChildren(HTREEITEM parent)
{
    TVSORTCB sort{};
    sort.hParent = parent;
    sort.lpfnCompare = compareItems;
    sort.lParam = 0;
    SortChildrenCB(&sort);
}

// The shell may report sub-folders that listing does not find (Wine does for
// every folder of the file system): a folder found empty loses its button.
void CShellTree::dropEmptyButton(HTREEITEM item)
{
    if (GetChildItem(item))
        return;
    TVITEMA tvi{};
    tvi.mask = TVIF_CHILDREN;
    tvi.hItem = item;
    tvi.cChildren = 0;
    SetItem(&tvi);
}

void CShellTree::useSystemImageList()
{
    SHFILEINFOA info{};
    // The return value is the image list itself, the one that the indexes from getIconIndex refer
    // to; the path merely serves to ask for it.
    HIMAGELIST system = (HIMAGELIST)SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    // Shared with the system: the tree never destroys it.
    if (system)
        SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)system);
}

void CShellTree::fillTop(LPSHELLFOLDER top, LPCITEMIDLIST topPidl)
{
    // Without a folder the present items stay; they are sorted, and the first is expanded and
    // selected again.
    if (top) {
        DeleteAllItems();
        fillFolder(top, topPidl, TVI_ROOT);
    }
    // Sorting comes before the first item is fetched, as it may change which one that is.
    sortChildren(TVI_ROOT);
    HTREEITEM first = GetRootItem();
    Expand(first, TVE_EXPAND);
    Select(first, TVGN_CARET);
}

void CShellTree::fillFromDesktop()
{
    ComRef<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.out())))
        desktop.reset();
    fillTop(desktop.get(), nullptr);
}

void CShellTree::fillFromSpecialFolder(int csidl)
{
    ComRef<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.out())))
        desktop.reset();
    PidlMem location;
    ComRef<IShellFolder> special;
    // The location is a list from the desktop, so the desktop binds it. It is also the prefix of
    // the absolute lists below; a failure falls back to the desktop's own content.
    if (desktop && SUCCEEDED(SHGetSpecialFolderLocation(m_hWnd, csidl, location.out())) && location
        && SUCCEEDED(desktop->BindToObject(location.get(), nullptr, IID_IShellFolder, special.outVoid())) && special)
        fillTop(special.get(), location.get());
    else
        fillTop(desktop.get(), nullptr);
}

void CShellTree::fillFolder(LPSHELLFOLDER folder, LPCITEMIDLIST folderPidl, HTREEITEM parent)
{
    HWND owner = ::GetParent(m_hWnd);
    ComRef<IMalloc> malloc;
    if (FAILED(SHGetMalloc(malloc.out())) || !malloc)
        return;
    ComRef<IEnumIDList> ids;
    // An enumerator may be missing without an error code, when there is nothing to list, so the
    // pointer is tested too.
    if (FAILED(folder->EnumObjects(owner, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, ids.out())) || !ids)
        return;
    RedrawOff redraw(*this);
    LPITEMIDLIST next;
    while (ids->Next(1, &next, nullptr) == S_OK) {
        PidlMem id(next);
        ULONG attrs = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
        LPCITEMIDLIST one = id.get();
        if (FAILED(folder->GetAttributesOf(1, &one, &attrs)) || !(attrs & SFGAO_FOLDER))
            continue;
        TVINSERTSTRUCTA insert{};
        TVITEMA& item = insert.item;
        item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        // An expand button before the children are listed.
        if (attrs & SFGAO_HASSUBFOLDER) {
            item.mask |= TVIF_CHILDREN;
            item.cChildren = 1;
        }
        // Taken from the shell's allocator because freeRecord returns it there.
        auto* data = (ShellItemData*)malloc->Alloc(sizeof(ShellItemData));
        if (!data)
            break;
        *data = {};
        char name[kNameSize];
        if (!getDisplayName(folder, one, SHGDN_NORMAL, name)) {
            freeRecord(malloc.get(), data);
            break;
        }
        item.pszText = name;
        item.cchTextMax = kNameSize;
        // The shell takes milliseconds for a folder's icon: only the items
        // drawn ask for theirs (onGetDispInfo), once.
        item.iImage = item.iSelectedImage = I_IMAGECALLBACK;
        // The owner id frees its list at the end of the pass, so the record needs a copy.
        data->relPidl = copyItemId(malloc.get(), one);
        data->parentFolder = folder;
        // Balanced by the Release in freeRecord. It must directly follow the assignment, or an
        // early freeRecord would release a reference never taken.
        folder->AddRef();
        // With no prefix, as for the desktop, the absolute list is the id alone.
        data->absPidl = concatPidls(folderPidl, one);
        if (!data->relPidl || !data->absPidl) {
            freeRecord(malloc.get(), data);
            break;
        }
        item.lParam = (LPARAM)data;
        insert.hParent = parent;
        // Appending keeps the enumeration order.
        insert.hInsertAfter = TVI_LAST;
        // On success the item takes over the record; otherwise it is freed here.
        if (!InsertItem(&insert)) {
            freeRecord(malloc.get(), data);
            break;
        }
    }
}

void CShellTree::setItemIcons(LPCITEMIDLIST absPidl, TVITEMA* item)
{
    if (item->mask & TVIF_IMAGE)
        item->iImage = getIconIndex(absPidl, SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON);
    if (item->mask & TVIF_SELECTEDIMAGE)
        item->iSelectedImage = getIconIndex(absPidl, SHGFI_SYSICONINDEX | SHGFI_PIDL | SHGFI_SMALLICON | SHGFI_OPENICON);
}

void CShellTree::onGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    TVITEMA& item = ((NMTVDISPINFOA*)pNMHDR)->item;
    auto* data = (const ShellItemData*)item.lParam;
    if (!data || !(item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)))
        return;
    setItemIcons(data->absPidl, &item);
    // Kept by the control: the shell is asked once per item and image.
    item.mask |= TVIF_DI_SETITEM;
}

int CALLBACK CShellTree::compareItems(LPARAM lParam1, LPARAM lParam2, LPARAM)
{
    auto* a = (const ShellItemData*)lParam1;
    auto* b = (const ShellItemData*)lParam2;
    if (!a || !b)
        return 0;
    // Siblings share one parent folder, so the first item's folder can compare both relative ids.
    HRESULT hr = a->parentFolder->CompareIDs(0, a->relPidl, b->relPidl);
    if (FAILED(hr))
        return 0;
    // The order sits in the low 16 bits as a signed number: 0xFFFF must become -1, not 65535, or
    // the order would turn round.
    return (short)HRESULT_CODE(hr);
}

void CShellTree::onItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    HTREEITEM item = ((NMTREEVIEWA*)pNMHDR)->itemNew.hItem;
    // Every collapse and every later expansion: the folder is listed once.
    if (GetItemState(item, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE)
        return;
    ShellItemData* data = itemData(item);
    if (!data)
        return;
    ComRef<IShellFolder> folder;
    // A folder that cannot be bound gets no children and so loses its button below.
    if (bindFolder(data, folder))
        fillFolder(folder.get(), data->absPidl, item);
    sortChildren(item);
    dropEmptyButton(item);
}

BOOL CShellTree::onSelChanged(NMHDR* pNMHDR, LRESULT* pResult, CString& path)
{
    *pResult = 0;
    ShellItemData* data = itemData(GetSelectedItem());
    ComRef<IShellFolder> folder;
    if (!bindFolder(data, folder))
        return FALSE;
    // The outcome is kept for the end: a virtual folder gives no path, but its children are listed
    // all the same.
    BOOL found = fileSystemPath(data, path);
    // A folder selected before it was ever opened is listed now.
    TVITEMA item{};
    item.mask = TVIF_CHILDREN | TVIF_STATE;
    item.hItem = ((NMTREEVIEWA*)pNMHDR)->itemNew.hItem;
    item.stateMask = TVIS_EXPANDEDONCE;
    if (item.hItem && GetItem(&item) && item.cChildren == 1 && !(item.state & TVIS_EXPANDEDONCE)) {
        fillFolder(folder.get(), data->absPidl, item.hItem);
        sortChildren(item.hItem);
        item.mask = TVIF_STATE;
        // Marked by hand, since selecting expands nothing; otherwise onItemExpanding would list
        // the same children a second time.
        item.state = item.stateMask = TVIS_EXPANDEDONCE;
        SetItem(&item);
        dropEmptyButton(item.hItem);
    }
    return found;
}

void CShellTree::onRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    POINT point;
    GetCursorPos(&point);
    // HitTest wants client coordinates, the menu screen ones, hence the conversion back further
    // down.
    ScreenToClient(&point);
    UINT flags = 0;
    HTREEITEM item = HitTest(point, &flags);
    // Nothing hit clears the selection.
    Select(item, TVGN_CARET);
    // A click beside the label may still hit the row: the item is then selected but gets no menu.
    if (!item || !(flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)))
        return;
    ClientToScreen(&point);
    ShellItemData* data = itemData(item);
    if (data)
        showShellMenu(::GetParent(m_hWnd), data->parentFolder, data->relPidl, point);
}

void CShellTree::onDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* data = (ShellItemData*)((NMTREEVIEWA*)pNMHDR)->itemOld.lParam;
    ComRef<IMalloc> malloc;
    if (data && SUCCEEDED(SHGetMalloc(malloc.out())) && malloc)
        freeRecord(malloc.get(), data);
}

// Goes through the parsing name as text, which the desktop parses back into a list from the root.
// The caller frees the result with the shell's allocator.
LPITEMIDLIST CShellTree::getAbsolutePidl(LPSHELLFOLDER folder, LPCITEMIDLIST relPidl)
{
    char name[kNameSize];
    if (!getDisplayName(folder, relPidl, SHGDN_FORPARSING, name))
        return nullptr;
    WCHAR wide[kNameSize];
    if (!MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, name, -1, wide, kNameSize))
        return nullptr;
    ComRef<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.out())) || !desktop)
        return nullptr;
    LPITEMIDLIST pidl = nullptr;
    ULONG eaten = 0;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide, &eaten, &pidl, nullptr)))
        return nullptr;
    return pidl;
}

BOOL CShellTree::getSelectedPath(CString& path)
{
    ShellItemData* data = itemData(GetSelectedItem());
    ComRef<IShellFolder> folder;
    return bindFolder(data, folder) && fileSystemPath(data, path);
}

LPSHELLFOLDER CShellTree::getItemFolder(HTREEITEM item)
{
    ShellItemData* data = itemData(item);
    // No reference is added: the folder stays the record's.
    return data ? data->parentFolder : nullptr;
}

LPITEMIDLIST CShellTree::getItemPidl(HTREEITEM item)
{
    ShellItemData* data = itemData(item);
    return data ? data->absPidl : nullptr;
}

BOOL CShellTree::searchSiblings(HTREEITEM item, const char* text, int mode)
{
    // Items without a file system path are passed over in each mode, also when labels are
    // compared. A null item gives FALSE.
    for (; item; item = GetNextSiblingItem(item)) {
        ShellItemData* data = itemData(item);
        ComRef<IShellFolder> folder;
        CString path;
        if (!bindFolder(data, folder) || !fileSystemPath(data, path))
            continue;
        CString subject;
        if (mode == 0) {
            char drive[_MAX_DRIVE];
            if (_splitpath_s(path, drive, sizeof drive, nullptr, 0, nullptr, 0, nullptr, 0) != 0)
                continue;
            subject = drive;
        } else if (mode == 1) {
            subject = GetItemText(item);
        } else {
            subject = path;
        }
        if (prjtree::sameName(subject, text)) {
            EnsureVisible(item);
            // The change of selection makes onSelChanged list this item's children, which
            // selectPath searches next.
            Select(item, TVGN_CARET);
            return TRUE;
        }
    }
    return FALSE;
}

void CShellTree::selectPath(const char* path)
{
    if (!CFileName(path).exists()) {
        MessageBox(path, "Folder not found", MB_ICONHAND);
        return;
    }
    CString full = path;
    int n = full.GetLength();
    // Without the closing backslash _splitpath_s takes the last folder for a file name. CharPrevA
    // tells a real backslash from a trail byte of the same value.
    if (n == 0 || full[n - 1] != '\\' || CharPrevA(full, (const char*)full + n) != (const char*)full + n - 1)
        full += '\\';
    char drive[_MAX_DRIVE], dir[_MAX_DIR];
    if (_splitpath_s(full, drive, sizeof drive, dir, sizeof dir, nullptr, 0, nullptr, 0) != 0)
        return;
    // Looks for the drive directly under the first top item, so that item's children must include
    // the drives and already be listed.
    if (!searchSiblings(GetChildItem(GetRootItem()), drive, 0))
        return;
    // Each directory name in turn, among the children of the item now
    // selected; a trail byte 0x5C is no separator.
    const char* start = dir;
    while (*start == '\\')
        ++start;
    for (const char* p = start; *p; p = CharNextA(p)) {
        if (*p != '\\')
            continue;
        CString name(start, (int)(p - start));
        start = p + 1;
        if (name.IsEmpty())
            continue;
        // On a miss the selection stays at the deepest folder found.
        if (!searchSiblings(GetChildItem(GetSelectedItem()), name, 1))
            return;
    }
}
