// Symbol tables, their records and iterators.
#include "dbimpl.h"

#include <algorithm>
#include <cmath>

using hostcore::peekObject;

namespace {

// Moves the position in the direction given past what is to be skipped.
void skipGone(const std::vector<AcDbObjectId>& ids, ptrdiff_t& at, int dir, bool skipDeleted)
{
    // The position is signed because a backward walk ends at -1, as a forward one ends at the
    // list's size. With three ids of which the first two are gone, a forward start at 0 comes to
    // rest at 2.
    while (skipDeleted && at >= 0 && at < (ptrdiff_t)ids.size() && hostcore::isGone(ids[at]))
        at += dir;
}

// In an empty list a start at the beginning gives 0, which is the size, and one at the end gives
// -1; the iterators' done() takes both as finished.
void startAt(const std::vector<AcDbObjectId>& ids, ptrdiff_t& at, bool atBeginning, bool skipDeleted)
{
    at = atBeginning ? 0 : (ptrdiff_t)ids.size() - 1;
    skipGone(ids, at, atBeginning ? 1 : -1, skipDeleted);
}

void stepOn(const std::vector<AcDbObjectId>& ids, ptrdiff_t& at, bool forward, bool skipDeleted)
{
    // Once past either end the position stays there: stepping the other way does not bring the
    // walk back into the list, only a new start does.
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
    pOut = nullptr;
    AcDbObject* pObj = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(pObj, id, mode, openErased);
    if (es != Acad::eOk)
        return es;
    pOut = T::cast(pObj);
    if (!pOut) {
        // The open succeeded although the class is wrong, so it must be closed again; otherwise
        // the object would stay locked by a caller who never received it.
        pObj->close();
        return Acad::eWrongObjectType;
    }
    return Acad::eOk;
}

// Hands out a copy made with acutNewString, which belongs to the caller and outlives the record's
// own text.
Acad::ErrorStatus newText(const std::string& text, char*& pOut)
{
    pOut = acutNewString(text.c_str());
    return pOut ? Acad::eOk : Acad::eOutOfMemory;
}

// Null is taken as empty text, as a std::string cannot be assigned from a null pointer.
Acad::ErrorStatus setText(std::string& text, const char* pValue)
{
    text = pValue ? pValue : "";
    return Acad::eOk;
}

// A count, then the ids in list order; readIds expects just this. The order matters, for it is the
// order in which iterators walk.
void writeIds(AcDbDwgFiler* pFiler, const std::vector<AcDbObjectId>& ids)
{
    pFiler->writeUInt32((Adesk::UInt32)ids.size());
    for (const AcDbObjectId& id : ids)
        pFiler->writeHardPointerId(id);
}

void readLayout(AcDbDwgFiler* pFiler, AcDbObjectId& layout)
{
    layout.setNull();
    auto* mem = dynamic_cast<DwgMemFiler*>(pFiler);
    // A record saved before this field existed has no bytes left here, and its layout stays null.
    // The test on remaining bytes works only while the layout is the record's last field: anything
    // filed after it would be taken for a layout by the reader.
    if (pFiler->filerStatus() == Acad::eOk && mem && mem->remaining() > 0)
        pFiler->readHardPointerId(&layout);
}

void readIds(AcDbDwgFiler* pFiler, std::vector<AcDbObjectId>& ids)
{
    ids.clear();
    Adesk::UInt32 n = 0;
    pFiler->readUInt32(&n);
    // The count comes from the file, so the filer's status is checked on every turn: a count
    // larger than the data stops at the first failed read. The list grows id by id and is not
    // sized from the count beforehand.
    for (Adesk::UInt32 i = 0; i < n && pFiler->filerStatus() == Acad::eOk; ++i) {
        AcDbObjectId id;
        pFiler->readHardPointerId(&id);
        ids.push_back(id);
    }
}

// Flag words keep their bits in a byte, first flag lowest.
void writeFlags(AcDbDwgFiler* pFiler, std::initializer_list<bool> flags)
{
    // The flags false, true, true give 0 + 2 + 4 = 6. One byte holds eight flags; for a ninth the
    // bit would have been shifted out to zero.
    Adesk::UInt8 bits = 0, bit = 1;
    for (bool f : flags) {
        if (f)
            bits |= bit;
        bit <<= 1;
    }
    pFiler->writeUInt8(bits);
}

// Takes the flags in the same order as the matching writeFlags call: a flag inserted in the middle
// of one list would shift the meaning of all that follow. New ones belong at the end, where older
// bytes hold 0.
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

Acad::ErrorStatus AcDbSymbolTableRecord::getName(char*& pName) const
{
    assertReadEnabled();
    return newText(m_name, pName);
}

// Gives the record's own text, which holds until the name is changed or the record goes. Unlike
// the copying overload it does not ask whether the record is open: getAt and recordName call it on
// records they merely peek at.
Acad::ErrorStatus AcDbSymbolTableRecord::getName(const char*& pName) const
{
    pName = m_name.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const char* pName)
{
    assertWriteEnabled();
    // Null is refused, an empty name is not. The name is not compared with others in the table
    // here; that check belongs to addRecord.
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

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* pFiler)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(pFiler);
    if (es != Acad::eOk)
        return es;
    // Name, then the dependent flag, after the owner filed by AcDbObject. The fields of each kind
    // of record come behind these, so a change here moves them all.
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

// Searches the list from the front, without opening the records. A live record wins over an erased
// one of the same name wherever they stand: with an erased "A" first and a live "A" fourth, the
// fourth is returned even if erased ones are welcome.
Acad::ErrorStatus AcDbSymbolTable::getAt(const char* entryName, AcDbObjectId& recordId, bool getErasedRecord) const
{
    recordId.setNull();
    if (!entryName)
        return Acad::eInvalidInput;
    for (const AcDbObjectId& id : m_records) {
        auto* record = peekObject<AcDbSymbolTableRecord>(id);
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
        // Only remembered, not returned at once, as a live record of this name may still follow.
        // The isNull test keeps the first erased one found.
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
    // The same flag steers both the search and the open; were it given to the search alone, an
    // erased record would be found and then refused with eWasErased.
    return es == Acad::eOk ? openAs(id, pRec, mode, openErasedRec) : es;
}

bool AcDbSymbolTable::has(const char* name) const
{
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const
{
    // Being in the list is not enough: an erased record keeps its place there, so that it can be
    // unerased.
    return !hostcore::isGone(id) && std::find(m_records.begin(), m_records.end(), id) != m_records.end();
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& pIterator, bool atBeginning,
                                               bool skipDeleted) const
{
    // The iterator belongs to the caller, who deletes it. It is started before it is handed over,
    // so done() can be asked right away.
    pIterator = new AcDbSymbolTableIterator(m_records);
    pIterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::addRecord(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord)
{
    recordId.setNull();
    // Everything that can refuse the record is tested before anything changes, so after a failure
    // neither the table nor the record has been touched and the record is still the caller's.
    if (!isDatabaseResident())
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (!pRecord)
        return Acad::eNullObjectPointer;
    if (pRecord->isDatabaseResident())
        return Acad::eAlreadyInDb;
    // recordClass is answered by each kind of table, which keeps a layer table to layers. The
    // typed getAt and the iterators count on this when they cast what they open.
    if (!pRecord->isKindOf(recordClass()))
        return Acad::eWrongObjectType;
    const char* name = nullptr;
    pRecord->getName(name);
    // Unnamed records are exempt from the duplicate check, so a table may hold several of them.
    // getName gives the text of a std::string, never null, so its first character can be looked
    // at.
    if (*name && has(name))
        return Acad::eDuplicateKey;
    AcDbDatabase::Impl* db = database()->impl();
    auto* layer = AcDbLayerTableRecord::cast(pRecord);
    // A layer without a linetype gets the drawing's "Continuous". It is set while the record is
    // still outside the drawing, where writing needs no open. If the linetype is not found the id
    // stays null, and the DXF writer falls back on the name.
    if (layer && layer->linetypeObjectId().isNull()) {
        AcDbObjectId continuous;
        if (auto* linetypes = peekObject<AcDbLinetypeTable>(db->tables[kLinetypeTable]))
            linetypes->getAt("Continuous", continuous);
        layer->setLinetypeObjectId(continuous);
    }
    // The record has to enter the drawing first, since the list holds ids and it has none until
    // then. The table's own id goes along as the owner.
    recordId = hostcore::addObject(db, pRecord, objectId());
    m_records.push_back(recordId);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* pFiler)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(pFiler);
    if (es != Acad::eOk)
        return es;
    // The table files only the ids of its records; the records' own fields are filed by the
    // records themselves.
    readIds(pFiler, m_records);
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* pFiler) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    // The whole list is handed over, erased records included; dxfOutFields on the other hand
    // counts only live ones.
    writeIds(pFiler, m_records);
    return pFiler->filerStatus();
}

// ---- iterators

AcDbSymbolTableIterator::AcDbSymbolTableIterator(const std::vector<AcDbObjectId>& ids) : m_ids(ids) {}
AcDbSymbolTableIterator::~AcDbSymbolTableIterator() = default;
void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) { startAt(m_ids, m_at, atBeginning, skipDeleted); }
// Whether gone records are skipped is chosen anew with each step and is not remembered from start.
void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) { stepOn(m_ids, m_at, forward, skipDeleted); }
bool AcDbSymbolTableIterator::done() const { return m_at < 0 || m_at >= (ptrdiff_t)m_ids.size(); }

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const
{
    // Past either end the id is null and the status eInvalidIndex, so the position is never used
    // as an index outside the list.
    id = done() ? AcDbObjectId() : m_ids[m_at];
    return done() ? Acad::eInvalidIndex : Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& pRecord, AcDb::OpenMode mode,
                                                     bool openErasedRec) const
{
    pRecord = nullptr;
    // A walk that does not skip erased records must also pass openErasedRec, or opening one of
    // them gives eWasErased.
    return done() ? Acad::eInvalidIndex : openAs(m_ids[m_at], pRecord, mode, openErasedRec);
}

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(const std::vector<AcDbObjectId>& ids) : m_ids(ids) {}
AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;
void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted)
{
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
    // Opening goes through openAs, so something in the block that is not an entity is closed again
    // and reported as eWrongObjectType.
    return done() ? Acad::eInvalidIndex : openAs(m_ids[m_at], pEntity, mode, openErasedEntity);
}

// The typed face of one kind of table and its iterator. Lookups find the id through
// AcDbSymbolTable and open it with openAs; both add forms end in addRecord, which calls back to
// recordClass defined here. What differs between tables is just the three class names. No line
// comment can stand inside, as the backslashes join the lines into one.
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

// The text is a copy for the caller to free, unlike the file names of a text style, which are
// lent.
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

// The arguments run: class, type returned, type taken, getter, setter, field. Points are returned
// by value and taken by reference.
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
    return !m_preview.empty();
}

Acad::ErrorStatus AcDbBlockTableRecord::getPreviewIcon(std::vector<Adesk::UInt8>& icon) const
{
    assertReadEnabled();
    // The caller's vector is overwritten, not added to; for a block without a preview it comes
    // back empty.
    icon = m_preview;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setPreviewIcon(const Adesk::UInt8* pData, Adesk::UInt32 size)
{
    assertWriteEnabled();
    // Null is allowed with size 0 only, and that pair clears the preview, after which
    // hasPreviewIcon is false.
    if (!pData && size)
        return Acad::eInvalidInput;
    m_preview.assign(pData, pData + size);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& pIterator, bool atBeginning,
                                                    bool skipDeleted) const
{
    // Walks the entities in the order in which they were appended or read, gone ones included
    // unless skipDeleted is set.
    pIterator = new AcDbBlockTableRecordIterator(m_entities);
    pIterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* pEntity)
{
    AcDbObjectId id;
    // For callers who have no use for the new id; the other overload does all the work.
    return appendAcDbEntity(id, pEntity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* pEntity)
{
    entityId.setNull();
    // As in addRecord, all refusals come before the first change: a rejected entity is still
    // outside the drawing and its caller still has to dispose of it.
    if (!isDatabaseResident())
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (!pEntity)
        return Acad::eNullEntityPointer;
    if (pEntity->isDatabaseResident())
        return Acad::eAlreadyInDb;
    AcDbDatabase::Impl* db = database()->impl();
    // An entity that names no layer goes on layer "0". This is done before addObject, while the
    // entity has no stub and can be changed without being open for write.
    if (pEntity->layerId().isNull()) {
        AcDbObjectId layer0;
        if (auto* layers = peekObject<AcDbLayerTable>(db->tables[kLayerTable]))
            layers->getAt("0", layer0);
        pEntity->setLayer(layer0);
    }
    // addObject gives the entity its id, with this block as owner; only then can it join the list.
    entityId = hostcore::addObject(db, pEntity, objectId());
    m_entities.push_back(entityId);
    return Acad::eOk;
}

// The layout comes last, where files saved before it have nothing.
DB_FILING(AcDbBlockTableRecord, AcDbSymbolTableRecord,
              (hostcore::readText(pFiler, m_comments), hostcore::readText(pFiler, m_pathName),
               pFiler->readPoint3d(&m_origin), readFlags(pFiler, { &m_anonymous, &m_hasAttributeDefinitions }),
               hostcore::readBlob(pFiler, m_preview), readIds(pFiler, m_entities), readLayout(pFiler, m_layout)),
              (pFiler->writeString(m_comments.c_str()), pFiler->writeString(m_pathName.c_str()),
               pFiler->writePoint3d(m_origin), writeFlags(pFiler, { m_anonymous, m_hasAttributeDefinitions }),
               hostcore::writeBlob(pFiler, m_preview), writeIds(pFiler, m_entities),
               m_layout.isNull() ? pFiler->filerStatus() : pFiler->writeHardPointerId(m_layout)))

// ---- layer

ACRX_HOST_CONS_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, "LAYER")

AcDbLayerTableRecord::AcDbLayerTableRecord()
{
    // A new layer starts with colour 7. In DXF the sign of the colour number tells whether the
    // layer is off, which works only for a number other than 0.
    m_color.setColorIndex(7);
}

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
    // The name is returned as a copy that the caller frees.
    assertReadEnabled();
    return acutNewString(m_plotStyle.c_str());
}

Acad::ErrorStatus AcDbLayerTableRecord::setPlotStyleName(const char* pName)
{
    assertWriteEnabled();
    return setText(m_plotStyle, pName);
}

namespace {

void readLineWeight(AcDbDwgFiler* pFiler, AcDb::LineWeight& weight)
{
    Adesk::Int16 w = 0;
    pFiler->readInt16(&w);
    // A number that is no line weight marks the record as misread instead of being cast to the
    // enum; the field then keeps the value it had.
    if (!hostcore::isLineWeight(w))
        pFiler->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    else
        weight = (AcDb::LineWeight)w;
}

void readColor(AcDbDwgFiler* pFiler, AcCmColor& color)
{
    Adesk::UInt16 index = 0;
    pFiler->readUInt16(&index);
    // setColorIndex decides whether the number is a colour; a refusal becomes the filer's status
    // and so fails the whole record.
    if (color.setColorIndex(index) != Acad::eOk)
        pFiler->setFilerStatus(Acad::eDwgObjectImproperlyRead);
}

}  // namespace

// In this byte off is 1, frozen 2, VPDFLT 4, locked 8 and plottable 16: a frozen layer that plots
// gives 18. The DXF flag word numbers them otherwise (frozen 1, VPDFLT 2, locked 4), so the two
// must not be mixed up. Reader and writer list the fields in one order and have to be changed
// together.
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

DB_FIELD(AcDbTextStyleTableRecord, bool, bool, isShapeFile, setIsShapeFile, m_shapeFile)
DB_FIELD(AcDbTextStyleTableRecord, bool, bool, isVertical, setIsVertical, m_vertical)
DB_FIELD_ES(AcDbTextStyleTableRecord, double, double, textSize, setTextSize, m_textSize)
DB_FIELD_ES(AcDbTextStyleTableRecord, double, double, xScale, setXScale, m_xScale)
DB_FIELD_ES(AcDbTextStyleTableRecord, double, double, obliquingAngle, setObliquingAngle, m_obliquingAngle)
DB_FIELD_ES(AcDbTextStyleTableRecord, double, double, priorSize, setPriorSize, m_priorSize)

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const char*& pName) const
{
    assertReadEnabled();
    // Lends the record's own text: the pointer is good until the file name is set again or the
    // record goes, and must not be freed.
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
    // Lent on the same terms as the font's file name; a style without a big font gives empty text,
    // not null.
    pName = m_bigFontFileName.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const char* pName)
{
    assertWriteEnabled();
    return setText(m_bigFontFileName, pName);
}

// The obliquing angle is written as it is kept, in radians; only the DXF form of the record is in
// degrees. Vertical is the second flag here and so has the value 2, where the DXF flag word has 4
// for it.
DB_FILING(AcDbTextStyleTableRecord, AcDbSymbolTableRecord,
              (readFlags(pFiler, { &m_shapeFile, &m_vertical }), pFiler->readDouble(&m_textSize),
               pFiler->readDouble(&m_xScale), hostcore::readAngle(pFiler, &m_obliquingAngle), pFiler->readDouble(&m_priorSize),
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
    // Dashes already set survive the resize and new ones start at 0; a negative count empties the
    // pattern. This has to come before setDashLengthAt, which does not lengthen the list.
    m_dashes.resize(count > 0 ? count : 0, 0.0);
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const
{
    assertReadEnabled();
    // An index outside the pattern gives 0.0, which is also what a dash of no length gives;
    // compare with numDashes to tell them apart.
    return index >= 0 && index < (int)m_dashes.size() ? m_dashes[index] : 0.0;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double length)
{
    assertWriteEnabled();
    // Unlike the getter, the setter reports a bad index, and it leaves the pattern as it was.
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
    // As with readIds, the count is not relied on: reading ends with the first failure of the
    // filer.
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

// The pattern length is filed as a field of its own and not worked out from the dashes, so whoever
// changes the dashes must also set it.
DB_FILING(AcDbLinetypeTableRecord, AcDbSymbolTableRecord,
              (hostcore::readText(pFiler, m_comments), readDashes(pFiler, m_dashes),
               pFiler->readDouble(&m_patternLength), pFiler->readBool(&m_scaledToFit)),
              (pFiler->writeString(m_comments.c_str()), writeDashes(pFiler, m_dashes),
               pFiler->writeDouble(m_patternLength), pFiler->writeBool(m_scaledToFit)))

// ---- views and viewports

ACRX_HOST_MEMBERS(AcDbAbstractViewTableRecord, AcDbSymbolTableRecord)

AcDbAbstractViewTableRecord::AcDbAbstractViewTableRecord() = default;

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

void readRenderMode(AcDbDwgFiler* pFiler, AcDbAbstractViewTableRecord::RenderMode& mode)
{
    // The enum is filed as a 32-bit integer; it is read into one and then cast, because the filer
    // cannot write into a variable of the enum type.
    Adesk::Int32 m = 0;
    pFiler->readInt32(&m);
    mode = (AcDbAbstractViewTableRecord::RenderMode)m;
}

}  // namespace

// The part that views and viewports have in common in DWG form, ahead of the fields of each. Their
// DXF readers and writers do not pass through this class, so a field added here also needs a DXF
// group in takeViewGroup and its writers, or in both records.
DB_FILING(AcDbAbstractViewTableRecord, AcDbSymbolTableRecord,
              (pFiler->readDouble(&m_height), pFiler->readDouble(&m_width), pFiler->readDouble(&m_elevation),
               pFiler->readPoint3d(&m_target), pFiler->readVector3d(&m_viewDirection),
               pFiler->readPoint2d(&m_center), hostcore::readAngle(pFiler, &m_viewTwist), pFiler->readDouble(&m_lensLength),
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

// In DWG form these two flags are all a view adds to the common part; its DXF form has them in two
// different groups, 70 and 72.
DB_FIELD(AcDbViewTableRecord, bool, bool, isPaperspaceView, setIsPaperspaceView, m_paperspace)
DB_FIELD(AcDbViewTableRecord, bool, bool, isUcsAssociatedToView, setIsUcsAssociatedToView, m_ucsAssociated)

DB_FILING(AcDbViewTableRecord, AcDbAbstractViewTableRecord,
              readFlags(pFiler, { &m_paperspace, &m_ucsAssociated }),
              writeFlags(pFiler, { m_paperspace, m_ucsAssociated }))

ACRX_HOST_CONS_MEMBERS(AcDbViewportTableRecord, AcDbAbstractViewTableRecord, "VPORT")

AcDbViewportTableRecord::AcDbViewportTableRecord() = default;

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

// A viewport's DXF gives its width as a ratio to its height, which must
// be a number.
DB_FILING(AcDbViewportTableRecord, AcDbAbstractViewTableRecord,
              (pFiler->readPoint2d(&m_lowerLeft), pFiler->readPoint2d(&m_upperRight), pFiler->readPoint2d(&m_snapBase),
               pFiler->readVector2d(&m_snapIncrements), hostcore::readAngle(pFiler, &m_snapAngle),
               readFlags(pFiler, { &m_ucsFollow, &m_iconEnabled, &m_iconAtOrigin, &m_grid, &m_snap }),
               (height() != 0 && !std::isfinite(width() / height()) &&
                pFiler->filerStatus() == Acad::eOk)
                   ? (void)pFiler->setFilerStatus(Acad::eDwgObjectImproperlyRead)
                   : (void)0),
              (pFiler->writePoint2d(m_lowerLeft), pFiler->writePoint2d(m_upperRight), pFiler->writePoint2d(m_snapBase),
               pFiler->writeVector2d(m_snapIncrements), pFiler->writeDouble(m_snapAngle),
               writeFlags(pFiler, { m_ucsFollow, m_iconEnabled, m_iconAtOrigin, m_grid, m_snap })))

// ---- UCS, registered application, dimension style

ACRX_HOST_CONS_MEMBERS(AcDbUCSTableRecord, AcDbSymbolTableRecord, "UCS")

AcDbUCSTableRecord::AcDbUCSTableRecord() = default;

// The axes are stored just as given: these setters and the filing below do not make them unit
// length or perpendicular.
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

// ---- DXF filing
//
// Each record's groups follow its own subclass marker: name, flags (16
// when it comes from an external reference), then the record's fields.
// Angles are degrees in the file.

using hostcore::readDxfGroups;
using hostcore::toDegrees;
using hostcore::toRadians;

namespace {

// The bit in group 70 that all records share. The flags particular to a kind of record use 1, 2
// and 4 and leave it alone.
const Adesk::Int16 kDependent = 16;

void writeRecordStart(AcDbDxfFiler* pFiler, const AcDbSymbolTableRecord* pRec, const char* marker, int flags)
{
    const char* name = nullptr;
    pRec->getName(name);
    pFiler->writeItem(AcDb::kDxfSubclass, marker);
    pFiler->writeItem(AcDb::kDxfSymbolTableName, name);
    // A negative value leaves the flag group out altogether, as block records ask for. Otherwise
    // the dependent bit is added here: a locked layer from an external reference gets 4 | 16 = 20.
    if (flags >= 0)
        pFiler->writeItem(AcDb::kDxfInt16, (Adesk::Int16)(flags | (pRec->isDependent() ? kDependent : 0)));
}

// A record whose marker is not the one its table's records have is read
// all the same: its name would be lost otherwise.
template <class F>
Acad::ErrorStatus readRecord(AcDbDxfFiler* pFiler, AcDbSymbolTableRecord* pRec, const char* marker, F take)
{
    // A strange marker is read and dropped, so that the groups behind it are taken as this
    // record's. In a record without any marker the item read is already data, perhaps the name
    // itself, and has to go back.
    if (!pFiler->atSubclassData(marker)) {
        resbuf rb;
        if (pFiler->readItem(&rb) == Acad::eOk && rb.restype != AcDb::kDxfSubclass)
            pFiler->pushBackItem();
    }
    // The name is dealt with here and never reaches take. The flag word goes to both: the shared
    // bit is read here and the record's own bits by take.
    return readDxfGroups(pFiler, [&](const resbuf& rb) {
        if (rb.restype == AcDb::kDxfSymbolTableName) {
            pRec->setName(rb.resval.rstring);
            return;
        }
        if (rb.restype == AcDb::kDxfInt16)
            pRec->setIsDependent((rb.resval.rint & kDependent) != 0);
        take(rb);
    });
}

// Tests one flag in a group's 16-bit value.
bool bit(const resbuf& rb, int mask) { return (rb.resval.rint & mask) != 0; }

// The name to write for a reference, without opening the record. A null id, a vanished record and
// an empty name all give the text passed as none, so the file always has a name to resolve.
const char* recordName(AcDbObjectId id, const char* none)
{
    auto* rec = peekObject<AcDbSymbolTableRecord>(id);
    const char* name = nullptr;
    if (rec)
        rec->getName(name);
    return name && *name ? name : none;
}

// Null for a filer that is not the host's own. Only the host's filer can turn a linetype's name
// into an id, so with another one the field is left alone.
DxfMemFiler* hostFiler(AcDbDxfFiler* pFiler) { return dynamic_cast<DxfMemFiler*>(pFiler); }

}  // namespace

// Declares es in the function that uses it and returns at once if the parent fails, so it must
// stand first and only once in a scope. The final semicolon is supplied where it is used.
#define DXF_PARENT_IN(PARENT) \
    Acad::ErrorStatus es = PARENT::dxfInFields(pFiler); \
    if (es != Acad::eOk) \
        return es
// The writing counterpart: the parent's groups must be in the file before the record's own marker
// is.
#define DXF_PARENT_OUT(PARENT) \
    Acad::ErrorStatus es = PARENT::dxfOutFields(pFiler); \
    if (es != Acad::eOk) \
        return es

Acad::ErrorStatus AcDbSymbolTableRecord::dxfInFields(AcDbDxfFiler* pFiler)
{
    DXF_PARENT_IN(AcDbObject);
    // The marker is passed over if it is there. The answer is not looked at, as a record without
    // markers is read too; readRecord copes with what follows.
    pFiler->atSubclassData("AcDbSymbolTableRecord");
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    DXF_PARENT_OUT(AcDbObject);
    pFiler->writeItem(AcDb::kDxfSubclass, "AcDbSymbolTableRecord");
    return pFiler->filerStatus();
}

// The records themselves are placed by the file reader.
Acad::ErrorStatus AcDbSymbolTable::dxfInFields(AcDbDxfFiler* pFiler)
{
    DXF_PARENT_IN(AcDbObject);
    pFiler->atSubclassData("AcDbSymbolTable");
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    DXF_PARENT_OUT(AcDbObject);
    // The count is a 16-bit number: a larger table says the most it can.
    Adesk::Int32 live = 0;
    // Only live records are counted, so that the number agrees with what can be reached by name;
    // an erased one stays in the list but not in the count.
    for (const AcDbObjectId& id : m_records)
        if (!hostcore::isGone(id))
            ++live;
    pFiler->writeItem(AcDb::kDxfSubclass, "AcDbSymbolTable");
    // Capped before the cast: 40000 records are given as 32767, where a bare cast would turn the
    // number negative.
    pFiler->writeItem(AcDb::kDxfInt16, (Adesk::Int16)std::min<Adesk::Int32>(live, 32767));
    // The table of dimension styles has a second marker of its own after the count.
    if (isKindOf(AcDbDimStyleTable::desc()))
        pFiler->writeItem(AcDb::kDxfSubclass, "AcDbDimStyleTable");
    return pFiler->filerStatus();
}

// The block's other fields are those of its BLOCK entity, which the file
// reader and writer keep.
Acad::ErrorStatus AcDbBlockTableRecord::dxfInFields(AcDbDxfFiler* pFiler)
{
    DXF_PARENT_IN(AcDbSymbolTableRecord);
    // The preview arrives in pieces that are appended, so it must start empty, or a second read
    // into the same record would double it. The layout is cleared for the same reason: a file
    // without one must leave null and not an earlier value.
    m_preview.clear();
    m_layout.setNull();
    return readRecord(pFiler, this, "AcDbBlockTableRecord", [&](const resbuf& rb) {
        // Each chunk carries its own length; the preview is the chunks joined in file order.
        if (rb.restype == AcDb::kDxfBinaryChunk)
            m_preview.insert(m_preview.end(), rb.resval.rbinary.buf, rb.resval.rbinary.buf + rb.resval.rbinary.clen);
        else if (rb.restype == AcDb::kDxfHardPointerId)
            acdbGetObjectId(m_layout, rb.resval.rlname);
    });
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    DXF_PARENT_OUT(AcDbSymbolTableRecord);
    // The -1 keeps the flag group out of a block record.
    writeRecordStart(pFiler, this, "AcDbBlockTableRecord", -1);
    // A layout that is gone is left out, so that the file does not name an object that is not in
    // it.
    if (!hostcore::isGone(m_layout))
        pFiler->writeItem(AcDb::kDxfHardPointerId, m_layout);
    // At most 127 bytes go into a group: a preview of 300 bytes is written as 127, 127 and 46. An
    // empty one writes no group at all.
    for (size_t at = 0; at < m_preview.size(); at += 127)
        pFiler->writeItem(AcDb::kDxfBinaryChunk, &m_preview[at],
                          (Adesk::UInt32)std::min<size_t>(127, m_preview.size() - at));
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfInFields(AcDbDxfFiler* pFiler)
{
    DXF_PARENT_IN(AcDbSymbolTableRecord);
    return readRecord(pFiler, this, "AcDbLayerTableRecord", [&](const resbuf& rb) {
        switch (rb.restype) {
        case AcDb::kDxfInt16:
            // These are the DXF bits, which differ from the DWG byte: off is not among them but is
            // told by the sign of the colour.
            m_frozen = bit(rb, 1);
            m_vpdflt = bit(rb, 2);
            m_locked = bit(rb, 4);
            break;
        case AcDb::kDxfColor:
            // The sign says whether the layer is off and the rest is the colour: -3 is colour 3,
            // switched off. The sign has to be removed before setColorIndex sees the number.
            m_off = rb.resval.rint < 0;
            if (m_color.setColorIndex((Adesk::UInt16)abs(rb.resval.rint)) != Acad::eOk)
                pFiler->setError(Acad::eInvalidDxfCode, "颜色号 %d 无效", rb.resval.rint);
            break;
        case AcDb::kDxfLinetypeName:
            // The file gives the linetype by name, which the host's filer looks up in the drawing.
            if (DxfMemFiler* mem = hostFiler(pFiler))
                m_linetype = mem->linetypeNamed(rb.resval.rstring);
            break;
        case AcDb::kDxfBool:
            m_plottable = rb.resval.rint != 0;
            break;
        case AcDb::kDxfLineWeight:
            // Checked before the cast, as when reading DWG: a bad number becomes an error and the
            // field keeps its value.
            if (!hostcore::isLineWeight(rb.resval.rint))
                pFiler->setError(Acad::eInvalidDxfCode, "线宽 %d 无效", rb.resval.rint);
            else
                m_lineWeight = (AcDb::LineWeight)rb.resval.rint;
            break;
        }
    });
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    DXF_PARENT_OUT(AcDbSymbolTableRecord);
    // Repeats the bits of the reader: frozen and locked give 1 + 4 = 5, to which writeRecordStart
    // adds the dependent bit.
    writeRecordStart(pFiler, this, "AcDbLayerTableRecord", (m_frozen ? 1 : 0) | (m_vpdflt ? 2 : 0) | (m_locked ? 4 : 0));
    Adesk::Int16 color = (Adesk::Int16)m_color.colorIndex();
    // Negated for a layer that is off, which the reader undoes: colour 3 goes out as -3.
    pFiler->writeItem(AcDb::kDxfColor, (Adesk::Int16)(m_off ? -color : color));
    // A layer whose linetype is null or gone is written with "Continuous", as addRecord would have
    // given it.
    pFiler->writeItem(AcDb::kDxfLinetypeName, recordName(m_linetype, "Continuous"));
    pFiler->writeItem(AcDb::kDxfBool, m_plottable);
    pFiler->writeItem(AcDb::kDxfLineWeight, (Adesk::Int16)m_lineWeight);
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfInFields(AcDbDxfFiler* pFiler)
{
    DXF_PARENT_IN(AcDbSymbolTableRecord);
    return readRecord(pFiler, this, "AcDbTextStyleTableRecord", [&](const resbuf& rb) {
        switch (rb.restype) {
        case AcDb::kDxfInt16:
            // Shape file is 1 and vertical 4; the bit between them is not used by this record.
            m_shapeFile = bit(rb, 1);
            m_vertical = bit(rb, 4);
            break;
        case 40: m_textSize = rb.resval.rreal; break;
        case 41: m_xScale = rb.resval.rreal; break;
        case 42: m_priorSize = rb.resval.rreal; break;
        // Degrees in the file, radians in the field; the writer converts back, so the angle must
        // pass through exactly one conversion each way.
        case 50: m_obliquingAngle = toRadians(rb.resval.rreal); break;
        case AcDb::kDxfTextFont: m_fileName = rb.resval.rstring; break;
        case AcDb::kDxfTextBigFont: m_bigFontFileName = rb.resval.rstring; break;
        }
    });
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    DXF_PARENT_OUT(AcDbSymbolTableRecord);
    writeRecordStart(pFiler, this, "AcDbTextStyleTableRecord", (m_shapeFile ? 1 : 0) | (m_vertical ? 4 : 0));
    pFiler->writeItem((AcDb::DxfCode)40, m_textSize);
    pFiler->writeItem((AcDb::DxfCode)41, m_xScale);
    pFiler->writeItem((AcDb::DxfCode)50, toDegrees(m_obliquingAngle));
    // The record has no field for this group: it is written as 0 and the reader has no case for
    // it.
    pFiler->writeItem((AcDb::DxfCode)71, (Adesk::Int16)0);
    pFiler->writeItem((AcDb::DxfCode)42, m_priorSize);
    pFiler->writeItem(AcDb::kDxfTextFont, m_fileName.c_str());
    pFiler->writeItem(AcDb::kDxfTextBigFont, m_bigFontFileName.c_str());
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfInFields(AcDbDxfFiler* pFiler)
{
    DXF_PARENT_IN(AcDbSymbolTableRecord);
    // The dashes are appended as their groups arrive, so those of an earlier read have to go
    // first.
    m_dashes.clear();
    return readRecord(pFiler, this, "AcDbLinetypeTableRecord", [&](const resbuf& rb) {
        switch (rb.restype) {
        case AcDb::kDxfDescription: m_comments = rb.resval.rstring; break;
        case 40: m_patternLength = rb.resval.rreal; break;
        // The number of dashes is the number of these groups. The count the writer puts in group
        // 73 is not consulted, so the two cannot disagree here.
        case 49: m_dashes.push_back(rb.resval.rreal); break;
        }
    });
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    DXF_PARENT_OUT(AcDbSymbolTableRecord);
    writeRecordStart(pFiler, this, "AcDbLinetypeTableRecord", 0);
    pFiler->writeItem(AcDb::kDxfDescription, m_comments.c_str());
    // The letter is written as its character code, 65.
    pFiler->writeItem((AcDb::DxfCode)72, (Adesk::Int16)'A');
    pFiler->writeItem((AcDb::DxfCode)73, (Adesk::Int16)m_dashes.size());
    pFiler->writeItem((AcDb::DxfCode)40, m_patternLength);
    for (double d : m_dashes) {
        pFiler->writeItem((AcDb::DxfCode)49, d);
        // Every dash is followed by a 0 for its type, meaning a plain dash with no shape or text
        // in it.
        pFiler->writeItem((AcDb::DxfCode)74, (Adesk::Int16)0);
    }
    return pFiler->filerStatus();
}

namespace {

// The view mode word of views and viewports.
int viewMode(const AcDbAbstractViewTableRecord* v)
{
    // The last bit works the other way round: 16 is set when the front clip is not at the eye. A
    // perspective view with its front clip elsewhere and no clipping on gives 1 + 16 = 17. Bit 8
    // is left free, for viewports put their UCS follow mode there.
    return (v->perspectiveEnabled() ? 1 : 0) | (v->frontClipEnabled() ? 2 : 0) | (v->backClipEnabled() ? 4 : 0) |
           (v->frontClipAtEye() ? 0 : 16);
}

void setViewMode(AcDbAbstractViewTableRecord* v, const resbuf& rb)
{
    v->setPerspectiveEnabled(bit(rb, 1));
    v->setFrontClipEnabled(bit(rb, 2));
    v->setBackClipEnabled(bit(rb, 4));
    // Turned round again as in viewMode: 17 gives perspective on and front clip at eye off, while
    // 1 alone puts the front clip at the eye.
    v->setFrontClipAtEye(!bit(rb, 16));
}

// What views and viewports file alike, under the same codes.
bool takeViewGroup(AcDbAbstractViewTableRecord* v, const resbuf& rb)
{
    // True means the group is used up and the caller must not look at it again. Only codes with
    // one meaning for both kinds are here: 41 is a width in a view but a ratio in a viewport, and
    // 12 is the target in one and the centre in the other, so the callers take those themselves.
    switch (rb.restype) {
    case 40: v->setHeight(rb.resval.rreal); return true;
    case 42: v->setLensLength(rb.resval.rreal); return true;
    case 43: v->setFrontClipDistance(rb.resval.rreal); return true;
    case 44: v->setBackClipDistance(rb.resval.rreal); return true;
    case 71: setViewMode(v, rb); return true;
    case 146: v->setElevation(rb.resval.rreal); return true;
    case 281: v->setRenderMode((AcDbAbstractViewTableRecord::RenderMode)rb.resval.rint); return true;
    }
    return false;
}

void writeViewGroups(AcDbDxfFiler* pFiler, const AcDbAbstractViewTableRecord* v)
{
    // Height is not written here although takeViewGroup reads it: each caller writes it at its own
    // place among its groups.
    pFiler->writeItem((AcDb::DxfCode)42, v->lensLength());
    pFiler->writeItem((AcDb::DxfCode)43, v->frontClipDistance());
    pFiler->writeItem((AcDb::DxfCode)44, v->backClipDistance());
}

void writeViewTail(AcDbDxfFiler* pFiler, const AcDbAbstractViewTableRecord* v)
{
    // Separate from writeViewGroups because the twist and the mode word go between the two, and
    // the viewport adds its snap, grid and icon groups there as well.
    pFiler->writeItem((AcDb::DxfCode)281, (Adesk::Int16)v->renderMode());
    pFiler->writeItem((AcDb::DxfCode)146, v->elevation());
}

}  // namespace

Acad::ErrorStatus AcDbViewTableRecord::dxfInFields(AcDbDxfFiler* pFiler)
{
    // Skips AcDbAbstractViewTableRecord on purpose of layout: the common fields have no marker of
    // their own in DXF and are read with the view's groups below.
    DXF_PARENT_IN(AcDbSymbolTableRecord);
    return readRecord(pFiler, this, "AcDbViewTableRecord", [&](const resbuf& rb) {
        // The common groups go first; the switch sees only what takeViewGroup left.
        if (takeViewGroup(this, rb))
            return;
        switch (rb.restype) {
        case AcDb::kDxfInt16: m_paperspace = bit(rb, 1); break;
        case 10: setCenterPoint(hostcore::point2d(rb)); break;
        case 11: setViewDirection(hostcore::vector3d(rb)); break;
        case 12: setTarget(hostcore::point3d(rb)); break;
        case 41: setWidth(rb.resval.rreal); break;
        // The twist is under 50 here but under 51 in a viewport, where 50 is the snap angle; hence
        // it is not among the common groups.
        case 50: setViewTwist(toRadians(rb.resval.rreal)); break;
        case 72: m_ucsAssociated = rb.resval.rint != 0; break;
        }
    });
}

Acad::ErrorStatus AcDbViewTableRecord::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    DXF_PARENT_OUT(AcDbSymbolTableRecord);
    // Bit 1 marks a paper space view and is the view's only flag of its own.
    writeRecordStart(pFiler, this, "AcDbViewTableRecord", m_paperspace ? 1 : 0);
    pFiler->writeItem((AcDb::DxfCode)40, height());
    pFiler->writeItem((AcDb::DxfCode)10, centerPoint());
    pFiler->writeItem((AcDb::DxfCode)41, width());
    pFiler->writeItem((AcDb::DxfCode)11, viewDirection());
    pFiler->writeItem((AcDb::DxfCode)12, target());
    writeViewGroups(pFiler, this);
    pFiler->writeItem((AcDb::DxfCode)50, toDegrees(viewTwist()));
    // Written whole from viewMode, since a view has nothing to add in bit 8.
    pFiler->writeItem((AcDb::DxfCode)71, (Adesk::Int16)viewMode(this));
    writeViewTail(pFiler, this);
    pFiler->writeItem((AcDb::DxfCode)72, (Adesk::Int16)(m_ucsAssociated ? 1 : 0));
    return pFiler->filerStatus();
}

// A viewport's file gives its width as the ratio of width to height.
Acad::ErrorStatus AcDbViewportTableRecord::dxfInFields(AcDbDxfFiler* pFiler)
{
    DXF_PARENT_IN(AcDbSymbolTableRecord);
    // Any number, as the writer gives width over height whatever their signs.
    double aspect = 0;
    // Remembers whether the ratio was in the file at all: 0 is a possible ratio, so its value
    // cannot tell.
    bool hasAspect = false;
    es = readRecord(pFiler, this, "AcDbViewportTableRecord", [&](const resbuf& rb) {
        // Must come before takeViewGroup, which also accepts group 71 and ends the handling of it.
        // Bit 8 is the one it does not look at.
        if (rb.restype == 71)
            m_ucsFollow = bit(rb, 8);
        if (takeViewGroup(this, rb))
            return;
        switch (rb.restype) {
        // A viewport has no flags of its own in this word; readRecord has already taken the
        // dependent bit.
        case AcDb::kDxfInt16: break;
        case 10: m_lowerLeft = hostcore::point2d(rb); break;
        case 11: m_upperRight = hostcore::point2d(rb); break;
        case 12: setCenterPoint(hostcore::point2d(rb)); break;
        case 13: m_snapBase = hostcore::point2d(rb); break;
        case 14: m_snapIncrements = hostcore::vector2d(rb); break;
        case 16: setViewDirection(hostcore::vector3d(rb)); break;
        case 17: setTarget(hostcore::point3d(rb)); break;
        // Only noted here: the height may come later in the record, so the width is worked out
        // after all groups are read.
        case 41:
            aspect = rb.resval.rreal;
            hasAspect = true;
            break;
        case 50: m_snapAngle = toRadians(rb.resval.rreal); break;
        case 51: setViewTwist(toRadians(rb.resval.rreal)); break;
        case 74:
            // Two settings in one number: 1 shows the icon and 2 puts it at the origin, so 3 does
            // both.
            m_iconEnabled = bit(rb, 1);
            m_iconAtOrigin = bit(rb, 2);
            break;
        case 75: m_snap = rb.resval.rint != 0; break;
        case 76: m_grid = rb.resval.rint != 0; break;
        }
    });
    // With a height of 10 and a ratio of 1.5 the width becomes 15. If the file gave no ratio, the
    // width stays as it was.
    if (hasAspect) {
        // Its file could not give the width again.
        if (!std::isfinite(height() * aspect))
            return pFiler->setError(Acad::eInvalidDxfCode, "视口的宽度超出范围");
        setWidth(height() * aspect);
    }
    return es;
}

Acad::ErrorStatus AcDbViewportTableRecord::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    DXF_PARENT_OUT(AcDbSymbolTableRecord);
    writeRecordStart(pFiler, this, "AcDbViewportTableRecord", 0);
    pFiler->writeItem((AcDb::DxfCode)10, m_lowerLeft);
    pFiler->writeItem((AcDb::DxfCode)11, m_upperRight);
    pFiler->writeItem((AcDb::DxfCode)12, centerPoint());
    pFiler->writeItem((AcDb::DxfCode)13, m_snapBase);
    pFiler->writeItem((AcDb::DxfCode)14, m_snapIncrements);
    pFiler->writeItem((AcDb::DxfCode)16, viewDirection());
    pFiler->writeItem((AcDb::DxfCode)17, target());
    pFiler->writeItem((AcDb::DxfCode)40, height());
    // A height of 0 has no ratio, so 0 is written in place of a division by zero; read back, it
    // gives a width of 0.
    pFiler->writeItem((AcDb::DxfCode)41, height() != 0 ? width() / height() : 0.0);
    writeViewGroups(pFiler, this);
    pFiler->writeItem((AcDb::DxfCode)50, toDegrees(m_snapAngle));
    pFiler->writeItem((AcDb::DxfCode)51, toDegrees(viewTwist()));
    // viewMode uses 1, 2, 4 and 16, so UCS follow fits in as 8: perspective, front clip away from
    // the eye and follow together give 1 + 16 + 8 = 25. The reader takes the word apart in two
    // places, its own test of bit 8 and setViewMode.
    pFiler->writeItem((AcDb::DxfCode)71, (Adesk::Int16)(viewMode(this) | (m_ucsFollow ? 8 : 0)));
    // This group and 73, 77 and 78 below are fixed: the record has no fields for them, and the
    // reader passes over them.
    pFiler->writeItem((AcDb::DxfCode)72, (Adesk::Int16)1000);
    pFiler->writeItem((AcDb::DxfCode)73, (Adesk::Int16)1);
    pFiler->writeItem((AcDb::DxfCode)74, (Adesk::Int16)((m_iconEnabled ? 1 : 0) | (m_iconAtOrigin ? 2 : 0)));
    pFiler->writeItem((AcDb::DxfCode)75, (Adesk::Int16)(m_snap ? 1 : 0));
    pFiler->writeItem((AcDb::DxfCode)76, (Adesk::Int16)(m_grid ? 1 : 0));
    pFiler->writeItem((AcDb::DxfCode)77, (Adesk::Int16)0);
    pFiler->writeItem((AcDb::DxfCode)78, (Adesk::Int16)0);
    writeViewTail(pFiler, this);
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbUCSTableRecord::dxfInFields(AcDbDxfFiler* pFiler)
{
    DXF_PARENT_IN(AcDbSymbolTableRecord);
    // Groups missing from the file leave their fields as they were; nothing is reset beforehand.
    return readRecord(pFiler, this, "AcDbUCSTableRecord", [&](const resbuf& rb) {
        switch (rb.restype) {
        case 10: m_origin = hostcore::point3d(rb); break;
        case 11: m_xAxis = hostcore::vector3d(rb); break;
        case 12: m_yAxis = hostcore::vector3d(rb); break;
        }
    });
}

Acad::ErrorStatus AcDbUCSTableRecord::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    DXF_PARENT_OUT(AcDbSymbolTableRecord);
    writeRecordStart(pFiler, this, "AcDbUCSTableRecord", 0);
    pFiler->writeItem((AcDb::DxfCode)10, m_origin);
    pFiler->writeItem((AcDb::DxfCode)11, m_xAxis);
    pFiler->writeItem((AcDb::DxfCode)12, m_yAxis);
    // Written as a constant and not read back, since the record keeps nothing for it.
    pFiler->writeItem((AcDb::DxfCode)79, (Adesk::Int16)0);
    return pFiler->filerStatus();
}

// For records that take nothing from DXF but what readRecord handles itself, the name and the
// dependent bit; that is why the function passed to it does nothing. The marker is both looked for
// and written, so the two directions always agree. A record that gains a field of its own needs a
// pair of functions in place of this macro.
#define DXF_NAME_ONLY_RECORD(CLASS, MARKER) \
    Acad::ErrorStatus CLASS::dxfInFields(AcDbDxfFiler* pFiler) \
    { \
        DXF_PARENT_IN(AcDbSymbolTableRecord); \
        return readRecord(pFiler, this, MARKER, [](const resbuf&) {}); \
    } \
    Acad::ErrorStatus CLASS::dxfOutFields(AcDbDxfFiler* pFiler) const \
    { \
        DXF_PARENT_OUT(AcDbSymbolTableRecord); \
        writeRecordStart(pFiler, this, MARKER, 0); \
        return pFiler->filerStatus(); \
    }

// The parent's part is still written in full, so a dimension style gets its handle under its own
// code from AcDbObject::dxfOutFields.
DXF_NAME_ONLY_RECORD(AcDbRegAppTableRecord, "AcDbRegAppTableRecord")
DXF_NAME_ONLY_RECORD(AcDbDimStyleTableRecord, "AcDbDimStyleTableRecord")
