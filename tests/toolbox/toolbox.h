// What the whole-toolbox tests share: the host with loader from the runnable
// folder and every module it lists, and the toolbox's windows as a user
// finds them.
#pragma once

#include <windows.h>

#include <string>

namespace toolbox {

// The docked bar "kestrovane工具箱" in the host's frame; null when none.
HWND bar();
// The first window under parent (at any depth) of the class whose text is
// this GBK text; null when there is none.
HWND findWindow(HWND parent, const char* className, const std::string& text);
// The palette button with this caption.
HWND paletteButton(const std::string& caption);
// What the command line's prompt line holds, as GBK.
std::string typedLine();
// Pumps until nothing is queued and the host is idle.
bool drain();

}  // namespace toolbox
