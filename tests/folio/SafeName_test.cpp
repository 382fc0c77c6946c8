// The names a project file may hold, and the names a new project, drawing or
// document may take.
#include <gtest/gtest.h>

#include "SafeName.h"

TEST(SafeName, OneRuleForReaderAndDialogs)
{
    struct Case {
        const char* name;
        bool plain, safe;
    } cases[] = {
        { "平面图", true, true },
        { "A-1 (修改).v2", true, true },
        { "", true, false },
        { ".", false, false },
        { "..", false, false },
        // Windows drops a trailing dot or space: "abc." would be the file abc.
        { "...", true, false },
        { " ", true, false },
        { ". .", true, false },
        { "abc ", true, false },
        { "abc.", true, false },
        { "abc..", true, false },
        { "平面图 ", true, false },
        { ".a", true, true },
        { " a", true, true },
        { "a b", true, true },
        { "a.b", true, true },
        // Device names, in any case, with or without an extension.
        { "CON", true, false },
        { "prn", true, false },
        { "Aux", true, false },
        { "NUL", true, false },
        { "nul.x", true, false },
        { "NUL .txt", true, false },
        { "con.tar.gz", true, false },
        { "COM1", true, false },
        { "com9.dwg", true, false },
        { "LPT1", true, false },
        { "lpt9", true, false },
        { "Lpt5.prj", true, false },
        // Near them but no device.
        { "COM0", true, true },
        { "COM10", true, true },
        { "LPT", true, true },
        { "CONS", true, true },
        { "NULL", true, true },
        { "aux1", true, true },
        { "xnul", true, true },
        { "nul图", true, true },
        { "图.nul", true, true },
        { "a\\b", false, false },
        { "a/b", false, false },
        { "C:", false, false },
        { "\\", false, false },
        { "a*", true, false },
        { "a?", true, false },
        { "\"a\"", true, false },
        { "<a>", true, false },
        { "a|b", true, false },
        { "a\tb", true, false },
        { "a\x1f", true, false },
        { "a\x7f", true, false },
        // GBK characters whose trail byte is 0x5C or 0x7C are whole characters.
        { "俓", true, true },
        { "億图", true, true },
        // A lead byte without its trail is no character at all.
        { "图\xD5", true, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPlainName(c.name), c.plain) << c.name;
        EXPECT_EQ(isSafeName(c.name), c.safe) << c.name;
        // Whatever a dialog accepts, the reader reads back.
        if (c.safe) {
            EXPECT_TRUE(isPlainName(c.name)) << c.name;
        }
    }
    EXPECT_FALSE(isSafeName(nullptr));
}
