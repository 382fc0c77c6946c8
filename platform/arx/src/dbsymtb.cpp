// Symbol tables, their records and iterators.
#include "dbimpl.h"

#include <algorithm>

using hostcore::peekObject;

namespace {

// Moves the position in the direction given past what is to be skipped.
void skipGone(const std::vector<AcDbObjectId>& ids, ptrdiff_t& at, int dir, bool skipDeleted)
{
    // The bounds are tested before isGone, since the position may already lie outside the list.
    // Going backwards the walk can end at -1, going forwards at ids.size(); the iterators take
    // both as done. With skipDeleted false the position stays where it is.
    while (skipDeleted && at >= 0 && at < (ptrdiff_t)ids.size() && hostcore::isGone(ids[at]))
        at += dir;
}

// Takes the first or last id, then lets skipGone move inwards. With three ids of which the last is
// gone, a start from the end goes from 2 to 1.
void startAt(const std::vector<AcDbObjectId>& ids, ptrdiff_t& at, bool atBeginning, bool skipDeleted)
{
    // The size is made signed before 1 is taken off, so an empty list gives -1 from the end and 0
    // from the beginning. Both lie outside the list, and the iterator is done at once.
    at = atBeginning ? 0 : (ptrdiff_t)ids.size() - 1;
    skipGone(ids, at, atBeginning ? 1 : -1, skipDeleted);
}

void stepOn(const std::vector<AcDbObjectId>& ids, ptrdiff_t& at, bool forward, bool skipDeleted)
{
    // A position that has run off either end stays there: stepping the other way does not bring it
    // back, only a new start does.
    if (at < 0 || at >= (ptrdiff_t)ids.size())
        return;
    at += forward ? 1 : -1;
    skipGone(ids, at, forward ? 1 : -1, skipDeleted);
}

// Opens the object at the id as a T: the containers hold only their own
// kind, so a mismatch means a damaged drawing.
template <class T>
Acad::ErrorStatus openAs(AcDbObjectId id, T*& pOut, AcDb::OpenMode mode, bool openErased)
{
    // Cleared before anything can fail, so the caller never sees a stale pointer beside an error
    // status.
    pOut = nullptr;
    AcDbObject* pObj = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(pObj, id, mode, openErased);
    if (es != Acad::eOk)
        return es;
    pOut = T::cast(pObj);
    if (!pOut) {
        // The object is open by now but the caller gets no pointer to it, so it has to be closed
        // here or it would stay open.
        pObj->close();
        return Acad::eWrongObjectType;
    }
    return Acad::eOk;
}

// Hands out a fresh copy that belongs to the caller, to be released with acutDelString. Later
// changes to the record's text do not reach it.
Acad::ErrorStatus newText(const std::string& text, char*& pOut)
{
    pOut = acutNewString(text.c_str());
    return pOut ? Acad::eOk : Acad::eOutOfMemory;
}

// Null clears the text, since a std::string must not be assigned from a null pointer. The status
// is always eOk, which lets the setters return the call directly.
Acad::ErrorStatus setText(std::string& text, const char* pValue)
{
    text = pValue ? pValue : "";
    return Acad::eOk;
}

// The count goes first because readIds needs it to know where the list ends.
void writeIds(AcDbDwgFiler* pFiler, const std::vector<AcDbObjectId>& ids)
{
    pFiler->writeUInt32((Adesk::UInt32)ids.size());
    for (const AcDbObjectId& id : ids)
        pFiler->writeHardPointerId(id);
}

void readIds(AcDbDwgFiler* pFiler, std::vector<AcDbObjectId>& ids)
{
    ids.clear();
    Adesk::UInt32 n = 0;
    pFiler->readUInt32(&n);
    // The status is tested on each round, so a count larger than the data stops at the first
    // failed read instead of running on to n. The list grows with what is read and is not sized
    // from the count beforehand.
    for (Adesk::UInt32 i = 0; i < n && pFiler->filerStatus() == Acad::eOk; ++i) {
        AcDbObjectId id;
        pFiler->readHardPointerId(&id);
        ids.push_back(id);
    }
}

// Flag words keep their bits in a byte, first flag lowest.
void writeFlags(AcDbDwgFiler* pFiler, std::initializer_list<bool> flags)
{
    // A layer that is off, locked and plottable passes { true, false, false, true, true } and
    // gives 1 + 8 + 16 = 25. One byte holds at most eight flags.
    Adesk::UInt8 bits = 0, bit = 1;
    for (bool f : flags) {
        if (f)
            bits |= bit;
        bit <<= 1;
    }
    pFiler->writeUInt8(bits);
}

// Takes the flags back by position, so the list must name the same fields in the same order as the
// matching writeFlags call. A byte of 25 sets the first, fourth and fifth flag and clears the
// others.
void readFlags(AcDbDwgFiler* pFiler, std::initializer_list<bool*> flags)
{
    Adesk::UInt8 bits = 0, bit = 1;
    pFiler->readUInt8(&bits);
    for (bool* f : flags) {
        *f = (bits & bit) != 0;
        bit <<= 1;
    }
}

}  // namespace

// ---- records

ACRX_HOST_MEMBERS(AcDbSymbolTableRecord, AcDbObject)

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;

// This overload copies the name for the caller to release; the const char*& one below lends the
// record's own text.
Acad::ErrorStatus AcDbSymbolTableRecord::getName(char*& pName) const
{
    assertReadEnabled();
    return newText(m_name, pName);
}

// The pointer leads into m_name and holds only until the name changes or the record goes away; it
// must not be freed. There is no open check here, and getAt relies on this overload to compare
// names of records it has not opened itself.
Acad::ErrorStatus AcDbSymbolTableRecord::getName(const char*& pName) const
{
    pName = m_name.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const char* pName)
{
    assertWriteEnabled();
    // Null is refused here and the old name stays, unlike the other text setters, where null
    // clears.
    if (!pName)
        return Acad::eInvalidInput;
    m_name = pName;
    return Acad::eOk;
}

bool AcDbSymbolTableRecord::isDependent() const
{
    assertReadEnabled();
    return m_dependent;
}

void AcDbSymbolTableRecord::setIsDependent(bool dependent)
{
    assertWriteEnabled();
    m_dependent = dependent;
}

// The base class reads first and an error there ends the read with the name untouched. Name and
// dependent flag then follow in the order dwgOutFields writes them; the derived records' own
// fields come after these.
Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* pFiler)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(pFiler);
    if (es != Acad::eOk)
        return es;
    hostcore::readText(pFiler, m_name);
    pFiler->readBool(&m_dependent);
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* pFiler) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    pFiler->writeString(m_name.c_str());
    pFiler->writeBool(m_dependent);
    return pFiler->filerStatus();
}

// ---- tables

ACRX_HOST_MEMBERS(AcDbSymbolTable, AcDbObject)

AcDbSymbolTable::AcDbSymbolTable() = default;

// Walks the records in the order they were added and compares names with sameName. A live match
// ends the search at once, while a gone one is only remembered, so a live record wins even when a
// gone one of the same name stands before it.
Acad::ErrorStatus AcDbSymbolTable::getAt(const char* entryName, AcDbObjectId& recordId, bool getErasedRecord) const
{
    // A null id also serves below as the sign that nothing has been found yet.
    recordId.setNull();
    if (!entryName)
        return Acad::eInvalidInput;
    for (const AcDbObjectId& id : m_records) {
        auto* record = peekObject<AcDbSymbolTableRecord>(id);
        // An id that yields no record is passed over, so one bad entry does not end the search.
        if (!record)
            continue;
        const char* name = nullptr;
        record->getName(name);
        if (!hostcore::sameName(name, entryName))
            continue;
        if (!hostcore::isGone(id)) {
            recordId = id;
            return Acad::eOk;
        }
        // Only the first gone match is kept. With two gone records called "A" and no live one, the
        // caller gets the earlier, or eKeyNotFound if getErasedRecord is false.
        if (getErasedRecord && recordId.isNull())
            recordId = id;
    }
    return recordId.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const char* entryName, AcDbSymbolTableRecord*& pRec, AcDb::OpenMode mode,
                                         bool openErasedRec) const
{
    pRec = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(entryName, id, openErasedRec);
    // The same flag governs lookup and opening: a gone record that the search was allowed to find
    // must also be allowed to open.
    return es == Acad::eOk ? openAs(id, pRec, mode, openErasedRec) : es;
}

// A null name gives false, as getAt answers it with eInvalidInput.
bool AcDbSymbolTable::has(const char* name) const
{
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const
{
    // Both tests are needed: a live id may belong to another container, and an id in m_records may
    // be gone, since gone records keep their place in the list.
    return !hostcore::isGone(id) && std::find(m_records.begin(), m_records.end(), id) != m_records.end();
}

// The iterator is already placed by start when it is handed out, so the caller can test done right
// away. The caller owns it and must delete it.
Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& pIterator, bool atBeginning,
                                               bool skipDeleted) const
{
    pIterator = new AcDbSymbolTableIterator(m_records);
    pIterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

// Adds a new record to a table that is in a database and open for write. Each check comes before
// the first change, so a refusal leaves the table and the record as they were and recordId null.
Acad::ErrorStatus AcDbSymbolTable::addRecord(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord)
{
    recordId.setNull();
    if (!isDatabaseResident())
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (!pRecord)
        return Acad::eNullObjectPointer;
    if (pRecord->isDatabaseResident())
        return Acad::eAlreadyInDb;
    // recordClass comes from the concrete table, so a linetype record offered to the layer table
    // is refused. openAs later counts on this when it casts records to the table's own kind.
    if (!pRecord->isKindOf(recordClass()))
        return Acad::eWrongObjectType;
    const char* name = nullptr;
    pRecord->getName(name);
    // Unnamed records skip the duplicate test, so several may stand in one table. A second live
    // "WALLS" gets eDuplicateKey.
    if (*name && has(name))
        return Acad::eDuplicateKey;
    AcDbDatabase::Impl* db = database()->impl();
    auto* layer = AcDbLayerTableRecord::cast(pRecord);
    // A layer without a linetype is given "Continuous" from the same database. Where the linetype
    // table or that entry cannot be found, the id stays null. A linetype set by the caller
    // beforehand is kept.
    if (layer && layer->linetypeObjectId().isNull()) {
        AcDbObjectId continuous;
        if (auto* linetypes = peekObject<AcDbLinetypeTable>(db->tables[kLinetypeTable]))
            linetypes->getAt("Continuous", continuous);
        layer->setLinetypeObjectId(continuous);
    }
    recordId = hostcore::addObject(db, pRecord, objectId());
    // New ids go to the end, so iterators meet the records in the order of adding, not by name.
    m_records.push_back(recordId);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* pFiler)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(pFiler);
    if (es != Acad::eOk)
        return es;
    // Replaces the whole list of records; what the table held before the read is dropped.
    readIds(pFiler, m_records);
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* pFiler) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    writeIds(pFiler, m_records);
    return pFiler->filerStatus();
}

// ---- iterators

AcDbSymbolTableIterator::AcDbSymbolTableIterator(const std::vector<AcDbObjectId>& ids) : m_ids(ids) {}
AcDbSymbolTableIterator::~AcDbSymbolTableIterator() = default;
void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) { startAt(m_ids, m_at, atBeginning, skipDeleted); }
void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) { stepOn(m_ids, m_at, forward, skipDeleted); }
// One test covers both directions: -1 is reached going backwards, the size going forwards. An
// empty table is done from the start.
bool AcDbSymbolTableIterator::done() const { return m_at < 0 || m_at >= (ptrdiff_t)m_ids.size(); }

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const
{
    // Past either end the id is set to null as well as the status to eInvalidIndex, so an old id
    // in the caller's variable cannot be mistaken for a result.
    id = done() ? AcDbObjectId() : m_ids[m_at];
    return done() ? Acad::eInvalidIndex : Acad::eOk;
}

// The record comes back open and the caller has to close it. Stepping the iterator does not close
// what was opened at the earlier position.
Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& pRecord, AcDb::OpenMode mode,
                                                     bool openErasedRec) const
{
    pRecord = nullptr;
    return done() ? Acad::eInvalidIndex : openAs(m_ids[m_at], pRecord, mode, openErasedRec);
}

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(const std::vector<AcDbObjectId>& ids) : m_ids(ids) {}
AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;
void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted)
{
    // Shares startAt and stepOn with the table iterator, so both kinds skip and end by the same
    // rules.
    startAt(m_ids, m_at, atBeginning, skipDeleted);
}
void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) { stepOn(m_ids, m_at, forward, skipDeleted); }
bool AcDbBlockTableRecordIterator::done() const { return m_at < 0 || m_at >= (ptrdiff_t)m_ids.size(); }

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& entityId) const
{
    entityId = done() ? AcDbObjectId() : m_ids[m_at];
    return done() ? Acad::eInvalidIndex : Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& pEntity, AcDb::OpenMode mode,
                                                          bool openErasedEntity) const
{
    pEntity = nullptr;
    // done must be tested before m_ids is indexed, since the position may be -1 or the size of the
    // list.
    return done() ? Acad::eInvalidIndex : openAs(m_ids[m_at], pEntity, mode, openErasedEntity);
}

// Gives a table and its iterator their typed members. Lookup and adding stay with AcDbSymbolTable;
// what is added is the opening through openAs with RECORD as the type, and recordClass, which
// tells addRecord what to accept. The add without an id merely drops the id that addRecord
// returns.
#define ACDB_SYMBOL_TABLE_MEMBERS(TABLE, RECORD, ITERATOR) \
    ACRX_HOST_CONS_MEMBERS(TABLE, AcDbSymbolTable, nullptr) \
    TABLE::TABLE() = default; \
    Acad::ErrorStatus TABLE::getAt(const char* entryName, RECORD*& pRec, AcDb::OpenMode mode, \
                                   bool openErasedRec) const \
    { \
        pRec = nullptr; \
        AcDbObjectId id; \
        Acad::ErrorStatus es = AcDbSymbolTable::getAt(entryName, id, openErasedRec); \
        return es == Acad::eOk ? openAs(id, pRec, mode, openErasedRec) : es; \
    } \
    Acad::ErrorStatus TABLE::newIterator(ITERATOR*& pIterator, bool atBeginning, bool skipDeleted) const \
    { \
        pIterator = new ITERATOR(recordIds()); \
        pIterator->start(atBeginning, skipDeleted); \
        return Acad::eOk; \
    } \
    Acad::ErrorStatus TABLE::add(RECORD* pRecord) \
    { \
        AcDbObjectId id; \
        return addRecord(id, pRecord); \
    } \
    Acad::ErrorStatus TABLE::add(AcDbObjectId& recordId, RECORD* pRecord) { return addRecord(recordId, pRecord); } \
    AcRxClass* TABLE::recordClass() const { return RECORD::desc(); } \
    Acad::ErrorStatus ITERATOR::getRecord(RECORD*& pRecord, AcDb::OpenMode mode, bool openErasedRec) const \
    { \
        AcDbObjectId id; \
        pRecord = nullptr; \
        return getRecordId(id) == Acad::eOk ? openAs(id, pRecord, mode, openErasedRec) : Acad::eInvalidIndex; \
    }

// Each line ties a table to its record and iterator. A wrong record here would change both what
// addRecord accepts and what getAt and getRecord can open.
ACDB_SYMBOL_TABLE_MEMBERS(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator)
ACDB_SYMBOL_TABLE_MEMBERS(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator)
ACDB_SYMBOL_TABLE_MEMBERS(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
ACDB_SYMBOL_TABLE_MEMBERS(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)
ACDB_SYMBOL_TABLE_MEMBERS(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator)
ACDB_SYMBOL_TABLE_MEMBERS(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator)
ACDB_SYMBOL_TABLE_MEMBERS(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator)
ACDB_SYMBOL_TABLE_MEMBERS(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator)
ACDB_SYMBOL_TABLE_MEMBERS(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator)

// ---- the record classes

// ---- block table record

ACRX_HOST_CONS_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, "BLOCK_RECORD")

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;

// The text is copied, so the caller may keep it after the block is closed and has to release it.
Acad::ErrorStatus AcDbBlockTableRecord::comments(char*& pComment) const
{
    assertReadEnabled();
    return newText(m_comments, pComment);
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const char* pComment)
{
    assertWriteEnabled();
    return setText(m_comments, pComment);
}

// The last argument of each line is the member it stands for. These members are also listed in
// DB_FILING below, so a new field needs a place there in both the read and the write list to
// survive a save.
DB_FIELD(AcDbBlockTableRecord, bool, bool, isAnonymous, setIsAnonymous, m_anonymous)
DB_FIELD(AcDbBlockTableRecord, bool, bool, hasAttributeDefinitions, setHasAttributeDefinitions, m_hasAttributeDefinitions)
DB_FIELD(AcDbBlockTableRecord, AcGePoint3d, const AcGePoint3d&, origin, setOrigin, m_origin)

Acad::ErrorStatus AcDbBlockTableRecord::pathName(char*& pPath) const
{
    assertReadEnabled();
    return newText(m_pathName, pPath);
}

Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const char* pPath)
{
    assertWriteEnabled();
    return setText(m_pathName, pPath);
}

bool AcDbBlockTableRecord::hasPreviewIcon() const
{
    assertReadEnabled();
    // There is no separate flag for the icon: an empty byte list means none.
    return !m_preview.empty();
}

Acad::ErrorStatus AcDbBlockTableRecord::getPreviewIcon(std::vector<Adesk::UInt8>& icon) const
{
    assertReadEnabled();
    icon = m_preview;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setPreviewIcon(const Adesk::UInt8* pData, Adesk::UInt32 size)
{
    assertWriteEnabled();
    // Null with size 0 is let through and clears the icon. Null with any other size would make
    // assign read from a null pointer, so it is refused and the old icon stays.
    if (!pData && size)
        return Acad::eInvalidInput;
    m_preview.assign(pData, pData + size);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& pIterator, bool atBeginning,
                                                    bool skipDeleted) const
{
    // Walks the entities of the block in the order they were appended. The caller owns the
    // iterator.
    pIterator = new AcDbBlockTableRecordIterator(m_entities);
    pIterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

// For callers with no use for the id; the checks and the appending are those of the overload
// below.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* pEntity)
{
    AcDbObjectId id;
    return appendAcDbEntity(id, pEntity);
}

// Follows the pattern of addRecord without the name and class tests: all checks run before the
// entity or the list is changed, and entityId stays null on refusal. The block itself must already
// be in a database, because the default layer is looked up there.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* pEntity)
{
    entityId.setNull();
    if (!isDatabaseResident())
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (!pEntity)
        return Acad::eNullEntityPointer;
    if (pEntity->isDatabaseResident())
        return Acad::eAlreadyInDb;
    AcDbDatabase::Impl* db = database()->impl();
    // An entity with no layer goes to layer "0" of the block's database; one set earlier is kept.
    // If that layer is not found, the null id is passed on.
    if (pEntity->layerId().isNull()) {
        AcDbObjectId layer0;
        if (auto* layers = peekObject<AcDbLayerTable>(db->tables[kLayerTable]))
            layers->getAt("0", layer0);
        pEntity->setLayer(layer0);
    }
    entityId = hostcore::addObject(db, pEntity, objectId());
    m_entities.push_back(entityId);
    return Acad::eOk;
}

// The fields are joined by comma operators, which run from left to right, so the list order is the
// order in the drawing. Read and write lists must match item by item. The outer parentheses make
// each list a single macro argument. An anonymous block with attribute definitions has the flag
// byte 1 + 2 = 3.
DB_FILING(AcDbBlockTableRecord, AcDbSymbolTableRecord,
              (hostcore::readText(pFiler, m_comments), hostcore::readText(pFiler, m_pathName),
               pFiler->readPoint3d(&m_origin), readFlags(pFiler, { &m_anonymous, &m_hasAttributeDefinitions }),
               hostcore::readBlob(pFiler, m_preview), readIds(pFiler, m_entities)),
              (pFiler->writeString(m_comments.c_str()), pFiler->writeString(m_pathName.c_str()),
               pFiler->writePoint3d(m_origin), writeFlags(pFiler, { m_anonymous, m_hasAttributeDefinitions }),
               hostcore::writeBlob(pFiler, m_preview), writeIds(pFiler, m_entities)))

// ---- layer

ACRX_HOST_CONS_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, "LAYER")

AcDbLayerTableRecord::AcDbLayerTableRecord()
{
    // A new layer has colour index 7 until setColor or a read replaces it.
    m_color.setColorIndex(7);
}

// The five flags among these share one byte in the filing below, where their place in the list
// decides their bit, not their place here.
DB_FIELD(AcDbLayerTableRecord, bool, bool, isOff, setIsOff, m_off)
DB_FIELD_ES(AcDbLayerTableRecord, bool, bool, isFrozen, setIsFrozen, m_frozen)
DB_FIELD(AcDbLayerTableRecord, bool, bool, VPDFLT, setVPDFLT, m_vpdflt)
DB_FIELD(AcDbLayerTableRecord, bool, bool, isLocked, setIsLocked, m_locked)
DB_FIELD_ES(AcDbLayerTableRecord, bool, bool, isPlottable, setIsPlottable, m_plottable)
DB_FIELD(AcDbLayerTableRecord, AcCmColor, const AcCmColor&, color, setColor, m_color)
DB_FIELD_ES(AcDbLayerTableRecord, AcDb::LineWeight, AcDb::LineWeight, lineWeight, setLineWeight, m_lineWeight)
DB_FIELD(AcDbLayerTableRecord, AcDbObjectId, AcDbObjectId, linetypeObjectId, setLinetypeObjectId, m_linetype)

char* AcDbLayerTableRecord::plotStyleName() const
{
    assertReadEnabled();
    // The copy belongs to the caller. With no status to return, running out of memory shows only
    // as a null pointer.
    return acutNewString(m_plotStyle.c_str());
}

Acad::ErrorStatus AcDbLayerTableRecord::setPlotStyleName(const char* pName)
{
    assertWriteEnabled();
    return setText(m_plotStyle, pName);
}

namespace {

// The weight is filed as a signed 16-bit number, so it is read into one of that size and then cast
// to the enum. Being signed, it keeps negative values such as ByLayer, which is -1.
void readLineWeight(AcDbDwgFiler* pFiler, AcDb::LineWeight& weight)
{
    Adesk::Int16 w = 0;
    pFiler->readInt16(&w);
    weight = (AcDb::LineWeight)w;
}

// Only the colour index is filed, so that is all there is to restore. An index that setColorIndex
// refuses marks the filer as failed, which makes bad data show up in the status instead of passing
// as a good read.
void readColor(AcDbDwgFiler* pFiler, AcCmColor& color)
{
    Adesk::UInt16 index = 0;
    pFiler->readUInt16(&index);
    if (color.setColorIndex(index) != Acad::eOk)
        pFiler->setFilerStatus(Acad::eDwgObjectImproperlyRead);
}

}  // namespace

// Flags are filed as off 1, frozen 2, m_vpdflt 4, locked 8 and plottable 16. A plain visible layer
// that plots thus has 16, not 0. Inserting a flag anywhere but at the end would shift the meaning
// of bytes already written.
DB_FILING(AcDbLayerTableRecord, AcDbSymbolTableRecord,
              (readFlags(pFiler, { &m_off, &m_frozen, &m_vpdflt, &m_locked, &m_plottable }), readColor(pFiler, m_color),
               readLineWeight(pFiler, m_lineWeight), pFiler->readHardPointerId(&m_linetype),
               hostcore::readText(pFiler, m_plotStyle)),
              (writeFlags(pFiler, { m_off, m_frozen, m_vpdflt, m_locked, m_plottable }),
               pFiler->writeUInt16(m_color.colorIndex()), pFiler->writeInt16((Adesk::Int16)m_lineWeight),
               pFiler->writeHardPointerId(m_linetype), pFiler->writeString(m_plotStyle.c_str())))

// ---- text style

ACRX_HOST_CONS_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, "STYLE")

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;

// Sizes and angles are kept apart: the record derives none of them from another, and each has its
// own place in the filing below.
DB_FIELD(AcDbTextStyleTableRecord, bool, bool, isShapeFile, setIsShapeFile, m_shapeFile)
DB_FIELD(AcDbTextStyleTableRecord, bool, bool, isVertical, setIsVertical, m_vertical)
DB_FIELD_ES(AcDbTextStyleTableRecord, double, double, textSize, setTextSize, m_textSize)
DB_FIELD_ES(AcDbTextStyleTableRecord, double, double, xScale, setXScale, m_xScale)
DB_FIELD_ES(AcDbTextStyleTableRecord, double, double, obliquingAngle, setObliquingAngle, m_obliquingAngle)
DB_FIELD_ES(AcDbTextStyleTableRecord, double, double, priorSize, setPriorSize, m_priorSize)

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const char*& pName) const
{
    // Lends the record's own text, unlike pathName or comments, which copy. The pointer must not
    // be freed and holds only until the name is set or read anew.
    assertReadEnabled();
    pName = m_fileName.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const char* pName)
{
    assertWriteEnabled();
    return setText(m_fileName, pName);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(const char*& pName) const
{
    assertReadEnabled();
    pName = m_bigFontFileName.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const char* pName)
{
    assertWriteEnabled();
    // Null clears the name, leaving the style with an empty big font name.
    return setText(m_bigFontFileName, pName);
}

// Four doubles stand in a row here, so swapping two of them in one list alone would still read
// without error and quietly exchange, say, text size and x scale.
DB_FILING(AcDbTextStyleTableRecord, AcDbSymbolTableRecord,
              (readFlags(pFiler, { &m_shapeFile, &m_vertical }), pFiler->readDouble(&m_textSize),
               pFiler->readDouble(&m_xScale), pFiler->readDouble(&m_obliquingAngle), pFiler->readDouble(&m_priorSize),
               hostcore::readText(pFiler, m_fileName), hostcore::readText(pFiler, m_bigFontFileName)),
              (writeFlags(pFiler, { m_shapeFile, m_vertical }), pFiler->writeDouble(m_textSize),
               pFiler->writeDouble(m_xScale), pFiler->writeDouble(m_obliquingAngle), pFiler->writeDouble(m_priorSize),
               pFiler->writeString(m_fileName.c_str()), pFiler->writeString(m_bigFontFileName.c_str())))

// ---- linetype

ACRX_HOST_CONS_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, "LTYPE")

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(char*& pComments) const
{
    assertReadEnabled();
    return newText(m_comments, pComments);
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const char* pComments)
{
    assertWriteEnabled();
    return setText(m_comments, pComments);
}

int AcDbLinetypeTableRecord::numDashes() const
{
    assertReadEnabled();
    return (int)m_dashes.size();
}

void AcDbLinetypeTableRecord::setNumDashes(int count)
{
    assertWriteEnabled();
    // Negative counts are taken as 0. Growing from 2 to 4 keeps the first two dashes and adds two
    // of length 0.0; shrinking from 4 to 2 drops the last two. The pattern length is not adjusted.
    m_dashes.resize(count > 0 ? count : 0, 0.0);
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const
{
    assertReadEnabled();
    // An index outside the pattern gives 0.0, which is also a valid dash length, so callers need
    // numDashes to tell the two apart.
    return index >= 0 && index < (int)m_dashes.size() ? m_dashes[index] : 0.0;
}

// Changes an existing dash only and never lengthens the pattern, so setNumDashes has to come
// first. m_patternLength stays as it is and must be set separately.
Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double length)
{
    assertWriteEnabled();
    if (index < 0 || index >= (int)m_dashes.size())
        return Acad::eInvalidIndex;
    m_dashes[index] = length;
    return Acad::eOk;
}

DB_FIELD_ES(AcDbLinetypeTableRecord, double, double, patternLength, setPatternLength, m_patternLength)
DB_FIELD(AcDbLinetypeTableRecord, bool, bool, isScaledToFit, setIsScaledToFit, m_scaledToFit)

namespace {

void readDashes(AcDbDwgFiler* pFiler, std::vector<double>& dashes)
{
    dashes.clear();
    Adesk::UInt32 n = 0;
    pFiler->readUInt32(&n);
    // As in readIds, the status ends the loop early when the count promises more dashes than the
    // data holds.
    for (Adesk::UInt32 i = 0; i < n && pFiler->filerStatus() == Acad::eOk; ++i) {
        double d = 0;
        pFiler->readDouble(&d);
        dashes.push_back(d);
    }
}

void writeDashes(AcDbDwgFiler* pFiler, const std::vector<double>& dashes)
{
    pFiler->writeUInt32((Adesk::UInt32)dashes.size());
    for (double d : dashes)
        pFiler->writeDouble(d);
}

}  // namespace

// The dash list carries its own count, so fields can follow it. The pattern length is filed as
// stored, not summed up from the dashes on reading.
DB_FILING(AcDbLinetypeTableRecord, AcDbSymbolTableRecord,
              (hostcore::readText(pFiler, m_comments), readDashes(pFiler, m_dashes),
               pFiler->readDouble(&m_patternLength), pFiler->readBool(&m_scaledToFit)),
              (pFiler->writeString(m_comments.c_str()), writeDashes(pFiler, m_dashes),
               pFiler->writeDouble(m_patternLength), pFiler->writeBool(m_scaledToFit)))

// ---- views and viewports

ACRX_HOST_MEMBERS(AcDbAbstractViewTableRecord, AcDbSymbolTableRecord)

AcDbAbstractViewTableRecord::AcDbAbstractViewTableRecord() = default;

// These fields are common to named views and viewports, which both derive from this class. The
// clip distances and their switches are separate, so a distance is kept while its clipping is off.
DB_FIELD(AcDbAbstractViewTableRecord, double, double, height, setHeight, m_height)
DB_FIELD(AcDbAbstractViewTableRecord, double, double, width, setWidth, m_width)
DB_FIELD(AcDbAbstractViewTableRecord, double, double, elevation, setElevation, m_elevation)
DB_FIELD(AcDbAbstractViewTableRecord, AcGePoint3d, const AcGePoint3d&, target, setTarget, m_target)
DB_FIELD(AcDbAbstractViewTableRecord, AcGeVector3d, const AcGeVector3d&, viewDirection, setViewDirection, m_viewDirection)
DB_FIELD(AcDbAbstractViewTableRecord, AcGePoint2d, const AcGePoint2d&, centerPoint, setCenterPoint, m_center)
DB_FIELD(AcDbAbstractViewTableRecord, double, double, viewTwist, setViewTwist, m_viewTwist)
DB_FIELD(AcDbAbstractViewTableRecord, double, double, lensLength, setLensLength, m_lensLength)
DB_FIELD(AcDbAbstractViewTableRecord, double, double, frontClipDistance, setFrontClipDistance, m_frontClip)
DB_FIELD(AcDbAbstractViewTableRecord, double, double, backClipDistance, setBackClipDistance, m_backClip)
DB_FIELD(AcDbAbstractViewTableRecord, bool, bool, perspectiveEnabled, setPerspectiveEnabled, m_perspective)
DB_FIELD(AcDbAbstractViewTableRecord, bool, bool, frontClipEnabled, setFrontClipEnabled, m_frontClipOn)
DB_FIELD(AcDbAbstractViewTableRecord, bool, bool, backClipEnabled, setBackClipEnabled, m_backClipOn)
DB_FIELD(AcDbAbstractViewTableRecord, bool, bool, frontClipAtEye, setFrontClipAtEye, m_frontClipAtEye)
DB_FIELD(AcDbAbstractViewTableRecord, AcDbAbstractViewTableRecord::RenderMode, AcDbAbstractViewTableRecord::RenderMode, renderMode, setRenderMode, m_renderMode)

namespace {

// Reads into an Int32 first, because the filer needs a pointer to that type and not to the enum.
// The write side passes the mode straight to writeInt32.
void readRenderMode(AcDbDwgFiler* pFiler, AcDbAbstractViewTableRecord::RenderMode& mode)
{
    Adesk::Int32 m = 0;
    pFiler->readInt32(&m);
    mode = (AcDbAbstractViewTableRecord::RenderMode)m;
}

}  // namespace

// Flag bits are perspective 1, front clip 2, back clip 4 and front clip at eye 8, so a perspective
// view with its front clip on files 3. The derived records name this class as their base in
// DB_FILING and add their own fields to these.
DB_FILING(AcDbAbstractViewTableRecord, AcDbSymbolTableRecord,
              (pFiler->readDouble(&m_height), pFiler->readDouble(&m_width), pFiler->readDouble(&m_elevation),
               pFiler->readPoint3d(&m_target), pFiler->readVector3d(&m_viewDirection),
               pFiler->readPoint2d(&m_center), pFiler->readDouble(&m_viewTwist), pFiler->readDouble(&m_lensLength),
               pFiler->readDouble(&m_frontClip), pFiler->readDouble(&m_backClip),
               readFlags(pFiler, { &m_perspective, &m_frontClipOn, &m_backClipOn, &m_frontClipAtEye }),
               readRenderMode(pFiler, m_renderMode)),
              (pFiler->writeDouble(m_height), pFiler->writeDouble(m_width), pFiler->writeDouble(m_elevation),
               pFiler->writePoint3d(m_target), pFiler->writeVector3d(m_viewDirection),
               pFiler->writePoint2d(m_center), pFiler->writeDouble(m_viewTwist), pFiler->writeDouble(m_lensLength),
               pFiler->writeDouble(m_frontClip), pFiler->writeDouble(m_backClip),
               writeFlags(pFiler, { m_perspective, m_frontClipOn, m_backClipOn, m_frontClipAtEye }),
               pFiler->writeInt32(m_renderMode)))

ACRX_HOST_CONS_MEMBERS(AcDbViewTableRecord, AcDbAbstractViewTableRecord, "VIEW")

AcDbViewTableRecord::AcDbViewTableRecord() = default;

// These two flags get a byte of their own in the filing below, apart from the four flags of the
// base class. Each list there is a single call, so it needs no outer parentheses.
DB_FIELD(AcDbViewTableRecord, bool, bool, isPaperspaceView, setIsPaperspaceView, m_paperspace)
DB_FIELD(AcDbViewTableRecord, bool, bool, isUcsAssociatedToView, setIsUcsAssociatedToView, m_ucsAssociated)

DB_FILING(AcDbViewTableRecord, AcDbAbstractViewTableRecord,
              readFlags(pFiler, { &m_paperspace, &m_ucsAssociated }),
              writeFlags(pFiler, { m_paperspace, m_ucsAssociated }))

ACRX_HOST_CONS_MEMBERS(AcDbViewportTableRecord, AcDbAbstractViewTableRecord, "VPORT")

AcDbViewportTableRecord::AcDbViewportTableRecord() = default;

// The order here is not the filing order: below, the corners and snap values go first and the five
// flags last, packed in one byte.
DB_FIELD(AcDbViewportTableRecord, AcGePoint2d, const AcGePoint2d&, lowerLeftCorner, setLowerLeftCorner, m_lowerLeft)
DB_FIELD(AcDbViewportTableRecord, AcGePoint2d, const AcGePoint2d&, upperRightCorner, setUpperRightCorner, m_upperRight)
DB_FIELD(AcDbViewportTableRecord, bool, bool, ucsFollowMode, setUcsFollowMode, m_ucsFollow)
DB_FIELD(AcDbViewportTableRecord, bool, bool, iconEnabled, setIconEnabled, m_iconEnabled)
DB_FIELD(AcDbViewportTableRecord, bool, bool, iconAtOrigin, setIconAtOrigin, m_iconAtOrigin)
DB_FIELD(AcDbViewportTableRecord, bool, bool, gridEnabled, setGridEnabled, m_grid)
DB_FIELD(AcDbViewportTableRecord, bool, bool, snapEnabled, setSnapEnabled, m_snap)
DB_FIELD(AcDbViewportTableRecord, AcGePoint2d, const AcGePoint2d&, snapBase, setSnapBase, m_snapBase)
DB_FIELD(AcDbViewportTableRecord, double, double, snapAngle, setSnapAngle, m_snapAngle)
DB_FIELD(AcDbViewportTableRecord, AcGeVector2d, const AcGeVector2d&, snapIncrements, setSnapIncrements, m_snapIncrements)

AcGsView* AcDbViewportTableRecord::gsView() const { return nullptr; }

// The flags are UCS follow 1, icon enabled 2, icon at origin 4, grid 8 and snap 16. A viewport
// showing just the icon and the grid files 2 + 8 = 10.
DB_FILING(AcDbViewportTableRecord, AcDbAbstractViewTableRecord,
              (pFiler->readPoint2d(&m_lowerLeft), pFiler->readPoint2d(&m_upperRight), pFiler->readPoint2d(&m_snapBase),
               pFiler->readVector2d(&m_snapIncrements), pFiler->readDouble(&m_snapAngle),
               readFlags(pFiler, { &m_ucsFollow, &m_iconEnabled, &m_iconAtOrigin, &m_grid, &m_snap })),
              (pFiler->writePoint2d(m_lowerLeft), pFiler->writePoint2d(m_upperRight), pFiler->writePoint2d(m_snapBase),
               pFiler->writeVector2d(m_snapIncrements), pFiler->writeDouble(m_snapAngle),
               writeFlags(pFiler, { m_ucsFollow, m_iconEnabled, m_iconAtOrigin, m_grid, m_snap })))

// ---- UCS, registered application, dimension style

ACRX_HOST_CONS_MEMBERS(AcDbUCSTableRecord, AcDbSymbolTableRecord, "UCS")

AcDbUCSTableRecord::AcDbUCSTableRecord() = default;

// Only the X and Y axes are held and filed. The Z axis of such a system follows from them as their
// cross product.
DB_FIELD(AcDbUCSTableRecord, AcGePoint3d, const AcGePoint3d&, origin, setOrigin, m_origin)
DB_FIELD(AcDbUCSTableRecord, AcGeVector3d, const AcGeVector3d&, xAxis, setXAxis, m_xAxis)
DB_FIELD(AcDbUCSTableRecord, AcGeVector3d, const AcGeVector3d&, yAxis, setYAxis, m_yAxis)

DB_FILING(AcDbUCSTableRecord, AcDbSymbolTableRecord,
              (pFiler->readPoint3d(&m_origin), pFiler->readVector3d(&m_xAxis), pFiler->readVector3d(&m_yAxis)),
              (pFiler->writePoint3d(m_origin), pFiler->writeVector3d(m_xAxis), pFiler->writeVector3d(m_yAxis)))

ACRX_HOST_CONS_MEMBERS(AcDbRegAppTableRecord, AcDbSymbolTableRecord, "APPID")
AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;

ACRX_HOST_CONS_MEMBERS(AcDbDimStyleTableRecord, AcDbSymbolTableRecord, "DIMSTYLE")
AcDbDimStyleTableRecord::AcDbDimStyleTableRecord() = default;
