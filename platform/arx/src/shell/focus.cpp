// Taking the keyboard focus back to the command line, unless the window that
// has it, or one of its parents, asks to keep it.
#include "hostimpl.h"

#include "adui.h"

bool hostcore::windowKeepsFocus(HWND focus, HWND frame)
{
    // A window nobody sees, or one that takes no input (it or a parent is
    // disabled), keeps nothing: keys typed there would be lost.
    if (!focus || !::IsWindowVisible(focus))
        return false;
    for (HWND h = focus; h && h != frame; h = ::GetParent(h))
        if (!::IsWindowEnabled(h))
            return false;
    for (HWND h = focus; h && h != frame; h = ::GetParent(h))
        if (::SendMessageA(h, WM_ACAD_KEEPFOCUS, 0, 0))
            return true;
    return false;
}

void hostcore::returnFocusToCommandLine()
{
    HWND frame = host::mainFrame(), input = host::commandInput();
    if (!frame || !input || !::IsWindowEnabled(frame))
        return;   // a modal dialog runs
    // Only while the host itself is in front: the frame or a window it owns
    // (a floating bar, a modeless dialog).
    HWND active = ::GetActiveWindow();
    if (!active || (active != frame && ::GetWindow(active, GW_OWNER) != frame))
        return;
    HWND focus = ::GetFocus();
    if (focus == input || windowKeepsFocus(focus, frame))
        return;
    ::SetFocus(input);
}
