// The DWG filer: what an object's dwgInFields and dwgOutFields read and
// write. The first failing call sets the filer's status; later reads give
// zeros and leave the status as it is.
#pragma once

#include "adslib.h"
#include "dbmain.h"

class ARX_API AcDbDwgFiler : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDwgFiler)

    virtual Acad::ErrorStatus filerStatus() const = 0;
    virtual void setFilerStatus(Acad::ErrorStatus es) = 0;
    virtual void resetFilerStatus() = 0;
    // The drawing the objects are read into or written from.
    virtual AcDbDatabase* database() const = 0;

    virtual Acad::ErrorStatus readInt8(Adesk::Int8* pVal) = 0;
    virtual Acad::ErrorStatus writeInt8(Adesk::Int8 val) = 0;
    virtual Acad::ErrorStatus readInt16(Adesk::Int16* pVal) = 0;
    virtual Acad::ErrorStatus writeInt16(Adesk::Int16 val) = 0;
    virtual Acad::ErrorStatus readInt32(Adesk::Int32* pVal) = 0;
    virtual Acad::ErrorStatus writeInt32(Adesk::Int32 val) = 0;
    virtual Acad::ErrorStatus readUInt8(Adesk::UInt8* pVal) = 0;
    virtual Acad::ErrorStatus writeUInt8(Adesk::UInt8 val) = 0;
    virtual Acad::ErrorStatus readUInt16(Adesk::UInt16* pVal) = 0;
    virtual Acad::ErrorStatus writeUInt16(Adesk::UInt16 val) = 0;
    virtual Acad::ErrorStatus readUInt32(Adesk::UInt32* pVal) = 0;
    virtual Acad::ErrorStatus writeUInt32(Adesk::UInt32 val) = 0;
    virtual Acad::ErrorStatus readBool(bool* pVal) = 0;
    virtual Acad::ErrorStatus writeBool(bool val) = 0;
    virtual Acad::ErrorStatus readDouble(double* pVal) = 0;
    virtual Acad::ErrorStatus writeDouble(double val) = 0;
    // The string is allocated for the caller, who frees it with
    // acutDelString; null when the read fails.
    virtual Acad::ErrorStatus readString(char** pVal) = 0;
    virtual Acad::ErrorStatus writeString(const char* pVal) = 0;
    virtual Acad::ErrorStatus readBytes(void* pDest, Adesk::UInt32 len) = 0;
    virtual Acad::ErrorStatus writeBytes(const void* pSrc, Adesk::UInt32 len) = 0;
    virtual Acad::ErrorStatus readAcDbHandle(AcDbHandle* pVal) = 0;
    virtual Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& val) = 0;
    // A reference to another object of the drawing, filed as its handle; a
    // handle the drawing does not hold reads as a null id.
    virtual Acad::ErrorStatus readHardPointerId(AcDbObjectId* pVal) = 0;
    virtual Acad::ErrorStatus writeHardPointerId(const AcDbObjectId& val) = 0;
    virtual Acad::ErrorStatus readPoint2d(AcGePoint2d* pVal) = 0;
    virtual Acad::ErrorStatus writePoint2d(const AcGePoint2d& val) = 0;
    virtual Acad::ErrorStatus readPoint3d(AcGePoint3d* pVal) = 0;
    virtual Acad::ErrorStatus writePoint3d(const AcGePoint3d& val) = 0;
    virtual Acad::ErrorStatus readVector2d(AcGeVector2d* pVal) = 0;
    virtual Acad::ErrorStatus writeVector2d(const AcGeVector2d& val) = 0;
    virtual Acad::ErrorStatus readVector3d(AcGeVector3d* pVal) = 0;
    virtual Acad::ErrorStatus writeVector3d(const AcGeVector3d& val) = 0;

protected:
    AcDbDwgFiler();
};


namespace AcDb {
// A DXF group code; the code alone says what kind of value the group
// holds. The names are those the host's own classes file through.
enum DxfCode {
    kDxfEnd = -1,
    kDxfStart = 0,
    kDxfText = 1,
    kDxfXRefPath = 1,
    kDxfSymbolTableName = 2,
    kDxfBlockName = 2,
    kDxfDescription = 3,
    kDxfTextFont = 3,
    kDxfTextBigFont = 4,
    kDxfHandle = 5,
    kDxfLinetypeName = 6,
    kDxfTextStyleName = 7,
    kDxfLayerName = 8,
    kDxfHeaderId = 9,
    kDxfXCoord = 10,
    kDxfReal = 40,
    kDxfAngle = 50,
    kDxfColor = 62,
    kDxfInt16 = 70,
    kDxfInt32 = 90,
    kDxfSubclass = 100,
    kDxfControlString = 102,
    kDxfDimStyleHandle = 105,
    kDxfNormalX = 210,
    kDxfInt8 = 280,
    kDxfBool = 290,
    kDxfBinaryChunk = 310,
    kDxfSoftPointerId = 330,
    kDxfHardPointerId = 340,
    kDxfSoftOwnershipId = 350,
    kDxfHardOwnershipId = 360,
    kDxfLineWeight = 370,
    kDxfComment = 999,
    kDxfXdAsciiString = 1000,
    kDxfRegAppName = 1001,
};
}

// The DXF filer: what an object's dxfInFields and dxfOutFields read and
// write, one group (code and value) at a time.
//
// readItem gives the group code in restype and the value in the member of
// resval its code calls for: rstring for texts and handles (the text stays
// the filer's and lasts until the next readItem), rreal, rint for 8- and
// 16-bit integers and flags, rlong for 32-bit ones, mnInt64, rpoint for a
// point (its X, Y and Z groups come as one item under the X code), rlname
// for a reference (acdbGetObjectId turns it into the id), rbinary for
// binary data (the filer's too). At the end of the object's groups it
// gives eEndOfObject with restype kDxfEnd.
//
// writeItem writes the value in the form the code calls for; a value that
// the code cannot hold sets the filer's status.
class ARX_API AcDbDxfFiler : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDxfFiler)

    virtual Acad::ErrorStatus filerStatus() const = 0;
    virtual void resetFilerStatus() = 0;
    // The drawing the objects are read into or written from.
    virtual AcDbDatabase* database() const = 0;

    virtual Acad::ErrorStatus readItem(resbuf* pItem) = 0;
    // The next readItem gives the last item again.
    virtual Acad::ErrorStatus pushBackItem() = 0;
    // True, and the marker taken, when the next group is the subclass
    // marker (group 100) of this name.
    virtual bool atSubclassData(const char* subClassName) = 0;
    virtual bool atEndOfObject() = 0;

    virtual Acad::ErrorStatus writeItem(const resbuf& item) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, const char* value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, bool value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int8 value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int16 value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int32 value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt8 value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt16 value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt32 value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int64 value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, double value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGePoint2d& value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGePoint3d& value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGeVector2d& value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGeVector3d& value) = 0;
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcDbHandle& value) = 0;
    // A reference is written as the handle of its object; an id that names
    // no object of this drawing as handle 0.
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcDbObjectId& value) = 0;
    // At most 127 bytes a group.
    virtual Acad::ErrorStatus writeItem(AcDb::DxfCode code, const void* data, Adesk::UInt32 size) = 0;

    // Sets the status and the message the host reports for it: format and
    // arguments as printf takes them. Returns the status.
    Acad::ErrorStatus setError(Acad::ErrorStatus es, const char* format, ...);
    Acad::ErrorStatus setError(const char* format, ...);
    virtual const char* errorMessage() const = 0;

protected:
    AcDbDxfFiler();
    virtual void setErrorText(Acad::ErrorStatus es, const char* text) = 0;
};

// The id that a reference item read from a DXF filer holds.
ARX_API Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const long objName[2]);
