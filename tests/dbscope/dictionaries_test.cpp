// The dictionary, registry and command-stack listings.
#include "dbscopetest.h"

#include <string.h>


#include "accmd.h"

using harness::command;

namespace {

// Each expected transcript is the typed text without its last line break, the output, and then
// this prompt.
const char* const kEnd = "\n命令: ";
// The words "noappName" and "nodxfName" stand in the listing where a class has no such name.
const char* const kDictionaryClass = "\nclsname:AcDbDictionary dxfName:DICTIONARY appName:noappName  PARENAME:AcDbObject";

// An object of whatever class it is given, none included.
class KvObject : public AcDbObject {
public:
    // Only isA differs from a plain AcDbObject, and the listing takes its class line from there. A
    // null class brings out the line for an object whose class cannot be had.
    explicit KvObject(AcRxClass* pClass) : m_class(pClass) {}
    AcRxClass* isA() const override { return m_class; }

private:
    // Not owned: the class outlives the objects that point to it.
    AcRxClass* m_class;
};

// A dictionary of a class of the test's, derived from the host's.
class KvDictionary : public AcDbDictionary {
public:
    // s_class has to be set before the first KvDictionary is made; until then isA returns null.
    AcRxClass* isA() const override { return s_class; }
    static AcRxClass* s_class;
};
AcRxClass* KvDictionary::s_class = nullptr;

// The test's classes, made once for the run: the host keeps them.
AcRxClass* testClass(const char* name, const char* parent, const char* dxfName = nullptr, const char* appName = nullptr)
{
    AcRxClass* pClass = newAcRxClass(name, parent, 0, 0, 0, nullptr, dxfName, appName);
    EXPECT_NE(pClass, nullptr) << name;
    return pClass;
}

// The number is the entry's position in the dictionary, counting entries that could not be shown:
// entry(1, "Note") gives "\n--1 字典条目名:Note".
std::string entry(int n, const char* name) { return "\n--" + std::to_string(n) + " 字典条目名:" + name; }

class DictionaryListing : public DrawingTest {
protected:
    // KV_DICT in the named objects dictionary: Inner (a dictionary holding
    // Deep, an empty one, and the object Leaf) and Note, an object.
    void SetUp() override
    {
        // The base goes first, since db() is null until it has made the drawing. Each parent is
        // then set before its children, because its id says where they go.
        DrawingTest::SetUp();
        m_outer = setEntry(db(), AcDbObjectId(), "KV_DICT", new AcDbDictionary);
        m_inner = setEntry(db(), m_outer, "Inner", new AcDbDictionary);
        m_note = setEntry(db(), m_outer, "Note", new KvObject(AcDbObject::desc()));
        m_deep = setEntry(db(), m_inner, "Deep", new AcDbDictionary);
        m_leaf = setEntry(db(), m_inner, "Leaf", new KvObject(AcDbObject::desc()));
    }
    // A plain object has no count line, unlike a dictionary.
    std::string objectLines(AcDbObjectId id) const
    {
        return "\nclsname:AcDbObject dxfName:nodxfName appName:noappName  PARENAME:AcRxObject" + stat(id);
    }
    // Ids rather than pointers: setEntry has closed the objects, so the commands are free to open
    // them.
    AcDbObjectId m_outer, m_inner, m_note, m_deep, m_leaf;
};

}  // namespace

// The default drawing's own dictionaries are looked up by key, as their ids are not known
// beforehand. They are all empty and take the numbers 0 to 4.
TEST_F(DictionaryListing, NamedObjectsDictionary)
{
    std::string expected = "LISTDICTIONARY";
    // In key order.
    const char* keys[] = { "ACAD_GROUP", "ACAD_LAYOUT", "ACAD_MLINESTYLE", "ACAD_PLOTSETTINGS", "ACAD_PLOTSTYLENAME" };
    int n = 0;
    for (const char* key : keys) {
        AcDbObjectId id;
        {
            Opened<AcDbDictionary> nod;
            ASSERT_EQ(db()->getNamedObjectsDictionary(nod.out(), AcDb::kForRead), Acad::eOk);
            ASSERT_EQ(nod->getAt(key, id), Acad::eOk) << key;
        }
        expected += entry(n++, key) + kDictionaryClass + stat(id) + "\nthis dict has 0 Entries";
    }
    // n is 5 by now. The count covers direct entries only, Inner and Note; Deep and Leaf lie one
    // level down and do not add to it.
    expected += entry(n, "KV_DICT") + kDictionaryClass + stat(m_outer) + "\nthis dict has 2 Entries";
    EXPECT_EQ(command("LISTDICTIONARY\n"), expected + kEnd);
}

// The name is typed in small letters on purpose: the lookup ignores case, while the transcript
// shows it as typed.
TEST_F(DictionaryListing, SubDictionary)
{
    EXPECT_EQ(command("LISTSUBDICTIONARY\nkv_dict\n"),
              "LISTSUBDICTIONARY\n请输入字典名:kv_dict" +
              entry(0, "Inner") + kDictionaryClass + stat(m_inner) + "\nthis dict has 2 Entries" +
              entry(1, "Note") + objectLines(m_note) +
              kEnd);
}

TEST_F(DictionaryListing, Sub2Dictionary)
{
    // Each line break answers one prompt, the outer name first. Only the entries of Inner are
    // shown, not those of its parent.
    EXPECT_EQ(command("LISTSUB2DICTIONARY\nKV_DICT\nInner\n"),
              "LISTSUB2DICTIONARY\n请输入第一层字典名:KV_DICT\n请输入第二层字典名:Inner" +
              entry(0, "Deep") + kDictionaryClass + stat(m_deep) + "\nthis dict has 0 Entries" +
              entry(1, "Leaf") + objectLines(m_leaf) +
              kEnd);
}

// Entries set out of order are listed in key order, not in the order set.
TEST_F(DictionaryListing, EntriesSetOutOfOrderAreListedInKeyOrder)
{
    // The order ignores case: "alpha" comes before "Mid" and "Zeta", although plain character
    // codes would put the capitals first.
    AcDbObjectId shuffled = setEntry(db(), m_outer, "Shuffled", new AcDbDictionary);
    AcDbObjectId zeta = setEntry(db(), shuffled, "Zeta", new KvObject(AcDbObject::desc()));
    AcDbObjectId alpha = setEntry(db(), shuffled, "alpha", new KvObject(AcDbObject::desc()));
    AcDbObjectId mid = setEntry(db(), shuffled, "Mid", new KvObject(AcDbObject::desc()));
    EXPECT_EQ(command("LISTSUB2DICTIONARY\nKV_DICT\nShuffled\n"),
              "LISTSUB2DICTIONARY\n请输入第一层字典名:KV_DICT\n请输入第二层字典名:Shuffled" +
              entry(0, "alpha") + objectLines(alpha) + entry(1, "Mid") + objectLines(mid) + entry(2, "Zeta") +
              objectLines(zeta) + kEnd);
}

TEST_F(DictionaryListing, EmptyDictionaryPrintsNothingAfterThePrompts)
{
    setEntry(db(), m_outer, "Empty", new AcDbDictionary);
    // One operand has to be a std::string, because two character pointers cannot be added.
    EXPECT_EQ(command("LISTSUBDICTIONARY\nACAD_GROUP\n"), "LISTSUBDICTIONARY\n请输入字典名:ACAD_GROUP" + std::string(kEnd));
    EXPECT_EQ(command("LISTSUB2DICTIONARY\nKV_DICT\nEmpty\n"),
              "LISTSUB2DICTIONARY\n请输入第一层字典名:KV_DICT\n请输入第二层字典名:Empty" + std::string(kEnd));
}

TEST_F(DictionaryListing, EntryThatDoesNotOpenLeavesAGap)
{
    // The write open keeps the command from opening Inner. Inner still uses up number 0, so Note
    // stays 1. The holder closes it at the end of the body, before TearDown looks for open
    // objects.
    Opened<AcDbObject> held;
    ASSERT_EQ(acdbOpenObject(held.out(), m_inner, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(command("LISTSUBDICTIONARY\nKV_DICT\n"),
              "LISTSUBDICTIONARY\n请输入字典名:KV_DICT" + entry(1, "Note") + objectLines(m_note) + kEnd);
}

TEST_F(DictionaryListing, NamesThatLeadNowhere)
{
    // For both levels a missing name and a dictionary that is held open give different messages.
    // The two-level command asks for both names before it looks up either, so "Inner" is echoed
    // even after an outer name that does not exist.
    struct Case {
        const char* typed;
        const AcDbObjectId* held;   // kept open for write meanwhile
        std::string shown;
    } cases[] = {
        { "LISTSUBDICTIONARY\nNoSuch\n", nullptr, "LISTSUBDICTIONARY\n请输入字典名:NoSuch\n名字为 NoSuch 的字典不存在" },
        { "LISTSUBDICTIONARY\nKV_DICT\n", &m_outer,
          "LISTSUBDICTIONARY\n请输入字典名:KV_DICT\n无法打开名字为 KV_DICT 命名字典" },
        { "LISTSUB2DICTIONARY\nNoSuch\nInner\n", nullptr,
          "LISTSUB2DICTIONARY\n请输入第一层字典名:NoSuch\n请输入第二层字典名:Inner\n名字为 NoSuch 的第一层字典不存在" },
        { "LISTSUB2DICTIONARY\nKV_DICT\nInner\n", &m_outer,
          "LISTSUB2DICTIONARY\n请输入第一层字典名:KV_DICT\n请输入第二层字典名:Inner\n无法打开名字为 KV_DICT 第一层命名字典" },
        { "LISTSUB2DICTIONARY\nKV_DICT\nNoSuch\n", nullptr,
          "LISTSUB2DICTIONARY\n请输入第一层字典名:KV_DICT\n请输入第二层字典名:NoSuch\n名字为 NoSuch 的第二层字典不存在" },
        { "LISTSUB2DICTIONARY\nKV_DICT\nInner\n", &m_inner,
          "LISTSUB2DICTIONARY\n请输入第一层字典名:KV_DICT\n请输入第二层字典名:Inner\n无法打开名字为 Inner 第二层命名字典" },
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each case lets go of its object before the next;
        // KV_DICT held over from one case would spoil the later ones that must get through it.
        Opened<AcDbObject> held;
        if (c.held) {
            ASSERT_EQ(acdbOpenObject(held.out(), *c.held, AcDb::kForWrite), Acad::eOk);
        }
        EXPECT_EQ(command(c.typed), c.shown + kEnd) << c.typed;
    }
}

TEST_F(DictionaryListing, EntryThatIsNoDictionary)
{
    // One entry has a class that is no dictionary, the other has no class at all; both must end in
    // the same message. The last case puts the wrong kind of entry on the second level.
    setEntry(db(), AcDbObjectId(), "KV_NOTE", new KvObject(AcDbObject::desc()));
    setEntry(db(), AcDbObjectId(), "KV_BARE", new KvObject(nullptr));
    struct Case {
        const char* typed;
        std::string shown;
    } cases[] = {
        { "LISTSUBDICTIONARY\nKV_NOTE\n", "LISTSUBDICTIONARY\n请输入字典名:KV_NOTE\n名字为 KV_NOTE 的实体不是字典" },
        { "LISTSUBDICTIONARY\nKV_BARE\n", "LISTSUBDICTIONARY\n请输入字典名:KV_BARE\n名字为 KV_BARE 的实体不是字典" },
        { "LISTSUB2DICTIONARY\nKV_NOTE\nInner\n",
          "LISTSUB2DICTIONARY\n请输入第一层字典名:KV_NOTE\n请输入第二层字典名:Inner\n名字为 KV_NOTE 的实体不是字典" },
        { "LISTSUB2DICTIONARY\nKV_DICT\nNote\n",
          "LISTSUB2DICTIONARY\n请输入第一层字典名:KV_DICT\n请输入第二层字典名:Note\n名字为 Note 的实体不是字典" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(command(c.typed), c.shown + kEnd) << c.typed;
}

TEST_F(DictionaryListing, ClassLinesOfEntries)
{
    // A class without a parent: its line stops before PARENAME and the message about the parent
    // follows.
    static AcRxClass* orphan = testClass("KvOrphan", nullptr, "KVORPHAN", "kv_tests");
    // The comma makes the unnamed class first, so that KvChild can name it as parent, and keeps
    // the second result. PARENAME is then followed by nothing. The empty application name is
    // listed like a missing one.
    static AcRxClass* childOfUnnamed = (testClass("", nullptr), testClass("KvChild", "", nullptr, ""));
    // Set before the KvDictionary below is made, since its isA returns this.
    KvDictionary::s_class = testClass("KvDictionary", "AcDbDictionary", "KVDICT", "kv_tests");
    AcDbObjectId kinds = setEntry(db(), AcDbObjectId(), "KINDS", new AcDbDictionary);
    AcDbObjectId a = setEntry(db(), kinds, "a", new KvObject(orphan));
    AcDbObjectId b = setEntry(db(), kinds, "b", new KvObject(nullptr));
    AcDbObjectId c = setEntry(db(), kinds, "c", new KvObject(childOfUnnamed));
    AcDbObjectId d = setEntry(db(), kinds, "d", new KvDictionary);
    // setEntry opens d as an AcDbDictionary, which works because the class d reports derives from
    // it. This entry gives the count of 1 in the listing.
    AcDbObjectId x = setEntry(db(), d, "x", new KvObject(AcDbObject::desc()));
    AcDbObjectId e = setEntry(db(), kinds, "E", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    // The erased entry must not be listed; otherwise it would follow "E" as number 5.
    eraseObject(setEntry(db(), kinds, "f", new KvObject(AcDbObject::desc())));
    const std::string derivedLines =
        "\nclsname:KvDictionary dxfName:KVDICT appName:kv_tests  PARENAME:AcDbDictionary" + stat(d);

    EXPECT_EQ(command("LISTSUBDICTIONARY\nKINDS\n"),
              "LISTSUBDICTIONARY\n请输入字典名:KINDS" +
              entry(0, "a") + "\nclsname:KvOrphan dxfName:KVORPHAN appName:kv_tests"
              "\n can not get entity parents's rx class" + stat(a) +
              entry(1, "b") + "\n can not get entity's rx class" + stat(b) +
              entry(2, "c") + "\nclsname:KvChild dxfName:nodxfName appName:noappName  PARENAME:" + stat(c) +
              entry(3, "d") + derivedLines + "\nthis dict has 1 Entries" +
              entry(4, "E") + "\nclsname:AcDbLine dxfName:LINE appName:noappName  PARENAME:AcDbCurve" + stat(e) +
              kEnd);
    // A class derived from the dictionary's is a dictionary.
    EXPECT_EQ(command("LISTSUB2DICTIONARY\nKINDS\nd\n"),
              "LISTSUB2DICTIONARY\n请输入第一层字典名:KINDS\n请输入第二层字典名:d" + entry(0, "x") + objectLines(x) + kEnd);
}

// The host's system registry holds these four, in key order: each listed
// with the object the registry gives for its key.
TEST(RegistryListing, EveryKeyInKeyOrder)
{
    // No drawing is involved, so this is a plain TEST without the fixture.
    const char* const keys[] = { "ACAD_REGISTERED_COMMANDS", "AcEditor", "ClassDictionary", "DynamicLinker" };
    // Ties one key to an object known from elsewhere; the other addresses are compared only with
    // the registry's own answers.
    ASSERT_EQ(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"), (AcRxObject*)acedRegCmds);
    std::string expected = "LISTRXDICTIONARY";
    int n = 0;
    for (const char* key : keys) {
        AcRxObject* pObject = acrxSysRegistry()->at(key);
        ASSERT_NE(pObject, nullptr) << key;
        // One dash here, where dictionary entries have two: the first line begins "\n-0
        // ACAD_REGISTERED_COMMANDS".
        expected += "\n-" + std::to_string(n++) + " " + key + " RxObjectAddr:" + ptr(pObject);
    }
    EXPECT_EQ(command("LISTRXDICTIONARY\n"), expected + kEnd);
}
