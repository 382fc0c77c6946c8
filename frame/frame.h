// The module frame: what every module carries around its own two bodies.
#pragma once

#include <windows.h>
#include "accmd.h"

// The module's instance handle, kept by DllMain at process attach.
extern HINSTANCE _hdllInstance;

// The module's own initialisation and unloading, run from acrxEntryPoint
// at kInitAppMsg (after unlock and the MDI-aware declaration) and kUnloadAppMsg.
void initModule();
void unloadModule();

// Adds one command to the host's command stack. With idLocal -1 the given
// local name is used; otherwise the module's string of that number is.
void registerCommand(const char* cmdGroup, const char* cmdInt, const char* cmdLoc, int cmdFlags,
                     AcRxFunctionPtr cmdProc, int idLocal = -1);

// The folder of the module's own file, without a trailing backslash; the
// buffer lives as long as the module.
const char* getArxDir();

// Formats into a 512-character buffer and hands the text to the debugger.
void debugPrintf(const char* format, ...);
