// Pictures for a person to look at: KV_SHOTS names a Unix folder that need
// not exist yet.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>

#include <string>

#include "harness.h"
#include "hostcore.h"
#include "shots.h"

TEST(Shots, KvShotsMakesItsFolderAndTheFileIsAPng)
{
    // The tests' folder as the Unix path it is on Wine's drive Z:.
    std::string base = harness::testDir();
    ASSERT_EQ(base.compare(0, 3, "Z:\\"), 0) << base;
    const std::string windows = base + "\\shots_test\\新\\淺";
    harness::removeTree(base + "\\shots_test");
    std::string unix = windows.substr(2);
    for (size_t i = 0; i < unix.size(); ++i) {
        if (IsDBCSLeadByte((BYTE)unix[i]))
            ++i;
        else if (unix[i] == '\\')
            unix[i] = '/';
    }
    const char* old = getenv("KV_SHOTS");
    std::string saved = old ? old : "";
    _putenv(("KV_SHOTS=" + unix).c_str());
    bool ok = harness::saveWindowPng(host::mainFrame(), "frame");
    _putenv(("KV_SHOTS=" + saved).c_str());
    EXPECT_TRUE(ok);
    EXPECT_EQ(harness::readFile(windows + "\\frame.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    harness::removeTree(base + "\\shots_test");
}
