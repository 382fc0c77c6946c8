// The host's .dwg files: its own binary format, every object filed through
// its class's dwgOutFields and dwgInFields.
//
// Layout (little-endian):
//   "KVDWG\r\n\x1a", u32 format version, u64 file size, u64 handle seed,
//   the handles of the nine symbol tables and of the named objects dictionary,
//   u32 object count, per object: u64 handle, u32 class index, u8 flags
//   (1: erased, 2: a proxy that keeps DXF groups, 4: the record starts with
//   the groups a DXF file gave the object beyond its class's, braces and
//   extended data; 8: and then the groups of its parts the host does not
//   model, a count and per part its marker, number and groups), u32 record
//   size, the record;
//   u32 class count, per class: name, DXF name, application name (strings),
//   i32 drawing version, i32 maintenance version, i32 proxy flags, u8 entity;
//   (from version 2) the header variables a DXF file gave the drawing, as
//   kept groups;
//   u32 CRC-32 of everything after the magic.
#include "dbimpl.h"

#include <string.h>
#include <algorithm>
#include <memory>
#include <unordered_set>

namespace {

const char kMagic[8] = { 'K', 'V', 'D', 'W', 'G', '\r', '\n', '\x1a' };
const Adesk::UInt32 kFormatVersion = 2;
const size_t kSizeAt = 12;
const size_t kObjectsAt = 112;
const size_t kCrcSize = 4;

class FileHandle {
public:
    explicit FileHandle(HANDLE h) : m_h(h) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool ok() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_h; }
    bool close()
    {
        bool closed = true;
        if (ok())
            closed = CloseHandle(m_h) != FALSE;
        m_h = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_h;
};

// CRC-32 (IEEE), eight bytes a step.
Adesk::UInt32 crc32(const Adesk::UInt8* data, size_t size)
{
    static const auto table = [] {
        std::vector<Adesk::UInt32> t(8 * 256);
        for (Adesk::UInt32 i = 0; i < 256; ++i) {
            Adesk::UInt32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        for (Adesk::UInt32 i = 0; i < 256; ++i)
            for (int k = 1; k < 8; ++k)
                t[k * 256 + i] = (t[(k - 1) * 256 + i] >> 8) ^ t[t[(k - 1) * 256 + i] & 0xFF];
        return t;
    }();
    const Adesk::UInt32* t = table.data();
    Adesk::UInt32 crc = 0xFFFFFFFFu;
    for (; size >= 8; size -= 8, data += 8) {
        Adesk::UInt32 lo, hi;
        memcpy(&lo, data, 4);
        memcpy(&hi, data + 4, 4);
        lo ^= crc;
        crc = t[7 * 256 + (lo & 0xFF)] ^ t[6 * 256 + ((lo >> 8) & 0xFF)] ^ t[5 * 256 + ((lo >> 16) & 0xFF)] ^
              t[4 * 256 + (lo >> 24)] ^ t[3 * 256 + (hi & 0xFF)] ^ t[2 * 256 + ((hi >> 8) & 0xFF)] ^
              t[1 * 256 + ((hi >> 16) & 0xFF)] ^ t[hi >> 24];
    }
    for (; size; --size, ++data)
        crc = t[(crc ^ *data) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

struct FileClass {
    std::string name, dxfName, appName;
    Adesk::Int32 dwgVer = 0, maintVer = 0, proxyFlags = 0;
    bool isEntity = false;
};

FileClass fileClassOf(AcDbObject* pObj)
{
    FileClass fc;
    if (AcDbProxyData* proxy = AcDbHostAccess::proxyData(pObj)) {
        fc.name = proxy->className;
        fc.dxfName = proxy->dxfName;
        fc.appName = proxy->appName;
        fc.dwgVer = proxy->dwgVer;
        fc.maintVer = proxy->maintVer;
        fc.proxyFlags = proxy->proxyFlags;
        fc.isEntity = proxy->isEntity;
        return fc;
    }
    AcRxClass* c = pObj->isA();
    fc.name = c->name();
    fc.dxfName = c->dxfName() ? c->dxfName() : "";
    fc.appName = c->appName() ? c->appName() : "";
    int maint = 0;
    fc.dwgVer = c->getClassVersion(maint);
    fc.maintVer = maint;
    fc.proxyFlags = c->proxyFlags();
    fc.isEntity = c->isDerivedFrom(AcDbEntity::desc());
    return fc;
}

template <class T> void patch(std::string& file, size_t at, T value) { memcpy(&file[at], &value, sizeof value); }

// Files every object of the drawing, in handle order.
Acad::ErrorStatus writeDrawing(AcDbDatabase::Impl* db, std::string& file)
{
    std::vector<AcDbStub*> order;
    order.reserve(db->stubs.size());
    for (AcDbStub& stub : db->stubs)
        if (stub.object)
            order.push_back(&stub);
    auto byHandle = [](const AcDbStub* a, const AcDbStub* b) { return a->handle < b->handle; };
    if (!std::is_sorted(order.begin(), order.end(), byHandle))
        std::sort(order.begin(), order.end(), byHandle);

    file.reserve(kObjectsAt + order.size() * 96);
    DwgMemFiler out(db, &file);
    out.writeBytes(kMagic, sizeof kMagic);
    out.writeUInt32(kFormatVersion);
    out.writeAcDbHandle(AcDbHandle());   // the file size, once known
    out.writeAcDbHandle(AcDbHandle(db->freeHandle()));
    for (const AcDbObjectId& id : db->tables)
        out.writeHardPointerId(id);
    out.writeHardPointerId(db->namedObjects);
    out.writeUInt32((Adesk::UInt32)order.size());

    std::vector<FileClass> classes;
    std::unordered_map<const AcRxClass*, Adesk::UInt32> byClass;
    std::unordered_map<std::string, Adesk::UInt32> byName;
    // Proxies share their class; they are told apart by their original one.
    const AcRxClass* proxyObject = AcDbProxyObject::desc();
    const AcRxClass* proxyEntity = AcDbProxyEntity::desc();
    for (AcDbStub* stub : order) {
        AcDbObject* pObj = stub->object;
        AcRxClass* c = pObj->isA();
        if (c == proxyObject || c == proxyEntity)
            c = nullptr;
        auto known = c ? byClass.find(c) : byClass.end();
        Adesk::UInt32 index;
        if (known != byClass.end()) {
            index = known->second;
        } else {
            FileClass fc = fileClassOf(pObj);
            // Classes that differ in anything are told apart (entities and
            // objects of one name, a proxy of one of the host's classes with
            // other flags), so that none is read back as another.
            auto named = byName.emplace(fc.name + '\n' + fc.dxfName + '\n' + fc.appName + '\n' +
                                            std::to_string(fc.dwgVer) + ' ' + std::to_string(fc.maintVer) + ' ' +
                                            std::to_string(fc.proxyFlags) + (fc.isEntity ? " 1" : " 0"),
                                        (Adesk::UInt32)classes.size());
            if (named.second)
                classes.push_back(fc);
            index = named.first->second;
            if (c)
                byClass.emplace(c, index);
        }
        AcDbProxyData* proxy = AcDbHostAccess::proxyData(pObj);
        const AppGroups* kept = hostcore::appGroupsOf(pObj);
        out.writeAcDbHandle(stub->handle);
        out.writeUInt32(index);
        out.writeUInt8((stub->erased ? 1 : 0) | (proxy && proxy->fromDxf ? 2 : 0) | (kept ? 4 : 0) |
                      (kept && !kept->parts.empty() ? 8 : 0));
        size_t sizeAt = out.length();
        out.writeUInt32(0);
        if (kept) {
            hostcore::writeKeptGroups(&out, kept->braces);
            hostcore::writeKeptGroups(&out, kept->xdata);
            if (!kept->parts.empty()) {
                out.writeUInt32((Adesk::UInt32)kept->parts.size());
                for (const AppGroups::Part& part : kept->parts) {
                    out.writeString(part.marker.c_str());
                    out.writeInt32(part.nth);
                    hostcore::writeKeptGroups(&out, part.groups);
                }
            }
        }
        Acad::ErrorStatus es;
        stub->filing = true;
        try {
            es = pObj->dwgOutFields(&out);
        } catch (...) {
            es = Acad::eFilerError;
        }
        stub->filing = false;
        if (es != Acad::eOk)
            return es;
        size_t recordSize = out.length() - sizeAt - 4;
        if (recordSize > 0xFFFFFFFFu)
            return Acad::eFilerError;
        patch(file, sizeAt, (Adesk::UInt32)recordSize);
    }

    out.writeUInt32((Adesk::UInt32)classes.size());
    for (const FileClass& fc : classes) {
        out.writeString(fc.name.c_str());
        out.writeString(fc.dxfName.c_str());
        out.writeString(fc.appName.c_str());
        out.writeInt32(fc.dwgVer);
        out.writeInt32(fc.maintVer);
        out.writeInt32(fc.proxyFlags);
        out.writeUInt8(fc.isEntity ? 1 : 0);
    }
    hostcore::writeKeptGroups(&out, db->headerGroups);
    out.finish();
    patch(file, kSizeAt, (Adesk::UInt64)(file.size() + kCrcSize));
    out.writeUInt32(crc32((const Adesk::UInt8*)file.data() + sizeof kMagic, file.size() - sizeof kMagic));
    out.finish();
    return out.filerStatus();
}

struct FileRecord {
    AcDbStub* stub;
    Adesk::UInt32 classIndex;
    bool erased;
    const Adesk::UInt8* data;
    Adesk::UInt32 size;
    bool dxfProxy;
    bool appGroups;
    bool parts;
};

using hostcore::ReadFailure;

const ReadFailure kCorrupt = { Acad::eDwgObjectImproperlyRead, "文件已损坏" };

Acad::ErrorStatus fileIn(AcDbDatabase::Impl* db, AcDbObject* pObj, const FileRecord& rec)
{
    AcDbHostAccess::bind(pObj, rec.stub);
    rec.stub->writer = true;
    DwgMemFiler in(db, rec.data, rec.size);
    // The kept groups come first: a class may end its record with what it
    // has only at times.
    AppGroups kept;
    if (rec.appGroups) {
        hostcore::readKeptGroups(&in, kept.braces);
        hostcore::readKeptGroups(&in, kept.xdata);
        Adesk::UInt32 parts = 0;
        if (rec.parts)
            in.readUInt32(&parts);
        for (Adesk::UInt32 i = 0; i < parts && in.filerStatus() == Acad::eOk; ++i) {
            AppGroups::Part part;
            Adesk::Int32 nth = 0;
            hostcore::readText(&in, part.marker);
            in.readInt32(&nth);
            part.nth = nth;
            hostcore::readKeptGroups(&in, part.groups);
            if (!hostcore::isPlainText(part.marker) || nth < 0)
                in.setFilerStatus(Acad::eDwgObjectImproperlyRead);
            kept.parts.push_back(std::move(part));
        }
        if (!hostcore::fitsItsPlace(kept))
            in.setFilerStatus(Acad::eDwgObjectImproperlyRead);
    }
    Acad::ErrorStatus es = in.filerStatus();
    try {
        if (es == Acad::eOk)
            es = pObj->dwgInFields(&in);
    } catch (...) {
        es = Acad::eDwgObjectImproperlyRead;
    }
    if (es == Acad::eOk)
        es = in.filerStatus();
    // A proxy, its class gone, keeps the class's fields alone.
    if (es == Acad::eOk && rec.appGroups && !AcDbHostAccess::proxyData(pObj))
        db->keep(rec.stub, std::move(kept));
    rec.stub->writer = false;
    if (es != Acad::eOk) {
        AcDbHostAccess::destroy(pObj);
        rec.stub->object = nullptr;
    }
    return es;
}

AcDbObject* newProxy(const FileClass& fc, bool fromDxf)
{
    AcDbObject* proxy = fc.isEntity ? (AcDbObject*)new AcDbProxyEntity : (AcDbObject*)new AcDbProxyObject;
    AcDbProxyData* data = AcDbHostAccess::proxyData(proxy);
    data->className = fc.name;
    data->dxfName = fc.dxfName;
    data->appName = fc.appName;
    data->dwgVer = fc.dwgVer;
    data->maintVer = fc.maintVer;
    data->proxyFlags = fc.proxyFlags;
    data->isEntity = fc.isEntity;
    data->fromDxf = fromDxf;
    return proxy;
}

Acad::ErrorStatus makeObject(AcDbDatabase::Impl* db, const FileRecord& rec, const FileClass& fc, AcRxClass* c)
{
    if (c && !rec.dxfProxy) {
        AcRxObject* made = nullptr;
        try {
            made = c->create();
        } catch (...) {
            made = nullptr;
        }
        AcDbObject* pObj = AcDbObject::cast(made);
        if (pObj) {
            Acad::ErrorStatus es = fileIn(db, pObj, rec);
            if (es != Acad::eMakeMeProxy)
                return es;
        } else {
            delete made;
        }
    }
    return fileIn(db, newProxy(fc, rec.dxfProxy), rec);
}

bool ownedBy(AcDbObjectId id, AcDbObjectId owner)
{
    AcDbStub* stub = id;
    return stub && stub->object && stub->object->ownerId() == owner;
}

template <class T> bool isA(AcDbObjectId id) { return hostcore::peekObject<T>(id) != nullptr; }

// A name a DXF file can give as it is: text of the system code page on one
// line.
bool isName(const std::string& text)
{
    if (!hostcore::isPlainText(text))
        return false;
    for (char c : text)
        if ((unsigned char)c >= 0x80)
            return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), (int)text.size(), nullptr, 0) > 0;
    return true;
}

// Every container holds objects of its kind that name it as owner, and the
// drawing's tables are what they claim to be, owned by nothing.
bool consistent(const AcDbDatabase::Impl* db)
{
    const AcDbObjectId* t = db->tables;
    bool tablesOk = (t[kBlockTable].isNull() || isA<AcDbBlockTable>(t[kBlockTable])) &&
                    (t[kLayerTable].isNull() || isA<AcDbLayerTable>(t[kLayerTable])) &&
                    (t[kTextStyleTable].isNull() || isA<AcDbTextStyleTable>(t[kTextStyleTable])) &&
                    (t[kLinetypeTable].isNull() || isA<AcDbLinetypeTable>(t[kLinetypeTable])) &&
                    (t[kViewTable].isNull() || isA<AcDbViewTable>(t[kViewTable])) &&
                    (t[kUcsTable].isNull() || isA<AcDbUCSTable>(t[kUcsTable])) &&
                    (t[kViewportTable].isNull() || isA<AcDbViewportTable>(t[kViewportTable])) &&
                    (t[kRegAppTable].isNull() || isA<AcDbRegAppTable>(t[kRegAppTable])) &&
                    (t[kDimStyleTable].isNull() || isA<AcDbDimStyleTable>(t[kDimStyleTable])) &&
                    (db->namedObjects.isNull() || isA<AcDbDictionary>(db->namedObjects));
    if (!tablesOk)
        return false;
    // They are owned by nothing: a DXF file has no place for another owner.
    for (int k = 0; k <= kTableCount; ++k) {
        AcDbObjectId id = k < kTableCount ? t[k] : db->namedObjects;
        if (!id.isNull() && !hostcore::peekObject<AcDbObject>(id)->ownerId().isNull())
            return false;
    }
    // An entity is listed by one block, once: by the one it names.
    std::unordered_set<const AcDbStub*> listed;
    for (const AcDbStub& stub : db->stubs) {
        AcDbObjectId self(const_cast<AcDbStub*>(&stub));
        if (auto* table = AcDbSymbolTable::cast(stub.object)) {
            AcRxClass* recordClass = table->recordClass();
            for (const AcDbObjectId& id : table->recordIds())
                if (!ownedBy(id, self) || !hostcore::peekObject<AcDbObject>(id)->isKindOf(recordClass))
                    return false;
        } else if (auto* block = AcDbBlockTableRecord::cast(stub.object)) {
            // A block is written under its name.
            const char* name = nullptr;
            block->getName(name);
            if (!name || !*name)
                return false;
            for (const AcDbObjectId& id : block->entityIds())
                if (!ownedBy(id, self) || !isA<AcDbEntity>(id) || !listed.insert((AcDbStub*)id).second)
                    return false;
        } else if (auto* dict = AcDbDictionary::cast(stub.object)) {
            for (const auto& entry : AcDbHostAccess::entries(dict))
                if (!ownedBy(entry.second.id, self))
                    return false;
        }
    }
    for (const AcDbStub& stub : db->stubs)
        if (auto* ent = AcDbEntity::cast(stub.object))
            if (isA<AcDbBlockTableRecord>(ent->ownerId()) && !listed.count(&stub))
                return false;
    return true;
}

// Reads the file's bytes into a new set of objects; nothing of the drawing
// is touched.
const ReadFailure* parseDrawing(AcDbDatabase::Impl* db, const std::string& file, std::vector<std::string>& mends)
{
    static const ReadFailure notDrawing = { Acad::eInvalidDwgVersion, "不是图形文件" };
    static const ReadFailure truncated = { Acad::eEndOfFile, "文件不完整" };
    static const ReadFailure badVersion = { Acad::eInvalidDwgVersion, "文件版本不受支持" };
    static const ReadFailure badCrc = { Acad::eDwgCRCDoesNotMatch, "文件已损坏" };

    const Adesk::UInt8* bytes = (const Adesk::UInt8*)file.data();
    if (file.size() < sizeof kMagic || memcmp(bytes, kMagic, sizeof kMagic) != 0)
        return &notDrawing;
    if (file.size() < kObjectsAt + kCrcSize)
        return &truncated;
    Adesk::UInt32 version;
    Adesk::UInt64 declaredSize;
    memcpy(&version, bytes + sizeof kMagic, sizeof version);
    memcpy(&declaredSize, bytes + kSizeAt, sizeof declaredSize);
    // Version 1 files are those without header variables.
    if (version != kFormatVersion && version != 1)
        return &badVersion;
    if (declaredSize > file.size())
        return &truncated;
    if (declaredSize < file.size())
        return &kCorrupt;
    Adesk::UInt32 crc;
    memcpy(&crc, bytes + file.size() - kCrcSize, sizeof crc);
    if (crc != crc32(bytes + sizeof kMagic, file.size() - sizeof kMagic - kCrcSize))
        return &badCrc;

    DwgMemFiler in(db, bytes + kSizeAt + 8, file.size() - kSizeAt - 8 - kCrcSize);
    AcDbHandle handseed;
    AcDbHandle refs[kTableCount + 1];
    in.readAcDbHandle(&handseed);
    for (AcDbHandle& h : refs)
        in.readAcDbHandle(&h);
    Adesk::UInt32 objectCount = 0;
    in.readUInt32(&objectCount);

    std::vector<FileRecord> records;
    records.reserve(std::min<size_t>(objectCount, in.remaining() / 17));
    db->byHandle.reserve(records.capacity());
    for (Adesk::UInt32 i = 0; i < objectCount && in.filerStatus() == Acad::eOk; ++i) {
        AcDbHandle h;
        FileRecord rec{};
        Adesk::UInt8 flags = 0;
        in.readAcDbHandle(&h);
        in.readUInt32(&rec.classIndex);
        in.readUInt8(&flags);
        in.readUInt32(&rec.size);
        rec.data = in.cursor();
        if (!in.skip(rec.size))
            break;
        if (h.isNull() || db->find(h.value()))
            return &kCorrupt;
        rec.stub = db->newStub(h);
        rec.erased = (flags & 1) != 0;
        rec.dxfProxy = (flags & 2) != 0;
        rec.appGroups = (flags & 4) != 0;
        rec.parts = (flags & 8) != 0;
        records.push_back(rec);
    }

    Adesk::UInt32 classCount = 0;
    in.readUInt32(&classCount);
    std::vector<FileClass> classes;
    for (Adesk::UInt32 i = 0; i < classCount && in.filerStatus() == Acad::eOk; ++i) {
        FileClass fc;
        Adesk::UInt8 isEntity = 0;
        hostcore::readText(&in, fc.name);
        hostcore::readText(&in, fc.dxfName);
        hostcore::readText(&in, fc.appName);
        in.readInt32(&fc.dwgVer);
        in.readInt32(&fc.maintVer);
        in.readInt32(&fc.proxyFlags);
        in.readUInt8(&isEntity);
        fc.isEntity = isEntity != 0;
        // The names go into DXF files as they are; the DXF name is a
        // record's type there.
        if (!isName(fc.name) || !isName(fc.appName) || !(fc.dxfName.empty() || hostcore::isRecordType(fc.dxfName)))
            return &kCorrupt;
        classes.push_back(fc);
    }
    if (version >= 2)
        hostcore::readKeptGroups(&in, db->headerGroups);
    // Variables, each led by its name, and nothing that ends a section.
    for (const DxfRawGroup& g : db->headerGroups)
        if (g.code == 0 || (&g == &db->headerGroups[0] && g.code != AcDb::kDxfHeaderId))
            return &kCorrupt;
    if (in.filerStatus() != Acad::eOk || in.remaining() != 0)
        return &kCorrupt;

    // Past the highest handle new objects take the free ones (freeHandle).
    if (db->handseed != 0)
        db->handseed = std::max(db->handseed, handseed.value());
    for (int k = 0; k < kTableCount; ++k)
        db->tables[k] = AcDbObjectId(db->find(refs[k].value()));
    db->namedObjects = AcDbObjectId(db->find(refs[kTableCount].value()));
    if (db->namedObjects.isNull() && !refs[kTableCount].isNull())
        return &kCorrupt;
    for (int k = 0; k < kTableCount; ++k)
        if (db->tables[k].isNull() && !refs[k].isNull())
            return &kCorrupt;

    std::vector<AcRxClass*> live;
    for (const FileClass& fc : classes)
        live.push_back(hostcore::liveClass(fc.name));
    for (const FileRecord& rec : records) {
        if (rec.classIndex >= classes.size())
            return &kCorrupt;
        // A record kept from DXF is written back under its class's name,
        // and read back from there as it is kept.
        const FileClass& fc = classes[rec.classIndex];
        if (rec.dxfProxy && (!hostcore::isRecordType(fc.dxfName) ||
                             hostcore::dxfReadsAsHostObject(fc.dxfName, fc.name, fc.isEntity)))
            return &kCorrupt;
        if (makeObject(db, rec, fc, live[rec.classIndex]) != Acad::eOk)
            return &kCorrupt;
        rec.stub->erased = rec.erased;
    }
    // The drawing's tables and named objects dictionary are never erased
    // (a .dxf would go without them): one the file marks so is kept.
    int restored = 0;
    for (int k = 0; k <= kTableCount; ++k) {
        AcDbStub* stub = k < kTableCount ? db->tables[k] : db->namedObjects;
        if (stub && stub->erased) {
            stub->erased = false;
            ++restored;
        }
    }
    if (restored)
        mends.push_back(std::to_string(restored) + " 个标为已删除的表或命名对象字典已恢复");
    if (!consistent(db))
        return &kCorrupt;
    // What every drawing has and this one lacks is made, as for DXF.
    size_t objects = db->stubs.size();
    hostcore::completeDrawing(db);
    if (db->stubs.size() != objects)
        mends.push_back(std::to_string(db->stubs.size() - objects) + " 个缺少的表、记录或字典已创建");
    return nullptr;
}

}  // namespace

void hostcore::classLeaving(AcRxClass* pClass)
{
    for (AcDbDatabase* db : hostcore::allDatabases()) {
        for (AcDbStub& stub : db->impl()->stubs) {
            AcDbObject* pObj = stub.object;
            AcRxClass* c = pObj ? pObj->isA() : nullptr;
            if (!c || !c->isDerivedFrom(pClass) || AcDbHostAccess::proxyData(pObj))
                continue;
            FileClass fc = fileClassOf(pObj);
            std::string record;
            DwgMemFiler out(db->impl(), &record);
            Acad::ErrorStatus es;
            bool filing = stub.filing;
            stub.filing = true;
            try {
                es = pObj->dwgOutFields(&out);
            } catch (...) {
                es = Acad::eFilerError;
            }
            stub.filing = filing;
            out.finish();
            Adesk::UInt16 readers = stub.readers;
            bool writer = stub.writer;
            AcDbHostAccess::destroy(pObj);
            stub.object = nullptr;
            // An object that cannot file itself out is lost rather than
            // left behind its code.
            if (es == Acad::eOk) {
                FileRecord rec{ &stub, 0, stub.erased, (const Adesk::UInt8*)record.data(), (Adesk::UInt32)record.size(),
                                false };
                fileIn(db->impl(), newProxy(fc, false), rec);
            }
            stub.readers = readers;
            stub.writer = writer;
        }
    }
}

AcRxClass* hostcore::liveClass(const std::string& name)
{
    AcRxObject* found = acrxClassDictionary->at(name.c_str());
    AcRxClass* c = found && found->isKindOf(AcRxClass::desc()) ? static_cast<AcRxClass*>(found) : nullptr;
    if (!c || !c->constructor() || !c->isDerivedFrom(AcDbObject::desc()))
        return nullptr;
    return c;
}

bool hostcore::readWholeFile(const char* fileName, std::string& bytes, ReadFailure& failure)
{
    FileHandle f(CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr));
    if (!f.ok()) {
        DWORD err = GetLastError();
        failure = err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND
                      ? ReadFailure{ Acad::eFileNotFound, "文件不存在" }
                      : ReadFailure{ Acad::eFileAccessErr, "无法打开文件" };
        return false;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(f.get(), &size)) {
        failure = { Acad::eFileAccessErr, "无法打开文件" };
        return false;
    }
    if (size.QuadPart > 0x40000000) {
        failure = { Acad::eOutOfMemory, "文件过大" };
        return false;
    }
    bytes.resize((size_t)size.QuadPart);
    size_t at = 0;
    while (at < bytes.size()) {
        DWORD got = 0;
        DWORD want = (DWORD)std::min<size_t>(bytes.size() - at, 1 << 24);
        if (!ReadFile(f.get(), &bytes[at], want, &got, nullptr) || got == 0) {
            failure = { Acad::eFileAccessErr, "无法打开文件" };
            return false;
        }
        at += got;
    }
    return true;
}

// Written beside the target first, so a failed save leaves the old file as
// it was.
Acad::ErrorStatus hostcore::replaceFile(const char* fileName, const std::string& bytes)
{
    std::string temp = std::string(fileName) + ".kvsave";
    FileHandle f(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.ok())
        return Acad::eFileAccessErr;
    DWORD written = 0;
    bool ok = WriteFile(f.get(), bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size();
    ok = f.close() && ok;
    if (!ok || !MoveFileExA(temp.c_str(), fileName, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temp.c_str());
        return Acad::eFileSystemErr;
    }
    return Acad::eOk;
}

bool hostcore::isDxfPath(const char* fileName)
{
    size_t n = fileName ? strlen(fileName) : 0;
    return n >= 4 && _stricmp(fileName + n - 4, ".dxf") == 0;
}

namespace {

using Writer = Acad::ErrorStatus (*)(AcDbDatabase::Impl*, std::string&);
using Parser = Acad::ErrorStatus (*)(AcDbDatabase::Impl*, const std::string&, ReadFailure&);

Acad::ErrorStatus writeDrawingFile(AcDbDatabase::Impl* db, const char* fileName, Writer write)
{
    if (!fileName || !*fileName)
        return Acad::eInvalidInput;
    try {
        std::string file;
        Acad::ErrorStatus es = write(db, file);
        return es == Acad::eOk ? hostcore::replaceFile(fileName, file) : es;
    } catch (const std::bad_alloc&) {
        return Acad::eOutOfMemory;
    }
}

Acad::ErrorStatus parseDwg(AcDbDatabase::Impl* db, const std::string& bytes, ReadFailure& failure)
{
    const ReadFailure* f = parseDrawing(db, bytes, failure.mends);
    if (!f)
        return Acad::eOk;
    failure = *f;
    return f->status;
}

// Reads the file into a new set of objects, which replace the drawing's
// only when the whole file has been read.
Acad::ErrorStatus readDrawingFile(AcDbDatabase* self, AcDbDatabase::Impl*& impl, const char* fileName, Parser parse)
{
    if (!fileName || !*fileName)
        return Acad::eInvalidInput;
    ReadFailure failure{ Acad::eOk, "" };
    try {
        std::string bytes;
        if (impl->anyOpen()) {
            failure = { Acad::eOtherObjectsBusy, "图形中有对象处于打开状态" };
        } else if (hostcore::readWholeFile(fileName, bytes, failure)) {
            // While it is read the new set is the drawing's, so that what
            // the reader adds through the objects' own calls lands in it.
            std::unique_ptr<AcDbDatabase::Impl> read(new AcDbDatabase::Impl(self));
            AcDbDatabase::Impl* old = impl;
            impl = read.get();
            Acad::ErrorStatus es = Acad::eOutOfMemory;
            try {
                es = parse(read.get(), bytes, failure);
            } catch (const std::bad_alloc&) {
                impl = old;
                throw;
            }
            impl = old;
            if (es == Acad::eOk) {
                delete impl;
                impl = read.release();
                for (const std::string& mend : failure.mends)
                    acutPrintf("\n已修复图形文件 %s: %s。", fileName, mend.c_str());
                return Acad::eOk;
            }
        }
    } catch (const std::bad_alloc&) {
        failure = { Acad::eOutOfMemory, "内存不足" };
    }
    acutPrintf("\n无法读取图形文件 %s: %s。", fileName, failure.reason.c_str());
    return failure.status;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::saveAs(const char* fileName)
{
    return writeDrawingFile(m_impl, fileName, hostcore::isDxfPath(fileName) ? hostcore::writeDxf : writeDrawing);
}

Acad::ErrorStatus AcDbDatabase::readDwgFile(const char* fileName)
{
    return readDrawingFile(this, m_impl, fileName, hostcore::isDxfPath(fileName) ? hostcore::readDxf : parseDwg);
}

Acad::ErrorStatus AcDbDatabase::dxfOut(const char* fileName)
{
    return writeDrawingFile(m_impl, fileName, hostcore::writeDxf);
}

Acad::ErrorStatus AcDbDatabase::dxfIn(const char* fileName)
{
    return readDrawingFile(this, m_impl, fileName, hostcore::readDxf);
}
