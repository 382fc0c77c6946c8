// Dictionaries: keys without regard to case, setting, replacing, removing
// and the two walking orders.
#include "dbtest.h"

namespace {

class Dictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(db.getNamedObjectsDictionary(nod.out(), AcDb::kForWrite), Acad::eOk);
        auto* d = new AcDbDictionary;
        ASSERT_EQ(nod->setAt("KV", d, dictId), Acad::eOk);
        dict.out() = d;
        for (const char* key : { "zeta", "Alpha", "变量", "mid" }) {
            auto* entry = new AcDbDictionary;
            AcDbObjectId id;
            ASSERT_EQ(dict->setAt(key, entry, id), Acad::eOk);
            entry->close();
        }
    }
    std::string walk(AcRx::DictIterType type)
    {
        std::string s;
        AcDbDictionaryIterator* it = dict->newIterator(type);
        for (; !it->done(); it->next())
            s += std::string(it->name()) + " ";
        EXPECT_EQ(it->name(), nullptr);
        EXPECT_TRUE(it->objectId().isNull());
        delete it;
        return s;
    }
    AcDbDatabase db;
    Opened<AcDbDictionary> nod;
    Opened<AcDbDictionary> dict;
    AcDbObjectId dictId;
};

TEST_F(Dictionary, MatchesKeysWithoutRegardToCase)
{
    for (const char* key : { "alpha", "ALPHA", "Alpha", "ZETA", "变量" })
        EXPECT_TRUE(dict->has(key)) << key;
    for (const char* key : { "alph", "", "变" })
        EXPECT_FALSE(dict->has(key)) << key;
    EXPECT_FALSE(dict->has((const char*)nullptr));
    EXPECT_TRUE(nod->has("kv"));
    EXPECT_TRUE(nod->has(dictId));
    EXPECT_EQ(dict->numEntries(), 4u);
    AcDbObjectId id;
    EXPECT_EQ(dict->getAt("nothing", id), Acad::eKeyNotFound);
    EXPECT_EQ(dict->getAt(nullptr, id), Acad::eInvalidKey);
}

TEST_F(Dictionary, WalksSortedByKeyOrInTheOrderSet)
{
    EXPECT_EQ(walk(AcRx::kDictSorted), "Alpha mid zeta 变量 ");
    EXPECT_EQ(walk(AcRx::kDictCollated), "zeta Alpha 变量 mid ");
}

TEST_F(Dictionary, OpensEntriesThroughTheOpenProtocol)
{
    AcDbObject* entry = nullptr;
    ASSERT_EQ(dict->getAt("MID", entry, AcDb::kForWrite), Acad::eOk);
    AcDbObject* again = nullptr;
    EXPECT_EQ(dict->getAt("mid", again, AcDb::kForRead), Acad::eWasOpenedForWrite);
    EXPECT_EQ(entry->ownerId(), dictId);
    entry->close();
    AcDbDictionaryIterator* it = dict->newIterator();
    ASSERT_FALSE(it->done());
    ASSERT_EQ(it->getObject(entry, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entry->objectId(), it->objectId());
    entry->close();
    delete it;
}

TEST_F(Dictionary, SettingAKeyAgainErasesTheObjectItHeld)
{
    AcDbObjectId old;
    ASSERT_EQ(dict->getAt("alpha", old), Acad::eOk);
    auto* replacement = new AcDbDictionary;
    AcDbObjectId id;
    ASSERT_EQ(dict->setAt("ALPHA", replacement, id), Acad::eOk);
    replacement->close();
    EXPECT_TRUE(old.isErased());
    AcDbObjectId now;
    ASSERT_EQ(dict->getAt("alpha", now), Acad::eOk);
    EXPECT_EQ(now, id);
    EXPECT_EQ(dict->numEntries(), 4u);
    EXPECT_EQ(walk(AcRx::kDictSorted), "ALPHA mid zeta 变量 ");
}

TEST_F(Dictionary, RemovingLeavesTheObjectWithoutOwner)
{
    AcDbObjectId removed;
    ASSERT_EQ(dict->remove("Zeta", removed), Acad::eOk);
    EXPECT_FALSE(dict->has("zeta"));
    EXPECT_EQ(dict->numEntries(), 3u);
    Opened<AcDbObject> obj;
    ASSERT_EQ(acdbOpenObject(obj.out(), removed, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(obj->ownerId().isNull());
    EXPECT_FALSE(obj->isErased());
    EXPECT_EQ(dict->remove("zeta"), Acad::eKeyNotFound);
}

TEST_F(Dictionary, ErasedEntriesAreNeitherFoundNorWalked)
{
    AcDbObject* entry = nullptr;
    ASSERT_EQ(dict->getAt("mid", entry, AcDb::kForWrite), Acad::eOk);
    entry->erase();
    entry->close();
    EXPECT_FALSE(dict->has("mid"));
    EXPECT_EQ(dict->numEntries(), 3u);
    EXPECT_EQ(walk(AcRx::kDictCollated), "zeta Alpha 变量 ");
}

struct SetCase {
    const char* what;
    Acad::ErrorStatus expected;
};

class SetRefused : public Dictionary, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetRefused, ChangesNothing)
{
    std::string what = GetParam().what;
    AcDbDatabase other;
    Opened<AcDbDictionary> otherNod;
    ASSERT_EQ(other.getNamedObjectsDictionary(otherNod.out(), AcDb::kForRead), Acad::eOk);
    auto* fresh = new AcDbDictionary;
    AcDbObjectId id;
    Acad::ErrorStatus es;
    if (what == "empty key")
        es = dict->setAt("", fresh, id);
    else if (what == "null key")
        es = dict->setAt(nullptr, fresh, id);
    else if (what == "null object")
        es = dict->setAt("x", nullptr, id);
    else if (what == "other drawing's object")
        es = dict->setAt("x", otherNod.get(), id);
    else {
        dict.reset();
        ASSERT_EQ(acdbOpenObject(dict.out(), dictId, AcDb::kForRead), Acad::eOk);
        es = dict->setAt("x", fresh, id);
    }
    EXPECT_EQ(es, GetParam().expected);
    EXPECT_TRUE(id.isNull());
    EXPECT_FALSE(fresh->isDatabaseResident());
    delete fresh;
    EXPECT_EQ(dict->numEntries(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetRefused,
                         ::testing::Values(SetCase{ "empty key", Acad::eInvalidKey },
                                           SetCase{ "null key", Acad::eInvalidKey },
                                           SetCase{ "null object", Acad::eNullObjectPointer },
                                           SetCase{ "other drawing's object", Acad::eWrongDatabase },
                                           SetCase{ "dictionary read only", Acad::eNotOpenForWrite }));

TEST(DictionaryClass, IsKnownUnderItsNameAndParent)
{
    AcRxClass* c = AcDbDictionary::desc();
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->name(), "AcDbDictionary");
    EXPECT_STREQ(c->dxfName(), "DICTIONARY");
    EXPECT_EQ(c->myParent(), AcDbObject::desc());
    EXPECT_EQ(acrxClassDictionary->at("AcDbDictionary"), c);
    AcDbDictionary loose, entry;
    AcDbObjectId id;
    EXPECT_EQ(loose.setAt("x", &entry, id), Acad::eNotInDatabase);
}

}  // namespace
