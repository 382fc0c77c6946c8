// The variable object: its class, its constructors and its filing through
// saved drawings.
#include <gtest/gtest.h>

#include "VarDrawing.h"
#include "dbfiler.h"
#include "dbproxy.h"
#include "harness.h"
#include "rxregsvc.h"
#include "varDictionary.h"

namespace {

// Writes a variable record as given, under the variable class's names, so a
// drawing can hold records the store itself never writes.
class RawVarRecord : public AcDbObject {
public:
    static AcRxClass* s_class;

    RawVarRecord(Adesk::UInt16 version, const std::string& name, const Value& value, bool complete = true)
        : m_version(version), m_name(name), m_value(value), m_complete(complete)
    {
    }

    AcRxClass* isA() const override { return s_class; }

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override
    {
        Acad::ErrorStatus es = AcDbObject::dwgOutFields(pFiler);
        if (es != Acad::eOk)
            return es;
        pFiler->writeUInt16(m_version);
        if (m_complete) {
            pFiler->writeString(m_name.c_str());
            pFiler->writeBytes(m_value.data(), (Adesk::UInt32)m_value.size());
        }
        return pFiler->filerStatus();
    }

private:
    Adesk::UInt16 m_version;
    std::string m_name;
    Value m_value;
    bool m_complete;
};

AcRxClass* RawVarRecord::s_class = nullptr;

// A drawing file whose variable dictionary holds the records, written while
// the record class stands in for the variable class.
void writeRecords(const std::string& path, const std::vector<std::pair<const char*, RawVarRecord*>>& records)
{
    RawVarRecord::s_class = newAcRxClass("dbVarObject", "AcDbObject", 23, 6, 0, nullptr, "DBVAROBJECT_QXD",
                                         "qel_qxd_dbvar");
    ASSERT_NE(RawVarRecord::s_class, nullptr);
    {
        AcDbDatabase db;
        for (const auto& r : records)
            addEntry(&db, r.first, r.second);
        EXPECT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    }
    deleteAcRxClass(RawVarRecord::s_class);
    RawVarRecord::s_class = nullptr;
}

class VarObjectFiling : public ::testing::Test {
protected:
    std::string m_dir = harness::freshDir("stash_filing");
};

}  // namespace

TEST(VarObject, TheNameIsCutTo19CharactersAndTheValueCopiedWhole)
{
    const struct {
        const char* given;
        const char* kept;
    } cases[] = {
        // Names that fit are kept as given: VarObjectFiling.EveryValueAndNameSurvivesADrawingFile.
        { "0123456789abcdefghijklmnopqrst", "0123456789abcdefghi" },
        { "", "" },
        { nullptr, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        Value v = pattern(77);
        dbVarObject var(c.given, v.data());
        std::string field(var.m_name, kVarNameSize);
        EXPECT_EQ(field, std::string(c.kept) + std::string(kVarNameSize - strlen(c.kept), '\0'));
        EXPECT_EQ(memcmp(var.m_value, v.data(), v.size()), 0);
    }
}

TEST(VarObject, ADefaultObjectHoldsAnEmptyNameAndZeros)
{
    dbVarObject var;
    EXPECT_EQ(std::string(var.m_name, kVarNameSize), std::string(kVarNameSize, '\0'));
    EXPECT_EQ(memcmp(var.m_value, filled(0).data(), kVarValueSize), 0);
}

TEST(VarObject, SetValueThenGetValueGivesTheBytesBack)
{
    dbVarObject var("甲", filled(0).data());
    for (int seed : { 0, 1, 128, 255 }) {
        SCOPED_TRACE(seed);
        Value buf = filled(0xEE);
        EXPECT_TRUE(var.setValue(pattern(seed).data()));
        EXPECT_TRUE(var.getValue(buf.data()));
        EXPECT_EQ(buf, pattern(seed));
    }
}

TEST(VarObjectClass, RegisteredWithItsNamesVersionsAndConstructorAndRemovedAgain)
{
    ASSERT_EQ(acrxClassDictionary->at("dbVarObject"), nullptr);
    {
        VarClass known;
        AcRxClass* c = dbVarObject::desc();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(acrxClassDictionary->at("dbVarObject"), c);
        EXPECT_STREQ(c->name(), "dbVarObject");
        EXPECT_STREQ(c->dxfName(), "DBVAROBJECT_QXD");
        EXPECT_STREQ(c->appName(), "qel_qxd_dbvar");
        EXPECT_EQ(c->myParent(), AcDbObject::desc());
        int maint = -1;
        EXPECT_EQ(c->getClassVersion(maint), 23);
        EXPECT_EQ(maint, 6);
        EXPECT_EQ(c->proxyFlags(), 0);

        dbVarObject::rxInit();
        EXPECT_EQ(dbVarObject::desc(), c);
        dbVarObject var;
        EXPECT_EQ(var.isA(), c);
        AcRxObject* made = c->create();
        ASSERT_NE(dbVarObject::cast(made), nullptr);
        delete made;
    }
    EXPECT_EQ(acrxClassDictionary->at("dbVarObject"), nullptr);
    EXPECT_EQ(dbVarObject::gpDesc, nullptr);
}

TEST_F(VarObjectFiling, EveryValueAndNameSurvivesADrawingFile)
{
    VarClass known;
    AcDbDatabase db;
    std::vector<std::string> names;
    for (int seed = 0; seed < 256; ++seed)
        names.push_back("变量" + std::to_string(seed));
    names[1] = "0123456789abcdefghi";
    names[2] = "图层高度与标注样式x";
    for (int seed = 0; seed < 256; ++seed)
        addVar(&db, names[seed].c_str(), pattern(seed));

    // The host's own drawing file and a DXF file.
    for (const char* file : { "\\vars.dwg", "\\vars.dxf" }) {
        SCOPED_TRACE(file);
        std::unique_ptr<AcDbDatabase> back = roundTrip(&db, m_dir + file);
        ASSERT_TRUE(back);
        ASSERT_EQ(varCount(back.get()), 256u);
        for (int seed = 0; seed < 256; ++seed) {
            SCOPED_TRACE(seed);
            AcDbObjectId id = entryId(back.get(), names[seed].c_str());
            EXPECT_EQ(nameOf(id), names[seed]);
            EXPECT_EQ(valueOf(id), pattern(seed));
            Value buf = filled(0);
            EXPECT_TRUE(readVar(back.get(), names[seed].c_str(), buf.data()));
            EXPECT_EQ(buf, pattern(seed));
        }
    }
}

TEST_F(VarObjectFiling, ALaterVersionIsKeptAsAProxyAndWrittenBackUnchanged)
{
    std::string path = m_dir + "\\v2.dwg";
    writeRecords(path, { { "甲", new RawVarRecord(2, "甲", pattern(1)) } });
    VarClass known;
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk);
    AcDbObject* pObj = nullptr;
    ASSERT_EQ(acdbOpenObject(pObj, entryId(&db, "甲"), AcDb::kForRead), Acad::eOk);
    AcDbProxyObject* pProxy = AcDbProxyObject::cast(pObj);
    ASSERT_NE(pProxy, nullptr);
    EXPECT_STREQ(pProxy->originalClassName(), "dbVarObject");
    EXPECT_STREQ(pProxy->originalDxfName(), "DBVAROBJECT_QXD");
    pObj->close();
    Value buf = filled(0x66);
    EXPECT_FALSE(readVar(&db, "甲", buf.data()));
    EXPECT_EQ(buf, filled(0x66));

    std::string again = m_dir + "\\v2again.dwg";
    ASSERT_EQ(db.saveAs(again.c_str()), Acad::eOk);
    AcDbDatabase second(false, true);
    ASSERT_EQ(second.readDwgFile(again.c_str()), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(pObj, entryId(&second, "甲"), AcDb::kForRead), Acad::eOk);
    EXPECT_NE(AcDbProxyObject::cast(pObj), nullptr);
    pObj->close();
}

TEST_F(VarObjectFiling, RecordsAreReadAsTheirVersionSays)
{
    const struct {
        const char* key;
        Adesk::UInt16 version;
        std::string name;
        bool complete;
        std::string nameRead;
        Value valueRead;
    } cases[] = {
        // Version 0 holds nothing after its version: what follows is not read.
        { "零", 0, "写入的名字", true, "", filled(0) },
        { "零空", 0, "", false, "", filled(0) },
        { "一", 1, "写入的名字", true, "写入的名字", pattern(3) },
        { "长", 1, "0123456789abcdefghijklmnopqrst", true, "0123456789abcdefghi", pattern(3) },
    };
    std::string path = m_dir + "\\versions.dwg";
    std::vector<std::pair<const char*, RawVarRecord*>> records;
    for (const auto& c : cases)
        records.push_back({ c.key, new RawVarRecord(c.version, c.name, pattern(3), c.complete) });
    writeRecords(path, records);

    VarClass known;
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        AcDbObjectId id = entryId(&db, c.key);
        EXPECT_EQ(nameOf(id), c.nameRead);
        EXPECT_EQ(valueOf(id), c.valueRead);
    }
}

TEST_F(VarObjectFiling, AnUnreadableRecordFailsTheDrawingNotTheHost)
{
    std::string path = m_dir + "\\cut.dwg";
    writeRecords(path, { { "甲", new RawVarRecord(1, "甲", pattern(1), false) } });
    VarClass known;
    AcDbDatabase db(false, true);
    EXPECT_NE(db.readDwgFile(path.c_str()), Acad::eOk);
    EXPECT_FALSE(hasVarDictionary(&db));
}
