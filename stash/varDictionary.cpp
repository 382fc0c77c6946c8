#include "varDictionary.h"

#include <memory>

#include "dbdict.h"

namespace {

const char kVarDictionary[] = "qel_DB_VAR";

struct CloseObject {
    void operator()(AcDbObject* pObj) const { pObj->close(); }
};
// An object open for the rest of the scope.
template <class T> using Opened = std::unique_ptr<T, CloseObject>;

AcDb::OpenMode modeFor(bool forWrite) { return forWrite ? AcDb::kForWrite : AcDb::kForRead; }

Opened<AcDbDictionary> openNamedObjects(AcDbDatabase* pDb, AcDb::OpenMode mode)
{
    AcDbDictionary* pNod = nullptr;
    if (!pDb || pDb->getNamedObjectsDictionary(pNod, mode) != Acad::eOk)
        return nullptr;
    return Opened<AcDbDictionary>(pNod);
}

}  // namespace

bool openVarDictionary(AcDbDatabase* pDb, AcDbDictionary*& pDict, bool forWrite)
{
    pDict = nullptr;
    AcDbObject* pObj = nullptr;
    {
        Opened<AcDbDictionary> nod = openNamedObjects(pDb, AcDb::kForRead);
        if (!nod || nod->getAt(kVarDictionary, pObj, modeFor(forWrite)) != Acad::eOk)
            return false;
    }
    pDict = AcDbDictionary::cast(pObj);
    if (!pDict) {
        pObj->close();
        return false;
    }
    return true;
}

dbVarObject* openVar(AcDbDatabase* pDb, const char* name, bool forWrite)
{
    if (!name)
        return nullptr;
    AcDbDictionary* pDict = nullptr;
    if (!openVarDictionary(pDb, pDict, false))
        return nullptr;
    AcDbObject* pObj = nullptr;
    Acad::ErrorStatus es = Opened<AcDbDictionary>(pDict)->getAt(name, pObj, modeFor(forWrite));
    if (es != Acad::eOk)
        return nullptr;
    dbVarObject* pVar = dbVarObject::cast(pObj);
    if (!pVar)
        pObj->close();
    return pVar;
}

bool readVar(AcDbDatabase* pDb, const char* name, void* value)
{
    if (!value)
        return false;
    Opened<dbVarObject> var(openVar(pDb, name, false));
    if (!var)
        return false;
    memcpy(value, var->m_value, kVarValueSize);
    return true;
}

bool writeVar(AcDbDatabase* pDb, const char* name, const void* value)
{
    if (!value)
        return false;
    Opened<dbVarObject> var(openVar(pDb, name, true));
    if (!var)
        return false;
    memcpy(var->m_value, value, kVarValueSize);
    return true;
}

bool createVarDictionary(AcDbDatabase* pDb)
{
    Opened<AcDbDictionary> nod = openNamedObjects(pDb, AcDb::kForWrite);
    if (!nod)
        return false;
    auto* pDict = new AcDbDictionary;
    AcDbObjectId id;
    if (nod->setAt(kVarDictionary, pDict, id) != Acad::eOk) {
        delete pDict;
        return false;
    }
    pDict->close();
    return true;
}

bool hasVarDictionary(AcDbDatabase* pDb)
{
    Opened<AcDbDictionary> nod = openNamedObjects(pDb, AcDb::kForRead);
    return nod && nod->has(kVarDictionary);
}

bool ensureVarDictionary(AcDbDatabase* pDb)
{
    if (!hasVarDictionary(pDb))
        createVarDictionary(pDb);
    AcDbDictionary* pDict = nullptr;
    if (!openVarDictionary(pDb, pDict, true))
        return false;
    pDict->close();
    return true;
}
