// The global variable store: named 24-byte values that other modules read
// and overwrite. A provider of the name is asked first; otherwise the drawing's
// variable is used, and a set never creates one. Standard-call, exported as
// _getGolVar@8, _setGloVar@8, _getGolVarEx@12 and _setGloVarEx@12.
#pragma once

class AcDbDatabase;

#ifdef STASH_BUILD
#define STASH_API
#else
#define STASH_API __declspec(dllimport)
#endif

extern "C" {
// On the host's working drawing.
STASH_API bool __stdcall getGolVar(const char* name, void* value);
STASH_API bool __stdcall setGloVar(const char* name, const void* value);
// On the drawing given; a null one answers false before any provider.
STASH_API bool __stdcall getGolVarEx(AcDbDatabase* pDb, const char* name, void* value);
STASH_API bool __stdcall setGloVarEx(AcDbDatabase* pDb, const char* name, const void* value);
}
