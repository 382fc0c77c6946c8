// Input point monitors: each document keeps the monitors the host calls for
// every cursor input point in it.
#pragma once

#include "arxdef.h"

class AcEdInputPointMonitor;

class ARX_API AcEdInputPointManager {
public:
    virtual ~AcEdInputPointManager();
    // eNullObjectPointer for null, eDuplicateKey for a monitor already kept.
    virtual Acad::ErrorStatus addPointMonitor(AcEdInputPointMonitor* pMonitor) = 0;
    // eKeyNotFound for a monitor that is not kept.
    virtual Acad::ErrorStatus removePointMonitor(AcEdInputPointMonitor* pMonitor) = 0;
};
