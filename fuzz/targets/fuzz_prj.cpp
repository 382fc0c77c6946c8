// The project file reader: no input is read past its end or written past a
// buffer, and a file it accepts writes back to one that reads the same.
#include "fuzzdir.h"

#include "ProjectFile.h"

#include <string.h>

#include <string>

namespace {

// A null string shows as the bare word null and an empty one as two quotes, so a round trip that
// turns one into the other is caught.
std::string textOf(const PrjString& s) { return s ? "\"" + std::string(s.get()) + "\"" : "null"; }

// Every name, kind and entry of the project, in file order.
std::string describe(const CProjectFile& project)
{
    std::string d = textOf(project.m_prjName) + "\n";
    for (const auto& folder : project.m_folders) {
        d += std::to_string(folder->m_kind) + " " + textOf(folder->m_folderName) + ":";
        for (const PrjString& entry : folder->m_files)
            d += " " + textOf(entry);
        d += "\n";
    }
    return d;
}

// Mode "r+b" neither creates nor empties the file, so a missing file fails here. The project holds
// the open file until it is destroyed or given another.
bool readProject(const std::string& path, CProjectFile& project)
{
    project.m_file.reset(fopen(path.c_str(), "r+b"));
    return project.m_file && project.readFile();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = scratchDir() + "input.prj", saved = scratchDir() + "saved.prj";
    {
        // The block closes the file before the reader opens the same path, so bytes still buffered
        // reach it first.
        FilePtr f(fopen(input.c_str(), "wb"));
        if (!f || fwrite(data, 1, size, f.get()) != size)
            abort();
    }
    CProjectFile project;
    // A refusal is no finding; such an input only tests the reader's memory use.
    if (!readProject(input, project))
        return 0;
    {
        CProjectFile copy;
        // Mode "w+b" empties the file of the previous input, whose tail could otherwise be read
        // after a shorter project. The copy's scope ends before the read back, which closes this
        // handle.
        copy.m_file.reset(fopen(saved.c_str(), "w+b"));
        copy.m_head = project.m_head;
        copy.m_prjName = copyString(project.m_prjName.get());
        for (const auto& folder : project.m_folders) {
            auto f = std::make_unique<CPrjFolder>();
            f->m_kind = folder->m_kind;
            f->m_folderName = copyString(folder->m_folderName.get());
            for (const PrjString& entry : folder->m_files)
                f->m_files.push_back(copyString(entry.get()));
            copy.m_folders.push_back(std::move(f));
        }
        if (!copy.writeFile())
            reportBreak("an accepted project cannot be written");
    }
    CProjectFile back;
    if (!readProject(saved, back))
        reportBreak("a written project cannot be read back");
    if (describe(back) != describe(project))
        reportBreak("a written project reads back otherwise:\n" + describe(project) + "against\n" + describe(back));
    // The raw bytes are compared because describe() leaves the header out.
    if (memcmp(&back.m_head, &project.m_head, sizeof project.m_head) != 0)
        reportBreak("a written project's header reads back otherwise");
    return 0;
}
