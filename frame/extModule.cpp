/*
 * Attach must store the instance handle and attach the extension module before InitAcUiDLL runs.
 */
#include "frame.h"
#include "extModule.h"

CAcExtensionModule theArxDLL;

void frameProcessAttach(HINSTANCE hInstance)
{
    _hdllInstance = hInstance;
    theArxDLL.AttachInstance(hInstance);
    InitAcUiDLL();
}

void frameProcessDetach()
{
    theArxDLL.DetachInstance();
}
