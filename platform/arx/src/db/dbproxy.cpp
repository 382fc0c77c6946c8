// Proxies: of a DWG record the base class's fields are read as usual and
// the rest of the bytes kept; of a DXF record every group is kept, in its
// order. Either is written back unchanged.
#include "dbimpl.h"

ACRX_HOST_MEMBERS(AcDbProxyObject, AcDbObject)
ACRX_HOST_MEMBERS(AcDbProxyEntity, AcDbEntity)

namespace {

// A proxy read from a DXF file keeps its groups in its DWG record: the
// file marks such records, so they are read back as proxies again.
void readRest(AcDbDwgFiler* pFiler, AcDbProxyData* data)
{
    data->rest.clear();
    data->dxfGroups.clear();
    auto* mem = dynamic_cast<DwgMemFiler*>(pFiler);
    if (!mem || pFiler->filerStatus() != Acad::eOk)
        return;
    if (!data->fromDxf) {
        data->rest.assign(mem->cursor(), mem->cursor() + mem->remaining());
        mem->skip(mem->remaining());
        return;
    }
    hostcore::readKeptGroups(pFiler, data->dxfGroups);
}

void writeRest(AcDbDwgFiler* pFiler, const AcDbProxyData* data)
{
    if (!data->fromDxf) {
        pFiler->writeBytes(data->rest.data(), (Adesk::UInt32)data->rest.size());
        return;
    }
    hostcore::writeKeptGroups(pFiler, data->dxfGroups);
}

}  // namespace

void hostcore::readKeptGroups(AcDbDwgFiler* pFiler, std::vector<DxfRawGroup>& groups)
{
    groups.clear();
    Adesk::UInt32 n = 0;
    pFiler->readUInt32(&n);
    std::vector<Adesk::UInt8> text;
    hostcore::KeptGroupCheck check;
    for (Adesk::UInt32 i = 0; i < n && pFiler->filerStatus() == Acad::eOk; ++i) {
        DxfRawGroup g;
        pFiler->readInt16(&g.code);
        // A text as long as it is, control characters included.
        hostcore::readBlob(pFiler, text);
        g.text.assign(text.begin(), text.end());
        if (pFiler->filerStatus() == Acad::eOk && !check.fits(g.code, g.text)) {
            pFiler->setFilerStatus(Acad::eDwgObjectImproperlyRead);
            break;
        }
        groups.push_back(std::move(g));
    }
}

void hostcore::writeKeptGroups(AcDbDwgFiler* pFiler, const std::vector<DxfRawGroup>& groups)
{
    pFiler->writeUInt32((Adesk::UInt32)groups.size());
    for (const DxfRawGroup& g : groups) {
        pFiler->writeInt16(g.code);
        pFiler->writeUInt32((Adesk::UInt32)g.text.size());
        pFiler->writeBytes(g.text.data(), (Adesk::UInt32)g.text.size());
    }
}

namespace {

// Where the groups the host keeps in the object itself sit among a DXF
// proxy's groups: its handle and owner before its first subclass marker,
// an entity's layer and colour in its AcDbEntity part (anywhere in a
// record without markers, as R12 writes them). The groups of a complex
// entity's vertices or attributes, after the first group 0, are its own.
struct ProxySlots {
    int handle = -1, owner = -1, layer = -1, color = -1;
};

ProxySlots slotsOf(const std::vector<DxfRawGroup>& groups, bool entity)
{
    ProxySlots s;
    bool marked = false;
    for (const DxfRawGroup& g : groups) {
        if (g.code == 0)
            break;
        if (g.code == AcDb::kDxfSubclass)
            marked = true;
    }
    int part = 0, braces = 0;
    for (int i = 0; i < (int)groups.size(); ++i) {
        const DxfRawGroup& g = groups[i];
        if (g.code == 0)
            break;
        if (g.code == AcDb::kDxfSubclass) {
            part = g.text == "AcDbEntity" ? 1 : 2;
            continue;
        }
        if (g.code == AcDb::kDxfControlString && part == 0) {
            braces += !g.text.empty() && g.text[0] == '{' ? 1 : braces > 0 ? -1 : 0;
            continue;
        }
        if (braces)
            continue;
        if (part == 0 && g.code == AcDb::kDxfHandle && s.handle < 0)
            s.handle = i;
        else if (part == 0 && g.code == AcDb::kDxfSoftPointerId && s.owner < 0)
            s.owner = i;
        else if (entity && (part == 1 || (!marked && part == 0))) {
            if (g.code == AcDb::kDxfLayerName && s.layer < 0)
                s.layer = i;
            else if (g.code == AcDb::kDxfColor && s.color < 0)
                s.color = i;
        }
    }
    return s;
}

}  // namespace

// Reads every group of the record: the handle, owner, layer and colour
// into the object as for modelled objects, all of them into the list.
Acad::ErrorStatus hostcore::readKeptGroups(AcDbDxfFiler* pFiler, AcDbObject* pObj, std::vector<DxfRawGroup>& groups)
{
    auto* mem = dynamic_cast<DxfMemFiler*>(pFiler);
    if (!mem)
        return pObj->AcDbObject::dxfInFields(pFiler);
    mem->takeRest(groups);
    // One record, one handle ahead of its first marker, where readers look
    // for it: they would take a second for the record's own, and a 105 (a
    // dimension style's handle, which a kept record's is not) beside the
    // one it is given. (A class's data may hold a group 5 of its own; the
    // records a complex entity keeps after its own, its vertices or
    // attributes, have theirs.)
    int handles = 0;
    bool dimStyleHandle = false;
    for (const DxfRawGroup& g : groups) {
        if (g.code == 0 || g.code == AcDb::kDxfSubclass)
            break;
        handles += g.code == AcDb::kDxfHandle;
        dimStyleHandle = dimStyleHandle || g.code == AcDb::kDxfDimStyleHandle;
    }
    if (handles > 1 || dimStyleHandle)
        return pFiler->setError(Acad::eInvalidDxfCode, "句柄无效");
    ProxySlots s = slotsOf(groups, AcDbEntity::cast(pObj) != nullptr);
    Adesk::UInt64 h = 0;
    if (s.owner >= 0 && hostcore::parseHandle(groups[s.owner].text, h) && h)
        if (AcDbStub* stub = mem->impl()->find(h))
            AcDbHostAccess::setOwner(pObj, AcDbObjectId(stub));
    if (auto* ent = AcDbEntity::cast(pObj)) {
        if (s.layer >= 0)
            ent->setLayer(mem->layerNamed(groups[s.layer].text.c_str()));
        Adesk::Int64 color = 0;
        if (s.color >= 0) {
            if (!hostcore::parseInt(groups[s.color].text, color) || color < 0 || color > 256 ||
                ent->setColorIndex((Adesk::UInt16)color) != Acad::eOk)
                return pFiler->setError(Acad::eInvalidDxfCode, "颜色号 %s 无效", groups[s.color].text.c_str());
        }
    }
    return pFiler->filerStatus();
}

namespace {

// A reference to no object of the drawing (one of a part of the file the
// host does not read, a block's begin or end marker, an erased object):
// written as none, so that every handle the file names is in it.
bool namesNothing(DxfMemFiler* mem, const DxfRawGroup& g)
{
    hostcore::DxfKind kind = hostcore::dxfKind(g.code);
    if ((kind != hostcore::DxfKind::Id && kind != hostcore::DxfKind::Handle) || g.code == AcDb::kDxfHandle ||
        g.code == AcDb::kDxfDimStyleHandle)
        return false;
    Adesk::UInt64 h = 0;
    if (!hostcore::parseHandle(g.text, h) || h == 0)
        return false;
    AcDbStub* stub = mem->impl()->find(h);
    return !stub || hostcore::isGone(AcDbObjectId(stub));
}

void writeRawGroup(DxfMemFiler* mem, const DxfRawGroup& g)
{
    mem->writeGroup(g.code, namesNothing(mem, g) ? std::string_view("0") : std::string_view(g.text));
}

// The kinds of entity an AutoCAD 2000 file has without a class of the
// CLASSES section.
bool isR2000Entity(const std::string& type)
{
    static const char* const kKinds[] = { "3DFACE", "3DSOLID", "ACAD_PROXY_ENTITY", "ARC", "ATTDEF", "ATTRIB",
                                          "BODY", "CIRCLE", "DIMENSION", "ELLIPSE", "HATCH", "IMAGE", "INSERT",
                                          "LEADER", "LINE", "LWPOLYLINE", "MLINE", "MTEXT", "OLE2FRAME",
                                          "OLEFRAME", "POINT", "POLYLINE", "RAY", "REGION", "SEQEND", "SHAPE",
                                          "SOLID", "SPLINE", "TEXT", "TOLERANCE", "TRACE", "VERTEX", "VIEWPORT",
                                          "XLINE" };
    for (const char* k : kKinds)
        if (type == k)
            return true;
    return false;
}

// Where an entity kept from a file without subclass markers gets the
// marker of its entity part: other readers take a record of a kind they
// do not know for an entity by that marker alone (REPEAT, ENDREP and the
// like of R10 have none). -1 where it needs none.
int entityMarkerAt(const AcDbObject* pObj, const std::vector<DxfRawGroup>& groups, const ProxySlots& s)
{
    auto* data = AcDbHostAccess::proxyData(const_cast<AcDbObject*>(pObj));
    if (!data || !data->isEntity || !data->className.empty() || isR2000Entity(data->dxfName))
        return -1;
    int at = (int)groups.size(), braces = 0;
    // Not before the handle and owner, which a reader looks for ahead of
    // the first marker.
    const int after = std::max(s.handle, s.owner) + 1;
    for (int i = 0; i < (int)groups.size(); ++i) {
        const DxfRawGroup& g = groups[i];
        if (g.code == AcDb::kDxfSubclass || g.code == 0)
            return g.code == 0 ? std::max(std::min(at, i), after) : -1;
        if (g.code == AcDb::kDxfControlString) {
            braces += !g.text.empty() && g.text[0] == '{' ? 1 : braces > 0 ? -1 : 0;
            continue;
        }
        if (at == (int)groups.size() && !braces && i >= after)
            at = i;
    }
    return at;
}

}  // namespace

// Writes the groups back in their order, with the handle, owner, layer and
// colour the object has now; a record that came without handle or owner
// gets them first.
void hostcore::writeKeptGroups(AcDbDxfFiler* pFiler, const AcDbObject* pObj, const std::vector<DxfRawGroup>& groups)
{
    auto* mem = dynamic_cast<DxfMemFiler*>(pFiler);
    if (!mem)
        return;
    ProxySlots s = slotsOf(groups, AcDbEntity::cast(pObj) != nullptr);
    AcDbHandle handle;
    pObj->getAcDbHandle(handle);
    if (s.handle < 0) {
        mem->writeItem(AcDb::kDxfHandle, handle);
        if (s.owner < 0)
            mem->writeItem(AcDb::kDxfSoftPointerId, pObj->ownerId());
    }
    const auto* ent = AcDbEntity::cast(pObj);
    const int marker = entityMarkerAt(pObj, groups, s);
    for (int i = 0; i < (int)groups.size(); ++i) {
        if (i == marker)
            mem->writeItem(AcDb::kDxfSubclass, "AcDbEntity");
        if (i == s.handle) {
            mem->writeItem(AcDb::kDxfHandle, handle);
            if (s.owner < 0)
                mem->writeItem(AcDb::kDxfSoftPointerId, pObj->ownerId());
        } else if (i == s.owner) {
            mem->writeItem(AcDb::kDxfSoftPointerId, pObj->ownerId());
        } else if (i == s.layer && ent) {
            const char* name = nullptr;
            if (auto* layer = hostcore::peekObject<AcDbLayerTableRecord>(ent->layerId()))
                layer->getName(name);
            mem->writeItem(AcDb::kDxfLayerName, name && *name ? name : "0");
        } else if (i == s.color && ent) {
            mem->writeItem(AcDb::kDxfColor, (Adesk::Int16)ent->colorIndex());
        } else {
            writeRawGroup(mem, groups[i]);
        }
    }
    if (marker == (int)groups.size())
        mem->writeItem(AcDb::kDxfSubclass, "AcDbEntity");
}

void hostcore::writeRawGroups(AcDbDxfFiler* pFiler, const std::vector<DxfRawGroup>& groups)
{
    if (auto* mem = dynamic_cast<DxfMemFiler*>(pFiler))
        for (const DxfRawGroup& g : groups)
            writeRawGroup(mem, g);
}

// Kept groups that go back where they came from without breaking their
// record: no record type, handle or subclass marker among them, and
// extended data that is only extended data.
bool hostcore::fitsItsPlace(const AppGroups& app)
{
    auto inside = [](const std::vector<DxfRawGroup>& groups) {
        for (const DxfRawGroup& g : groups)
            if (g.code == 0 || g.code == AcDb::kDxfHandle || g.code == AcDb::kDxfDimStyleHandle ||
                g.code == AcDb::kDxfSubclass || g.code >= 1000)
                return false;
        return true;
    };
    for (const DxfRawGroup& g : app.xdata)
        if (g.code < 1000)
            return false;
    // A part's marker is a line of its own in a DXF file and a name in a
    // .dwg one.
    for (const AppGroups::Part& part : app.parts)
        if (part.marker.empty() || !hostcore::isPlainText(part.marker) || !inside(part.groups))
            return false;
    return inside(app.braces);
}

const AppGroups* hostcore::appGroupsOf(const AcDbObject* pObj)
{
    // A proxy keeps them among its own.
    AcDbStub* stub = AcDbHostAccess::stub(pObj);
    if (!stub || AcDbHostAccess::proxyData(const_cast<AcDbObject*>(pObj)))
        return nullptr;
    return stub->kept;
}

namespace {

// A proxy of a DWG record goes into a DXF file as DXF keeps such proxies:
// its class's number and the record's bytes.
void writeDxfRest(AcDbDxfFiler* pFiler, const AcDbProxyData* data)
{
    auto* mem = dynamic_cast<DxfMemFiler*>(pFiler);
    pFiler->writeItem(AcDb::kDxfSubclass, data->isEntity ? "AcDbProxyEntity" : "AcDbProxyObject");
    pFiler->writeItem(AcDb::kDxfInt32, (Adesk::Int32)(data->isEntity ? 498 : 499));
    pFiler->writeItem((AcDb::DxfCode)91, (Adesk::Int32)(mem ? mem->classNumber(data->className) : 0));
    if (data->isEntity)
        pFiler->writeItem((AcDb::DxfCode)92, (Adesk::Int32)0);
    pFiler->writeItem((AcDb::DxfCode)93, (Adesk::Int32)(data->rest.size() * 8));
    for (size_t at = 0; at < data->rest.size(); at += 127)
        pFiler->writeItem(AcDb::kDxfBinaryChunk, &data->rest[at],
                          (Adesk::UInt32)std::min<size_t>(127, data->rest.size() - at));
    pFiler->writeItem((AcDb::DxfCode)94, (Adesk::Int32)0);
    // Two 16-bit words; a .dwg file's class may give wider numbers.
    pFiler->writeItem((AcDb::DxfCode)95, (Adesk::Int32)(((Adesk::UInt32)data->dwgVer & 0xFFFF) |
                                                        ((Adesk::UInt32)data->maintVer << 16)));
    pFiler->writeItem((AcDb::DxfCode)70, (Adesk::Int16)0);
}

}  // namespace

AcDbProxyData* AcDbHostAccess::proxyData(AcDbObject* pObj)
{
    if (auto* p = AcDbProxyObject::cast(pObj))
        return p->m_data;
    if (auto* p = AcDbProxyEntity::cast(pObj))
        return p->m_data;
    return nullptr;
}

#define PROXY_MEMBERS(CLASS, BASE) \
    CLASS::CLASS() : m_data(new AcDbProxyData) {} \
    CLASS::~CLASS() { delete m_data; } \
    int CLASS::proxyFlags() const { return m_data->proxyFlags; } \
    const char* CLASS::originalClassName() const { return m_data->className.c_str(); } \
    const char* CLASS::originalDxfName() const { return m_data->dxfName.c_str(); } \
    const char* CLASS::originalAppName() const { return m_data->appName.c_str(); } \
    Acad::ErrorStatus CLASS::dwgInFields(AcDbDwgFiler* pFiler) \
    { \
        Acad::ErrorStatus es = BASE::dwgInFields(pFiler); \
        if (es != Acad::eOk) \
            return es; \
        readRest(pFiler, m_data); \
        return pFiler->filerStatus(); \
    } \
    Acad::ErrorStatus CLASS::dwgOutFields(AcDbDwgFiler* pFiler) const \
    { \
        Acad::ErrorStatus es = BASE::dwgOutFields(pFiler); \
        if (es != Acad::eOk) \
            return es; \
        writeRest(pFiler, m_data); \
        return pFiler->filerStatus(); \
    } \
    Acad::ErrorStatus CLASS::dxfInFields(AcDbDxfFiler* pFiler) \
    { \
        assertWriteEnabled(); \
        m_data->rest.clear(); \
        m_data->fromDxf = true; \
        return hostcore::readKeptGroups(pFiler, this, m_data->dxfGroups); \
    } \
    Acad::ErrorStatus CLASS::dxfOutFields(AcDbDxfFiler* pFiler) const \
    { \
        assertReadEnabled(); \
        if (m_data->fromDxf) { \
            hostcore::writeKeptGroups(pFiler, this, m_data->dxfGroups); \
            return pFiler->filerStatus(); \
        } \
        Acad::ErrorStatus es = BASE::dxfOutFields(pFiler); \
        if (es != Acad::eOk) \
            return es; \
        writeDxfRest(pFiler, m_data); \
        return pFiler->filerStatus(); \
    }

PROXY_MEMBERS(AcDbProxyObject, AcDbObject)
PROXY_MEMBERS(AcDbProxyEntity, AcDbEntity)
