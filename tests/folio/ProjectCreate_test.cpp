// Making a new project through the new-project dialog, answered as a user
// answers it, on the real disk.
#include <gtest/gtest.h>

#include <errno.h>
#include <stdio.h>

#include "FolioModule.h"
#include "PrjBytes.h"
#include "Project.h"
#include "ShellTreeUser.h"
#include "shots.h"
#include "typing.h"

namespace {

// A new project's file: the header, the name, the eight categories.
std::string newProjectBytes(const char* name)
{
    return PrjBytes()
        .str(name)
        .i32(8)
        .folder(1, "楼层模型")
        .folder(2, "组合模型")
        .folder(3, "平面图")
        .folder(3, "立剖面图")
        .folder(4, "节点详图")
        .folder(5, "总平面图")
        .folder(7, "其他图")
        .folder(8, "其他文档")
        .bytes();
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

size_t entries(const std::string& dir)
{
    size_t n = 0;
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    do
        n += strcmp(data.cFileName, ".") != 0 && strcmp(data.cFileName, "..") != 0;
    while (FindNextFileA(h, &data));
    FindClose(h);
    return n;
}

const char kExists[] = "无法创建新工程\n   原因：工程文件已存在";

}  // namespace

// The new-project dialog answered as a user answers it: the parent folder
// clicked in the tree, the name typed, Enter. Boxes that follow get OK.
class ProjectCreate : public PrjFiles {
protected:
    void SetUp() override
    {
        PrjFiles::SetUp();
        ASSERT_TRUE(m_folio.module());
    }
    // Then the box that follows, if any, gets the next step.
    bool create(CProject& prj, const std::string& parent, const std::string& name,
                harness::DialogDriver::Step box = nullptr)
    {
        m_driver->then([=](const harness::Dialog& d) {
            tree::EscapeOnFatal closing(d);
            HWND t = d.item(208);
            if (parent == "C:\\") {
                HTREEITEM pc = tree::child(t, nullptr, "我的电脑");
                tree::click(t, pc);
                tree::click(t, tree::child(t, pc, " (C:)"));
            } else {
                ASSERT_TRUE(tree::walkTo(t, parent)) << parent;
            }
            ASSERT_EQ(d.itemText(204), parent);
            harness::typeInto(d.item(203), name);
            d.key(VK_RETURN);
        });
        if (box)
            m_driver->then(box);
        return prj.create();
    }

    FolioModule m_folio;
};

TEST_F(ProjectCreate, MakesTheFolderAndAProjectFileWithTheEightCategories)
{
    CProject prj;
    ASSERT_TRUE(create(prj, m_dir, "住宅楼"));
    const std::string dir = m_dir + "\\住宅楼", file = dir + "\\住宅楼.prj";
    EXPECT_EQ(harness::readFile(file), newProjectBytes("住宅楼"));
    EXPECT_STREQ(prj.getPrjPath(), dir.c_str());
    EXPECT_STREQ(prj.m_fullName.get(), file.c_str());
    EXPECT_STREQ(prj.getPrjName(), "住宅楼");
    EXPECT_TRUE(prj.m_file);
    ASSERT_EQ(prj.m_folders.size(), 8u);
    EXPECT_STREQ(prj.m_folders[7]->m_folderName.get(), "其他文档");
    EXPECT_EQ(entries(dir), 1u) << "category folders are made when first used";
    EXPECT_EQ(boxes(), 1u) << "only the dialog itself";
    EXPECT_TRUE(host::assertions().empty());
    // What create wrote, open reads back.
    CProject again;
    EXPECT_TRUE(again.open(file.c_str()));
}

TEST_F(ProjectCreate, AParentEndingInABackslashGetsNoSecondOne)
{
    const std::string dir = "C:\\kv新建工程";
    harness::removeTree(dir);
    {
        CProject prj;
        ASSERT_TRUE(create(prj, "C:\\", "kv新建工程"));
        EXPECT_STREQ(prj.getPrjPath(), dir.c_str());
        EXPECT_EQ(harness::readFile(dir + "\\kv新建工程.prj"), newProjectBytes("kv新建工程"));
    }
    harness::removeTree(dir);
}

TEST_F(ProjectCreate, AnExistingFolderIsUsed)
{
    const std::string dir = m_dir + "\\甲";
    CreateDirectoryA(dir.c_str(), nullptr);
    write("甲\\说明.txt", "保留");
    CProject prj;
    ASSERT_TRUE(create(prj, m_dir, "甲"));
    EXPECT_EQ(harness::readFile(dir + "\\甲.prj"), newProjectBytes("甲"));
    EXPECT_EQ(harness::readFile(dir + "\\说明.txt"), "保留");
}

TEST_F(ProjectCreate, AnExistingProjectFileIsLeftAsItWas)
{
    CreateDirectoryA((m_dir + "\\乙").c_str(), nullptr);
    const std::string old = PrjBytes().str("乙").i32(1).folder(3, "平面图", { "首层" }).bytes();
    const std::string file = write("乙\\乙.prj", old);
    CProject prj;
    EXPECT_FALSE(create(prj, m_dir, "乙", [](const harness::Dialog& d) {
        harness::saveWindowPng(d.hwnd(), "ProjectCreate-exists");
        d.click(IDOK);
    }));
    EXPECT_EQ(harness::readFile(file), old);
    EXPECT_EQ(entries(m_dir + "\\乙"), 1u);
    ASSERT_EQ(boxes(), 2u);
    EXPECT_EQ(lastBoxCaption(), "提示:");
    EXPECT_EQ(lastBoxText(), kExists);
    EXPECT_FALSE(prj.m_file);
    EXPECT_TRUE(host::assertions().empty());
}

TEST_F(ProjectCreate, CancelAndEscapeMakeNothing)
{
    for (bool escape : { true, false }) {
        m_driver->then([=](const harness::Dialog& d) {
            tree::EscapeOnFatal closing(d);
            ASSERT_TRUE(tree::walkTo(d.item(208), m_dir));
            harness::typeInto(d.item(203), "丙");
            if (escape)
                d.key(VK_ESCAPE);
            else
                d.click(IDCANCEL);
        });
        CProject prj;
        EXPECT_FALSE(prj.create()) << escape;
        EXPECT_FALSE(prj.m_file) << escape;
    }
    EXPECT_EQ(entries(m_dir), 0u);
    EXPECT_EQ(boxes(), 2u) << "only the dialogs themselves";
}

TEST_F(ProjectCreate, AFileThatCannotBeMadeIsTold)
{
    // A file where the project's folder would be.
    write("丁", "不是文件夹");
    CProject prj;
    EXPECT_FALSE(create(prj, m_dir, "丁"));
    ASSERT_EQ(boxes(), 2u);
    EXPECT_EQ(lastBoxCaption(), "提示:");
    EXPECT_EQ(lastBoxText(), "无法创建新工程\n   原因：无法创建工程文件");
    EXPECT_TRUE(asserted("0"));
    EXPECT_EQ(harness::readFile(m_dir + "\\丁"), "不是文件夹");
}

namespace {

// A disk that fills up under the new project: whatever is written to a file
// does not reach it (the console streams still work, for the test's own
// output).
int (*s_fflush)(FILE*) = nullptr;
int __cdecl fullDiskFlush(FILE* f)
{
    if (!f || f == stdout || f == stderr)
        return s_fflush(f);
    s_fflush(f);
    errno = ENOSPC;
    return EOF;
}

}  // namespace

// A project file that cannot be written is told, taken away with the folder
// made for it (a folder that was there stays, empty or with what it holds), and a
// second try once there is room makes the project.
TEST_F(ProjectCreate, AFailedWriteIsToldAndLeavesNothingBehind)
{
    struct Case {
        const char* name;
        bool folderThere, folderHolds;
    } cases[] = { { "戊", false, false }, { "淺灰", false, false }, { "總結", true, true }, { "統", true, false } };
    for (const Case& c : cases) {
        const std::string dir = m_dir + "\\" + c.name, file = dir + "\\" + c.name + ".prj";
        if (c.folderThere) {
            ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr)) << c.name;
        }
        if (c.folderHolds)
            write(std::string(c.name) + "\\说明.txt", "保留");
        size_t before = boxes();
        {
            harness::ImportPatch full(GetModuleHandleA(nullptr), "msvcrt.dll", "fflush", (void*)fullDiskFlush);
            ASSERT_TRUE(full.original());
            s_fflush = (int (*)(FILE*))full.original();
            CProject prj;
            EXPECT_FALSE(create(prj, m_dir, c.name, [](const harness::Dialog& d) {
                harness::saveWindowPng(d.hwnd(), "ProjectCreate-writefailed");
                d.click(IDOK);
            })) << c.name;
            EXPECT_FALSE(prj.m_file) << c.name;
        }
        ASSERT_EQ(boxes(), before + 2) << c.name;
        EXPECT_EQ(lastBoxCaption(), "提示:");
        EXPECT_EQ(lastBoxText(), "无法创建新工程\n   原因：无法写入工程文件");
        EXPECT_FALSE(exists(file)) << c.name;
        EXPECT_EQ(exists(dir), c.folderThere) << c.name;
        if (c.folderHolds) {
            EXPECT_EQ(harness::readFile(dir + "\\说明.txt"), "保留");
        }

        CProject again;
        ASSERT_TRUE(create(again, m_dir, c.name)) << c.name;
        EXPECT_EQ(harness::readFile(file), newProjectBytes(c.name));
    }
    EXPECT_TRUE(host::assertions().empty());
}

// The project's directory lives in 256 bytes and open takes back no longer
// path: a project file's path of 255 bytes is made, one of 257 is refused.
TEST_F(ProjectCreate, AProjectFilePathMustFitTheDirectory)
{
    std::string parent = m_dir + "\\" + std::string(100, 'x');
    CreateDirectoryA(parent.c_str(), nullptr);
    parent += "\\" + std::string(245 - parent.size() - 1, 'y');
    ASSERT_TRUE(CreateDirectoryA(parent.c_str(), nullptr));
    ASSERT_EQ(parent.size(), 245u);
    {
        CProject prj;
        ASSERT_TRUE(create(prj, parent, "ab"));
        EXPECT_EQ(strlen(prj.m_fullName.get()), 255u);
        EXPECT_TRUE(exists(parent + "\\ab\\ab.prj"));
    }
    CProject prj;
    EXPECT_FALSE(create(prj, parent, "abc"));
    EXPECT_EQ(lastBoxText(), "无法创建新工程\n   原因：工程路径太长");
    EXPECT_FALSE(exists(parent + "\\abc"));
}
