#include "SafeName.h"

#include <windows.h>
#include <string.h>

namespace {

// Walks the name's single-byte characters; a trail byte of a double-byte
// character may be 0x5C or 0x7C and is part of its character, not a
// separator or a bar. A lead byte without its trail ends the walk.
template <typename Refuse>
bool walk(const char* name, bool cutCharacterRefused, Refuse refuse)
{
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
        return false;
    for (const unsigned char* p = (const unsigned char*)name; *p; ++p) {
        if (IsDBCSLeadByte(*p)) {
            if (!p[1])
                return !cutCharacterRefused;
            ++p;
        } else if (refuse(*p)) {
            return false;
        }
    }
    return true;
}

bool isSeparator(unsigned char c) { return c == '\\' || c == '/' || c == ':'; }

}  // namespace

bool isPlainName(const char* name)
{
    return walk(name, false, isSeparator);
}

bool isSafeName(const char* name)
{
    return name && *name && walk(name, true, [](unsigned char c) {
        return isSeparator(c) || c < 0x20 || c == 0x7F || strchr("*?\"<>|", c);
    });
}
