// Helpers on the shell's item-id lists, names, icons and context menus. They
// keep no state: the shell folder tree inherits them as plain operations.
#pragma once

#include <windows.h>
#include <shlobj.h>

class CShellPidl {
public:
    // The id behind this one: the pointer advanced by the id's size field.
    static LPITEMIDLIST nextItemId(LPCITEMIDLIST pidl);
    // Bytes of the whole list, terminator included; 0 for none.
    static UINT getPidlSize(LPCITEMIDLIST pidl);
    // A zeroed block from the shell's task allocator; null when out of memory.
    static LPITEMIDLIST createPidl(UINT size);
    // The ids of the first list (none is allowed) followed by the second.
    static LPITEMIDLIST concatPidls(LPCITEMIDLIST first, LPCITEMIDLIST second);
    // The first id and the two bytes behind it, from that allocator.
    static LPITEMIDLIST copyItemId(LPMALLOC pMalloc, LPCITEMIDLIST pidl);
    // The item's display name, cut to the 260-byte buffer.
    static BOOL getDisplayName(LPSHELLFOLDER folder, LPCITEMIDLIST pidl, DWORD flags, char* name);
    // The shell's own context menu of the item at a screen point; the chosen
    // command is carried out.
    static BOOL showShellMenu(HWND owner, LPSHELLFOLDER folder, LPCITEMIDLIST pidl, POINT point);
    // The system icon index of a full item-id list.
    static int getIconIndex(LPCITEMIDLIST pidl, UINT flags);
};
