// What the inspector tests share: the loaded module, a drawing of the
// test's own made current in the host, and the texts the listings print
// for ids and pointers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dbdict.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "harness.h"
#include "opened.h"

// dbscope.arx, loaded by the host for the whole run.
HMODULE dbscopeModule();
bool loadDbscope();
bool unloadDbscope();

// A fresh default drawing, current in the host during each test. Every test
// ends with nothing of the drawing left open and no assertion reported.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    AcDbDatabase* db() const { return m_db.get(); }
    // The drawing the test lists; a new default drawing unless overridden.
    virtual std::unique_ptr<AcDbDatabase> makeDrawing();

private:
    std::unique_ptr<AcDbDatabase> m_db;
    AcDbDatabase* m_previous = nullptr;
};

// A pointer as the command line shows it.
std::string ptr(const void* p);
std::string ptr(AcDbObjectId id);
// The stat line of the object.
std::string stat(AcDbObjectId id, bool erased = false);

// Adds the record to the table under the name; the record is closed.
template <class TABLE, class RECORD>
AcDbObjectId addRecord(AcDbDatabase* db, RECORD* pRecord, const char* name)
{
    Opened<TABLE> table;
    AcDbObjectId id;
    EXPECT_EQ(db->getSymbolTable(table.out(), AcDb::kForWrite), Acad::eOk);
    if (!table.get())
        return id;
    EXPECT_EQ(pRecord->setName(name), Acad::eOk);
    EXPECT_EQ(table->add(id, pRecord), Acad::eOk) << name;
    pRecord->close();
    return id;
}

template <class TABLE>
AcDbObjectId recordId(AcDbDatabase* db, const char* name)
{
    Opened<TABLE> table;
    AcDbObjectId id;
    EXPECT_EQ(db->getSymbolTable(table.out(), AcDb::kForRead), Acad::eOk);
    if (!table.get())
        return id;
    EXPECT_EQ(table->getAt(name, id, true), Acad::eOk) << name;
    return id;
}

// Appends the entity to the block; it is closed.
AcDbObjectId appendEntity(AcDbDatabase* db, const char* block, AcDbEntity* pEnt);
// Sets the object under the key of the dictionary (the named objects
// dictionary for a null id); it is closed.
AcDbObjectId setEntry(AcDbDatabase* db, AcDbObjectId dictId, const char* key, AcDbObject* pObj);
void eraseObject(AcDbObjectId id);

// Objects of the drawing that cannot be opened for write, as "what handle".
std::string openObjects(AcDbDatabase* db);
