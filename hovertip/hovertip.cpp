// The tip monitor module: one document-manager reactor, which gives every
// document its tip monitor.
#include "frame.h"

#include "DocumentData.h"

void initModule() { createDocDataManager(); }

void unloadModule() { destroyDocDataManager(); }
