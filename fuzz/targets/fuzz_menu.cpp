// The palette's reader of "menu.dat": nothing is written past its buffers,
// every record keeps within its limits, and how the file's lines end (LF or
// CR LF) or whether it starts with a UTF-8 byte-order mark changes nothing.
#include "fuzzdir.h"

#include "MenuFile.h"

#include <string.h>

#include <string>

void seamSetModulePath(const std::string& path);

namespace {

std::string text(const OwnedText& t, size_t limit)
{
    if (t && strlen(t.get()) > limit)
        reportBreak("a record holds more than its field's limit");
    return t ? t.get() : "~";
}

// Every bar and item the reader made, one line each.
std::string describe(const PaletteBarList& bars)
{
    const size_t field = MenuFileReader::kFieldSize - 1, name = MenuFileReader::kNameSize - 1;
    std::string d;
    for (const auto& bar : bars) {
        d += "[" + text(bar->m_barName, name) + "]\n";
        for (const auto& item : bar->m_itemArray) {
            d += "  " + text(item->m_caption, field) + "|" + text(item->m_command, field) + "|" +
                 text(item->m_prompt, field) + "|" + std::to_string(item->m_enabled) + "|" +
                 std::to_string(item->m_kind) + "|" + text(item->m_imageName, field) + "|" +
                 text(item->m_extra, field) + "\n";
            if (item->m_kind < 0 || item->m_kind > (int)field)
                reportBreak("an item's kind lies outside its field's length");
        }
    }
    return d;
}

std::string read(const std::string& bytes)
{
    const std::string dir = scratchDir() + "palette\\";
    seamSetModulePath(dir + "palette.arx");
    FILE* f = fopen((dir + "menu.dat").c_str(), "wb");
    if (!f || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        abort();
    fclose(f);
    PaletteBarList bars;
    loadMenuFile((HINSTANCE)1, &bars, "menu.dat");
    return describe(bars);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file((const char*)data, size);
    const std::string records = read(file);
    if (file.find('\r') == std::string::npos) {
        std::string crlf;
        for (char c : file)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        if (read(crlf) != records)
            reportBreak("the CR LF file reads otherwise than the LF file");
    }
    if (file.compare(0, 3, "\xEF\xBB\xBF") != 0 && read("\xEF\xBB\xBF" + file) != records)
        reportBreak("a byte-order mark changes what the file reads as");
    return 0;
}
