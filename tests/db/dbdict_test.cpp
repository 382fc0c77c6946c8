// Dictionaries: keys without regard to case, setting, replacing, removing
// and the two walking orders.
#include "dbtest.h"
#include "dbxrecord.h"

namespace {

// Both nod and dict stay open for write during a test. They are declared after db, so they are
// destroyed first and close their objects while the drawing still exists.
class Dictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(db.getNamedObjectsDictionary(nod.out(), AcDb::kForWrite), Acad::eOk);
        auto* d = new AcDbDictionary;
        ASSERT_EQ(nod->setAt("KV", d, dictId), Acad::eOk);
        // After setAt the new dictionary is still open for write. Handing the pointer to dict
        // makes the fixture the one that closes it.
        dict.out() = d;
        // The keys are set in an order that differs from their sorted order, so the two walks
        // cannot give the same text by chance.
        for (const char* key : { "zeta", "Alpha", "变量", "mid" }) {
            auto* entry = new AcDbDictionary;
            AcDbObjectId id;
            ASSERT_EQ(dict->setAt(key, entry, id), Acad::eOk);
            // An entry left open for write here would make a later getAt for write fail with
            // eWasOpenedForWrite.
            entry->close();
        }
    }
    // Joins the names in the order the iterator gives them, with a blank after each one, the last
    // included. The expected strings in the tests therefore end in a blank.
    std::string walk(AcRx::DictIterType type)
    {
        std::string s;
        AcDbDictionaryIterator* it = dict->newIterator(type);
        for (; !it->done(); it->next())
            s += std::string(it->name()) + " ";
        // An iterator that has run out still answers: its name is null and its object id is null.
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

// Looks keys up by spelling and by object id, without opening any entry. All lookups run against
// the four entries from SetUp, and none of them may change the count.
TEST_F(Dictionary, MatchesKeysWithoutRegardToCase)
{
    for (const char* key : { "alpha", "ALPHA", "Alpha", "ZETA", "变量" })
        EXPECT_TRUE(dict->has(key)) << key;
    // "alph" and "变" are the beginnings of keys that exist, so a match has to cover the whole key.
    // An empty key is simply not found.
    for (const char* key : { "alph", "", "变" })
        EXPECT_FALSE(dict->has(key)) << key;
    // The cast picks the overload that takes a key, as has also accepts an object id.
    EXPECT_FALSE(dict->has((const char*)nullptr));
    EXPECT_TRUE(nod->has("kv"));
    EXPECT_TRUE(nod->has(dictId));
    EXPECT_EQ(dict->numEntries(), 4u);
    AcDbObjectId id;
    // getAt tells the two failures apart, where has answers false to both: a key that is not there
    // gives eKeyNotFound, a null key gives eInvalidKey.
    EXPECT_EQ(dict->getAt("nothing", id), Acad::eKeyNotFound);
    EXPECT_EQ(dict->getAt(nullptr, id), Acad::eInvalidKey);
}

// Sorted order puts the Chinese key after the Latin ones; collated order repeats the order of the
// setAt calls in SetUp. Either way a key comes back in the spelling it was set with.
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
    // Another spelling of the key reaches the same object, which is still open for write, so even
    // a read is refused.
    EXPECT_EQ(dict->getAt("mid", again, AcDb::kForRead), Acad::eWasOpenedForWrite);
    EXPECT_EQ(entry->ownerId(), dictId);
    // The iterator below may land on this same entry, and its open for read would fail while the
    // write open lasts.
    entry->close();
    AcDbDictionaryIterator* it = dict->newIterator();
    ASSERT_FALSE(it->done());
    ASSERT_EQ(it->getObject(entry, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entry->objectId(), it->objectId());
    entry->close();
    // The iterator belongs to the caller, who has to delete it.
    delete it;
}

// Follows the old object by its id and the key by its lookups: the entry is replaced in place, so
// the count stays at 4.
TEST_F(Dictionary, SettingAKeyAgainErasesTheObjectItHeld)
{
    AcDbObjectId old;
    ASSERT_EQ(dict->getAt("alpha", old), Acad::eOk);
    auto* replacement = new AcDbDictionary;
    AcDbObjectId id;
    ASSERT_EQ(dict->setAt("ALPHA", replacement, id), Acad::eOk);
    replacement->close();
    // The id taken before the replacement still works for asking about the old object, though the
    // dictionary no longer leads to it.
    EXPECT_TRUE(old.isErased());
    AcDbObjectId now;
    ASSERT_EQ(dict->getAt("alpha", now), Acad::eOk);
    EXPECT_EQ(now, id);
    EXPECT_EQ(dict->numEntries(), 4u);
    // The key takes the new spelling, "ALPHA" for "Alpha", and keeps its place in the sorted walk.
    EXPECT_EQ(walk(AcRx::kDictSorted), "ALPHA mid zeta 变量 ");
}

// Removing differs from erasing: the entry goes, but its object stays in the drawing and can still
// be opened through the id that remove hands out.
TEST_F(Dictionary, RemovingLeavesTheObjectWithoutOwner)
{
    AcDbObjectId removed;
    ASSERT_EQ(dict->remove("Zeta", removed), Acad::eOk);
    EXPECT_FALSE(dict->has("zeta"));
    EXPECT_EQ(dict->numEntries(), 3u);
    Opened<AcDbObject> obj;
    // This open does not ask for erased objects, so it succeeds only because the removed object
    // was not erased.
    ASSERT_EQ(acdbOpenObject(obj.out(), removed, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(obj->ownerId().isNull());
    EXPECT_FALSE(obj->isErased());
    // This overload gives no id back. The first removal already took the key, in whatever
    // spelling, so nothing is left to find.
    EXPECT_EQ(dict->remove("zeta"), Acad::eKeyNotFound);
}

TEST_F(Dictionary, ErasedEntriesAreNeitherFoundNorWalked)
{
    AcDbObject* entry = nullptr;
    ASSERT_EQ(dict->getAt("mid", entry, AcDb::kForWrite), Acad::eOk);
    // The entry is erased through its own pointer and the dictionary is not told, so its lookup,
    // count and walk each have to leave the erased object out.
    entry->erase();
    entry->close();
    EXPECT_FALSE(dict->has("mid"));
    EXPECT_EQ(dict->numEntries(), 3u);
    EXPECT_EQ(walk(AcRx::kDictCollated), "zeta Alpha 变量 ");
}

// The text in what selects the branch in the test and must match it exactly; text that matches no
// branch ends in the read only case.
struct SetCase {
    const char* what;
    Acad::ErrorStatus expected;
};

class SetRefused : public Dictionary, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetRefused, ChangesNothing)
{
    std::string what = GetParam().what;
    // The second drawing is declared before otherNod, so otherNod is closed before its drawing
    // goes.
    AcDbDatabase other;
    Opened<AcDbDictionary> otherNod;
    ASSERT_EQ(other.getNamedObjectsDictionary(otherNod.out(), AcDb::kForRead), Acad::eOk);
    // Made in every case, even where another pointer is passed, so that the checks and the delete
    // at the end are the same for all.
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
        // The write open has to end first: asking for a read while it lasts would give
        // eWasOpenedForWrite.
        dict.reset();
        ASSERT_EQ(acdbOpenObject(dict.out(), dictId, AcDb::kForRead), Acad::eOk);
        es = dict->setAt("x", fresh, id);
    }
    EXPECT_EQ(es, GetParam().expected);
    EXPECT_TRUE(id.isNull());
    // A refused set leaves the new object outside the drawing, so it is still the test's to
    // delete.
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

// Setting a key again to the object it holds keeps that object.
TEST_F(Dictionary, SettingAKeyAgainToItsOwnObjectKeepsIt)
{
    AcDbObject* entry = nullptr;
    ASSERT_EQ(dict->getAt("mid", entry, AcDb::kForWrite), Acad::eOk);
    // id starts out null, so finding it equal to was below shows that setAt filled it in.
    AcDbObjectId was = entry->objectId(), id;
    EXPECT_EQ(dict->setAt("MID", entry, id), Acad::eOk);
    EXPECT_EQ(id, was);
    EXPECT_FALSE(entry->isErased());
    // Both the owner and the erased state are checked, because setting a key again normally erases
    // the object it held.
    EXPECT_EQ(entry->ownerId(), dictId);
    entry->close();
    EXPECT_EQ(dict->numEntries(), 4u);
    AcDbObjectId now;
    EXPECT_EQ(dict->getAt("mid", now), Acad::eOk);
    EXPECT_EQ(now, was);
}

// An object another container owns, or the drawing itself, stays where it
// is: were it taken, it would be listed twice and the saved drawing could
// not be opened.
enum class Held { Entry, Entity, Table, NamedObjects };

// held selects how the object is set up and names the test; what is only passed on to
// expectRoundTrips.
struct OwnedCase {
    const char* what;
    Held held;
};

class OwnedElsewhere : public ::testing::TestWithParam<OwnedCase> {};

// The names are indexed by the value of Held, so both lists must keep the same order: Held::Table
// is 2 and gives "Table". The text in what cannot serve, as GoogleTest takes no blanks or
// apostrophes in test names.
std::string heldName(const ::testing::TestParamInfo<OwnedCase>& info)
{
    static const char* const names[] = { "Entry", "Entity", "Table", "NamedObjects" };
    return names[(int)info.param.held];
}

// Puts an object in its home, closes everything, then offers the object to an empty dictionary.
// After the refusal it checks both sides, saves the drawing and looks at the dictionary again in
// the copy read back.
TEST_P(OwnedElsewhere, IsRefusedAndTheDrawingStillSavesAndOpens)
{
    const Held held = GetParam().held;
    AcDbDatabase db;
    // homeId stays null for the layer table and the named objects dictionary, which have no owner;
    // the ownerId check below relies on that.
    AcDbObjectId homeId, takerId, objId;
    {
        // The enclosing block closes nod at its end. In the NamedObjects case that same dictionary
        // is opened for write further down.
        Opened<AcDbDictionary> nod;
        ASSERT_EQ(db.getNamedObjectsDictionary(nod.out(), AcDb::kForWrite), Acad::eOk);
        auto* taker = new AcDbDictionary;
        ASSERT_EQ(nod->setAt("KV_淺", taker, takerId), Acad::eOk);
        taker->close();
        if (held == Held::Entity) {
            Opened<AcDbBlockTableRecord> model;
            ASSERT_EQ(openModelSpace(&db, model, AcDb::kForWrite), Acad::eOk);
            auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0));
            ASSERT_EQ(model->appendAcDbEntity(objId, line), Acad::eOk);
            line->close();
            homeId = model->objectId();
        } else if (held == Held::Entry) {
            auto* home = new AcDbDictionary;
            ASSERT_EQ(nod->setAt("KV_統", home, homeId), Acad::eOk);
            auto* x = new AcDbXrecord;
            ASSERT_EQ(home->setAt("結", x, objId), Acad::eOk);
            x->close();
            home->close();
        } else if (held == Held::Table) {
            // Only the id is needed here, so a read open is enough.
            Opened<AcDbLayerTable> layers;
            ASSERT_EQ(db.getSymbolTable(layers.out(), AcDb::kForRead), Acad::eOk);
            objId = layers->objectId();
        } else {
            objId = nod->objectId();
        }
    }
    {
        Opened<AcDbDictionary> taker;
        // The taker is open for write, so the refusal cannot be the eNotOpenForWrite of a read
        // only dictionary.
        ASSERT_EQ(acdbOpenObject(taker.out(), takerId, AcDb::kForWrite), Acad::eOk);
        Opened<AcDbObject> obj;
        ASSERT_EQ(acdbOpenObject(obj.out(), objId, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(taker->setAt("俓", obj.get(), id), Acad::eIllegalReplacement);
        EXPECT_TRUE(id.isNull());
        EXPECT_EQ(taker->numEntries(), 0u);
        EXPECT_FALSE(taker->has("俓"));
        EXPECT_EQ(obj->ownerId(), homeId);
        EXPECT_FALSE(obj->isErased());
    }
    // Only this case has a dictionary as home, so only here can the old entry be looked up by key.
    if (held == Held::Entry) {
        Opened<AcDbDictionary> home;
        ASSERT_EQ(acdbOpenObject(home.out(), homeId, AcDb::kForRead), Acad::eOk);
        AcDbObjectId still;
        EXPECT_EQ(home->getAt("結", still), Acad::eOk);
        EXPECT_EQ(still, objId);
        EXPECT_EQ(home->numEntries(), 1u);
    }
    expectRoundTrips(&db, GetParam().what);
    // The first argument leaves out the default drawing, so readDwgFile fills an empty database.
    AcDbDatabase back(false, true);
    ASSERT_EQ(back.readDwgFile(workPath("roundtrip.dwg").c_str()), Acad::eOk);
    Opened<AcDbDictionary> nod;
    ASSERT_EQ(back.getNamedObjectsDictionary(nod.out(), AcDb::kForRead), Acad::eOk);
    // Object ids belong to one drawing, so takerId is of no use here and the dictionary is found
    // again by its key.
    AcDbObjectId backTaker;
    ASSERT_EQ(nod->getAt("KV_淺", backTaker), Acad::eOk);
    Opened<AcDbDictionary> taker;
    ASSERT_EQ(acdbOpenObject(taker.out(), backTaker, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(taker->numEntries(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnedElsewhere,
                         ::testing::Values(OwnedCase{ "another dictionary's entry", Held::Entry },
                                           OwnedCase{ "a line of model space", Held::Entity },
                                           OwnedCase{ "the layer table", Held::Table },
                                           OwnedCase{ "the named objects dictionary", Held::NamedObjects }),
                         heldName);

TEST(DictionaryClass, IsKnownUnderItsNameAndParent)
{
    AcRxClass* c = AcDbDictionary::desc();
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->name(), "AcDbDictionary");
    EXPECT_STREQ(c->dxfName(), "DICTIONARY");
    EXPECT_EQ(c->myParent(), AcDbObject::desc());
    EXPECT_EQ(acrxClassDictionary->at("AcDbDictionary"), c);
    // Neither dictionary is in a drawing. loose has no drawing to put an entry in, so the set is
    // refused and both objects stay on the stack.
    AcDbDictionary loose, entry;
    AcDbObjectId id;
    EXPECT_EQ(loose.setAt("x", &entry, id), Acad::eNotInDatabase);
}

}  // namespace
