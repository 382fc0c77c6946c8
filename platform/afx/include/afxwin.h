// The framework: strings, objects, resource chain, windows, dialogs, controls, frames.
#pragma once

#include "afxdef.h"
#include "afxstr.h"
#include "afxtypes.h"
#include "afxobj.h"
#include "afxgdi.h"
#include "afxmenu.h"
#include "afxmsg.h"
#include "afxwnd.h"
#include "afxbar.h"
#include "afxctl.h"
