#include "dbVarObject.h"

#include "adslib.h"
#include "dbfiler.h"
#include "dbproxy.h"
#include "rxregsvc.h"

namespace {

// The record as this code writes it; later versions are kept as proxies.
const Adesk::UInt16 kVersion = 1;

AcRxObject* makeVarObject() { return new dbVarObject; }

}  // namespace

AcRxClass* dbVarObject::gpDesc = nullptr;

AcRxClass* dbVarObject::desc()
{
    if (!gpDesc)
        gpDesc = AcRxClass::cast(acrxClassDictionary->at("dbVarObject"));
    return gpDesc;
}

AcRxClass* dbVarObject::isA() const { return desc(); }

void dbVarObject::rxInit()
{
    if (gpDesc)
        return;
    gpDesc = newAcRxClass("dbVarObject", "AcDbObject", AcDb::kDHL_1015, AcDb::kMRelease6,
                          AcDbProxyObject::kNoOperation, makeVarObject, "DBVAROBJECT_QXD", "qel_qxd_dbvar");
}

void removeVarClass()
{
    deleteAcRxClass(dbVarObject::gpDesc);
    dbVarObject::gpDesc = nullptr;
}

dbVarObject::dbVarObject()
{
    memset(m_name, 0, sizeof m_name);
    memset(m_value, 0, sizeof m_value);
}

dbVarObject::dbVarObject(const char* name, const void* value)
{
    copyVarName(m_name, name);
    memcpy(m_value, value, sizeof m_value);
}

dbVarObject::~dbVarObject() = default;

bool dbVarObject::getValue(void* value) const
{
    memcpy(value, m_value, sizeof m_value);
    return true;
}

bool dbVarObject::setValue(const void* value)
{
    memcpy(m_value, value, sizeof m_value);
    return true;
}

Acad::ErrorStatus dbVarObject::dwgOutFields(AcDbDwgFiler* pFiler) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    pFiler->writeUInt16(kVersion);
    pFiler->writeString(m_name);
    pFiler->writeBytes(m_value, sizeof m_value);
    return pFiler->filerStatus();
}

Acad::ErrorStatus dbVarObject::dwgInFields(AcDbDwgFiler* pFiler)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(pFiler);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    pFiler->readUInt16(&version);
    if (version > kVersion)
        return Acad::eMakeMeProxy;
    // A version 0 record holds nothing after its version.
    if (version == kVersion) {
        char* name = nullptr;
        pFiler->readString(&name);
        copyVarName(m_name, name);
        acutDelString(name);
        pFiler->readBytes(m_value, sizeof m_value);
    }
    return pFiler->filerStatus();
}
