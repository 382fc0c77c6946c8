// The drawing database, its default contents and the host's working drawing.
#include "dbimpl.h"

#include <algorithm>

// Builds and keeps a drawing. An object lives behind a stub that carries its handle, its open
// state and the pointer to it; ids refer to stubs, and Impl finds them by handle. addObject gives
// an object a fresh handle and leaves it open for write. completeDrawing uses it to supply the
// standard tables and records that are absent, opening all objects at its start and closing them
// at its end. The list of databases and the working drawing hold plain pointers, which the
// AcDbDatabase destructor takes out.
ACRX_HOST_MEMBERS(AcDbDatabase, AcRxObject)

namespace {

AcDbDatabase* g_workingDatabase = nullptr;

template <class TABLE>
AcDbObjectId ensureTable(AcDbDatabase::Impl* db, TableKind kind)
{
    // A table already there, as in a drawing read from a file, is kept. A new one gets a null
    // owner, since the drawing itself holds it.
    if (!hostcore::peekObject<TABLE>(db->tables[kind]))
        db->tables[kind] = hostcore::addObject(db, new TABLE, AcDbObjectId());
    return db->tables[kind];
}

// The new record, or null when the table has one of that name.
template <class TABLE, class RECORD>
RECORD* ensureRecord(AcDbDatabase::Impl* db, TableKind kind, const char* name)
{
    // Null tells the caller to leave the existing record as it is. The table must exist by now,
    // for it is used below without a test.
    if (!hostcore::recordNamed(db, kind, name).isNull())
        return nullptr;
    auto* record = new RECORD;
    record->setName(name);
    hostcore::peekObject<TABLE>(db->tables[kind])->add(record);
    return record;
}

}  // namespace

// What a new drawing of the host holds, in the order a new drawing gets it.
void hostcore::completeDrawing(AcDbDatabase::Impl* db, bool namedObjects)
{
    // An owner a file names that is no object of the drawing is none, as
    // for an object no dictionary claims: a save would else leave out the
    // object but keep what it owns.
    for (AcDbStub& stub : db->stubs) {
        AcDbStub* owner = stub.object ? (AcDbStub*)stub.object->ownerId() : nullptr;
        if (owner && !owner->object)
            AcDbHostAccess::setOwner(stub.object, AcDbObjectId());
    }
    // Objects already in the drawing are opened for write as well, because records may have to be
    // added to tables that came with it.
    for (AcDbStub& stub : db->stubs)
        stub.writer = stub.object != nullptr;
    // Each new object takes the next free handle, so changing the order of these calls changes the
    // handles of a new drawing. Tables come before records because ensureRecord needs its table.
    ensureTable<AcDbBlockTable>(db, kBlockTable);
    ensureTable<AcDbLayerTable>(db, kLayerTable);
    ensureTable<AcDbTextStyleTable>(db, kTextStyleTable);
    ensureTable<AcDbLinetypeTable>(db, kLinetypeTable);
    ensureTable<AcDbViewTable>(db, kViewTable);
    ensureTable<AcDbUCSTable>(db, kUcsTable);
    ensureTable<AcDbViewportTable>(db, kViewportTable);
    ensureTable<AcDbRegAppTable>(db, kRegAppTable);
    ensureTable<AcDbDimStyleTable>(db, kDimStyleTable);

    ensureRecord<AcDbBlockTable, AcDbBlockTableRecord>(db, kBlockTable, ACDB_MODEL_SPACE);
    ensureRecord<AcDbBlockTable, AcDbBlockTableRecord>(db, kBlockTable, ACDB_PAPER_SPACE);
    ensureRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(db, kLinetypeTable, "ByBlock");
    ensureRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(db, kLinetypeTable, "ByLayer");
    if (auto* continuous = ensureRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(db, kLinetypeTable, "Continuous"))
        continuous->setComments("Solid line");
    AcCmColor white;
    white.setColorIndex(7);
    if (auto* layer0 = ensureRecord<AcDbLayerTable, AcDbLayerTableRecord>(db, kLayerTable, "0"))
        layer0->setColor(white);
    if (auto* standard = ensureRecord<AcDbTextStyleTable, AcDbTextStyleTableRecord>(db, kTextStyleTable, "Standard"))
        standard->setFileName("txt");
    ensureRecord<AcDbDimStyleTable, AcDbDimStyleTableRecord>(db, kDimStyleTable, "Standard");
    ensureRecord<AcDbRegAppTable, AcDbRegAppTableRecord>(db, kRegAppTable, "ACAD");
    ensureRecord<AcDbViewportTable, AcDbViewportTableRecord>(db, kViewportTable, "*Active");

    if (namedObjects && !hostcore::peekObject<AcDbDictionary>(db->namedObjects)) {
        auto* nod = new AcDbDictionary;
        // setAt refuses to work on a dictionary that is not in the database and open for write;
        // addObject provides both.
        db->namedObjects = hostcore::addObject(db, nod, AcDbObjectId());
        // These are made only along with a new named objects dictionary; one that came with the
        // drawing gets no entries added.
        for (const char* key :
             { "ACAD_GROUP", "ACAD_LAYOUT", "ACAD_MLINESTYLE", "ACAD_PLOTSETTINGS", "ACAD_PLOTSTYLENAME" }) {
            AcDbObjectId id;
            nod->setAt(key, new AcDbDictionary, id);
        }
    }

    // Covers the objects made above as well, which addObject left open. It clears the flag whoever
    // set it, so nobody may hold an object open for write across this call.
    for (AcDbStub& stub : db->stubs)
        stub.writer = false;
}

AcDbObjectId hostcore::recordNamed(AcDbDatabase::Impl* db, TableKind kind, const char* name)
{
    AcDbObjectId id;
    if (auto* table = peekObject<AcDbSymbolTable>(db->tables[kind]))
        table->getAt(name, id);
    return id;
}

// ---- internals

bool hostcore::drawingModified(const AcDbDatabase* pDb) { return pDb && pDb->impl()->modified; }

void hostcore::setDrawingModified(AcDbDatabase* pDb, bool modified)
{
    if (pDb)
        pDb->impl()->modified = modified;
}

AcDbDatabase::Impl::~Impl()
{
    // The stubs are members and are destroyed after this body, so an object going away here can
    // still reach its stub.
    for (AcDbStub& stub : stubs)
        if (stub.object)
            AcDbHostAccess::destroy(stub.object);
}

// Ids and byHandle keep the stub's address, so stubs must be a container whose elements stay put
// when it grows. With the seed at 20 hex, handle 30 moves it to 31 and handle 10 leaves it alone.
AcDbStub* AcDbDatabase::Impl::newStub(AcDbHandle handle)
{
    stubs.emplace_back();
    AcDbStub* stub = &stubs.back();
    stub->database = self;
    stub->handle = handle;
    byHandle.emplace(handle.value(), stub);
    // Past FFFFFFFFFFFFFFFF the seed is 0: freeHandle looks from 1 on.
    if (handle.value() >= handseed)
        handseed = handle.value() + 1;
    return stub;
}

// Finds a handle without taking it: two calls in a row give the same one unless newStub or
// reserveHandle uses it in between. Handle 0 is skipped. With the seed at 20 hex, 20 in use and 21
// reserved, the result is 22.
Adesk::UInt64 AcDbDatabase::Impl::freeHandle()
{
    while (handseed == 0 || byHandle.count(handseed) || reserved.count(handseed))
        ++handseed;
    return handseed;
}

// A reserved handle has no stub yet, so find gives null for it, but freeHandle will not offer it
// again.
Adesk::UInt64 AcDbDatabase::Impl::reserveHandle()
{
    Adesk::UInt64 h = freeHandle();
    reserved.insert(h);
    ++handseed;
    return h;
}

AcDbStub* AcDbDatabase::Impl::find(Adesk::UInt64 handle) const
{
    auto it = byHandle.find(handle);
    return it == byHandle.end() ? nullptr : it->second;
}

bool AcDbDatabase::Impl::anyOpen() const
{
    for (const AcDbStub& stub : stubs)
        if (stub.object && (stub.readers || stub.writer))
            return true;
    return false;
}

// The database owns pObj from here on and destroys it along with itself. The object stays open for
// write until it is closed.
AcDbObjectId hostcore::addObject(AcDbDatabase::Impl* db, AcDbObject* pObj, AcDbObjectId owner)
{
    AcDbStub* stub = db->newStub(AcDbHandle(db->freeHandle()));
    AcDbHostAccess::bind(pObj, stub);
    AcDbHostAccess::setOwner(pObj, owner);
    stub->writer = true;
    return AcDbObjectId(stub);
}

namespace {

inline bool isLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline char upper(char c) { return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c; }

}  // namespace

std::string hostcore::foldName(const char* name)
{
    std::string folded;
    if (!name)
        return folded;
    for (const char* p = name; *p; ++p) {
        // The second byte of a two-byte character can look like a letter and must not be folded:
        // 81 61 hex stays as it is, though 61 alone is 'a' and becomes 'A'. A lead byte at the
        // very end is taken as a single byte.
        if (isLeadByte((unsigned char)*p) && p[1]) {
            folded += *p++;
            folded += *p;
        } else {
            folded += upper(*p);
        }
    }
    return folded;
}

// Agrees with foldName on which names are equal, so a change to one needs the same change in the
// other. Null equals nothing here, not even null, while foldName turns it into an empty string.
bool hostcore::sameName(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    while (*a && *b) {
        if (isLeadByte((unsigned char)*a) && a[1]) {
            // a[1] is not 0 here, so if b ends after its first byte the comparison fails before b
            // is moved past its end.
            if (a[0] != b[0] || a[1] != b[1])
                return false;
            a += 2;
            b += 2;
            continue;
        }
        if (upper(*a) != upper(*b))
            return false;
        ++a;
        ++b;
    }
    return *a == *b;
}

std::vector<AcDbDatabase*>& hostcore::allDatabases()
{
    static std::vector<AcDbDatabase*> databases;
    return databases;
}

namespace {

// A new class of the host has to be listed here, or registerDatabase skips it and isOwnClass
// denies it. Functions are stored, so the classes are asked for when the loops below run and not
// while this table is set up.
AcRxClass* (*const kOwnClasses[])() = {
    &AcDbObject::desc, &AcDbDatabase::desc, &AcDbDwgFiler::desc, &AcDbDxfFiler::desc, &AcDbEntity::desc, &AcDbCurve::desc,
    &AcDbLine::desc, &AcDbCircle::desc, &AcDbArc::desc, &AcDbPoint::desc, &AcDbText::desc,
    &AcDbDictionary::desc, &AcDbProxyObject::desc, &AcDbProxyEntity::desc, &AcDbSymbolTable::desc,
    &AcDbSymbolTableRecord::desc, &AcDbBlockTable::desc, &AcDbBlockTableRecord::desc,
    &AcDbLayerTable::desc, &AcDbLayerTableRecord::desc, &AcDbTextStyleTable::desc,
    &AcDbTextStyleTableRecord::desc, &AcDbLinetypeTable::desc, &AcDbLinetypeTableRecord::desc,
    &AcDbAbstractViewTableRecord::desc, &AcDbViewTable::desc, &AcDbViewTableRecord::desc,
    &AcDbUCSTable::desc, &AcDbUCSTableRecord::desc, &AcDbViewportTable::desc,
    &AcDbViewportTableRecord::desc, &AcDbRegAppTable::desc, &AcDbRegAppTableRecord::desc,
    &AcDbDimStyleTable::desc, &AcDbDimStyleTableRecord::desc, &AcDbXrecord::desc,
};

}  // namespace

void hostcore::registerDatabase()
{
    for (AcRxClass* (*desc)() : kOwnClasses)
        desc();
}

bool hostcore::isOwnClass(const AcRxClass* c)
{
    for (AcRxClass* (*desc)() : kOwnClasses)
        if (c == desc())
            return true;
    return false;
}

// ---- AcDbDatabase

AcDbDatabase::AcDbDatabase(bool buildDefault, bool) : m_impl(new Impl(this))
{
    hostcore::registerDatabase();
    hostcore::allDatabases().push_back(this);
    if (buildDefault)
        hostcore::completeDrawing(m_impl);
}

AcDbDatabase::~AcDbDatabase()
{
    if (g_workingDatabase == this)
        g_workingDatabase = nullptr;
    auto& all = hostcore::allDatabases();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // Last, so the objects are destroyed when the list and the working drawing no longer lead
    // here.
    delete m_impl;
}

#define DB_SYMBOL_TABLE(TABLE, KIND) \
    Acad::ErrorStatus AcDbDatabase::getSymbolTable(TABLE*& pTable, AcDb::OpenMode mode) \
    { \
        return acdbOpenObject(pTable, m_impl->tables[KIND], mode); \
    }
DB_SYMBOL_TABLE(AcDbBlockTable, kBlockTable)
DB_SYMBOL_TABLE(AcDbLayerTable, kLayerTable)
DB_SYMBOL_TABLE(AcDbTextStyleTable, kTextStyleTable)
DB_SYMBOL_TABLE(AcDbLinetypeTable, kLinetypeTable)
DB_SYMBOL_TABLE(AcDbViewTable, kViewTable)
DB_SYMBOL_TABLE(AcDbUCSTable, kUcsTable)
DB_SYMBOL_TABLE(AcDbViewportTable, kViewportTable)
DB_SYMBOL_TABLE(AcDbRegAppTable, kRegAppTable)
DB_SYMBOL_TABLE(AcDbDimStyleTable, kDimStyleTable)

Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode)
{
    return acdbOpenObject(pDict, m_impl->namedObjects, mode);
}

// Only ids of objects the drawing holds are given; none is made.
Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& retId, bool, const AcDbHandle& objHandle)
{
    AcDbStub* stub = m_impl->find(objHandle.value());
    // A stub can exist for a handle without an object; such a handle counts as unknown.
    retId = AcDbObjectId(stub && stub->object ? stub : nullptr);
    return retId.isNull() ? Acad::eUnknownHandle : Acad::eOk;
}

// ---- the working drawing

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const { return g_workingDatabase; }

AcDbHostApplicationServices* acdbHostApplicationServices()
{
    static AcDbHostApplicationServices services;
    return &services;
}

void host::setWorkingDatabase(AcDbDatabase* pDb) { g_workingDatabase = pDb; }
