// Drawings with variables for the store's tests, made with the store's code
// as linked into this executable.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "dbdict.h"
#include "dbVarObject.h"

typedef std::array<unsigned char, kVarValueSize> Value;

// Byte i of the value is seed + 37 i: over 256 seeds every byte value
// stands at every place.
Value pattern(int seed);
Value filled(unsigned char byte);

// The variable class known to the host for the scope.
class VarClass {
public:
    VarClass() { dbVarObject::rxInit(); }
    ~VarClass() { removeVarClass(); }
    VarClass(const VarClass&) = delete;
    VarClass& operator=(const VarClass&) = delete;
};

// Makes the drawing the host's working one for the scope.
class WorkingDrawing {
public:
    explicit WorkingDrawing(AcDbDatabase* pDb);
    ~WorkingDrawing();
    WorkingDrawing(const WorkingDrawing&) = delete;
    WorkingDrawing& operator=(const WorkingDrawing&) = delete;

private:
    AcDbDatabase* m_previous;
};

// Puts the object under the key into the variable dictionary, which is made
// when missing, and closes it.
void addEntry(AcDbDatabase* pDb, const char* key, AcDbObject* pObj);
// A variable object under its name as key.
void addVar(AcDbDatabase* pDb, const char* name, const Value& value);

// The id of the variable dictionary's entry, or of the named objects
// dictionary's entry "qel_DB_VAR" with a null key.
AcDbObjectId entryId(AcDbDatabase* pDb, const char* key);
Adesk::UInt32 varCount(AcDbDatabase* pDb);
// The object's value and name, read without the store's operations.
Value valueOf(AcDbObjectId id);
std::string nameOf(AcDbObjectId id);
// True when the object opens for write, that is nothing holds it open.
bool isClosed(AcDbObjectId id);

// Saves the drawing and reads it back into a new one.
std::unique_ptr<AcDbDatabase> roundTrip(AcDbDatabase* pDb, const std::string& path);
