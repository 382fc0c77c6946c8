// Symbol tables: lookups by name, erased records, adding, iterators, and
// the accessors of each record class.
#include "dbtest.h"

#include "adslib.h"

namespace {

// The table stays open for write during each test. It holds layer "0", which a new drawing has
// from the start, then the four names below, the last of them erased.
class LayerTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(db.getSymbolTable(layers.out(), AcDb::kForWrite), Acad::eOk);
        for (const char* name : { "Walls", "墙体", "乤", "Gone" }) {
            auto* rec = new AcDbLayerTableRecord;
            rec->setName(name);
            ASSERT_EQ(layers->add(rec), Acad::eOk);
            // Erasing has to follow add, since a record outside a drawing cannot be erased, and
            // come before close, since it needs the write open.
            if (std::string(name) == "Gone")
                rec->erase();
            rec->close();
        }
    }
    AcDbDatabase db;
    Opened<AcDbLayerTable> layers;
};

struct NameCase {
    const char* asked;
    bool found;
};

class LayerLookup : public LayerTable, public ::testing::WithParamInterface<NameCase> {};

// Letters match without regard to case; the second byte of a Chinese
// character is never folded ("乤" and "丄" differ only by case of their
// second byte).
TEST_P(LayerLookup, MatchesNamesAsTheHostDoes)
{
    // has and getAt must give the same answer, and a failed getAt leaves the id null.
    EXPECT_EQ(layers->has(GetParam().asked), GetParam().found);
    AcDbObjectId id;
    EXPECT_EQ(layers->getAt(GetParam().asked, id), GetParam().found ? Acad::eOk : Acad::eKeyNotFound);
    EXPECT_EQ(id.isNull(), !GetParam().found);
}

// "Wall" and "Walls " show that the whole name counts, a trailing blank included. "Gone" is in the
// table but erased, so a plain lookup passes over it.
INSTANTIATE_TEST_SUITE_P(Names, LayerLookup,
                         ::testing::Values(NameCase{ "Walls", true }, NameCase{ "WALLS", true },
                                           NameCase{ "walls", true }, NameCase{ "Wall", false },
                                           NameCase{ "Walls ", false }, NameCase{ "墙体", true },
                                           NameCase{ "乤", true }, NameCase{ "丄", false }, NameCase{ "0", true },
                                           NameCase{ "", false }, NameCase{ "Gone", false }));

TEST_F(LayerTable, ErasedRecordsAreFoundAndWalkedOnlyWhenAsked)
{
    AcDbObjectId gone;
    EXPECT_EQ(layers->getAt("gone", gone, true), Acad::eOk);
    EXPECT_TRUE(gone.isErased());
    // Asked by id, the table also leaves an erased record out, although the lookup above has just
    // found it.
    EXPECT_FALSE(layers->has(gone));
    AcDbLayerTableRecord* rec = nullptr;
    EXPECT_EQ(layers->getAt("Gone", rec, AcDb::kForRead), Acad::eKeyNotFound);
    ASSERT_EQ(layers->getAt("Gone", rec, AcDb::kForRead, true), Acad::eOk);
    EXPECT_TRUE(rec->isErased());
    rec->close();

    // Joins the names and marks erased records. skipDeleted has to go to both newIterator and
    // step: the first decides where the walk starts, the second which records it passes over.
    auto walk = [&](bool skipDeleted) {
        std::string s;
        AcDbLayerTableIterator* it = nullptr;
        if (layers->newIterator(it, true, skipDeleted) != Acad::eOk || !it) {
            // ASSERT macros return without a value, which a lambda returning a string does not
            // allow, so the failure is added by hand.
            ADD_FAILURE() << "no iterator";
            return s;
        }
        for (; !it->done(); it->step(true, skipDeleted)) {
            AcDbLayerTableRecord* r = nullptr;
            // Erased records are always accepted here, so the text shows what the iterator stopped
            // at and not what could be opened.
            if (it->getRecord(r, AcDb::kForRead, true) == Acad::eOk) {
                const char* name = nullptr;
                // This overload gives the record's own string, so the name is copied into s before
                // the record is closed.
                r->getName(name);
                s += std::string(name) + (r->isErased() ? "(erased) " : " ");
                r->close();
            }
        }
        delete it;
        return s;
    };
    EXPECT_EQ(walk(true), "0 Walls 墙体 乤 ");
    EXPECT_EQ(walk(false), "0 Walls 墙体 乤 Gone(erased) ");
}

// The new name matches the erased one but for case, and add does not count that as a duplicate.
TEST_F(LayerTable, AnErasedNameCanBeTakenAgain)
{
    auto* again = new AcDbLayerTableRecord;
    again->setName("GONE");
    AcDbObjectId id;
    ASSERT_EQ(layers->add(id, again), Acad::eOk);
    again->close();
    AcDbObjectId found;
    // Both records now match and erased ones are allowed, yet the live record is the one found.
    EXPECT_EQ(layers->getAt("Gone", found, true), Acad::eOk);
    EXPECT_EQ(found, id);
}

// The first false starts the iterator at the last record and the one given to step moves it
// towards the first. The erased record at the end is skipped from the start.
TEST_F(LayerTable, IteratesBackwardsFromTheEnd)
{
    AcDbLayerTableIterator* it = nullptr;
    ASSERT_EQ(layers->newIterator(it, false, true), Acad::eOk);
    std::string s;
    for (; !it->done(); it->step(false, true)) {
        AcDbObjectId id;
        ASSERT_EQ(it->getRecordId(id), Acad::eOk);
        // Declared inside the loop, so each record is closed before the next one is opened.
        Opened<AcDbLayerTableRecord> r;
        ASSERT_EQ(acdbOpenObject(r.out(), id, AcDb::kForRead), Acad::eOk);
        const char* name = nullptr;
        r->getName(name);
        s += std::string(name) + " ";
    }
    EXPECT_EQ(s, "乤 墙体 Walls 0 ");
    // Once the walk has passed the first record, both getters report eInvalidIndex.
    AcDbObjectId none;
    EXPECT_EQ(it->getRecordId(none), Acad::eInvalidIndex);
    AcDbLayerTableRecord* rec = nullptr;
    EXPECT_EQ(it->getRecord(rec), Acad::eInvalidIndex);
    delete it;
}

struct AddCase {
    const char* what;
    Acad::ErrorStatus expected;
};

// Does not use the LayerTable fixture, because that opens the table for write and one case needs
// it open for read.
class AddRefused : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddRefused, LeavesTheTableAsItWas)
{
    AcDbDatabase db;
    std::string what = GetParam().what;
    Opened<AcDbLayerTable> layers;
    ASSERT_EQ(db.getSymbolTable(layers.out(), what == "table read only" ? AcDb::kForRead : AcDb::kForWrite),
              Acad::eOk);
    size_t before = layers->recordIds().size();
    auto* rec = new AcDbLayerTableRecord;
    // "0" is already in every new drawing, so it serves as the duplicate.
    rec->setName(what == "duplicate name" ? "0" : "New");
    AcDbObjectId id;
    Acad::ErrorStatus es;
    if (what == "already in a drawing") {
        ASSERT_EQ(layers->add(rec), Acad::eOk);
        // The first add is meant to succeed, so the table may grow by that one record; only the
        // second add has to change nothing.
        ++before;
        es = layers->add(id, rec);
        // After the first add the record belongs to the drawing, so it is closed here, while a
        // refused record is deleted in the other branch.
        rec->close();
    } else {
        es = layers->add(id, rec);
        delete rec;
    }
    EXPECT_EQ(es, GetParam().expected);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(layers->recordIds().size(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddRefused,
                         ::testing::Values(AddCase{ "duplicate name", Acad::eDuplicateKey },
                                           AddCase{ "table read only", Acad::eNotOpenForWrite },
                                           AddCase{ "already in a drawing", Acad::eAlreadyInDb }));

// A table outside a drawing takes no records, so rec remains the test's to delete.
TEST(SymbolTable, RefusesNullAndTablesOutsideADrawing)
{
    AcDbLayerTable loose;
    auto* rec = new AcDbLayerTableRecord;
    EXPECT_EQ(loose.add(rec), Acad::eNotInDatabase);
    delete rec;
    AcDbDatabase db;
    Opened<AcDbLayerTable> layers;
    ASSERT_EQ(db.getSymbolTable(layers.out(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(layers->add((AcDbLayerTableRecord*)nullptr), Acad::eNullObjectPointer);
    AcDbObjectId id;
    // A null name is reported as bad input and not as a missing key.
    EXPECT_EQ(layers->getAt(nullptr, id), Acad::eInvalidInput);
}

TEST(SymbolTableRecord, GivesItsNameAsACopyForTheCaller)
{
    AcDbRegAppTableRecord rec;
    EXPECT_EQ(rec.setName("应用 App"), Acad::eOk);
    char* copy = nullptr;
    // The type of the argument picks the overload: char* gets a new copy to free, const char* gets
    // the record's own string. The two pointers must therefore differ though the text is the same.
    ASSERT_EQ(rec.getName(copy), Acad::eOk);
    const char* own = nullptr;
    rec.getName(own);
    EXPECT_STREQ(copy, "应用 App");
    EXPECT_NE((const char*)copy, own);
    acutDelString(copy);
    // acutDelString also sets the pointer to null, so it cannot be freed twice by mistake.
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(rec.setName(nullptr), Acad::eInvalidInput);
}

// What a block record keeps (comments, path, origin, flags, icon bytes) a
// saved drawing shows: DwgFile.EveryTableBlockAndDictionaryComesBack.
TEST(BlockTableRecord, APreviewIconNeedsItsBytesAndNoneClearsIt)
{
    AcDbBlockTableRecord b;
    const Adesk::UInt8 icon[] = { 9, 8, 7 };
    ASSERT_EQ(b.setPreviewIcon(icon, 3), Acad::eOk);
    // Null bytes with a length of 4 are refused, and the icon set before stays.
    EXPECT_EQ(b.setPreviewIcon(nullptr, 4), Acad::eInvalidInput);
    std::vector<Adesk::UInt8> got;
    b.getPreviewIcon(got);
    EXPECT_EQ(got, std::vector<Adesk::UInt8>({ 9, 8, 7 }));
    // Null with a length of 0 is how an icon is cleared.
    EXPECT_EQ(b.setPreviewIcon(nullptr, 0), Acad::eOk);
    EXPECT_FALSE(b.hasPreviewIcon());
    // got still holds the three old bytes, so an empty result shows that the getter clears the
    // vector when there is no icon.
    b.getPreviewIcon(got);
    EXPECT_TRUE(got.empty());
}

TEST(BlockTableRecord, AppendsEntitiesOnLayerZeroUnlessGivenOne)
{
    AcDbDatabase db;
    Opened<AcDbBlockTable> blocks;
    ASSERT_EQ(db.getSymbolTable(blocks.out(), AcDb::kForRead), Acad::eOk);
    Opened<AcDbBlockTableRecord> model;
    ASSERT_EQ(blocks->getAt(ACDB_MODEL_SPACE, model.out(), AcDb::kForWrite), Acad::eOk);
    Opened<AcDbLayerTable> layers;
    ASSERT_EQ(db.getSymbolTable(layers.out(), AcDb::kForRead), Acad::eOk);
    AcDbObjectId zero;
    ASSERT_EQ(layers->getAt("0", zero), Acad::eOk);

    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId lineId;
    ASSERT_EQ(model->appendAcDbEntity(lineId, line), Acad::eOk);
    EXPECT_EQ(line->layerId(), zero);
    EXPECT_EQ(line->blockId(), model->objectId());
    // Appending does not close the line; it stays open for write until the caller closes it.
    EXPECT_TRUE(line->isWriteEnabled());
    // The line is already in the block, and entityIds below shows that the second try did not list
    // it twice.
    EXPECT_EQ(model->appendAcDbEntity(line), Acad::eAlreadyInDb);
    line->close();
    EXPECT_EQ(model->appendAcDbEntity((AcDbEntity*)nullptr), Acad::eNullEntityPointer);
    EXPECT_EQ(model->entityIds(), std::vector<AcDbObjectId>({ lineId }));

    // Ends the write open, without which the open for read on the next line would be refused.
    model.reset();
    ASSERT_EQ(blocks->getAt(ACDB_MODEL_SPACE, model.out(), AcDb::kForRead), Acad::eOk);
    // The refused append leaves the circle with the test, so it can live on the stack.
    AcDbCircle circle;
    EXPECT_EQ(model->appendAcDbEntity(&circle), Acad::eNotOpenForWrite);
}

// A layer's flags, colour and line weight come back from a saved drawing:
// DwgFile.EveryTableBlockAndDictionaryComesBack.
TEST(LayerTableRecord, StartsWhiteWithoutAPlotStyleAndKeepsTheOneGiven)
{
    AcDbLayerTableRecord l;
    // An unset plot style comes back as an empty string and not null, and this too is a copy to
    // free.
    char* ps = l.plotStyleName();
    EXPECT_STREQ(ps, "");
    acutDelString(ps);
    EXPECT_EQ(l.color().colorIndex(), 7);
    AcCmColor c;
    EXPECT_EQ(c.setColorIndex(257), Acad::eInvalidInput);
    l.setPlotStyleName("样式");
    ps = l.plotStyleName();
    EXPECT_STREQ(ps, "样式");
    acutDelString(ps);
}

TEST(LinetypeTableRecord, KeepsItsDashes)
{
    // Dashes set in range, the pattern's length and its fit come back from
    // a saved drawing: DwgFile.EveryTableBlockAndDictionaryComesBack.
    AcDbLinetypeTableRecord lt;
    // Three dashes give the indices 0 to 2, so 3 is the first one refused. Dashes not yet set read
    // as 0.0.
    lt.setNumDashes(3);
    EXPECT_EQ(lt.setDashLengthAt(1, -0.5), Acad::eOk);
    EXPECT_EQ(lt.setDashLengthAt(3, 1.0), Acad::eInvalidIndex);
    EXPECT_EQ(lt.dashLengthAt(0), 0.0);
    EXPECT_EQ(lt.dashLengthAt(1), -0.5);
    // Reading outside the range returns 0.0 with no error, so only the setter tells a bad index
    // from a dash of no length.
    EXPECT_EQ(lt.dashLengthAt(-1), 0.0);
    EXPECT_EQ(lt.dashLengthAt(3), 0.0);
    // A negative count is taken as none.
    lt.setNumDashes(-2);
    EXPECT_EQ(lt.numDashes(), 0);
}

TEST(ViewRecords, KeepEveryRenderModeValueAsGiven)
{
    AcDbViewportTableRecord vp;
    // -1 and 1000 are there to show that the setter does not check or clamp: whatever number is
    // stored comes back.
    for (int mode : { 0, 1, 2, 3, 4, 5, 6, 7, -1, 1000 }) {
        vp.setRenderMode((AcDbAbstractViewTableRecord::RenderMode)mode);
        EXPECT_EQ((int)vp.renderMode(), mode);
    }
    EXPECT_EQ(vp.gsView(), nullptr);
    // The checks from here on concern what a record holds before anything has set it.
    EXPECT_EQ(vp.viewDirection(), AcGeVector3d(0, 0, 1));
    EXPECT_TRUE(vp.iconEnabled() && vp.iconAtOrigin() && !vp.ucsFollowMode());
    AcDbViewTableRecord v;
    EXPECT_FALSE(v.isPaperspaceView() || v.isUcsAssociatedToView());
}

}  // namespace
