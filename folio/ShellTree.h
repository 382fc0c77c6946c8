// A tree of the shell's folders from the desktop down, with the system's
// small icons. A folder is listed when it is first opened or selected; the
// tree's parent forwards four notifications to it.
#pragma once

#include <afxcmn.h>

#include "ShellPidl.h"

// The data of every item (its lParam), from the shell's task allocator; it
// holds one reference to parentFolder and owns both lists.
struct ShellItemData {
    LPSHELLFOLDER parentFolder;
    LPITEMIDLIST relPidl;   // one level, relative to parentFolder
    LPITEMIDLIST absPidl;   // from the desktop
};

// Adds no data and no virtual operation to the tree control, so any tree
// control's window object can serve as one.
class CShellTree : public CTreeCtrl, public CShellPidl {
public:
    CShellTree();
    ~CShellTree() override;

    void useSystemImageList();
    void fillFromDesktop();
    void fillFolder(LPSHELLFOLDER folder, LPCITEMIDLIST folderPidl, HTREEITEM parent);
    // The images the item description asks for (TVIF_IMAGE, TVIF_SELECTEDIMAGE).
    void setItemIcons(LPCITEMIDLIST absPidl, TVITEMA* item);
    static int CALLBACK compareItems(LPARAM lParam1, LPARAM lParam2, LPARAM sort);

    // The notifications, in their ANSI forms, as the parent receives them.
    void onItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL onSelChanged(NMHDR* pNMHDR, LRESULT* pResult, CString& path);
    void onRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    void onDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    // Items are listed without icons; the control asks for those it draws.
    void onGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);

    LPITEMIDLIST getAbsolutePidl(LPSHELLFOLDER folder, LPCITEMIDLIST relPidl);
    void fillFromSpecialFolder(int csidl);
    BOOL getSelectedPath(CString& path);
    LPSHELLFOLDER getItemFolder(HTREEITEM item);
    LPITEMIDLIST getItemPidl(HTREEITEM item);
    BOOL searchSiblings(HTREEITEM item, const char* text, int mode);
    void selectPath(const char* path);

protected:
    DECLARE_MESSAGE_MAP()

private:
    ShellItemData* itemData(HTREEITEM item);
    void sortChildren(HTREEITEM parent);
    void dropEmptyButton(HTREEITEM item);
    // The file-system path of a folder item; lists nothing.
    BOOL folderPath(ShellItemData* data, CString& path);
    void fillTop(LPSHELLFOLDER top, LPCITEMIDLIST topPidl);
};
