// loader's reader of "moduleList.dat": nothing is written past its buffers,
// and the modules asked for are exactly those a plain reading of the list
// names, in list order.
#include "fuzzdir.h"

#include "ModuleListReader.h"

#include <string>
#include <vector>

void seamSetModulePath(const std::string& path);

namespace {

std::vector<std::string> g_loaded;

// The list read line by line as the file's grammar says: lines end in a line
// feed (a carriage return before it is dropped), the last line without one
// is not read, a byte-order mark at the start is not text, and an item line
// (blanks, then "[") names the module up to "]" or the line's end.
std::vector<std::string> expectedPaths(const std::string& list, const std::string& dir)
{
    enum { kLineChars = ModuleListReader::kLineSize - 1, kNameChars = ModuleListReader::kNameSize - 1 };
    std::vector<std::string> paths;
    size_t at = list.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (size_t end; (end = list.find('\n', at)) != std::string::npos; at = end + 1) {
        std::string line = list.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        bool cut = line.size() > kLineChars;
        line = line.substr(0, kLineChars);
        line = line.substr(0, line.find('\0'));
        size_t p = line.find_first_not_of(" \t");
        if (p == std::string::npos || line[p] != '[')
            continue;
        size_t q = line.find(']', p + 1);
        bool closed = q != std::string::npos;
        if (!closed)
            q = line.size();
        std::string name = line.substr(p + 1, q - p - 1);
        bool whole = name.size() <= kNameChars && (closed || !cut);
        name = name.substr(0, kNameChars);
        if (!name.empty() && whole && dir.size() + name.size() < ModuleListReader::kPathSize)
            paths.push_back(dir + name);
    }
    return paths;
}

}  // namespace

bool acrxLoadModule(const char* moduleName, bool, bool)
{
    g_loaded.push_back(moduleName);
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The list lies beside the module; the seam's module path uses the
    // Windows separator, so the list's name holds a backslash here.
    const std::string dir = scratchDir() + "loader\\";
    seamSetModulePath(dir + "loader.arx");
    const std::string list((const char*)data, size);
    {
        FILE* f = fopen((dir + "moduleList.dat").c_str(), "wb");
        if (!f || fwrite(data, 1, size, f) != size)
            abort();
        fclose(f);
    }
    g_loaded.clear();
    ModuleListReader reader((HINSTANCE)1);
    if (!reader.open("moduleList.dat"))
        reportBreak("the list cannot be opened");
    reader.parse();
    for (const ModuleListReader::ListedName& name : reader.moduleNames())
        reader.loadListedModule(name);
    std::vector<std::string> expected = expectedPaths(list, dir);
    if (g_loaded != expected) {
        std::string what = "the modules asked for differ:";
        for (const std::string& p : g_loaded)
            what += " [" + p + "]";
        what += " against";
        for (const std::string& p : expected)
            what += " [" + p + "]";
        reportBreak(what);
    }
    return 0;
}
