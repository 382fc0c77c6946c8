/*
 * Builds a drawing with known contents, turns any drawing into one comparable text, and checks
 * that drawings survive being saved and opened again. Filling goes tables first, then blocks, then
 * dictionaries, because the later steps look up the layer Walls that the first one adds.
 * Describing walks the same containers and emits handles, owners and values, so two drawings are
 * compared as two strings. The custom classes file themselves through paired in and out methods
 * whose field order must match. Their static descriptors are set and cleared by KvClasses, and the
 * fill and the walk test them before touching either class.
 */
#include "dbtest.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "adslib.h"
#include "harness.h"

// ---- the custom classes

AcRxClass* KvThing::gpDesc = nullptr;
// Null before a KvClasses is constructed and again after it is destroyed, so callers use it as the
// test of whether the class is known.
AcRxClass* KvThing::desc() { return gpDesc; }
AcRxClass* KvThing::isA() const { return gpDesc; }
// Empty, since the KvClasses constructor does the registering.
void KvThing::rxInit() {}

// Must read in the order dwgOutFields writes: base data, version, label, count, 24 bytes,
// reference. The fields carry no codes, so a change of order or width on one side alone shifts
// everything after it.
Acad::ErrorStatus KvThing::dwgInFields(AcDbDwgFiler* pFiler)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(pFiler);
    if (es != Acad::eOk)
        return es;
    pFiler->readUInt16(&version);
    // The version is judged before any other field of this class is read, as a later version may
    // lay the rest out differently. A stored 2 makes the host keep the record as a proxy; 0 and 1
    // read on.
    if (version > 1)
        return Acad::eMakeMeProxy;
    // The string read is copied into the label and then freed here; a null counts as an empty
    // label.
    char* s = nullptr;
    pFiler->readString(&s);
    label = s ? s : "";
    acutDelString(s);
    pFiler->readInt32(&count);
    pFiler->readBytes(bytes, sizeof bytes);
    pFiler->readHardPointerId(&ref);
    // The single reads above are not checked one by one; the filer's status answers for them
    // together.
    return pFiler->filerStatus();
}

Acad::ErrorStatus KvThing::dwgOutFields(AcDbDwgFiler* pFiler) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    // Writes the member, not a constant, so a test can set version to 2 and get a record that
    // dwgInFields turns into a proxy.
    pFiler->writeUInt16(version);
    pFiler->writeString(label.c_str());
    pFiler->writeInt32(count);
    pFiler->writeBytes(bytes, sizeof bytes);
    pFiler->writeHardPointerId(ref);
    return pFiler->filerStatus();
}

namespace {

// The next item, which must carry the code.
bool expectItem(AcDbDxfFiler* pFiler, resbuf& rb, int code)
{
    // The code is compared only after a successful read, so a stale rb is not mistaken for the
    // wanted item.
    if (pFiler->readItem(&rb) == Acad::eOk && rb.restype == code)
        return true;
    // An item of another code goes back to the filer for whoever reads next. The error set here is
    // what the callers then return through filerStatus.
    pFiler->pushBackItem();
    pFiler->setError(Acad::eInvalidDxfCode, "expected group code %d", code);
    return false;
}

}  // namespace

// Takes its groups strictly in sequence: the first one with an unexpected code ends the read with
// eInvalidDxfCode. Members read before that point keep their new values.
Acad::ErrorStatus KvThing::dxfInFields(AcDbDxfFiler* pFiler)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfInFields(pFiler);
    if (es != Acad::eOk || !pFiler->atSubclassData("KvThing"))
        return pFiler->filerStatus();
    resbuf rb;
    if (!expectItem(pFiler, rb, 70))
        return pFiler->filerStatus();
    // The group value is a signed 16-bit number; after the cast a -1 becomes 65535 and takes the
    // proxy path below.
    version = (Adesk::UInt16)rb.resval.rint;
    if (version > 1)
        return Acad::eMakeMeProxy;
    if (!expectItem(pFiler, rb, 1))
        return pFiler->filerStatus();
    label = rb.resval.rstring;
    if (!expectItem(pFiler, rb, 90))
        return pFiler->filerStatus();
    count = rb.resval.rlong;
    if (!expectItem(pFiler, rb, 310))
        return pFiler->filerStatus();
    // Only a chunk of exactly 24 bytes is copied, so memcpy stays within both buffers. With
    // another length the array keeps what it held and reading goes on.
    if (rb.resval.rbinary.clen == (short)sizeof bytes)
        memcpy(bytes, rb.resval.rbinary.buf, sizeof bytes);
    if (!expectItem(pFiler, rb, 340))
        return pFiler->filerStatus();
    // The filer hands a reference over as an ads_name, which has to be converted to the object id
    // kept in the member.
    acdbGetObjectId(ref, rb.resval.rlname);
    return pFiler->filerStatus();
}

Acad::ErrorStatus KvThing::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    // atSubclassData looks for this marker on reading; it separates the groups below from those
    // the base class wrote.
    pFiler->writeItem(AcDb::kDxfSubclass, "KvThing");
    // The constants stand for codes 70, 1, 90, 310 and 340. Reordering these lines breaks
    // dxfInFields, which expects exactly this sequence.
    pFiler->writeItem(AcDb::kDxfInt16, version);
    pFiler->writeItem(AcDb::kDxfText, label.c_str());
    pFiler->writeItem(AcDb::kDxfInt32, count);
    pFiler->writeItem(AcDb::kDxfBinaryChunk, bytes, sizeof bytes);
    pFiler->writeItem(AcDb::kDxfHardPointerId, ref);
    return pFiler->filerStatus();
}

AcRxClass* KvMark::gpDesc = nullptr;
AcRxClass* KvMark::desc() { return gpDesc; }
AcRxClass* KvMark::isA() const { return gpDesc; }
void KvMark::rxInit() {}

// Unlike KvThing there is no version word: the point and the kind follow the entity data directly,
// so a changed layout could not be told from the record.
Acad::ErrorStatus KvMark::dwgInFields(AcDbDwgFiler* pFiler)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(pFiler);
    if (es != Acad::eOk)
        return es;
    pFiler->readPoint3d(&at);
    pFiler->readInt16(&kind);
    return pFiler->filerStatus();
}

Acad::ErrorStatus KvMark::dwgOutFields(AcDbDwgFiler* pFiler) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    pFiler->writePoint3d(at);
    pFiler->writeInt16(kind);
    return pFiler->filerStatus();
}

Acad::ErrorStatus KvMark::dxfInFields(AcDbDxfFiler* pFiler)
{
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(pFiler);
    if (es != Acad::eOk || !pFiler->atSubclassData("KvMark"))
        return pFiler->filerStatus();
    resbuf rb;
    // Picks groups by code until the filer gives no more, so 10 and 70 may come in either order.
    // Other codes are passed over, a repeated group overwrites the earlier value, and a missing
    // one leaves the member as it was.
    while (pFiler->readItem(&rb) == Acad::eOk) {
        if (rb.restype == 10)
            at = AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        else if (rb.restype == 70)
            kind = rb.resval.rint;
    }
    return pFiler->filerStatus();
}

Acad::ErrorStatus KvMark::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    pFiler->writeItem(AcDb::kDxfSubclass, "KvMark");
    pFiler->writeItem(AcDb::kDxfXCoord, at);
    pFiler->writeItem(AcDb::kDxfInt16, kind);
    return pFiler->filerStatus();
}

KvClasses::KvClasses()
{
    // The fifth argument is the proxy flags that a proxy of the class later reports: 0 here and 1
    // for KvMark. The lambda gives the host an empty instance to read a record into.
    KvThing::gpDesc = newAcRxClass("KvThing", "AcDbObject", 23, 6, 0, [] { return (AcRxObject*)new KvThing; },
                                   "KVTHING", "kv_tests");
    KvMark::gpDesc = newAcRxClass("KvMark", "AcDbEntity", 23, 6, 1, [] { return (AcRxObject*)new KvMark; },
                                  "KVMARK", "kv_tests");
}

KvClasses::~KvClasses()
{
    // Objects of these classes still living in a drawing become proxies once their class goes, so
    // pointers to them should not be kept past this point.
    deleteAcRxClass(KvThing::gpDesc);
    deleteAcRxClass(KvMark::gpDesc);
    // Without this, desc() would still claim the class is known, and describe would cast against a
    // deleted descriptor.
    KvThing::gpDesc = nullptr;
    KvMark::gpDesc = nullptr;
}

// ---- the filled drawing

namespace {

// Names the new record, adds it to the table of type TABLE and returns its id, or a null id where
// the table does not open. The table closes on return, but the record stays open: the caller may
// go on setting it and must close it.
template <class TABLE, class RECORD>
AcDbObjectId add(AcDbDatabase* db, RECORD* rec, const char* name)
{
    Opened<TABLE> table;
    AcDbObjectId id;
    EXPECT_EQ(db->getSymbolTable(table.out(), AcDb::kForWrite), Acad::eOk);
    if (!table.get())
        return id;
    // The name is set before the add because the table files the record under it.
    EXPECT_EQ(rec->setName(name), Acad::eOk);
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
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
    // The last argument lets an erased record be found too.
    EXPECT_EQ(table->getAt(name, id, true), Acad::eOk) << name;
    return id;
}

AcCmColor colour(Adesk::UInt16 index)
{
    AcCmColor c;
    c.setColorIndex(index);
    return c;
}

void appendTo(AcDbObjectId blockId, AcDbEntity* ent, AcDbObjectId layer, Adesk::UInt16 color)
{
    Opened<AcDbBlockTableRecord> block;
    // The ASSERT leaves only this helper; the calling fill function carries on with its next
    // entity.
    ASSERT_EQ(acdbOpenObject(block.out(), blockId, AcDb::kForWrite), Acad::eOk);
    // A null layer id means the entity keeps the layer it gets by default.
    if (!layer.isNull())
        ent->setLayer(layer);
    // Index 0 stands for "by block" and 256 for "by layer"; the fill uses both besides plain
    // colours.
    ent->setColorIndex(color);
    EXPECT_EQ(block->appendAcDbEntity(ent), Acad::eOk);
    // The drawing owns the entity after the append, yet it is still open from its creation. The
    // caller must reopen it by id to change it.
    ent->close();
}

void fillTables(AcDbDatabase* db)
{
    auto* dashed = new AcDbLinetypeTableRecord;
    dashed->setComments("Dashed __ __ __");
    // The count comes before the lengths so that indexes 0 and 1 exist. A positive length is a
    // dash and a negative one a gap, hence the pattern length 0.5 + 0.25 = 0.75.
    dashed->setNumDashes(2);
    dashed->setDashLengthAt(0, 0.5);
    dashed->setDashLengthAt(1, -0.25);
    dashed->setPatternLength(0.75);
    dashed->setIsScaledToFit(true);
    // Linetypes are made before layers because the layer Walls refers to this id.
    AcDbObjectId dashedId = add<AcDbLinetypeTable>(db, dashed, "DASHED");
    dashed->close();
    auto* xref = new AcDbLinetypeTableRecord;
    // A name of the form drawing|symbol belongs to a record that depends on an external reference,
    // which this flag records.
    xref->setIsDependent(true);
    add<AcDbLinetypeTable>(db, xref, "XREF|CENTER");
    xref->close();

    // Walls and the layer after it set opposite flags: off, viewport default and unplotted here,
    // frozen and locked there. Two flags swapped in filing would change the described text.
    auto* walls = new AcDbLayerTableRecord;
    walls->setIsOff(true);
    walls->setVPDFLT(true);
    walls->setIsPlottable(false);
    walls->setColor(colour(1));
    walls->setLineWeight(AcDb::kLnWt050);
    walls->setLinetypeObjectId(dashedId);
    walls->setPlotStyleName("Heavy");
    add<AcDbLayerTable>(db, walls, "Walls");
    walls->close();
    auto* chinese = new AcDbLayerTableRecord;
    chinese->setIsFrozen(true);
    chinese->setIsLocked(true);
    chinese->setColor(colour(254));
    chinese->setIsDependent(true);
    add<AcDbLayerTable>(db, chinese, "墙体|门窗");
    chinese->close();
    auto* gone = new AcDbLayerTableRecord;
    add<AcDbLayerTable>(db, gone, "Erased");
    // Erased after it was added, so the record keeps its handle and its place in the table and is
    // described as "erased".
    EXPECT_EQ(gone->erase(), Acad::eOk);
    gone->close();

    auto* notes = new AcDbTextStyleTableRecord;
    notes->setIsShapeFile(true);
    notes->setTextSize(3.5);
    notes->setXScale(0.8);
    notes->setObliquingAngle(0.26);
    notes->setPriorSize(3.5);
    notes->setFileName("simplex.shx");
    notes->setBigFontFileName("gbcbig.shx");
    add<AcDbTextStyleTable>(db, notes, "Notes");
    notes->close();
    auto* vertical = new AcDbTextStyleTableRecord;
    vertical->setIsVertical(true);
    vertical->setFileName("宋体.ttf");
    add<AcDbTextStyleTable>(db, vertical, "竖排");
    vertical->close();

    auto* front = new AcDbViewTableRecord;
    front->setHeight(120.5);
    front->setWidth(240.25);
    front->setElevation(3);
    front->setTarget(AcGePoint3d(1, 2, 3));
    front->setViewDirection(AcGeVector3d(0, -1, 0));
    front->setCenterPoint(AcGePoint2d(60, 30));
    front->setViewTwist(0.5);
    front->setLensLength(35);
    front->setFrontClipDistance(10);
    front->setBackClipDistance(-10);
    front->setPerspectiveEnabled(true);
    front->setFrontClipEnabled(true);
    front->setFrontClipAtEye(false);
    front->setRenderMode(AcDbAbstractViewTableRecord::kGouraudShaded);
    front->setIsPaperspaceView(true);
    add<AcDbViewTable>(db, front, "Front");
    front->close();
    auto* back = new AcDbViewTableRecord;
    back->setBackClipEnabled(true);
    // Given as a bare number, not an enumerator: it has to come back unchanged, and the .dwg test
    // looks for "render:7".
    back->setRenderMode((AcDbAbstractViewTableRecord::RenderMode)7);
    back->setIsUcsAssociatedToView(true);
    add<AcDbViewTable>(db, back, "Back");
    back->close();

    // Corners are fractions of the display, so (0,0) to (0.5,1) is its left half. Height and width
    // stay at their defaults, which the .dwg test expects to be 297 and 420.
    auto* left = new AcDbViewportTableRecord;
    left->setLowerLeftCorner(AcGePoint2d(0, 0));
    left->setUpperRightCorner(AcGePoint2d(0.5, 1));
    left->setUcsFollowMode(true);
    left->setIconEnabled(false);
    left->setIconAtOrigin(false);
    left->setGridEnabled(true);
    left->setSnapEnabled(true);
    left->setSnapBase(AcGePoint2d(5, 5));
    left->setSnapAngle(0.125);
    left->setSnapIncrements(AcGeVector2d(2.5, 5));
    left->setRenderMode(AcDbAbstractViewTableRecord::kHiddenLine);
    add<AcDbViewportTable>(db, left, "Left");
    left->close();

    auto* tilted = new AcDbUCSTableRecord;
    tilted->setOrigin(AcGePoint3d(1, 2, 3));
    // The axes are perpendicular unit vectors: the world axes given a quarter turn about Z.
    tilted->setXAxis(AcGeVector3d(0, 1, 0));
    tilted->setYAxis(AcGeVector3d(-1, 0, 0));
    add<AcDbUCSTable>(db, tilted, "Tilted");
    tilted->close();

    auto* app = new AcDbRegAppTableRecord;
    add<AcDbRegAppTable>(db, app, "KV_APP");
    app->close();
    auto* dim = new AcDbDimStyleTableRecord;
    add<AcDbDimStyleTable>(db, dim, "ISO-25");
    dim->close();
}

void fillBlocks(AcDbDatabase* db)
{
    auto* door = new AcDbBlockTableRecord;
    door->setComments("门");
    door->setOrigin(AcGePoint3d(5, 5, 0));
    door->setHasAttributeDefinitions(true);
    // The third byte is zero and the last 0xFF, so the icon only survives if it is handled by
    // length and as unsigned bytes; it is described as "1/6 42 4D 00 01 02 FF".
    const Adesk::UInt8 icon[] = { 0x42, 0x4D, 0, 1, 2, 0xFF };
    door->setPreviewIcon(icon, sizeof icon);
    AcDbObjectId doorId = add<AcDbBlockTable>(db, door, "Door");
    door->close();
    auto* anon = new AcDbBlockTableRecord;
    anon->setIsAnonymous(true);
    anon->setPathName("C:\\图纸\\ref.dwg");
    anon->setIsDependent(true);
    add<AcDbBlockTable>(db, anon, "*U1");
    anon->close();

    AcDbObjectId walls = recordId<AcDbLayerTable>(db, "Walls");
    appendTo(doorId, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), walls, 1);
    appendTo(doorId, new AcDbCircle(AcGePoint3d(5, 5, 0), 2.5), walls, 2);
    // Angles are in radians: this arc runs from 0 to a quarter turn.
    appendTo(doorId, new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0, 1.5707963267948966), AcDbObjectId(), 3);
    appendTo(doorId, new AcDbPoint(AcGePoint3d(7, 8, 9)), walls, 256);
    appendTo(doorId, new AcDbText(AcGePoint3d(1, 1, 0), "推拉门 A", 3.5, 0.25), AcDbObjectId(), 0);

    AcDbObjectId model = recordId<AcDbBlockTable>(db, ACDB_MODEL_SPACE);
    appendTo(model, new AcDbLine(AcGePoint3d(-1, -1, 0), AcGePoint3d(1, 1, 0)), AcDbObjectId(), 256);
    // appendTo closes the circle, so it is opened again through its id to be erased. It remains in
    // model space as an erased entity for describe to list.
    auto* erased = new AcDbCircle(AcGePoint3d(0, 0, 0), 1);
    appendTo(model, erased, AcDbObjectId(), 256);
    AcDbEntity* pEnt = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(pEnt, erased->objectId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(pEnt->erase(), Acad::eOk);
    pEnt->close();
    // The mark is left out while its class is unknown, so the same fill also serves tests that
    // register no custom classes.
    if (KvMark::desc()) {
        auto* mark = new KvMark;
        mark->at = AcGePoint3d(3, 4, 5);
        mark->kind = 7;
        appendTo(model, mark, walls, 5);
    }
}

// Stores the object under the key and returns its new id. The object stays open and the caller
// closes it.
AcDbObjectId setIn(AcDbDictionary* dict, const char* key, AcDbObject* pObj)
{
    AcDbObjectId id;
    EXPECT_EQ(dict->setAt(key, pObj, id), Acad::eOk) << key;
    return id;
}

void fillDictionaries(AcDbDatabase* db)
{
    Opened<AcDbDictionary> nod;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod.out(), AcDb::kForWrite), Acad::eOk);
    auto* outer = new AcDbDictionary;
    setIn(nod.get(), "KV_DICT", outer);
    // The nesting is KV_DICT, Inner, Deep. Outer and inner stay open until their entries are in;
    // deep is closed at once because it stays empty.
    auto* inner = new AcDbDictionary;
    setIn(outer, "Inner", inner);
    auto* deep = new AcDbDictionary;
    setIn(inner, "Deep", deep);
    deep->close();
    if (KvThing::desc()) {
        for (int i = 0; i < 3; ++i) {
            auto* thing = new KvThing;
            thing->label = i == 0 ? "零" : i == 1 ? "one" : "";
            // Gives -5, 999995 and 1999995, so both a negative count and ones wider than 16 bits
            // are filed.
            thing->count = -5 + i * 1000000;
            // The largest value, 23 * 11 + 2 for the last byte of the third object, is 255, so
            // nothing wraps. The first object starts 00 0B 16.
            for (int b = 0; b < 24; ++b)
                thing->bytes[b] = (unsigned char)(b * 11 + i);
            // Only the second object points at a layer, so both a null and a real hard pointer are
            // filed.
            thing->ref = i == 1 ? recordId<AcDbLayerTable>(db, "Walls") : AcDbObjectId();
            const char* keys[] = { "alpha", "Beta", "变量" };
            setIn(inner, keys[i], thing);
            thing->close();
        }
    }
    inner->close();
    outer->close();
}

std::string fmt(const char* format, ...)
{
    char buf[1024];
    va_list args;
    va_start(args, format);
    // Output is cut at 1023 characters plus the terminator, so text of open length, such as
    // comments, is better appended outside this function.
    vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

// Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
// coordinates. It also means 0.8 prints as 0.80000000000000004.
std::string pt(const AcGePoint3d& p) { return fmt("(%.17g,%.17g,%.17g)", p.x, p.y, p.z); }
std::string pt(const AcGeVector3d& p) { return fmt("(%.17g,%.17g,%.17g)", p.x, p.y, p.z); }
std::string pt(const AcGePoint2d& p) { return fmt("(%.17g,%.17g)", p.x, p.y); }
std::string pt(const AcGeVector2d& p) { return fmt("(%.17g,%.17g)", p.x, p.y); }

// For accessors that hand over an allocated string: copies it and frees it. Names merely lent by a
// record, as from getName, must not be passed in. A null gives "<null>", which stays distinct from
// an empty text.
std::string taken(char* s)
{
    std::string t = s ? s : "<null>";
    acutDelString(s);
    return t;
}

std::string objectLine(AcDbObject* pObj)
{
    AcDbHandle h;
    pObj->getAcDbHandle(h);
    // Room for the 16 hexadecimal digits of a 64-bit handle and the terminator.
    char hex[17];
    h.getIntoAsciiBuffer(hex);
    AcRxClass* c = pObj->isA();
    return fmt("\n%s %s owner:%s %s", c ? c->name() : "<no class>", hex, handleText(pObj->ownerId()).c_str(),
               pObj->isErased() ? "erased" : "live");
}

std::string describeEntity(AcDbEntity* e)
{
    std::string s = objectLine(e) + fmt(" layer:%s color:%d", handleText(e->layerId()).c_str(), e->colorIndex());
    // A cast gives null for an entity of another kind, so each test below adds its part only where
    // the kind fits.
    if (auto* l = AcDbLine::cast(e))
        s += " " + pt(l->startPoint()) + pt(l->endPoint());
    if (auto* c = AcDbCircle::cast(e))
        s += " " + pt(c->center()) + fmt(" r%.17g", c->radius());
    if (auto* a = AcDbArc::cast(e))
        s += " " + pt(a->center()) + fmt(" r%.17g %.17g..%.17g", a->radius(), a->startAngle(), a->endAngle());
    if (auto* p = AcDbPoint::cast(e))
        s += " " + pt(p->position());
    if (auto* t = AcDbText::cast(e))
        s += " " + pt(t->position()) + fmt(" h%.17g rot%.17g ", t->height(), t->rotation()) + taken(t->textString());
    // The cast relies on KvMark's descriptor, so it is tried only while the class is registered.
    if (KvMark::desc())
        if (auto* m = KvMark::cast(e))
            s += " " + pt(m->at) + fmt(" kind%d", m->kind);
    // Names the class behind the proxy, so a text with proxies differs from one with the real
    // objects.
    if (auto* p = AcDbProxyEntity::cast(e))
        s += fmt(" proxy of %s/%s/%s flags %d", p->originalClassName(), p->originalDxfName(), p->originalAppName(),
                 p->proxyFlags());
    return s;
}

std::string describeRecord(AcDbSymbolTableRecord* r)
{
    // The name is lent by the record and not freed; it is used while the record is still open.
    const char* name = nullptr;
    r->getName(name);
    std::string s = objectLine(r) + fmt(" \"%s\" %s", name, r->isDependent() ? "dependent" : "!dependent");
    if (auto* b = AcDbBlockTableRecord::cast(r)) {
        char *comments = nullptr, *path = nullptr;
        b->comments(comments);
        b->pathName(path);
        std::vector<Adesk::UInt8> icon;
        b->getPreviewIcon(icon);
        s += " comments:" + taken(comments) + " path:" + taken(path) + " origin:" + pt(b->origin()) +
             fmt(" anon:%d attdefs:%d icon:%d/%d", b->isAnonymous(), b->hasAttributeDefinitions(),
                 b->hasPreviewIcon(), (int)icon.size());
        for (Adesk::UInt8 byte : icon)
            s += fmt(" %02X", byte);
        AcDbBlockTableRecordIterator* it = nullptr;
        // The false here and in step below keeps erased entities in the walk. Both are needed: one
        // places the start, the other each advance.
        EXPECT_EQ(b->newIterator(it, true, false), Acad::eOk);
        for (; it && !it->done(); it->step(true, false)) {
            AcDbEntity* e = nullptr;
            // The last argument allows an erased entity to be opened; otherwise it would drop out
            // of the text.
            if (it->getEntity(e, AcDb::kForRead, true) == Acad::eOk) {
                s += describeEntity(e);
                e->close();
            }
        }
        // The iterator belongs to the caller; deleting a null one does nothing.
        delete it;
    }
    if (auto* l = AcDbLayerTableRecord::cast(r))
        s += fmt(" off:%d frozen:%d vpdflt:%d locked:%d plot:%d color:%d lw:%d lt:%s ps:", l->isOff(), l->isFrozen(),
                 l->VPDFLT(), l->isLocked(), l->isPlottable(), l->color().colorIndex(), (int)l->lineWeight(),
                 handleText(l->linetypeObjectId()).c_str()) +
             taken(l->plotStyleName());
    if (auto* t = AcDbTextStyleTableRecord::cast(r)) {
        // Both font names are lent by the record, so they do not go through taken.
        const char *file = nullptr, *big = nullptr;
        t->fileName(file);
        t->bigFontFileName(big);
        s += fmt(" shape:%d vert:%d size:%.17g x:%.17g obl:%.17g prior:%.17g font:%s big:%s", t->isShapeFile(),
                 t->isVertical(), t->textSize(), t->xScale(), t->obliquingAngle(), t->priorSize(), file, big);
    }
    if (auto* lt = AcDbLinetypeTableRecord::cast(r)) {
        char* comments = nullptr;
        lt->comments(comments);
        s += " comments:" + taken(comments) + fmt(" dashes:%d", lt->numDashes());
        for (int i = 0; i < lt->numDashes(); ++i)
            s += fmt(" %.17g", lt->dashLengthAt(i));
        s += fmt(" len:%.17g fit:%d", lt->patternLength(), lt->isScaledToFit());
    }
    // View and viewport records share this base: either gets this part first and then its own part
    // below.
    if (auto* v = AcDbAbstractViewTableRecord::cast(r))
        s += fmt(" h:%.17g w:%.17g elev:%.17g twist:%.17g lens:%.17g clip:%.17g/%.17g persp:%d fc:%d bc:%d eye:%d "
                 "render:%d",
                 v->height(), v->width(), v->elevation(), v->viewTwist(), v->lensLength(), v->frontClipDistance(),
                 v->backClipDistance(), v->perspectiveEnabled(), v->frontClipEnabled(), v->backClipEnabled(),
                 v->frontClipAtEye(), (int)v->renderMode()) +
             " target:" + pt(v->target()) + " dir:" + pt(v->viewDirection()) + " centre:" + pt(v->centerPoint());
    if (auto* v = AcDbViewTableRecord::cast(r))
        s += fmt(" paper:%d ucs:%d", v->isPaperspaceView(), v->isUcsAssociatedToView());
    // The gs part prints a pointer, so two texts agree here only if both drawings hold the same
    // one, as when neither has a view.
    if (auto* v = AcDbViewportTableRecord::cast(r))
        s += " ll:" + pt(v->lowerLeftCorner()) + " ur:" + pt(v->upperRightCorner()) + " base:" + pt(v->snapBase()) +
             " inc:" + pt(v->snapIncrements()) +
             fmt(" angle:%.17g follow:%d icon:%d iconOrigin:%d grid:%d snap:%d gs:%p", v->snapAngle(),
                 v->ucsFollowMode(), v->iconEnabled(), v->iconAtOrigin(), v->gridEnabled(), v->snapEnabled(),
                 (void*)v->gsView());
    if (auto* u = AcDbUCSTableRecord::cast(r))
        s += " origin:" + pt(u->origin()) + " x:" + pt(u->xAxis()) + " y:" + pt(u->yAxis());
    return s;
}

// The three types must belong to the same table; none can be deduced from the argument, so the
// caller spells them out. Records are described in iteration order, so a change of order changes
// the text.
template <class TABLE, class ITERATOR, class RECORD>
std::string describeTable(AcDbDatabase* db)
{
    Opened<TABLE> table;
    // A table that does not open yields a marker instead of a test failure, and so shows up as a
    // difference when two drawings are compared.
    if (db->getSymbolTable(table.out(), AcDb::kForRead) != Acad::eOk)
        return "\n<no table>";
    std::string s = objectLine(table.get());
    ITERATOR* it = nullptr;
    EXPECT_EQ(table->newIterator(it, true, false), Acad::eOk);
    for (; it && !it->done(); it->step(true, false)) {
        RECORD* rec = nullptr;
        if (it->getRecord(rec, AcDb::kForRead, true) == Acad::eOk) {
            s += describeRecord(rec);
            // Every record opened must be closed again: the host refuses to read a file into a
            // drawing that still has open objects.
            rec->close();
        }
    }
    delete it;
    return s;
}

std::string describeDictionary(AcDbDictionary* dict, int depth)
{
    std::string s = fmt(" entries:%u", dict->numEntries());
    // Bounds the recursion. The named objects dictionary is depth 1, KV_DICT 2, Inner 3 and Deep
    // 4; one level further down only the entry count is given.
    if (depth > 4)
        return s;
    AcDbDictionaryIterator* it = dict->newIterator(AcRx::kDictCollated);
    for (; !it->done(); it->next()) {
        AcDbObject* pObj = nullptr;
        // An entry that does not open gets no line, but the count printed above still includes it.
        // The continue still runs next(), so the walk advances.
        if (it->getObject(pObj, AcDb::kForRead) != Acad::eOk)
            continue;
        // The width depth * 2 pads an empty string, which indents entries by two spaces per level.
        s += fmt("\n%*s[%s]", depth * 2, "", it->name()) + objectLine(pObj);
        // The parent stays open for reading while its sub-dictionary is walked, and is closed
        // after the recursion returns.
        if (auto* sub = AcDbDictionary::cast(pObj))
            s += describeDictionary(sub, depth + 1);
        if (KvThing::desc())
            if (auto* t = KvThing::cast(pObj)) {
                s += fmt(" v%d \"%s\" %d ref:%s", t->version, t->label.c_str(), t->count, handleText(t->ref).c_str());
                for (unsigned char b : t->bytes)
                    s += fmt(" %02X", b);
            }
        if (auto* p = AcDbProxyObject::cast(pObj))
            s += fmt(" proxy of %s/%s/%s flags %d", p->originalClassName(), p->originalDxfName(),
                     p->originalAppName(), p->proxyFlags());
        pObj->close();
    }
    delete it;
    return s;
}

}  // namespace

void fillDrawing(AcDbDatabase* db)
{
    fillTables(db);
    fillBlocks(db);
    fillDictionaries(db);
}

std::string describe(AcDbDatabase* db)
{
    std::string s;
    s += describeTable<AcDbBlockTable, AcDbBlockTableIterator, AcDbBlockTableRecord>(db);
    s += describeTable<AcDbLayerTable, AcDbLayerTableIterator, AcDbLayerTableRecord>(db);
    s += describeTable<AcDbTextStyleTable, AcDbTextStyleTableIterator, AcDbTextStyleTableRecord>(db);
    s += describeTable<AcDbLinetypeTable, AcDbLinetypeTableIterator, AcDbLinetypeTableRecord>(db);
    s += describeTable<AcDbViewTable, AcDbViewTableIterator, AcDbViewTableRecord>(db);
    s += describeTable<AcDbUCSTable, AcDbUCSTableIterator, AcDbUCSTableRecord>(db);
    s += describeTable<AcDbViewportTable, AcDbViewportTableIterator, AcDbViewportTableRecord>(db);
    s += describeTable<AcDbRegAppTable, AcDbRegAppTableIterator, AcDbRegAppTableRecord>(db);
    s += describeTable<AcDbDimStyleTable, AcDbDimStyleTableIterator, AcDbDimStyleTableRecord>(db);
    Opened<AcDbDictionary> nod;
    if (db->getNamedObjectsDictionary(nod.out(), AcDb::kForRead) == Acad::eOk)
        s += "\nNOD" + objectLine(nod.get()) + describeDictionary(nod.get(), 1);
    return s;
}

std::string handleText(AcDbObjectId id)
{
    // A null id gets a word of its own, so a reference lost in a round trip shows as "null" where
    // a handle stood.
    if (id.isNull())
        return "null";
    char hex[17];
    id.handle().getIntoAsciiBuffer(hex);
    return hex;
}

Acad::ErrorStatus openModelSpace(AcDbDatabase* db, Opened<AcDbBlockTableRecord>& model, AcDb::OpenMode mode)
{
    Opened<AcDbBlockTable> blocks;
    Acad::ErrorStatus es = db->getSymbolTable(blocks.out(), AcDb::kForRead);
    // The table is used only if it opened, as blocks holds nothing otherwise. It closes on return
    // while the record stays open in model; out() first closes whatever model held before.
    return es == Acad::eOk ? blocks->getAt(ACDB_MODEL_SPACE, model.out(), mode) : es;
}

std::string workPath(const std::string& name)
{
    // Being static, the directory is asked for once, on the first call. Later calls share it, so a
    // file saved under a name is found again under that name, and a second save there replaces it.
    static std::string dir = harness::freshDir("db");
    return dir + "\\" + name;
}

void expectRoundTrips(AcDbDatabase* db, const std::string& what)
{
    // Taken before the first save, so that a save which altered the drawing would not go
    // unnoticed.
    std::string before = describe(db);
    std::string dwg = workPath("roundtrip.dwg"), dxf = workPath("roundtrip.dxf"), again = workPath("roundtrip2.dxf");
    // Each later step needs the file or drawing of the one before, so these checks end the
    // function at the first failure.
    ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk) << what;
    // Made without default contents, so that what describe finds came from the file or was added
    // by the reader.
    AcDbDatabase viaDwg(false, true);
    ASSERT_EQ(viaDwg.readDwgFile(dwg.c_str()), Acad::eOk) << what;
    EXPECT_EQ(describe(&viaDwg), before) << what;
    ASSERT_EQ(db->saveAs(dxf.c_str()), Acad::eOk) << what;
    AcDbDatabase viaDxf(false, true);
    // Begins to collect the host's messages just before the DXF is read; the empty text expected
    // below means that nothing was reported as mended.
    harness::Transcript t;
    ASSERT_EQ(viaDxf.dxfIn(dxf.c_str()), Acad::eOk) << what << t.text();
    EXPECT_EQ(t.text(), "") << what;
    ASSERT_EQ(viaDxf.saveAs(again.c_str()), Acad::eOk) << what;
    AcDbDatabase twice(false, true);
    ASSERT_EQ(twice.dxfIn(again.c_str()), Acad::eOk) << what;
    // Reuses the path of the first .dxf. The bytes compared are therefore those of the second and
    // third saves, which must agree once the drawing has been through DXF.
    ASSERT_EQ(twice.saveAs(dxf.c_str()), Acad::eOk) << what;
    EXPECT_EQ(harness::readFile(dxf), harness::readFile(again)) << what;
}
