// Proxies: the base class's fields are read as usual, the rest of the
// record is kept as it was and written back unchanged.
#include "dbimpl.h"

// Carries objects of unknown classes through a load and save. Each proxy owns an AcDbProxyData; on
// reading, the base class takes its own fields first and readRest then keeps whatever bytes are
// left, which writeRest puts back after the base fields on writing. The two halves rely on that
// order.
ACRX_HOST_MEMBERS(AcDbProxyObject, AcDbObject)
ACRX_HOST_MEMBERS(AcDbProxyEntity, AcDbEntity)

namespace {

// Old bytes are dropped first, so a failed status or a filer that is not a DwgMemFiler leaves the
// rest empty. Only the memory filer can tell where the record ends.
void readRest(AcDbDwgFiler* pFiler, AcDbProxyData* data)
{
    data->rest.clear();
    auto* mem = dynamic_cast<DwgMemFiler*>(pFiler);
    if (!mem || pFiler->filerStatus() != Acad::eOk)
        return;
    data->rest.assign(mem->cursor(), mem->cursor() + mem->remaining());
    // Moves past the kept bytes, so the filer stands at the end of the record.
    mem->skip(mem->remaining());
}

void writeRest(AcDbDwgFiler* pFiler, const AcDbProxyData* data)
{
    pFiler->writeBytes(data->rest.data(), (Adesk::UInt32)data->rest.size());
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
    }

PROXY_MEMBERS(AcDbProxyObject, AcDbObject)
PROXY_MEMBERS(AcDbProxyEntity, AcDbEntity)
