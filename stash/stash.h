// The global variable store: named 24-byte values that other modules read
// and overwrite. A provider of the name is asked first; otherwise the drawing's
// variable is used, and a set never creates one.
//
// stash.def exports the four under their standard-call names with the leading
// underscore, "_getGolVar@8", "_setGloVar@8", "_getGolVarEx@12" and
// "_setGloVarEx@12"; other modules find them there with GetProcAddress.
#pragma once

class AcDbDatabase;

extern "C" {
// On the host's working drawing.
bool __stdcall getGolVar(const char* name, void* value);
bool __stdcall setGloVar(const char* name, const void* value);
// On the drawing given; a null one answers false before any provider.
bool __stdcall getGolVarEx(AcDbDatabase* pDb, const char* name, void* value);
bool __stdcall setGloVarEx(AcDbDatabase* pDb, const char* name, const void* value);
}
