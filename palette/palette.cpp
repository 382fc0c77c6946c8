// palette: the command palette. Everything it shows is prepared while the
// operating system attaches it: the two bitmap libraries, the menu file and
// the bitmaps of its items. When any of that fails the module refuses to
// load (and hubbar, which imports its page, with it).
#include <stdio.h>

#include "MenuFile.h"
#include "extModule.h"
#include "frame.h"
#include "paletteTableStruct.h"

namespace {

// Only the library's resources are used; none of its code runs.
HMODULE loadResourceLibrary(const char* name)
{
    char path[260];
    int n = snprintf(path, sizeof path, "%s\\%s", getArxDir(), name);
    if (n < 0 || n >= (int)sizeof path)
        return nullptr;
    return LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

BOOL attach(HINSTANCE hInstance)
{
    frameProcessAttach(hInstance);
    g_hResAcad = loadResourceLibrary("ResAcad.dll");
    if (!g_hResAcad) {
        ASSERT(0);
        return FALSE;
    }
    g_hResThis = loadResourceLibrary("ResThis.dll");
    if (!g_hResThis) {
        ASSERT(0);
        return FALSE;
    }
    if (!loadMenuFile(hInstance, g_paletteTable.barList(), "menu.dat")) {
        ASSERT(0);
        return FALSE;
    }
    m_pPaletteTable = &g_paletteTable;
    m_pCurBar = nullptr;
    m_pPaletteTable->resolveImages();
    return TRUE;
}

void freeLibrary(HMODULE& lib)
{
    if (lib)
        FreeLibrary(lib);
    lib = nullptr;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    // Nothing crosses into the loader by exception (a bar or item that
    // cannot be allocated refuses the load).
    try {
        if (dwReason == DLL_PROCESS_ATTACH)
            return attach(hInstance);
        if (dwReason == DLL_PROCESS_DETACH) {
            frameProcessDetach();
            freeLibrary(g_hResAcad);
            freeLibrary(g_hResThis);
        }
    } catch (...) {
        ASSERT(0);
        return FALSE;
    }
    return TRUE;
}

void initModule() {}
void unloadModule() {}
