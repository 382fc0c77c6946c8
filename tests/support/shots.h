// Pictures of windows for a person to look at.
#pragma once

#include <windows.h>

#include <string>

namespace harness {

// Saves what Wine drew for the window (frame and children) as
// <KV_SHOTS>/<name>.png when KV_SHOTS names a folder (a Unix path); false
// when none was asked for or it could not be made. It reads the window's own
// surface, not the screen: without a window manager the X server may not
// show a modal dialog yet when it is wanted.
bool saveWindowPng(HWND window, const std::string& name);

}  // namespace harness
