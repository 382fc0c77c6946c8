// The palette table: which library a bitmap name goes to, the default
// bitmaps by kind, and finding bars by name.
#include <gtest/gtest.h>

#include "MenuFile.h"
#include "harness.h"
#include "hostcore.h"
#include "paletteTableStruct.h"
#include "palettetest.h"

namespace {

// The probe libraries hold the same names, red in the one that stands for
// ResAcad.dll and blue in the one for ResThis.dll.
class Libraries : public ::testing::Test {
protected:
    // Mapping the libraries as data files gives access to their resources without running any of
    // their code. The handles go into the globals that loadPaletteBitmap() draws on, so they must
    // be set before a test body calls it.
    void SetUp() override
    {
        g_hResAcad = LoadLibraryExA(harness::testPath("probeAcad.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        g_hResThis = LoadLibraryExA(harness::testPath("probeThis.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(g_hResAcad, nullptr);
        ASSERT_NE(g_hResThis, nullptr);
    }
    // The globals are reset so that no later test finds a handle to a library already freed.
    void TearDown() override
    {
        FreeLibrary(g_hResAcad);
        FreeLibrary(g_hResThis);
        g_hResAcad = g_hResThis = nullptr;
    }

    // "acad", "this", "none", or the colour found.
    static std::string source(HBITMAP bitmap)
    {
        // Takes over the bitmap and deletes it before returning, so a handle can be passed in only
        // once.
        if (!bitmap)
            return "none";
        BITMAP info{};
        GetObjectA(bitmap, sizeof info, &info);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // Samples the middle of a 16 by 16 picture. For a smaller bitmap the pixel may not exist,
        // but then the size check below decides the result and the colour is not used.
        COLORREF c = GetPixel(dc, 8, 8);
        // The bitmap has to leave the device context first: GDI does not delete one that is still
        // selected.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        if (info.bmWidth != 16 || info.bmHeight != 16)
            return "size " + std::to_string(info.bmWidth) + "x" + std::to_string(info.bmHeight);
        return c == RGB(255, 0, 0) ? "acad" : c == RGB(0, 0, 255) ? "this" : "colour " + std::to_string(c);
    }
};

TEST_F(Libraries, ReTiNamesComeFromResThisInEveryCaseMix)
{
    // The prefix counts in any case, but only with something after it: "ReTiX" goes to ResThis
    // while the bare "ReTi" goes to ResAcad. "ReTx_Probe" shows that all four letters are
    // compared.
    struct { const char* name; const char* from; } cases[] = {
        { "ReTi_Probe", "this" }, { "RETI_PROBE", "this" }, { "reti_probe", "this" }, { "rEtI_pRoBe", "this" },
        { "ReTiX", "this" },      { "ReTi", "acad" },        { "reti", "acad" },       { "ReTx_Probe", "acad" },
        { "Probe", "acad" },      { "Missing", "none" },     { "ReTi_Missing", "none" },
    };
    for (auto& c : cases)
        EXPECT_EQ(source(loadPaletteBitmap(c.name)), c.from) << c.name;
    EXPECT_EQ(loadPaletteBitmap(nullptr), nullptr);
}

TEST(PaletteTable, ItemsTakeTheirOwnBitmapOrTheDefaultOfTheirKind)
{
    g_hResAcad = LoadLibraryExA(harness::distPath("ResAcad.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    g_hResThis = LoadLibraryExA(harness::distPath("ResThis.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // Field 5 grows from one to four characters to make kinds 1 to 4, while the first and sixth
    // items leave it empty for kind 0. The last item has both a kind and an image name that no
    // library holds.
    harness::writeFile(harness::testPath("pt_menu.dat"),
                       "**[root]\n"
                       "[command][LINE ][][][][][]\n"
                       "[in][b][][][1][][]\n"
                       "[out][b][][][22][][]\n"
                       "[up][b][][][333][][]\n"
                       "[four][b][][][4444][][]\n"
                       "[own][LINE ][][][][Acad_Line][]\n"
                       "[own, missing, kind 1][b][][][1][Acad_Nothing][]\n");
    {
        // The inner block destroys the table, and the images it holds, before the libraries are
        // freed.
        PaletteTable table;
        ASSERT_TRUE(loadMenuFile(GetModuleHandleA(nullptr), table.barList(), "pt_menu.dat"));
        // Must follow the load, since it fills in the bitmaps of the items already in the list.
        table.resolveImages();
        for (int i = 0; i < PaletteTable::kImageCount; ++i)
            EXPECT_NE(table.standardImage((PaletteTable::StandardImage)i), nullptr) << i;
        PaletteBar* bar = table.findBar("root");
        ASSERT_NE(bar, nullptr);
        // One row for each item, in file order. Only kinds 1 to 3 have a default; kinds 0 and 4
        // get none. The last row shows that a name which is not found does not fall back to the
        // default of its kind. The 1 cast to a handle only marks "some bitmap" and is never used
        // as one.
        struct { HBITMAP own, standard; } expected[] = {
            { nullptr, nullptr },
            { nullptr, table.standardImage(PaletteTable::kInMenu) },
            { nullptr, table.standardImage(PaletteTable::kOutMenu) },
            { nullptr, table.standardImage(PaletteTable::kUpMenu) },
            { nullptr, nullptr },
            { (HBITMAP)1, nullptr },
            { nullptr, nullptr },
        };
        ASSERT_EQ(bar->itemCount(), 7);
        for (int i = 0; i < 7; ++i) {
            PaletteItem* item = bar->getItem(i);
            // An own bitmap's handle cannot be known beforehand, so only its presence is compared.
            // A default must be the very handle the table holds.
            EXPECT_EQ(item->m_hBitmap != nullptr, expected[i].own != nullptr) << item->m_caption.get();
            EXPECT_EQ(item->m_hDefaultBitmap, expected[i].standard) << item->m_caption.get();
        }
    }
    FreeLibrary(g_hResAcad);
    FreeLibrary(g_hResThis);
    g_hResAcad = g_hResThis = nullptr;
}

// Every bitmap the shipped menu file names is in the shipped libraries, and
// every item without a name of its own shows the default of its kind.
TEST(PaletteTable, TheShippedMenuShowsABitmapOnEveryButton)
{
    g_hResAcad = LoadLibraryExA(harness::distPath("ResAcad.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    g_hResThis = LoadLibraryExA(harness::distPath("ResThis.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // The shipped menu is copied beside the test executable because the reader looks only there.
    harness::writeFile(harness::testPath("pt_shipped.dat"), harness::readFile(harness::distPath("menu.dat")));
    {
        PaletteTable table;
        ASSERT_TRUE(loadMenuFile(GetModuleHandleA(nullptr), table.barList(), "pt_shipped.dat"));
        table.resolveImages();
        // Counted so that an empty list, for which the loops check nothing, cannot pass.
        int items = 0;
        for (const auto& bar : *table.barList())
            for (const auto& item : bar->m_itemArray) {
                ++items;
                const char* name = item->m_imageName ? item->m_imageName.get() : "(none)";
                EXPECT_TRUE(item->m_hBitmap || item->m_hDefaultBitmap) << bar->m_barName.get() << ": " << name;
                // Holds both ways: a name without a bitmap fails, and so does a bitmap on an item
                // that names none.
                EXPECT_EQ(item->m_hBitmap != nullptr, item->m_imageName != nullptr) << name;
            }
        EXPECT_GT(items, 0);
    }
    FreeLibrary(g_hResAcad);
    FreeLibrary(g_hResThis);
    g_hResAcad = g_hResThis = nullptr;
}

TEST(PaletteTable, FindBarComparesNamesExactly)
{
    harness::writeFile(harness::testPath("pt_find.dat"), "**[root]\n[1]\n**[root]\n[2]\n**[]\n[3]\n**[Root2]\n[4]\n");
    PaletteTable table;
    ASSERT_TRUE(loadMenuFile(GetModuleHandleA(nullptr), table.barList(), "pt_find.dat"));
    // Bars can share a name, so the one found is told by the caption of its first item.
    auto caption = [&](const char* name) {
        PaletteBar* bar = table.findBar(name);
        return bar ? std::string(bar->getItem(0)->m_caption.get()) : std::string("none");
    };
    // Of two bars called "root" the first in the file wins. "Root" finds nothing although "Root2"
    // exists, so neither case nor a mere prefix matches, and the empty name finds the bar written
    // as "**[]".
    EXPECT_EQ(caption("root"), "1");
    EXPECT_EQ(caption("Root"), "none");
    EXPECT_EQ(caption("ROOT"), "none");
    EXPECT_EQ(caption(""), "3");
    EXPECT_EQ(caption("Root2"), "4");
    EXPECT_EQ(caption("roo"), "none");
    EXPECT_TRUE(table.hasBars());
}

TEST(PaletteBar, GetItemBeyondTheItemsIsReportedAndGivesNone)
{
    PaletteBar bar;
    // The array owns the item and deletes it along with the bar.
    bar.m_itemArray.emplace_back(new PaletteItem);
    host::clearAssertions();
    EXPECT_NE(bar.getItem(0), nullptr);
    // Index 1 equals the item count, which makes it the first one out of range. The single
    // assertion expected below also shows that index 0 reported nothing.
    EXPECT_EQ(bar.getItem(1), nullptr);
    EXPECT_EQ(palettetest::assertionsSeen(), std::vector<std::string>{ "i<m_itemArray.size()@paletteStruct.cpp" });
}

}  // namespace
