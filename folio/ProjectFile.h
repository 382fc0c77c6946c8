// The project file: its 64-byte header, the category records and the reader
// and writer of the whole file.
#pragma once

#include <stdio.h>

#include <memory>
#include <string>
#include <vector>

// An owned narrow string; null is a value of its own (written as length -1).
using PrjString = std::unique_ptr<char[]>;
PrjString copyString(const char* text);

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The header exactly as it lies at offset 0 of the file, little-endian.
struct FileHead {
    static constexpr unsigned int kMagic = 0xD598B81E;
    static constexpr int kVersion = 67;
    static constexpr int kDate = 20021212;

    char m_signature[4];         // 'p' 'r' 'j' 0
    unsigned char m_unused[2];   // written 0, never checked
    unsigned char m_reserved[2];
    unsigned int m_magic;
    int m_version;
    int m_date;                  // never checked
    unsigned char m_tail[44];    // reserved

    void init();
    bool isValid() const;
    // Both seek to offset 0 first and throw when that fails.
    void read(FILE* file);
    void write(FILE* file) const;
};
static_assert(sizeof(FileHead) == 64, "the project file header is 64 bytes");

// What the writer writes into: the whole content is put together in memory
// and handed to the stream in one write, since one fwrite a field costs
// fifty times the write of the whole.
using PrjOut = std::string;

// A signed 16-bit length (0 empty, -1 null) and that many bytes, no terminator.
bool readString(FILE* file, PrjString& out);
bool writeString(PrjOut& out, const char* text);

// One category: its name (also its sub-folder's name), its entries in file
// order, its kind (8 is the documents category).
class CPrjFolder {
public:
    PrjString m_folderName;
    std::vector<PrjString> m_files;
    int m_kind = 0;

    // One folder record; failures are thrown.
    void read(FILE* file);
    void write(PrjOut& out) const;
    // Removes the first entry of that name, compared without regard to case.
    bool removeFile(const char* name);
};

// The file part of a project: the open stream, the names and the categories.
// Destruction frees everything and closes the file; it never writes.
class CProjectFile {
public:
    FilePtr m_file;
    PrjString m_fullName;
    PrjString m_prjName;
    FileHead m_head{};
    std::vector<std::unique_ptr<CPrjFolder>> m_folders;

    const char* getPrjName() const { return m_prjName.get(); }
    // The first category of that name, compared without regard to case.
    CPrjFolder* findFolder(const char* name) const;

    // The reader is driven by the counts alone; the writer rewrites from
    // offset 0 without truncating and flushes.
    bool readFile();
    bool writeFile();
    // A new project's header and its eight categories.
    void initDefault();

private:
    bool refuseFormat();

    size_t m_lastSize = 0;   // the content last written: room kept for the next
};
