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

// Windows keeps these for devices whatever follows the first dot and in any
// case: "nul.x" opens the device, not a file, and makes no folder.
bool isDeviceName(const char* name)
{
    static const char* const kDevices[] = { "CON", "PRN", "AUX", "NUL" };
    size_t n = strcspn(name, ".");
    // Spaces before the dot are dropped as well: "NUL .txt" is NUL.
    while (n > 0 && name[n - 1] == ' ')
        --n;
    for (const char* device : kDevices)
        if (n == 3 && _strnicmp(name, device, 3) == 0)
            return true;
    return n == 4 && (_strnicmp(name, "COM", 3) == 0 || _strnicmp(name, "LPT", 3) == 0) && name[3] >= '1' &&
           name[3] <= '9';
}

}  // namespace

bool isPlainName(const char* name)
{
    return walk(name, false, isSeparator);
}

// Windows drops a trailing dot or space from a file or folder name, so such a
// name (dots and spaces only among them) would name another file than the
// project records.
bool isSafeName(const char* name)
{
    if (!name || !*name)
        return false;
    const char last = name[strlen(name) - 1];
    if (last == '.' || last == ' ' || isDeviceName(name))
        return false;
    return walk(name, true, [](unsigned char c) {
        return isSeparator(c) || c < 0x20 || c == 0x7F || strchr("*?\"<>|", c);
    });
}
