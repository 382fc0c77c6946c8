#include "Project.h"

#include <afxwin.h>
#include <string.h>

namespace {

// A trail byte of a double-byte character may be 0x5C; it is no separator.
const char* lastBackslash(const char* path)
{
    const char* last = nullptr;
    for (const char* p = path; *p; ++p) {
        if (IsDBCSLeadByte((BYTE)*p)) {
            if (!p[1])
                break;
            ++p;
        } else if (*p == '\\') {
            last = p;
        }
    }
    return last;
}

}  // namespace

bool CProject::open(const char* fullName)
{
    ASSERT(fullName);
    if (!fullName)
        return false;
    // The directory must fit m_prjPath whole, so a longer path is refused
    // rather than cut; a path without a folder names no directory at all.
    const char* slash = lastBackslash(fullName);
    if (strlen(fullName) >= sizeof m_prjPath || !slash) {
        ASSERT(0);
        return false;
    }
    m_file.reset(fopen(fullName, "r+b"));
    if (!m_file) {
        ASSERT(0);
        return false;
    }
    // Set first: a file that fails the format check is named in the refusal.
    m_fullName = copyString(fullName);
    if (!readFile()) {
        ASSERT(0);
        m_fullName.reset();
        return false;
    }
    size_t n = slash - fullName;
    memcpy(m_prjPath, fullName, n);
    m_prjPath[n] = 0;
    return true;
}
