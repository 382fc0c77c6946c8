// Dictionaries of the drawing and their iterators.
#include "dbimpl.h"

#include <algorithm>

// Maps names to object ids for the dictionaries stored in a drawing. Entries are filed under the
// folded name but keep the spelling they were set with and a running order number, which collated
// iterators and both file formats sort by. An object that is gone can still have its entry, so
// lookups, counts and iterators test the id and pass over such entries. setAt also makes the
// dictionary the object's owner, and remove gives that up without destroying the object.
ACRX_HOST_CONS_MEMBERS(AcDbDictionary, AcDbObject, "DICTIONARY")

AcDbDictionary::AcDbDictionary() = default;

namespace {

// The drawing's tables and its named objects dictionary.
bool heldByTheDrawing(const AcDbObject* pObj)
{
    // Tables and the named objects dictionary are added with a null owner, so the owner test in
    // setAt alone would let them through. pObj must be in a database, which setAt tests first.
    const AcDbDatabase::Impl* db = pObj->database()->impl();
    AcDbObjectId id = pObj->objectId();
    return id == db->namedObjects || std::find(std::begin(db->tables), std::end(db->tables), id) != std::end(db->tables);
}

}  // namespace

Acad::ErrorStatus AcDbDictionary::getAt(const char* entryName, AcDbObject*& entryObj, AcDb::OpenMode mode) const
{
    // Cleared first, so a name that is not found leaves the caller with null.
    entryObj = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(entryName, id);
    return es == Acad::eOk ? acdbOpenObject(entryObj, id, mode) : es;
}

Acad::ErrorStatus AcDbDictionary::getAt(const char* entryName, AcDbObjectId& entryId) const
{
    entryId.setNull();
    if (!entryName)
        return Acad::eInvalidKey;
    auto it = m_entries.find(hostcore::foldName(entryName));
    if (it == m_entries.end() || hostcore::isGone(it->second.id))
        return Acad::eKeyNotFound;
    entryId = it->second.id;
    return Acad::eOk;
}

bool AcDbDictionary::has(const char* entryName) const
{
    AcDbObjectId id;
    return getAt(entryName, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId objId) const
{
    if (hostcore::isGone(objId))
        return false;
    for (const auto& e : m_entries)
        if (e.second.id == objId)
            return true;
    return false;
}

Adesk::UInt32 AcDbDictionary::numEntries() const
{
    Adesk::UInt32 n = 0;
    for (const auto& e : m_entries)
        if (!hostcore::isGone(e.second.id))
            ++n;
    return n;
}

Acad::ErrorStatus AcDbDictionary::setAt(const char* srchKey, AcDbObject* newValue, AcDbObjectId& retObjId)
{
    retObjId.setNull();
    if (!srchKey || !*srchKey)
        return Acad::eInvalidKey;
    if (!newValue)
        return Acad::eNullObjectPointer;
    if (!isDatabaseResident())
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (newValue->isDatabaseResident() && newValue->database() != database())
        return Acad::eWrongDatabase;
    // An object has one owner: taking one that another dictionary or a block
    // holds, or one the drawing holds itself, would leave it listed there
    // too, and the saved drawing unreadable.
    if (newValue->isDatabaseResident() &&
        ((!newValue->ownerId().isNull() && newValue->ownerId() != objectId()) || heldByTheDrawing(newValue)))
        return Acad::eIllegalReplacement;

    std::string folded = hostcore::foldName(srchKey);
    auto old = m_entries.find(folded);
    // The object that loses its entry is marked erased, not destroyed. Setting the same object
    // again under its own key must not erase it, hence the comparison of ids.
    if (old != m_entries.end() && old->second.id != newValue->objectId()) {
        if (AcDbStub* stub = old->second.id)
            stub->erased = true;
    }
    // An object not yet in the database is added and handed over to it, and stays open for write.
    if (newValue->isDatabaseResident())
        AcDbHostAccess::setOwner(newValue, objectId());
    else
        hostcore::addObject(database()->impl(), newValue, objectId());
    retObjId = newValue->objectId();
    // Setting an existing key gives it a new order number. In an empty dictionary, setting A, B
    // and A again leaves B with 1 and A with 2, so a collated walk ends with A.
    m_entries[folded] = Entry{ srchKey, retObjId, m_nextOrder++ };
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const char* key)
{
    AcDbObjectId id;
    return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const char* key, AcDbObjectId& returnId)
{
    returnId.setNull();
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    Acad::ErrorStatus es = getAt(key, returnId);
    if (es != Acad::eOk)
        return es;
    m_entries.erase(hostcore::foldName(key));
    // The object stays in the drawing with no owner, which lets setAt put it into another
    // dictionary.
    if (auto* pObj = hostcore::peekObject<AcDbObject>(returnId))
        AcDbHostAccess::setOwner(pObj, AcDbObjectId());
    return Acad::eOk;
}

// Entries are copied, so setAt and remove during the walk do not change what it visits. The caller
// owns the iterator.
AcDbDictionaryIterator* AcDbDictionary::newIterator(AcRx::DictIterType type) const
{
    auto* it = new AcDbDictionaryIterator;
    for (const auto& e : m_entries)
        if (!hostcore::isGone(e.second.id))
            it->m_entries.push_back(e.second);
    if (type == AcRx::kDictCollated)
        std::sort(it->m_entries.begin(), it->m_entries.end(),
                  [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return it;
}

// Entries are filed in the order they were set, so a collated walk of the
// read drawing gives them as the saved one did. The top bit of their count
// says they are owned hard.
const Adesk::UInt32 kHardOwnerBit = 0x80000000u;

Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* pFiler)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(pFiler);
    if (es != Acad::eOk)
        return es;
    m_entries.clear();
    m_nextOrder = 0;
    Adesk::UInt32 n = 0;
    pFiler->readUInt32(&n);
    m_hardOwner = (n & kHardOwnerBit) != 0;
    // A count of 80000003 hex means three entries, owned hard.
    n &= ~kHardOwnerBit;
    // A filer error ends the loop, whatever the count says.
    for (Adesk::UInt32 i = 0; i < n && pFiler->filerStatus() == Acad::eOk; ++i) {
        Entry e;
        hostcore::readText(pFiler, e.key);
        pFiler->readHardPointerId(&e.id);
        e.order = m_nextOrder++;
        // Keys that differ only in ASCII case fall together, and the last one read wins.
        m_entries[hostcore::foldName(e.key.c_str())] = e;
    }
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* pFiler) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    std::vector<const Entry*> order;
    for (const auto& e : m_entries)
        order.push_back(&e.second);
    // Order numbers can have gaps after remove or a repeated setAt. Only their sequence is saved,
    // and dwgInFields numbers the entries from 0 again.
    std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    pFiler->writeUInt32((Adesk::UInt32)order.size() | (m_hardOwner ? kHardOwnerBit : 0));
    for (const Entry* e : order) {
        pFiler->writeString(e->key.c_str());
        pFiler->writeHardPointerId(e->id);
    }
    return pFiler->filerStatus();
}

// ---- iterator

AcDbDictionaryIterator::~AcDbDictionaryIterator() = default;

// The text belongs to the iterator's own copy of the entry, so it outlasts a change to the
// dictionary but not the iterator.
const char* AcDbDictionaryIterator::name() const { return done() ? nullptr : m_entries[m_at].key.c_str(); }
AcDbObjectId AcDbDictionaryIterator::objectId() const { return done() ? AcDbObjectId() : m_entries[m_at].id; }

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& pObject, AcDb::OpenMode mode) const
{
    pObject = nullptr;
    return done() ? Acad::eInvalidIndex : acdbOpenObject(pObject, m_entries[m_at].id, mode);
}

bool AcDbDictionaryIterator::done() const { return m_at >= m_entries.size(); }

bool AcDbDictionaryIterator::next()
{
    // Stays put at the end, so further calls keep giving false.
    if (!done())
        ++m_at;
    return !done();
}

// ---- DXF filing: each entry a key (3) and its object (350), in the order
// the entries were set. References the file cannot resolve are dropped.
Acad::ErrorStatus AcDbDictionary::dxfInFields(AcDbDxfFiler* pFiler)
{
    Acad::ErrorStatus es = AcDbObject::dxfInFields(pFiler);
    if (es != Acad::eOk)
        return es;
    // Cleared before the marker is looked for, so without a marker the dictionary ends up empty
    // and softly owning instead of keeping old entries.
    m_entries.clear();
    m_nextOrder = 0;
    m_hardOwner = false;
    if (!pFiler->atSubclassData("AcDbDictionary"))
        return pFiler->filerStatus();
    std::string key;
    bool haveKey = false;
    return hostcore::readDxfGroups(pFiler, [&](const resbuf& rb) {
        if (rb.restype == 280) {
            m_hardOwner = rb.resval.rint != 0;
        } else if (rb.restype == 3) {
            key = rb.resval.rstring;
            haveKey = true;
        } else if ((rb.restype == AcDb::kDxfSoftOwnershipId || rb.restype == AcDb::kDxfHardOwnershipId) && haveKey) {
            AcDbObjectId id;
            acdbGetObjectId(id, rb.resval.rlname);
            if (!key.empty() && !id.isNull())
                m_entries[hostcore::foldName(key.c_str())] = Entry{ key, id, m_nextOrder++ };
            // One key takes one id: in the groups 3, 350, 350 the second 350 finds no key waiting
            // and is passed over.
            haveKey = false;
        }
    });
}

Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    // Entries whose object is gone are left out, so the file does not refer to them.
    std::vector<const Entry*> order;
    for (const auto& e : m_entries)
        if (!hostcore::isGone(e.second.id))
            order.push_back(&e.second);
    std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    pFiler->writeItem(AcDb::kDxfSubclass, "AcDbDictionary");
    if (m_hardOwner)
        pFiler->writeItem((AcDb::DxfCode)280, (Adesk::Int16)1);
    pFiler->writeItem((AcDb::DxfCode)281, (Adesk::Int16)1);
    for (const Entry* e : order) {
        pFiler->writeItem((AcDb::DxfCode)3, e->key.c_str());
        // Group 360 stands for hard ownership and 350 for soft. dxfInFields takes either as an
        // entry and sets m_hardOwner from group 280 alone.
        pFiler->writeItem(m_hardOwner ? AcDb::kDxfHardOwnershipId : AcDb::kDxfSoftOwnershipId, e->id);
    }
    return pFiler->filerStatus();
}
