// The menu file: its line grammar as one table of files and the records
// they make, its limits, and the file that cannot be opened.
#include <gtest/gtest.h>

#include "MenuFile.h"
#include "dialog.h"
#include "harness.h"
#include "hostcore.h"
#include "palettetest.h"

using palettetest::dump;

namespace {

// A row pairs the bytes of a menu file with the text dump() must give for the list read from them.
// The file is a std::string because one row is built at run time by crlf().
struct GrammarCase {
    const char* what;
    std::string file;
    const char* records;
    const char* reported = nullptr;   // the assertion the reader reports, if any
};

// The test executable's own folder holds the files: the reader looks beside
// the module it is given.
bool readMenu(const std::string& bytes, PaletteBarList& list)
{
    // The same file name serves every case, so the bytes must be written before the load or the
    // reader would see those of the case before.
    harness::writeFile(harness::testPath("mf_case.dat"), bytes);
    return loadMenuFile(GetModuleHandleA(nullptr), &list, "mf_case.dat");
}

const std::string kLong600(600, 'x');

// Line ends turned into CR LF.
std::string crlf(const std::string& lf)
{
    // The input must have bare line feeds: text that already holds CR LF would come out as CR CR
    // LF.
    std::string out;
    for (char c : lf)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// The first item leaves fields 4, 5 and 7 empty: it reads as on, kind 0 and "~", just as if those
// fields had not been written.
const char kTwoBars[] = "**[root]\n[直线][^C^CLINE ][画直线][][][Acad_Line][]\n**[b]\n[返回][root][][][2]\n";
const char kTwoBarsRecords[] = "[root]\n  直线|^C^CLINE |画直线|on|0|Acad_Line|~\n[b]\n  返回|root|~|on|1|~|~\n";

// An item's record is caption|command|prompt|on or off|kind|image name|extra. Any character in
// field 4, even a blank, turns the item off, and the kind is the length of field 5, so [x][yy]
// gives off|2. A bar's name starts three bytes after the line's first asterisk: in "/x*[abc]" the
// asterisk is at offset 2, so the name starts at offset 5 and is "bc". Brackets are matched byte
// by byte: the second byte of 乚 closes its field, leaving \x81, and the x behind it falls outside.
const GrammarCase kGrammar[] = {
    { "header with brackets and a comment after", "**[root] 主命令条\n", "[root]\n" },
    { "two asterisks straight before the name lose its first letter", "**root\n", "[oot]\n" },
    { "slash and two asterisks", "/**[name]\n", "[name]\n" },
    { "slash, a letter, an asterisk", "/x*[abc]\n", "[bc]\n" },
    { "leading spaces and tabs", " \t **[root]\n\t [a][b][c]\n", "[root]\n  a|b|c|on|0|~|~\n" },
    { "comments and ignored lines", "**[root]\n// [no][no]\n/* [no]\n/\n->[no]\n<-[no]\nplain text [no]\n\n[yes][c]\n",
      "[root]\n  yes|c|~|on|0|~|~\n" },
    { "three fields: an enabled command item", "**[r]\n[直线][LINE ][画直线]\n", "[r]\n  直线|LINE |画直线|on|0|~|~\n" },
    { "seven fields", "**[r]\n[a][b][c][x][yy][Acad_Line][note]\n", "[r]\n  a|b|c|off|2|Acad_Line|note\n" },
    { "field 4 with a single blank disables", "**[r]\n[a][b][c][ ][][][]\n", "[r]\n  a|b|c|off|0|~|~\n" },
    { "field 5 of three characters is kind 3", "**[r]\n[a][b][c][][abc]\n", "[r]\n  a|b|c|on|3|~|~\n" },
    { "field 5 of one character is kind 1", "**[r]\n[a][b][c][][x]\n", "[r]\n  a|b|c|on|1|~|~\n" },
    { "an opening bracket stays in its field", "**[r]\n[a[b][c]\n", "[r]\n  a[b|c|~|on|0|~|~\n" },
    { "text outside the brackets is ignored", "**[r]\n[a] junk [b]junk[c]\n", "[r]\n  a|b|c|on|0|~|~\n" },
    { "a Chinese character whose second byte is ]", "**[r]\n[乚x][b]\n", "[r]\n  \x81|b|~|on|0|~|~\n" },
    { "two bars of one name, in file order", "**[dup]\n[1]\n**[dup]\n[2]\n", "[dup]\n  1|~|~|on|0|~|~\n[dup]\n  2|~|~|on|0|~|~\n" },
    { "CR LF reads as LF", "**[root]\r\n[a][b][c]\r\n", "[root]\n  a|b|c|on|0|~|~\n" },
    { "a file of two bars", kTwoBars, kTwoBarsRecords },
    { "the file of two bars with CR LF", crlf(kTwoBars), kTwoBarsRecords },
    { "a last line without line feed is lost", "**[root]\n[a][b]", "[root]\n" },
    { "a lone CR stays in the line", "**[r]\n[a\r][b]\r\n", "[r]\n  a\r|b|~|on|0|~|~\n" },
    { "a UTF-8 byte-order mark before the first header", "\xEF\xBB\xBF**[root]\n[a][b]\n",
      "[root]\n  a|b|~|on|0|~|~\n" },
    { "a byte-order mark inside the file is text", "**[r]\n\xEF\xBB\xBF[a]\n[b]\n", "[r]\n  b|~|~|on|0|~|~\n" },
    { "a Ctrl-Z byte ends nothing", "**[r]\n[a]\x1a\n\x1a\n[b\x1a][c]\n**[s]\n[d]\n",
      "[r]\n  a|~|~|on|0|~|~\n  b\x1a|c|~|on|0|~|~\n[s]\n  d|~|~|on|0|~|~\n" },
    { "an item before the first bar is reported and dropped", "[early][x]\n**[root]\n[a]\n",
      "[root]\n  a|~|~|on|0|~|~\n", "m_pCurReadBar@MenuFile.cpp" },
    { "a header of two asterisks alone is reported and kept", "**\n[a]\n", "[]\n  a|~|~|on|0|~|~\n",
      "strlen(strTemp)>0@MenuFile.cpp" },
    { "a header with empty brackets is reported and kept", "**[]\n[a]\n", "[]\n  a|~|~|on|0|~|~\n",
      "strlen(strTemp)>0@MenuFile.cpp" },
    { "a slash header without a name is reported and kept", "/x*\n[a]\n", "[]\n  a|~|~|on|0|~|~\n",
      "strlen(strTemp)>0@MenuFile.cpp" },
};

// googletest finds this through the argument's namespace and names the row in its output; without
// it the struct would be printed as raw bytes.
void PrintTo(const GrammarCase& c, std::ostream* os) { *os << c.what; }

class MenuGrammar : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(MenuGrammar, MakesTheRecordsOfTheFile)
{
    const GrammarCase& c = GetParam();
    // Cleared first, so that the comparison at the end sees only what this row's read reported.
    host::clearAssertions();
    PaletteBarList list;
    EXPECT_TRUE(readMenu(c.file, list));
    EXPECT_EQ(dump(list), c.records) << c.what;
    // Stays empty for a row that names no assertion, so an unexpected report fails the row as
    // well.
    std::vector<std::string> reported;
    if (c.reported)
        reported.push_back(c.reported);
    EXPECT_EQ(palettetest::assertionsSeen(), reported) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Lines, MenuGrammar, ::testing::ValuesIn(kGrammar));

TEST(MenuFile, WithoutABarTheListStaysEmptyAndNothingIsShown)
{
    harness::DialogDriver driver;
    // Three ways to end up without a bar: no bytes at all, an item with no header before it, and a
    // header lost because its line has no line feed.
    for (const char* bytes : { "", "// nothing\n[a][b]\n", "**[root]" }) {
        host::clearAssertions();
        PaletteBarList list;
        EXPECT_FALSE(readMenu(bytes, list)) << bytes;
        EXPECT_TRUE(list.empty());
    }
    EXPECT_TRUE(driver.closed().empty());
}

// Lines, fields and names longer than their buffers keep their start; what
// follows a cut field still lands in the right field.
TEST(MenuFile, OverLongLinesFieldsAndNamesAreCut)
{
    // The sizes sit around the limits. The "[x" stays in the first field, which is cut at 255
    // before "second" is read as the next one. "[a][" and 507 of the 600 x's fill a 511-byte line,
    // and so do "[" with 510 c's and 509 blanks with two asterisks.
    const std::string name200(200, 'n'), field300(300, 'f');
    PaletteBarList list;
    ASSERT_TRUE(readMenu("**[" + name200 + "]\n[" + field300 + "[x][second]\n[a][" + kLong600 + "]\n" +
                             "[" + std::string(510, 'c') + "][tail]\n" + std::string(509, ' ') + "**\n",
                         list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list[0]->m_barName.get(), std::string(127, 'n').c_str());
    ASSERT_EQ(list[0]->itemCount(), 3);
    EXPECT_STREQ(list[0]->getItem(0)->m_caption.get(), std::string(255, 'f').c_str());
    EXPECT_STREQ(list[0]->getItem(0)->m_command.get(), "second");
    // The 600-byte field ends the 511-byte line: 255 of it, the rest is gone.
    EXPECT_STREQ(list[0]->getItem(1)->m_command.get(), std::string(255, 'x').c_str());
    // The line is cut before "][tail]".
    EXPECT_STREQ(list[0]->getItem(2)->m_caption.get(), std::string(255, 'c').c_str());
    // A field the line never reaches is a null pointer, not an empty string.
    EXPECT_EQ(list[0]->getItem(2)->m_command, nullptr);
    // A header whose asterisk lies at the line's very end has an empty name.
    EXPECT_STREQ(list[1]->m_barName.get(), "");
}

TEST(MenuFile, AFileThatCannotBeOpenedIsReportedInAMessageBox)
{
    harness::DialogDriver driver;
    // The answer is queued before the load, because the message box is modal and loadMenuFile does
    // not return until it is closed.
    driver.then([](const harness::Dialog& box) { box.click(IDOK); });
    PaletteBarList list;
    EXPECT_FALSE(loadMenuFile(GetModuleHandleA(nullptr), &list, "no such menu.dat"));
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(driver.closed().size(), 1u);
    EXPECT_EQ(driver.closed()[0].caption, "打开文件错误");
    // The box may hold other texts, such as its button's label, so one match among them is enough.
    bool textShown = false;
    for (const auto& t : driver.closed()[0].texts)
        textShown |= t.second == "不能打开菜单文件！";
    EXPECT_TRUE(textShown);
}

// Each argument is null in turn. Unlike a file that cannot be opened, this fails without a message
// box.
TEST(MenuFile, MissingArgumentsReadNothing)
{
    harness::DialogDriver driver;
    PaletteBarList list;
    EXPECT_FALSE(loadMenuFile(nullptr, &list, "mf_case.dat"));
    EXPECT_FALSE(loadMenuFile(GetModuleHandleA(nullptr), nullptr, "mf_case.dat"));
    EXPECT_FALSE(loadMenuFile(GetModuleHandleA(nullptr), &list, nullptr));
    EXPECT_TRUE(driver.closed().empty());
}

}  // namespace
