// folio's panel lives as a page of hubbar's bar; as an application of its
// own the module has nothing to start or stop.
#include "frame.h"

void initModule() {}

void unloadModule() {}
