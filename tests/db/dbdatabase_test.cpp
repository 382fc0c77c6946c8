// The drawing database: what a new drawing holds and the working drawing.
#include "dbtest.h"

#include "hostcore.h"

namespace {

// Builds drawing databases in memory and checks their default contents, the empty state, the
// working drawing and the lookup of ids by handle. Two helpers walk a symbol table or a dictionary
// and join its names with commas, so a whole container is compared as one string, order included.
// Tables and records are opened for reading, mostly through Opened holders whose out() receives
// the pointer. The working drawing is state shared by the whole process, so the test that changes
// it puts the first one back.
template <class TABLE, class ITERATOR>
std::string names(AcDbDatabase* db)
{
    Opened<TABLE> table;
    if (db->getSymbolTable(table.out(), AcDb::kForRead) != Acad::eOk)
        return "<none>";
    std::string s;
    ITERATOR* it = nullptr;
    table->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbSymbolTableRecord* rec = nullptr;
        // Each record opened here is closed in the same round. Its name is copied into s before
        // the close, while the pointer is still good.
        if (it->getRecord(rec) == Acad::eOk) {
            const char* name = nullptr;
            rec->getName(name);
            s += s.empty() ? name : std::string(",") + name;
            rec->close();
        }
    }
    // newIterator allocates the iterator and leaves it to the caller to delete.
    delete it;
    return s;
}

std::string dictionaryKeys(AcDbDictionary* dict)
{
    std::string s;
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; !it->done(); it->next())
        s += s.empty() ? it->name() : std::string(",") + it->name();
    delete it;
    return s;
}

TEST(DefaultDrawing, HoldsWhatANewDrawingOfTheHostHolds)
{
    AcDbDatabase db(true, true);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((names<AcDbBlockTable, AcDbBlockTableIterator>(&db)), "*Model_Space,*Paper_Space");
    EXPECT_EQ((names<AcDbLayerTable, AcDbLayerTableIterator>(&db)), "0");
    EXPECT_EQ((names<AcDbLinetypeTable, AcDbLinetypeTableIterator>(&db)), "ByBlock,ByLayer,Continuous");
    EXPECT_EQ((names<AcDbTextStyleTable, AcDbTextStyleTableIterator>(&db)), "Standard");
    EXPECT_EQ((names<AcDbDimStyleTable, AcDbDimStyleTableIterator>(&db)), "Standard");
    EXPECT_EQ((names<AcDbRegAppTable, AcDbRegAppTableIterator>(&db)), "ACAD");
    EXPECT_EQ((names<AcDbViewportTable, AcDbViewportTableIterator>(&db)), "*Active");
    EXPECT_EQ((names<AcDbViewTable, AcDbViewTableIterator>(&db)), "");
    EXPECT_EQ((names<AcDbUCSTable, AcDbUCSTableIterator>(&db)), "");

    Opened<AcDbDictionary> nod;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod.out(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(dictionaryKeys(nod.get()), "ACAD_GROUP,ACAD_LAYOUT,ACAD_MLINESTYLE,ACAD_PLOTSETTINGS,ACAD_PLOTSTYLENAME");
    // This dictionary is the root of the drawing's named objects, so nothing owns it.
    EXPECT_TRUE(nod->ownerId().isNull());
}

TEST(DefaultDrawing, LayerZeroIsWhiteAndContinuous)
{
    AcDbDatabase db;
    Opened<AcDbLayerTable> layers;
    ASSERT_EQ(db.getSymbolTable(layers.out(), AcDb::kForRead), Acad::eOk);
    Opened<AcDbLayerTableRecord> zero;
    ASSERT_EQ(layers->getAt("0", zero.out(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(zero->color().colorIndex(), 7);
    EXPECT_TRUE(zero->isPlottable());
    EXPECT_FALSE(zero->isOff() || zero->isFrozen() || zero->isLocked() || zero->VPDFLT());
    EXPECT_EQ(zero->lineWeight(), AcDb::kLnWtByLwDefault);
    Opened<AcDbLinetypeTableRecord> linetype;
    // The layer stores only the id of its linetype, so the record must be opened to read the name.
    ASSERT_EQ(acdbOpenObject(linetype.out(), zero->linetypeObjectId(), AcDb::kForRead), Acad::eOk);
    const char* name = nullptr;
    linetype->getName(name);
    EXPECT_STREQ(name, "Continuous");

    Opened<AcDbTextStyleTable> styles;
    ASSERT_EQ(db.getSymbolTable(styles.out(), AcDb::kForRead), Acad::eOk);
    Opened<AcDbTextStyleTableRecord> standard;
    ASSERT_EQ(styles->getAt("Standard", standard.out(), AcDb::kForRead), Acad::eOk);
    const char* font = nullptr;
    standard->fileName(font);
    EXPECT_STREQ(font, "txt");
}

TEST(EmptyDatabase, HasNoTablesUntilADrawingIsRead)
{
    // The first argument false leaves out the default drawing, so there is neither a layer table
    // nor a named objects dictionary to open.
    AcDbDatabase db(false, true);
    AcDbLayerTable* layers = nullptr;
    EXPECT_EQ(db.getSymbolTable(layers, AcDb::kForRead), Acad::eNullObjectId);
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eNullObjectId);
}

TEST(WorkingDatabase, IsTheDrawingTheHostStartsWithUntilChanged)
{
    AcDbDatabase* start = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(start, nullptr);
    Opened<AcDbBlockTable> blocks;
    ASSERT_EQ(start->getSymbolTable(blocks.out(), AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(blocks->has(ACDB_MODEL_SPACE));
    blocks.reset();

    {
        // Lives only in this block, so that its destruction while it is the working drawing can be
        // observed below.
        AcDbDatabase other;
        host::setWorkingDatabase(&other);
        EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), &other);
    }
    // A drawing that goes is no longer the working one.
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    // Later tests in this process count on the starting drawing being the working one again.
    host::setWorkingDatabase(start);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), start);
}

TEST(ObjectIdByHandle, FindsOnlyObjectsTheDrawingHolds)
{
    AcDbDatabase db;
    Opened<AcDbLayerTable> layers;
    ASSERT_EQ(db.getSymbolTable(layers.out(), AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(db.getAcDbObjectId(id, false, layers->objectId().handle()), Acad::eOk);
    EXPECT_EQ(id, layers->objectId());
    EXPECT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(0xFFFFFF)), Acad::eUnknownHandle);
    // id held the layer table's id from the lookup before, so a null here shows that a failed
    // lookup clears it.
    EXPECT_TRUE(id.isNull());
}

}  // namespace
