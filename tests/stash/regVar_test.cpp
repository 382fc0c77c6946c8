// Registry variables against the real (Wine) registry. Each test works on
// names of its own and takes them away again; the store key is removed once
// it is empty, as it was before the tests.
#include <gtest/gtest.h>

#include <limits.h>
#include <string.h>
#include <windows.h>

#include <string>
#include <vector>

#include "harness.h"
#include "regVar.h"

namespace {

const char kStoreKey[] = "Software\\qel\\morvo\\stash";

struct RawValue {
    bool found = false;
    DWORD type = REG_NONE;
    std::string data;
};

RawValue raw(const char* name, const char* subkey = nullptr)
{
    RawValue v;
    std::string path = kStoreKey;
    if (subkey)
        path += std::string("\\") + subkey;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return v;
    char buf[1024];
    DWORD size = sizeof buf;
    if (RegQueryValueExA(key, name, nullptr, &v.type, (BYTE*)buf, &size) == ERROR_SUCCESS) {
        v.found = true;
        v.data.assign(buf, size);
    }
    RegCloseKey(key);
    return v;
}

void putRaw(const char* name, DWORD type, const std::string& data, const char* subkey = nullptr)
{
    std::string path = kStoreKey;
    if (subkey)
        path += std::string("\\") + subkey;
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, (const BYTE*)data.data(), (DWORD)data.size()), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Every key path the store hands to the registry, as the registry reads
// it: up to its terminating NUL (looked at for no more than 80 bytes).
std::vector<std::string> g_openedPaths;
decltype(&RegOpenKeyExA) g_openKey = nullptr;

LONG WINAPI recordingOpenKey(HKEY root, LPCSTR path, DWORD options, REGSAM access, PHKEY key)
{
    g_openedPaths.push_back(path ? std::string(path, strnlen(path, 80)) : "<null>");
    return g_openKey(root, path, options, access, key);
}

class RegVars : public ::testing::Test {
protected:
    void TearDown() override
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kStoreKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
            return;
        for (const std::string& name : m_values)
            RegDeleteValueA(key, name.c_str());
        for (const std::string& name : m_points)
            RegDeleteKeyA(key, name.c_str());
        RegCloseKey(key);
        removeStoreKey();
    }

    // A value name of this test, deleted afterwards.
    const char* value(const char* name)
    {
        m_values.push_back(name);
        return name;
    }

    // A point of this test whose subkey exists.
    const char* point(const char* name)
    {
        m_points.push_back(name);
        HKEY key;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kStoreKey) + "\\" + name).c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        return name;
    }

    static bool storeKeyExists()
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kStoreKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    // The store key and the keys above it go when they are empty; false
    // when the store still holds variables that are not the tests' own.
    static bool removeStoreKey()
    {
        for (const char* path : { kStoreKey, "Software\\qel\\morvo", "Software\\qel" })
            deleteIfEmpty(path);
        return !storeKeyExists();
    }

    static void deleteIfEmpty(const char* path)
    {
        HKEY key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return;
        DWORD subkeys = 0, values = 0;
        RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr);
        RegCloseKey(key);
        if (subkeys == 0 && values == 0)
            RegDeleteKeyA(HKEY_CURRENT_USER, path);
    }

    std::vector<std::string> m_values;
    std::vector<std::string> m_points;
};

// Sets the number, then checks the text stored and the number read back.
template <class T>
void expectStoredAs(const char* name, T value, const char* text, T back, bool (*set)(const char*, T),
                    bool (*get)(const char*, T&))
{
    SCOPED_TRACE(name);
    ASSERT_TRUE(createRegVar(name));
    ASSERT_TRUE(set(name, value));
    RawValue v = raw(name);
    EXPECT_EQ(v.type, (DWORD)REG_SZ);
    EXPECT_EQ(v.data, text);
    T read = 7;
    EXPECT_TRUE(get(name, read));
    EXPECT_EQ(read, back);
}

}  // namespace

TEST_F(RegVars, ANewVariableHoldsTheEmptyTextAndReadsAsZero)
{
    const char* name = value("kvt_new");
    ASSERT_TRUE(createRegVar(name));
    RawValue v = raw(name);
    EXPECT_TRUE(v.found);
    EXPECT_EQ(v.type, (DWORD)REG_SZ);
    EXPECT_EQ(v.data, "");

    int i = 5;
    EXPECT_TRUE(getRegInt(name, i));
    EXPECT_EQ(i, 0);
    double r = 5;
    EXPECT_TRUE(getRegReal(name, r));
    EXPECT_EQ(r, 0.0);
    char text[65] = "old";
    EXPECT_TRUE(getRegString(name, text));
    EXPECT_STREQ(text, "");
}

TEST_F(RegVars, CreatingAgainEmptiesWhatTheVariableHeld)
{
    const char* name = value("kvt_recreate");
    ASSERT_TRUE(createRegVar(name));
    ASSERT_TRUE(setRegString(name, "保留"));
    ASSERT_TRUE(createRegVar(name));
    EXPECT_EQ(raw(name).data, "");
}

TEST_F(RegVars, IntegersAreStoredAsDecimalTextWithoutNul)
{
    const struct {
        const char* name;
        int value;
        const char* text;
    } cases[] = {
        { "kvt_int_neg", -42, "-42" },
        { "kvt_int_zero", 0, "0" },
        { "kvt_int_max", INT_MAX, "2147483647" },
        { "kvt_int_min", INT_MIN, "-2147483648" },
    };
    for (const auto& c : cases)
        expectStoredAs(value(c.name), c.value, c.text, c.value, setRegInt, getRegInt);
}

TEST_F(RegVars, RealsAreStoredWithFiveDecimals)
{
    const struct {
        const char* name;
        double value;
        const char* text;
        double back;
    } cases[] = {
        { "kvt_real_half", 2.5, "2.50000", 2.5 },
        { "kvt_real_round", 123.456789, "123.45679", 123.45679 },
        { "kvt_real_neg", -0.25, "-0.25000", -0.25 },
        { "kvt_real_tiny", 0.000004, "0.00000", 0.0 },
        { "kvt_real_big", -1e20, "-100000000000000000000.00000", -1e20 },
    };
    for (const auto& c : cases)
        expectStoredAs(value(c.name), c.value, c.text, c.back, setRegReal, getRegReal);
}

TEST_F(RegVars, ARealWhoseTextDoesNotFitIsRefusedAndLeavesTheValue)
{
    const char* name = value("kvt_real_huge");
    ASSERT_TRUE(createRegVar(name));
    ASSERT_TRUE(setRegString(name, "旧值"));
    for (double huge : { -1e56, 1e57, 1e300 }) {
        SCOPED_TRACE(huge);
        EXPECT_FALSE(setRegReal(name, huge));
        EXPECT_EQ(raw(name).data, "旧值");
    }
    // The largest that fit: 63 characters of text.
    for (double big : { 1e56, -9.5e55 }) {
        SCOPED_TRACE(big);
        ASSERT_TRUE(setRegReal(name, big));
        double back = 0;
        EXPECT_TRUE(getRegReal(name, back));
        EXPECT_EQ(back, big);
    }
}

TEST_F(RegVars, TextsAreStoredByteForByte)
{
    const std::string sixtyFour(64, 'q');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        { "kvt_str_gbk", "图层 名称" },
        { "kvt_str_empty", "" },
        { "kvt_str_64", sixtyFour },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(createRegVar(value(c.name)));
        ASSERT_TRUE(setRegString(c.name, c.text.c_str()));
        RawValue v = raw(c.name);
        EXPECT_EQ(v.type, (DWORD)REG_SZ);
        EXPECT_EQ(v.data, c.text);
        char back[66];
        memset(back, 'x', sizeof back);
        EXPECT_TRUE(getRegString(c.name, back));
        EXPECT_EQ(std::string(back), c.text);
    }
}

TEST_F(RegVars, DataLongerThanSixtyFourBytesIsNotRead)
{
    const char* name = value("kvt_long");
    ASSERT_TRUE(createRegVar(name));
    ASSERT_TRUE(setRegString(name, std::string(65, '1').c_str()));
    ASSERT_EQ(raw(name).data.size(), 65u);
    int i = 3;
    EXPECT_FALSE(getRegInt(name, i));
    EXPECT_EQ(i, 3);
    double r = 3;
    EXPECT_FALSE(getRegReal(name, r));
    EXPECT_EQ(r, 3.0);
    char text[65] = "keep";
    EXPECT_FALSE(getRegString(name, text));
    EXPECT_STREQ(text, "keep");
}

TEST_F(RegVars, DataOfAnyTypeIsReadAsText)
{
    const struct {
        const char* name;
        DWORD type;
        std::string data;
        int asInt;
        std::string asText;
    } cases[] = {
        { "kvt_type_binary", REG_BINARY, "123", 123, "123" },
        { "kvt_type_dword", REG_DWORD, std::string("42\0\0", 4), 42, "42" },
        { "kvt_type_nul", REG_BINARY, std::string("7\0" "99", 4), 7, "7" },
        { "kvt_type_full", REG_BINARY, "5" + std::string(63, ' '), 5, "5" + std::string(63, ' ') },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(createRegVar(value(c.name)));
        putRaw(c.name, c.type, c.data);
        int i = 0;
        EXPECT_TRUE(getRegInt(c.name, i));
        EXPECT_EQ(i, c.asInt);
        char text[65];
        EXPECT_TRUE(getRegString(c.name, text));
        EXPECT_EQ(std::string(text), c.asText);
    }
}

TEST_F(RegVars, WithoutTheStoreKeyNothingIsReadOrWrittenAndNothingCreated)
{
    if (!removeStoreKey())
        GTEST_SKIP() << "the store key holds variables of someone else";
    ads_point p = { 1, 2, 3 };
    int i = 9;
    double r = 9;
    char text[65] = "keep";
    EXPECT_FALSE(setRegInt("kvt_nokey", -42));
    EXPECT_FALSE(setRegReal("kvt_nokey", 1.5));
    EXPECT_FALSE(setRegString("kvt_nokey", "x"));
    EXPECT_FALSE(setRegPoint("kvt_nokey", p));
    EXPECT_FALSE(getRegInt("kvt_nokey", i));
    EXPECT_FALSE(getRegReal("kvt_nokey", r));
    EXPECT_FALSE(getRegString("kvt_nokey", text));
    EXPECT_FALSE(getRegPoint("kvt_nokey", p));
    EXPECT_FALSE(storeKeyExists());
    EXPECT_EQ(i, 9);
    EXPECT_EQ(r, 9.0);
    EXPECT_STREQ(text, "keep");

    ASSERT_TRUE(createRegVar(value("kvt_nokey")));
    EXPECT_TRUE(storeKeyExists());
    EXPECT_TRUE(setRegInt("kvt_nokey", -42));
}

TEST_F(RegVars, AMissingVariableIsNotRead)
{
    ASSERT_TRUE(createRegVar(value("kvt_present")));
    int i = 4;
    EXPECT_FALSE(getRegInt("kvt_absent", i));
    EXPECT_EQ(i, 4);
    char text[65] = "keep";
    EXPECT_FALSE(getRegString("kvt_absent", text));
    EXPECT_STREQ(text, "keep");
}

TEST_F(RegVars, PointsAreThreeTextsInTheirOwnSubkey)
{
    const struct {
        const char* name;
        double x, y, z;
        const char *tx, *ty, *tz;
    } cases[] = {
        { "kvt_pt_123", 1, 2, 3, "1.00000", "2.00000", "3.00000" },
        { "kvt_pt_lengths", 1, 200, 3, "1.00000", "200.00000", "3.00000" },
        { "kvt_pt_mixed", 123.45678, 1.5, 0, "123.45678", "1.50000", "0.00000" },
    };
    ASSERT_TRUE(createRegVar(value("kvt_pt_anchor")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        point(c.name);
        ads_point p = { c.x, c.y, c.z };
        ASSERT_TRUE(setRegPoint(c.name, p));
        EXPECT_EQ(raw("X", c.name).data, c.tx);
        EXPECT_EQ(raw("Y", c.name).data, c.ty);
        EXPECT_EQ(raw("Z", c.name).data, c.tz);
        EXPECT_EQ(raw("X", c.name).type, (DWORD)REG_SZ);
        ads_point back = { -1, -1, -1 };
        ASSERT_TRUE(getRegPoint(c.name, back));
        EXPECT_EQ(back[0], c.x);
        EXPECT_EQ(back[1], c.y);
        EXPECT_EQ(back[2], c.z);
    }
}

TEST_F(RegVars, APointWithoutItsSubkeyIsNeitherReadNorWritten)
{
    ASSERT_TRUE(createRegVar(value("kvt_pt_nokey")));
    ads_point p = { 1, 2, 3 };
    EXPECT_FALSE(setRegPoint("kvt_pt_nokey", p));
    EXPECT_FALSE(getRegPoint("kvt_pt_nokey", p));
    EXPECT_EQ(p[0], 1.0);
    HKEY key;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kStoreKey) + "\\kvt_pt_nokey").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
}

TEST_F(RegVars, NumbersOutOfRangeAreNotRead)
{
    const struct {
        const char* name;
        const char* text;
        bool asInt;
        int intValue;
        bool asReal;
        double realValue;
    } cases[] = {
        { "kvt_range_huge", "99999999999999999999", false, 7, true, 1e20 },
        { "kvt_range_huge_neg", "-99999999999999999999", false, 7, true, -1e20 },
        { "kvt_range_int_above", "2147483648", false, 7, true, 2147483648.0 },
        { "kvt_range_int_below", "-2147483649", false, 7, true, -2147483649.0 },
        { "kvt_range_int_max", "2147483647", true, INT_MAX, true, 2147483647.0 },
        { "kvt_range_int_min", " -2147483648", true, INT_MIN, true, -2147483648.0 },
        { "kvt_range_real_over", "1e999", true, 1, false, 7 },
        { "kvt_range_real_over_neg", "-1e999", true, -1, false, 7 },
        { "kvt_range_real_under", "1e-999", true, 1, true, 0.0 },
        { "kvt_range_trailing", "12abc", true, 12, true, 12.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(createRegVar(value(c.name)));
        ASSERT_TRUE(setRegString(c.name, c.text));
        int i = 7;
        EXPECT_EQ(getRegInt(c.name, i), c.asInt);
        EXPECT_EQ(i, c.intValue);
        double r = 7;
        EXPECT_EQ(getRegReal(c.name, r), c.asReal);
        EXPECT_EQ(r, c.realValue);
    }
}

// A missing coordinate, or one out of range, ends the point's read there.
TEST_F(RegVars, APointReadStopsAtTheFirstCoordinateNotRead)
{
    ASSERT_TRUE(createRegVar(value("kvt_pt_anchor2")));
    const struct {
        const char* name;
        const char* y;   // null: missing
    } cases[] = { { "kvt_pt_partial", nullptr }, { "kvt_pt_range", "1e999" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* name = point(c.name);
        putRaw("X", REG_SZ, "4.00000", name);
        if (c.y)
            putRaw("Y", REG_SZ, c.y, name);
        putRaw("Z", REG_SZ, "6.00000", name);
        ads_point p = { -1, -1, -1 };
        EXPECT_FALSE(getRegPoint(name, p));
        EXPECT_EQ(p[0], 4.0);
        EXPECT_EQ(p[1], -1.0);
        EXPECT_EQ(p[2], -1.0);
    }
}

// The path of a point's subkey, the store key's path, a backslash and the
// name, is built in 64 characters: 63 and a NUL. A name one longer leaves
// no room for the NUL, and a path read past its buffer takes in what lies
// beside it (the point's texts, say): a key that such a path could name
// exists here too, and it must stay untouched.
TEST_F(RegVars, APointNameMustFitTheKeyPath)
{
    ASSERT_TRUE(createRegVar(value("kvt_pt_anchor3")));
    const struct {
        size_t pathLength;
        bool fits;
    } cases[] = { { 62, true }, { 63, true }, { 64, false }, { 65, false } };
    const size_t prefix = sizeof kStoreKey;   // the store key and the backslash
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pathLength);
        std::string name = "kvt_pt_" + std::string(c.pathLength - prefix - 7, 'f');
        ASSERT_EQ(prefix + name.size(), c.pathLength);
        point(name.c_str());
        std::string beside = name + "7.00000";
        point(beside.c_str());

        g_openedPaths.clear();
        ads_point p = { 7, 8, 9 };
        ads_point back = { -1, -1, -1 };
        {
            harness::ImportPatch patch(GetModuleHandleA(nullptr), "advapi32.dll", "RegOpenKeyExA",
                                       (void*)recordingOpenKey);
            ASSERT_NE(patch.original(), nullptr);
            g_openKey = (decltype(&RegOpenKeyExA))patch.original();
            EXPECT_EQ(setRegPoint(name.c_str(), p), c.fits);
            EXPECT_EQ(getRegPoint(name.c_str(), back), c.fits);
        }
        std::string path = std::string(kStoreKey) + "\\" + name;
        std::vector<std::string> opened;
        if (c.fits)
            opened = { path, path };
        EXPECT_EQ(g_openedPaths, opened);
        EXPECT_EQ(raw("X", name.c_str()).data, c.fits ? "7.00000" : "");
        EXPECT_EQ(raw("Z", name.c_str()).data, c.fits ? "9.00000" : "");
        EXPECT_EQ(back[0], c.fits ? 7.0 : -1.0);
        EXPECT_EQ(back[2], c.fits ? 9.0 : -1.0);
        EXPECT_FALSE(raw("X", beside.c_str()).found);
    }
}

TEST_F(RegVars, NullNamesAndTextsAreRefused)
{
    ASSERT_TRUE(createRegVar(value("kvt_null_anchor")));
    int i = 0;
    double r = 0;
    char text[65];
    ads_point p = { 0, 0, 0 };
    EXPECT_FALSE(createRegVar(nullptr));
    EXPECT_FALSE(getRegInt(nullptr, i));
    EXPECT_FALSE(setRegInt(nullptr, 1));
    EXPECT_FALSE(getRegReal(nullptr, r));
    EXPECT_FALSE(setRegReal(nullptr, 1));
    EXPECT_FALSE(getRegString(nullptr, text));
    EXPECT_FALSE(setRegString(nullptr, "x"));
    EXPECT_FALSE(getRegPoint(nullptr, p));
    EXPECT_FALSE(setRegPoint(nullptr, p));
    EXPECT_FALSE(setRegString(value("kvt_null_text"), nullptr));
    EXPECT_FALSE(raw("kvt_null_text").found);
}
