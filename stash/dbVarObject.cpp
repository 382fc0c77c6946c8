#include "dbVarObject.h"

#include "adslib.h"
#include "dbfiler.h"
#include "dbproxy.h"
#include "rxregsvc.h"

namespace {

// The record as this code writes it; later versions are kept as proxies.
const Adesk::UInt16 kVersion = 1;
const char kSubclassMarker[] = "dbVarObject_qxd";
const char kExpectedVersionCode[] = "nError: expected object version group code %d";
const char kExpectedCode[] = "nError: expected group code %d";
const int kValueWords = 12;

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

Acad::ErrorStatus dbVarObject::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    pFiler->writeItem(AcDb::kDxfSubclass, kSubclassMarker);
    pFiler->writeItem(AcDb::kDxfInt16, kVersion);
    pFiler->writeItem(AcDb::kDxfText, m_name);
    // Word i holds value bytes 2i and 2i+1, the lower-addressed one low.
    for (int i = 0; i < kValueWords; ++i) {
        Adesk::UInt16 word = (Adesk::UInt16)(m_value[2 * i] | (m_value[2 * i + 1] << 8));
        pFiler->writeItem(AcDb::kDxfInt16, word);
    }
    // The filer's status, so that a failed write is not reported as done.
    return pFiler->filerStatus();
}

Acad::ErrorStatus dbVarObject::dxfInFields(AcDbDxfFiler* pFiler)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfInFields(pFiler);
    // The base class's own failure is passed on as it is, even when the
    // filer's status would still read eOk.
    if (es != Acad::eOk)
        return es;
    if (!pFiler->atSubclassData(kSubclassMarker))
        return pFiler->filerStatus();

    resbuf item;
    pFiler->readItem(&item);
    if (item.restype != AcDb::kDxfInt16) {
        pFiler->pushBackItem();
        pFiler->setError(Acad::eInvalidDxfCode, kExpectedVersionCode, AcDb::kDxfInt16);
        return pFiler->filerStatus();
    }
    // Version 0 reads like version 1.
    if ((Adesk::UInt16)item.resval.rint > kVersion)
        return Acad::eMakeMeProxy;

    pFiler->readItem(&item);
    if (item.restype != AcDb::kDxfText) {
        pFiler->pushBackItem();
        pFiler->setError(Acad::eInvalidDxfCode, kExpectedCode, AcDb::kDxfText);
        return pFiler->filerStatus();
    }
    copyVarName(m_name, item.resval.rstring);

    for (int i = 0; i < kValueWords; ++i) {
        pFiler->readItem(&item);
        if (item.restype != AcDb::kDxfInt16) {
            pFiler->pushBackItem();
            pFiler->setError(Acad::eInvalidDxfCode, kExpectedVersionCode, AcDb::kDxfInt16);
            return pFiler->filerStatus();
        }
        Adesk::UInt16 word = (Adesk::UInt16)item.resval.rint;
        m_value[2 * i] = (unsigned char)(word & 0xFF);
        m_value[2 * i + 1] = (unsigned char)(word >> 8);
    }
    return pFiler->filerStatus();
}
