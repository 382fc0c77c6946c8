// The store's module bodies. The variable class is known to the host while
// the module is loaded, so drawings read meanwhile hold real variables, not
// proxies.
#include "frame.h"
#include "dbVarObject.h"

void initModule() { dbVarObject::rxInit(); }

void unloadModule() { removeVarClass(); }
