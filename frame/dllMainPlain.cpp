// DllMain in the plain form: keep the instance handle, nothing else.
#include "frame.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
        _hdllInstance = hInstance;
    return TRUE;
}
