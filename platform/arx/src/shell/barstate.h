// Where a docking bar was when last seen, kept in the registry under the
// host's key, one subkey per tool identifier.
#pragma once

#include <afxwin.h>

#include <string>

struct BarState {
    UINT dockBarID = AFX_IDW_DOCKBAR_RIGHT;   // AFX_IDW_DOCKBAR_LEFT, _RIGHT or _FLOAT
    int width = 0;
    bool visible = true;
    CRect floatRect;   // screen; empty when never floated
};

// "{F74F2ECC-45A2-427D-B103-2A7E9DCB8F9C}"
std::string guidText(const GUID& id);
// HKEY_CURRENT_USER\<host key>\DockBars\<tool identifier>
std::string barStateKey(const GUID& toolID);

// Overwrites each part of the state that is kept and sound; a part that is
// missing, of another type or size, or out of range is left as it was.
// False when nothing is kept at all.
bool readBarState(const GUID& toolID, BarState& state);
bool writeBarState(const GUID& toolID, const BarState& state);
