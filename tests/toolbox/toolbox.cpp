#include "toolbox.h"

#include <gtest/gtest.h>

#include "harness.h"
#include "rxregsvc.h"

namespace toolbox {

namespace {

// Loaded once for the whole executable, as host.exe loads it at start-up.
class Toolbox : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(harness::distPath("loader.arx").c_str(), false));
        ASSERT_TRUE(harness::pumpUntil([] { return bar() != nullptr; }));
        drain();
    }
};

const ::testing::Environment* const g_toolbox = ::testing::AddGlobalTestEnvironment(new Toolbox);

std::string textOf(HWND h)
{
    int n = GetWindowTextLengthW(h);
    std::wstring wide(n + 1, L'\0');
    n = GetWindowTextW(h, &wide[0], n + 1);
    int len = WideCharToMultiByte(CP_ACP, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string text(len, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), n, &text[0], len, nullptr, nullptr);
    return text;
}

struct Search {
    const char* className;
    const std::string* text;
    HWND found;
};

BOOL CALLBACK look(HWND h, LPARAM lParam)
{
    auto* s = reinterpret_cast<Search*>(lParam);
    char cls[64] = "";
    GetClassNameA(h, cls, sizeof cls);
    if ((!s->className || _stricmp(cls, s->className) == 0) && textOf(h) == *s->text) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND findWindow(HWND parent, const char* className, const std::string& text)
{
    Search s{ className, &text, nullptr };
    EnumChildWindows(parent, look, (LPARAM)&s);
    return s.found;
}

HWND bar() { return findWindow(host::mainFrame(), nullptr, "kestrovane工具箱"); }

HWND paletteButton(const std::string& caption) { return findWindow(bar(), "Button", caption); }

std::string typedLine() { return textOf(host::commandInput()); }

bool drain()
{
    return harness::pumpUntil([] {
        MSG m;
        return !PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE) && host::isQuiescent();
    });
}

}  // namespace toolbox
