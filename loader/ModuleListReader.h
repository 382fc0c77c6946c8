// Reads "moduleList.dat" and loads the modules it names, in list order.
#pragma once

#include <windows.h>
#include <stdio.h>

#include <memory>
#include <vector>

class ModuleListReader {
public:
    enum { kLineSize = 512, kNameSize = 128, kPathSize = 256 };

    // A name as the list gives it; a name that does not fit its buffer is
    // kept cut, marked, and only reported.
    struct ListedName {
        std::unique_ptr<char[]> text;
        bool whole;
    };

    explicit ModuleListReader(HINSTANCE hInstance);
    ~ModuleListReader();
    ModuleListReader(const ModuleListReader&) = delete;
    ModuleListReader& operator=(const ModuleListReader&) = delete;

    bool open(const char* fileName);
    bool readLine(char* line);
    int classifyLine(const char* line) const;
    bool readField(const char*& pos, char* name) const;
    bool parse();
    bool readEntry(const char* line);
    bool loadListedModule(const ListedName& name);

    const std::vector<ListedName>& moduleNames() const { return m_moduleNames; }

private:
    struct FileCloser {
        void operator()(FILE* f) const { fclose(f); }
    };

    std::unique_ptr<FILE, FileCloser> m_listFile;
    HINSTANCE m_hInstance;
    std::vector<ListedName> m_moduleNames;
    // The line just read was longer than its buffer and kept only its start.
    bool m_lineCut = false;
};
