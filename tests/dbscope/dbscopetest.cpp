/*
 * Loads dbscope.arx once for the whole run and gives each drawing test a database of its own, made
 * current in the host. The helpers that add objects close them again and hand back ids, so a
 * command can open the objects itself. The text helpers rebuild the id and pointer forms that the
 * listings print. When a test ends, openObjects tries to open the drawing's tables, records,
 * entities and dictionary entries for write, and whatever refuses is named in the failure.
 */
#include "dbscopetest.h"

#include <stdio.h>
#include <stdint.h>

#include <sstream>

#include "rxregsvc.h"

namespace {

std::string modulePath() { return harness::distPath("dbscope.arx"); }

class DbscopeModule : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the tests, so none of them runs without the
        // commands the module provides.
        ASSERT_TRUE(loadDbscope());
        // The command line starts at a fresh prompt, so each transcript
        // begins with what was typed.
        harness::command("\n");
    }
    void TearDown() override { unloadDbscope(); }
};

::testing::Environment* const g_module = ::testing::AddGlobalTestEnvironment(new DbscopeModule);

// Hex in capitals without padding, as the listings print handles: a value of 47 gives "2F".
std::string handleText(AcDbObjectId id)
{
    std::ostringstream s;
    s << std::uppercase << std::hex << id.handle().value();
    return s.str();
}

// " what:handle" for an object that cannot be opened for write.
std::string openState(AcDbObjectId id, const char* what)
{
    // The last argument opens erased objects too, so one that was erased and left open is still
    // found. A successful open is closed at once, so the probe itself leaves nothing behind.
    AcDbObject* pObj = nullptr;
    if (acdbOpenObject(pObj, id, AcDb::kForWrite, true) == Acad::eOk) {
        pObj->close();
        return "";
    }
    return std::string(" ") + what + ":" + handleText(id);
}

// Results go through out because ASSERT_EQ needs a function returning void. A table that is itself
// held open is reported by name alone and its records are not visited.
template <class TABLE, class ITERATOR>
void collectTable(AcDbDatabase* db, const char* what, std::string& out)
{
    Opened<TABLE> table;
    Acad::ErrorStatus es = db->getSymbolTable(table.out(), AcDb::kForWrite);
    if (es == Acad::eNullObjectId)
        return;   // a drawing without tables
    if (es != Acad::eOk) {
        out += std::string(" ") + what;
        return;
    }
    ITERATOR* pIterator = nullptr;
    // Start at the beginning, do not skip deleted records; step repeats the same choice below.
    ASSERT_EQ(table->newIterator(pIterator, true, false), Acad::eOk);
    std::unique_ptr<ITERATOR> iterator(pIterator);
    for (; !iterator->done(); iterator->step(true, false)) {
        AcDbObjectId id;
        iterator->getRecordId(id);
        out += openState(id, what);
    }
}

void collectEntities(AcDbDatabase* db, std::string& out)
{
    // Failures to open are passed over silently here: openObjects has already run collectTable on
    // the block table, which reports a table or block that is held.
    Opened<AcDbBlockTable> table;
    if (db->getSymbolTable(table.out(), AcDb::kForRead) != Acad::eOk)
        return;
    AcDbBlockTableIterator* pBlocks = nullptr;
    ASSERT_EQ(table->newIterator(pBlocks, true, false), Acad::eOk);
    std::unique_ptr<AcDbBlockTableIterator> blocks(pBlocks);
    for (; !blocks->done(); blocks->step(true, false)) {
        Opened<AcDbBlockTableRecord> block;
        if (blocks->getRecord(block.out(), AcDb::kForRead, true) != Acad::eOk)
            continue;
        AcDbBlockTableRecordIterator* pEntities = nullptr;
        ASSERT_EQ(block->newIterator(pEntities, true, false), Acad::eOk);
        std::unique_ptr<AcDbBlockTableRecordIterator> entities(pEntities);
        for (; !entities->done(); entities->step(true, false)) {
            AcDbObjectId id;
            entities->getEntityId(id);
            out += openState(id, "entity");
        }
    }
}

// Opening a leaf as AcDbDictionary fails, and that ends the recursion. The dictionary is open for
// read here, so only its entries are probed, not itself; its parent's pass has done that, and
// openObjects does it for the root.
void collectDictionary(AcDbObjectId dictId, std::string& out)
{
    Opened<AcDbDictionary> dict;
    if (acdbOpenObject(dict.out(), dictId, AcDb::kForRead) != Acad::eOk)
        return;
    std::unique_ptr<AcDbDictionaryIterator> iterator(dict->newIterator(AcRx::kDictCollated));
    for (; !iterator->done(); iterator->next()) {
        out += openState(iterator->objectId(), "entry");
        collectDictionary(iterator->objectId(), out);
    }
}

}  // namespace

// Null while the module is not loaded; the call does not add to the module's reference count.
HMODULE dbscopeModule() { return GetModuleHandleA("dbscope.arx"); }
bool loadDbscope() { return acrxLoadModule(modulePath().c_str(), false, false); }
bool unloadDbscope() { return acrxDynamicLinker->unloadModule(modulePath().c_str(), false); }

std::unique_ptr<AcDbDatabase> DrawingTest::makeDrawing() { return std::make_unique<AcDbDatabase>(); }

void DrawingTest::SetUp()
{
    // Saved before anything can fail, since gtest calls TearDown even when SetUp stops at the
    // ASSERT below. An override of makeDrawing may return null.
    m_previous = acdbHostApplicationServices()->workingDatabase();
    m_db = makeDrawing();
    ASSERT_TRUE(m_db);
    host::setWorkingDatabase(m_db.get());
    // Cleared last, so assertions raised while the drawing was made are not charged to the test.
    host::clearAssertions();
}

void DrawingTest::TearDown()
{
    // The probe needs the drawing alive, and runs before the assertion check so that anything it
    // raises counts too. The previous database goes back before the reset, or the host would be
    // left pointing at a deleted one.
    if (m_db)
        EXPECT_EQ(openObjects(m_db.get()), "");
    EXPECT_TRUE(host::assertions().empty());
    host::setWorkingDatabase(m_previous);
    m_db.reset();
}

std::string ptr(const void* p)
{
    // Eight digits, padded with zeros, of the low 32 bits: 0x1A2B3C gives "001A2B3C" and null
    // gives "00000000".
    char text[16];
    snprintf(text, sizeof text, "%08X", (unsigned)(uintptr_t)p);
    return text;
}

std::string ptr(AcDbObjectId id) { return ptr((const void*)static_cast<AcDbStub*>(id)); }

// Starts with a line break and ends without one, so callers can append the name or class text to
// it. The erased state is what the test expects, not something read from the object.
std::string stat(AcDbObjectId id, bool erased)
{
    return std::string("\n stat:") + (erased ? "erased" : "!erased") + " stub:" + ptr(id) + " handle:" + handleText(id);
}

AcDbObjectId appendEntity(AcDbDatabase* db, const char* block, AcDbEntity* pEnt)
{
    // Failures are recorded with EXPECT, since ASSERT cannot be used in a function that returns a
    // value; the caller then gets a null id.
    Opened<AcDbBlockTable> table;
    Opened<AcDbBlockTableRecord> record;
    AcDbObjectId id;
    EXPECT_EQ(db->getSymbolTable(table.out(), AcDb::kForRead), Acad::eOk);
    if (!table.get())
        return id;
    EXPECT_EQ(table->getAt(block, record.out(), AcDb::kForWrite), Acad::eOk) << block;
    if (!record.get())
        return id;
    EXPECT_EQ(record->appendAcDbEntity(id, pEnt), Acad::eOk);
    pEnt->close();
    return id;
}

AcDbObjectId setEntry(AcDbDatabase* db, AcDbObjectId dictId, const char* key, AcDbObject* pObj)
{
    Opened<AcDbDictionary> dict;
    if (dictId.isNull())
        EXPECT_EQ(db->getNamedObjectsDictionary(dict.out(), AcDb::kForWrite), Acad::eOk);
    else
        EXPECT_EQ(acdbOpenObject(dict.out(), dictId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    if (!dict.get())
        return id;
    EXPECT_EQ(dict->setAt(key, pObj, id), Acad::eOk) << key;
    pObj->close();
    return id;
}

// The ASSERT leaves only this helper, so the calling test goes on after a failure. An erased
// symbol record or block entity still appears in its listing, marked erased.
void eraseObject(AcDbObjectId id)
{
    Opened<AcDbObject> obj;
    ASSERT_EQ(acdbOpenObject(obj.out(), id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(obj->erase(), Acad::eOk);
}

std::string openObjects(AcDbDatabase* db)
{
    std::string out;
    collectTable<AcDbBlockTable, AcDbBlockTableIterator>(db, "block", out);
    collectTable<AcDbLayerTable, AcDbLayerTableIterator>(db, "layer", out);
    collectTable<AcDbTextStyleTable, AcDbTextStyleTableIterator>(db, "style", out);
    collectTable<AcDbLinetypeTable, AcDbLinetypeTableIterator>(db, "linetype", out);
    collectTable<AcDbViewTable, AcDbViewTableIterator>(db, "view", out);
    collectTable<AcDbUCSTable, AcDbUCSTableIterator>(db, "ucs", out);
    collectTable<AcDbViewportTable, AcDbViewportTableIterator>(db, "viewport", out);
    collectTable<AcDbRegAppTable, AcDbRegAppTableIterator>(db, "regapp", out);
    collectTable<AcDbDimStyleTable, AcDbDimStyleTableIterator>(db, "dimstyle", out);
    collectEntities(db, out);
    Opened<AcDbDictionary> nod;
    // Opened for write to find out whether the dictionary is held. A null id only means that the
    // drawing has none.
    Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod.out(), AcDb::kForWrite);
    if (es != Acad::eOk && es != Acad::eNullObjectId)
        out += " named objects";
    if (es == Acad::eOk) {
        AcDbObjectId nodId = nod->objectId();
        // Closed before the walk, because collectDictionary opens the same object again for read
        // and a write open would shut it out.
        nod.reset();
        collectDictionary(nodId, out);
    }
    return out;
}
