// Opening, saving and closing a project.
#include <gtest/gtest.h>

#include "PrjBytes.h"
#include "Project.h"

namespace {

std::string smallProject() { return PrjBytes().str("工程").i32(1).folder(3, "平面图", { "A" }).bytes(); }

FILETIME fileTime(const std::string& path)
{
    FILETIME t{};
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    GetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
    return t;
}

void setFileTime(const std::string& path, const FILETIME& t)
{
    // FILE_WRITE_ATTRIBUTES is all that SetFileTime needs. The project still holds the file open
    // when this is called, so the share mode must allow writing or the open would fail.
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
}

}  // namespace

using ProjectOpen = PrjFiles;

TEST_F(ProjectOpen, DirectoryIsThePathCutAtItsLastBackslash)
{
    CreateDirectoryA((m_dir + "\\誠").c_str(), nullptr);
    // In the last case the bytes run D5 5C 5C: the first 5C belongs to 誠 and the second is the
    // separator, so the cut has to go by characters.
    struct Case {
        std::string file, dir;
    } cases[] = {
        { m_dir + "\\A.prj", m_dir },
        // GBK D5 5C: the trail byte is part of the name, not a separator.
        { m_dir + "\\誠.prj", m_dir },
        { m_dir + "\\誠\\B.prj", m_dir + "\\誠" },
    };
    for (const Case& c : cases) {
        write(c.file.substr(m_dir.size() + 1), smallProject());
        CProject prj;
        ASSERT_TRUE(prj.open(c.file.c_str())) << c.file;
        EXPECT_EQ(std::string(prj.getPrjPath()), c.dir);
        EXPECT_EQ(std::string(prj.m_fullName.get()), c.file);
        EXPECT_STREQ(prj.getPrjName(), "工程");
        EXPECT_TRUE(prj.m_file);
    }
    EXPECT_TRUE(host::assertions().empty());
}

TEST_F(ProjectOpen, FullPathMustFitTheDirectoryBuffer)
{
    for (size_t length : { 255u, 256u }) {
        // The name fills what the directory, one backslash and the 4 bytes of ".prj" leave. With
        // an m_dir of 40 bytes and a length of 255 that is 210 letters.
        std::string name(length - m_dir.size() - 1 - 4, 'n');
        std::string path = write(name + ".prj", smallProject());
        ASSERT_EQ(path.size(), length);
        // Reading the file back proves that it exists under the 256-byte path too, so the refusal
        // is due to the length and not to a missing file.
        ASSERT_EQ(harness::readFile(path), smallProject());
        CProject prj;
        EXPECT_EQ(prj.open(path.c_str()), length == 255) << length;
        EXPECT_EQ(std::string(prj.getPrjPath()), length == 255 ? m_dir : "");
    }
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(ProjectOpen, WhatCannotBeOpenedGivesFalseWithoutAMessage)
{
    struct Case {
        const char* path;
        const char* assertion;
    } cases[] = {
        { nullptr, "fullName" },
        { "Z:\\no\\such\\folder\\A.prj", "0" },
        { "A.prj", "0" },
    };
    for (const Case& c : cases) {
        // Two cases expect the same expression "0", so a leftover from the one before would hide a
        // missing assertion.
        host::clearAssertions();
        CProject prj;
        EXPECT_FALSE(prj.open(c.path));
        EXPECT_TRUE(asserted(c.assertion)) << (c.path ? c.path : "(null)");
        EXPECT_FALSE(prj.m_file);
        EXPECT_EQ(prj.m_fullName, nullptr);
    }
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(ProjectOpen, RefusedFileLeavesNoNamesBehind)
{
    std::string head = defaultHead();
    head[12] = 66;
    std::string path = write("旧版.prj", PrjBytes(head).str("x").i32(0).bytes());
    CProject prj;
    EXPECT_FALSE(prj.open(path.c_str()));
    // A refusal must leave the project as if nothing had been opened: the full name is null, and
    // the directory is an empty string, not null.
    EXPECT_EQ(prj.m_fullName, nullptr);
    EXPECT_STREQ(prj.getPrjPath(), "");
    ASSERT_EQ(boxes(), 1u);
    EXPECT_EQ(lastBoxText(), formatRefusal(path));
    EXPECT_TRUE(asserted("0"));
}

TEST_F(ProjectOpen, SaveIsOnDiskAtOnceAndClosingNeverWrites)
{
    std::string path = write("存.prj", smallProject());
    // An arbitrary time that serves as a marker, which a later write to the file would replace.
    const FILETIME old = { 0x12345678, 0x01C00000 };
    {
        CProject prj;
        ASSERT_TRUE(prj.open(path.c_str()));
        prj.m_folders[0]->m_files.push_back(copyString("B"));
        ASSERT_TRUE(prj.save());
        // Read while the project still holds the file open.
        std::string saved = PrjBytes().str("工程").i32(1).folder(3, "平面图", { "A", "B" }).bytes();
        EXPECT_EQ(harness::readFile(path), saved);

        // The marker is set after the save, which would have replaced it. Then "C" is added and
        // the project closed without saving; the marker still being there shows that nothing was
        // written, and the reopened file holds A and B.
        setFileTime(path, old);
        prj.m_folders[0]->m_files.push_back(copyString("C"));
    }
    FILETIME now = fileTime(path);
    EXPECT_EQ(CompareFileTime(&now, &old), 0);
    CProject again;
    ASSERT_TRUE(again.open(path.c_str()));
    EXPECT_EQ(again.m_folders[0]->m_files.size(), 2u);
}

// A project knows its file under every name of it, and no other file.
TEST_F(ProjectOpen, IsFileKnowsTheFileByAnyFormOfItsPathAndNoOtherFile)
{
    std::string dir = m_dir + "\\淺灰项目文件夹";
    CreateDirectoryA(dir.c_str(), nullptr);
    CreateDirectoryA((dir + "\\平面图").c_str(), nullptr);
    std::string file = dir + "\\總結工程.prj";
    ASSERT_TRUE(harness::writeFile(file, smallProject()));
    ASSERT_TRUE(harness::writeFile(dir + "\\總統工程.prj", smallProject()));
    ASSERT_TRUE(harness::writeFile(dir + "\\副本.prj", smallProject()));
    std::string link = m_dir + "\\链接.prj";
    // A hard link is a second name for the same file, and nothing in its path shows that.
    // Comparing path text, however normalised, would miss it.
    ASSERT_TRUE(CreateHardLinkA(link.c_str(), file.c_str(), nullptr));
    char shortName[MAX_PATH];
    DWORD n = GetShortPathNameA(file.c_str(), shortName, sizeof shortName);
    // Zero means failure, and a value at or above the buffer size means the buffer was too small.
    // The volume must also make short names, or the next check fails.
    ASSERT_TRUE(n > 0 && n < sizeof shortName);
    ASSERT_STRNE(shortName, file.c_str());
    // Forward slashes, by characters: 淺 ends in 0x5C and stays as it is.
    std::string slashes;
    for (const char* p = file.c_str(); *p; p = CharNextA(p)) {
        if (*p == '\\')
            slashes += '/';
        else
            slashes.append(p, CharNextA(p) - p);
    }
    std::string upper = file;
    // Works on characters of the ANSI code page, so trail bytes that look like small letters stay
    // as they are.
    CharUpperBuffA(&upper[0], (DWORD)upper.size());

    CProject prj;
    ASSERT_TRUE(prj.open(file.c_str()));
    struct Case {
        std::string path;
        bool same;
    } cases[] = {
        { file, true },
        { shortName, true },
        { upper, true },
        { slashes, true },
        { dir + "\\.\\總結工程.prj", true },
        { dir + "\\平面图\\..\\總結工程.prj", true },
        { link, true },
        { dir + "\\總統工程.prj", false },   // 統 differs from 結 in a trail byte alone
        { dir + "\\副本.prj", false },       // the same bytes in another file
        { dir + "\\无.prj", false },
        { "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(prj.isFile(c.path.c_str()), c.same) << c.path;
}
