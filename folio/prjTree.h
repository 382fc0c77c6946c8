// What the panel's operations share about the project tree: the images and
// kinds, the entry paths in their fixed buffers, names compared as the
// host's paths are, and the host's open documents.
#pragma once

#include <afxcmn.h>

#include <set>

class AcApDocument;
class CProject;

namespace prjtree {

enum Image {
    kModelClosed = 5, kModelOpen = 6,        // entries of categories of kind 1 and 2
    kDrawingClosed = 7, kDrawingOpen = 8,    // entries of every other category
    kDocumentAdded = 10,
};
const DWORD_PTR kDocumentsKind = 8;

inline bool isModelKind(DWORD_PTR kind) { return kind == 1 || kind == 2; }
inline int closedImage(DWORD_PTR kind) { return isModelKind(kind) ? kModelClosed : kDrawingClosed; }
inline int openImage(DWORD_PTR kind) { return isModelKind(kind) ? kModelOpen : kDrawingOpen; }

// Joins the parts with backslashes into the buffer; false (and an empty
// buffer) when the whole does not fit, so no path is ever cut short.
bool joinPath(char* buf, size_t size, const char* dir, const char* folder, const char* name = nullptr,
              const char* ext = nullptr);
template <size_t N>
bool joinPath(char (&buf)[N], const char* dir, const char* folder, const char* name = nullptr, const char* ext = nullptr)
{
    return joinPath(buf, N, dir, folder, name, ext);
}

// Equal without regard to case; a double-byte character is compared as it
// is, so that its second byte is never taken for a letter.
bool sameName(const char* a, const char* b);
// Lower-cased the same way, for the set of open paths.
void lowerName(char* text);

// An entry item and what lies above it: the category item and its kind,
// and the project. False when the item is not an entry of a project.
struct Entry {
    HTREEITEM hItem = nullptr;
    HTREEITEM hFolder = nullptr;
    HTREEITEM hPrj = nullptr;
    CProject* pPrj = nullptr;
    DWORD_PTR kind = 0;
    CString folder, name;
};
bool readEntry(const CTreeCtrl& tree, HTREEITEM hItem, Entry& entry);

// The image and the open mark, always set together.
void markEntry(CTreeCtrl& tree, HTREEITEM hItem, int image, DWORD_PTR data);

// The first open document whose file name is the path, without regard to case.
AcApDocument* findOpenDocument(const char* path);
// The file names of every open document, lower-cased.
void openPaths(std::set<CString>& paths);

}  // namespace prjtree
