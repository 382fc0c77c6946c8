// A dialog template in memory, as the resource compiler lays one out: the
// dialog's box and title, then its push buttons.
#pragma once

#include <windows.h>

#include <vector>

class MemTemplate {
public:
    MemTemplate(const wchar_t* title, WORD cx, WORD cy)
    {
        dword(DS_MODALFRAME | WS_POPUP | WS_CAPTION);
        dword(0);
        word(0);   // controls, counted as they are added
        word(0), word(0), word(cx), word(cy);
        word(0), word(0), text(title);   // no menu, the dialog class, the title
    }

    void button(int id, const wchar_t* label, WORD x, WORD y, WORD cx, DWORD style)
    {
        ++m_t[kCount];
        if (m_t.size() % 2)
            word(0);
        dword(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | style);
        dword(0);
        word(x), word(y), word(cx), word(14), word((WORD)id);
        word(0xFFFF), word(0x0080), text(label);   // the button class
        word(0);                                   // no creation data
    }

    // Valid until the next button.
    LPCDLGTEMPLATEA get() const { return (LPCDLGTEMPLATEA)m_t.data(); }

private:
    static const size_t kCount = 4;   // after the style and extended style
    void word(WORD w) { m_t.push_back(w); }
    void dword(DWORD d) { word(LOWORD(d)), word(HIWORD(d)); }
    void text(const wchar_t* s)
    {
        do
            word(*s);
        while (*s++);
    }
    std::vector<WORD> m_t;
};
