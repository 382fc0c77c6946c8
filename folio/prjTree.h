// What the panel's operations share: the entries' images, paths joined in
// their fixed buffers, and names compared and split as the host's paths are.
#pragma once

#include <stddef.h>

namespace prjtree {

enum Image { kModelClosed = 5, kDrawingClosed = 7, kDocumentAdded = 10 };

// Entries of categories of kind 1 and 2 are models, the rest drawings.
inline int closedImage(long kind) { return kind == 1 || kind == 2 ? kModelClosed : kDrawingClosed; }

// dir\folder\name followed by ext, each part that is given; false (and an
// empty buffer) when the whole does not fit, so no path is ever cut short.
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

// The last c of the text, found by characters: the second byte of a
// double-byte character may be 0x5C ('\\') or 0x7C ('|'). Null when none.
const char* lastOf(const char* text, char c);
inline char* lastOf(char* text, char c) { return const_cast<char*>(lastOf(static_cast<const char*>(text), c)); }

}  // namespace prjtree
