#include "ModuleListReader.h"

#include <string.h>

#include <string>

#include "adslib.h"
#include "menuLine.h"
#include "rxregsvc.h"

namespace {

// loader's folder with its trailing backslash: empty until the first module
// is loaded, then kept for the life of the module.
char s_moduleDir[ModuleListReader::kPathSize];

const char kCannotLoad[] = "\n无法加载程序模块%s";

// loader's own file path; false when it cannot be had whole.
bool ownPath(HINSTANCE hInstance, char (&path)[ModuleListReader::kPathSize])
{
    memset(path, 0, sizeof path);
    DWORD n = GetModuleFileNameA(hInstance, path, sizeof path);
    return n > 0 && n < sizeof path;
}

}  // namespace

ModuleListReader::ModuleListReader(HINSTANCE hInstance) : m_hInstance(hInstance) {}

ModuleListReader::~ModuleListReader()
{
    m_listFile.reset();
    while (!m_moduleNames.empty())
        m_moduleNames.pop_back();
}

bool ModuleListReader::open(const char* fileName)
{
    char path[kPathSize];
    char* slash = ownPath(m_hInstance, path) ? strrchr(path, '\\') : nullptr;
    if (!slash || (size_t)(slash + 1 - path) + strlen(fileName) >= sizeof path)
        return false;
    strcpy(slash + 1, fileName);
    m_listFile.reset(menuLine::openFile(path));
    return m_listFile != nullptr;
}

bool ModuleListReader::readLine(char* line)
{
    return menuLine::readLine(m_listFile.get(), line, kLineSize, m_lineCut);
}

int ModuleListReader::classifyLine(const char* line) const { return menuLine::classify(line); }

bool ModuleListReader::readField(const char*& pos, char* name) const
{
    menuLine::readField(pos, name, kNameSize);
    return true;
}

bool ModuleListReader::parse()
{
    char line[kLineSize];
    for (;;) {
        memset(line, 0, sizeof line);
        if (!readLine(line))
            break;
        if (classifyLine(line) == menuLine::kItem)
            readEntry(line);
    }
    return true;
}

bool ModuleListReader::readEntry(const char* line)
{
    const char* pos = strchr(line, '[');
    if (!pos)
        return true;
    ++pos;
    char name[kNameSize];
    memset(name, 0, sizeof name);
    readField(pos, name);
    if (!name[0])
        return true;
    // Copying stopped short of "]" and of the line's end, or at the end of a
    // line that was cut: the name goes on past what was read.
    bool whole = *pos == ']' || (*pos == '\0' && !m_lineCut);
    size_t len = strlen(name);
    std::unique_ptr<char[]> copy(new char[len + 1]);
    memcpy(copy.get(), name, len + 1);
    m_moduleNames.push_back({ std::move(copy), whole });
    return true;
}

bool ModuleListReader::loadListedModule(const ListedName& name)
{
    if (!s_moduleDir[0]) {
        char path[kPathSize];
        char* slash = ownPath(m_hInstance, path) ? strrchr(path, '\\') : nullptr;
        if (!slash)
            return false;
        slash[1] = '\0';
        strcpy(s_moduleDir, path);
    }
    size_t dirLen = strlen(s_moduleDir);
    size_t nameLen = strlen(name.text.get());
    if (!name.whole || dirLen + nameLen >= kPathSize) {
        // The host is never asked for a cut name: it could be another module.
        std::string asRead = std::string(s_moduleDir) + name.text.get();
        acutPrintf(kCannotLoad, asRead.c_str());
        return false;
    }
    char path[kPathSize];
    memcpy(path, s_moduleDir, dirLen);
    memcpy(path + dirLen, name.text.get(), nameLen + 1);
    if (!acrxLoadModule(path, false, true)) {
        acutPrintf(kCannotLoad, path);
        return false;
    }
    return true;
}
