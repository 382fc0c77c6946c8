#include "MenuFile.h"

#include <string.h>

#include <afxwin.h>

#include "menuLine.h"

bool loadMenuFile(HINSTANCE hInst, PaletteBarList* p, const char* fileName)
{
    if (!p || !hInst || !fileName)
        return false;
    MenuFileReader reader(p, hInst);   // closes the file on every path
    if (!reader.open(fileName))
        return false;
    reader.parse();
    return !p->empty();
}

MenuFileReader::MenuFileReader(PaletteBarList* p, HINSTANCE hInst) : hInst(hInst), m_pBarList(p)
{
    ASSERT(p);
    ASSERT(hInst);
}

bool MenuFileReader::open(const char* fileName)
{
    ASSERT(fileName);
    char path[kPathSize];
    memset(path, 0, sizeof path);
    DWORD n = GetModuleFileNameA(hInst, path, sizeof path);
    char* slash = n > 0 && n < sizeof path ? strrchr(path, '\\') : nullptr;
    if (slash && fileName && (size_t)(slash + 1 - path) + strlen(fileName) < sizeof path) {
        strcpy(slash + 1, fileName);
        m_file = menuLine::openFile(path);
    }
    if (!m_file) {
        MessageBoxA(nullptr, "不能打开菜单文件！", "打开文件错误", MB_OK);
        return false;
    }
    return true;
}

void MenuFileReader::close()
{
    if (m_file)
        fclose(m_file);
    m_file = nullptr;
}

bool MenuFileReader::parse()
{
    char line[kLineSize];
    for (;;) {
        memset(line, 0, sizeof line);
        if (!readLine(line))
            break;
        switch (classifyLine(line)) {
        case menuLine::kBarHeader: readBar(line); break;
        case menuLine::kItem: readItem(line); break;
        default: break;
        }
    }
    return true;
}

// A longer line keeps its first 511 bytes.
bool MenuFileReader::readLine(char* line)
{
    bool cut;
    return menuLine::readLine(m_file, line, kLineSize, cut);
}

int MenuFileReader::classifyLine(const char* line) const { return menuLine::classify(line); }

// A longer field keeps its start; the cursor still ends on the field's
// closing bracket, so that the next field is found where it begins.
bool MenuFileReader::readField(const char*& pos, char* dest, size_t size) const
{
    menuLine::readField(pos, dest, size);
    while (*pos && *pos != ']')
        ++pos;
    return true;
}

bool MenuFileReader::readBar(const char* line)
{
    char strTemp[kNameSize];
    memset(strTemp, 0, sizeof strTemp);
    const char* pos = menuLine::barName(line);
    readField(pos, strTemp, sizeof strTemp);
    ASSERT(strlen(strTemp)>0);
    std::unique_ptr<PaletteBar> bar(new PaletteBar);
    if (strTemp[0]) {
        bar->m_barName = copyText(strTemp);
    } else {
        // An empty name is still a name: findBar compares it.
        bar->m_barName.reset(new char[1]);
        bar->m_barName[0] = '\0';
    }
    m_pCurReadBar = bar.get();
    m_pBarList->push_back(std::move(bar));
    return true;
}

bool MenuFileReader::readItem(const char* line)
{
    ASSERT(m_pCurReadBar);
    // An item before the first bar belongs to no bar and is dropped.
    if (!m_pCurReadBar)
        return true;
    m_pCurReadBar->m_itemArray.emplace_back(new PaletteItem);
    PaletteItem* item = m_pCurReadBar->m_itemArray.back().get();
    const char* pos = line;
    char field[kFieldSize];
    for (int i = 0; i < kFieldCount; ++i) {
        memset(field, 0, sizeof field);
        pos = menuLine::nextField(pos);
        readField(pos, field, sizeof field);
        switch (i) {
        case 0: item->m_caption = copyText(field); break;
        case 1: item->m_command = copyText(field); break;
        case 2: item->m_prompt = copyText(field); break;
        case 3: if (field[0]) item->m_enabled = 0; break;
        case 4: item->m_kind = (int32_t)strlen(field); break;
        case 5: item->m_imageName = copyText(field); break;
        case 6: item->m_extra = copyText(field); break;
        }
    }
    return true;
}
