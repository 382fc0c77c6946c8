// folio's dialog templates live in the module: loading it joins its
// resources to the framework's chain, as in the host. The templates are read
// back from the module byte by byte and compared with what the dialog shows.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "harness.h"

class FolioModule {
public:
    FolioModule() : m_module(LoadLibraryA(harness::distPath("folio.arx").c_str())) {}
    ~FolioModule()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    FolioModule(const FolioModule&) = delete;
    FolioModule& operator=(const FolioModule&) = delete;
    HMODULE module() const { return m_module; }

private:
    HMODULE m_module;
};

// A control of a template, in dialog units.
struct TemplateControl {
    int id;
    std::string className;
    std::string text;
    int x, y, cx, cy;
    DWORD style;
};

struct DialogTemplate {
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string title;
    int pointSize = 0;
    std::string typeface;
    std::vector<TemplateControl> controls;
};

namespace templ {

inline std::string narrow(const WCHAR* w)
{
    int n = WideCharToMultiByte(CP_ACP, 0, w, -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_ACP, 0, w, -1, &s[0], n, nullptr, nullptr);
    return s;
}

// A string or an ordinal (0xFFFF and a number); the predefined control
// classes by ordinal get their names.
inline std::string sizeOrOrd(const WORD*& p, bool isClass)
{
    if (*p == 0xFFFF) {
        WORD ord = p[1];
        p += 2;
        static const char* kClasses[] = { "Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox" };
        if (isClass && ord >= 0x80 && ord <= 0x85)
            return kClasses[ord - 0x80];
        return "#" + std::to_string(ord);
    }
    std::string s = narrow((const WCHAR*)p);
    while (*p++) {
    }
    return s;
}

inline const WORD* alignDword(const WORD* p) { return (const WORD*)(((ULONG_PTR)p + 3) & ~(ULONG_PTR)3); }

}  // namespace templ

// A DIALOG (not DIALOGEX) template of the module.
inline DialogTemplate readTemplate(HMODULE module, int id)
{
    DialogTemplate t;
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(id), (LPCSTR)RT_DIALOG);
    if (!res)
        return t;
    auto* d = (const DLGTEMPLATE*)LockResource(LoadResource(module, res));
    t.style = d->style;
    t.x = d->x;
    t.y = d->y;
    t.cx = d->cx;
    t.cy = d->cy;
    const WORD* p = (const WORD*)(d + 1);
    templ::sizeOrOrd(p, false);   // menu
    templ::sizeOrOrd(p, false);   // class
    t.title = templ::sizeOrOrd(p, false);
    if (t.style & DS_SETFONT) {
        t.pointSize = *p++;
        t.typeface = templ::sizeOrOrd(p, false);
    }
    for (int i = 0; i < d->cdit; ++i) {
        p = templ::alignDword(p);
        auto* item = (const DLGITEMTEMPLATE*)p;
        TemplateControl c;
        c.style = item->style;
        c.x = item->x;
        c.y = item->y;
        c.cx = item->cx;
        c.cy = item->cy;
        c.id = (short)item->id;
        p = (const WORD*)(item + 1);
        c.className = templ::sizeOrOrd(p, true);
        c.text = templ::sizeOrOrd(p, false);
        WORD extra = *p++;
        p = (const WORD*)((const BYTE*)p + extra);
        t.controls.push_back(c);
    }
    return t;
}

// The template's own header (style, place, size, title, font) against the
// expected one; the controls are expectTemplate's.
inline void expectHeader(const DialogTemplate& t, const DialogTemplate& e)
{
    EXPECT_EQ(t.style, e.style) << std::hex << t.style;
    EXPECT_EQ(t.x, e.x);
    EXPECT_EQ(t.y, e.y);
    EXPECT_EQ(t.cx, e.cx);
    EXPECT_EQ(t.cy, e.cy);
    EXPECT_EQ(t.title, e.title);
    EXPECT_EQ(t.pointSize, e.pointSize);
    EXPECT_EQ(t.typeface, e.typeface);
}

// The template against the table, then the dialog's children in z-order
// (template order) against the template: class, id, text and place.
inline void expectTemplate(HWND dlg, const DialogTemplate& t, const std::vector<TemplateControl>& expected)
{
    ASSERT_EQ(t.controls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TemplateControl &a = t.controls[i], &e = expected[i];
        EXPECT_EQ(a.id, e.id) << i;
        EXPECT_STRCASEEQ(a.className.c_str(), e.className.c_str()) << i;
        EXPECT_EQ(a.text, e.text) << i;
        EXPECT_EQ(a.x, e.x) << i;
        EXPECT_EQ(a.y, e.y) << i;
        EXPECT_EQ(a.cx, e.cx) << i;
        EXPECT_EQ(a.cy, e.cy) << i;
        EXPECT_EQ(a.style, e.style) << i << std::hex << ": " << a.style;
    }
    size_t i = 0;
    for (HWND child = GetWindow(dlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++i) {
        ASSERT_LT(i, expected.size());
        const TemplateControl& e = expected[i];
        char cls[64], text[256];
        GetClassNameA(child, cls, sizeof cls);
        GetWindowTextA(child, text, sizeof text);
        EXPECT_EQ((short)GetDlgCtrlID(child), e.id) << i;
        EXPECT_STRCASEEQ(cls, e.className.c_str()) << i;
        EXPECT_EQ(std::string(text), e.text) << i;
        RECT origin = { e.x, e.y, e.x, e.y }, size = { 0, 0, e.cx, e.cy }, actual;
        MapDialogRect(dlg, &origin);
        MapDialogRect(dlg, &size);
        GetWindowRect(child, &actual);
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, origin.left) << i;
        EXPECT_EQ(actual.top, origin.top) << i;
        EXPECT_EQ(actual.right - actual.left, size.right) << i;
        EXPECT_EQ(actual.bottom - actual.top, size.bottom) << i;
        EXPECT_TRUE(IsWindowVisible(child)) << i;
    }
    EXPECT_EQ(i, expected.size());
}
