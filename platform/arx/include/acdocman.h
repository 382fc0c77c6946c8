// The document manager.
#pragma once

#include "rxobject.h"

class ARX_API AcApDocManager : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcApDocManager)
    // Makes a module's resources current, keeping what was current before.
    virtual void pushResourceHandle(HINSTANCE hNewResourceFile) = 0;
    virtual void popResourceHandle() = 0;
};

ARX_API AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()
