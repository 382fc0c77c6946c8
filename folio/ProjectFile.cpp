/*
 * Carries a project between memory and its open stream as one run of fields: header, project name,
 * category count, then for each category its kind, name, entry count and entries. Reading takes
 * the fields straight from the stream; writing first collects what follows the header in a string.
 * Helpers report trouble by false or by throwing, and readFile and writeFile turn both into false.
 * Reader and writer must keep the same field order.
 */
#include "ProjectFile.h"

#include <afxwin.h>
#include <stdint.h>
#include <string.h>

#include <stdexcept>

#include "AutoCloseMsgDlg.h"
#include "SafeName.h"
#include "prjTree.h"

namespace {

bool readInt(FILE* file, int& value) { return fread(&value, sizeof value, 1, file) == 1; }
void putInt(PrjOut& out, int value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); }

// A category or entry name becomes one part of a path below the project
// folder.
bool hasPlainNames(const CPrjFolder& folder)
{
    // CPrjFolder::read has thrown on null names before this runs; isPlainName compares strings and
    // cannot take null.
    if (!isPlainName(folder.m_folderName.get()))
        return false;
    for (const PrjString& entry : folder.m_files)
        if (!isPlainName(entry.get()))
            return false;
    return true;
}

}  // namespace

PrjString copyString(const char* text)
{
    if (!text)
        return nullptr;
    size_t n = strlen(text) + 1;
    PrjString copy(new char[n]);
    memcpy(copy.get(), text, n);
    return copy;
}

// ---- header

void FileHead::init()
{
    // Also zeroes the fourth signature byte, which isValid compares.
    memset(this, 0, sizeof *this);
    m_signature[0] = 'p';
    m_signature[1] = 'r';
    m_signature[2] = 'j';
    m_magic = kMagic;
    m_version = kVersion;
    m_date = kDate;
}

bool FileHead::isValid() const
{
    return m_signature[0] == 'p' && m_signature[1] == 'r' && m_signature[2] == 'j' && m_signature[3] == 0
        && m_magic == kMagic && m_version == kVersion;
}

void FileHead::read(FILE* file)
{
    if (fseek(file, 0, SEEK_SET) != 0)
        throw std::runtime_error("read head,seek file error");
    // Item size 1 makes the result a byte count: after 20 bytes the remaining 44 are filled below.
    size_t length = fread(this, 1, sizeof(FileHead), file);
    ASSERT(length==sizeof(FileHead));
    // Bytes the file lacks must fail the check; no checked byte is 0xFF.
    memset(reinterpret_cast<char*>(this) + length, 0xFF, sizeof(FileHead) - length);
}

void FileHead::write(FILE* file) const
{
    // The stream may have been read last; C asks for a seek or flush before changing over to
    // writing, and this seek serves as that.
    if (fseek(file, 0, SEEK_SET) != 0)
        throw std::runtime_error("read head,seek file error");
    size_t length = fwrite(this, 1, sizeof(FileHead), file);
    ASSERT(length==sizeof(FileHead));
}

// ---- strings

bool readString(FILE* file, PrjString& out)
{
    int16_t length;
    if (fread(&length, sizeof length, 1, file) != 1) {
        ASSERT(0);
        return false;
    }
    if (length == -1) {
        // Null and empty stay apart: -1 gives no buffer, 0 a one-byte buffer holding just the
        // terminator.
        out.reset();
        return true;
    }
    // No string is written with a length below -1: the file is damaged.
    if (length < -1) {
        ASSERT(0);
        return false;
    }
    // The sum is computed as int, so the longest length, 32767, gives 32768 without wrapping. A
    // short read below returns false with out already replaced.
    out.reset(new char[length + 1]);
    out[length] = 0;
    if (length > 0 && fread(out.get(), 1, length, file) != (size_t)length) {
        ASSERT(0);
        return false;
    }
    return true;
}

bool writeString(PrjOut& out, const char* text)
{
    size_t n = text ? strlen(text) : 0;
    // The length field cannot say more; a cut length would corrupt the file.
    if (n > INT16_MAX)
        return false;
    int16_t length = text ? (int16_t)n : -1;
    out.append(reinterpret_cast<const char*>(&length), sizeof length);
    out.append(text ? text : "", n);
    return true;
}

// ---- categories

void CPrjFolder::read(FILE* file)
{
    if (!readInt(file, m_kind))
        throw std::runtime_error("read fuc 0");
    if (!readString(file, m_folderName))
        throw std::runtime_error("read fuc 1");
    // A category without a name cannot be kept: the read fails.
    const char* p = m_folderName.get();
    ASSERT(p);
    if (!p)
        throw std::runtime_error("read fuc 1");
    int count;
    if (!readInt(file, count))
        throw std::runtime_error("read fuc 2");
    // The count is taken as it stands: zero or less reads no entries, and one larger than the
    // file's content ends in a throw at the first entry that cannot be read.
    for (int i = 0; i < count; ++i) {
        PrjString entry;
        if (!readString(file, entry))
            throw std::runtime_error("read fuc 3");
        p = entry.get();
        ASSERT(p);
        if (!p)
            throw std::runtime_error("read fuc 3");
        m_files.push_back(std::move(entry));
    }
}

void CPrjFolder::write(PrjOut& out) const
{
    putInt(out, m_kind);
    if (!writeString(out, m_folderName.get()))
        throw std::runtime_error("write fuc 1");
    putInt(out, (int)m_files.size());
    for (const PrjString& entry : m_files)
        if (!writeString(out, entry.get()))
            throw std::runtime_error("write fuc 3");
}

bool CPrjFolder::removeFile(const char* name)
{
    if (name) {
        for (auto it = m_files.begin(); it != m_files.end(); ++it) {
            if (*it && prjtree::sameName(it->get(), name)) {
                m_files.erase(it);
                return true;
            }
        }
    }
    ASSERT(0);
    return false;
}

// ---- the project file

CPrjFolder* CProjectFile::findFolder(const char* name) const
{
    if (!name) {
        ASSERT(0);
        return nullptr;
    }
    // The result points into m_folders, which keeps ownership. Because the categories are held by
    // pointer, it survives growth of the vector but not removal of its category.
    for (const auto& folder : m_folders)
        if (folder->m_folderName && prjtree::sameName(folder->m_folderName.get(), name))
            return folder.get();
    return nullptr;
}

bool CProjectFile::refuseFormat()
{
    ASSERT(0);
    CString text = CString("项目文件:\n") + (m_fullName ? m_fullName.get() : "") + "  无法打开" + "\n原因:文件格式不正确";
    autoCloseMsgBox("确认", text, MB_OK, MB_ICONHAND, 2, true);
    return false;
}

// Appends to m_folders without clearing it, so the list has to be empty beforehand. After a
// failure the members keep whatever was read up to that point.
bool CProjectFile::readFile()
{
    ASSERT(m_file);
    if (!m_file)
        return false;
    FILE* file = m_file.get();
    try {
        m_head.read(file);
        if (!m_head.isValid())
            return refuseFormat();
        if (!readString(file, m_prjName))
            return false;
        int count;
        if (!readInt(file, count))
            return false;
        for (int i = 0; i < count; ++i) {
            auto folder = std::make_unique<CPrjFolder>();
            folder->read(file);
            // Checked before the move, which leaves folder empty.
            bool plain = hasPlainNames(*folder);
            m_folders.push_back(std::move(folder));
            // Later operations build paths from these names.
            if (!plain)
                return refuseFormat();
        }
        return true;
    } catch (...) {
        ASSERT(0);
        return false;
    }
}

bool CProjectFile::writeFile()
{
    ASSERT(m_file);
    if (!m_file)
        return false;
    FILE* file = m_file.get();
    try {
        // Put together first, so that a name too long to be written leaves
        // the file as it was.
        PrjOut body;
        body.reserve(m_lastSize);
        if (!writeString(body, m_prjName.get()))
            return false;
        putInt(body, (int)m_folders.size());
        for (const auto& folder : m_folders)
            folder->write(body);
        // Leaves the stream at offset 64, where the body follows. A body of 500 bytes over an
        // older one of 600 leaves the last 100 in place; the counts keep readFile from reaching
        // them.
        m_head.write(file);
        if (fwrite(body.data(), 1, body.size(), file) != body.size())
            return false;
        m_lastSize = body.size();
    } catch (...) {
        ASSERT(0);
        return false;
    }
    // Until the flush succeeds the file on disk is not the project.
    return fflush(file) == 0;
}

void CProjectFile::initDefault()
{
    static const struct {
        const char* name;
        int kind;
    } kCategories[] = {
        { "楼层模型", 1 }, { "组合模型", 2 }, { "平面图", 3 }, { "立剖面图", 3 },
        { "节点详图", 4 }, { "总平面图", 5 }, { "其他图", 7 }, { "其他文档", 8 },
    };
    m_head.init();
    // Kinds are not unique, two categories share 3, so a kind does not identify a category. The
    // list is appended to, as in readFile.
    for (const auto& c : kCategories) {
        auto folder = std::make_unique<CPrjFolder>();
        // m_folderName frees its buffer with delete[], so it needs a copy and not the literal.
        folder->m_folderName = copyString(c.name);
        folder->m_kind = c.kind;
        m_folders.push_back(std::move(folder));
    }
}
