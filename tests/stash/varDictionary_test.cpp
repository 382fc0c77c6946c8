// The variable dictionary of a drawing and the store's seven operations on it.
#include <gtest/gtest.h>

#include "VarDrawing.h"
#include "dbproxy.h"
#include "harness.h"
#include "varDictionary.h"

namespace {

class VarDictionary : public ::testing::Test {
protected:
    VarClass m_class;
    std::unique_ptr<AcDbDatabase> m_db{ new AcDbDatabase };
};

}  // namespace

TEST_F(VarDictionary, ADrawingWithoutItHasNoVariables)
{
    AcDbDatabase* db = m_db.get();
    Value buf = filled(0x5A);
    EXPECT_FALSE(hasVarDictionary(db));
    EXPECT_FALSE(readVar(db, "甲", buf.data()));
    EXPECT_EQ(buf, filled(0x5A));
    EXPECT_FALSE(writeVar(db, "甲", pattern(1).data()));
    AcDbDictionary* pDict = reinterpret_cast<AcDbDictionary*>(1);
    EXPECT_FALSE(openVarDictionary(db, pDict, false));
    EXPECT_EQ(pDict, nullptr);
    EXPECT_EQ(openVar(db, "甲", false), nullptr);
    EXPECT_FALSE(hasVarDictionary(db));
}

TEST_F(VarDictionary, EnsureAddsAnEmptyDictionaryOnceAndNeverReplacesIt)
{
    AcDbDatabase* db = m_db.get();
    ASSERT_TRUE(ensureVarDictionary(db));
    EXPECT_TRUE(hasVarDictionary(db));
    AcDbObjectId first = entryId(db, nullptr);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(varCount(db), 0u);
    EXPECT_TRUE(isClosed(first));

    addVar(db, "甲", pattern(1));
    addVar(db, "乙", pattern(2));
    ASSERT_TRUE(ensureVarDictionary(db));
    EXPECT_EQ(entryId(db, nullptr), first);
    EXPECT_EQ(varCount(db), 2u);
    EXPECT_EQ(valueOf(entryId(db, "甲")), pattern(1));
    EXPECT_EQ(valueOf(entryId(db, "乙")), pattern(2));
    EXPECT_TRUE(isClosed(first));
}

TEST_F(VarDictionary, CreateAddsANewEmptyDictionary)
{
    AcDbDatabase* db = m_db.get();
    ASSERT_TRUE(createVarDictionary(db));
    EXPECT_TRUE(hasVarDictionary(db));
    EXPECT_EQ(varCount(db), 0u);
    EXPECT_TRUE(isClosed(entryId(db, nullptr)));
}

TEST_F(VarDictionary, WritesAndReadsReplaceAndGiveBackTheWholeValue)
{
    AcDbDatabase* db = m_db.get();
    addVar(db, "标高", pattern(0));
    AcDbObjectId id = entryId(db, "标高");
    for (int seed : { 3, 200 }) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(writeVar(db, "标高", pattern(seed).data()));
        EXPECT_TRUE(isClosed(id));
        Value buf = filled(0);
        ASSERT_TRUE(readVar(db, "标高", buf.data()));
        EXPECT_TRUE(isClosed(id));
        EXPECT_EQ(buf, pattern(seed));
    }
    EXPECT_EQ(varCount(db), 1u);
    EXPECT_TRUE(isClosed(entryId(db, nullptr)));
}

TEST_F(VarDictionary, KeysAreMatchedAsTheDrawingMatchesThem)
{
    AcDbDatabase* db = m_db.get();
    addVar(db, "Level", pattern(4));
    Value buf = filled(0);
    EXPECT_TRUE(readVar(db, "LEVEL", buf.data()));
    EXPECT_EQ(buf, pattern(4));
}

TEST_F(VarDictionary, WritingANameTheDrawingLacksAddsNothing)
{
    AcDbDatabase* db = m_db.get();
    addVar(db, "甲", pattern(1));
    EXPECT_FALSE(writeVar(db, "乙", pattern(2).data()));
    EXPECT_EQ(varCount(db), 1u);
    EXPECT_TRUE(entryId(db, "乙").isNull());
    EXPECT_EQ(valueOf(entryId(db, "甲")), pattern(1));
}

TEST_F(VarDictionary, AnEntryOfAnotherClassIsNoVariable)
{
    AcDbDatabase* db = m_db.get();
    addEntry(db, "子表", new AcDbDictionary);
    AcDbObjectId id = entryId(db, "子表");
    Value buf = filled(0x11);
    EXPECT_FALSE(readVar(db, "子表", buf.data()));
    EXPECT_EQ(buf, filled(0x11));
    EXPECT_FALSE(writeVar(db, "子表", pattern(1).data()));
    EXPECT_EQ(openVar(db, "子表", true), nullptr);
    EXPECT_EQ(entryId(db, "子表"), id);
    EXPECT_TRUE(isClosed(id));
}

TEST_F(VarDictionary, AnEntryQelDbVarThatIsNoDictionaryIsLeftAlone)
{
    AcDbDatabase* db = m_db.get();
    AcDbDictionary* pNod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(pNod, AcDb::kForWrite), Acad::eOk);
    auto* pImpostor = new dbVarObject("qel_DB_VAR", pattern(9).data());
    AcDbObjectId id;
    ASSERT_EQ(pNod->setAt("qel_DB_VAR", pImpostor, id), Acad::eOk);
    pImpostor->close();
    pNod->close();

    Value buf = filled(0x22);
    AcDbDictionary* pDict = nullptr;
    EXPECT_TRUE(hasVarDictionary(db));
    EXPECT_FALSE(openVarDictionary(db, pDict, true));
    EXPECT_FALSE(openVarDictionary(db, pDict, false));
    EXPECT_EQ(openVar(db, "qel_DB_VAR", false), nullptr);
    EXPECT_FALSE(readVar(db, "qel_DB_VAR", buf.data()));
    EXPECT_FALSE(writeVar(db, "qel_DB_VAR", pattern(1).data()));
    EXPECT_FALSE(ensureVarDictionary(db));
    EXPECT_EQ(buf, filled(0x22));
    EXPECT_EQ(entryId(db, nullptr), id);
    EXPECT_EQ(valueOf(id), pattern(9));
    EXPECT_TRUE(isClosed(id));
}

TEST_F(VarDictionary, AnObjectOpenElsewhereDecidesWhatMayBeDone)
{
    enum Held { kVariable, kVarDictionary, kNamedObjects };
    const struct {
        const char* what;
        Held held;
        AcDb::OpenMode mode;
        bool reads, writes;
    } cases[] = {
        { "variable for write", kVariable, AcDb::kForWrite, false, false },
        { "variable for read", kVariable, AcDb::kForRead, true, false },
        { "variable dictionary for write", kVarDictionary, AcDb::kForWrite, false, false },
        { "variable dictionary for read", kVarDictionary, AcDb::kForRead, true, true },
        { "named objects for write", kNamedObjects, AcDb::kForWrite, false, false },
        { "named objects for read", kNamedObjects, AcDb::kForRead, true, true },
    };
    AcDbDatabase* db = m_db.get();
    addVar(db, "甲", pattern(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbObject* pHeld = nullptr;
        if (c.held == kNamedObjects) {
            AcDbDictionary* pNod = nullptr;
            ASSERT_EQ(db->getNamedObjectsDictionary(pNod, c.mode), Acad::eOk);
            pHeld = pNod;
        } else {
            ASSERT_EQ(acdbOpenObject(pHeld, entryId(db, c.held == kVariable ? "甲" : nullptr), c.mode), Acad::eOk);
        }
        Value buf = filled(0x33);
        EXPECT_EQ(readVar(db, "甲", buf.data()), c.reads);
        EXPECT_EQ(buf, c.reads ? pattern(1) : filled(0x33));
        EXPECT_EQ(writeVar(db, "甲", pattern(2).data()), c.writes);
        pHeld->close();
        EXPECT_TRUE(isClosed(entryId(db, "甲")));
        EXPECT_TRUE(isClosed(entryId(db, nullptr)));
        EXPECT_EQ(valueOf(entryId(db, "甲")), c.writes ? pattern(2) : pattern(1));
        ASSERT_TRUE(writeVar(db, "甲", pattern(1).data()));
    }
}

TEST_F(VarDictionary, TheOpenersHandOverOneObjectInTheModeAsked)
{
    AcDbDatabase* db = m_db.get();
    addVar(db, "甲", pattern(1));
    for (bool forWrite : { false, true }) {
        SCOPED_TRACE(forWrite);
        AcDbDictionary* pDict = nullptr;
        ASSERT_TRUE(openVarDictionary(db, pDict, forWrite));
        EXPECT_EQ(pDict->objectId(), entryId(db, nullptr));
        EXPECT_EQ(pDict->isWriteEnabled(), forWrite);
        pDict->close();

        dbVarObject* pVar = openVar(db, "甲", forWrite);
        ASSERT_NE(pVar, nullptr);
        EXPECT_EQ(pVar->isWriteEnabled(), forWrite);
        EXPECT_TRUE(isClosed(entryId(db, nullptr)));
        pVar->close();
        EXPECT_TRUE(isClosed(entryId(db, "甲")));
    }
}

TEST_F(VarDictionary, NullDrawingsAndNamesAreRefused)
{
    AcDbDatabase* db = m_db.get();
    addVar(db, "甲", pattern(1));
    Value buf = filled(0x44);
    AcDbDictionary* pDict = nullptr;
    EXPECT_FALSE(readVar(db, nullptr, buf.data()));
    EXPECT_FALSE(writeVar(db, nullptr, pattern(2).data()));
    EXPECT_EQ(openVar(db, nullptr, false), nullptr);
    EXPECT_FALSE(readVar(nullptr, "甲", buf.data()));
    EXPECT_FALSE(writeVar(nullptr, "甲", pattern(2).data()));
    EXPECT_EQ(openVar(nullptr, "甲", false), nullptr);
    EXPECT_FALSE(openVarDictionary(nullptr, pDict, false));
    EXPECT_FALSE(createVarDictionary(nullptr));
    EXPECT_FALSE(hasVarDictionary(nullptr));
    EXPECT_FALSE(ensureVarDictionary(nullptr));
    EXPECT_EQ(buf, filled(0x44));
    EXPECT_EQ(valueOf(entryId(db, "甲")), pattern(1));
    EXPECT_TRUE(isClosed(entryId(db, nullptr)));
}

TEST_F(VarDictionary, ANullBufferIsRefusedAndChangesNothing)
{
    AcDbDatabase* db = m_db.get();
    addVar(db, "甲", pattern(1));
    EXPECT_FALSE(readVar(db, "甲", nullptr));
    EXPECT_FALSE(writeVar(db, "甲", nullptr));
    EXPECT_EQ(valueOf(entryId(db, "甲")), pattern(1));
    EXPECT_TRUE(isClosed(entryId(db, "甲")));
}

TEST(VarDictionaryRead, AVariableReadWhileItsClassWasUnknownIsAProxyAndNoVariable)
{
    std::string path = harness::freshDir("stash_proxy") + "\\proxy.dwg";
    {
        VarClass known;
        AcDbDatabase db;
        addVar(&db, "甲", pattern(1));
        ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    }
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk);
    VarClass knownAgain;
    AcDbObject* pObj = nullptr;
    ASSERT_EQ(acdbOpenObject(pObj, entryId(&db, "甲"), AcDb::kForRead), Acad::eOk);
    EXPECT_NE(AcDbProxyObject::cast(pObj), nullptr);
    pObj->close();
    Value buf = filled(0x55);
    EXPECT_FALSE(readVar(&db, "甲", buf.data()));
    EXPECT_FALSE(writeVar(&db, "甲", pattern(2).data()));
    EXPECT_EQ(buf, filled(0x55));
}
