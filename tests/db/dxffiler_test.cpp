// The DXF filer as a custom class meets it: a variable object filed as a
// name and twelve 16-bit words, read group by group with readItem,
// pushBackItem, atSubclassData and setError.
#include "dbtest.h"

#include <string.h>

#include "harness.h"
#include "hostcore.h"

class KvVar : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(KvVar)
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

    char name[20] = {};
    unsigned char value[24] = {};
};

AcRxClass* KvVar::gpDesc = nullptr;
AcRxClass* KvVar::desc() { return gpDesc; }
AcRxClass* KvVar::isA() const { return gpDesc; }
void KvVar::rxInit() {}

Acad::ErrorStatus KvVar::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    pFiler->writeItem(AcDb::kDxfSubclass, "KvVar_kv");
    pFiler->writeItem(AcDb::kDxfInt16, (Adesk::UInt16)1);
    pFiler->writeItem(AcDb::kDxfText, name);
    for (int i = 0; i < 12; ++i)
        pFiler->writeItem(AcDb::kDxfInt16, (Adesk::UInt16)(value[2 * i] | value[2 * i + 1] << 8));
    return Acad::eOk;
}

Acad::ErrorStatus KvVar::dxfInFields(AcDbDxfFiler* pFiler)
{
    assertWriteEnabled();
    if (AcDbObject::dxfInFields(pFiler) != Acad::eOk || !pFiler->atSubclassData("KvVar_kv"))
        return pFiler->filerStatus();
    resbuf rb;
    pFiler->readItem(&rb);
    if (rb.restype != AcDb::kDxfInt16) {
        pFiler->pushBackItem();
        pFiler->setError(Acad::eInvalidDxfCode, "nError: expected object version group code %d", AcDb::kDxfInt16);
        return pFiler->filerStatus();
    }
    if ((Adesk::UInt16)rb.resval.rint > 1)
        return Acad::eMakeMeProxy;
    pFiler->readItem(&rb);
    if (rb.restype != AcDb::kDxfText) {
        pFiler->pushBackItem();
        pFiler->setError(Acad::eInvalidDxfCode, "nError: expected group code %d", AcDb::kDxfText);
        return pFiler->filerStatus();
    }
    memset(name, 0, sizeof name);
    strncpy(name, rb.resval.rstring, sizeof name - 1);
    for (int i = 0; i < 12; ++i) {
        pFiler->readItem(&rb);
        if (rb.restype != AcDb::kDxfInt16) {
            pFiler->pushBackItem();
            pFiler->setError(Acad::eInvalidDxfCode, "nError: expected object version group code %d",
                             AcDb::kDxfInt16);
            return pFiler->filerStatus();
        }
        Adesk::UInt16 word = (Adesk::UInt16)rb.resval.rint;
        value[2 * i] = (unsigned char)word;
        value[2 * i + 1] = (unsigned char)(word >> 8);
    }
    return pFiler->filerStatus();
}

// A class that writes a value its group code cannot hold.
class KvBad : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(KvBad)
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override
    {
        AcDbObject::dxfOutFields(pFiler);
        if (kind == 0)
            pFiler->writeItem(AcDb::kDxfText, 1.5);
        else if (kind == 1)
            pFiler->writeItem(AcDb::kDxfInt16, (Adesk::Int32)70000);
        else
            pFiler->writeItem(AcDb::kDxfXCoord, "text");
        return pFiler->filerStatus();
    }
    int kind = 0;
};

AcRxClass* KvBad::gpDesc = nullptr;
AcRxClass* KvBad::desc() { return gpDesc; }
AcRxClass* KvBad::isA() const { return gpDesc; }
void KvBad::rxInit() {}

namespace {

class DxfFiler : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::clearAssertions();
        KvVar::gpDesc = newAcRxClass("KvVar", "AcDbObject", 23, 6, 0, [] { return (AcRxObject*)new KvVar; },
                                     "KVVAR_KV", "kv_tests");
    }
    void TearDown() override
    {
        deleteAcRxClass(KvVar::gpDesc);
        KvVar::gpDesc = nullptr;
        for (const host::AssertRecord& a : host::assertions())
            ADD_FAILURE() << a.expr << " at " << a.file << ":" << a.line;
    }

    // A drawing holding one variable under "v" in the named objects
    // dictionary, saved; the file's text.
    std::string savedVariable(const char* name, const unsigned char* value)
    {
        AcDbDatabase db;
        Opened<AcDbDictionary> nod;
        EXPECT_EQ(db.getNamedObjectsDictionary(nod.out(), AcDb::kForWrite), Acad::eOk);
        if (!nod.get())
            return "";
        auto* var = new KvVar;
        strncpy(var->name, name, sizeof var->name - 1);
        memcpy(var->value, value, sizeof var->value);
        AcDbObjectId id;
        EXPECT_EQ(nod->setAt("v", var, id), Acad::eOk);
        var->close();
        nod.reset();
        EXPECT_EQ(db.saveAs(workPath("var.dxf").c_str()), Acad::eOk);
        return harness::readFile(workPath("var.dxf"));
    }

    // Reads the text as a DXF file; the variable under "v", open for read.
    Acad::ErrorStatus readVariable(const std::string& text, AcDbDatabase& db, Opened<AcDbObject>& var)
    {
        EXPECT_TRUE(harness::writeFile(workPath("var-in.dxf"), text));
        Acad::ErrorStatus es = db.dxfIn(workPath("var-in.dxf").c_str());
        if (es != Acad::eOk)
            return es;
        Opened<AcDbDictionary> nod;
        EXPECT_EQ(db.getNamedObjectsDictionary(nod.out(), AcDb::kForRead), Acad::eOk);
        if (!nod.get())
            return Acad::eNullObjectPointer;
        AcDbObject* p = nullptr;
        EXPECT_EQ(nod->getAt("v", p, AcDb::kForRead), Acad::eOk);
        var.out() = p;
        return es;
    }

    // The variable's groups in the file: from the marker to the last word.
    static std::string groupsOf(const std::string& file)
    {
        size_t at = file.find("100\r\nKvVar_kv\r\n");
        size_t end = file.find("\r\n  0\r\n", at);
        return file.substr(at, end - at + 2);
    }
    static std::string replaced(std::string file, const std::string& from, const std::string& to)
    {
        size_t at = file.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            file.replace(at, from.size(), to);
        return file;
    }
};

const unsigned char kValue[24] = { 0x00, 0xFF, 0x01, 0x80, 0x7F, 0x7F, 0xFF, 0xFF, 0, 0, 1, 2,
                                   3,    4,    5,    6,    7,    8,    9,    10,   11, 12, 0xFE, 0xEF };

TEST_F(DxfFiler, TheWordsAndTheNameComeBackExactly)
{
    std::string file = savedVariable("变量一", kValue);
    EXPECT_EQ(groupsOf(file), "100\r\nKvVar_kv\r\n 70\r\n1\r\n  1\r\n变量一\r\n 70\r\n65280\r\n 70\r\n32769\r\n"
                              " 70\r\n32639\r\n 70\r\n65535\r\n 70\r\n0\r\n 70\r\n513\r\n 70\r\n1027\r\n 70\r\n1541\r\n"
                              " 70\r\n2055\r\n 70\r\n2569\r\n 70\r\n3083\r\n 70\r\n61438\r\n");
    AcDbDatabase db(false, true);
    Opened<AcDbObject> var;
    ASSERT_EQ(readVariable(file, db, var), Acad::eOk);
    auto* v = KvVar::cast(var.get());
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->name, "变量一");
    EXPECT_EQ(memcmp(v->value, kValue, 24), 0);
}

TEST_F(DxfFiler, SignedWordsAndVersionZeroAreRead)
{
    std::string file = savedVariable("x", kValue);
    // Another writer may give 16-bit groups signed.
    file = replaced(file, " 70\r\n65280\r\n", " 70\r\n-256\r\n");
    file = replaced(file, " 70\r\n1\r\n  1\r\n", " 70\r\n0\r\n  1\r\n");
    AcDbDatabase db(false, true);
    Opened<AcDbObject> var;
    ASSERT_EQ(readVariable(file, db, var), Acad::eOk);
    auto* v = KvVar::cast(var.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(memcmp(v->value, kValue, 24), 0);
}

TEST_F(DxfFiler, ALongNameIsCutToNineteen)
{
    std::string file = replaced(savedVariable("x", kValue), "  1\r\nx\r\n", "  1\r\n" + std::string(30, 'n') + "\r\n");
    AcDbDatabase db(false, true);
    Opened<AcDbObject> var;
    ASSERT_EQ(readVariable(file, db, var), Acad::eOk);
    auto* v = KvVar::cast(var.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(std::string(v->name), std::string(19, 'n'));
}

TEST_F(DxfFiler, ALaterVersionIsKeptAsAProxy)
{
    std::string file = replaced(savedVariable("x", kValue), "KvVar_kv\r\n 70\r\n1\r\n", "KvVar_kv\r\n 70\r\n2\r\n");
    AcDbDatabase db(false, true);
    Opened<AcDbObject> var;
    ASSERT_EQ(readVariable(file, db, var), Acad::eOk);
    auto* proxy = AcDbProxyObject::cast(var.get());
    ASSERT_NE(proxy, nullptr);
    EXPECT_STREQ(proxy->originalClassName(), "KvVar");
    var.reset();
    ASSERT_EQ(db.saveAs(workPath("var-proxy.dxf").c_str()), Acad::eOk);
    EXPECT_EQ(groupsOf(harness::readFile(workPath("var-proxy.dxf"))), groupsOf(file));
}

// A misplaced group ends the reading with the class's message, on the line
// of the group it pushed back.
TEST_F(DxfFiler, AMisplacedGroupEndsTheReadingWithTheClassesMessage)
{
    std::string file = savedVariable("x", kValue);
    size_t nameLine = 0;
    {
        size_t at = file.find("  1\r\nx\r\n");
        for (size_t i = 0; i < at; ++i)
            nameLine += file[i] == '\n';
    }
    struct Case {
        std::string from, to, message;
        size_t line;
    } cases[] = {
        { "  1\r\nx\r\n", " 70\r\n7\r\n", "nError: expected group code 1", nameLine + 1 },
        { " 70\r\n1027\r\n", "  1\r\nword\r\n", "nError: expected object version group code 70", nameLine + 15 },
        { "KvVar_kv\r\n 70\r\n1\r\n", "KvVar_kv\r\n  1\r\n1\r\n", "nError: expected object version group code 70",
          nameLine - 1 },
    };
    for (const Case& c : cases) {
        harness::Transcript t;
        AcDbDatabase db(false, true);
        Opened<AcDbObject> var;
        EXPECT_EQ(readVariable(replaced(file, c.from, c.to), db, var), Acad::eInvalidDxfCode) << c.message;
        EXPECT_EQ(t.text(), "\n无法读取图形文件 " + workPath("var-in.dxf") + ": 第 " + std::to_string(c.line) + " 行: " +
                                c.message + "。");
    }
    // Five words and then the object's end.
    size_t at = file.find(" 70\r\n513\r\n");
    std::string cut = file.substr(0, at) + file.substr(file.find("\r\n  0\r\n", at) + 2);
    harness::Transcript t;
    AcDbDatabase db(false, true);
    Opened<AcDbObject> var;
    EXPECT_EQ(readVariable(cut, db, var), Acad::eInvalidDxfCode);
    EXPECT_NE(t.text().find("nError: expected object version group code 70"), std::string::npos) << t.text();
}

TEST_F(DxfFiler, WithoutItsMarkerTheObjectReadsNothing)
{
    std::string file = replaced(savedVariable("x", kValue), "100\r\nKvVar_kv\r\n", "100\r\nOther\r\n");
    AcDbDatabase db(false, true);
    Opened<AcDbObject> var;
    ASSERT_EQ(readVariable(file, db, var), Acad::eOk);
    auto* v = KvVar::cast(var.get());
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->name, "");
}

// The save fails and leaves the old file.
TEST_F(DxfFiler, AValueItsCodeCannotHoldFailsTheSave)
{
    KvBad::gpDesc = newAcRxClass("KvBad", "AcDbObject", 0, 0, 0, nullptr, "KVBAD", "kv_tests");
    std::string path = workPath("bad.dxf");
    ASSERT_TRUE(harness::writeFile(path, "old"));
    for (int kind = 0; kind < 3; ++kind) {
        AcDbDatabase db;
        Opened<AcDbDictionary> nod;
        ASSERT_EQ(db.getNamedObjectsDictionary(nod.out(), AcDb::kForWrite), Acad::eOk);
        auto* bad = new KvBad;
        bad->kind = kind;
        AcDbObjectId id;
        ASSERT_EQ(nod->setAt("bad", bad, id), Acad::eOk);
        bad->close();
        nod.reset();
        EXPECT_EQ(db.saveAs(path.c_str()), Acad::eInvalidDxfCode) << kind;
        EXPECT_EQ(harness::readFile(path), "old");
    }
    deleteAcRxClass(KvBad::gpDesc);
    KvBad::gpDesc = nullptr;
}

}  // namespace
