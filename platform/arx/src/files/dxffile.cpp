// The host's .dxf files: real ASCII DXF, every object filed through its
// class's dxfOutFields and dxfInFields.
//
// Saving writes AutoCAD 2000 (AC1015) DXF in the system code page. Reading
// takes ASCII and binary DXF of R12 to R2018: the HEADER's version, code
// page and handle seed, the CLASSES, all nine TABLES, BLOCKS, ENTITIES
// (line, circle, arc, point and text, an old 3DLINE as a line; entities of
// classes the CLASSES name become objects of those classes; every other
// kind is kept as a proxy, a polyline with its vertices, a block reference
// with its attributes) and OBJECTS (dictionaries and xrecords; everything
// else is an object of its class or a proxy). The whole file is split into
// groups first, and every handle gets its place before any object is
// read, so references may point forward. What other readers take although
// it is not quite right is mended, one line on the command line for each
// kind of mend.
#include "dbimpl.h"

#include <stdarg.h>
#include <stdio.h>
#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace {

using hostcore::ReadFailure;

const std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);

struct DxfClass {
    std::string name, dxfName, appName;
    int proxyFlags = 0;
    bool isEntity = false;
    // The host's class of the name, once looked up.
    bool resolved = false;
    AcRxClass* live = nullptr;
};

struct TableInfo {
    const char* name;
    TableKind kind;
    AcDbObject* (*newTable)();
    AcDbObject* (*newRecord)();
    const char* recordMarker;
};

template <class T> AcDbObject* make() { return new T; }

// In the order AutoCAD writes them.
const TableInfo kTables[] = {
    { "VPORT", kViewportTable, make<AcDbViewportTable>, make<AcDbViewportTableRecord>, "AcDbViewportTableRecord" },
    { "LTYPE", kLinetypeTable, make<AcDbLinetypeTable>, make<AcDbLinetypeTableRecord>, "AcDbLinetypeTableRecord" },
    { "LAYER", kLayerTable, make<AcDbLayerTable>, make<AcDbLayerTableRecord>, "AcDbLayerTableRecord" },
    { "STYLE", kTextStyleTable, make<AcDbTextStyleTable>, make<AcDbTextStyleTableRecord>, "AcDbTextStyleTableRecord" },
    { "VIEW", kViewTable, make<AcDbViewTable>, make<AcDbViewTableRecord>, "AcDbViewTableRecord" },
    { "UCS", kUcsTable, make<AcDbUCSTable>, make<AcDbUCSTableRecord>, "AcDbUCSTableRecord" },
    { "APPID", kRegAppTable, make<AcDbRegAppTable>, make<AcDbRegAppTableRecord>, "AcDbRegAppTableRecord" },
    { "DIMSTYLE", kDimStyleTable, make<AcDbDimStyleTable>, make<AcDbDimStyleTableRecord>, "AcDbDimStyleTableRecord" },
    { "BLOCK_RECORD", kBlockTable, make<AcDbBlockTable>, make<AcDbBlockTableRecord>, "AcDbBlockTableRecord" },
};

const TableInfo* tableNamed(std::string_view name)
{
    for (const TableInfo& t : kTables)
        if (name == t.name)
            return &t;
    return nullptr;
}

// The entity kinds the host models, and how an R12 file (which has no
// subclass markers) spreads their groups over the classes' parts.
enum class Shape { Record, Line, Circle, Arc, Point, Text, Other };

Shape entityShape(std::string_view type)
{
    // Asked three times for every entity: by length first.
    switch (type.size()) {
    case 3: return type == "ARC" ? Shape::Arc : Shape::Other;
    case 4: return type == "LINE" ? Shape::Line : type == "TEXT" ? Shape::Text : Shape::Other;
    case 5: return type == "POINT" ? Shape::Point : Shape::Other;
    // The 3DLINE of R10 and before is what a LINE is since.
    case 6: return type == "CIRCLE" ? Shape::Circle : type == "3DLINE" ? Shape::Line : Shape::Other;
    default: return Shape::Other;
    }
}

AcDbObject* newEntity(Shape shape)
{
    switch (shape) {
    case Shape::Line: return new AcDbLine;
    case Shape::Circle: return new AcDbCircle;
    case Shape::Arc: return new AcDbArc;
    case Shape::Point: return new AcDbPoint;
    case Shape::Text: return new AcDbText;
    default: return nullptr;
    }
}

// The object kinds the host reads of their own DXF type, whatever class the
// file lists for it.
bool isModelledType(std::string_view type, bool entity)
{
    if (entity)
        return entityShape(type) != Shape::Other;
    return type == "DICTIONARY" || type == "ACDBDICTIONARYWDFLT" || type == "XRECORD";
}

// Whether a record the file lists under this live class is read into an
// object of it: tables and their records are read only where they belong,
// and an entity must be of an entity class, an object of another.
bool makesObjectsOf(const AcRxClass* c, bool entity)
{
    return !c->isDerivedFrom(AcDbSymbolTable::desc()) && !c->isDerivedFrom(AcDbSymbolTableRecord::desc()) &&
           c->isDerivedFrom(AcDbEntity::desc()) == entity;
}

// The markers of parts 1 to 3 (null where the shape has no such part).
struct Markers {
    const char* part[3];
};

Markers shapeMarkers(Shape shape, const char* recordMarker)
{
    switch (shape) {
    case Shape::Record: return { { "AcDbSymbolTableRecord", recordMarker, nullptr } };
    case Shape::Line: return { { "AcDbEntity", "AcDbLine", nullptr } };
    case Shape::Circle: return { { "AcDbEntity", "AcDbCircle", nullptr } };
    case Shape::Arc: return { { "AcDbEntity", "AcDbCircle", "AcDbArc" } };
    case Shape::Point: return { { "AcDbEntity", "AcDbPoint", nullptr } };
    case Shape::Text: return { { "AcDbEntity", "AcDbText", nullptr } };
    default: return { { nullptr, nullptr, nullptr } };
    }
}

bool isEntityGroup(int code)
{
    switch (code) {
    case 6: case 8: case 48: case 60: case 62: case 67: case 284: case 347: case 370: case 390: case 420: case 430:
    case 440:
        return true;
    }
    return false;
}

// The part (0 the object's, then one a marker) a group of an R12 record
// belongs to.
int partOf(Shape shape, int code)
{
    if (code == 5 || code == 105 || code == 330 || code == 102)
        return 0;
    if (shape == Shape::Record)
        return 2;
    if (isEntityGroup(code))
        return 1;
    if (shape == Shape::Arc && (code == 50 || code == 51))
        return 3;
    return 2;
}

int versionOf(std::string_view acadver)
{
    Adesk::Int64 n = 0;
    if (acadver.size() > 2 && acadver.substr(0, 2) == "AC" && hostcore::parseInt(acadver.substr(2), n))
        return (int)n;
    return 0;
}

UINT codePageOf(std::string_view name)
{
    Adesk::Int64 n = 0;
    if (name.size() > 5 && (name.substr(0, 5) == "ANSI_" || name.substr(0, 5) == "ansi_"))
        hostcore::parseInt(name.substr(5), n);
    else if (name.size() > 3 && (name.substr(0, 3) == "DOS" || name.substr(0, 3) == "dos"))
        hostcore::parseInt(name.substr(3), n);
    else if (name == "GB2312")
        n = 936;
    else if (name == "BIG5")
        n = 950;
    if (n <= 0 || n > 65535 || !IsValidCodePage((UINT)n))
        return 1252;
    return (UINT)n;
}

class DxfReader {
public:
    explicit DxfReader(AcDbDatabase::Impl* db) : m_db(db), m_filer(db, &m_codec) {}
    Acad::ErrorStatus read(const std::string& bytes, ReadFailure& failure);

private:
    struct Range {
        size_t begin = 0, end = 0;
        bool present = false;
    };

    bool fail(Adesk::UInt32 line, const char* format, ...);
    bool split(const std::string& bytes);
    bool splitBinary(const std::string& bytes);
    bool findSections();
    size_t recordEnd(size_t at, const Range& r) const;
    size_t entityEnd(size_t at, const Range& r) const;
    std::string_view typeAt(size_t at) const { return m_groups[at].view(); }
    Adesk::UInt32 lineAt(size_t at) const { return at < m_groups.size() ? m_groups[at].line : m_lastLine; }
    void readHeader();
    void keepHeader();
    void readClasses();
    bool handleOf(size_t at, size_t end, Adesk::UInt64& handle);
    bool placeHandles();
    AcDbStub* stubFor(size_t at, size_t end);
    static Adesk::UInt64 mendReference(void* reader, const DxfGroup& g);
    Adesk::UInt64 recordHandle(TableKind kind, std::string_view name);
    bool keepGroups(const DxfGroup* from, const DxfGroup* to, size_t end, std::vector<DxfRawGroup>& groups);
    bool keepAppGroups(const DxfGroup* begin, const DxfGroup* stop, size_t end, AppGroups& app, const DxfGroup*& own);
    bool keepParts(AcDbObject* pObj, const DxfGroup* first, const DxfGroup* last, size_t end, AppGroups& app);
    AcDbObject* fileIn(size_t at, size_t end, AcDbObject* pObj, Shape shape, const char* recordMarker,
                       const DxfClass* cls);
    AcDbObject* newObjectOf(std::string_view type, bool entity, const DxfClass*& cls);
    bool readTables();
    bool readBlocks();
    bool readEntity(size_t at, size_t end, AcDbObjectId block);
    bool readEntities();
    bool readObjects();
    void claimEntries(AcDbDictionary* dict, std::unordered_map<const AcDbStub*, const AcDbDictionary*>& claimed);
    void mendLayouts();
    void finish();
    void mendLines(std::vector<std::string>& lines) const;
    AcDbObjectId blockRecordFor(const std::string& name, AcDbObjectId owner);

    AcDbDatabase::Impl* m_db;
    hostcore::DxfCodec m_codec;
    DxfMemFiler m_filer;
    std::vector<DxfGroup> m_groups;
    std::vector<DxfGroup> m_normal;
    Adesk::UInt32 m_lastLine = 0;
    Range m_header, m_classesRange, m_tables, m_blocks, m_entities, m_objects;
    // What each kind of symbol table record writes of its own (keepParts).
    std::unordered_map<const AcRxClass*, std::vector<std::pair<std::string, int>>> m_ownCodes;
    const std::vector<std::pair<std::string, int>> m_noCodes;
    std::vector<DxfGroup> m_unmodelled;
    std::unordered_map<std::string, DxfClass> m_classes, m_unlisted;
    std::string m_lastType;
    DxfClass* m_lastClass = nullptr;
    // Records of complex entities whose handles another record has.
    std::vector<size_t> m_renumber;
    std::deque<std::string> m_owned;
    std::string m_binaryText;
    Adesk::UInt64 m_handseed = 0;
    int m_version = 0;
    struct Mends {
        size_t noHandle = 0, duplicate = 0, noEof = 0, madeBlocks = 0, references = 0;
        size_t headerEnd = 0, lateVariables = 0, strayEnd = 0, strayRecords = 0;
        size_t orphanLayouts = 0, layoutBlocks = 0, layoutLinks = 0;
    } m_mends;
    // The handles of the table records by their folded names, made from the
    // file's groups when a reference first gives a name.
    std::unordered_map<std::string, Adesk::UInt64> m_recordHandles[kTableCount];
    bool m_recordsNamed = false;
    // The object being read, and its references mended so far.
    const AcDbObject* m_reading = nullptr;
    std::unordered_set<Adesk::UInt32> m_mended;   // by their lines
    ReadFailure m_failure{ Acad::eOk, "" };
};

bool DxfReader::fail(Adesk::UInt32 line, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    char where[32] = "";
    if (line)
        snprintf(where, sizeof where, "第 %u 行: ", (unsigned)line);
    if (m_failure.status == Acad::eOk)
        m_failure = { Acad::eDxfReadAborted, std::string(where) + text };
    return false;
}

// Lines end with LF or CR LF; a value may be empty. Bytes below 32 other
// than tab mean the file is not text.
bool DxfReader::split(const std::string& bytes)
{
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    if (bytes.size() >= 3 && memcmp(p, "\xEF\xBB\xBF", 3) == 0)
        p += 3;
    if (bytes.compare(0, kBinarySentinel.size(), kBinarySentinel) == 0)
        return splitBinary(bytes);
    // Two lines a group, and room for the EOF a file may lack: the groups
    // are stored once, never moved.
    m_groups.reserve((size_t)std::count(p, end, '\n') / 2 + 2);
    Adesk::UInt32 line = 0;
    auto nextLine = [&](std::string_view& text) {
        if (p >= end)
            return false;
        const char* start = p;
        while (p < end && ((unsigned char)*p >= 0x20 || *p == '\t'))
            ++p;
        const char* stop = p;
        if (p < end && *p == '\r' && p + 1 < end && p[1] == '\n')
            ++p;
        if (p < end && *p != '\n')
            return fail(line + 1, "文件含有二进制数据");
        if (p < end)
            ++p;
        ++line;
        text = std::string_view(start, stop - start);
        return true;
    };
    std::string_view codeText, value;
    while (nextLine(codeText)) {
        Adesk::UInt32 codeLine = line;
        Adesk::Int64 code = 0;
        if (!hostcore::parseInt(codeText, code) || code < -32768 || code > 32767 ||
            hostcore::dxfKind((int)code) == hostcore::DxfKind::None)
            return fail(codeLine, "组码无效");
        if (!nextLine(value))
            return m_failure.status != Acad::eOk ? false : fail(codeLine, "组码后缺少值");
        if (code == AcDb::kDxfComment)
            continue;
        m_groups.push_back(DxfGroup{ value.data(), (Adesk::UInt32)value.size(), (Adesk::Int16)code, codeLine });
        if (code == 0 && value == "EOF") {
            m_lastLine = line;
            return true;
        }
    }
    if (m_failure.status != Acad::eOk)
        return false;
    // Other readers take a file that ends after its last section.
    if (!m_groups.empty() && m_groups.back().is(0, "ENDSEC")) {
        m_groups.push_back(DxfGroup{ "EOF", 3, 0, line });
        m_lastLine = line;
        ++m_mends.noEof;
        return true;
    }
    return fail(line, "缺少文件结束标记 EOF");
}

// Binary DXF: after the sentinel each group is its code (one byte before
// R13, 255 then two for the codes above 254; two bytes from R13 on) and
// its value: texts and handles end with a zero byte, numbers are little
// endian, a binary chunk is its length byte and its bytes. The values
// become the texts an ASCII file would have; "lines" count groups.
bool DxfReader::splitBinary(const std::string& bytes)
{
    const Adesk::UInt8* data = (const Adesk::UInt8*)bytes.data();
    const size_t size = bytes.size();
    size_t at = kBinarySentinel.size();
    // The first group is the 0 of a SECTION: a zero second byte means
    // codes of two bytes.
    const bool wide = at + 1 < size && data[at] == 0 && data[at + 1] == 0;
    std::vector<size_t> made;   // the groups whose text is in m_binaryText
    m_binaryText.clear();
    m_binaryText.reserve(size * 2);
    Adesk::UInt32 line = 0;
    auto number = [&](auto value) {
        char buf[40];
        char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
        m_groups.push_back(DxfGroup{ nullptr, (Adesk::UInt32)(end - buf), 0, line });
        made.push_back(m_binaryText.size());
        m_binaryText.append(buf, end - buf);
    };
    auto take = [&](void* value, size_t n) {
        if (size - at < n)
            return false;
        memcpy(value, data + at, n);
        at += n;
        return true;
    };
    // A number of the value's size, as text.
    auto fixed = [&](auto value) {
        if (!take(&value, sizeof value))
            return false;
        number(value);
        return true;
    };
    bool ended = false;
    while (at < size && !ended) {
        line += 2;
        int code = 0;
        Adesk::UInt8 c8 = 0;
        Adesk::UInt16 c16 = 0;
        if (wide ? !take(&c16, 2) : !take(&c8, 1))
            return fail(line - 1, "组码后缺少值");
        code = wide ? (Adesk::Int16)c16 : c8;
        if (!wide && c8 == 255) {
            if (!take(&c16, 2))
                return fail(line - 1, "组码后缺少值");
            code = (Adesk::Int16)c16;
        }
        hostcore::DxfKind kind = hostcore::dxfKind(code);
        size_t before = m_groups.size();
        switch (kind) {
        case hostcore::DxfKind::None:
            return fail(line - 1, "组码无效");
        case hostcore::DxfKind::Real:
        case hostcore::DxfKind::Point:
            if (!fixed(double()))
                return fail(line, "组码后缺少值");
            break;
        case hostcore::DxfKind::Int16:
            if (!fixed(Adesk::Int16()))
                return fail(line, "组码后缺少值");
            break;
        case hostcore::DxfKind::Bool:
            if (!fixed(Adesk::UInt8()))
                return fail(line, "组码后缺少值");
            break;
        case hostcore::DxfKind::Int32:
            if (!fixed(Adesk::Int32()))
                return fail(line, "组码后缺少值");
            break;
        case hostcore::DxfKind::Int64:
            if (!fixed(Adesk::Int64()))
                return fail(line, "组码后缺少值");
            break;
        case hostcore::DxfKind::Binary: {
            Adesk::UInt8 n = 0;
            if (!take(&n, 1) || size - at < n)
                return fail(line, "组码后缺少值");
            m_groups.push_back(DxfGroup{ nullptr, (Adesk::UInt32)n * 2, 0, line });
            made.push_back(m_binaryText.size());
            for (size_t i = 0; i < n; ++i) {
                m_binaryText += "0123456789ABCDEF"[data[at + i] >> 4];
                m_binaryText += "0123456789ABCDEF"[data[at + i] & 15];
            }
            at += n;
            break;
        }
        default: {
            const void* zero = memchr(data + at, 0, size - at);
            if (!zero)
                return fail(line, "组码后缺少值");
            size_t n = (const Adesk::UInt8*)zero - (data + at);
            // A handle is hexadecimal digits; a text may hold any character.
            if ((kind == hostcore::DxfKind::Handle || kind == hostcore::DxfKind::Id) &&
                !hostcore::isPlainText(std::string_view(bytes.data() + at, n)))
                return fail(line, "句柄无效");
            m_groups.push_back(DxfGroup{ bytes.data() + at, (Adesk::UInt32)n, 0, line });
            at += n + 1;
            break;
        }
        }
        DxfGroup& g = m_groups[before];
        g.code = (Adesk::Int16)code;
        if (code == AcDb::kDxfComment)
            m_groups.pop_back();
        else if (code == 0 && g.text && g.view() == "EOF")
            ended = true;
    }
    m_lastLine = line;
    for (size_t i = 0, k = 0; i < m_groups.size() && k < made.size(); ++i)
        if (!m_groups[i].text)
            m_groups[i].text = m_binaryText.data() + made[k++];
    if (ended)
        return true;
    if (!m_groups.empty() && m_groups.back().is(0, "ENDSEC")) {
        m_groups.push_back(DxfGroup{ "EOF", 3, 0, line });
        ++m_mends.noEof;
        return true;
    }
    return fail(line, "缺少文件结束标记 EOF");
}

// Other readers take a header that the next section or the file's end
// closes, header variables after the header's ENDSEC, and an ENDSEC with no
// SECTION before it: the host mends them.
bool DxfReader::findSections()
{
    size_t i = 0;
    const size_t n = m_groups.size();
    while (i < n) {
        if (m_groups[i].is(0, "ENDSEC")) {
            ++m_mends.strayEnd;
            ++i;
            continue;
        }
        if (!m_groups[i].is(0, "SECTION"))
            break;
        if (i + 1 >= n || m_groups[i + 1].code != 2)
            return fail(m_groups[i].line, "段缺少名称");
        std::string_view name = m_groups[i + 1].view();
        const bool header = name == "HEADER";
        size_t j = i + 2;
        while (j < n && !m_groups[j].is(0, "ENDSEC")) {
            if (m_groups[j].is(0, "SECTION") || m_groups[j].is(0, "EOF")) {
                if (header)
                    break;
                return fail(m_groups[j].line, "段 %.*s 缺少结束标记 ENDSEC", (int)name.size(), name.data());
            }
            ++j;
        }
        if (j >= n)
            return fail(m_lastLine, "段 %.*s 缺少结束标记 ENDSEC", (int)name.size(), name.data());
        const bool closed = m_groups[j].is(0, "ENDSEC");
        if (!closed)
            ++m_mends.headerEnd;
        if (header && closed && j + 1 < n && m_groups[j + 1].code == AcDb::kDxfHeaderId) {
            // The variables up to the next group 0 go before the ENDSEC.
            size_t k = j + 1;
            while (k < n && m_groups[k].code != 0) {
                m_mends.lateVariables += m_groups[k].code == AcDb::kDxfHeaderId;
                ++k;
            }
            std::rotate(m_groups.begin() + j, m_groups.begin() + j + 1, m_groups.begin() + k);
            j = k - 1;
        }
        Range r;
        r.begin = i + 2;
        r.end = j;
        r.present = true;
        Range* slot = name == "HEADER"     ? &m_header
                      : name == "CLASSES"  ? &m_classesRange
                      : name == "TABLES"   ? &m_tables
                      : name == "BLOCKS"   ? &m_blocks
                      : name == "ENTITIES" ? &m_entities
                      : name == "OBJECTS"  ? &m_objects
                                           : nullptr;
        if (slot && slot->present)
            return fail(m_groups[i].line, "段 %.*s 重复", (int)name.size(), name.data());
        if (slot)
            *slot = r;
        i = closed ? j + 1 : j;
    }
    if (i >= n || !m_groups[i].is(0, "EOF"))
        return fail(lineAt(i), "此处应为 SECTION 或 EOF");
    // Every section but the header is made of records, each led by a
    // group 0.
    for (Range* r : { &m_classesRange, &m_tables, &m_blocks, &m_entities, &m_objects })
        if (r->present && r->begin < r->end && m_groups[r->begin].code != 0)
            return fail(m_groups[r->begin].line, "此处应为组码 0");
    return true;
}

size_t DxfReader::recordEnd(size_t at, const Range& r) const
{
    size_t j = at + 1;
    while (j < r.end && m_groups[j].code != 0)
        ++j;
    return j;
}

// A polyline's vertices and a block reference's attributes follow it as
// records of their own, up to their SEQEND: they are part of it.
size_t DxfReader::entityEnd(size_t at, const Range& r) const
{
    size_t end = recordEnd(at, r);
    std::string_view type = typeAt(at);
    if (type != "POLYLINE" && type != "INSERT")
        return end;
    const char* part = type == "POLYLINE" ? "VERTEX" : "ATTRIB";
    size_t j = end;
    while (j < r.end && typeAt(j) == part)
        j = recordEnd(j, r);
    if (j < r.end && typeAt(j) == "SEQEND")
        return recordEnd(j, r);
    return j;
}

void DxfReader::readHeader()
{
    int version = 0;
    UINT codePage = 0;
    for (size_t i = m_header.begin; i + 1 < m_header.end; ++i) {
        if (m_groups[i].code != AcDb::kDxfHeaderId)
            continue;
        std::string_view var = m_groups[i].view();
        const DxfGroup& value = m_groups[i + 1];
        if (var == "$ACADVER" && value.code == 1)
            version = versionOf(value.view());
        else if (var == "$DWGCODEPAGE" && value.code == 3)
            codePage = codePageOf(value.view());
        else if (var == "$HANDSEED" && value.code == 5)
            hostcore::parseHandle(value.view(), m_handseed);
    }
    m_version = version;
    // A file that does not say its code page is in the system's where every
    // text reads so (as files of the programs beside the host are), else
    // in the DXF default.
    if (!codePage)
        codePage = version >= 1021 || hostcore::decodesAll(m_groups, CP_ACP) ? CP_ACP : 1252;
    m_codec.setSource(version >= 1021 ? CP_UTF8 : codePage, version >= 1021 ? codePage : 1252);
    keepHeader();
}

// Every other header variable is kept, once, but for those the writer
// sets from the drawing and R12's $HANDLING, which an AutoCAD 2000 file
// must not say; a variable with a value the drawing cannot keep is
// passed over, as the host does not use it. So is one given as a handle
// (group 5): in a DXF file that is a record's own, and the header's is the
// handle seed alone.
void DxfReader::keepHeader()
{
    std::unordered_set<std::string_view> seen{ "$ACADVER", "$ACADMAINTVER", "$DWGCODEPAGE", "$HANDSEED", "$HANDLING" };
    std::vector<DxfRawGroup> groups;
    for (size_t i = m_header.begin; i < m_header.end;) {
        size_t j = i + 1;
        while (j < m_header.end && m_groups[j].code != AcDb::kDxfHeaderId)
            ++j;
        bool values = j > i + 1;
        for (size_t k = i + 1; k < j; ++k)
            values = values && m_groups[k].code != 0 && m_groups[k].code != AcDb::kDxfHandle;
        if (m_groups[i].code == AcDb::kDxfHeaderId && values && seen.insert(m_groups[i].view()).second) {
            m_filer.resetFilerStatus();
            m_filer.setRange(&m_groups[i], &m_groups[0] + j, m_groups[i].line);
            m_filer.takeRest(groups);
            if (m_filer.filerStatus() == Acad::eOk)
                m_db->headerGroups.insert(m_db->headerGroups.end(), groups.begin(), groups.end());
        }
        i = j;
    }
    m_filer.resetFilerStatus();
}

void DxfReader::readClasses()
{
    const Range& r = m_classesRange;
    for (size_t at = r.begin; at < r.end;) {
        size_t end = recordEnd(at, r);
        if (typeAt(at) == "CLASS") {
            DxfClass c;
            std::string scratch;
            for (size_t i = at + 1; i < end; ++i) {
                const DxfGroup& g = m_groups[i];
                Adesk::Int64 n = 0;
                switch (g.code) {
                case 1: c.dxfName = m_codec.toHost(g.view(), scratch); break;
                case 2: c.name = m_codec.toHost(g.view(), scratch); break;
                case 3: c.appName = m_codec.toHost(g.view(), scratch); break;
                case 90: hostcore::parseInt(g.view(), n); c.proxyFlags = (int)n; break;
                case 281: hostcore::parseInt(g.view(), n); c.isEntity = n != 0; break;
                }
            }
            // A class whose names would break their lines (as a binary file
            // may give them), or whose DXF name no record could have, is
            // passed over: its records are kept as any kind the file does
            // not list.
            if (hostcore::isRecordType(c.dxfName) && hostcore::isPlainText(c.name) && hostcore::isPlainText(c.appName))
                m_classes.emplace(c.dxfName, c);
        }
        at = end;
    }
}

// The record's handle: group 5 (105 for the dimension styles of the table,
// whose group 5 is something else) before its first subclass marker; 0 when
// it has none or an empty one, as R12 files may have.
bool DxfReader::handleOf(size_t at, size_t end, Adesk::UInt64& handle)
{
    handle = 0;
    const bool dimStyle = typeAt(at) == "DIMSTYLE" && at >= m_tables.begin && at < m_tables.end;
    const int code = dimStyle ? AcDb::kDxfDimStyleHandle : AcDb::kDxfHandle;
    for (size_t i = at + 1; i < end && m_groups[i].code != AcDb::kDxfSubclass; ++i)
        if (m_groups[i].code == code) {
            std::string_view v = m_groups[i].view();
            if (v.find_first_not_of(" \t") == std::string_view::npos)
                return true;
            if (!hostcore::parseHandle(v, handle) || handle == 0)
                return fail(m_groups[i].line, "句柄无效");
            return true;
        }
    return true;
}

// Every record's handle gets its stub first. A record without one gets
// the next free handle when it is read; so does the second of two records
// with one handle, references to it going to the first.
bool DxfReader::placeHandles()
{
    Adesk::UInt64 top = 0;
    m_db->byHandle.reserve(m_db->byHandle.size() + m_groups.size() / 8);
    auto place = [&](size_t at, size_t end, bool object) {
        Adesk::UInt64 h = 0;
        if (!handleOf(at, end, h))
            return false;
        if (!h) {
            // R12 gives its tables no handles.
            if (object && typeAt(at) != "TABLE")
                ++m_mends.noHandle;
            return true;
        }
        if (m_db->find(h) || m_db->reserved.count(h)) {
            ++m_mends.duplicate;
            if (!object)
                m_renumber.push_back(at);
            return true;
        }
        if (object)
            m_db->newStub(AcDbHandle(h));
        else
            m_db->reserved.insert(h);
        top = std::max(top, h);
        return true;
    };
    for (const Range* r : { &m_tables, &m_blocks, &m_entities, &m_objects }) {
        const bool entities = r == &m_blocks || r == &m_entities;
        for (size_t at = r->begin; at < r->end;) {
            size_t end = entities ? entityEnd(at, *r) : recordEnd(at, *r);
            std::string_view type = typeAt(at);
            bool object = entities ? type != "BLOCK" && type != "ENDBLK" : type != "ENDTAB";
            size_t first = recordEnd(at, *r);
            if (!place(at, first, object))
                return false;
            // The records a complex entity is made of keep their handles.
            for (size_t sub = first; sub < end; sub = recordEnd(sub, *r))
                if (!place(sub, recordEnd(sub, *r), false))
                    return false;
            at = end;
        }
    }
    // New objects take the handles above the highest (the seed wraps to 0
    // past FFFFFFFFFFFFFFFF, and freeHandle finds free ones from 1 on).
    if (top != ~0ull)
        m_db->handseed = std::max({ m_db->handseed, top + 1, m_handseed });
    // The part of a complex entity whose handle another record has gets
    // the next free one in its own group 5.
    for (size_t at : m_renumber)
        for (size_t i = at + 1; i < m_groups.size() && m_groups[i].code != 0; ++i)
            if (m_groups[i].code == AcDb::kDxfHandle) {
                char hex[20];
                snprintf(hex, sizeof hex, "%llX", (unsigned long long)m_db->reserveHandle());
                m_owned.emplace_back(hex);
                m_groups[i].text = m_owned.back().data();
                m_groups[i].size = (Adesk::UInt32)m_owned.back().size();
                break;
            }
    return true;
}

AcDbStub* DxfReader::stubFor(size_t at, size_t end)
{
    Adesk::UInt64 h = 0;
    handleOf(at, end, h);
    AcDbStub* stub = h ? m_db->find(h) : nullptr;
    if (stub && !stub->object)
        return stub;
    return m_db->newStub(AcDbHandle(m_db->freeHandle()));
}

// The table a group of a record points into, for the groups some writers
// give a record's name in (libdxfrw a dimension style's text style and
// blocks); kTableCount where it is not known.
TableKind pointedTable(const AcDbObject* pObj, int code)
{
    if (!pObj || !AcDbDimStyleTableRecord::cast(pObj))
        return kTableCount;
    if (code == 340)
        return kTextStyleTable;
    if (code >= 341 && code <= 344)
        return kBlockTable;
    if (code >= 345 && code <= 347)
        return kLinetypeTable;
    return kTableCount;
}

// The handle of the table's record of this name as the file gives it; 0
// for none.
Adesk::UInt64 DxfReader::recordHandle(TableKind kind, std::string_view name)
{
    std::string scratch;
    if (!m_recordsNamed) {
        m_recordsNamed = true;
        const TableInfo* table = nullptr;
        for (size_t at = m_tables.begin; at < m_tables.end;) {
            size_t end = recordEnd(at, m_tables);
            std::string_view type = typeAt(at);
            const DxfGroup* name2 = nullptr;
            for (size_t i = at + 1; i < end && !name2; ++i)
                if (m_groups[i].code == AcDb::kDxfSymbolTableName)
                    name2 = &m_groups[i];
            if (type == "TABLE") {
                table = name2 ? tableNamed(name2->view()) : nullptr;
            } else if (type == "ENDTAB") {
                table = nullptr;
            } else if (table && type == table->name && name2) {
                // The handles were found good before the tables are read.
                Adesk::UInt64 h = 0;
                if (handleOf(at, end, h) && h) {
                    std::string folded = hostcore::foldName(std::string(m_codec.toHost(name2->view(), scratch)).c_str());
                    m_recordHandles[table->kind].emplace(folded, h);
                }
            }
            at = end;
        }
    }
    auto it = m_recordHandles[kind].find(hostcore::foldName(std::string(m_codec.toHost(name, scratch)).c_str()));
    return it == m_recordHandles[kind].end() ? 0 : it->second;
}

// A reference that is no handle names a record of the table it points into
// (the handle of that record is written for it), or nothing (0). The filer
// asks only when a group is no handle, so good files pay nothing; a group
// both read and kept (a copy of it) is counted once.
Adesk::UInt64 DxfReader::mendReference(void* reader, const DxfGroup& g)
{
    auto* self = static_cast<DxfReader*>(reader);
    TableKind table = pointedTable(self->m_reading, g.code);
    Adesk::UInt64 h = table == kTableCount || g.view().empty() ? 0 : self->recordHandle(table, g.view());
    self->m_mends.references += self->m_mended.insert(g.line).second;
    return h;
}

AcDbObject* newProxy(const DxfClass& c, bool entity)
{
    AcDbObject* proxy = entity ? (AcDbObject*)new AcDbProxyEntity : (AcDbObject*)new AcDbProxyObject;
    AcDbProxyData* data = AcDbHostAccess::proxyData(proxy);
    data->className = c.name;
    data->dxfName = c.dxfName;
    data->appName = c.appName;
    data->proxyFlags = c.proxyFlags;
    data->isEntity = entity;
    data->fromDxf = true;
    return proxy;
}

// Files the record's groups into the object under the record's handle; a
// class that asks for it (eMakeMeProxy) has its object kept as a proxy.
// The groups [from, to) as the drawing keeps them; false with the reason
// when one of them cannot be kept.
bool DxfReader::keepGroups(const DxfGroup* from, const DxfGroup* to, size_t end, std::vector<DxfRawGroup>& groups)
{
    m_filer.resetFilerStatus();
    m_filer.setRange(from, to, lineAt(end));
    m_filer.takeRest(groups);
    if (m_filer.filerStatus() == Acad::eOk)
        return true;
    return fail(m_filer.line(), "%s", m_filer.errorMessage());
}

// What a modelled object's class does not read of its record: the groups
// in 102 braces before its first subclass marker, and the extended data
// from the first 1001 group on. own is where the class's groups end. A
// brace that nothing closes before the marker would take in the owner
// written after it: refused.
bool DxfReader::keepAppGroups(const DxfGroup* begin, const DxfGroup* stop, size_t end, AppGroups& app,
                              const DxfGroup*& own)
{
    own = stop;
    for (const DxfGroup* g = begin; g < stop; ++g)
        if (g->code == 1001) {
            own = g;
            break;
        }
    std::vector<DxfRawGroup> braces;
    for (const DxfGroup* g = begin; g < own && g->code != AcDb::kDxfSubclass; ++g) {
        if (g->code != AcDb::kDxfControlString || g->view().substr(0, 1) != "{")
            continue;
        const DxfGroup* close = g + 1;
        while (close < own && close->code != AcDb::kDxfSubclass && close->code != AcDb::kDxfControlString)
            ++close;
        if (close == own || close->code != AcDb::kDxfControlString) {
            std::string_view type = begin[-1].view();
            return fail(g->line, "对象 %.*s 的扩展数据或应用组无效", (int)type.size(), type.data());
        }
        const DxfGroup* after = close + 1;
        if (!keepGroups(g, after, end, braces))
            return false;
        app.braces.insert(app.braces.end(), braces.begin(), braces.end());
        g = after - 1;
    }
    return own == stop || keepGroups(own, stop, end, app.xdata);
}

// The groups the host models of each part of its entities, by the part's
// marker (a point's code stands for its three).
bool modelledGroup(std::string_view marker, int code)
{
    if (code >= 20 && code <= 28)
        code -= 10;
    else if (code >= 30 && code <= 37)
        code -= 20;
    // Asked for every group of every line, circle, arc, point and text: by
    // the code first, then the parts that model it.
    switch (code) {
    case 8:
    case 62:
    case 67: return marker == "AcDbEntity";
    case 10: return marker == "AcDbLine" || marker == "AcDbCircle" || marker == "AcDbPoint" || marker == "AcDbText";
    case 11: return marker == "AcDbLine";
    case 40: return marker == "AcDbCircle" || marker == "AcDbText";
    case 50: return marker == "AcDbArc" || marker == "AcDbText";
    case 51: return marker == "AcDbArc";
    case 1: return marker == "AcDbText";
    default: return false;
    }
}

bool isHostEntity(const AcDbObject* pObj)
{
    const AcRxClass* c = pObj->isA();
    return c == AcDbLine::desc() || c == AcDbCircle::desc() || c == AcDbArc::desc() || c == AcDbPoint::desc() ||
           c == AcDbText::desc();
}

// The codes of each part that a record writes of its own: what it was read
// into, written once to see; each kind of record writes the same ones. A
// linetype is left out: the groups of its complex dashes belong between
// the dashes, not after them.
std::vector<std::pair<std::string, int>> ownCodes(AcDbDatabase::Impl* db, AcDbObject* pObj)
{
    std::vector<std::pair<std::string, int>> codes;
    if (!AcDbSymbolTableRecord::cast(pObj) || AcDbLinetypeTableRecord::cast(pObj))
        return codes;
    std::string text;
    DxfMemFiler out(db, &text);
    if (pObj->dxfOutFields(&out) != Acad::eOk)
        return codes;
    std::string marker;
    for (size_t at = 0; at < text.size();) {
        size_t codeEnd = text.find("\r\n", at);
        size_t valueEnd = codeEnd == std::string::npos ? codeEnd : text.find("\r\n", codeEnd + 2);
        if (valueEnd == std::string::npos)
            break;
        int code = atoi(text.c_str() + at);
        if (code == AcDb::kDxfSubclass)
            marker = text.substr(codeEnd + 2, valueEnd - codeEnd - 2);
        else
            codes.emplace_back(marker, code);
        at = valueEnd + 2;
    }
    // A block's link to its layout (an object read later) and its preview
    // are written when they are there.
    if (AcDbBlockTableRecord::cast(pObj))
        codes.insert(codes.end(), { { "AcDbBlockTableRecord", AcDb::kDxfHardPointerId },
                                    { "AcDbBlockTableRecord", AcDb::kDxfBinaryChunk } });
    return codes;
}

using OwnCodes = std::vector<std::pair<std::string, int>>;

// Whether a group of a host entity (no codes given) or of a table record
// (the codes it writes of its own) is kept aside.
bool keptGroup(const void* own, std::string_view marker, int code)
{
    if (!own)
        return !modelledGroup(marker, code);
    for (const auto& c : *static_cast<const OwnCodes*>(own))
        if (c.second == code && c.first == marker)
            return false;
    return true;
}

// Of a line, circle, arc, point or text, and of a symbol table record but
// a linetype, the groups of each part after the first that the host does
// not model.
bool DxfReader::keepParts(AcDbObject* pObj, const DxfGroup* first, const DxfGroup* last, size_t end, AppGroups& app)
{
    const bool entity = isHostEntity(pObj);
    if (!entity && !AcDbSymbolTableRecord::cast(pObj))
        return true;
    auto cached = m_ownCodes.find(pObj->isA());
    if (!entity && cached == m_ownCodes.end())
        cached = m_ownCodes.emplace(pObj->isA(), ownCodes(m_db, pObj)).first;
    const std::vector<std::pair<std::string, int>>& own = entity ? m_noCodes : cached->second;
    if (!entity && own.empty())
        return true;
    auto modelled = [&](std::string_view marker, int code) {
        if (entity)
            return modelledGroup(marker, code);
        for (const auto& c : own)
            if (c.second == code && c.first == marker)
                return true;
        return false;
    };
    // Most records have nothing of the kind: nothing is made for them.
    m_unmodelled.clear();
    std::string_view marker;
    int nth = 0;
    auto close = [&] {
        if (m_unmodelled.empty())
            return true;
        AppGroups::Part part;
        part.marker = std::string(marker);
        part.nth = nth;
        if (!keepGroups(m_unmodelled.data(), m_unmodelled.data() + m_unmodelled.size(), end, part.groups))
            return false;
        app.parts.push_back(std::move(part));
        m_unmodelled.clear();
        return true;
    };
    for (const DxfGroup* g = first; g < last; ++g) {
        if (g->code == AcDb::kDxfSubclass) {
            if (!close())
                return false;
            // Which part of this marker it is: a text has two.
            nth = 0;
            for (const DxfGroup* h = first; h < g; ++h)
                nth += h->code == AcDb::kDxfSubclass && h->view() == g->view();
            marker = g->view();
        } else if (!marker.empty() && !modelled(marker, g->code) && g->code != AcDb::kDxfHandle &&
                   g->code != AcDb::kDxfDimStyleHandle) {
            m_unmodelled.push_back(*g);
        }
    }
    return close();
}

AcDbObject* DxfReader::fileIn(size_t at, size_t end, AcDbObject* pObj, Shape shape, const char* recordMarker,
                              const DxfClass* cls)
{
    m_reading = pObj;
    m_mended.clear();
    AcDbStub* stub = stubFor(at, end);
    const bool entity = AcDbEntity::cast(pObj) != nullptr;
    const DxfGroup* begin = &m_groups[at + 1];
    const DxfGroup* stop = &m_groups[0] + end;
    // A proxy and an xrecord keep every group; any other object keeps
    // aside what its class does not read.
    AppGroups app;
    const DxfGroup* own = stop;
    if (!AcDbHostAccess::proxyData(pObj) && !AcDbXrecord::cast(pObj) && !keepAppGroups(begin, stop, end, app, own)) {
        delete pObj;
        return nullptr;
    }
    bool marked = false;
    for (const DxfGroup* g = begin; g < stop && !marked; ++g)
        marked = g->code == AcDb::kDxfSubclass;
    const DxfGroup *first = begin, *last = own;
    auto normalise = [&] {
        if (marked || shape == Shape::Other)
            return;
        // Subclass markers where the classes look for them.
        const Markers markers = shapeMarkers(shape, recordMarker);
        m_normal.clear();
        for (int part = 0; part <= 3; ++part) {
            const char* marker = part > 0 ? markers.part[part - 1] : nullptr;
            if (marker)
                m_normal.push_back(
                    DxfGroup{ marker, (Adesk::UInt32)strlen(marker), AcDb::kDxfSubclass, m_groups[at].line });
            for (const DxfGroup* g = first; g < last; ++g)
                if (partOf(shape, g->code) == part)
                    m_normal.push_back(*g);
        }
        first = m_normal.data();
        last = first + m_normal.size();
    };
    normalise();
    Acad::ErrorStatus es = Acad::eOk;
    for (int round = 0; round < 2; ++round) {
        m_reading = pObj;
        AcDbHostAccess::bind(pObj, stub);
        stub->writer = true;
        // What is kept aside is known before reading: of the host's
        // entities by their parts, of a record by what it writes (each
        // kind the same, whatever it holds).
        if (round == 0 && isHostEntity(pObj)) {
            m_filer.setKeptGroups(keptGroup, nullptr);
        } else if (round == 0 && !entity && AcDbSymbolTableRecord::cast(pObj)) {
            auto cached = m_ownCodes.find(pObj->isA());
            if (cached == m_ownCodes.end())
                cached = m_ownCodes.emplace(pObj->isA(), ownCodes(m_db, pObj)).first;
            if (!cached->second.empty())
                m_filer.setKeptGroups(keptGroup, &cached->second);
        }
        m_filer.resetFilerStatus();
        m_filer.setRange(first, last, lineAt(end));
        try {
            es = pObj->dxfInFields(&m_filer);
        } catch (...) {
            es = Acad::eDxfReadAborted;
        }
        m_filer.setKeptGroups(nullptr, nullptr);
        if (es == Acad::eOk)
            es = m_filer.filerStatus();
        if (es == Acad::eOk) {
            // A proxy made in the second round is an entity as the first was.
            auto* ent = entity ? static_cast<AcDbEntity*>(pObj) : nullptr;
            if (ent && ent->layerId().isNull())
                ent->setLayer(m_filer.layerNamed("0"));
        }
        bool kept = es != Acad::eOk || round > 0 || keepParts(pObj, first, last, end, app);
        stub->writer = false;
        if (!kept) {
            AcDbHostAccess::destroy(pObj);
            stub->object = nullptr;
            return nullptr;
        }
        if (es == Acad::eOk && !hostcore::fitsItsPlace(app)) {
            AcDbHostAccess::destroy(pObj);
            stub->object = nullptr;
            fail(m_groups[at].line, "对象 %.*s 的扩展数据或应用组无效", (int)typeAt(at).size(), typeAt(at).data());
            return nullptr;
        }
        if (es == Acad::eOk) {
            if (!app.braces.empty() || !app.xdata.empty() || !app.parts.empty())
                m_db->keep(stub, std::move(app));
            return pObj;
        }
        AcDbHostAccess::destroy(pObj);
        stub->object = nullptr;
        if (es != Acad::eMakeMeProxy || !cls || round > 0)
            break;
        pObj = newProxy(*cls, entity);
        // The proxy keeps the whole record.
        app = AppGroups();
        first = begin;
        last = stop;
        normalise();
    }
    if (*m_filer.errorMessage())
        fail(m_filer.line(), "%s", m_filer.errorMessage());
    else
        fail(m_groups[at].line, "无法读取对象 %.*s", (int)typeAt(at).size(), typeAt(at).data());
    // The class's own status is the caller's answer.
    m_failure.status = es;
    return nullptr;
}

// An object of the class the CLASSES section names for the type, when the
// host knows that class and it is of the kind the section needs; else a
// proxy. Null for an entity of a kind the host passes over.
AcDbObject* DxfReader::newObjectOf(std::string_view type, bool entity, const DxfClass*& cls)
{
    cls = nullptr;
    if (isModelledType(type, entity)) {
        if (entity)
            return newEntity(entityShape(type));
        return type == "XRECORD" ? (AcDbObject*)new AcDbXrecord : (AcDbObject*)new AcDbDictionary;
    }
    // Files give runs of one kind: the class is looked up once for a run.
    if (type != m_lastType) {
        m_lastType.assign(type.data(), type.size());
        auto it = m_classes.find(m_lastType);
        if (it != m_classes.end()) {
            m_lastClass = &it->second;
        } else {
            // A kind the host does not model and the file does not list
            // (an LWPOLYLINE, say): kept as it came.
            m_lastClass = &m_unlisted.emplace(m_lastType, DxfClass{ "", m_lastType, "", 0, false }).first->second;
        }
        if (!m_lastClass->resolved) {
            m_lastClass->live = m_lastClass->name.empty() ? nullptr : hostcore::liveClass(m_lastClass->name);
            m_lastClass->resolved = true;
        }
    }
    DxfClass* listed = m_lastClass;
    cls = listed;
    AcRxClass* c = listed->live;
    if (c && !makesObjectsOf(c, entity))
        c = nullptr;
    if (c) {
        AcRxObject* made = nullptr;
        try {
            made = c->create();
        } catch (...) {
            made = nullptr;
        }
        if (AcDbObject* pObj = AcDbObject::cast(made))
            return pObj;
        delete made;
    }
    DxfClass asEntity = *listed;
    asEntity.isEntity = entity;
    return newProxy(asEntity, entity);
}

bool DxfReader::readTables()
{
    const Range& r = m_tables;
    const TableInfo* table = nullptr;
    AcDbSymbolTable* pTable = nullptr;
    bool skipping = false;
    for (size_t at = r.begin; at < r.end;) {
        size_t end = recordEnd(at, r);
        std::string_view type = typeAt(at);
        if (type == "TABLE") {
            if (pTable || skipping)
                return fail(m_groups[at].line, "表 %s 缺少结束标记 ENDTAB", table ? table->name : "");
            std::string_view name;
            Adesk::Int64 count = 0;
            for (size_t i = at + 1; i < end; ++i) {
                if (m_groups[i].code == 2 && name.empty())
                    name = m_groups[i].view();
                else if (m_groups[i].code == 70)
                    hostcore::parseInt(m_groups[i].view(), count);
            }
            table = tableNamed(name);
            skipping = !table;
            if (table) {
                if (!m_db->tables[table->kind].isNull())
                    return fail(m_groups[at].line, "表 %s 重复", table->name);
                AcDbObject* pObj = fileIn(at, end, table->newTable(), Shape::Other, nullptr, nullptr);
                if (!pObj)
                    return false;
                pTable = AcDbSymbolTable::cast(pObj);
                AcDbHostAccess::setOwner(pTable, AcDbObjectId());
                m_db->tables[table->kind] = pTable->objectId();
                // The count the table gives, where the section has room for
                // that many records, sizes the records and their index.
                if (count > 0 && (Adesk::UInt64)count <= (r.end - at) / 4) {
                    AcDbHostAccess::records(pTable).reserve((size_t)count);
                    m_filer.reserveIndex(table->kind, (size_t)count);
                }
            }
        } else if (type == "ENDTAB") {
            if (!pTable && !skipping)
                return fail(m_groups[at].line, "ENDTAB 之前没有 TABLE");
            pTable = nullptr;
            skipping = false;
        } else if (!skipping) {
            const TableInfo* into = table;
            AcDbSymbolTable* pInto = pTable;
            // A block record after its table's end belongs to it, as other
            // readers take it.
            if (!pTable && type == "BLOCK_RECORD") {
                pInto = hostcore::peekObject<AcDbSymbolTable>(m_db->tables[kBlockTable]);
                into = tableNamed(type);
                m_mends.strayRecords += pInto != nullptr;
            }
            if (!pInto)
                return fail(m_groups[at].line, "记录 %.*s 不在表中", (int)type.size(), type.data());
            if (type != into->name)
                return fail(m_groups[at].line, "表 %s 中不能有 %.*s 记录", into->name, (int)type.size(), type.data());
            AcDbObject* pObj = fileIn(at, end, into->newRecord(), Shape::Record, into->recordMarker, nullptr);
            if (!pObj)
                return false;
            const char* name = nullptr;
            static_cast<AcDbSymbolTableRecord*>(pObj)->getName(name);
            if (!*name && into->kind == kBlockTable)
                return fail(m_groups[at].line, "块表记录没有名称");
            AcDbHostAccess::setOwner(pObj, pInto->objectId());
            AcDbHostAccess::records(pInto).push_back(pObj->objectId());
            // A viewport configuration is several records named *ACTIVE.
            bool active = into->kind == kViewportTable && hostcore::sameName(name, "*ACTIVE");
            if (!m_filer.indexLast(into->kind) && *name && !active)
                return fail(m_groups[at].line, "表 %s 中有重名的记录 %s", into->name, name);
        }
        at = end;
    }
    if (pTable || skipping)
        return fail(lineAt(r.end), "表 %s 缺少结束标记 ENDTAB", table ? table->name : "");
    return true;
}

// R12 files name the two layout blocks with a dollar sign.
std::string hostBlockName(std::string name)
{
    if (_stricmp(name.c_str(), "$MODEL_SPACE") == 0)
        return ACDB_MODEL_SPACE;
    if (_stricmp(name.c_str(), "$PAPER_SPACE") == 0)
        return ACDB_PAPER_SPACE;
    return name;
}

AcDbObjectId DxfReader::blockRecordFor(const std::string& name, AcDbObjectId owner)
{
    if (hostcore::peekObject<AcDbBlockTableRecord>(owner))
        return owner;
    AcDbObjectId id = m_filer.recordNamed(kBlockTable, name.c_str());
    if (!id.isNull())
        return id;
    // R12 files have no block records: only later ones lack them.
    if (m_version > 1009)
        ++m_mends.madeBlocks;
    auto* table = hostcore::peekObject<AcDbBlockTable>(m_db->tables[kBlockTable]);
    auto* block = new AcDbBlockTableRecord;
    block->setName(name.c_str());
    id = hostcore::addObject(m_db, block, table->objectId());
    AcDbHostAccess::records(table).push_back(id);
    AcDbStub* stub = id;
    stub->writer = false;
    return id;
}

bool DxfReader::readBlocks()
{
    const Range& r = m_blocks;
    AcDbObjectId current;
    for (size_t at = r.begin; at < r.end;) {
        size_t end = entityEnd(at, r);
        std::string_view type = typeAt(at);
        Adesk::UInt64 h = 0;
        handleOf(at, end, h);
        if (type == "BLOCK") {
            if (!current.isNull())
                return fail(m_groups[at].line, "块缺少结束标记 ENDBLK");
            std::string name, path, description;
            AcGePoint3d origin;
            int flags = 0;
            AcDbObjectId owner;
            resbuf rb;
            m_reading = nullptr;
            m_mended.clear();
            m_filer.resetFilerStatus();
            m_filer.setRange(&m_groups[at + 1], &m_groups[0] + end, lineAt(end));
            while (m_filer.readItem(&rb) == Acad::eOk) {
                switch (rb.restype) {
                case 1: path = rb.resval.rstring; break;
                case 2: name = rb.resval.rstring; break;
                case 4: description = rb.resval.rstring; break;
                case 10: origin = hostcore::point3d(rb); break;
                case 70: flags = rb.resval.rint; break;
                case 330: acdbGetObjectId(owner, rb.resval.rlname); break;
                }
            }
            if (m_filer.filerStatus() != Acad::eOk)
                return fail(m_filer.line(), "%s", m_filer.errorMessage());
            if (name.empty())
                return fail(m_groups[at].line, "块没有名称");
            current = blockRecordFor(hostBlockName(name), owner);
            AcDbStub* stub = current;
            auto* block = static_cast<AcDbBlockTableRecord*>(stub->object);
            stub->writer = true;
            block->setOrigin(origin);
            block->setPathName(path.c_str());
            block->setComments(description.c_str());
            block->setIsAnonymous((flags & 1) != 0);
            block->setHasAttributeDefinitions((flags & 2) != 0);
            block->setIsDependent((flags & 16) != 0);
            stub->writer = false;
            m_db->blockEnds[stub].first = h;
        } else if (type == "ENDBLK") {
            if (current.isNull())
                return fail(m_groups[at].line, "ENDBLK 之前没有 BLOCK");
            m_db->blockEnds[(AcDbStub*)current].second = h;
            current.setNull();
        } else {
            if (current.isNull())
                return fail(m_groups[at].line, "实体 %.*s 不在块中", (int)type.size(), type.data());
            if (!readEntity(at, end, current))
                return false;
        }
        at = end;
    }
    if (!current.isNull())
        return fail(lineAt(r.end), "块缺少结束标记 ENDBLK");
    return true;
}

bool DxfReader::readEntity(size_t at, size_t end, AcDbObjectId block)
{
    std::string_view type = typeAt(at);
    if (!hostcore::isRecordType(type))
        return fail(m_groups[at].line, "对象类型无效");
    const DxfClass* cls = nullptr;
    AcDbObject* pObj = newObjectOf(type, true, cls);
    if (!pObj)
        return true;
    pObj = fileIn(at, end, pObj, entityShape(type), nullptr, cls);
    if (!pObj)
        return false;
    AcDbHostAccess::setOwner(pObj, block);
    AcDbHostAccess::entities(hostcore::peekObject<AcDbBlockTableRecord>(block)).push_back(pObj->objectId());
    return true;
}

// An entity of the section belongs to the block its owner names, else to
// paper space when its group 67 says so, else to model space.
bool DxfReader::readEntities()
{
    const Range& r = m_entities;
    AcDbObjectId model = hostcore::recordNamed(m_db, kBlockTable, ACDB_MODEL_SPACE);
    AcDbObjectId paper = hostcore::recordNamed(m_db, kBlockTable, ACDB_PAPER_SPACE);
    Adesk::UInt64 ownerHandle = 0;
    AcDbObjectId owner;
    for (size_t at = r.begin; at < r.end;) {
        size_t end = entityEnd(at, r);
        // A block's markers are no entities: kept as one, each save would
        // give it another handle, and other readers take it for a block.
        std::string_view type = typeAt(at);
        if (type == "BLOCK" || type == "ENDBLK")
            return fail(m_groups[at].line, "%.*s 只能在 BLOCKS 段中", (int)type.size(), type.data());
        AcDbObjectId block;
        bool inPaper = false;
        for (size_t i = at + 1; i < end && m_groups[i].code != 0; ++i) {
            const DxfGroup& g = m_groups[i];
            Adesk::UInt64 h = 0;
            if (g.code == AcDb::kDxfSoftPointerId && block.isNull() && hostcore::parseHandle(g.view(), h)) {
                // Entities come in runs of one owner.
                if (h != ownerHandle) {
                    ownerHandle = h;
                    AcDbStub* stub = m_db->find(h);
                    owner = stub && AcDbBlockTableRecord::cast(stub->object) ? AcDbObjectId(stub) : AcDbObjectId();
                }
                if (!owner.isNull())
                    block = owner;
            } else if (g.code == 67) {
                Adesk::Int64 n = 0;
                inPaper = hostcore::parseInt(g.view(), n) && n == 1;
            }
        }
        if (block.isNull())
            block = inPaper ? paper : model;
        if (!readEntity(at, end, block))
            return false;
        at = end;
    }
    return true;
}

bool DxfReader::readObjects()
{
    const Range& r = m_objects;
    for (size_t at = r.begin; at < r.end;) {
        size_t end = recordEnd(at, r);
        // A table's end marker is no object, as a block's markers are no
        // entities.
        if (typeAt(at) == "ENDTAB")
            return fail(m_groups[at].line, "ENDTAB 只能在 TABLES 段中");
        if (!hostcore::isRecordType(typeAt(at)))
            return fail(m_groups[at].line, "对象类型无效");
        const DxfClass* cls = nullptr;
        AcDbObject* pObj = newObjectOf(typeAt(at), false, cls);
        pObj = fileIn(at, end, pObj, Shape::Other, nullptr, cls);
        if (!pObj)
            return false;
        // The first object of the section is the named objects dictionary.
        if (at == r.begin && AcDbDictionary::cast(pObj)) {
            m_db->namedObjects = pObj->objectId();
            AcDbHostAccess::setOwner(pObj, AcDbObjectId());
        }
        at = end;
    }
    return true;
}

// A dictionary owns its entries: an entry whose object is a table, a
// record, an entity, the named objects dictionary or already another
// dictionary's is dropped, so that no object has two owners. Two keys of
// one dictionary may name one object, as setAt allows.
void DxfReader::claimEntries(AcDbDictionary* dict, std::unordered_map<const AcDbStub*, const AcDbDictionary*>& claimed)
{
    auto& entries = AcDbHostAccess::entries(dict);
    for (auto it = entries.begin(); it != entries.end();) {
        AcDbStub* stub = it->second.id;
        AcDbObject* pObj = stub ? stub->object : nullptr;
        bool fit = pObj && stub != (AcDbStub*)m_db->namedObjects && !AcDbSymbolTable::cast(pObj) &&
                   !AcDbSymbolTableRecord::cast(pObj) && !AcDbEntity::cast(pObj) &&
                   claimed.emplace(stub, dict).first->second == dict;
        if (!fit) {
            it = entries.erase(it);
            continue;
        }
        AcDbHostAccess::setOwner(pObj, dict->objectId());
        ++it;
    }
}

void DxfReader::finish()
{
    std::unordered_map<const AcDbStub*, const AcDbDictionary*> claimed;
    if (auto* nod = hostcore::peekObject<AcDbDictionary>(m_db->namedObjects))
        claimEntries(nod, claimed);
    for (AcDbStub& stub : m_db->stubs)
        if (auto* dict = AcDbDictionary::cast(stub.object))
            if (&stub != (AcDbStub*)m_db->namedObjects)
                claimEntries(dict, claimed);
    hostcore::completeDrawing(m_db);
    mendLayouts();
    AcDbObjectId continuous = hostcore::recordNamed(m_db, kLinetypeTable, "Continuous");
    for (const AcDbObjectId& id : hostcore::peekObject<AcDbLayerTable>(m_db->tables[kLayerTable])->recordIds()) {
        auto* layer = hostcore::peekObject<AcDbLayerTableRecord>(id);
        AcDbStub* stub = id;
        if (!layer)
            continue;
        stub->writer = true;
        if (layer->linetypeObjectId().isNull())
            layer->setLinetypeObjectId(continuous);
        stub->writer = false;
    }
}

namespace {

// A LAYOUT object as the host keeps it (a proxy): where its link to its
// block record is among its groups, or where one goes.
struct LayoutLink {
    AcDbProxyObject* layout = nullptr;
    std::string name;
    int link = -1, insertAt = -1;
    bool part = false;           // it has its AcDbLayout part
    bool whole = false;          // it and its block name each other
    AcDbStub* block = nullptr;   // the live block record the link names
};

bool layoutLinkOf(AcDbObject* pObj, LayoutLink& l)
{
    auto* proxy = AcDbProxyObject::cast(pObj);
    AcDbProxyData* data = proxy ? AcDbHostAccess::proxyData(proxy) : nullptr;
    if (!data || !data->fromDxf || data->dxfName != "LAYOUT")
        return false;
    l = LayoutLink();
    l.layout = proxy;
    const std::vector<DxfRawGroup>& groups = data->dxfGroups;
    const int n = (int)groups.size();
    int at = 0;
    while (at < n && !(groups[at].code == AcDb::kDxfSubclass && groups[at].text == "AcDbLayout"))
        ++at;
    l.part = at < n;
    if (!l.part) {
        // Before the extended data, if any.
        l.insertAt = n;
        while (l.insertAt > 0 && groups[l.insertAt - 1].code >= 1000)
            --l.insertAt;
        return true;
    }
    l.insertAt = n;
    for (int i = at + 1; i < n; ++i) {
        const DxfRawGroup& g = groups[i];
        if (g.code == AcDb::kDxfSubclass || g.code >= 1000) {
            l.insertAt = i;
            break;
        }
        if (g.code == 1 && l.name.empty())
            l.name = g.text;
        else if (g.code == AcDb::kDxfSoftPointerId && l.link < 0)
            l.link = i;
    }
    return true;
}

}  // namespace

// Other readers reach a layout's entities through its block record: in the
// drawing every layout of the layout dictionary names a block record that
// names it back. Where the file breaks that, a layout the dictionary does
// not hold is left out, unless it and its block name each other; a layout
// without its block takes the block that names it, else a layout block
// that no layout has, else a new paper-space block (as other readers
// recover); a block's link to anything but its layout goes.
void DxfReader::mendLayouts()
{
    auto blockOf = [](AcDbStub* stub) {
        return stub && !stub->erased ? AcDbBlockTableRecord::cast(stub->object) : nullptr;
    };
    std::vector<LayoutLink> layouts;
    for (AcDbStub& stub : m_db->stubs) {
        LayoutLink l;
        if (stub.erased || !layoutLinkOf(stub.object, l))
            continue;
        Adesk::UInt64 h = 0;
        const auto& groups = AcDbHostAccess::proxyData(l.layout)->dxfGroups;
        if (l.link >= 0 && hostcore::parseHandle(groups[l.link].text, h) && h && blockOf(m_db->find(h)))
            l.block = m_db->find(h);
        layouts.push_back(l);
    }
    auto* blocks = hostcore::peekObject<AcDbBlockTable>(m_db->tables[kBlockTable]);
    if (layouts.empty() || !blocks)
        return;
    auto* nod = hostcore::peekObject<AcDbDictionary>(m_db->namedObjects);
    AcDbObjectId dictId;
    if (nod)
        nod->getAt("ACAD_LAYOUT", dictId);
    std::unordered_set<const AcDbStub*> listed;
    if (auto* dict = hostcore::peekObject<AcDbDictionary>(dictId))
        for (const auto& entry : AcDbHostAccess::entries(dict))
            listed.insert(entry.second.id);

    auto idOf = [](const LayoutLink& l) { return AcDbObjectId(AcDbHostAccess::stub(l.layout)); };
    // The pairs that are whole hold their blocks: those of the dictionary
    // first.
    std::unordered_set<const AcDbStub*> taken;
    std::vector<LayoutLink> kept;
    for (int round = 0; round < 2; ++round)
        for (LayoutLink& l : layouts) {
            if (listed.count(AcDbHostAccess::stub(l.layout)) != (round == 0 ? 1u : 0u))
                continue;
            l.whole = l.block && AcDbHostAccess::layout(blockOf(l.block)) == idOf(l) && taken.insert(l.block).second;
            if (round == 0 || l.whole) {
                kept.push_back(l);
                continue;
            }
            ++m_mends.orphanLayouts;
            AcDbStub* stub = AcDbHostAccess::stub(l.layout);
            // Another dictionary than the layouts' may hold it: its key goes with it.
            if (auto* owner = hostcore::peekObject<AcDbDictionary>(l.layout->ownerId())) {
                auto& entries = AcDbHostAccess::entries(owner);
                for (auto it = entries.begin(); it != entries.end();)
                    it = (AcDbStub*)it->second.id == stub ? entries.erase(it) : std::next(it);
            }
            AcDbHostAccess::destroy(l.layout);
            stub->object = nullptr;
        }

    // The block a layout without one takes.
    auto blockFor = [&](const LayoutLink& l) -> AcDbStub* {
        if (l.block && !taken.count(l.block))
            return l.block;
        const bool model = hostcore::sameName(l.name.c_str(), "Model");
        AcDbStub* free = nullptr;
        for (const AcDbObjectId& id : blocks->recordIds()) {
            AcDbStub* stub = id;
            auto* block = blockOf(stub);
            if (!block || taken.count(stub))
                continue;
            if (AcDbHostAccess::layout(block) == idOf(l))
                return stub;
            const char* name = nullptr;
            block->getName(name);
            bool fits = model ? hostcore::sameName(name, ACDB_MODEL_SPACE)
                              : _strnicmp(name, ACDB_PAPER_SPACE, strlen(ACDB_PAPER_SPACE)) == 0;
            // A block that names a layout waits for that one.
            if (!free && fits && !hostcore::peekObject<AcDbProxyObject>(AcDbHostAccess::layout(block)))
                free = stub;
        }
        return free;
    };
    for (LayoutLink& l : kept) {
        if (l.whole)
            continue;
        AcDbStub* block = blockFor(l);
        if (block) {
            ++m_mends.layoutLinks;
        } else {
            ++m_mends.layoutBlocks;
            std::string name = ACDB_PAPER_SPACE;
            for (int n = 0; !hostcore::recordNamed(m_db, kBlockTable, name.c_str()).isNull(); ++n)
                name = ACDB_PAPER_SPACE + std::to_string(n);
            auto* made = new AcDbBlockTableRecord;
            made->setName(name.c_str());
            AcDbObjectId id = hostcore::addObject(m_db, made, blocks->objectId());
            AcDbHostAccess::records(blocks).push_back(id);
            block = id;
            block->writer = false;
        }
        taken.insert(block);
        AcDbHostAccess::layout(blockOf(block)) = idOf(l);
        char hex[20];
        snprintf(hex, sizeof hex, "%llX", (unsigned long long)block->handle.value());
        auto& groups = AcDbHostAccess::proxyData(l.layout)->dxfGroups;
        if (l.link >= 0) {
            groups[l.link].text = hex;
            continue;
        }
        std::vector<DxfRawGroup> added;
        if (!l.part)
            added.push_back(DxfRawGroup{ AcDb::kDxfSubclass, "AcDbLayout" });
        added.push_back(DxfRawGroup{ AcDb::kDxfSoftPointerId, hex });
        groups.insert(groups.begin() + l.insertAt, added.begin(), added.end());
    }

    // The blocks taken name their layouts now; any other's link goes.
    for (const AcDbObjectId& id : blocks->recordIds()) {
        auto* block = blockOf(id);
        if (!block || AcDbHostAccess::layout(block).isNull() || taken.count(id))
            continue;
        AcDbHostAccess::layout(block).setNull();
        ++m_mends.layoutLinks;
    }
}

Acad::ErrorStatus DxfReader::read(const std::string& bytes, ReadFailure& failure)
{
    bool ok = split(bytes) && findSections();
    if (ok) {
        readHeader();
        readClasses();
        m_filer.setReferenceMender(mendReference, this);
        ok = placeHandles() && readTables();
    }
    if (ok) {
        hostcore::completeDrawing(m_db, false);
        ok = readBlocks() && readEntities() && readObjects();
    }
    if (!ok) {
        failure = m_failure;
        return failure.status;
    }
    finish();
    mendLines(failure.mends);
    return Acad::eOk;
}

// What the reader mended, one line for each kind.
void DxfReader::mendLines(std::vector<std::string>& lines) const
{
    auto line = [&](size_t count, const char* format) {
        if (!count)
            return;
        char text[160];
        snprintf(text, sizeof text, format, (unsigned)count);
        lines.push_back(text);
    };
    line(m_mends.noHandle, "%u 个对象没有句柄, 已分配句柄");
    line(m_mends.duplicate, "%u 个句柄重复, 已重新编号");
    line(m_mends.madeBlocks, "%u 个块没有块表记录, 已创建");
    line(m_mends.orphanLayouts, "%u 个布局不在布局字典中, 已略去");
    line(m_mends.layoutBlocks, "%u 个布局没有块表记录, 已创建");
    line(m_mends.layoutLinks, "%u 处布局与块表记录的链接无效, 已修正");
    line(m_mends.references, "%u 个引用不是句柄, 已按名称找到记录或视为空引用");
    line(m_mends.noEof, "%u 处缺少文件结束标记 EOF, 已补上");
    line(m_mends.headerEnd, "%u 处段 HEADER 缺少结束标记 ENDSEC, 已补上");
    line(m_mends.lateVariables, "%u 个头变量在段 HEADER 的结束标记之后, 已归入 HEADER");
    line(m_mends.strayEnd, "%u 处结束标记 ENDSEC 之前没有 SECTION, 已略去");
    line(m_mends.strayRecords, "%u 个块表记录不在表中, 已归入块表");
    line(m_codec.misread(), "%u 个文字不能按文件的代码页解读, 已按其他代码页读取");
}

// ---- writing

class DxfWriter {
public:
    DxfWriter(AcDbDatabase::Impl* db, std::string& out) : m_db(db), m_filer(db, &out) {}
    Acad::ErrorStatus write();

private:
    void group(int code, const char* text) { m_filer.writeRaw(code, text); }
    Acad::ErrorStatus object(AcDbObject* pObj, const char* type);
    Acad::ErrorStatus fields(AcDbObject* pObj);
    Acad::ErrorStatus entitiesOf(AcDbBlockTableRecord* block);
    void block(AcDbBlockTableRecord* block, bool begin);
    void classes();
    void classEntry(const std::string& name, const std::string& dxfName, const std::string& appName, int flags,
                    bool proxy, bool entity);
    Adesk::UInt64 freeHandle(Adesk::UInt64 h);
    Acad::ErrorStatus plotStyles();
    const char* typeOf(AcDbObject* pObj) const;
    bool isHostClass(const AcRxClass* c) const;

    AcDbDatabase::Impl* m_db;
    DxfMemFiler m_filer;
    std::vector<AcDbBlockTableRecord*> m_blocks;
    std::vector<AcDbObject*> m_objects;
    std::unordered_map<std::string, int> m_classNumbers;
    std::unordered_map<std::string, int> m_classByDxfName;
    int m_classesWritten = 0;
    // The plot style names: a dictionary with a default, whose default
    // entry is written too when the drawing lacks it.
    AcDbDictionary* m_plotStyles = nullptr;
    AcDbObjectId m_normalStyle;
};

Adesk::UInt64 DxfWriter::freeHandle(Adesk::UInt64 h)
{
    if (h && !m_db->find(h))
        return h;
    return m_db->reserveHandle();
}

void DxfWriter::classEntry(const std::string& name, const std::string& dxfName, const std::string& appName,
                           int flags, bool proxy, bool entity)
{
    if (m_classNumbers.count(name))
        return;
    // A reader finds a record's class by its type: a class of a DXF name
    // already written stands for the first of that name.
    if (!dxfName.empty()) {
        auto named = m_classByDxfName.find(dxfName);
        if (named != m_classByDxfName.end()) {
            m_classNumbers.emplace(name, named->second);
            return;
        }
        m_classByDxfName.emplace(dxfName, 500 + m_classesWritten);
    }
    m_classNumbers.emplace(name, 500 + m_classesWritten++);
    group(0, "CLASS");
    m_filer.writeItem((AcDb::DxfCode)1, dxfName.c_str());
    m_filer.writeItem((AcDb::DxfCode)2, name.c_str());
    m_filer.writeItem((AcDb::DxfCode)3, appName.c_str());
    m_filer.writeItem(AcDb::kDxfInt32, (Adesk::Int32)flags);
    m_filer.writeItem((AcDb::DxfCode)280, (Adesk::Int16)(proxy ? 1 : 0));
    m_filer.writeItem((AcDb::DxfCode)281, (Adesk::Int16)(entity ? 1 : 0));
}

// Other programs look for the default plot style under "Normal".
Acad::ErrorStatus DxfWriter::plotStyles()
{
    Acad::ErrorStatus es = object(m_plotStyles, "ACDBDICTIONARYWDFLT");
    if (es != Acad::eOk)
        return es;
    bool own = !m_normalStyle.isNull();
    if (!own) {
        group(3, "Normal");
        m_filer.writeItem(AcDb::kDxfSoftOwnershipId, AcDbHandle(m_db->plotStyleNormal));
    }
    m_filer.writeItem(AcDb::kDxfSubclass, "AcDbDictionaryWithDefault");
    if (own)
        m_filer.writeItem(AcDb::kDxfHardPointerId, m_normalStyle);
    else
        m_filer.writeItem(AcDb::kDxfHardPointerId, AcDbHandle(m_db->plotStyleNormal));
    if (!own) {
        group(0, "ACDBPLACEHOLDER");
        m_filer.writeItem(AcDb::kDxfHandle, AcDbHandle(m_db->plotStyleNormal));
        m_filer.writeItem(AcDb::kDxfSoftPointerId, m_plotStyles->objectId());
    }
    return m_filer.filerStatus();
}

bool DxfWriter::isHostClass(const AcRxClass* c) const
{
    if (c == AcDbLine::desc() || c == AcDbCircle::desc() || c == AcDbArc::desc() || c == AcDbPoint::desc() ||
        c == AcDbText::desc() || c == AcDbDictionary::desc() || c == AcDbXrecord::desc())
        return true;
    for (const AcDbObjectId& id : m_db->tables)
        if (auto* table = hostcore::peekObject<AcDbSymbolTable>(id))
            if (c == table->isA() || c == table->recordClass())
                return true;
    return false;
}

const char* DxfWriter::typeOf(AcDbObject* pObj) const
{
    if (AcDbProxyData* data = AcDbHostAccess::proxyData(pObj)) {
        if (data->fromDxf)
            return data->dxfName.c_str();
        return data->isEntity ? "ACAD_PROXY_ENTITY" : "ACAD_PROXY_OBJECT";
    }
    AcRxClass* c = pObj->isA();
    return c->dxfName() ? c->dxfName() : c->name();
}

Acad::ErrorStatus DxfWriter::object(AcDbObject* pObj, const char* type)
{
    group(0, type);
    return fields(pObj);
}

// The object's groups, with what it came with that its class does not
// write: groups of its parts, and its extended data.
Acad::ErrorStatus DxfWriter::fields(AcDbObject* pObj)
{
    const AppGroups* kept = hostcore::appGroupsOf(pObj);
    m_filer.keepParts(kept ? &kept->parts : nullptr);
    Acad::ErrorStatus es;
    try {
        es = pObj->dxfOutFields(&m_filer);
    } catch (...) {
        es = Acad::eFilerError;
    }
    m_filer.keepParts(nullptr);
    if (es != Acad::eOk)
        return es;
    if (kept)
        hostcore::writeRawGroups(&m_filer, kept->xdata);
    return m_filer.filerStatus();
}

// The classes of the objects written that are not the host's own.
void DxfWriter::classes()
{
    group(0, "SECTION");
    group(2, "CLASSES");
    // The plot styles' classes first, so that once their placeholder has
    // been read back as a proxy the file stays the same. The host has no
    // class of placeholders: it writes theirs as a proxy's.
    if (m_plotStyles) {
        classEntry("AcDbDictionaryWithDefault", "ACDBDICTIONARYWDFLT", "ObjectDBX Classes", 0, false, false);
        AcDbObject* normal = m_normalStyle.isNull() ? nullptr : hostcore::peekObject<AcDbObject>(m_normalStyle);
        AcDbProxyData* data = normal ? AcDbHostAccess::proxyData(normal) : nullptr;
        if (m_normalStyle.isNull())
            classEntry("AcDbPlaceHolder", "ACDBPLACEHOLDER", "ObjectDBX Classes", 0, true, false);
        else if (data && data->className == "AcDbPlaceHolder")
            classEntry(data->className, data->dxfName, data->appName, data->proxyFlags, true, data->isEntity);
    }
    std::vector<AcDbObject*> all(m_objects);
    for (AcDbBlockTableRecord* b : m_blocks)
        for (const AcDbObjectId& id : b->entityIds())
            if (!hostcore::isGone(id))
                all.push_back(hostcore::peekObject<AcDbObject>(id));
    for (AcDbObject* pObj : all) {
        std::string name, dxfName, appName;
        int flags = 0;
        bool proxy = false, entity = false;
        if (AcDbProxyData* data = AcDbHostAccess::proxyData(pObj)) {
            if (data->className.empty())
                continue;
            name = data->className;
            dxfName = data->dxfName;
            appName = data->appName;
            flags = data->proxyFlags;
            entity = data->isEntity;
            proxy = true;
        } else {
            AcRxClass* c = pObj->isA();
            if (isHostClass(c))
                continue;
            name = c->name();
            dxfName = typeOf(pObj);
            appName = c->appName() ? c->appName() : "";
            flags = c->proxyFlags();
            entity = c->isDerivedFrom(AcDbEntity::desc());
        }
        classEntry(name, dxfName, appName, flags, proxy, entity);
    }
    group(0, "ENDSEC");
    m_filer.setClassNumbers(&m_classNumbers);
}

// A block's definition starts and ends with an entity of its own, under
// handles the drawing keeps for it.
void DxfWriter::block(AcDbBlockTableRecord* pBlock, bool begin)
{
    const auto& ends = m_db->blockEnds[AcDbHostAccess::stub(pBlock)];
    group(0, begin ? "BLOCK" : "ENDBLK");
    m_filer.writeItem(AcDb::kDxfHandle, AcDbHandle(begin ? ends.first : ends.second));
    m_filer.writeItem(AcDb::kDxfSoftPointerId, pBlock->objectId());
    m_filer.writeItem(AcDb::kDxfSubclass, "AcDbEntity");
    m_filer.writeItem(AcDb::kDxfLayerName, "0");
    if (!begin) {
        m_filer.writeItem(AcDb::kDxfSubclass, "AcDbBlockEnd");
        return;
    }
    const char* name = nullptr;
    pBlock->getName(name);
    char *path = nullptr, *comments = nullptr;
    pBlock->pathName(path);
    pBlock->comments(comments);
    int flags = (pBlock->isAnonymous() ? 1 : 0) | (pBlock->hasAttributeDefinitions() ? 2 : 0) |
                (path && *path ? 4 : 0) | (pBlock->isDependent() ? 16 : 0);
    m_filer.writeItem(AcDb::kDxfSubclass, "AcDbBlockBegin");
    m_filer.writeItem(AcDb::kDxfBlockName, name);
    m_filer.writeItem(AcDb::kDxfInt16, (Adesk::Int16)flags);
    m_filer.writeItem(AcDb::kDxfXCoord, pBlock->origin());
    m_filer.writeItem((AcDb::DxfCode)3, name);
    m_filer.writeItem(AcDb::kDxfXRefPath, path ? path : "");
    if (comments && *comments)
        m_filer.writeItem((AcDb::DxfCode)4, comments);
    acutDelString(path);
    acutDelString(comments);
}

Acad::ErrorStatus DxfWriter::entitiesOf(AcDbBlockTableRecord* pBlock)
{
    for (const AcDbObjectId& id : pBlock->entityIds()) {
        if (hostcore::isGone(id))
            continue;
        AcDbObject* pObj = hostcore::peekObject<AcDbObject>(id);
        Acad::ErrorStatus es = object(pObj, typeOf(pObj));
        if (es != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}

Acad::ErrorStatus DxfWriter::write()
{
    // What is written: the live blocks, and every live object that is no
    // table, record or entity and whose owner is live too.
    AcDbBlockTableRecord* model = nullptr;
    AcDbBlockTableRecord* paper = nullptr;
    if (auto* blocks = hostcore::peekObject<AcDbBlockTable>(m_db->tables[kBlockTable]))
        for (const AcDbObjectId& id : blocks->recordIds())
            if (!hostcore::isGone(id)) {
                auto* b = hostcore::peekObject<AcDbBlockTableRecord>(id);
                const char* name = nullptr;
                b->getName(name);
                if (hostcore::sameName(name, ACDB_MODEL_SPACE))
                    model = b;
                else if (hostcore::sameName(name, ACDB_PAPER_SPACE))
                    paper = b;
                m_blocks.push_back(b);
            }
    for (AcDbBlockTableRecord* b : m_blocks) {
        auto& ends = m_db->blockEnds[AcDbHostAccess::stub(b)];
        ends.first = freeHandle(ends.first);
        ends.second = freeHandle(ends.second);
    }
    auto* nod = hostcore::peekObject<AcDbDictionary>(m_db->namedObjects);
    AcDbObjectId styles;
    if (nod && nod->getAt("ACAD_PLOTSTYLENAME", styles) == Acad::eOk)
        m_plotStyles = hostcore::peekObject<AcDbDictionary>(styles);
    if (m_plotStyles) {
        m_plotStyles->getAt("Normal", m_normalStyle);
        if (m_normalStyle.isNull())
            m_db->plotStyleNormal = freeHandle(m_db->plotStyleNormal);
    }
    if (nod && !hostcore::isGone(m_db->namedObjects))
        m_objects.push_back(nod);
    const size_t others = m_objects.size();
    for (AcDbStub& stub : m_db->stubs) {
        AcDbObject* pObj = stub.object;
        if (!pObj || stub.erased || pObj == nod || AcDbSymbolTable::cast(pObj) || AcDbSymbolTableRecord::cast(pObj) ||
            AcDbEntity::cast(pObj))
            continue;
        // Nor what an erased object owns, however far down: its owner would
        // be in no record of the file.
        bool gone = false;
        int depth = 0;
        for (AcDbObjectId owner = pObj->ownerId(); !owner.isNull() && !gone && depth < 64; ++depth) {
            gone = hostcore::isGone(owner);
            AcDbObject* up = hostcore::peekObject<AcDbObject>(owner);
            owner = up ? up->ownerId() : AcDbObjectId();
        }
        if (gone)
            continue;
        m_objects.push_back(pObj);
    }
    // In handle order: a drawing read from .dxf made its objects in the order
    // they were first named, one read from .dwg in file order, and the same
    // drawing must give the same file.
    std::sort(m_objects.begin() + others, m_objects.end(), [](AcDbObject* a, AcDbObject* b) {
        return AcDbHostAccess::stub(a)->handle.value() < AcDbHostAccess::stub(b)->handle.value();
    });

    char codePage[16];
    snprintf(codePage, sizeof codePage, "ANSI_%u", GetACP());
    group(0, "SECTION");
    group(2, "HEADER");
    group(9, "$ACADVER");
    group(1, "AC1015");
    group(9, "$DWGCODEPAGE");
    group(3, codePage);
    group(9, "$HANDSEED");
    m_filer.writeItem(AcDb::kDxfHandle, AcDbHandle(m_db->freeHandle()));
    hostcore::writeRawGroups(&m_filer, m_db->headerGroups);
    group(0, "ENDSEC");

    classes();

    group(0, "SECTION");
    group(2, "TABLES");
    for (const TableInfo& t : kTables) {
        auto* table = hostcore::peekObject<AcDbSymbolTable>(m_db->tables[t.kind]);
        if (!table)
            continue;
        group(0, "TABLE");
        group(2, t.name);
        // The table's own groups follow its name.
        Acad::ErrorStatus es = fields(table);
        if (es != Acad::eOk)
            return es;
        for (const AcDbObjectId& id : table->recordIds()) {
            if (hostcore::isGone(id))
                continue;
            es = object(hostcore::peekObject<AcDbObject>(id), t.name);
            if (es != Acad::eOk)
                return es;
        }
        group(0, "ENDTAB");
    }
    group(0, "ENDSEC");

    group(0, "SECTION");
    group(2, "BLOCKS");
    for (AcDbBlockTableRecord* b : m_blocks) {
        block(b, true);
        if (b != model && b != paper) {
            Acad::ErrorStatus es = entitiesOf(b);
            if (es != Acad::eOk)
                return es;
        }
        block(b, false);
    }
    group(0, "ENDSEC");

    group(0, "SECTION");
    group(2, "ENTITIES");
    for (AcDbBlockTableRecord* b : { model, paper }) {
        Acad::ErrorStatus es = b ? entitiesOf(b) : Acad::eOk;
        if (es != Acad::eOk)
            return es;
    }
    group(0, "ENDSEC");

    group(0, "SECTION");
    group(2, "OBJECTS");
    for (AcDbObject* pObj : m_objects) {
        Acad::ErrorStatus es = pObj == m_plotStyles ? plotStyles() : object(pObj, typeOf(pObj));
        if (es != Acad::eOk)
            return es;
    }
    group(0, "ENDSEC");
    group(0, "EOF");
    return m_filer.filerStatus();
}

}  // namespace

Acad::ErrorStatus hostcore::readDxf(AcDbDatabase::Impl* db, const std::string& bytes, ReadFailure& failure)
{
    DxfReader reader(db);
    return reader.read(bytes, failure);
}

// The host files every object, whatever its open state.
Acad::ErrorStatus hostcore::writeDxf(AcDbDatabase::Impl* db, std::string& out)
{
    out.reserve(db->stubs.size() * 160);
    std::vector<AcDbStub*> filing;
    for (AcDbStub& stub : db->stubs)
        if (!stub.filing) {
            stub.filing = true;
            filing.push_back(&stub);
        }
    DxfWriter writer(db, out);
    Acad::ErrorStatus es = writer.write();
    for (AcDbStub* stub : filing)
        stub->filing = false;
    return es;
}

bool hostcore::dxfReadsAsHostObject(const std::string& type, const std::string& className, bool entity)
{
    if (isModelledType(type, entity))
        return true;
    AcRxClass* c = liveClass(className);
    return c && isOwnClass(c) && makesObjectsOf(c, entity);
}
