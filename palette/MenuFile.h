// Reads "menu.dat" beside the palette module into the palette's bar list.
#pragma once

#include <windows.h>
#include <stdio.h>

#include "paletteStruct.h"

// True when the list holds at least one bar afterwards. A file that cannot
// be opened is reported by a message box.
bool loadMenuFile(HINSTANCE hInst, PaletteBarList* p, const char* fileName);

class MenuFileReader {
public:
    enum { kLineSize = 512, kFieldSize = 256, kNameSize = 128, kPathSize = 256, kFieldCount = 7 };

    MenuFileReader(PaletteBarList* p, HINSTANCE hInst);
    ~MenuFileReader() { close(); }
    MenuFileReader(const MenuFileReader&) = delete;
    MenuFileReader& operator=(const MenuFileReader&) = delete;

    bool open(const char* fileName);
    void close();
    bool parse();
    bool readLine(char* line);
    int classifyLine(const char* line) const;
    bool readField(const char*& pos, char* dest, size_t size) const;
    bool readBar(const char* line);
    bool readItem(const char* line);

private:
    FILE* m_file = nullptr;
    HINSTANCE hInst;
    PaletteBarList* m_pBarList;
    PaletteBar* m_pCurReadBar = nullptr;
};
