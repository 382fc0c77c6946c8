#include "paletteTableStruct.h"

#include <string.h>

#include <afxwin.h>

HMODULE g_hResAcad = nullptr;
HMODULE g_hResThis = nullptr;
PaletteTable g_paletteTable;
PaletteTable* m_pPaletteTable = nullptr;
PaletteBar* m_pCurBar = nullptr;

namespace {

const char* const kImageNames[PaletteTable::kImageCount] = {
    "ReTi_OneStar", "ReTi_TwoStar", "ReTi_ThrStar", "ReTi_UpMenu", "ReTi_DownMenu", "ReTi_InMenu", "ReTi_OutMenu",
};

bool fromResThis(const char* name)
{
    static const char prefix[] = "reti";
    if (strlen(name) <= 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if ((name[i] | 0x20) != prefix[i])
            return false;
    return true;
}

}  // namespace

PaletteTable::~PaletteTable()
{
    m_barList.clear();
    for (HBITMAP& h : m_images) {
        if (h)
            DeleteObject(h);
        h = nullptr;
    }
}

PaletteBar* PaletteTable::findBar(const char* name) const
{
    for (auto iter = m_barList.begin(); iter != m_barList.end(); ++iter) {
        ASSERT((*iter)->m_barName);
        if ((*iter)->m_barName && name && strcmp((*iter)->m_barName.get(), name) == 0)
            return iter->get();
    }
    return nullptr;
}

HBITMAP loadPaletteBitmap(const char* name)
{
    if (!name)
        return nullptr;
    HMODULE lib = fromResThis(name) ? g_hResThis : g_hResAcad;
    if (!lib)
        return nullptr;
    return (HBITMAP)LoadImageA(lib, name, IMAGE_BITMAP, 16, 16, LR_LOADMAP3DCOLORS);
}

void PaletteTable::loadStandardImages()
{
    for (int i = 0; i < kImageCount; ++i)
        m_images[i] = loadPaletteBitmap(kImageNames[i]);
}

void PaletteTable::resolveItemImage(PaletteItem* pItem) const
{
    ASSERT(pItem);
    if (!pItem)
        return;
    if (pItem->m_imageName) {
        // A named bitmap that is missing leaves the item without any.
        pItem->m_hBitmap = loadPaletteBitmap(pItem->m_imageName.get());
        return;
    }
    switch (pItem->m_kind) {
    case 1: pItem->m_hDefaultBitmap = m_images[kInMenu]; break;
    case 2: pItem->m_hDefaultBitmap = m_images[kOutMenu]; break;
    case 3: pItem->m_hDefaultBitmap = m_images[kUpMenu]; break;
    default: pItem->m_hDefaultBitmap = nullptr; break;
    }
}

void PaletteTable::resolveImages()
{
    loadStandardImages();
    for (const auto& pPalette : m_barList) {
        ASSERT(pPalette);
        if (!pPalette)
            continue;
        for (auto iter2 = pPalette->m_itemArray.begin(); iter2 != pPalette->m_itemArray.end(); ++iter2) {
            ASSERT(*iter2);
            resolveItemImage(iter2->get());
        }
    }
}
