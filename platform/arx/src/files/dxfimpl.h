// DXF internals shared by hostcore's database sources: the groups of a
// read file, the text conversion and the host's DXF filer.
#pragma once

#include "adslib.h"

#include <unordered_set>

// One group of a DXF file: its code and its value's text, not terminated.
struct DxfGroup {
    const char* text;
    Adesk::UInt32 size;
    Adesk::Int16 code;
    Adesk::UInt32 line;   // of the code, from 1
    std::string_view view() const { return std::string_view(text, size); }
    bool is(Adesk::Int16 c, std::string_view v) const { return code == c && view() == v; }
};

namespace hostcore {

// What a group code's value is, as DXF defines the code ranges.
enum class DxfKind : Adesk::UInt8 { None, Text, Real, Point, Int16, Bool, Int32, Int64, Handle, Id, Binary };
DxfKind dxfKind(int code);

// Numbers as DXF writes them: blanks around them allowed, nothing else.
bool parseInt(std::string_view text, Adesk::Int64& value);
// A real the host computes with: within kLargestNumber.
bool parseReal(std::string_view text, double& value);
// Any finite real, as a kept group may hold.
bool parseFiniteReal(std::string_view text, double& value);
bool parseHandle(std::string_view text, Adesk::UInt64& value);
bool isKeepableGroup(int code, std::string_view text);
// The groups of one record, in their order: after a subclass marker a
// group 5 or 105 is the object's own data, only the record's is a handle.
class KeptGroupCheck {
public:
    bool fits(int code, std::string_view text);

private:
    bool m_ownData = false;
};

// How the file's texts become the host's (the system code page, GBK):
// UTF-8 in files of AC1021 and later, the drawing's code page before;
// "\U+XXXX" becomes the character where the code page has it, and stays
// as it is where it has not; "^J" and the like are control characters.
// A text whose bytes its code page cannot decode is read in the fallback
// given (ANSI_1252, which reads every byte; for UTF-8 the file's code
// page), so that no byte becomes "?".
class DxfCodec {
public:
    void setSource(UINT codePage, UINT fallback)
    {
        m_source = codePage;
        m_fallback = fallback;
    }
    // The text as the host keeps it: the file's own bytes, or scratch.
    std::string_view toHost(std::string_view text, std::string& scratch) const;
    // The texts read in another code page than the file's.
    size_t misread() const { return m_misread.size(); }

private:
    void decode(const char* text, size_t size) const;

    UINT m_source = CP_ACP, m_fallback = CP_ACP;
    mutable std::wstring m_wide;   // a text on its way, kept for the next
    mutable bool m_fellBack = false;
    mutable std::unordered_set<const char*> m_misread;   // by their place in the file
};

// Whether every text of these groups reads in the code page.
bool decodesAll(const std::vector<DxfGroup>& groups, UINT codePage);

}  // namespace hostcore

// The host's DXF filer. Reading, it walks the groups of one object at a
// time; writing, it appends lines to a buffer.
class DxfMemFiler : public AcDbDxfFiler {
public:
    DxfMemFiler(AcDbDatabase::Impl* db, const hostcore::DxfCodec* codec);
    DxfMemFiler(AcDbDatabase::Impl* db, std::string* out);

    // The groups of the object to read next, after its type; line is the
    // line messages give at the object's end.
    void setRange(const DxfGroup* begin, const DxfGroup* end, Adesk::UInt32 line);
    const DxfGroup* cursor() const { return m_at; }
    // The object's groups not read yet, texts as the host keeps them.
    void takeRest(std::vector<DxfRawGroup>& groups);
    AcDbDatabase::Impl* impl() const { return m_db; }
    // The line of the group last read, for messages.
    Adesk::UInt32 line() const;
    // Names the file reader resolves while it reads.
    AcDbObjectId layerNamed(const char* name);
    AcDbObjectId linetypeNamed(const char* name);
    AcDbObjectId recordNamed(TableKind kind, const char* name);
    // Takes the table's record added last into the index; false when a
    // record before it has its name.
    bool indexLast(TableKind kind);
    // Room in the table's index for this many names.
    void reserveIndex(TableKind kind, size_t count);
    // Writes a group exactly as given.
    void writeRaw(int code, std::string_view text);
    // The parts kept of the object written next, each written at the end of
    // its part; null when it is written, which ends its last part.
    void keepParts(const std::vector<AppGroups::Part>* parts);
    // Writes a group kept from a file: texts escaped, other values as
    // they are.
    Acad::ErrorStatus writeGroup(int code, std::string_view value);
    // The class number (500 and on) the file's CLASSES section gives the
    // class of this name; 0 for none.
    int classNumber(const std::string& className) const;
    void setClassNumbers(const std::unordered_map<std::string, int>* numbers) { m_classNumbers = numbers; }
    // Which groups of the object read next it keeps aside rather than
    // computes with, by the marker of their part and their code (kept is
    // called with the context given): such a group may hold any finite
    // real. Null for none.
    // What a reference that is no handle stands for, as the file reader
    // finds it (the handle, 0 for none); without it such a group is refused.
    void setReferenceMender(Adesk::UInt64 (*mend)(void* context, const DxfGroup& g), void* context)
    {
        m_mend = mend;
        m_mendContext = context;
    }
    void setKeptGroups(bool (*kept)(const void* context, std::string_view marker, int code), const void* context)
    {
        m_kept = kept;
        m_keptContext = context;
    }

    Acad::ErrorStatus filerStatus() const override { return m_status; }
    void resetFilerStatus() override;
    AcDbDatabase* database() const override { return m_db ? m_db->self : nullptr; }

    Acad::ErrorStatus readItem(resbuf* pItem) override;
    Acad::ErrorStatus pushBackItem() override;
    bool atSubclassData(const char* subClassName) override;
    bool atEndOfObject() override { return m_at >= m_end; }

    Acad::ErrorStatus writeItem(const resbuf& item) override;
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const char* value) override;
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, bool value) override;
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int8 value) override { return writeInt(code, value); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int16 value) override { return writeInt(code, value); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int32 value) override { return writeInt(code, value); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt8 value) override { return writeInt(code, value); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt16 value) override { return writeInt(code, value); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt32 value) override { return writeInt(code, value); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int64 value) override { return writeInt(code, value); }
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, double value) override;
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGePoint2d& value) override;
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGePoint3d& value) override;
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGeVector2d& value) override;
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGeVector3d& value) override;
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcDbHandle& value) override;
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcDbObjectId& value) override;
    Acad::ErrorStatus writeItem(AcDb::DxfCode code, const void* data, Adesk::UInt32 size) override;

    const char* errorMessage() const override { return m_message.c_str(); }

protected:
    void setErrorText(Acad::ErrorStatus es, const char* text) override;

private:
    void endPart();
    Acad::ErrorStatus writeInt(int code, Adesk::Int64 value);
    Acad::ErrorStatus writePoint(int code, double x, double y, const double* z);
    Acad::ErrorStatus writeReal(int code, double value);
    Acad::ErrorStatus refuse(int code);
    template <class T> Acad::ErrorStatus putNumber(int code, T value);
    void putCode(int code);
    void putLine(std::string_view text);
    void putText(std::string_view text);
    // A value that its code cannot hold.
    Acad::ErrorStatus badValue(const DxfGroup& g);
    // A real of the host's range, or any finite one in a kept group.
    bool real(const DxfGroup& g, int code, double& value) const;
    AcDbObjectId named(TableKind kind, const char* name, std::string& lastName, AcDbObjectId& lastId);

    AcDbDatabase::Impl* m_db;
    const hostcore::DxfCodec* m_codec = nullptr;
    const DxfGroup* m_at = nullptr;
    const DxfGroup* m_end = nullptr;
    const DxfGroup* m_last = nullptr;
    std::string_view m_marker;   // of the part being read
    bool (*m_kept)(const void* context, std::string_view marker, int code) = nullptr;
    const void* m_keptContext = nullptr;
    Adesk::UInt64 (*m_mend)(void* context, const DxfGroup& g) = nullptr;
    void* m_mendContext = nullptr;
    Adesk::UInt32 m_endLine = 0;
    std::string m_text, m_scratch, m_readable;
    std::vector<char> m_binary;
    std::string* m_out = nullptr;
    Acad::ErrorStatus m_status = Acad::eOk;
    std::string m_message;
    std::string m_layerName, m_linetypeName;
    AcDbObjectId m_layer, m_linetype;
    const std::unordered_map<std::string, int>* m_classNumbers = nullptr;
    const std::vector<AppGroups::Part>* m_parts = nullptr;
    std::vector<std::pair<std::string, int>> m_markersSeen;   // of the object written, with their counts
    const AppGroups::Part* m_partOpen = nullptr;
    struct NameIndex {
        const AcDbSymbolTable* table = nullptr;
        size_t indexed = 0;   // the records looked at so far
        std::unordered_map<std::string, AcDbObjectId> ids;
    };
    NameIndex* indexOf(TableKind kind, size_t upTo);
    NameIndex m_index[kTableCount];
    std::string m_folded;
    Adesk::UInt64 m_lastHandle = 0;
    AcDbStub* m_lastStub = nullptr;
};

namespace hostcore {

// Reads the groups of the class's own part: up to the next subclass
// marker or the object's end, each handed to take.
template <class F> Acad::ErrorStatus readDxfGroups(AcDbDxfFiler* pFiler, F take)
{
    resbuf rb;
    while (pFiler->readItem(&rb) == Acad::eOk) {
        if (rb.restype == AcDb::kDxfSubclass) {
            pFiler->pushBackItem();
            break;
        }
        take(rb);
    }
    return pFiler->filerStatus();
}

// Angles are radians in the drawing and degrees in its DXF file.
const double kDegreesPerRadian = 57.295779513082320876798154814105;
inline double toDegrees(double radians) { return radians * kDegreesPerRadian; }
inline double toRadians(double degrees) { return degrees / kDegreesPerRadian; }
// An angle of a .dwg record, which the drawing's DXF file gives in degrees:
// one whose degrees no file could hold is a damaged file's.
inline Acad::ErrorStatus readAngle(AcDbDwgFiler* pFiler, double* radians)
{
    if (pFiler->readDouble(radians) == Acad::eOk) {
        const double degrees = toDegrees(*radians);
        if (!(degrees >= -kLargestNumber && degrees <= kLargestNumber))
            pFiler->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    }
    return pFiler->filerStatus();
}

AcGePoint3d point3d(const resbuf& rb);
inline AcGePoint2d point2d(const resbuf& rb) { return AcGePoint2d(rb.resval.rpoint[0], rb.resval.rpoint[1]); }
inline AcGeVector3d vector3d(const resbuf& rb)
{
    return AcGeVector3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}
inline AcGeVector2d vector2d(const resbuf& rb) { return AcGeVector2d(rb.resval.rpoint[0], rb.resval.rpoint[1]); }

}  // namespace hostcore
