// The path helper: the parts _splitpath gives and whether a path exists.
#include <gtest/gtest.h>

#include "FileName.h"
#include "harness.h"

TEST(FileName, SplitsAPathIntoItsParts)
{
    struct Case {
        const char* path;
        const char* fileName;
        const char* folder;
        const char* title;
    } cases[] = {
        { "D:\\工程\\住宅楼\\首层.dwg", "首层.dwg", "D:\\工程\\住宅楼\\", "首层" },
        { "C:\\a.b.txt", "a.b.txt", "C:\\", "a.b" },
        { "D:\\P\\", "", "D:\\P\\", "" },
        { "名", "名", "", "名" },
        // Characters whose second byte is 0x5C, 0x7C or a letter.
        { "D:\\淺灰\\淺灰.dwg", "淺灰.dwg", "D:\\淺灰\\", "淺灰" },
        { "D:\\P\\俓", "俓", "D:\\P\\", "俓" },
        { "俓\\a.b", "a.b", "俓\\", "a" },
        { "C:\\墊层\\總結.txt", "總結.txt", "C:\\墊层\\", "總結" },
    };
    for (const Case& c : cases) {
        CFileName name(c.path);
        EXPECT_STREQ(name.getFileName(), c.fileName) << c.path;
        EXPECT_STREQ(name.getFolder(), c.folder) << c.path;
        EXPECT_STREQ(name.getTitle(), c.title) << c.path;
    }
    CFileName name("x");
    name.setPath("E:\\d\\f.dwg");
    EXPECT_STREQ(name.getFolder(), "E:\\d\\");
    // A directory part longer than its buffer leaves the parts empty.
    name.setPath(("C:\\" + std::string(300, 'd') + "\\f.dwg").c_str());
    EXPECT_STREQ(name.getFolder(), "");
}

TEST(FileName, ExistsIgnoresOneTrailingBackslash)
{
    std::string dir = harness::freshDir("文件名");
    harness::writeFile(dir + "\\说明.txt", "x");
    EXPECT_TRUE(CFileName(dir.c_str()).exists());
    EXPECT_TRUE(CFileName((dir + "\\").c_str()).exists());
    EXPECT_TRUE(CFileName((dir + "\\说明.txt").c_str()).exists());
    EXPECT_FALSE(CFileName((dir + "\\无").c_str()).exists());
    EXPECT_FALSE(CFileName((dir + "\\\\").c_str()).exists());
    EXPECT_FALSE(CFileName((dir + "\\说明.txt").c_str()).getTypeName().IsEmpty());
}
