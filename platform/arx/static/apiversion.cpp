// Supplied to every module by the SDK's static library.
#include "rxregsvc.h"

extern "C" __declspec(dllexport) int acrxGetApiVersion() { return 15; }
