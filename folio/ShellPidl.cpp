/*
 * Measures, joins and copies shell item-id lists and asks the shell for an item's name, icon and
 * context menu. A list is a run of ids, each starting with its own byte size, closed by a size of
 * 0; the size, join and walk helpers rest on that layout. The new lists come from the shell's task
 * allocator and belong to the caller.
 */
#include "ShellPidl.h"

#include <afxwin.h>
#include <stdio.h>
#include <string.h>

#include "ShellOwned.h"

namespace {

const int kNameSize = 260;

USHORT idSize(LPCITEMIDLIST pidl) { return pidl->mkid.cb; }

// Copies at most kNameSize - 1 bytes and never half a double-byte character.
void copyCut(char* dst, const char* src)
{
    // With 258 single bytes copied, a double-byte character would reach 260, over the limit of
    // 259, so the copy ends at 258.
    int n = 0;
    while (src[n]) {
        int step = IsDBCSLeadByte((BYTE)src[n]) && src[n + 1] ? 2 : 1;
        if (n + step > kNameSize - 1)
            break;
        n += step;
    }
    memcpy(dst, src, n);
    dst[n] = 0;
}

// A folder's icon, for items whose own the shell cannot give.
int genericFolderIcon(UINT flags)
{
    SHFILEINFOA info{};
    // The caller's SHGFI_PIDL must not pass through, since a string is given here.
    // SHGFI_USEFILEATTRIBUTES makes the shell go by the attribute, so no such folder has to exist.
    UINT plain = (flags & (SHGFI_SMALLICON | SHGFI_OPENICON)) | SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES;
    SHGetFileInfoA("folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info, plain);
    return info.iIcon;
}

void tellFailure(const char* format, HRESULT hr)
{
    char text[64];
    snprintf(text, sizeof text, format, (unsigned long)hr);
    AfxMessageBox(text, MB_OK, 0);
}

struct PopupMenu {
    HMENU h = CreatePopupMenu();
    ~PopupMenu()
    {
        if (h)
            DestroyMenu(h);
    }
};

}  // namespace

LPITEMIDLIST CShellPidl::nextItemId(LPCITEMIDLIST pidl)
{
    return (LPITEMIDLIST)((const BYTE*)pidl + idSize(pidl));
}

UINT CShellPidl::getPidlSize(LPCITEMIDLIST pidl)
{
    if (!pidl)
        return 0;
    // Starts with the terminator's two bytes: ids of 20 and 30 bytes give 52.
    UINT size = sizeof(USHORT);
    for (; idSize(pidl); pidl = nextItemId(pidl))
        size += idSize(pidl);
    return size;
}

LPITEMIDLIST CShellPidl::createPidl(UINT size)
{
    ComRef<IMalloc> malloc;
    if (FAILED(SHGetMalloc(malloc.out())) || !malloc)
        return nullptr;
    void* p = malloc->Alloc(size);
    if (p)
        memset(p, 0, size);
    return (LPITEMIDLIST)p;
}

LPITEMIDLIST CShellPidl::concatPidls(LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    // The first list's terminator is dropped so that the second continues it: lists of 52 and 22
    // bytes join to 50 + 22 = 72.
    UINT size1 = first ? getPidlSize(first) - sizeof(USHORT) : 0;
    UINT size2 = getPidlSize(second);
    LPITEMIDLIST pidl = createPidl(size1 + size2);
    if (!pidl)
        return nullptr;
    if (size1)
        memcpy(pidl, first, size1);
    if (size2)
        memcpy((BYTE*)pidl + size1, second, size2);
    return pidl;
}

LPITEMIDLIST CShellPidl::copyItemId(LPMALLOC pMalloc, LPCITEMIDLIST pidl)
{
    // The two bytes behind are copied as they are, so the copy is a complete list when pidl holds
    // a single id, as those from an enumerator do.
    UINT size = idSize(pidl) + sizeof(USHORT);
    LPITEMIDLIST copy = (LPITEMIDLIST)pMalloc->Alloc(size);
    if (copy)
        memcpy(copy, pidl, size);
    return copy;
}

BOOL CShellPidl::getDisplayName(LPSHELLFOLDER folder, LPCITEMIDLIST pidl, DWORD flags, char* name)
{
    STRRET str{};
    if (folder->GetDisplayNameOf(pidl, flags, &str) != S_OK)
        return FALSE;
    switch (str.uType) {
    case STRRET_WSTR: {
        // In this form the string is the caller's to free; the owner does so on each return.
        TaskMem<WCHAR> wide(str.pOleStr);
        int n = WideCharToMultiByte(CP_ACP, 0, wide.get(), -1, nullptr, 0, nullptr, nullptr);
        if (n <= 0)
            return FALSE;
        if (n <= kNameSize) {
            WideCharToMultiByte(CP_ACP, 0, wide.get(), -1, name, kNameSize, nullptr, nullptr);
            return TRUE;
        }
        // Rare: a name longer than the buffer is cut at a character.
        char* whole = new char[n];
        WideCharToMultiByte(CP_ACP, 0, wide.get(), -1, whole, n, nullptr, nullptr);
        copyCut(name, whole);
        delete[] whole;
        return TRUE;
    }
    case STRRET_OFFSET:
        copyCut(name, (const char*)pidl + str.uOffset);
        return TRUE;
    case STRRET_CSTR:
        copyCut(name, str.cStr);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CShellPidl::showShellMenu(HWND owner, LPSHELLFOLDER folder, LPCITEMIDLIST pidl, POINT point)
{
    ComRef<IContextMenu> menu;
    HRESULT hr = folder->GetUIObjectOf(owner, 1, &pidl, IID_IContextMenu, nullptr, menu.outVoid());
    if (FAILED(hr) || !menu) {
        tellFailure("GetUIObjectOf failed! hr=%lx", hr);
        return FALSE;
    }
    PopupMenu popup;
    if (!popup.h)
        return FALSE;
    // Ids start at 1 because TrackPopupMenu returns 0 when nothing was chosen.
    if (FAILED(menu->QueryContextMenu(popup.h, 0, 1, 0x7FFF, CMF_EXPLORE)))
        return FALSE;
    int id = (int)TrackPopupMenu(popup.h, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, owner, nullptr);
    if (id) {
        CMINVOKECOMMANDINFO info{};
        info.cbSize = sizeof info;
        info.hwnd = owner;
        // The handler counts its commands from 0: menu id 5 is its command 4.
        info.lpVerb = MAKEINTRESOURCEA(id - 1);
        info.nShow = SW_SHOWNORMAL;
        hr = menu->InvokeCommand(&info);
        if (FAILED(hr))
            tellFailure("InvokeCommand failed. hr=%lx", hr);
    }
    // The menu was shown; a cancelled choice or a failed command still gives TRUE.
    return TRUE;
}

int CShellPidl::getIconIndex(LPCITEMIDLIST pidl, UINT flags)
{
    SHFILEINFOA info{};
    if (!SHGetFileInfoA((LPCSTR)pidl, 0, &info, sizeof info, flags))
        return genericFolderIcon(flags);
    return info.iIcon;
}
