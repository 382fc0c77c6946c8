// What the database tests share: scoped opens, two custom classes and a
// drawing with every table filled.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dbdict.h"
#include "dbents.h"
#include "dbfiler.h"
#include "dbproxy.h"
#include "dbsymtb.h"

// Closes what it holds when it goes.
template <class T>
class Opened {
public:
    Opened() = default;
    explicit Opened(T* p) : m_p(p) {}
    ~Opened() { reset(); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    // For an open call to fill.
    T*& out()
    {
        reset();
        return m_p;
    }
    void reset()
    {
        if (m_p)
            m_p->close();
        m_p = nullptr;
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

// A custom object: a text, a number, 24 raw bytes and a reference, filed
// after a version word; above version 1 it asks to be a proxy.
class KvThing : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(KvThing)
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    // DXF: marker "KvThing", 70 version, 1 label, 90 count, 310 the bytes,
    // 340 the reference, in this order.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

    std::string label;
    Adesk::Int32 count = 0;
    unsigned char bytes[24] = {};
    AcDbObjectId ref;
    Adesk::UInt16 version = 1;
};

// A custom entity: a point and a kind.
class KvMark : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(KvMark)
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    // DXF: marker "KvMark", 10 the point, 70 the kind.
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

    AcGePoint3d at;
    Adesk::Int16 kind = 0;
};

// The two classes are known to the host while one of these lives.
class KvClasses {
public:
    KvClasses();
    ~KvClasses();
    KvClasses(const KvClasses&) = delete;
    KvClasses& operator=(const KvClasses&) = delete;
};

// Fills every table (records with each flag set and with it cleared, an
// erased layer), a block with entities of each kind, nested dictionaries,
// and, when their classes are known, custom objects and a custom entity.
void fillDrawing(AcDbDatabase* db);

// Every object of the drawing with every accessor's value, one line each,
// walked through tables, blocks and dictionaries (erased ones included).
std::string describe(AcDbDatabase* db);

// A drawing the host accepted saves as .dwg and as .dxf, and each opens
// again: the .dwg with everything the same, the .dxf with nothing to mend
// and, saved once more, giving the same file.
void expectRoundTrips(AcDbDatabase* db, const std::string& what);

// Opens the drawing's model space so; the error of the block table or of
// the record where one does not open.
Acad::ErrorStatus openModelSpace(AcDbDatabase* db, Opened<AcDbBlockTableRecord>& model, AcDb::OpenMode mode);

std::string handleText(AcDbObjectId id);
std::string workPath(const std::string& name);
