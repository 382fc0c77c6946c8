// Drawing database internals shared by hostcore's database sources.
#pragma once

#include "dbdict.h"
#include "dbents.h"
#include "dbfiler.h"
#include "dbindex.h"
#include "dbproxy.h"
#include "dbsymtb.h"
#include "dbxrecord.h"
#include "hostimpl.h"

#include <string.h>
#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct AppGroups;

// What an object id points at: it outlives its object, so an id of a
// deleted object is recognised rather than followed.
class AcDbStub {
public:
    AcDbObject* object = nullptr;
    AcDbDatabase* database = nullptr;
    AcDbHandle handle;
    Adesk::UInt16 readers = 0;
    bool writer = false;
    bool erased = false;
    // Set while the host files the object, which it may then read or write
    // whatever its open state.
    bool filing = false;
    // Where the model space index keeps the entity (-1: not there).
    int indexNode = -1, indexSlot = -1;
    // What a DXF file gave the object beyond its class's groups; the
    // drawing keeps it.
    const AppGroups* kept = nullptr;
};

enum TableKind {
    kBlockTable,
    kLayerTable,
    kTextStyleTable,
    kLinetypeTable,
    kViewTable,
    kUcsTable,
    kViewportTable,
    kRegAppTable,
    kDimStyleTable,
    kTableCount
};

// A DXF group as the host keeps it for a proxy: the code and the value's
// text, written back as it is.
struct DxfRawGroup {
    Adesk::Int16 code;
    std::string text;
};

// What a DXF file gives a modelled object besides its class's groups: its
// reactors and extension dictionary (the groups in 102 braces) and its
// extended data, written back with it.
struct AppGroups {
    std::vector<DxfRawGroup> braces, xdata;
    // Of a line, circle, arc, point or text: the groups of each subclass
    // part that the host does not model (linetype, line weight, true
    // colour, thickness, a text's alignment and more), put back at the end
    // of their part.
    struct Part {
        std::string marker;   // the part's subclass marker
        int nth = 0;          // which part of that marker, from 0
        std::vector<DxfRawGroup> groups;
    };
    std::vector<Part> parts;
};

struct AcDbDatabase::Impl {
    explicit Impl(AcDbDatabase* db) : self(db) {}
    ~Impl();
    // A stub for the handle, which must be new to the drawing.
    AcDbStub* newStub(AcDbHandle handle);
    // The handle a new object gets: the seed, or after the highest handle
    // of all the first one from 1 on that no object and no reserved part
    // of one has.
    Adesk::UInt64 freeHandle();
    // A free handle for what is no object of its own (the begin and end
    // of a block's definition): reserved, so no object gets it later.
    Adesk::UInt64 reserveHandle();
    AcDbStub* find(Adesk::UInt64 handle) const;
    bool anyOpen() const;

    AcDbDatabase* self;
    std::deque<AcDbStub> stubs;   // in handle order; addresses stay put
    std::unordered_map<Adesk::UInt64, AcDbStub*> byHandle;
    Adesk::UInt64 handseed = 1;   // 0 once the highest handle is given
    // The handles a file gave what is kept without a stub: a block's begin
    // and end, the vertices and attributes a kept entity is made of.
    std::unordered_set<Adesk::UInt64> reserved;
    AcDbObjectId tables[kTableCount];
    AcDbObjectId namedObjects;
    // The handles a DXF file gave the begin and end of each block's
    // definition, kept so that saving again gives them the same ones.
    std::unordered_map<const AcDbStub*, std::pair<Adesk::UInt64, Adesk::UInt64>> blockEnds;
    // The handle a DXF file gives the default plot style ("Normal") when
    // the drawing has none of its own.
    Adesk::UInt64 plotStyleNormal = 0;
    std::deque<AppGroups> appGroups;   // what the stubs' kept point at
    void keep(AcDbStub* stub, AppGroups&& app)
    {
        appGroups.push_back(std::move(app));
        stub->kept = &appGroups.back();
    }
    // The header variables of a DXF file that the host does not set itself,
    // each a group 9 and its values, written back as they came.
    std::vector<DxfRawGroup> headerGroups;
    // The entities of model space by their extents, once something asked.
    hostcore::SpatialIndex index;
    bool indexed = false;
    AcDbStub* modelSpace = nullptr;   // found when the index is built
    bool shownStale = false;          // changed since the view last drew it
    bool modified = false;            // changed since it was read, made or saved
};

// What a proxy keeps of its original class and record.
struct AcDbProxyData {
    std::string className, dxfName, appName;
    int dwgVer = 0, maintVer = 0, proxyFlags = 0;
    bool isEntity = false;
    std::vector<Adesk::UInt8> rest;   // the record after the base class's fields
    // Read from a DXF file: the groups after the base class's, in place of
    // the DWG record.
    bool fromDxf = false;
    std::vector<DxfRawGroup> dxfGroups;
};

struct AcDbHostAccess {
    static AcDbStub* stub(const AcDbObject* pObj) { return pObj->m_stub; }
    static void bind(AcDbObject* pObj, AcDbStub* stub)
    {
        pObj->m_stub = stub;
        stub->object = pObj;
    }
    // Deletes an object the drawing owns, without touching its stub again.
    static void destroy(AcDbObject* pObj)
    {
        pObj->m_stub = nullptr;
        delete pObj;
    }
    static void setOwner(AcDbObject* pObj, AcDbObjectId owner) { pObj->m_ownerId = owner; }
    static AcDbProxyData* proxyData(AcDbObject* pObj);
    static const std::map<std::string, AcDbDictionary::Entry>& entries(const AcDbDictionary* pDict)
    {
        return pDict->m_entries;
    }
    static std::map<std::string, AcDbDictionary::Entry>& entries(AcDbDictionary* pDict) { return pDict->m_entries; }
    static std::vector<AcDbObjectId>& records(AcDbSymbolTable* pTable) { return pTable->m_records; }
    static std::vector<AcDbObjectId>& entities(AcDbBlockTableRecord* pBlock) { return pBlock->m_entities; }
    static AcDbObjectId& layout(AcDbBlockTableRecord* pBlock) { return pBlock->m_layout; }
};

namespace hostcore {
// The largest number a drawing holds, far enough from the largest double
// that an angle in degrees or a product of two is one still.
const double kLargestNumber = 1e300;
}  // namespace hostcore

// The host's DWG filer: reads a record from memory or appends to a buffer.
class DwgMemFiler : public AcDbDwgFiler {
public:
    // Reads [data, data + size), resolving handles in the drawing.
    DwgMemFiler(AcDbDatabase::Impl* db, const Adesk::UInt8* data, size_t size);
    // Appends to out; finish() trims it to what was written.
    DwgMemFiler(AcDbDatabase::Impl* db, std::string* out);
    size_t length() const { return m_len; }
    void finish() { m_out->resize(m_len); }

    size_t remaining() const { return m_end - m_at; }
    const Adesk::UInt8* cursor() const { return m_at; }
    // Takes n bytes without reading them; false (and the status set) when
    // fewer are left.
    bool skip(size_t n);

    Acad::ErrorStatus filerStatus() const override { return m_status; }
    void setFilerStatus(Acad::ErrorStatus es) override { m_status = es; }
    void resetFilerStatus() override { m_status = Acad::eOk; }
    AcDbDatabase* database() const override { return m_db ? m_db->self : nullptr; }

    Acad::ErrorStatus readInt8(Adesk::Int8* pVal) override { return get(pVal); }
    Acad::ErrorStatus writeInt8(Adesk::Int8 val) override { return put(val); }
    Acad::ErrorStatus readInt16(Adesk::Int16* pVal) override { return get(pVal); }
    Acad::ErrorStatus writeInt16(Adesk::Int16 val) override { return put(val); }
    Acad::ErrorStatus readInt32(Adesk::Int32* pVal) override { return get(pVal); }
    Acad::ErrorStatus writeInt32(Adesk::Int32 val) override { return put(val); }
    Acad::ErrorStatus readUInt8(Adesk::UInt8* pVal) override { return get(pVal); }
    Acad::ErrorStatus writeUInt8(Adesk::UInt8 val) override { return put(val); }
    Acad::ErrorStatus readUInt16(Adesk::UInt16* pVal) override { return get(pVal); }
    Acad::ErrorStatus writeUInt16(Adesk::UInt16 val) override { return put(val); }
    Acad::ErrorStatus readUInt32(Adesk::UInt32* pVal) override { return get(pVal); }
    Acad::ErrorStatus writeUInt32(Adesk::UInt32 val) override { return put(val); }
    Acad::ErrorStatus readBool(bool* pVal) override;
    Acad::ErrorStatus writeBool(bool val) override { return put((Adesk::UInt8)(val ? 1 : 0)); }
    Acad::ErrorStatus readDouble(double* pVal) override { return getReal(pVal); }
    Acad::ErrorStatus writeDouble(double val) override { return put(val); }
    Acad::ErrorStatus readString(char** pVal) override;
    Acad::ErrorStatus writeString(const char* pVal) override;
    Acad::ErrorStatus readBytes(void* pDest, Adesk::UInt32 len) override;
    Acad::ErrorStatus writeBytes(const void* pSrc, Adesk::UInt32 len) override;
    Acad::ErrorStatus readAcDbHandle(AcDbHandle* pVal) override;
    Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& val) override { return put(val.value()); }
    Acad::ErrorStatus readHardPointerId(AcDbObjectId* pVal) override;
    Acad::ErrorStatus writeHardPointerId(const AcDbObjectId& val) override;
    Acad::ErrorStatus readPoint2d(AcGePoint2d* pVal) override { return getReal(pVal); }
    Acad::ErrorStatus writePoint2d(const AcGePoint2d& val) override { return put(val); }
    Acad::ErrorStatus readPoint3d(AcGePoint3d* pVal) override { return getReal(pVal); }
    Acad::ErrorStatus writePoint3d(const AcGePoint3d& val) override { return put(val); }
    Acad::ErrorStatus readVector2d(AcGeVector2d* pVal) override { return getReal(pVal); }
    Acad::ErrorStatus writeVector2d(const AcGeVector2d& val) override { return put(val); }
    Acad::ErrorStatus readVector3d(AcGeVector3d* pVal) override { return getReal(pVal); }
    Acad::ErrorStatus writeVector3d(const AcGeVector3d& val) override { return put(val); }

private:
    template <class T> Acad::ErrorStatus get(T* pVal)
    {
        if (m_status == Acad::eOk && remaining() >= sizeof(T)) {
            memcpy(pVal, m_at, sizeof(T));
            m_at += sizeof(T);
            return Acad::eOk;
        }
        *pVal = T();
        return fail();
    }
    // A file with other numbers than a drawing holds is damaged.
    template <class T> Acad::ErrorStatus getReal(T* pVal)
    {
        static_assert(sizeof(T) % sizeof(double) == 0, "made of doubles");
        if (get(pVal) != Acad::eOk)
            return m_status;
        double d[sizeof(T) / sizeof(double)];
        memcpy(d, pVal, sizeof d);
        for (double x : d)
            if (!(x >= -hostcore::kLargestNumber && x <= hostcore::kLargestNumber)) {
                *pVal = T();
                return m_status = Acad::eDwgObjectImproperlyRead;
            }
        return Acad::eOk;
    }
    template <class T> Acad::ErrorStatus put(const T& val)
    {
        if (!m_out)
            return fail();
        room(sizeof(T));
        memcpy(&(*m_out)[m_len], &val, sizeof(T));
        m_len += sizeof(T);
        return m_status;
    }
    void room(size_t n)
    {
        if (m_len + n > m_out->size())
            m_out->resize(std::max(m_out->size() * 2, m_len + n + 4096));
    }
    Acad::ErrorStatus fail();

    AcDbDatabase::Impl* m_db;
    const Adesk::UInt8* m_at = nullptr;
    const Adesk::UInt8* m_end = nullptr;
    std::string* m_out = nullptr;
    size_t m_len = 0;
    Acad::ErrorStatus m_status = Acad::eOk;
};

// A field's getter and setter, each checking the open state.
#define DB_GETTER(CLASS, TYPE, GETTER, MEMBER) \
    TYPE CLASS::GETTER() const \
    { \
        assertReadEnabled(); \
        return MEMBER; \
    }
#define DB_FIELD(CLASS, TYPE, PARAM, GETTER, SETTER, MEMBER) \
    DB_GETTER(CLASS, TYPE, GETTER, MEMBER) \
    void CLASS::SETTER(PARAM value) \
    { \
        assertWriteEnabled(); \
        MEMBER = value; \
    }
// The same for a setter that reports a status.
#define DB_FIELD_ES(CLASS, TYPE, PARAM, GETTER, SETTER, MEMBER) \
    DB_GETTER(CLASS, TYPE, GETTER, MEMBER) \
    Acad::ErrorStatus CLASS::SETTER(PARAM value) \
    { \
        assertWriteEnabled(); \
        MEMBER = value; \
        return Acad::eOk; \
    }

// A class's DWG filing: the parent's fields first, then the class's own,
// each given as one expression.
#define DB_FILING(CLASS, PARENT, IN, OUT) \
    Acad::ErrorStatus CLASS::dwgInFields(AcDbDwgFiler* pFiler) \
    { \
        Acad::ErrorStatus es = PARENT::dwgInFields(pFiler); \
        if (es != Acad::eOk) \
            return es; \
        IN; \
        return pFiler->filerStatus(); \
    } \
    Acad::ErrorStatus CLASS::dwgOutFields(AcDbDwgFiler* pFiler) const \
    { \
        Acad::ErrorStatus es = PARENT::dwgOutFields(pFiler); \
        if (es != Acad::eOk) \
            return es; \
        OUT; \
        return pFiler->filerStatus(); \
    }

namespace hostcore {

// Adds a new object to the drawing under the owner with the next handle;
// it stays open for write.
AcDbObjectId addObject(AcDbDatabase::Impl* db, AcDbObject* pObj, AcDbObjectId owner);
// The object behind the id when it is of class T, without opening it.
template <class T> T* peekObject(AcDbObjectId id)
{
    AcDbStub* stub = id;
    return stub && stub->object ? T::cast(stub->object) : nullptr;
}
// Erased, or gone from the drawing.
inline bool isGone(AcDbObjectId id)
{
    AcDbStub* stub = id;
    return !stub || !stub->object || stub->erased;
}
// One of the line weights AcDb::LineWeight names.
inline bool isLineWeight(int w)
{
    static const short kWeights[] = { -3, -2, -1, 0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40,
                                      50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211 };
    for (short k : kWeights)
        if (w == k)
            return true;
    return false;
}
// Names and keys as the host matches them: ASCII letters without regard to
// case; the second byte of a double-byte character is taken as it is.
std::string foldName(const char* name);
bool sameName(const char* a, const char* b);
// Reads a string or a byte block (32-bit size, then the bytes) of the
// filer, growing only as far as the data goes.
void readText(AcDbDwgFiler* pFiler, std::string& text);
void readBlob(AcDbDwgFiler* pFiler, std::vector<Adesk::UInt8>& blob);
void writeBlob(AcDbDwgFiler* pFiler, const std::vector<Adesk::UInt8>& blob);
// The groups kept of an object the host does not model field by field (a
// proxy read from DXF, an xrecord): in DXF every group of the record, its
// handle, owner, layer and colour taken into the object and written from
// it; in DWG after the base class's fields.
Acad::ErrorStatus readKeptGroups(AcDbDxfFiler* pFiler, AcDbObject* pObj, std::vector<DxfRawGroup>& groups);
void writeKeptGroups(AcDbDxfFiler* pFiler, const AcDbObject* pObj, const std::vector<DxfRawGroup>& groups);
// Kept groups as they are, but for references to no object of the drawing.
void writeRawGroups(AcDbDxfFiler* pFiler, const std::vector<DxfRawGroup>& groups);
// The groups a DXF file gave the object beyond its class's; null when none.
const AppGroups* appGroupsOf(const AcDbObject* pObj);
bool fitsItsPlace(const AppGroups& app);
void readKeptGroups(AcDbDwgFiler* pFiler, std::vector<DxfRawGroup>& groups);
void writeKeptGroups(AcDbDwgFiler* pFiler, const std::vector<DxfRawGroup>& groups);
// Makes the database classes, so that files and modules find them by name.
void registerDatabase();
std::vector<AcDbDatabase*>& allDatabases();
// Adds what a drawing needs and lacks: the nine tables, the records every
// drawing has, the named objects dictionary; a new drawing is made so.
void completeDrawing(AcDbDatabase::Impl* db, bool namedObjects = true);
// The record of the table with this name, or a null id.
AcDbObjectId recordNamed(AcDbDatabase::Impl* db, TableKind kind, const char* name);

// Texts without control characters, and the type of a record (group 0)
// a proxy may be written as: no word of the file's own structure.
bool isPlainText(std::string_view text);
bool isRecordType(std::string_view type);

// Why a file could not be read, as the command line tells it.
struct ReadFailure {
    ReadFailure(Acad::ErrorStatus s = Acad::eOk, std::string r = std::string()) : status(s), reason(std::move(r)) {}
    Acad::ErrorStatus status;
    std::string reason;
    // What was mended in a file that was read, one line for each kind.
    std::vector<std::string> mends;
};
// The whole file, or false with the failure.
bool readWholeFile(const char* fileName, std::string& bytes, ReadFailure& failure);
// Writes the bytes to exactly this path, through a file beside it that
// replaces the old one only once complete.
Acad::ErrorStatus replaceFile(const char* fileName, const std::string& bytes);
// The class the host makes objects of under this name, or null for a proxy.
AcRxClass* liveClass(const std::string& name);
// One of the classes the host itself has (not a module's).
bool isOwnClass(const AcRxClass* c);
// Whether DXF files give one of the host's own objects for a record of this
// type and class: a kept record (a proxy) must not be of such a kind, or its
// .dxf would not read back as it.
bool dxfReadsAsHostObject(const std::string& type, const std::string& className, bool entity);
// ".dxf" paths are DXF files, every other path a drawing file of the host's.
bool isDxfPath(const char* fileName);
Acad::ErrorStatus readDxf(AcDbDatabase::Impl* db, const std::string& bytes, ReadFailure& failure);
Acad::ErrorStatus writeDxf(AcDbDatabase::Impl* db, std::string& out);

}  // namespace hostcore

#include "dxfimpl.h"
