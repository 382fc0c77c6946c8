// What the fifteen commands share: registration and removal, the prompts,
// the failure messages and the stat line.
#include "dbscopetest.h"

#include <stdio.h>
#include <string.h>

#include "accmd.h"

using harness::command;

namespace {

const char* const kEnd = "\n命令: ";

struct Registered {
    const char* name;
    int flags;
};

const Registered kRegistered[] = {
    { "LISTBLOCKTABLE", 1 },     { "LISTBLOCKTABLERECORD", 3 }, { "LISTREGAPPTABLE", 3 },
    { "LISTLINETYPETABLE", 3 },  { "LISTVIEWPORTTABLE", 3 },    { "LISTVIEWTABLE", 3 },
    { "LISTTEXTSTYLETABLE", 3 }, { "LISTLAYERTABLE", 3 },       { "LISTDIMSTYLETABLE", 3 },
    { "LISTUCSTABLE", 3 },       { "LISTDICTIONARY", 3 },       { "LISTSUBDICTIONARY", 3 },
    { "LISTSUB2DICTIONARY", 3 }, { "LISTRXDICTIONARY", 3 },     { "LISTCOMMANDSTACK", 3 },
};

// The thirteen commands that read the drawing, answered where they ask, and
// what the command line shows before they look at the drawing.
struct DrawingCommand {
    const char* typed;
    const char* shown;
};

const DrawingCommand kDrawingCommands[] = {
    { "LISTBLOCKTABLE\n", "LISTBLOCKTABLE" },
    { "LISTBLOCKTABLERECORD\n*Model_Space\n", "LISTBLOCKTABLERECORD\n请输入块表记录名:*Model_Space" },
    { "LISTREGAPPTABLE\n", "LISTREGAPPTABLE" },
    { "LISTLINETYPETABLE\n", "LISTLINETYPETABLE" },
    { "LISTVIEWPORTTABLE\n", "LISTVIEWPORTTABLE" },
    { "LISTVIEWTABLE\n", "LISTVIEWTABLE" },
    { "LISTTEXTSTYLETABLE\n", "LISTTEXTSTYLETABLE" },
    { "LISTLAYERTABLE\n", "LISTLAYERTABLE" },
    { "LISTDIMSTYLETABLE\n", "LISTDIMSTYLETABLE" },
    { "LISTUCSTABLE\n", "LISTUCSTABLE" },
    { "LISTDICTIONARY\n", "LISTDICTIONARY" },
    { "LISTSUBDICTIONARY\nACAD_GROUP\n", "LISTSUBDICTIONARY\n请输入字典名:ACAD_GROUP" },
    { "LISTSUB2DICTIONARY\nA B\nC\n", "LISTSUB2DICTIONARY\n请输入第一层字典名:A B\n请输入第二层字典名:C" },
};

// Each command's message when its table or dictionary does not open, in
// the order above.
const char* const kOpenFailures[] = {
    "\n打开块表失败",     "\n打开块表失败",     "\n打开应用表失败",   "\n打开线型表失败",   "\n打开视口表失败",
    "\n打开视表失败",     "\n打开文字样式表失败", "\n打开图层表失败", "\n打开标注样式表失败", "\n打开用户坐标系表失败",
    "\n无法打开根命名字典", "\n无法打开根命名字典", "\n无法打开根命名字典",
};

bool inDbscope(const void* p)
{
    MEMORY_BASIC_INFORMATION info;
    return VirtualQuery(p, &info, sizeof info) == sizeof info && info.AllocationBase == (void*)dbscopeModule();
}

// Members put in place of the host's through dbscope's imports; each has the
// calling convention and arguments of the member it replaces.
struct Stand {
    // newIterator of any symbol table and of a block table record.
    Acad::ErrorStatus noIterator(void*& pIterator, bool, bool) const
    {
        pIterator = nullptr;
        return Acad::eOutOfMemory;
    }
    // AcDbObject::getAcDbHandle, giving s_handle for the object s_id.
    void handleOf(AcDbHandle& handle) const
    {
        auto* pObj = reinterpret_cast<const AcDbObject*>(this);
        handle = pObj->objectId() == s_id ? s_handle : pObj->objectId().handle();
    }
    static AcDbObjectId s_id;
    static AcDbHandle s_handle;
};
AcDbObjectId Stand::s_id;
AcDbHandle Stand::s_handle;

template <class M>
void* address(M member)
{
    void* p;
    memcpy(&p, &member, sizeof p);
    return p;
}

int g_freed = 0;
void (*g_delString)(char*&) = nullptr;
void countingDelString(char*& s)
{
    if (s)
        ++g_freed;
    g_delString(s);
}

using Commands = DrawingTest;

}  // namespace

TEST(Registration, CommandStackShowsTheFifteenCommandsWithTheirFlags)
{
    std::string expected = "LISTCOMMANDSTACK";
    int n = 0;
    for (const Registered& r : kRegistered) {
        AcEdCommand* pCmd = acedRegCmds->lookupGlobalCmd(r.name);
        ASSERT_NE(pCmd, nullptr) << r.name;
        void* fn = (void*)pCmd->functionAddr();
        EXPECT_TRUE(inDbscope(fn)) << r.name;
        char line[256];
        snprintf(line, sizeof line, "\n--%d groupName:QXD\nCmdFlags:%d globa:%s local:%s\nfucAddr:", n++, r.flags,
                 r.name, r.name);
        expected += line + ptr(fn) + " resHandle:00000000 uiContextAddr:00000000";
    }
    EXPECT_EQ(command("LISTCOMMANDSTACK\n"), expected + kEnd);
}

TEST(Registration, UnloadingRemovesEveryCommand)
{
    ASSERT_TRUE(unloadDbscope());
    for (const Registered& r : kRegistered) {
        EXPECT_EQ(acedRegCmds->lookupGlobalCmd(r.name), nullptr) << r.name;
        EXPECT_EQ(command(std::string(r.name) + "\n"),
                  std::string(r.name) + "\n未知命令“" + r.name + "”。按 F1 查看帮助。" + kEnd);
    }
    ASSERT_TRUE(loadDbscope());
    EXPECT_NE(acedRegCmds->lookupGlobalCmd("LISTCOMMANDSTACK"), nullptr);
}

// A drawing without tables or dictionaries: whatever reads it says so.
TEST_F(Commands, PromptAnswersThatEndTheCommandReadNothing)
{
    AcDbDatabase empty(false);
    host::setWorkingDatabase(&empty);
    const std::string name63(63, 'n'), name64(64, 'n'), name200(200, 'n');
    struct Case {
        std::string typed, shown;
    } cases[] = {
        { "LISTBLOCKTABLERECORD\n\x1b", "LISTBLOCKTABLERECORD\n请输入块表记录名:*取消*用户取消或输入不正确" },
        { "LISTBLOCKTABLERECORD\n\n", "LISTBLOCKTABLERECORD\n请输入块表记录名:" },
        { "LISTBLOCKTABLERECORD\n" + name64 + "\n",
          "LISTBLOCKTABLERECORD\n请输入块表记录名:" + name64 + "用户取消或输入不正确" },
        { "LISTBLOCKTABLERECORD\n" + name200 + "\n",
          "LISTBLOCKTABLERECORD\n请输入块表记录名:" + name200 + "用户取消或输入不正确" },
        { "LISTSUBDICTIONARY\n\x1b", "LISTSUBDICTIONARY\n请输入字典名:*取消*...用户取消或输入不正确" },
        { "LISTSUBDICTIONARY\n\n", "LISTSUBDICTIONARY\n请输入字典名:" },
        { "LISTSUBDICTIONARY\n" + name64 + "\n", "LISTSUBDICTIONARY\n请输入字典名:" + name64 + "...用户取消或输入不正确" },
        { "LISTSUB2DICTIONARY\n\x1b", "LISTSUB2DICTIONARY\n请输入第一层字典名:*取消*...用户取消或输入不正确" },
        { "LISTSUB2DICTIONARY\n\n", "LISTSUB2DICTIONARY\n请输入第一层字典名:" },
        { "LISTSUB2DICTIONARY\nA\n\x1b",
          "LISTSUB2DICTIONARY\n请输入第一层字典名:A\n请输入第二层字典名:*取消*...用户取消或输入不正确" },
        { "LISTSUB2DICTIONARY\nA\n\n", "LISTSUB2DICTIONARY\n请输入第一层字典名:A\n请输入第二层字典名:" },
        { "LISTSUB2DICTIONARY\nA\n" + name64 + "\n",
          "LISTSUB2DICTIONARY\n请输入第一层字典名:A\n请输入第二层字典名:" + name64 + "...用户取消或输入不正确" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(command(c.typed), c.shown + kEnd) << c.typed;
    // The longest name is taken: the drawing is read.
    EXPECT_EQ(command("LISTBLOCKTABLERECORD\n" + name63 + "\n"),
              "LISTBLOCKTABLERECORD\n请输入块表记录名:" + name63 + "\n打开块表失败" + kEnd);
    host::setWorkingDatabase(db());
}

TEST_F(Commands, WithoutWorkingDrawingOnlyThePromptsShow)
{
    host::setWorkingDatabase(nullptr);
    for (const DrawingCommand& c : kDrawingCommands)
        EXPECT_EQ(command(c.typed), c.shown + std::string(kEnd)) << c.typed;
}

TEST_F(Commands, ContainerThatDoesNotOpenIsReported)
{
    AcDbDatabase empty(false);
    host::setWorkingDatabase(&empty);
    for (size_t i = 0; i < sizeof kDrawingCommands / sizeof kDrawingCommands[0]; ++i)
        EXPECT_EQ(command(kDrawingCommands[i].typed), kDrawingCommands[i].shown + std::string(kOpenFailures[i]) + kEnd)
            << kDrawingCommands[i].typed;
    host::setWorkingDatabase(db());

    // Open for write elsewhere, as a command in progress would hold it.
    Opened<AcDbLayerTable> layers;
    ASSERT_EQ(db()->getSymbolTable(layers.out(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(command("LISTLAYERTABLE\n"), "LISTLAYERTABLE\n打开图层表失败" + std::string(kEnd));
}

TEST_F(Commands, IteratorThatIsNotMadeIsReported)
{
    struct Case {
        const char* import;
        const char* typed;
        std::string shown;
    } cases[] = {
        { "_ZNK14AcDbLayerTable11newIteratorERP22AcDbLayerTableIteratorbb", "LISTLAYERTABLE\n", "LISTLAYERTABLE" },
        { "_ZNK14AcDbBlockTable11newIteratorERP22AcDbBlockTableIteratorbb", "LISTBLOCKTABLE\n", "LISTBLOCKTABLE" },
        { "_ZNK20AcDbBlockTableRecord11newIteratorERP28AcDbBlockTableRecordIteratorbb",
          "LISTBLOCKTABLERECORD\n*Model_Space\n", "LISTBLOCKTABLERECORD\n请输入块表记录名:*Model_Space" },
    };
    for (const Case& c : cases) {
        harness::ImportPatch patch(dbscopeModule(), "hostcore.dll", c.import, address(&Stand::noIterator));
        ASSERT_NE(patch.original(), nullptr) << c.import;
        EXPECT_EQ(command(c.typed), c.shown + "\n生成迭代器失败" + kEnd) << c.typed;
    }
}

TEST_F(Commands, StatLineShowsTheHandleByItsHalves)
{
    AcDbObjectId acad = recordId<AcDbRegAppTable>(db(), "ACAD");
    struct Case {
        AcDbHandle handle;
        const char* shown;
    } cases[] = {
        { AcDbHandle(0, 0), "noHandle" },
        { AcDbHandle(0, 1), "100000000" },
        { AcDbHandle(0x2A, 0), "2A" },
        { AcDbHandle(0xFFFFFFFF, 0xFFFFFFFF), "FFFFFFFFFFFFFFFF" },
    };
    harness::ImportPatch patch(dbscopeModule(), "hostcore.dll", "_ZNK10AcDbObject13getAcDbHandleER10AcDbHandle",
                               address(&Stand::handleOf));
    ASSERT_NE(patch.original(), nullptr);
    Stand::s_id = acad;
    for (const Case& c : cases) {
        Stand::s_handle = c.handle;
        EXPECT_EQ(command("LISTREGAPPTABLE\n"), "LISTREGAPPTABLE\n stat:!erased stub:" + ptr(acad) + " handle:" +
                                                    c.shown + " name:ACAD  ,!dependent" + kEnd)
            << c.shown;
    }
}

TEST_F(Commands, TextsTheHostAllocatesAreFreedAfterPrinting)
{
    auto* walls = new AcDbLayerTableRecord;
    walls->setPlotStyleName("Heavy");
    addRecord<AcDbLayerTable>(db(), walls, "Walls");
    auto* door = new AcDbBlockTableRecord;
    door->setComments("门");
    addRecord<AcDbBlockTable>(db(), door, "Door");
    appendEntity(db(), "Door", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    // Per record: the name, and the texts the printer asks for.
    struct Case {
        const char* typed;
        int freed;
    } cases[] = {
        { "LISTBLOCKTABLE\n", 3 * 3 },     { "LISTLINETYPETABLE\n", 3 * 2 }, { "LISTLAYERTABLE\n", 2 * 2 },
        { "LISTTEXTSTYLETABLE\n", 1 },     { "LISTVIEWPORTTABLE\n", 1 },     { "LISTDIMSTYLETABLE\n", 1 },
        { "LISTBLOCKTABLERECORD\nDoor\n", 0 }, { "LISTDICTIONARY\n", 0 },
    };
    harness::ImportPatch patch(dbscopeModule(), "hostcore.dll", "_Z13acutDelStringRPc", (void*)countingDelString);
    ASSERT_NE(patch.original(), nullptr);
    g_delString = (void (*)(char*&))patch.original();
    for (const Case& c : cases) {
        g_freed = 0;
        command(c.typed);
        EXPECT_EQ(g_freed, c.freed) << c.typed;
    }
}
