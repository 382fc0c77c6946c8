// Reading a menu file of 1,000 bars of 25 items with loadMenuFile, against
// reading the same bytes with fgetc alone, in the same run.
#include <stdio.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "MenuFile.h"
#include "benchclock.h"

namespace {

const int kBars = 1000;
const int kItems = 25;
const int kRounds = 5;

std::string menuText()
{
    std::string text = "// 1000 bars of 25 items\n";
    for (int b = 0; b < kBars; ++b) {
        text += "**[bar" + std::to_string(b) + "] 命令条\n";
        for (int i = 0; i < kItems; ++i)
            text += "[按钮" + std::to_string(i) + "][^C^CLINE ][画直线：指定起点和终点][][" + (i % 3 ? "" : "1") +
                    "][Acad_Line][备注]\n";
    }
    return text;
}

// Every byte through fgetc, nothing else: the floor of any reader of it.
double readBytes(const char* path, long& bytes)
{
    double t0 = now();
    FILE* f = fopen(path, "rt");
    bytes = 0;
    if (f) {
        while (fgetc(f) != EOF)
            ++bytes;
        fclose(f);
    }
    return now() - t0;
}

double readMenu(size_t& items)
{
    double t0 = now();
    PaletteBarList list;
    loadMenuFile(GetModuleHandleA(nullptr), &list, "menu_bench.dat");
    double t = now() - t0;
    items = 0;
    for (const auto& bar : list)
        items += bar->m_itemArray.size();
    return t;
}

}  // namespace

int main()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    strcpy(strrchr(path, '\\') + 1, "menu_bench.dat");
    FILE* f = fopen(path, "wb");
    if (!f)
        return 1;
    std::string text = menuText();
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);

    double tBytes = 1e9, tMenu = 1e9;
    long bytes = 0;
    size_t items = 0;
    // Interleaved rounds, the best of each: both meet the same machine.
    for (int r = 0; r < kRounds; ++r) {
        tBytes = std::min(tBytes, readBytes(path, bytes));
        tMenu = std::min(tMenu, readMenu(items));
    }
    DeleteFileA(path);
    printf("menu file of %d bars, %zu items, %ld bytes: loadMenuFile %.1f ms, fgetc alone %.1f ms\n", kBars, items,
           bytes, tMenu * 1e3, tBytes * 1e3);
    printf("ratio %.2f (goal: at most 3)\n", tMenu / tBytes);
    return items == (size_t)kBars * kItems ? 0 : 1;
}
