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
        std::string name(length - m_dir.size() - 1 - 4, 'n');
        std::string path = write(name + ".prj", smallProject());
        ASSERT_EQ(path.size(), length);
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
    EXPECT_EQ(prj.m_fullName, nullptr);
    EXPECT_STREQ(prj.getPrjPath(), "");
    ASSERT_EQ(boxes(), 1u);
    EXPECT_EQ(lastBoxText(), formatRefusal(path));
    EXPECT_TRUE(asserted("0"));
}

TEST_F(ProjectOpen, SaveIsOnDiskAtOnceAndClosingNeverWrites)
{
    std::string path = write("存.prj", smallProject());
    const FILETIME old = { 0x12345678, 0x01C00000 };
    {
        CProject prj;
        ASSERT_TRUE(prj.open(path.c_str()));
        prj.m_folders[0]->m_files.push_back(copyString("B"));
        ASSERT_TRUE(prj.save());
        // Read while the project still holds the file open.
        std::string saved = PrjBytes().str("工程").i32(1).folder(3, "平面图", { "A", "B" }).bytes();
        EXPECT_EQ(harness::readFile(path), saved);

        setFileTime(path, old);
        prj.m_folders[0]->m_files.push_back(copyString("C"));
    }
    FILETIME now = fileTime(path);
    EXPECT_EQ(CompareFileTime(&now, &old), 0);
    CProject again;
    ASSERT_TRUE(again.open(path.c_str()));
    EXPECT_EQ(again.m_folders[0]->m_files.size(), 2u);
}
