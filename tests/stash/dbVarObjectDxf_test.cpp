// The variable object's DXF groups, read and written through a filer that
// plays back a list of groups and records what is written.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "VarDrawing.h"
#include "adslib.h"
#include "dbfiler.h"

namespace {

struct Group {
    int code;
    std::string text;   // for string groups
    int number;         // for 16-bit groups
};

Group text(int code, const std::string& s) { return { code, s, 0 }; }
Group word(int code, int n) { return { code, "", n }; }

class ScriptFiler : public AcDbDxfFiler {
public:
    explicit ScriptFiler(std::vector<Group> groups) : m_groups(std::move(groups)) {}

    Acad::ErrorStatus filerStatus() const override { return m_status; }
    void resetFilerStatus() override { m_status = Acad::eOk; }
    AcDbDatabase* database() const override { return nullptr; }

    Acad::ErrorStatus readItem(resbuf* pItem) override
    {
        if (m_at >= m_groups.size()) {
            pItem->restype = AcDb::kDxfEnd;
            m_at = m_groups.size() + 1;
            return Acad::eEndOfObject;
        }
        const Group& g = m_groups[m_at++];
        pItem->restype = (short)g.code;
        if (g.code < 10 || g.code == AcDb::kDxfSubclass)
            pItem->resval.rstring = const_cast<char*>(g.text.c_str());
        else
            pItem->resval.rint = (short)g.number;
        return Acad::eOk;
    }
    Acad::ErrorStatus pushBackItem() override
    {
        if (m_at > 0)
            --m_at;
        ++m_pushBacks;
        return Acad::eOk;
    }
    // Push-backs are counted from here on: the base class pushes the marker
    // back to stop before it.
    bool atSubclassData(const char* name) override
    {
        m_pushBacks = 0;
        if (m_at < m_groups.size() && m_groups[m_at].code == AcDb::kDxfSubclass && m_groups[m_at].text == name) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool atEndOfObject() override { return m_at >= m_groups.size(); }

    Acad::ErrorStatus writeItem(const resbuf&) override { return put("resbuf"); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const char* value) override { return put(code, value); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, bool value) override { return put(code, std::to_string(value)); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int8 value) override { return put(code, std::to_string(value)); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int16 value) override { return put(code, "i16 " + std::to_string(value)); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int32 value) override { return put(code, std::to_string(value)); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt8 value) override { return put(code, std::to_string(value)); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt16 value) override { return put(code, "u16 " + std::to_string(value)); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt32 value) override { return put(code, std::to_string(value)); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int64 value) override { return put(code, std::to_string(value)); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, double value) override { return put(code, std::to_string(value)); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGePoint2d&) override { return put(code, "point"); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGePoint3d&) override { return put(code, "point"); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGeVector2d&) override { return put(code, "vector"); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGeVector3d&) override { return put(code, "vector"); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcDbHandle&) override { return put(code, "handle"); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcDbObjectId&) override { return put(code, "id"); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const void*, Adesk::UInt32) override { return put(code, "bytes"); }

    const char* errorMessage() const override { return m_message.c_str(); }

    std::vector<std::string> m_written;
    size_t m_at = 0;
    int m_pushBacks = 0;
    Acad::ErrorStatus m_failWrites = Acad::eOk;   // what every write sets, to test failures

protected:
    void setErrorText(Acad::ErrorStatus es, const char* message) override
    {
        m_status = es;
        m_message = message;
    }

private:
    Acad::ErrorStatus put(int code, const std::string& value)
    {
        m_written.push_back(std::to_string(code) + " " + value);
        if (m_failWrites != Acad::eOk)
            m_status = m_failWrites;
        return m_status;
    }
    Acad::ErrorStatus put(const char* what) { return put(-1, what); }

    std::vector<Group> m_groups;
    Acad::ErrorStatus m_status = Acad::eOk;
    std::string m_message;
};

// A value and the twelve words its DXF record holds, worked out by hand:
// word i is bytes 2i and 2i+1, the first of them the low byte.
const Value kValue = { 0x01, 0x02, 0x7F, 0x80, 0xFF, 0x00, 0x34, 0x12, 0x00, 0xFF, 0xEE, 0xDD,
                       0x10, 0x01, 0x80, 0x7F, 0xFE, 0xFF, 0x00, 0x00, 0x5A, 0xA5, 0x99, 0x88 };
const unsigned kWords[12] = { 0x0201, 0x807F, 0x00FF, 0x1234, 0xFF00, 0xDDEE,
                              0x0110, 0x7F80, 0xFFFE, 0x0000, 0xA55A, 0x8899 };

// The groups of a whole record: marker, version, name, the twelve words.
std::vector<Group> record(int version, const std::string& name)
{
    std::vector<Group> g = { text(AcDb::kDxfSubclass, "dbVarObject_qxd"), word(70, version), text(1, name) };
    for (unsigned w : kWords)
        g.push_back(word(70, (short)w));
    return g;
}

std::string nameOf(const dbVarObject& v) { return std::string(v.m_name); }
Value valueOf(const dbVarObject& v)
{
    Value out;
    memcpy(out.data(), v.m_value, out.size());
    return out;
}

}  // namespace

TEST(VarObjectDxf, WritesTheMarkerVersionNameAndTwelveWordsInMemoryOrder)
{
    dbVarObject var("变量", kValue.data());
    ScriptFiler filer({});
    EXPECT_EQ(var.dxfOutFields(&filer), Acad::eOk);
    const std::vector<std::string> expected = {
        "5 handle",      "330 id",        "100 dbVarObject_qxd", "70 u16 1",     "1 变量",
        "70 u16 513",    "70 u16 32895",  "70 u16 255",          "70 u16 4660",  "70 u16 65280",
        "70 u16 56814",  "70 u16 272",    "70 u16 32640",        "70 u16 65534", "70 u16 0",
        "70 u16 42330",  "70 u16 34969",
    };
    EXPECT_EQ(filer.m_written, expected);
}

TEST(VarObjectDxf, AFailedWriteIsNotReportedAsDone)
{
    dbVarObject var("x", filled(1).data());
    ScriptFiler filer({});
    filer.m_failWrites = Acad::eOutOfDisk;
    EXPECT_EQ(var.dxfOutFields(&filer), Acad::eOutOfDisk);
}

TEST(VarObjectDxf, RecordsReadAsTheirGroupsSay)
{
    const Value before = filled(0x5A);
    const Value v = kValue;
    std::vector<Group> fiveWords = { text(100, "dbVarObject_qxd"), word(70, 1), text(1, "五") };
    for (int i = 0; i < 5; ++i)
        fiveWords.push_back(word(70, (short)kWords[i]));
    fiveWords.push_back(text(1, "多余"));
    const Value fiveRead = { 0x01, 0x02, 0x7F, 0x80, 0xFF, 0x00, 0x34, 0x12, 0x00, 0xFF, 0x5A, 0x5A,
                             0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A };
    std::vector<Group> nameMissing = { text(100, "dbVarObject_qxd"), word(70, 1), word(70, 9) };
    std::vector<Group> versionMissing = { text(100, "dbVarObject_qxd"), text(1, "甲") };

    const struct Case {
        const char* what;
        std::vector<Group> groups;
        Acad::ErrorStatus status;
        std::string message;
        std::string name;
        Value value;
        size_t readUpTo;   // groups taken; a pushed-back group is not taken
    } cases[] = {
        { "version 1", record(1, "甲乙"), Acad::eOk, "", "甲乙", v, 15 },
        { "version 0 reads like 1", record(0, "零"), Acad::eOk, "", "零", v, 15 },
        { "a later version is a proxy", record(2, "二"), Acad::eMakeMeProxy, "", "旧", before, 2 },
        { "a 30-character name", record(1, std::string(30, 'n')), Acad::eOk, "", std::string(19, 'n'), v, 15 },
        { "group 70 where the name stands", nameMissing, Acad::eInvalidDxfCode, "nError: expected group code 1",
          "旧", before, 2 },
        { "five words, then another group", fiveWords, Acad::eInvalidDxfCode,
          "nError: expected object version group code 70", "五", fiveRead, 8 },
        { "no version", versionMissing, Acad::eInvalidDxfCode, "nError: expected object version group code 70",
          "旧", before, 1 },
        { "another class's marker", { text(100, "other"), word(70, 1) }, Acad::eOk, "", "旧", before, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dbVarObject var("旧", before.data());
        ScriptFiler filer(c.groups);
        EXPECT_EQ(var.dxfInFields(&filer), c.status);
        EXPECT_STREQ(filer.errorMessage(), c.message.c_str());
        EXPECT_EQ(nameOf(var), c.name);
        EXPECT_EQ(valueOf(var), c.value);
        EXPECT_EQ(filer.m_at, c.readUpTo);
        EXPECT_EQ(filer.m_pushBacks, c.status == Acad::eInvalidDxfCode ? 1 : 0);
    }
}
