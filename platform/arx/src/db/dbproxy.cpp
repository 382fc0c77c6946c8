// Proxies: the base class's fields are read as usual, the rest of the
// record (the DWG bytes or the DXF groups) is kept as it was and written
// back unchanged.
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
    Adesk::UInt32 n = 0;
    pFiler->readUInt32(&n);
    for (Adesk::UInt32 i = 0; i < n && pFiler->filerStatus() == Acad::eOk; ++i) {
        DxfRawGroup g;
        pFiler->readInt16(&g.code);
        hostcore::readText(pFiler, g.text);
        data->dxfGroups.push_back(std::move(g));
    }
}

void writeRest(AcDbDwgFiler* pFiler, const AcDbProxyData* data)
{
    if (!data->fromDxf) {
        pFiler->writeBytes(data->rest.data(), (Adesk::UInt32)data->rest.size());
        return;
    }
    pFiler->writeUInt32((Adesk::UInt32)data->dxfGroups.size());
    for (const DxfRawGroup& g : data->dxfGroups) {
        pFiler->writeInt16(g.code);
        pFiler->writeString(g.text.c_str());
    }
}

void readDxfRest(AcDbDxfFiler* pFiler, AcDbProxyData* data)
{
    data->rest.clear();
    data->fromDxf = true;
    if (auto* mem = dynamic_cast<DxfMemFiler*>(pFiler))
        mem->takeRest(data->dxfGroups);
}

// A proxy of a DWG record goes into a DXF file as DXF keeps such proxies:
// its class's number and the record's bytes.
void writeDxfRest(AcDbDxfFiler* pFiler, const AcDbProxyData* data)
{
    auto* mem = dynamic_cast<DxfMemFiler*>(pFiler);
    if (data->fromDxf) {
        if (mem)
            for (const DxfRawGroup& g : data->dxfGroups)
                mem->writeRaw(g.code, g.text);
        return;
    }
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
    pFiler->writeItem((AcDb::DxfCode)95, (Adesk::Int32)(data->dwgVer | (data->maintVer << 16)));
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
        Acad::ErrorStatus es = BASE::dxfInFields(pFiler); \
        if (es != Acad::eOk) \
            return es; \
        readDxfRest(pFiler, m_data); \
        return pFiler->filerStatus(); \
    } \
    Acad::ErrorStatus CLASS::dxfOutFields(AcDbDxfFiler* pFiler) const \
    { \
        Acad::ErrorStatus es = BASE::dxfOutFields(pFiler); \
        if (es != Acad::eOk) \
            return es; \
        writeDxfRest(pFiler, m_data); \
        return pFiler->filerStatus(); \
    }

PROXY_MEMBERS(AcDbProxyObject, AcDbObject)
PROXY_MEMBERS(AcDbProxyEntity, AcDbEntity)
