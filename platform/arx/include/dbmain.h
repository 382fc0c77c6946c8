// The drawing database: handles, object ids, database objects with their
// open and close protocol, the database itself and the host's services.
#pragma once

#include "gegeom.h"
#include "rxobject.h"

#include <stddef.h>

class AcDbBlockTable;
class AcDbDatabase;
class AcDbDictionary;
class AcDbDimStyleTable;
class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbRegAppTable;
class AcDbTextStyleTable;
class AcDbUCSTable;
class AcDbViewTable;
class AcDbViewportTable;
class AcDbStub;
class AcGsNode;
class AcGsView;
struct AcDbHostAccess;

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum AcDbDwgVersion { kDHL_1015 = 23, kDHL_CURRENT = kDHL_1015 };
enum MaintenanceReleaseVersion { kMRelease0 = 0, kMRelease6 = 6, kMReleaseCurrent = kMRelease6 };

enum LineWeight {
    kLnWt000 = 0, kLnWt005 = 5, kLnWt009 = 9, kLnWt013 = 13, kLnWt015 = 15, kLnWt018 = 18, kLnWt020 = 20,
    kLnWt025 = 25, kLnWt030 = 30, kLnWt035 = 35, kLnWt040 = 40, kLnWt050 = 50, kLnWt053 = 53, kLnWt060 = 60,
    kLnWt070 = 70, kLnWt080 = 80, kLnWt090 = 90, kLnWt100 = 100, kLnWt106 = 106, kLnWt120 = 120,
    kLnWt140 = 140, kLnWt158 = 158, kLnWt200 = 200, kLnWt211 = 211,
    kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3,
};
}

// A colour by index: 0 is ByBlock, 256 ByLayer, 1 to 255 the index colours.
class AcCmColor {
public:
    AcCmColor() = default;
    Adesk::UInt16 colorIndex() const { return m_index; }
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index)
    {
        if (index > 256)
            return Acad::eInvalidInput;
        m_index = index;
        return Acad::eOk;
    }
    bool operator==(const AcCmColor& c) const { return m_index == c.m_index; }
    bool operator!=(const AcCmColor& c) const { return m_index != c.m_index; }

private:
    Adesk::UInt16 m_index = 256;
};

// The 64-bit handle of a database object, unique within its drawing and
// kept in the drawing's files.
class ARX_API AcDbHandle {
public:
    AcDbHandle() = default;
    AcDbHandle(Adesk::UInt64 value) : m_value(value) {}
    AcDbHandle(Adesk::UInt32 low, Adesk::UInt32 high) : m_value(((Adesk::UInt64)high << 32) | low) {}

    bool isNull() const { return m_value == 0; }
    void setNull() { m_value = 0; }
    Adesk::UInt32 low() const { return (Adesk::UInt32)m_value; }
    Adesk::UInt32 high() const { return (Adesk::UInt32)(m_value >> 32); }
    Adesk::UInt64 value() const { return m_value; }
    // Upper-case hexadecimal without leading zeros ("0" for the null
    // handle); the buffer holds at least 17 characters.
    void getIntoAsciiBuffer(char* pBuf, size_t nBufLen = 17) const;

    bool operator==(const AcDbHandle& h) const { return m_value == h.m_value; }
    bool operator!=(const AcDbHandle& h) const { return m_value != h.m_value; }
    bool operator<(const AcDbHandle& h) const { return m_value < h.m_value; }

private:
    Adesk::UInt64 m_value = 0;
};

// Names a database object through its stub, which lives as long as the
// drawing; a null id names nothing.
class ARX_API AcDbObjectId {
public:
    AcDbObjectId() = default;
    AcDbObjectId(AcDbStub* stub) : m_stub(stub) {}
    static const AcDbObjectId kNull;

    bool isNull() const { return m_stub == nullptr; }
    void setNull() { m_stub = nullptr; }
    operator AcDbStub*() const { return m_stub; }
    // False for a null id and for an object that is gone from its drawing.
    bool isValid() const;
    bool isErased() const;
    AcDbDatabase* database() const;
    AcDbHandle handle() const;

    bool operator==(const AcDbObjectId& id) const { return m_stub == id.m_stub; }
    bool operator!=(const AcDbObjectId& id) const { return m_stub != id.m_stub; }
    bool operator<(const AcDbObjectId& id) const { return m_stub < id.m_stub; }

private:
    AcDbStub* m_stub = nullptr;
};

// An object of the drawing. A new object is open for write until it is added
// to a drawing and closed; from then on the drawing owns it, and it is used
// only between an open (acdbOpenObject, a container's getAt) and close:
// read opens are shared, a write open is exclusive.
class ARX_API AcDbObject : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbObject)
    ~AcDbObject() override;

    AcDbObjectId objectId() const;
    AcDbObjectId ownerId() const { return m_ownerId; }
    void getAcDbHandle(AcDbHandle& handle) const;
    AcDbDatabase* database() const;
    bool isDatabaseResident() const { return m_stub != nullptr; }

    // Ends one open; after a write the object's state is the drawing's.
    Acad::ErrorStatus close();
    // Needs the object open for write; erasing twice gives eWasErased,
    // unerasing a live object eWasNotErased.
    Acad::ErrorStatus erase(bool erasing = true);
    bool isErased() const;
    bool isReadEnabled() const;
    bool isWriteEnabled() const;
    // Report to the host's assertion handler when the object is not open
    // as needed.
    void assertReadEnabled() const;
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);

    // The graphics node of the object: the host keeps none.
    virtual AcGsNode* gsNode() const;
    // Each class files its own fields after its parent's.
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler);
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const;
    virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler);
    virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const;

protected:
    AcDbObject();

private:
    friend struct AcDbHostAccess;
    AcDbObject(const AcDbObject&) = delete;
    AcDbObject& operator=(const AcDbObject&) = delete;

    AcDbStub* m_stub = nullptr;
    AcDbObjectId m_ownerId;
};

// A drawing: its objects, nine symbol tables and the named objects
// dictionary. A default drawing holds what a new drawing of the host holds.
class ARX_API AcDbDatabase : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabase)
    explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    ~AcDbDatabase() override;

    // Writes the drawing to exactly this path, replacing a file there only
    // once the new one is complete.
    Acad::ErrorStatus saveAs(const char* fileName);
    // Replaces the drawing's contents by the file's; on any failure the
    // drawing stays as it was and the command line tells why.
    Acad::ErrorStatus readDwgFile(const char* fileName);

    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbViewTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbUCSTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbViewportTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& pTable, AcDb::OpenMode mode);
    Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode);

    // The id of the object with this handle (eUnknownHandle when none).
    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound, const AcDbHandle& objHandle);

    struct Impl;
    Impl* impl() const { return m_impl; }

private:
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;
    Impl* m_impl;
};

class ARX_API AcDbHostApplicationServices {
public:
    // The drawing that is current in the host; null when none is open.
    AcDbDatabase* workingDatabase() const;
};

ARX_API AcDbHostApplicationServices* acdbHostApplicationServices();

// Opens the object for read or write. Refused with eWasOpenedForWrite while
// it is open for write, with eWasOpenedForRead for a write while it is open
// for read, with eWasErased for an erased object unless openErased.
ARX_API Acad::ErrorStatus acdbOpenObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                         bool openErased = false);
// As acdbOpenObject, for entities only (eNotAnEntity for others).
ARX_API Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode,
                                             bool openErased = false);

// As acdbOpenObject, for objects of class T (eNotThatKindOfClass for others).
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& pObj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false)
{
    pObj = nullptr;
    AcDbObject* p = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(p, id, mode, openErased);
    if (es != Acad::eOk)
        return es;
    pObj = T::cast(p);
    if (!pObj) {
        p->close();
        return Acad::eNotThatKindOfClass;
    }
    return Acad::eOk;
}
