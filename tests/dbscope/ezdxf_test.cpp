// The listings over a drawing that an outside library (ezdxf) made: the
// CMake side writes it before this executable runs.
#include "dbscopetest.h"

using harness::command;

namespace {

const char* const kEnd = "\n命令: ";

// DrawingTest::SetUp calls the override, so the file's drawing becomes the current one and gets
// the same checks at the end as a default drawing.
class OutsideDrawing : public DrawingTest {
protected:
    std::unique_ptr<AcDbDatabase> makeDrawing() override
    {
        std::string path = harness::testPath("ezdxf_scope\\scope.dxf");
        // Built without the default contents, as readDwgFile needs an empty database to read into.
        auto db = std::make_unique<AcDbDatabase>(false, true);
        Acad::ErrorStatus es = db->readDwgFile(path.c_str());
        EXPECT_EQ(es, Acad::eOk) << path;
        // Null makes the ASSERT in SetUp stop the test before its body; the EXPECT above has
        // already given the path and the status.
        return es == Acad::eOk ? std::move(db) : nullptr;
    }
};

// The line weight and the missing plot style are fixed, as they are the same for all five layers.
// The flags bring their own trailing blank.
std::string layerLines(AcDbObjectId id, const char* name, const char* flags, int colour, AcDbObjectId linetype)
{
    return stat(id) + " name:" + name + "  ,!dependent\n" + flags + "\nColorIndex:" + std::to_string(colour) +
           " LineWeight:-3 lineTypeStub:" + ptr(linetype) + " plotStyle:noPlotStyleName";
}

}  // namespace

TEST_F(OutsideDrawing, LayerTableShowsWhatEzdxfWrote)
{
    // Looked up by name, because the ids come from the file. Walls is the one layer expected on
    // DASHED.
    AcDbObjectId continuous = recordId<AcDbLinetypeTable>(db(), "Continuous");
    AcDbObjectId dashed = recordId<AcDbLinetypeTable>(db(), "DASHED");
    // Layers come in table order, not by name: Walls is before Doors. DXF marks a layer as off
    // with a negative colour number; the listing has to show that as "off" and the plain index 1.
    EXPECT_EQ(command("LISTLAYERTABLE\n"),
              "LISTLAYERTABLE" +
              layerLines(recordId<AcDbLayerTable>(db(), "0"), "0", "!off !frozen !VPDFLT !locked plottable ", 7,
                         continuous) +
              // ezdxf adds the layer a CAD program keeps its definition points on.
              layerLines(recordId<AcDbLayerTable>(db(), "Defpoints"), "Defpoints",
                         "!off !frozen !VPDFLT !locked !plottable ", 7, continuous) +
              layerLines(recordId<AcDbLayerTable>(db(), "Walls"), "Walls", "off !frozen !VPDFLT !locked plottable ", 1,
                         dashed) +
              layerLines(recordId<AcDbLayerTable>(db(), "Doors"), "Doors", "!off frozen !VPDFLT locked plottable ", 5,
                         continuous) +
              layerLines(recordId<AcDbLayerTable>(db(), "Notes"), "Notes", "!off !frozen !VPDFLT !locked !plottable ",
                         3, continuous) +
              kEnd);
}

TEST_F(OutsideDrawing, BlockEntitiesInTheOrderEzdxfWroteThem)
{
    // The ids are collected first and the block is closed again at the end of the scope, before
    // the command opens it. The iterator is deleted while its block is still open.
    std::vector<AcDbObjectId> ids;
    {
        Opened<AcDbBlockTable> table;
        ASSERT_EQ(db()->getSymbolTable(table.out(), AcDb::kForRead), Acad::eOk);
        Opened<AcDbBlockTableRecord> door;
        ASSERT_EQ(table->getAt("Door", door.out(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        ASSERT_EQ(door->newIterator(it), Acad::eOk);
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            it->getEntityId(id);
            ids.push_back(id);
        }
        delete it;
    }
    // The kinds the host does not model are there, in their place.
    ASSERT_EQ(ids.size(), 5u);
    // The count checked above keeps ids[4] in range. The last two entities appear as proxies and
    // still take numbers 3 and 4.
    EXPECT_EQ(command("LISTBLOCKTABLERECORD\nDoor\n"),
              "LISTBLOCKTABLERECORD\n请输入块表记录名:Door"
              "\n---0\nclsname:AcDbLine dxfName:LINE appName:noappName  PARENAME:AcDbCurve" + stat(ids[0]) +
              "\n---1\nclsname:AcDbCircle dxfName:CIRCLE appName:noappName  PARENAME:AcDbCurve" + stat(ids[1]) +
              "\n---2\nclsname:AcDbText dxfName:TEXT appName:noappName  PARENAME:AcDbEntity" + stat(ids[2]) +
              "\n---3\nclsname:AcDbProxyEntity dxfName:nodxfName appName:noappName  PARENAME:AcDbEntity" +
              stat(ids[3]) +
              "\n---4\nclsname:AcDbProxyEntity dxfName:nodxfName appName:noappName  PARENAME:AcDbEntity" +
              stat(ids[4]) + kEnd);
}

TEST_F(OutsideDrawing, NestedDictionariesAndTheirRecord)
{
    // The scope closes all three dictionaries before the commands run.
    AcDbObjectId kv, inner, leaf;
    {
        Opened<AcDbDictionary> nod;
        ASSERT_EQ(db()->getNamedObjectsDictionary(nod.out(), AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(nod->getAt("KV_DICT", kv), Acad::eOk);
        Opened<AcDbObject> kvDict;
        ASSERT_EQ(acdbOpenObject(kvDict.out(), kv, AcDb::kForRead), Acad::eOk);
        // getAt with an id only finds the entry, so each level has to be opened before the next
        // key can be looked up in it.
        ASSERT_EQ(AcDbDictionary::cast(kvDict.get())->getAt("Inner", inner), Acad::eOk);
        Opened<AcDbObject> innerDict;
        ASSERT_EQ(acdbOpenObject(innerDict.out(), inner, AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(AcDbDictionary::cast(innerDict.get())->getAt("Leaf", leaf), Acad::eOk);
    }
    // An XRECORD is listed under its own class.
    EXPECT_EQ(command("LISTSUB2DICTIONARY\nKV_DICT\nInner\n"),
              "LISTSUB2DICTIONARY\n请输入第一层字典名:KV_DICT\n请输入第二层字典名:Inner"
              "\n--0 字典条目名:Leaf\nclsname:AcDbXrecord dxfName:XRECORD appName:noappName  PARENAME:AcDbObject" +
              stat(leaf) + kEnd);
    // The outer level shows Inner with its single entry but does not go on to list Leaf.
    EXPECT_EQ(command("LISTSUBDICTIONARY\nKV_DICT\n"),
              "LISTSUBDICTIONARY\n请输入字典名:KV_DICT\n--0 字典条目名:Inner\nclsname:AcDbDictionary dxfName:DICTIONARY"
              " appName:noappName  PARENAME:AcDbObject" + stat(inner) + "\nthis dict has 1 Entries" + kEnd);
}
