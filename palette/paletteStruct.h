// The palette's bars and items, as the menu file defines them.
#pragma once

#include <windows.h>
#include <stdint.h>

#include <memory>
#include <vector>

// A heap copy of a text, owned by its record; null for an empty text.
typedef std::unique_ptr<char[]> OwnedText;
OwnedText copyText(const char* text);

// One button: made by the menu file reader, owned by its bar.
struct PaletteItem {
    PaletteItem() = default;
    ~PaletteItem();
    PaletteItem(const PaletteItem&) = delete;
    PaletteItem& operator=(const PaletteItem&) = delete;

    int32_t m_kind = 0;         // 0: command item; else a link item (1 to 3 pick a default bitmap)
    int16_t m_enabled = 1;
    OwnedText m_imageName;
    OwnedText m_extra;          // kept, read by nothing
    OwnedText m_caption;
    OwnedText m_prompt;
    OwnedText m_command;        // command text, or the name of the bar a link shows
    HBITMAP m_hBitmap = nullptr;         // owned: loaded from m_imageName
    HBITMAP m_hDefaultBitmap = nullptr;  // borrowed from the palette table
};

// One named bar.
struct PaletteBar {
    PaletteBar() = default;
    ~PaletteBar();
    PaletteBar(const PaletteBar&) = delete;
    PaletteBar& operator=(const PaletteBar&) = delete;

    PaletteItem* getItem(size_t i) const;
    bool hasItems() const { return !m_itemArray.empty(); }
    int itemCount() const { return (int)m_itemArray.size(); }

    OwnedText m_barName;
    std::vector<std::unique_ptr<PaletteItem>> m_itemArray;
};

typedef std::vector<std::unique_ptr<PaletteBar>> PaletteBarList;
