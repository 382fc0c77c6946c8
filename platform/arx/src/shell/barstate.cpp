// Bar places in the registry: four values per bar, each checked on reading
// so that a damaged one costs only itself.
#include "barstate.h"

#include "hostimpl.h"

#include <stdio.h>

namespace {

// Stores and loads a bar's place as separate values under one subkey per tool identifier. Reading
// and writing build the key path in the same way and share the value names. A caller fills the
// state with its defaults first; reading then replaces only the fields whose stored value passes
// its test.
const char kDockBar[] = "DockBar";
const char kWidth[] = "Width";
const char kVisible[] = "Visible";
const char kFloatRect[] = "FloatRect";
const int kMaxWidth = 4000;

// Closes the key on every return path. It cannot be copied, as two owners would close the same
// handle twice.
class RegKey {
public:
    RegKey() = default;
    ~RegKey()
    {
        if (m_h)
            RegCloseKey(m_h);
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    HKEY* out() { return &m_h; }
    operator HKEY() const { return m_h; }

private:
    HKEY m_h = nullptr;
};

bool readDword(HKEY key, const char* name, DWORD& value)
{
    DWORD type = 0, size = sizeof value, v = 0;
    // A value longer than four bytes fails the query itself, a shorter one fails the size test.
    // The caller's variable changes only on success.
    if (RegQueryValueExA(key, name, nullptr, &type, (BYTE*)&v, &size) != ERROR_SUCCESS || type != REG_DWORD ||
        size != sizeof v)
        return false;
    value = v;
    return true;
}

}  // namespace

std::string guidText(const GUID& id)
{
    char text[40];
    // 32 digits, four hyphens and two braces make 38 characters, so 40 hold them with the
    // terminator.
    snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", (unsigned long)id.Data1,
             id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5],
             id.Data4[6], id.Data4[7]);
    return text;
}

std::string barStateKey(const GUID& toolID) { return hostcore::registryKey() + "\\DockBars\\" + guidText(toolID); }

bool readBarState(const GUID& toolID, BarState& state)
{
    RegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, barStateKey(toolID).c_str(), 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS)
        return false;
    DWORD v;
    if (readDword(key, kDockBar, v) &&
        (v == AFX_IDW_DOCKBAR_LEFT || v == AFX_IDW_DOCKBAR_RIGHT || v == AFX_IDW_DOCKBAR_FLOAT))
        state.dockBarID = v;
    // Compared unsigned, so a stored 0xFFFFFFFF is refused as too large instead of becoming -1.
    if (readDword(key, kWidth, v) && v > 0 && v <= (DWORD)kMaxWidth)
        state.width = (int)v;
    if (readDword(key, kVisible, v) && v <= 1)
        state.visible = v == 1;
    RECT rc;
    DWORD type = 0, size = sizeof rc;
    // A rectangle that touches no present monitor is refused too, or the bar would float out of
    // sight.
    if (RegQueryValueExA(key, kFloatRect, nullptr, &type, (BYTE*)&rc, &size) == ERROR_SUCCESS && type == REG_BINARY &&
        size == sizeof rc && rc.right > rc.left && rc.bottom > rc.top && rc.right - rc.left <= kMaxWidth &&
        rc.bottom - rc.top <= kMaxWidth && MonitorFromRect(&rc, MONITOR_DEFAULTTONULL))
        state.floatRect = rc;
    return true;
}

bool writeBarState(const GUID& toolID, const BarState& state)
{
    RegKey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, barStateKey(toolID).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, key.out(), nullptr) != ERROR_SUCCESS)
        return false;
    DWORD dock = state.dockBarID, width = (DWORD)state.width, visible = state.visible ? 1 : 0;
    bool ok = RegSetValueExA(key, kDockBar, 0, REG_DWORD, (const BYTE*)&dock, sizeof dock) == ERROR_SUCCESS;
    // The call stands before "&& ok", so each value is still written after an earlier one failed.
    ok = RegSetValueExA(key, kWidth, 0, REG_DWORD, (const BYTE*)&width, sizeof width) == ERROR_SUCCESS && ok;
    ok = RegSetValueExA(key, kVisible, 0, REG_DWORD, (const BYTE*)&visible, sizeof visible) == ERROR_SUCCESS && ok;
    // An empty rectangle is not written, and a FloatRect stored earlier stays.
    if (!state.floatRect.IsRectEmpty()) {
        RECT rc = state.floatRect;
        ok = RegSetValueExA(key, kFloatRect, 0, REG_BINARY, (const BYTE*)&rc, sizeof rc) == ERROR_SUCCESS && ok;
    }
    return ok;
}
