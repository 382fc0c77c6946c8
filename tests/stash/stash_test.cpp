// stash.arx as the host loads it: its exports, called from here through
// standard-call pointers, on drawings read while the module is loaded.
#include <gtest/gtest.h>

#include <windows.h>

#include <imagehlp.h>

#include <set>

#include "VarDrawing.h"
#include "dbproxy.h"
#include "harness.h"
#include "rxregsvc.h"

namespace {

typedef bool(__stdcall* GetVarFn)(const char*, void*);
typedef bool(__stdcall* SetVarFn)(const char*, const void*);
typedef bool(__stdcall* GetVarExFn)(AcDbDatabase*, const char*, void*);
typedef bool(__stdcall* SetVarExFn)(AcDbDatabase*, const char*, const void*);

std::set<std::string> exportNames(HMODULE module)
{
    std::set<std::string> names;
    ULONG size = 0;
    auto* dir = (IMAGE_EXPORT_DIRECTORY*)ImageDirectoryEntryToData(module, TRUE, IMAGE_DIRECTORY_ENTRY_EXPORT, &size);
    if (!dir)
        return names;
    auto* base = (const BYTE*)module;
    auto* nameRvas = (const DWORD*)(base + dir->AddressOfNames);
    for (DWORD i = 0; i < dir->NumberOfNames; ++i)
        names.insert((const char*)(base + nameRvas[i]));
    return names;
}

// The module loaded for the test, with a drawing read meanwhile from a file
// that this executable's copy of the store wrote: the drawing's variables
// are the module's objects.
class StashModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = harness::freshDir("stash_module") + "\\vars.dwg";
        const std::string& path = m_file;
        {
            VarClass known;
            AcDbDatabase db;
            addVar(&db, "标高", pattern(1));
            addVar(&db, "层数", pattern(2));
            ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
        }
        ASSERT_EQ(acrxClassDictionary->at("dbVarObject"), nullptr);
        load();
        if (HasFatalFailure())
            return;
        m_db.reset(new AcDbDatabase(false, true));
        ASSERT_EQ(m_db->readDwgFile(path.c_str()), Acad::eOk);
    }

    void TearDown() override
    {
        m_db.reset();
        unload();
    }

    void load()
    {
        ASSERT_TRUE(acrxLoadModule(m_path.c_str(), false, false));
        m_loaded = true;
        m_module = GetModuleHandleA("stash.arx");
        ASSERT_NE(m_module, nullptr);
        m_get = (GetVarFn)(void*)GetProcAddress(m_module, "_getGolVar@8");
        m_set = (SetVarFn)(void*)GetProcAddress(m_module, "_setGloVar@8");
        m_getEx = (GetVarExFn)(void*)GetProcAddress(m_module, "_getGolVarEx@12");
        m_setEx = (SetVarExFn)(void*)GetProcAddress(m_module, "_setGloVarEx@12");
        ASSERT_TRUE(m_get && m_set && m_getEx && m_setEx);
    }

    void unload()
    {
        if (m_loaded) {
            EXPECT_TRUE(acrxDynamicLinker->unloadModule(m_path.c_str(), false));
        }
        m_loaded = false;
    }

    Value get(AcDbDatabase* pDb, const char* name)
    {
        Value buf = filled(0x0F);
        EXPECT_TRUE(m_getEx(pDb, name, buf.data()));
        return buf;
    }

    std::string m_path = harness::distPath("stash.arx");
    std::string m_file;   // the drawing m_db was read from
    bool m_loaded = false;
    HMODULE m_module = nullptr;
    GetVarFn m_get = nullptr;
    SetVarFn m_set = nullptr;
    GetVarExFn m_getEx = nullptr;
    SetVarExFn m_setEx = nullptr;
    std::unique_ptr<AcDbDatabase> m_db;
};

}  // namespace

TEST_F(StashModule, ExportsTheEntryPointsAndTheFourFunctionsOnly)
{
    std::set<std::string> expected = { "_getGolVar@8",     "_getGolVarEx@12",   "_setGloVar@8",
                                       "_setGloVarEx@12",  "acrxEntryPoint",    "acrxGetApiVersion" };
    EXPECT_EQ(exportNames(m_module), expected);
}

TEST_F(StashModule, ReadsAndOverwritesTheWorkingDrawingsVariables)
{
    WorkingDrawing working(m_db.get());
    Value buf = filled(0);
    ASSERT_TRUE(m_get("标高", buf.data()));
    EXPECT_EQ(buf, pattern(1));
    ASSERT_TRUE(m_set("标高", pattern(9).data()));
    ASSERT_TRUE(m_get("标高", buf.data()));
    EXPECT_EQ(buf, pattern(9));
    EXPECT_EQ(get(m_db.get(), "层数"), pattern(2));
    ASSERT_TRUE(m_setEx(m_db.get(), "层数", pattern(10).data()));
    // A second write right away: the first closed everything it opened.
    ASSERT_TRUE(m_setEx(m_db.get(), "层数", pattern(11).data()));
    EXPECT_TRUE(isClosed(entryId(m_db.get(), "层数")));

    std::unique_ptr<AcDbDatabase> back = roundTrip(m_db.get(), harness::freshDir("stash_module_back") + "\\back.dwg");
    EXPECT_EQ(get(back.get(), "标高"), pattern(9));
    EXPECT_EQ(get(back.get(), "层数"), pattern(11));
}

// The calls that take a drawing read and write that drawing, not the
// working one.
TEST_F(StashModule, TheDrawingGivenIsTheOneReadAndWrittenWhileAnotherIsWorking)
{
    const std::string copy = harness::freshDir("stash_module_other") + "\\other.dwg";
    ASSERT_TRUE(CopyFileA(m_file.c_str(), copy.c_str(), FALSE));
    AcDbDatabase other(false, true);
    ASSERT_EQ(other.readDwgFile(copy.c_str()), Acad::eOk);
    WorkingDrawing working(m_db.get());
    ASSERT_TRUE(m_setEx(&other, "层数", pattern(12).data()));
    EXPECT_EQ(get(&other, "层数"), pattern(12));
    EXPECT_EQ(get(m_db.get(), "层数"), pattern(2));
    ASSERT_TRUE(m_setEx(m_db.get(), "标高", pattern(13).data()));
    EXPECT_EQ(get(m_db.get(), "标高"), pattern(13));
    EXPECT_EQ(get(&other, "标高"), pattern(1));
}

TEST_F(StashModule, SettingANameTheDrawingLacksAddsNothing)
{
    WorkingDrawing working(m_db.get());
    EXPECT_FALSE(m_set("无此变量", pattern(3).data()));
    EXPECT_FALSE(m_setEx(m_db.get(), "无此变量", pattern(3).data()));
    Value buf = filled(0x0F);
    EXPECT_FALSE(m_get("无此变量", buf.data()));
    EXPECT_EQ(buf, filled(0x0F));
    EXPECT_EQ(varCount(m_db.get()), 2u);
    EXPECT_TRUE(entryId(m_db.get(), "无此变量").isNull());
}

TEST_F(StashModule, AVariableOpenForWriteElsewhereFailsTheCallAndLeavesTheBuffer)
{
    WorkingDrawing working(m_db.get());
    AcDbObject* pHeld = nullptr;
    ASSERT_EQ(acdbOpenObject(pHeld, entryId(m_db.get(), "标高"), AcDb::kForWrite), Acad::eOk);
    Value buf = filled(0x0F);
    EXPECT_FALSE(m_get("标高", buf.data()));
    EXPECT_FALSE(m_getEx(m_db.get(), "标高", buf.data()));
    EXPECT_EQ(buf, filled(0x0F));
    EXPECT_FALSE(m_set("标高", pattern(4).data()));
    EXPECT_FALSE(m_setEx(m_db.get(), "标高", pattern(4).data()));
    pHeld->close();
    EXPECT_EQ(get(m_db.get(), "标高"), pattern(1));
}

TEST_F(StashModule, NullNamesDrawingsAndBuffersAreRefused)
{
    WorkingDrawing working(m_db.get());
    Value buf = filled(0x0F);
    EXPECT_FALSE(m_get(nullptr, buf.data()));
    EXPECT_FALSE(m_set(nullptr, pattern(4).data()));
    EXPECT_FALSE(m_getEx(m_db.get(), nullptr, buf.data()));
    EXPECT_FALSE(m_setEx(m_db.get(), nullptr, pattern(4).data()));
    EXPECT_FALSE(m_getEx(nullptr, "标高", buf.data()));
    EXPECT_FALSE(m_setEx(nullptr, "标高", pattern(4).data()));
    EXPECT_EQ(buf, filled(0x0F));
    EXPECT_FALSE(m_get("标高", nullptr));
    EXPECT_FALSE(m_set("标高", nullptr));
    EXPECT_FALSE(m_getEx(m_db.get(), "标高", nullptr));
    EXPECT_FALSE(m_setEx(m_db.get(), "标高", nullptr));
    EXPECT_EQ(get(m_db.get(), "标高"), pattern(1));
}

TEST_F(StashModule, WithoutAWorkingDrawingTheWorkingCallsFail)
{
    WorkingDrawing none(nullptr);
    Value buf = filled(0x0F);
    EXPECT_FALSE(m_get("标高", buf.data()));
    EXPECT_FALSE(m_set("标高", pattern(4).data()));
    EXPECT_EQ(buf, filled(0x0F));
    EXPECT_EQ(get(m_db.get(), "标高"), pattern(1));
}

TEST_F(StashModule, TheVariableClassIsKnownExactlyWhileTheModuleIsLoaded)
{
    AcRxClass* c = AcRxClass::cast(acrxClassDictionary->at("dbVarObject"));
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->dxfName(), "DBVAROBJECT_QXD");
    AcDbObject* pObj = nullptr;
    ASSERT_EQ(acdbOpenObject(pObj, entryId(m_db.get(), "标高"), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pObj->isA(), c);
    pObj->close();

    // Without the module its variables stay in the drawing as proxies ...
    unload();
    EXPECT_EQ(acrxClassDictionary->at("dbVarObject"), nullptr);
    ASSERT_EQ(acdbOpenObject(pObj, entryId(m_db.get(), "标高"), AcDb::kForRead), Acad::eOk);
    AcDbProxyObject* pProxy = AcDbProxyObject::cast(pObj);
    ASSERT_NE(pProxy, nullptr);
    EXPECT_STREQ(pProxy->originalClassName(), "dbVarObject");
    pObj->close();

    // ... which a drawing saved meanwhile keeps for the module's next load.
    std::string path = harness::freshDir("stash_module_proxy") + "\\proxy.dwg";
    ASSERT_EQ(m_db->saveAs(path.c_str()), Acad::eOk);
    load();
    ASSERT_FALSE(HasFatalFailure());
    AcDbDatabase back(false, true);
    ASSERT_EQ(back.readDwgFile(path.c_str()), Acad::eOk);
    EXPECT_EQ(get(&back, "标高"), pattern(1));
    EXPECT_EQ(get(&back, "层数"), pattern(2));
}
