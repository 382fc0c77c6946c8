#include "frame.h"

#include <string.h>

static char s_arxDir[260];
static char s_arxDirFound = 0;

// A path that cannot be had, or has no backslash, gives an empty folder.
const char* getArxDir()
{
    if (!s_arxDirFound) {
        s_arxDirFound = 1;
        DWORD n = GetModuleFileNameA(_hdllInstance, s_arxDir, sizeof s_arxDir);
        if (n == 0 || n >= sizeof s_arxDir)
            s_arxDir[0] = '\0';
        char* cut = strrchr(s_arxDir, '\\');
        if (cut)
            *cut = '\0';
        else
            s_arxDir[0] = '\0';
    }
    return s_arxDir;
}
