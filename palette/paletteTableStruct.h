// The palette table: every bar of the menu file and the standard bitmaps,
// prepared while the module attaches and unchanged afterwards.
#pragma once

#include "paletteStruct.h"

class PaletteTable {
public:
    enum StandardImage { kOneStar, kTwoStar, kThrStar, kUpMenu, kDownMenu, kInMenu, kOutMenu, kImageCount };

    PaletteTable() = default;
    ~PaletteTable();
    PaletteTable(const PaletteTable&) = delete;
    PaletteTable& operator=(const PaletteTable&) = delete;

    PaletteBarList* barList() { return &m_barList; }
    PaletteBar* findBar(const char* name) const;
    bool hasBars() const { return !m_barList.empty(); }
    HBITMAP standardImage(StandardImage which) const { return m_images[which]; }

    void loadStandardImages();
    void resolveItemImage(PaletteItem* pItem) const;
    void resolveImages();

private:
    PaletteBarList m_barList;
    HBITMAP m_images[kImageCount] = {};
};

// A 16 x 16 bitmap by name: "ReTi..." names (any case, five characters or
// more) from ResThis.dll, every other name from ResAcad.dll. Null when the
// library has none of that name.
HBITMAP loadPaletteBitmap(const char* name);

// The module's state: the two bitmap libraries, its table, the table once
// the menu file is read, and the bar the button set shows.
extern HMODULE g_hResAcad;
extern HMODULE g_hResThis;
extern PaletteTable g_paletteTable;
extern PaletteTable* m_pPaletteTable;
extern PaletteBar* m_pCurBar;
