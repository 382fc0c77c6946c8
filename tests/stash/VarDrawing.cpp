#include "VarDrawing.h"

#include <gtest/gtest.h>

#include "hostcore.h"
#include "varDictionary.h"

Value pattern(int seed)
{
    Value v;
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = (unsigned char)(seed + 37 * i);
    return v;
}

Value filled(unsigned char byte)
{
    Value v;
    v.fill(byte);
    return v;
}

WorkingDrawing::WorkingDrawing(AcDbDatabase* pDb)
    : m_previous(acdbHostApplicationServices()->workingDatabase())
{
    host::setWorkingDatabase(pDb);
}

WorkingDrawing::~WorkingDrawing() { host::setWorkingDatabase(m_previous); }

void addEntry(AcDbDatabase* pDb, const char* key, AcDbObject* pObj)
{
    ASSERT_TRUE(ensureVarDictionary(pDb));
    AcDbDictionary* pDict = nullptr;
    ASSERT_TRUE(openVarDictionary(pDb, pDict, true));
    AcDbObjectId id;
    EXPECT_EQ(pDict->setAt(key, pObj, id), Acad::eOk);
    pObj->close();
    pDict->close();
}

void addVar(AcDbDatabase* pDb, const char* name, const Value& value)
{
    addEntry(pDb, name, new dbVarObject(name, value.data()));
}

AcDbObjectId entryId(AcDbDatabase* pDb, const char* key)
{
    AcDbObjectId id;
    AcDbDictionary* pNod = nullptr;
    if (pDb->getNamedObjectsDictionary(pNod, AcDb::kForRead) != Acad::eOk)
        return id;
    pNod->getAt("qel_DB_VAR", id);
    pNod->close();
    if (!key)
        return id;
    AcDbDictionary* pDict = nullptr;
    AcDbObjectId varId;
    if (acdbOpenObject(pDict, id, AcDb::kForRead) != Acad::eOk)
        return varId;
    pDict->getAt(key, varId);
    pDict->close();
    return varId;
}

Adesk::UInt32 varCount(AcDbDatabase* pDb)
{
    AcDbDictionary* pDict = nullptr;
    if (acdbOpenObject(pDict, entryId(pDb, nullptr), AcDb::kForRead) != Acad::eOk)
        return 0;
    Adesk::UInt32 n = pDict->numEntries();
    pDict->close();
    return n;
}

Value valueOf(AcDbObjectId id)
{
    Value v{};
    dbVarObject* pVar = nullptr;
    if (acdbOpenObject(pVar, id, AcDb::kForRead) != Acad::eOk) {
        ADD_FAILURE() << "no variable object to read";
        return v;
    }
    memcpy(v.data(), pVar->m_value, v.size());
    pVar->close();
    return v;
}

std::string nameOf(AcDbObjectId id)
{
    dbVarObject* pVar = nullptr;
    if (acdbOpenObject(pVar, id, AcDb::kForRead) != Acad::eOk) {
        ADD_FAILURE() << "no variable object to read";
        return std::string();
    }
    EXPECT_EQ(pVar->m_name[kVarNameSize - 1], '\0');
    std::string name(pVar->m_name, kVarNameSize);
    pVar->close();
    return name.substr(0, name.find('\0'));
}

bool isClosed(AcDbObjectId id)
{
    AcDbObject* pObj = nullptr;
    if (acdbOpenObject(pObj, id, AcDb::kForWrite) != Acad::eOk)
        return false;
    pObj->close();
    return true;
}

std::unique_ptr<AcDbDatabase> roundTrip(AcDbDatabase* pDb, const std::string& path)
{
    EXPECT_EQ(pDb->saveAs(path.c_str()), Acad::eOk);
    std::unique_ptr<AcDbDatabase> back(new AcDbDatabase(false, true));
    EXPECT_EQ(back->readDwgFile(path.c_str()), Acad::eOk);
    return back;
}
