// A tree view of another process (host.exe's) read as a user reads it:
// labels and where they lie, through a buffer in that process for the
// messages that pass one.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace harness {

class RemoteTree {
public:
    explicit RemoteTree(HWND tree);
    ~RemoteTree();
    RemoteTree(const RemoteTree&) = delete;
    RemoteTree& operator=(const RemoteTree&) = delete;

    bool usable() const { return m_buffer != nullptr; }
    // The label as UTF-8.
    std::string label(HTREEITEM item) const;
    // The child of that label (the top level for no parent); null when none.
    HTREEITEM child(HTREEITEM parent, const std::string& utf8) const;
    HTREEITEM selected() const;
    // A real click (input.h) in the middle of the label, scrolled into view.
    void click(HTREEITEM item) const;
    // Clicks down the folders of a path (GBK) as a user does, each once it
    // is listed: a Z: path from the top-level item "/" (Wine's root folder),
    // any other drive from its item under "我的电脑"; the item reached, or
    // null.
    HTREEITEM walkTo(const std::string& path) const;
    // Where the last walk stopped and what was listed there (UTF-8).
    const std::string& stoppedAt() const { return m_stopped; }

private:
    // The item once it is listed (a shell folder lists its children when
    // it opens); null when it is not within a few seconds.
    HTREEITEM listed(HTREEITEM parent, const std::string& utf8) const;
    HTREEITEM driveItem(const std::string& drive) const;

    HWND m_tree;
    HANDLE m_process = nullptr;
    void* m_buffer = nullptr;   // in the tree's process
    mutable std::string m_stopped;
};

}  // namespace harness
