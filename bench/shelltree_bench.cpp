// Expanding a folder of 2,000 sub-folders in the shell folder tree, against
// listing the same folder with the shell's interface alone (EnumObjects and
// GetDisplayNameOf for each id), in the same run; and the expansion with
// the first drawing of the tree, in which the items that show get their
// icons from the shell.
#include <stdio.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <string>

#include "ShellOwned.h"
#include "ShellTree.h"
#include "benchclock.h"
#include "benchhost.h"

namespace {

const int kFolders = 2000;
const int kRounds = 5;

// The tree's parent hands it the notifications, as the new-project dialog does.
class CTreeParent : public CWnd {
public:
    CShellTree m_tree;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = (NMHDR*)lParam;
        if (hdr->hwndFrom != m_tree.m_hWnd)
            return FALSE;
        if (hdr->code == TVN_ITEMEXPANDINGA)
            m_tree.onItemExpanding(hdr, pResult);
        else if (hdr->code == TVN_DELETEITEMA)
            m_tree.onDeleteItem(hdr, pResult);
        else if (hdr->code == TVN_GETDISPINFOA)
            m_tree.onGetDispInfo(hdr, pResult);
        else
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
};

std::string tempDir()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char dir[MAX_PATH];
    snprintf(dir, sizeof dir, "%skvshelltree%lu", temp, GetCurrentProcessId());
    return dir;
}

bool makeFolders(const std::string& big)
{
    if (!CreateDirectoryA(big.c_str(), nullptr))
        return false;
    for (int i = 0; i < kFolders; ++i) {
        char name[32];
        snprintf(name, sizeof name, "\\图层%04d", i);
        if (!CreateDirectoryA((big + name).c_str(), nullptr))
            return false;
    }
    return true;
}

void removeFolders(const std::string& root, const std::string& big)
{
    for (int i = 0; i < kFolders; ++i) {
        char name[32];
        snprintf(name, sizeof name, "\\图层%04d", i);
        RemoveDirectoryA((big + name).c_str());
    }
    RemoveDirectoryA(big.c_str());
    RemoveDirectoryA(root.c_str());
}

LPITEMIDLIST parse(IShellFolder* desktop, const std::string& path)
{
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    LPITEMIDLIST pidl = nullptr;
    ULONG eaten = 0;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide, &eaten, &pidl, nullptr)))
        return nullptr;
    return pidl;
}

// The baseline: every id of the folder and its display name, nothing more.
int listAlone(IShellFolder* desktop, LPCITEMIDLIST bigPidl)
{
    ComRef<IShellFolder> folder;
    if (FAILED(desktop->BindToObject(bigPidl, nullptr, IID_IShellFolder, folder.outVoid())) || !folder)
        return -1;
    ComRef<IEnumIDList> ids;
    if (FAILED(folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, ids.out())) || !ids)
        return -1;
    int n = 0;
    LPITEMIDLIST next;
    while (ids->Next(1, &next, nullptr) == S_OK) {
        PidlMem id(next);
        STRRET name;
        if (SUCCEEDED(folder->GetDisplayNameOf(id.get(), SHGDN_NORMAL, &name))) {
            char text[260];
            if (name.uType == STRRET_WSTR) {
                WideCharToMultiByte(CP_ACP, 0, name.pOleStr, -1, text, sizeof text, nullptr, nullptr);
                CoTaskMemFree(name.pOleStr);
            }
            ++n;
        }
    }
    return n;
}

int run()
{
    const std::string root = tempDir(), big = root + "\\大文件夹";
    CreateDirectoryA(root.c_str(), nullptr);
    if (!makeFolders(big)) {
        fprintf(stderr, "the folders could not be made under %s\n", root.c_str());
        removeFolders(root, big);
        return 1;
    }

    ComRef<IShellFolder> desktop;
    SHGetDesktopFolder(desktop.out());
    PidlMem rootPidl(parse(desktop.get(), root)), bigPidl(parse(desktop.get(), big));
    ComRef<IShellFolder> rootFolder;
    if (!rootPidl || !bigPidl
        || FAILED(desktop->BindToObject(rootPidl.get(), nullptr, IID_IShellFolder, rootFolder.outVoid()))) {
        fprintf(stderr, "the shell does not find %s\n", big.c_str());
        removeFolders(root, big);
        return 1;
    }

    CTreeParent parent;
    // The tree as large as the new-project dialog shows it.
    parent.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, host::mainFrame(), nullptr);
    parent.m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                         CRect(0, 0, 348, 152), &parent, 208);
    parent.m_tree.useSystemImageList();

    double baseline = 1e300, expanded = 1e300, shown = 1e300;
    int listed = 0, items = 0;
    for (int round = 0; round < kRounds; ++round) {
        double t0 = now();
        listed = listAlone(desktop.get(), bigPidl.get());
        baseline = std::min(baseline, now() - t0);

        // The folder as one unopened item, as the tree lists it from its parent.
        parent.m_tree.DeleteAllItems();
        parent.m_tree.fillFolder(rootFolder.get(), rootPidl.get(), TVI_ROOT);
        HTREEITEM item = parent.m_tree.GetRootItem();
        t0 = now();
        parent.m_tree.Expand(item, TVE_EXPAND);
        double t1 = now();
        // Drawn, with the icons of the items that show.
        parent.m_tree.UpdateWindow();
        expanded = std::min(expanded, t1 - t0);
        shown = std::min(shown, now() - t0);
        items = 0;
        for (HTREEITEM c = parent.m_tree.GetChildItem(item); c; c = parent.m_tree.GetNextSiblingItem(c))
            ++items;
    }
    parent.m_tree.DeleteAllItems();
    parent.DestroyWindow();
    removeFolders(root, big);
    if (listed != kFolders || items != kFolders) {
        fprintf(stderr, "listed %d and expanded %d of %d folders\n", listed, items, kFolders);
        return 1;
    }
    printf("a folder of %d sub-folders: EnumObjects and GetDisplayNameOf %.1f ms, shell tree expansion %.1f ms, "
           "drawn with its icons %.1f ms\n",
           kFolders, baseline * 1e3, expanded * 1e3, shown * 1e3);
    printf("ratio %.3f (goal: at most 1.5); drawn %.3f\n", expanded / baseline, shown / baseline);
    return 0;
}

}  // namespace

int main()
{
    if (int code = startBenchHost())
        return code;
    int rc = run();
    host::shutdown();
    return rc;
}
