#include "paletteStruct.h"

#include <string.h>

#include <afxwin.h>

OwnedText copyText(const char* text)
{
    if (!text || !*text)
        return nullptr;
    size_t n = strlen(text) + 1;
    OwnedText copy(new char[n]);
    memcpy(copy.get(), text, n);
    return copy;
}

PaletteItem::~PaletteItem()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
}

// The name goes first, then the items from the last to the first.
PaletteBar::~PaletteBar()
{
    m_barName.reset();
    while (!m_itemArray.empty())
        m_itemArray.pop_back();
}

PaletteItem* PaletteBar::getItem(size_t i) const
{
    ASSERT(i<m_itemArray.size());
    return i < m_itemArray.size() ? m_itemArray[i].get() : nullptr;
}
