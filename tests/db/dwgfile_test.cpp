// The host's .dwg files: round trips through real files, proxies of
// classes the host does not know, and files that are cut, random or
// hostile.
#include "dbtest.h"

#include <string.h>

#include "harness.h"
#include "hostcore.h"

namespace {

std::string saved(AcDbDatabase* db, const std::string& name)
{
    std::string path = workPath(name);
    EXPECT_EQ(db->saveAs(path.c_str()), Acad::eOk) << path;
    return harness::readFile(path);
}

// Gives the file its own size and checksum again, so that a change inside
// reaches the reader's checks of the contents.
std::string resealed(std::string bytes)
{
    if (bytes.size() < 20)
        return bytes;
    Adesk::UInt64 size = bytes.size();
    memcpy(&bytes[12], &size, sizeof size);
    Adesk::UInt32 crc = 0xFFFFFFFFu;
    for (size_t i = 8; i + 4 < bytes.size(); ++i) {
        crc ^= (unsigned char)bytes[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    memcpy(&bytes[bytes.size() - 4], &crc, sizeof crc);
    return bytes;
}

AcDbObjectId entryOf(AcDbDatabase* db, const char* outer, const char* inner, const char* key)
{
    Opened<AcDbDictionary> nod;
    Opened<AcDbDictionary> a, b;
    AcDbObjectId id;
    if (db->getNamedObjectsDictionary(nod.out(), AcDb::kForRead) != Acad::eOk) {
        ADD_FAILURE() << "no named objects dictionary";
        return id;
    }
    AcDbObject* p = nullptr;
    if (nod->getAt(outer, p, AcDb::kForRead) != Acad::eOk)
        return id;
    a.out() = AcDbDictionary::cast(p);
    if (!a || a->getAt(inner, p, AcDb::kForRead) != Acad::eOk)
        return id;
    b.out() = AcDbDictionary::cast(p);
    if (b)
        b->getAt(key, id);
    return id;
}

// The handle of a line added to model space; 0 where it could not be.
Adesk::UInt64 newLine(AcDbDatabase& db)
{
    Opened<AcDbBlockTableRecord> model;
    if (openModelSpace(&db, model, AcDb::kForWrite) != Acad::eOk) {
        ADD_FAILURE() << "model space does not open";
        return 0;
    }
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    if (model->appendAcDbEntity(id, line) != Acad::eOk) {
        ADD_FAILURE() << "the line is not added";
        delete line;
        return 0;
    }
    line->close();
    return id.handle().value();
}

class DwgFile : public ::testing::Test {
protected:
    void SetUp() override { host::clearAssertions(); }
    void TearDown() override { EXPECT_TRUE(host::assertions().empty()); }
};

TEST_F(DwgFile, EveryTableBlockAndDictionaryComesBack)
{
    KvClasses classes;
    AcDbDatabase original;
    fillDrawing(&original);
    std::string before = describe(&original);
    std::string bytes = saved(&original, "full.dwg");

    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(workPath("full.dwg").c_str()), Acad::eOk);
    EXPECT_EQ(describe(&read), before);
    // Saved again, the drawing gives the same bytes.
    EXPECT_EQ(saved(&read, "again.dwg"), bytes);

    for (const char* expected : {
             " \"Walls\" !dependent off:1 frozen:0 vpdflt:1 locked:0 plot:0 color:1 lw:50 lt:",
             " \"墙体|门窗\" dependent off:0 frozen:1 vpdflt:0 locked:1 plot:1 color:254 lw:-3 lt:",
             " erased \"Erased\" !dependent",
             " \"Notes\" !dependent shape:1 vert:0 size:3.5 x:0.80000000000000004 obl:0.26000000000000001 prior:3.5 "
             "font:simplex.shx big:gbcbig.shx",
             " \"竖排\" !dependent shape:0 vert:1",
             " \"DASHED\" !dependent comments:Dashed __ __ __ dashes:2 0.5 -0.25 len:0.75 fit:1",
             " \"XREF|CENTER\" dependent comments: dashes:0 len:0 fit:0",
             " \"Front\" !dependent h:120.5 w:240.25 elev:3 twist:0.5 lens:35 clip:10/-10 persp:1 fc:1 bc:0 eye:0 "
             "render:4 target:(1,2,3) dir:(0,-1,0) centre:(60,30) paper:1 ucs:0",
             " render:7 ",
             " \"Left\" !dependent h:297 w:420 ",
             "ll:(0,0) ur:(0.5,1) base:(5,5) inc:(2.5,5) angle:0.125 follow:1 icon:0 iconOrigin:0 grid:1 snap:1",
             " \"Tilted\" !dependent origin:(1,2,3) x:(0,1,0) y:(-1,0,0)",
             " \"Door\" !dependent comments:门 path: origin:(5,5,0) anon:0 attdefs:1 icon:1/6 42 4D 00 01 02 FF",
             " \"*U1\" dependent comments: path:C:\\图纸\\ref.dwg origin:(0,0,0) anon:1 attdefs:0 icon:0/0",
             " color:0 (1,1,0) h3.5 rot0.25 推拉门 A",
             " r10 0..1.5707963267948966",
             "AcDbCircle ",
             " erased layer:",
             "KvMark ",
             " (3,4,5) kind7",
             "[Deep]",
             " v1 \"零\" -5 ref:null 00 0B 16",
             " v1 \"one\" 999995 ref:",
             "[变量]",
             "\"KV_APP\"",
             "\"ISO-25\"",
         })
        EXPECT_NE(before.find(expected), std::string::npos) << expected;
}

TEST_F(DwgFile, HandlesAndReferencesAreKept)
{
    AcDbDatabase original;
    fillDrawing(&original);
    AcDbObjectId walls, dashed;
    {
        Opened<AcDbLayerTable> layers;
        ASSERT_EQ(original.getSymbolTable(layers.out(), AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(layers->getAt("walls", walls), Acad::eOk);
        Opened<AcDbLinetypeTable> linetypes;
        ASSERT_EQ(original.getSymbolTable(linetypes.out(), AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(linetypes->getAt("dashed", dashed), Acad::eOk);
    }
    saved(&original, "refs.dwg");
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(workPath("refs.dwg").c_str()), Acad::eOk);

    AcDbObjectId readWalls;
    ASSERT_EQ(read.getAcDbObjectId(readWalls, false, walls.handle()), Acad::eOk);
    EXPECT_EQ(readWalls.database(), &read);
    Opened<AcDbLayerTableRecord> layer;
    ASSERT_EQ(acdbOpenObject(layer.out(), readWalls, AcDb::kForRead), Acad::eOk);
    const char* name = nullptr;
    layer->getName(name);
    EXPECT_STREQ(name, "Walls");
    EXPECT_EQ(layer->linetypeObjectId().handle(), dashed.handle());
    EXPECT_EQ(layer->linetypeObjectId().database(), &read);

    // New objects of the read drawing get handles the file never used.
    Opened<AcDbLayerTable> layers;
    ASSERT_EQ(read.getSymbolTable(layers.out(), AcDb::kForWrite), Acad::eOk);
    auto* fresh = new AcDbLayerTableRecord;
    fresh->setName("Fresh");
    AcDbObjectId freshId;
    ASSERT_EQ(layers->add(freshId, fresh), Acad::eOk);
    fresh->close();
    AcDbObjectId clash;
    EXPECT_EQ(original.getAcDbObjectId(clash, false, freshId.handle()), Acad::eUnknownHandle);
}

TEST_F(DwgFile, SaveWritesExactlyThePathGiven)
{
    AcDbDatabase db(true, true);
    std::string path = workPath("templateDwg");
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((path + ".dwg").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((path + ".kvsave").c_str()), INVALID_FILE_ATTRIBUTES);
    // Saving over an existing file replaces it.
    ASSERT_TRUE(harness::writeFile(path, "old"));
    ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    AcDbDatabase read(false, true);
    EXPECT_EQ(read.readDwgFile(path.c_str()), Acad::eOk);

    EXPECT_EQ(db.saveAs(workPath("no such folder\\x.dwg").c_str()), Acad::eFileAccessErr);
    EXPECT_EQ(db.saveAs(""), Acad::eInvalidInput);
}

TEST_F(DwgFile, UnknownClassesComeBackAsProxiesAndGoOutUnchanged)
{
    std::string withClasses;
    {
        KvClasses classes;
        AcDbDatabase original;
        fillDrawing(&original);
        withClasses = saved(&original, "custom.dwg");
    }
    ASSERT_EQ(acrxClassDictionary->at("KvThing"), nullptr);

    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(workPath("custom.dwg").c_str()), Acad::eOk);
    Opened<AcDbObject> thing;
    ASSERT_EQ(acdbOpenObject(thing.out(), entryOf(&read, "KV_DICT", "Inner", "beta"), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(thing->isA(), AcDbProxyObject::desc());
    auto* proxy = AcDbProxyObject::cast(thing.get());
    ASSERT_NE(proxy, nullptr);
    EXPECT_STREQ(proxy->originalClassName(), "KvThing");
    EXPECT_STREQ(proxy->originalDxfName(), "KVTHING");
    EXPECT_STREQ(proxy->originalAppName(), "kv_tests");
    EXPECT_EQ(proxy->proxyFlags(), AcDbProxyObject::kNoOperation);
    thing.reset();
    std::string text = describe(&read);
    EXPECT_NE(text.find("AcDbProxyEntity"), std::string::npos);
    EXPECT_NE(text.find("proxy of KvMark/KVMARK/kv_tests flags 1"), std::string::npos);
    EXPECT_EQ(saved(&read, "custom-back.dwg"), withClasses);

    // With the classes known again the proxies' file gives the objects.
    KvClasses classes;
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(workPath("custom-back.dwg").c_str()), Acad::eOk);
    Opened<KvThing> real;
    ASSERT_EQ(acdbOpenObject(real.out(), entryOf(&again, "KV_DICT", "Inner", "变量"), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(real->count, 1999995);
    EXPECT_EQ(real->bytes[23], (unsigned char)(23 * 11 + 2));
}

TEST_F(DwgFile, ALaterVersionOfAKnownClassIsKeptAsAProxy)
{
    KvClasses classes;
    AcDbDatabase original;
    fillDrawing(&original);
    {
        Opened<KvThing> thing;
        ASSERT_EQ(acdbOpenObject(thing.out(), entryOf(&original, "KV_DICT", "Inner", "alpha"), AcDb::kForWrite),
                  Acad::eOk);
        thing->version = 2;
    }
    std::string bytes = saved(&original, "newer.dwg");
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(workPath("newer.dwg").c_str()), Acad::eOk);
    Opened<AcDbObject> alpha, beta;
    ASSERT_EQ(acdbOpenObject(alpha.out(), entryOf(&read, "KV_DICT", "Inner", "alpha"), AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(beta.out(), entryOf(&read, "KV_DICT", "Inner", "beta"), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(alpha->isA(), AcDbProxyObject::desc());
    EXPECT_EQ(beta->isA(), KvThing::desc());
    alpha.reset();
    beta.reset();
    EXPECT_EQ(saved(&read, "newer-back.dwg"), bytes);
}

TEST_F(DwgFile, ObjectsOfAClassThatLeavesBecomeProxies)
{
    std::string bytes;
    AcDbDatabase db;
    {
        KvClasses classes;
        fillDrawing(&db);
        bytes = saved(&db, "leaving.dwg");
    }
    Opened<AcDbObject> thing;
    ASSERT_EQ(acdbOpenObject(thing.out(), entryOf(&db, "KV_DICT", "Inner", "alpha"), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(thing->isA(), AcDbProxyObject::desc());
    thing.reset();
    EXPECT_EQ(saved(&db, "left.dwg"), bytes);
}

// The drawing a failed read must leave alone, and what it looks like.
class BrokenFile : public DwgFile {
protected:
    void SetUp() override
    {
        DwgFile::SetUp();
        AcDbDatabase source;
        fillDrawing(&source);
        good = saved(&source, "good.dwg");
        fillDrawing(&target);
        before = describe(&target);
    }
    // Reads the bytes into the target drawing, which must refuse them with
    // a message and stay as it was.
    void expectRefused(const std::string& bytes, const std::string& what)
    {
        std::string path = workPath("broken.dwg");
        ASSERT_TRUE(harness::writeFile(path, bytes));
        harness::Transcript t;
        EXPECT_NE(target.readDwgFile(path.c_str()), Acad::eOk) << what;
        EXPECT_EQ(t.text().rfind("\n无法读取图形文件 " + path + ": ", 0), 0u) << what << ": " << t.text();
        EXPECT_EQ(describe(&target), before) << what;
    }
    // Reads the bytes into a fresh drawing: refused, or read into a drawing
    // whose every object opens and describes itself, and which saves and
    // opens again. Whether the reader took them.
    bool expectSafe(const std::string& bytes, const std::string& what, bool roundTrip = true)
    {
        std::string path = workPath("hostile.dwg");
        if (!harness::writeFile(path, bytes)) {
            ADD_FAILURE() << "cannot write " << path;
            return false;
        }
        AcDbDatabase db(false, true);
        if (db.readDwgFile(path.c_str()) != Acad::eOk)
            return false;
        if (roundTrip)
            expectRoundTrips(&db, what);
        else
            describe(&db);
        return true;
    }
    AcDbDatabase target;
    std::string good, before;
};

TEST_F(BrokenFile, CutAnywhereIsRefused)
{
    const size_t size = good.size();
    for (size_t cut : { (size_t)0, (size_t)1, (size_t)7, (size_t)8, (size_t)11, (size_t)12, (size_t)19, (size_t)20,
                        (size_t)60, (size_t)111, (size_t)112, (size_t)113, (size_t)200, size / 3, size / 2,
                        size - 200, size - 60, size - 5, size - 4, size - 1 })
        expectRefused(good.substr(0, cut), "cut at " + std::to_string(cut));
}

TEST_F(BrokenFile, CutAndResealedIsRefused)
{
    for (size_t cut = 116; cut + 4 < good.size(); cut += 7) {
        std::string bytes = good.substr(0, cut) + std::string(4, '\0');
        expectRefused(resealed(bytes), "resealed cut at " + std::to_string(cut));
    }
}

TEST_F(BrokenFile, RandomBytesAreRefused)
{
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (unsigned char)(seed >> 16);
    };
    for (size_t size : { 1, 8, 100, 4096, 65536 }) {
        std::string noise(size, '\0');
        for (char& c : noise)
            c = (char)next();
        expectRefused(noise, "noise of " + std::to_string(size));
        std::string behindMagic = good.substr(0, 8) + noise;
        expectRefused(behindMagic, "noise behind the magic, " + std::to_string(size));
        expectRefused(resealed(good.substr(0, 112) + noise + "1234"), "noise behind the header");
    }
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    expectRefused(flipped, "one bit flipped");
    expectRefused(good + "x", "a byte appended");
}

TEST_F(BrokenFile, HostileContentsNeverCrashOrOverrun)
{
    // Every byte of a sealed file changed in turn, the checks on size and
    // checksum passed, reaches every length, count, handle and index.
    int read = 0, saved = 0;
    for (size_t i = 8; i + 4 < good.size(); ++i) {
        if (i >= 12 && i < 20)
            continue;
        for (unsigned char v : { (unsigned char)0x00, (unsigned char)0xFF }) {
            std::string bytes = good;
            bytes[i] = (char)v;
            // Saving every accepted drawing takes long: every fourth one is.
            const bool roundTrip = i % 4 == 0;
            if (expectSafe(resealed(bytes), "byte " + std::to_string(i) + " set to " + std::to_string(v), roundTrip)) {
                ++read;
                saved += roundTrip;
            }
        }
    }
    host::clearTranscript();
    // A reader that refused every change would pass the sweep untried.
    EXPECT_GT(read, 0);
    EXPECT_GT(saved, 0);
}

TEST_F(BrokenFile, ALineWeightThereIsNoneOfIsRefused)
{
    AcDbDatabase source;
    {
        Opened<AcDbLayerTable> table;
        ASSERT_EQ(source.getSymbolTable(table.out(), AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        ASSERT_EQ(layer->setName("KV_WEIGHT"), Acad::eOk);
        ASSERT_EQ(layer->setLineWeight(AcDb::kLnWt211), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(table->add(id, layer), Acad::eOk);
        layer->close();
    }
    const std::string bytes = saved(&source, "weights.dwg");
    // The weight follows the name, its flags and its colour.
    const size_t name = bytes.find("KV_WEIGHT");
    ASSERT_NE(name, std::string::npos);
    const size_t weight = bytes.find(std::string("\xD3\x00", 2), name);
    ASSERT_LT(weight - name, 32u);
    for (Adesk::Int16 bad : { 32760, 212, 1, -4, -32768 }) {
        std::string patched = bytes;
        memcpy(&patched[weight], &bad, sizeof bad);
        expectRefused(resealed(patched), "line weight " + std::to_string(bad));
    }
}

// An angle is written to DXF in degrees: one whose degrees no file could
// hold is refused.
TEST_F(BrokenFile, AnAngleNoDxfFileCouldHoldIsRefused)
{
    AcDbDatabase source;
    {
        Opened<AcDbBlockTableRecord> model;
        ASSERT_EQ(openModelSpace(&source, model, AcDb::kForWrite), Acad::eOk);
        auto* text = new AcDbText(AcGePoint3d(0, 0, 0), "角", 0, 0.3125);
        ASSERT_EQ(model->appendAcDbEntity(text), Acad::eOk);
        text->close();
    }
    const std::string bytes = saved(&source, "angle.dwg");
    const double kept = 0.3125;
    const size_t at = bytes.find(std::string((const char*)&kept, sizeof kept));
    ASSERT_NE(at, std::string::npos);
    struct Case {
        double radians;
        bool refused;
    } cases[] = { { 1e300, true }, { -1e299, true }, { 2e298, true }, { 1.7e298, false }, { -1e297, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radians);
        std::string patched = bytes;
        memcpy(&patched[at], &c.radians, sizeof c.radians);
        if (c.refused) {
            expectRefused(resealed(patched), "an angle of " + std::to_string(c.radians));
            continue;
        }
        const std::string path = workPath("angle-read.dwg");
        ASSERT_TRUE(harness::writeFile(path, resealed(patched)));
        AcDbDatabase db(false, true);
        ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk);
        expectRoundTrips(&db, "an angle of " + std::to_string(c.radians));
    }
}

std::string le64(Adesk::UInt64 v) { return std::string((const char*)&v, 8); }

// Replaces the one place the bytes hold what with by, and reseals them.
std::string patched(std::string bytes, const std::string& what, const std::string& by)
{
    size_t at = bytes.find(what);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(bytes.find(what, at + 1), std::string::npos);
    if (at != std::string::npos)
        bytes.replace(at, what.size(), by);
    return resealed(bytes);
}

// Where the record of this handle starts in the bytes (its handle, class,
// flags and size come first); 0 where there is none.
size_t recordAt(const std::string& bytes, Adesk::UInt64 handle)
{
    Adesk::UInt32 count = 0;
    memcpy(&count, &bytes[108], sizeof count);
    for (size_t at = 112; count-- && at + 17 <= bytes.size();) {
        Adesk::UInt64 h = 0;
        Adesk::UInt32 size = 0;
        memcpy(&h, &bytes[at], sizeof h);
        memcpy(&size, &bytes[at + 13], sizeof size);
        if (h == handle)
            return at;
        at += 17 + size;
    }
    ADD_FAILURE() << "no record of handle " << handle;
    return 0;
}

// The bytes with the record of this handle marked erased, resealed.
std::string erased(std::string bytes, Adesk::UInt64 handle)
{
    if (size_t at = recordAt(bytes, handle)) {
        bytes[at + 12] |= 1;
        return resealed(bytes);
    }
    return bytes;
}

// The bytes with the object of this handle owned by another (its record
// starts with its owner), resealed.
std::string ownedBy(std::string bytes, Adesk::UInt64 handle, Adesk::UInt64 owner)
{
    if (size_t at = recordAt(bytes, handle)) {
        memcpy(&bytes[at + 17], &owner, sizeof owner);
        return resealed(bytes);
    }
    return bytes;
}

// The drawing's tables and named objects dictionary are owned by nothing:
// a DXF file has no place for another owner.
TEST_F(BrokenFile, ATableOrTheNamedObjectsOwnedByAnObjectIsRefused)
{
    // The handles of the block, layer and view tables and of the named
    // objects dictionary follow the handle seed.
    Adesk::UInt64 blocks = 0, layers = 0, views = 0, named = 0;
    memcpy(&blocks, &good[28], 8);
    memcpy(&layers, &good[36], 8);
    memcpy(&views, &good[60], 8);
    memcpy(&named, &good[100], 8);
    ASSERT_TRUE(blocks && layers && views && named);
    struct Case {
        const char* what;
        Adesk::UInt64 handle, owner;
    } cases[] = {
        { "the layer table owned by the view table", layers, views },
        { "the block table owned by the named objects dictionary", blocks, named },
        { "the named objects dictionary owned by the layer table", named, layers },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(ownedBy(good, c.handle, c.owner), c.what);
    }
}

// A class's names go into DXF as they are, its DXF name as the type of its
// records: one that is not ASCII, or breaks its line, is refused.
TEST_F(BrokenFile, AClassNameNoDxfFileCouldGiveIsRefused)
{
    const std::string layer("\x05\x00\x00\x00LAYER", 9);
    for (const std::string& bad : { std::string("\x05\x00\x00\x00LA\xA1\x7FR", 9), std::string("\x05\x00\x00\x00LA\nER", 9) }) {
        SCOPED_TRACE(bad.substr(4));
        expectRefused(patched(good, layer, bad), "a class named " + bad.substr(4));
    }
}

// A .dwg the host accepts saves as .dwg and .dxf and opens again: what it
// could not write so is refused on reading, or mended with a line. The
// file holds a proxy kept from DXF: a class, a record of it, one of its
// groups.
class KeptFile : public BrokenFile {
protected:
    void SetUp() override
    {
        BrokenFile::SetUp();
        std::string dxf = workPath("kept.dxf");
        ASSERT_TRUE(harness::writeFile(dxf, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n2A\n  0\nLINE\n  5\n2B\n"
                                            "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n"
                                            "  0\nKVODD\n  5\n2C\n  1\nMARK1\n  0\nENDSEC\n  0\nEOF\n"));
        AcDbDatabase source(false, true);
        ASSERT_EQ(source.dxfIn(dxf.c_str()), Acad::eOk);
        kept = saved(&source, "kept.dwg");
        ASSERT_FALSE(kept.empty());
    }
    // Writes the bytes and reads them into a fresh drawing, which must take
    // them.
    void readInto(AcDbDatabase& db, const std::string& bytes)
    {
        const std::string path = workPath("mended.dwg");
        ASSERT_TRUE(harness::writeFile(path, bytes));
        ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk);
    }
    std::string kept;
};

TEST_F(KeptFile, WhatCouldNotBeSavedAgainIsRefused)
{
    const std::string group = std::string("\x01\x00\x05\x00\x00\x00MARK1", 11);
    const std::string odd = std::string("\x05\x00\x00\x00KVODD", 9);
    struct Case {
        const char* what;
        std::string from, to;
    } cases[] = {
        { "a kept group of code 0", group, std::string("\x00\x00\x05\x00\x00\x00MARK1", 11) },
        { "a kept group of a code there is none of", group, std::string("\xFB\xFF\x05\x00\x00\x00MARK1", 11) },
        { "a class name that breaks its line", odd, std::string("\x05\x00\x00\x00KV\r\nD", 9) },
        { "a class named as the CLASS record", odd, std::string("\x05\x00\x00\x00" "CLASS", 9) },
        // Kept from DXF, but of a kind DXF files give the host's own objects of.
        { "a kept record of the kind of an xrecord", odd, std::string("\x07\x00\x00\x00XRECORD", 11) },
        { "a kept record of the host's dictionary class", std::string("\x00\x00\x00\x00", 4) + odd,
          std::string("\x0e\x00\x00\x00" "AcDbDictionary", 18) + odd },
        // The other entity is named as model space's but not listed.
        { "an entity listed twice", le64(0x2A) + le64(0x2B), le64(0x2A) + le64(0x2A) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(patched(kept, c.from, c.to), c.what);
    }
}

// Every handle but 0 is one, the last of all too.
TEST_F(KeptFile, TheLastHandleOfAllIsKept)
{
    AcDbDatabase db(false, true);
    readInto(db, patched(kept, le64(0x2C), le64(0xFFFFFFFFFFFFFFFFull)));
    ASSERT_FALSE(HasFatalFailure());
    expectRoundTrips(&db, "the last handle of all");
    ASSERT_EQ(db.saveAs(workPath("last-handle.dxf").c_str()), Acad::eOk);
    EXPECT_NE(harness::readFile(workPath("last-handle.dxf")).find("  0\r\nKVODD\r\n  5\r\nFFFFFFFFFFFFFFFF\r\n"),
              std::string::npos);
}

// Control characters of a kept text go into DXF escaped.
TEST_F(KeptFile, ControlCharactersOfAKeptTextAreEscapedInDxf)
{
    AcDbDatabase db(false, true);
    readInto(db, patched(kept, "MARK1", std::string("A\r\n\0B", 5)));
    ASSERT_FALSE(HasFatalFailure());
    expectRoundTrips(&db, "a kept text with control characters");
    ASSERT_EQ(db.saveAs(workPath("escaped.dxf").c_str()), Acad::eOk);
    EXPECT_NE(harness::readFile(workPath("escaped.dxf")).find("\r\n  1\r\nA^M^J^@B\r\n"), std::string::npos);
}

// A drawing without its tables or with its tables and named objects
// dictionary marked erased: mended with a line, and a new entity goes where
// it belongs.
TEST_F(KeptFile, MissingOrErasedTablesAreMended)
{
    Adesk::UInt64 seed = 0, blockTable = 0, namedObjects = 0;
    memcpy(&seed, &kept[20], 8);
    memcpy(&blockTable, &kept[28], 8);
    memcpy(&namedObjects, &kept[100], 8);
    struct Mend {
        const char* what;
        std::string bytes, line;
    } mends[] = {
        { "no tables", resealed(kept.substr(0, 28) + std::string(80, '\0') + kept.substr(108)),
          "个缺少的表、记录或字典已创建" },
        // Else a .dxf would go without them.
        { "erased tables", erased(erased(kept, blockTable), namedObjects), "2 个标为已删除的表或命名对象字典已恢复" },
    };
    for (const Mend& m : mends) {
        SCOPED_TRACE(m.what);
        std::string path = workPath("mended.dwg");
        ASSERT_TRUE(harness::writeFile(path, m.bytes));
        AcDbDatabase db(false, true);
        harness::Transcript t;
        ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << t.text();
        EXPECT_NE(t.text().find(m.line), std::string::npos) << t.text();
        const Adesk::UInt64 added = newLine(db);
        EXPECT_GE(added, seed);
        EXPECT_LT(added, 0x100u);
        expectRoundTrips(&db, m.line);
    }
}

// One class of an entity and of an object: each comes back as it was.
TEST_F(DwgFile, AClassOfAnEntityAndAnObjectKeepsBoth)
{
    std::string dxf = workPath("shared.dxf");
    ASSERT_TRUE(harness::writeFile(dxf, "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nKVSHARED\n  2\nKvShared\n"
                                        "  3\nkv\n 90\n0\n280\n0\n281\n1\n  0\nENDSEC\n"
                                        "  0\nSECTION\n  2\nENTITIES\n  0\nKVSHARED\n  5\n2A\n  0\nENDSEC\n"
                                        "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n100\nAcDbDictionary\n"
                                        "  3\nS\n350\n2B\n  0\nKVSHARED\n  5\n2B\n330\nC\n  0\nENDSEC\n  0\nEOF\n"));
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.dxfIn(dxf.c_str()), Acad::eOk);
    std::string before = describe(&db);
    EXPECT_NE(before.find("AcDbProxyEntity 2A"), std::string::npos) << before;
    EXPECT_NE(before.find("AcDbProxyObject 2B"), std::string::npos) << before;
    expectRoundTrips(&db, "one class of an entity and an object");
}

// A kept record under one of the host's classes, with its own flags and
// application: its class goes into the .dwg beside the host's own.
TEST_F(DwgFile, AProxyOfAHostClassKeepsItsOwnClass)
{
    std::string dxf = workPath("hostclass.dxf");
    ASSERT_TRUE(harness::writeFile(dxf, "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nVIEW\n  2\nAcDbViewTableRecord\n"
                                        "  3\nkv\n 90\n3377\n280\n0\n281\n0\n  0\nENDSEC\n"
                                        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nVIEW\n  5\n30\n100\nAcDbSymbolTable\n"
                                        " 70\n1\n  0\nVIEW\n  5\n31\n330\n30\n100\nAcDbSymbolTableRecord\n"
                                        "100\nAcDbViewTableRecord\n  2\nV1\n 70\n0\n  0\nENDTAB\n  0\nENDSEC\n"
                                        "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n"
                                        "  0\nVIEW\n  5\n40\n  1\nkept\n  0\nENDSEC\n  0\nEOF\n"));
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.dxfIn(dxf.c_str()), Acad::eOk);
    saved(&db, "hostclass.dwg");
    AcDbDatabase back(false, true);
    ASSERT_EQ(back.readDwgFile(workPath("hostclass.dwg").c_str()), Acad::eOk);
    ASSERT_EQ(back.saveAs(workPath("hostclass-saved.dxf").c_str()), Acad::eOk);
    EXPECT_NE(harness::readFile(workPath("hostclass-saved.dxf"))
                  .find("  1\r\nVIEW\r\n  2\r\nAcDbViewTableRecord\r\n  3\r\nkv\r\n 90\r\n3377\r\n"),
              std::string::npos);
    expectRoundTrips(&db, "a proxy of a host class");
}

// A .dwg file written value by value: little-endian numbers, texts as a
// 32-bit length and their bytes.
class DwgBytes {
public:
    template <class T> DwgBytes& put(T v)
    {
        bytes.append((const char*)&v, sizeof v);
        return *this;
    }
    DwgBytes& text(const std::string& s)
    {
        put((Adesk::UInt32)s.size());
        bytes += s;
        return *this;
    }
    DwgBytes& point(double x, double y, double z) { return put(x).put(y).put(z); }
    // One object: its handle, class, flags and record.
    DwgBytes& object(Adesk::UInt64 handle, Adesk::UInt32 classIndex, const DwgBytes& record)
    {
        put(handle).put(classIndex).put((Adesk::UInt8)0).put((Adesk::UInt32)record.bytes.size());
        bytes += record.bytes;
        return *this;
    }
    DwgBytes& fileClass(const char* name, const char* dxfName, bool entity)
    {
        return text(name).text(dxfName).text("").put((Adesk::Int32)0).put((Adesk::Int32)0).put((Adesk::Int32)0).put(
            (Adesk::UInt8)(entity ? 1 : 0));
    }
    std::string bytes;
};

// The host's first format version kept no header variables: its drawings
// open, with what they hold.
TEST_F(DwgFile, AFileOfTheFirstFormatVersionOpens)
{
    const std::string layerName = "淺俓結構", words = "結構 統一";
    enum : Adesk::UInt64 { kBlocks = 1, kModel, kLayers, kLayer, kText, kNamed, kSeed = 0x20 };
    DwgBytes file;
    file.bytes.assign("KVDWG\r\n\x1a", 8);
    file.put((Adesk::UInt32)1).put((Adesk::UInt64)0).put((Adesk::UInt64)kSeed);
    // The block table, the layer table, then seven tables it lacks, and the
    // named objects dictionary.
    file.put((Adesk::UInt64)kBlocks).put((Adesk::UInt64)kLayers);
    for (int i = 0; i < 7; ++i)
        file.put((Adesk::UInt64)0);
    file.put((Adesk::UInt64)kNamed);
    file.put((Adesk::UInt32)6);
    file.object(kBlocks, 0, DwgBytes().put((Adesk::UInt64)0).put((Adesk::UInt32)1).put((Adesk::UInt64)kModel));
    // Name, not dependent; comments, path, origin, flags, no preview, its
    // one entity; no layout.
    file.object(kModel, 1,
                DwgBytes()
                    .put((Adesk::UInt64)kBlocks)
                    .text("*Model_Space")
                    .put((Adesk::UInt8)0)
                    .text("")
                    .text("")
                    .point(0, 0, 0)
                    .put((Adesk::UInt8)0)
                    .put((Adesk::UInt32)0)
                    .put((Adesk::UInt32)1)
                    .put((Adesk::UInt64)kText));
    file.object(kLayers, 2, DwgBytes().put((Adesk::UInt64)0).put((Adesk::UInt32)1).put((Adesk::UInt64)kLayer));
    // Flags (off, frozen, viewport default, locked, plotted), colour, line
    // weight by default, no linetype, no plot style.
    file.object(kLayer, 3,
                DwgBytes()
                    .put((Adesk::UInt64)kLayers)
                    .text(layerName)
                    .put((Adesk::UInt8)0)
                    .put((Adesk::UInt8)0x10)
                    .put((Adesk::UInt16)3)
                    .put((Adesk::Int16)-3)
                    .put((Adesk::UInt64)0)
                    .text(""));
    // Layer, colour by layer; position, height, rotation, text.
    file.object(kText, 4,
                DwgBytes()
                    .put((Adesk::UInt64)kModel)
                    .put((Adesk::UInt64)kLayer)
                    .put((Adesk::UInt16)256)
                    .point(1, 2, 0)
                    .put(2.5)
                    .put(0.5)
                    .text(words));
    file.object(kNamed, 5, DwgBytes().put((Adesk::UInt64)0).put((Adesk::UInt32)0));
    file.put((Adesk::UInt32)6);
    file.fileClass("AcDbBlockTable", "", false)
        .fileClass("AcDbBlockTableRecord", "BLOCK_RECORD", false)
        .fileClass("AcDbLayerTable", "", false)
        .fileClass("AcDbLayerTableRecord", "LAYER", false)
        .fileClass("AcDbText", "TEXT", true)
        .fileClass("AcDbDictionary", "DICTIONARY", false);
    // The checksum's place; resealed gives it and the size.
    file.put((Adesk::UInt32)0);
    const std::string path = workPath("first version.dwg");
    ASSERT_TRUE(harness::writeFile(path, resealed(file.bytes)));

    AcDbDatabase db(false, true);
    harness::Transcript t;
    ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << t.text();
    // What every drawing has and this one lacks is made.
    EXPECT_EQ(t.text().rfind("\n已修复图形文件 " + path + ": ", 0), 0u) << t.text();
    EXPECT_NE(t.text().find("个缺少的表、记录或字典已创建"), std::string::npos) << t.text();
    AcDbObjectId layerId;
    {
        Opened<AcDbLayerTable> layers;
        ASSERT_EQ(db.getSymbolTable(layers.out(), AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(layers->getAt(layerName.c_str(), layerId), Acad::eOk);
        Opened<AcDbLayerTableRecord> layer;
        ASSERT_EQ(acdbOpenObject(layer.out(), layerId, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(layer->color().colorIndex(), 3);
        EXPECT_TRUE(layer->isPlottable());
        EXPECT_FALSE(layer->isOff());
    }
    EXPECT_EQ(layerId.handle().value(), (Adesk::UInt64)kLayer);
    {
        Opened<AcDbBlockTableRecord> model;
        ASSERT_EQ(openModelSpace(&db, model, AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(model->entityIds().size(), 1u);
        Opened<AcDbText> text;
        ASSERT_EQ(acdbOpenObject(text.out(), model->entityIds()[0], AcDb::kForRead), Acad::eOk);
        char* s = text->textString();
        EXPECT_STREQ(s, words.c_str());
        acutDelString(s);
        EXPECT_EQ(text->layerId(), layerId);
        EXPECT_EQ(text->position(), AcGePoint3d(1, 2, 0));
        EXPECT_EQ(text->height(), 2.5);
        EXPECT_EQ(text->rotation(), 0.5);
    }
    // New objects take handles past the file's seed.
    EXPECT_GE(newLine(db), (Adesk::UInt64)kSeed);
    expectRoundTrips(&db, "a drawing of the first format version");
}

TEST_F(BrokenFile, AnotherFormatVersionIsRefused)
{
    std::string bytes = good;
    bytes[8] = 3;
    expectRefused(resealed(bytes), "version 3");
}

TEST_F(BrokenFile, AMissingFileIsRefused)
{
    harness::Transcript t;
    std::string path = workPath("nothing here.dwg");
    EXPECT_EQ(target.readDwgFile(path.c_str()), Acad::eFileNotFound);
    EXPECT_EQ(t.text(), "\n无法读取图形文件 " + path + ": 文件不存在。");
    EXPECT_EQ(describe(&target), before);
}

TEST_F(BrokenFile, ADrawingWithOpenObjectsIsNotReadInto)
{
    Opened<AcDbLayerTable> layers;
    ASSERT_EQ(target.getSymbolTable(layers.out(), AcDb::kForRead), Acad::eOk);
    harness::Transcript t;
    EXPECT_EQ(target.readDwgFile(workPath("good.dwg").c_str()), Acad::eOtherObjectsBusy);
    EXPECT_NE(t.text().find("图形中有对象处于打开状态"), std::string::npos);
    layers.reset();
    EXPECT_EQ(describe(&target), before);
}

}  // namespace
