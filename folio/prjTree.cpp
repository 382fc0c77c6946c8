#include "prjTree.h"

#include <string.h>

#include <windows.h>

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

const char* lastOf(const char* text, char c)
{
    const char* last = nullptr;
    if (!text)
        return nullptr;
    for (const char* p = text; *p; ++p) {
        if (IsDBCSLeadByte((BYTE)*p) && p[1])
            ++p;
        else if (*p == c)
            last = p;
    }
    return last;
}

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

}  // namespace prjtree
