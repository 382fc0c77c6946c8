// The framework side of the frame, for modules built on the application framework.
#pragma once

#include "acui.h"

extern CAcExtensionModule theArxDLL;

// DllMain's attach and detach in the framework form, for a module that
// writes its own DllMain around them.
void frameProcessAttach(HINSTANCE hInstance);
void frameProcessDetach();
