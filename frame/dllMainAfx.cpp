// DllMain in the framework form: the module's resources join the chain at
// attach and leave it at detach. The answer is always TRUE.
#include "frame.h"
#include "extModule.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
        frameProcessAttach(hInstance);
    else if (dwReason == DLL_PROCESS_DETACH)
        frameProcessDetach();
    return TRUE;
}
