#include "frame.h"

void registerCommand(const char* cmdGroup, const char* cmdInt, const char* cmdLoc, int cmdFlags,
                     AcRxFunctionPtr cmdProc, int idLocal)
{
    char cmdLocRes[64];
    if (idLocal != -1) {
        // A missing string gives an empty buffer, and the host keeps the
        // global name as the local one.
        cmdLocRes[0] = '\0';
        LoadStringA(_hdllInstance, (UINT)idLocal, cmdLocRes, sizeof cmdLocRes);
        cmdLoc = cmdLocRes[0] ? cmdLocRes : cmdInt;
    }
    acedRegCmds->addCommand(cmdGroup, cmdInt, cmdLoc, cmdFlags, cmdProc, nullptr, -1, nullptr, nullptr);
}
