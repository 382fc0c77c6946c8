#include "ModuleListReader.h"

#include <string.h>

#include <string>

#include "adslib.h"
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

bool isBlank(char c) { return c == ' ' || c == '\t'; }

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
    // Binary, so that a Ctrl-Z byte does not end the list as the C run-time's
    // text mode makes it; readLine takes a carriage return before a line feed
    // as text mode does.
    m_listFile.reset(fopen(path, "rb"));
    if (!m_listFile)
        return false;
    // An editor's UTF-8 byte-order mark is no part of the first line.
    static const char kBom[3] = { '\xEF', '\xBB', '\xBF' };
    char head[3];
    if (fread(head, 1, 3, m_listFile.get()) != 3 || memcmp(head, kBom, 3) != 0)
        rewind(m_listFile.get());
    return true;
}

// A line is handed on only once its line feed is read; a carriage return
// just before it is dropped. The end of the file and a read error both end
// reading, and the characters gathered since the last line feed count for
// nothing. A line longer than the buffer keeps its start; the rest is read
// and dropped.
bool ModuleListReader::readLine(char* line)
{
    FILE* f = m_listFile.get();
    m_lineCut = false;
    if (feof(f) || ferror(f))
        return false;
    size_t len = 0;
    for (;;) {
        int c = fgetc(f);
        if (c == EOF)
            return false;
        if (c == '\n')
            break;
        if (c == '\r') {
            int next = fgetc(f);
            if (next == '\n')
                break;
            if (next != EOF)
                ungetc(next, f);
        }
        if (len < kLineSize - 1)
            line[len++] = (char)c;
        else
            m_lineCut = true;
    }
    line[len] = '\0';
    return true;
}

int ModuleListReader::classifyLine(const char* line) const
{
    while (isBlank(*line))
        ++line;
    switch (line[0]) {
    case '*':
        return line[1] == '*' ? kBarHeader : kOther;
    case '-':
        return line[1] == '>' ? kForward : kOther;
    case '/':
        if (line[1] == '/' || line[1] == '\0')
            return kOther;
        return line[2] == '*' ? kBarHeader : kOther;
    case '<':
        return line[1] == '-' ? kBack : kOther;
    case '[':
        return kItem;
    default:
        return kOther;
    }
}

// Copies up to "]" or the line's end, as much as the name buffer holds; the
// cursor stays where copying stopped.
bool ModuleListReader::readField(const char*& pos, char* name) const
{
    size_t n = 0;
    while (*pos && *pos != ']' && n < kNameSize - 1)
        name[n++] = *pos++;
    name[n] = '\0';
    return true;
}

bool ModuleListReader::parse()
{
    char line[kLineSize];
    for (;;) {
        memset(line, 0, sizeof line);
        if (!readLine(line))
            break;
        if (classifyLine(line) == kItem)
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
