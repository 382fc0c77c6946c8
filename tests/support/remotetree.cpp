/*
 * Reads and clicks a tree view that may belong to another process. Tree messages that carry a
 * pointer need an address valid in that process, so their data passes through one buffer allocated
 * there, which label and click each overwrite. Paths are walked from the top: the drive or root
 * item is found first, then each level is clicked and its child awaited.
 */
#include "remotetree.h"

#include "harness.h"
#include "input.h"

#include <vector>

namespace harness {

namespace {
const size_t kBufferSize = 4096;
const size_t kTextAt = 512;   // where the label's characters go in the buffer
}

RemoteTree::RemoteTree(HWND tree) : m_tree(tree)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(tree, &pid);
    m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (m_process)
        m_buffer = VirtualAllocEx(m_process, nullptr, kBufferSize, MEM_COMMIT, PAGE_READWRITE);
}

RemoteTree::~RemoteTree()
{
    // The memory is freed through the process handle, so this comes before closing it.
    if (m_buffer)
        VirtualFreeEx(m_process, m_buffer, 0, MEM_RELEASE);
    if (m_process)
        CloseHandle(m_process);
}

std::string RemoteTree::label(HTREEITEM item) const
{
    if (!m_buffer)
        return std::string();
    TVITEMW tvi{};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    // An address in the other process: here it may only be passed to the process memory calls,
    // never read through.
    tvi.pszText = (LPWSTR)((char*)m_buffer + kTextAt);
    tvi.cchTextMax = (int)((kBufferSize - kTextAt) / sizeof(wchar_t));
    wchar_t none = 0;
    WriteProcessMemory(m_process, m_buffer, &tvi, sizeof tvi, nullptr);
    // Empties the text first, so that a request that fails reads as an empty label and not as the
    // previous one.
    WriteProcessMemory(m_process, tvi.pszText, &none, sizeof none, nullptr);
    SendMessageW(m_tree, TVM_GETITEMW, 0, (LPARAM)m_buffer);
    wchar_t text[(kBufferSize - kTextAt) / sizeof(wchar_t)] = L"";
    // Reads one character less than the array's 1792, so the last stays zero and the text is
    // terminated.
    ReadProcessMemory(m_process, tvi.pszText, text, sizeof text - sizeof(wchar_t), nullptr);
    int len = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The length counts the terminator, which the string does not need; 0 means the conversion
    // failed.
    std::string utf8(len > 0 ? len - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], len, nullptr, nullptr);
    return utf8;
}

HTREEITEM RemoteTree::child(HTREEITEM parent, const std::string& utf8) const
{
    // A null parent searches the top level. Of several equal labels the first wins.
    HTREEITEM h = (HTREEITEM)SendMessageW(m_tree, TVM_GETNEXTITEM, parent ? TVGN_CHILD : TVGN_ROOT, (LPARAM)parent);
    for (; h; h = (HTREEITEM)SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)h))
        if (label(h) == utf8)
            return h;
    return nullptr;
}

HTREEITEM RemoteTree::selected() const
{
    return (HTREEITEM)SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
}

void RemoteTree::click(HTREEITEM item) const
{
    SendMessageW(m_tree, TVM_ENSUREVISIBLE, 0, (LPARAM)item);
    // The item goes in, the rectangle comes out.
    RECT r{};
    // TVM_GETITEMRECT expects the item's handle in the first bytes of the rectangle it fills.
    memcpy(&r, &item, sizeof item);
    WriteProcessMemory(m_process, m_buffer, &r, sizeof r, nullptr);
    SendMessageW(m_tree, TVM_GETITEMRECT, TRUE, (LPARAM)m_buffer);
    ReadProcessMemory(m_process, m_buffer, &r, sizeof r, nullptr);
    RECT client;
    GetClientRect(m_tree, &client);
    // Keeps the middle of a long label inside the view: 250 to 600 in a client area 300 wide is
    // clicked at 275, not at 425.
    IntersectRect(&r, &r, &client);
    harness::click(m_tree, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Children may be added some time after their parent is clicked, so the search repeats for up to
// three seconds before giving null.
HTREEITEM RemoteTree::listed(HTREEITEM parent, const std::string& utf8) const
{
    HTREEITEM item = nullptr;
    pumpUntil([&] { return (item = child(parent, utf8)) != nullptr; }, 3000);
    return item;
}

HTREEITEM RemoteTree::driveItem(const std::string& drive) const
{
    HTREEITEM pc = listed(nullptr, u8"我的电脑");
    if (!pc)
        return nullptr;
    if (selected() != pc)
        click(pc);
    // Its label ends in the drive: "(C:)".
    const std::string tail = "(" + drive + ")";
    HTREEITEM found = nullptr;
    pumpUntil([&] {
        HTREEITEM h = (HTREEITEM)SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)pc);
        for (; h && !found; h = (HTREEITEM)SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)h)) {
            std::string text = label(h);
            if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
                found = h;
        }
        return found != nullptr;
    }, 3000);
    return found;
}

HTREEITEM RemoteTree::walkTo(const std::string& path) const
{
    std::vector<std::string> parts = pathParts(path);
    // Only paths that begin with a drive such as "C:" are walked.
    if (parts.empty() || parts[0].size() != 2 || parts[0][1] != ':')
        return nullptr;
    HTREEITEM item = parts[0] == "Z:" ? listed(nullptr, "/") : driveItem(parts[0]);
    // Holds where the walk stopped, and stays empty when it reaches the end.
    m_stopped = item ? "" : "no item for " + parts[0];
    // A click on the item already selected would start editing its label.
    if (item && selected() != item)
        click(item);
    for (size_t i = 1; item && i < parts.size(); ++i) {
        std::string utf8 = utf8FromGbk(parts[i]);
        HTREEITEM parent = item;
        item = listed(parent, utf8);
        if (!item) {
            m_stopped = "no \"" + utf8 + "\" under \"" + label(parent) + "\", which lists:";
            HTREEITEM h = (HTREEITEM)SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)parent);
            for (; h; h = (HTREEITEM)SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)h))
                m_stopped += " \"" + label(h) + "\"";
        }
        if (item) {
            click(item);
            // The next level is looked up once the selection has arrived or the time is over.
            pumpUntil([&] { return selected() == item; }, 3000);
        }
    }
    return item;
}

}  // namespace harness
