// The project file format, its reader and writer, and the category records.
#include <gtest/gtest.h>

#include <io.h>
#include <limits.h>

#include <random>

#include "PrjBytes.h"
#include "Project.h"

namespace {

// The two tables run in parallel: index i gives a category's name and its kind. Kind 3 stands at
// both index 2 and index 3, so a kind alone does not identify a category.
const char* const kDefaultNames[] = { "楼层模型", "组合模型", "平面图", "立剖面图",
                                      "节点详图", "总平面图", "其他图", "其他文档" };
const int kDefaultKinds[] = { 1, 2, 3, 3, 4, 5, 7, 8 };

// A project with entries, as the system writes one.
std::string sampleProject()
{
    // Names are GBK, two bytes to a Chinese character, which makes the file 161 bytes long: 64 of
    // head, 10 for the project name and the count, then 30, 29 and 28 for the categories. The
    // middle one ends in an entry that can be removed while more content follows it.
    return PrjBytes()
        .str("样例")
        .i32(3)
        .folder(1, "楼层模型", { "一层", "二层" })
        .folder(3, "平面图", { "A", "b", "平面1" })
        .folder(8, "其他文档", { "说明.doc" })
        .bytes();
}

std::vector<std::string> entriesOf(const CPrjFolder& f)
{
    // Building a std::string from a null pointer is undefined, so f must hold no null entry. A
    // folder from a successful read meets this, as the reader refuses null names.
    std::vector<std::string> out;
    for (const PrjString& e : f.m_files)
        out.push_back(e.get());
    return out;
}

}  // namespace

using ProjectFileFormat = PrjFiles;

TEST_F(ProjectFileFormat, DefaultProjectIsWrittenByteForByte)
{
    std::string path = m_dir + "\\新工程.prj";
    {
        CProjectFile pf;
        pf.m_file.reset(fopen(path.c_str(), "w+b"));
        ASSERT_TRUE(pf.m_file);
        pf.m_prjName = copyString("新工程");
        pf.initDefault();
        ASSERT_TRUE(pf.writeFile());
    }
    PrjBytes expected;
    expected.str("新工程").i32(8);
    for (int i = 0; i < 8; ++i)
        expected.folder(kDefaultKinds[i], kDefaultNames[i]);
    std::string bytes = harness::readFile(path);
    EXPECT_EQ(bytes, expected.bytes());
    ASSERT_GE(bytes.size(), 64u + 2 + 6 + 4);
    EXPECT_EQ(bytes.substr(0, 4), std::string("prj\0", 4));
    EXPECT_EQ(bytes.substr(8, 4), "\x1E\xB8\x98\xD5");
    EXPECT_EQ(bytes.substr(12, 4), std::string("\x43\0\0\0", 4));
    EXPECT_EQ(bytes.substr(16, 4), "\xDC\x7F\x31\x01");
    // The length takes 16 bits, low byte first: three characters of two bytes give 06 00, and no
    // terminating zero follows the name. The count therefore starts at 64 + 2 + 6 = 72.
    EXPECT_EQ(bytes.substr(64, 8), std::string("\x06\x00", 2) + "新工程");
    EXPECT_EQ(bytes.substr(72, 4), std::string("\x08\0\0\0", 4));

    CProject prj;
    ASSERT_TRUE(prj.open(path.c_str()));
    EXPECT_STREQ(prj.getPrjName(), "新工程");
    ASSERT_EQ(prj.m_folders.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(prj.m_folders[i]->m_folderName.get(), kDefaultNames[i]);
        EXPECT_EQ(prj.m_folders[i]->m_kind, kDefaultKinds[i]);
        EXPECT_TRUE(prj.m_folders[i]->m_files.empty());
    }
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(ProjectFileFormat, CheckedHeaderBytesThatDifferAreRefusedNamingThePath)
{
    struct Case {
        int offset;
        char value;
    } cases[] = {
        { 0, 'P' }, { 1, 'R' }, { 2, 'J' }, { 3, 1 },
        { 8, 0x1F }, { 11, (char)0xD4 },   // magic number
        { 12, 66 }, { 12, 68 }, { 15, 1 },  // version
    };
    // One byte is changed at a time, so each listed position has to cause the refusal by itself.
    // Offsets 4 to 7 are not in the table because the reader accepts other values there.
    for (const Case& c : cases) {
        std::string head = defaultHead();
        head[c.offset] = c.value;
        std::string path = write("坏头.prj", PrjBytes(head).str("x").i32(0).bytes());
        size_t before = boxes();
        CProject prj;
        EXPECT_FALSE(prj.open(path.c_str())) << c.offset;
        ASSERT_EQ(boxes(), before + 1) << c.offset;
        EXPECT_EQ(lastBoxCaption(), "确认");
        EXPECT_EQ(lastBoxText(), formatRefusal(path));
    }
}

TEST_F(ProjectFileFormat, UncheckedHeaderBytesAreReadAndWrittenBackUnchanged)
{
    std::string head = defaultHead();
    // Bytes 4 to 7 and 16 to 63 are the ones the reader does not check. They get distinct values
    // so that a writer which rebuilt the head from defaults, instead of keeping the one it read,
    // would fail the comparison below.
    for (int i : { 4, 5, 6, 7 })
        head[i] = (char)(0xA0 + i);
    memcpy(&head[16], "\x01\x02\x03\x04", 4);
    for (int i = 20; i < 64; ++i)
        head[i] = (char)i;
    std::string original = PrjBytes(head).str("旧").i32(1).folder(3, "平面图", { "A" }).bytes();
    std::string path = write("旧头.prj", original);
    CProject prj;
    ASSERT_TRUE(prj.open(path.c_str()));
    ASSERT_TRUE(prj.save());
    EXPECT_EQ(harness::readFile(path), original);
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(ProjectFileFormat, ShortFilesAreRefusedWithTheMessageOnlyWhenTheFirstSixteenBytesFail)
{
    std::string head = defaultHead();
    // The checked fields end at byte 16. With 15 bytes that check fails and a message comes; with
    // 16 it passes, and the refusal is due to the head being shorter than 64, which raises an
    // assertion but no message.
    for (size_t length = 0; length < 64; ++length) {
        std::string path = write("短.prj", head.substr(0, length));
        size_t before = boxes();
        CProject prj;
        EXPECT_FALSE(prj.open(path.c_str())) << length;
        EXPECT_EQ(boxes(), before + (length < 16 ? 1 : 0)) << length;
    }
    EXPECT_TRUE(asserted("length==sizeof(FileHead)"));
}

TEST_F(ProjectFileFormat, EveryTruncationOfAProjectIsRefusedSilently)
{
    std::string whole = sampleProject();
    // Length 64 is a full head with no body, and the longest one tried lacks the last byte of the
    // final entry name. The reader must notice the end of the data inside a length, a count or a
    // string alike.
    for (size_t length = 64; length < whole.size(); ++length) {
        std::string path = write("截断.prj", whole.substr(0, length));
        CProject prj;
        EXPECT_FALSE(prj.open(path.c_str())) << length;
    }
    EXPECT_EQ(boxes(), 0u);
    CProject prj;
    EXPECT_TRUE(prj.open(write("完整.prj", whole).c_str()));
}

TEST_F(ProjectFileFormat, RandomFilesAreRefused)
{
    // The fixed seed gives the same 20 files on each run, as the output of mt19937 is laid down by
    // the standard. Sizes can run from 0 to 299, on both sides of the 64-byte head.
    std::mt19937 random(20021212);
    for (int i = 0; i < 20; ++i) {
        std::string bytes(random() % 300, '\0');
        for (char& b : bytes)
            b = (char)random();
        std::string path = write("乱.prj", bytes);
        size_t before = boxes();
        CProject prj;
        EXPECT_FALSE(prj.open(path.c_str())) << i;
        EXPECT_EQ(boxes(), before + 1) << i;
    }
}

// Whatever a damaged file makes the reader accept, the writer gives back.
TEST_F(ProjectFileFormat, DamagedBodiesNeverCrashAndWhatIsReadWritesBack)
{
    std::string whole = sampleProject();
    int read = 0;
    for (size_t at = 64; at < whole.size(); ++at) {
        // In the high byte of a length or count, 0x7F makes the number huge and 0x80 makes it
        // negative. The project name's length 04 00 becomes 04 7F, or 32516, far more than the
        // file holds.
        for (unsigned char value : { 0x00, 0x7F, 0x80, 0xFF }) {
            std::string bytes = whole;
            bytes[at] = (char)value;
            std::string path = write("损.prj", bytes);
            CProject prj;
            if (!prj.open(path.c_str()))
                continue;
            ++read;
            ASSERT_TRUE(prj.save());
            CProject again;
            ASSERT_TRUE(again.open(path.c_str()));
            // The projects are compared by content and not by file bytes, because a count damaged
            // to below zero reads as nothing and leaves the rest of the file unread. Equal sizes
            // are asserted first, as the loop indexes both lists.
            ASSERT_EQ(again.m_folders.size(), prj.m_folders.size());
            for (size_t f = 0; f < prj.m_folders.size(); ++f) {
                EXPECT_STREQ(again.m_folders[f]->m_folderName.get(), prj.m_folders[f]->m_folderName.get());
                EXPECT_EQ(entriesOf(*again.m_folders[f]), entriesOf(*prj.m_folders[f]));
            }
        }
    }
    // Without this the test would pass even if the reader refused all the damaged files and no
    // round trip took place.
    EXPECT_GT(read, 0);
}

TEST_F(ProjectFileFormat, EmptyAndNullStringsRoundTrip)
{
    // Null and empty are different values in the file: length -1, written FF FF, against length 0.
    // The project name may be null, while a null category or entry name fails the read.
    struct Case {
        const char* name;
        const char* bytes;   // the length field as written
    } cases[] = {
        { "", "\x00\x00" },
        { nullptr, "\xFF\xFF" },
        { "工程", "\x04\x00" },
    };
    for (const Case& c : cases) {
        std::string original = PrjBytes().str(c.name).i32(1).folder(8, "其他文档", { "" }).bytes();
        EXPECT_EQ(original.substr(64, 2), std::string(c.bytes, 2));
        std::string path = write("串.prj", original);
        CProject prj;
        ASSERT_TRUE(prj.open(path.c_str()));
        if (c.name)
            EXPECT_STREQ(prj.getPrjName(), c.name);
        else
            EXPECT_EQ(prj.getPrjName(), nullptr);
        ASSERT_EQ(prj.m_folders.size(), 1u);
        EXPECT_EQ(entriesOf(*prj.m_folders[0]), std::vector<std::string>{ "" });
        ASSERT_TRUE(prj.save());
        EXPECT_EQ(harness::readFile(path), original);
    }
}

TEST_F(ProjectFileFormat, CountsOfZeroOrLessReadAsNothing)
{
    // What follows a count that reads as nothing is never looked at.
    const std::string junk = "\x7F\x7F\x7F";
    // The three junk bytes make a wrong reading fail: a category would start with a 4-byte kind,
    // and an entry with the length 0x7F7F, or 32639, so neither could be completed.
    for (int count : { 0, -1, INT_MIN }) {
        CProject folders;
        ASSERT_TRUE(folders.open(write("零.prj", PrjBytes().str("甲").i32(count).raw(junk).bytes()).c_str()));
        EXPECT_TRUE(folders.m_folders.empty()) << count;

        CProject entries;
        ASSERT_TRUE(entries.open(
            write("零.prj", PrjBytes().str("乙").i32(1).i32(3).str("平面图").i32(count).raw(junk).bytes()).c_str()));
        ASSERT_EQ(entries.m_folders.size(), 1u);
        EXPECT_TRUE(entries.m_folders[0]->m_files.empty()) << count;
    }
}

TEST_F(ProjectFileFormat, LengthBelowMinusOneFailsTheRead)
{
    struct Case {
        std::string bytes;
    } cases[] = {
        { PrjBytes().i16(-2).i32(0).bytes() },
        { PrjBytes().str("丙").i32(1).i32(3).i16(-2).i32(0).bytes() },
        { PrjBytes().str("丙").i32(1).i32(3).str("平面图").i32(1).i16(INT16_MIN).bytes() },
    };
    for (const Case& c : cases) {
        CProject prj;
        EXPECT_FALSE(prj.open(write("负.prj", c.bytes).c_str()));
    }
    EXPECT_EQ(boxes(), 0u);
}

// No category or entry is kept without a name.
TEST_F(ProjectFileFormat, NullCategoryOrEntryNameFailsTheRead)
{
    std::string bytes[] = {
        PrjBytes().str("丁").i32(1).folder(3, nullptr).bytes(),
        PrjBytes().str("丁").i32(1).folder(3, "平面图", { "A", nullptr }).bytes(),
    };
    for (const std::string& b : bytes) {
        // Cleared for each file, so that the assertion found afterwards was raised by this read.
        host::clearAssertions();
        CProject prj;
        EXPECT_FALSE(prj.open(write("空名.prj", b).c_str()));
        EXPECT_TRUE(asserted("p"));
    }
    EXPECT_EQ(boxes(), 0u);
}

// Later operations build paths from category and entry names, so a name
// that would lead outside the project folder refuses the file.
TEST_F(ProjectFileFormat, NamesThatAreNotPlainFileNamesRefuseTheFile)
{
    // A plain name has no backslash, slash or colon as a character of its own and is not "." or
    // "..". An empty name and "..." pass here, though isSafeName refuses both.
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {
        { "a\\b", false }, { "..\\..\\x", false }, { "a/b", false }, { "C:x", false },
        { ".", false }, { "..", false }, { "平面图\\..", false },
        { "...", true }, { "a.b", true }, { "", true }, { "平面图", true },
        { "誠", true },   // GBK D5 5C: the trail byte is no backslash
        { "誠\\", false },
    };
    for (const Case& c : cases) {
        // The name is tried as a category name and as the second entry of the second category, so
        // a check of first items alone would not do.
        std::string files[] = {
            PrjBytes().str("戊").i32(1).folder(3, c.name, { "A" }).bytes(),
            PrjBytes().str("戊").i32(2).folder(3, "平面图").folder(7, "其他图", { "A", c.name }).bytes(),
        };
        for (const std::string& bytes : files) {
            std::string path = write("名.prj", bytes);
            size_t before = boxes();
            CProject prj;
            EXPECT_EQ(prj.open(path.c_str()), c.plain) << c.name;
            EXPECT_EQ(boxes(), before + (c.plain ? 0 : 1)) << c.name;
            if (!c.plain) {
                EXPECT_EQ(lastBoxText(), formatRefusal(path));
            }
        }
    }
}

TEST_F(ProjectFileFormat, RemovedEntryLeavesTheLengthAndTheTailIsNeverRead)
{
    std::string original = sampleProject();
    std::string path = write("删.prj", original);
    {
        CProject prj;
        ASSERT_TRUE(prj.open(path.c_str()));
        ASSERT_TRUE(prj.findFolder("平面图")->removeFile("平面1"));
        ASSERT_TRUE(prj.save());
    }
    std::string now = harness::readFile(path);
    // The new content is 154 bytes, 7 fewer than the 161 before: 2 for the length and 5 for the
    // name. The file is overwritten from the start and not cut, so its last 7 bytes are still the
    // old ones.
    ASSERT_EQ(now.size(), original.size());
    std::string content = PrjBytes()
                              .str("样例")
                              .i32(3)
                              .folder(1, "楼层模型", { "一层", "二层" })
                              .folder(3, "平面图", { "A", "b" })
                              .folder(8, "其他文档", { "说明.doc" })
                              .bytes();
    EXPECT_EQ(now.substr(0, content.size()), content);
    EXPECT_EQ(now.substr(content.size()), original.substr(content.size()));

    CProject again;
    ASSERT_TRUE(again.open(path.c_str()));
    ASSERT_EQ(again.m_folders.size(), 3u);
    EXPECT_EQ(entriesOf(*again.m_folders[1]), (std::vector<std::string>{ "A", "b" }));
    EXPECT_EQ(entriesOf(*again.m_folders[2]), std::vector<std::string>{ "说明.doc" });
}

TEST_F(ProjectFileFormat, LongestStringIsWrittenAndALongerOneIsNot)
{
    // The length field is a signed 16-bit number and 32767 is its largest value; 32768 would be
    // stored as -32768, which the reader refuses.
    for (size_t length : { 32767u, 32768u }) {
        std::string path = write("长.prj", "");
        {
            CProjectFile pf;
            pf.m_file.reset(fopen(path.c_str(), "w+b"));
            pf.m_prjName = copyString(std::string(length, 'x').c_str());
            pf.initDefault();
            EXPECT_EQ(pf.writeFile(), length <= 32767) << length;
        }
        CProject prj;
        // When writeFile refuses, the file is still empty from the w+b open, so it does not open
        // as a project either.
        ASSERT_EQ(prj.open(path.c_str()), length <= 32767) << length;
        if (length <= 32767) {
            EXPECT_EQ(strlen(prj.getPrjName()), length);
        }
    }
}

// The content is put together before anything is written: a name that
// cannot be written leaves the whole file as it was.
TEST_F(ProjectFileFormat, ANameTooLongToWriteLeavesTheFileAsItWas)
{
    std::string path = write("留.prj", sampleProject());
    CProject prj;
    ASSERT_TRUE(prj.open(path.c_str()));
    // The long name goes last, behind content that can be written. A writer that wrote as it went
    // would by then have changed the last category's count on disk from 1 to 2.
    prj.m_folders.back()->m_files.push_back(copyString(std::string(32768, 'x').c_str()));
    EXPECT_FALSE(prj.save());
    EXPECT_TRUE(asserted("0"));
    EXPECT_EQ(harness::readFile(path), sampleProject());
    prj.m_folders.back()->m_files.pop_back();
    EXPECT_TRUE(prj.save());
    EXPECT_EQ(harness::readFile(path), sampleProject());
}

// A flush that fails leaves the file incomplete on disk; the writer says so.
TEST_F(ProjectFileFormat, FailedFlushIsNoSuccess)
{
    std::string path = write("只读.prj", sampleProject());
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CProjectFile pf;
    // The stream takes over the descriptor and with it the handle, so h must not be closed
    // separately. Opened as r+b, it accepts writes into its buffer, and the error comes when the
    // buffer is flushed to the read-only handle.
    pf.m_file.reset(_fdopen(_open_osfhandle((intptr_t)h, 0), "r+b"));
    ASSERT_TRUE(pf.m_file);
    ASSERT_TRUE(pf.readFile());
    EXPECT_FALSE(pf.writeFile());
    EXPECT_EQ(harness::readFile(path), sampleProject());
}

TEST_F(ProjectFileFormat, WithoutAnOpenFileNothingIsReadOrWritten)
{
    CProjectFile pf;
    EXPECT_FALSE(pf.readFile());
    EXPECT_FALSE(pf.writeFile());
    ASSERT_EQ(host::assertions().size(), 2u);
    for (const host::AssertRecord& a : host::assertions()) {
        EXPECT_EQ(a.expr, "m_file");
        EXPECT_EQ(a.file, "ProjectFile.cpp");
        EXPECT_GT(a.line, 0);
    }
}

TEST(PrjFolder, FindFolderAndRemoveFileIgnoreCase)
{
    // This test does not run in the PrjFiles fixture and clears the assertion log itself; the
    // checks for an empty log depend on it.
    host::clearAssertions();
    CProjectFile pf;
    for (const char* name : std::initializer_list<const char*>{ "Plan", nullptr, "plan", "其他" }) {
        pf.m_folders.push_back(std::make_unique<CPrjFolder>());
        pf.m_folders.back()->m_folderName = copyString(name);
    }
    // "Plan" and "plan" both match, and the first in the list wins. The null name between them is
    // passed over.
    EXPECT_EQ(pf.findFolder("PLAN"), pf.m_folders[0].get());
    EXPECT_EQ(pf.findFolder("其他"), pf.m_folders[3].get());
    EXPECT_EQ(pf.findFolder("plans"), nullptr);
    // An unknown category is an ordinary answer and raises no assertion, whereas removing an
    // unknown entry does.
    EXPECT_TRUE(host::assertions().empty());

    CPrjFolder& f = *pf.m_folders[0];
    for (const char* e : std::initializer_list<const char*>{ "Dwg", nullptr, "dwg", "DWG", "甲" })
        f.m_files.push_back(copyString(e));
    // Removes the first match, "Dwg", and nothing else, even though "DWG" further on matches
    // exactly. The others keep their order: null, dwg, DWG, 甲.
    EXPECT_TRUE(f.removeFile("DWG"));
    ASSERT_EQ(f.m_files.size(), 4u);
    EXPECT_EQ(f.m_files[0], nullptr);
    EXPECT_STREQ(f.m_files[1].get(), "dwg");
    EXPECT_STREQ(f.m_files[2].get(), "DWG");
    EXPECT_TRUE(f.removeFile("甲"));
    EXPECT_EQ(f.m_files.size(), 3u);
    EXPECT_TRUE(host::assertions().empty());
}

// 總結 and 總統 differ in a trail byte alone, 'Y' against 'y': each name
// finds itself only.
TEST(PrjFolder, DoubleByteNamesFindOnlyThemselves)
{
    host::clearAssertions();
    CProjectFile pf;
    for (const char* name : { "總結", "總統" }) {
        pf.m_folders.push_back(std::make_unique<CPrjFolder>());
        pf.m_folders.back()->m_folderName = copyString(name);
    }
    // A comparison that folded case byte by byte would take 'y' for 'Y' and return index 0 here.
    EXPECT_EQ(pf.findFolder("總統"), pf.m_folders[1].get());
    EXPECT_EQ(pf.findFolder("總結"), pf.m_folders[0].get());

    CPrjFolder& f = *pf.m_folders[0];
    for (const char* e : { "總結", "總統", "a結" })
        f.m_files.push_back(copyString(e));
    EXPECT_TRUE(f.removeFile("總統"));
    ASSERT_EQ(f.m_files.size(), 2u);
    EXPECT_STREQ(f.m_files[0].get(), "總結");
    // Case is still folded for the single-byte letter in front, so "A結" finds "a結".
    EXPECT_TRUE(f.removeFile("A結"));
    ASSERT_EQ(f.m_files.size(), 1u);
    EXPECT_STREQ(f.m_files[0].get(), "總結");
    EXPECT_TRUE(host::assertions().empty());
}

TEST(PrjFolder, NoMatchAndNullArgumentsAreProgrammingErrors)
{
    host::clearAssertions();
    CProjectFile pf;
    pf.m_folders.push_back(std::make_unique<CPrjFolder>());
    pf.m_folders[0]->m_folderName = copyString("平面图");
    pf.m_folders[0]->m_files.push_back(copyString("A"));
    EXPECT_EQ(pf.findFolder(nullptr), nullptr);
    EXPECT_FALSE(pf.m_folders[0]->removeFile("B"));
    EXPECT_FALSE(pf.m_folders[0]->removeFile(nullptr));
    EXPECT_EQ(pf.m_folders[0]->m_files.size(), 1u);
    // One assertion each for the null category name, the unknown entry and the null entry.
    ASSERT_EQ(host::assertions().size(), 3u);
    for (const host::AssertRecord& a : host::assertions()) {
        EXPECT_EQ(a.expr, "0");
        EXPECT_EQ(a.file, "ProjectFile.cpp");
    }
}
