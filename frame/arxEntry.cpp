// The host entry: unlock, declare MDI-aware, then the module's own body.
// Every message is answered kRetOK.
#include "frame.h"
#include "rxregsvc.h"

HINSTANCE _hdllInstance = nullptr;

extern "C" __declspec(dllexport) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxDynamicLinker->unlockApplication(pkt);
        acrxDynamicLinker->registerAppMDIAware(pkt);
        initModule();
        break;
    case AcRx::kUnloadAppMsg:
        unloadModule();
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
