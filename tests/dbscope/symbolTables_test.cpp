// The symbol-table listings, compared whole against drawings of known contents.
#include "dbscopetest.h"

using harness::command;

namespace {

const char* const kEnd = "\n命令: ";
// Common to view and viewport records whose view settings are left alone. Distances have one
// decimal and the lens length has none. The comparison is letter for letter, so blanks at the ends
// of lines count as well.
const std::string kDefaultViewLines = "\nheigh:297.0 width:420.0  elevation:0.0 target:0.0,0.0,0.0 "
                                      "\nviewDirection:0.0,0.0,1.0  centre:210.0,148.5 viewTwist:,0.0 "
                                      "\n lenslength:50 frontClip:0.0 backClip:0.0 !perspectiveEnable";
// Ends with a line break, and stat begins with one, so an empty line separates one block from the
// next.
const std::string kPlainBlock = "\n noComment !anonymous noAttributeDefinitions"
                                "\n origin:0.0,0.0,0.0 no xref no ViewIcon\n";

// Layer records take a colour object, not a bare index.
AcCmColor colour(Adesk::UInt16 index)
{
    AcCmColor c;
    c.setColorIndex(index);
    return c;
}

using SymbolTableListing = DrawingTest;

}  // namespace

TEST_F(SymbolTableListing, BlockTable)
{
    // These two are in every default drawing and come first in the listing, before the blocks
    // added here.
    AcDbObjectId model = recordId<AcDbBlockTable>(db(), ACDB_MODEL_SPACE);
    AcDbObjectId paper = recordId<AcDbBlockTable>(db(), ACDB_PAPER_SPACE);
    // Sets the opposite of what kPlainBlock shows for the comment, attribute definitions and icon,
    // and gives an origin with a fraction and a negative part: 5, 5.5, -1 is printed as
    // "5.0,5.5,-1.0".
    auto* door = new AcDbBlockTableRecord;
    door->setComments("门");
    door->setOrigin(AcGePoint3d(5, 5.5, -1));
    door->setHasAttributeDefinitions(true);
    // The bytes themselves do not matter: the listing only says whether there is an icon.
    const Adesk::UInt8 icon[] = { 0x42, 0x4D, 0, 1 };
    door->setPreviewIcon(icon, sizeof icon);
    // addRecord closes the record, so door must not be used from here on; doorId stands for it.
    AcDbObjectId doorId = addRecord<AcDbBlockTable>(db(), door, "Door");
    auto* xref = new AcDbBlockTableRecord;
    xref->setIsAnonymous(true);
    // The path takes the place of "no xref" in the listing. Its Chinese folder name has to come
    // through unchanged.
    xref->setPathName("C:\\图纸\\ref.dwg");
    xref->setIsDependent(true);
    AcDbObjectId xrefId = addRecord<AcDbBlockTable>(db(), xref, "*U1");
    AcDbObjectId goneId = addRecord<AcDbBlockTable>(db(), new AcDbBlockTableRecord, "Gone");
    // An erased block keeps its place in the listing. Only the word in its stat line changes; the
    // other lines are those of a plain block.
    eraseObject(goneId);

    EXPECT_EQ(command("LISTBLOCKTABLE\n"),
              "LISTBLOCKTABLE" +
              stat(model) + " name:*Model_Space  ,!dependent" + kPlainBlock +
              stat(paper) + " name:*Paper_Space  ,!dependent" + kPlainBlock +
              stat(doorId) + " name:Door  ,!dependent"
              "\n 门 !anonymous hasAttributeDefinitions"
              "\n origin:5.0,5.5,-1.0 no xref has ViewIcon\n" +
              stat(xrefId) + " name:*U1  ,dependent"
              "\n noComment anonymous noAttributeDefinitions"
              "\n origin:0.0,0.0,0.0 C:\\图纸\\ref.dwg no ViewIcon\n" +
              stat(goneId, true) + " name:Gone  ,!dependent" + kPlainBlock +
              kEnd);
}

TEST_F(SymbolTableListing, RegAppTable)
{
    AcDbObjectId acad = recordId<AcDbRegAppTable>(db(), "ACAD");
    AcDbObjectId app = addRecord<AcDbRegAppTable>(db(), new AcDbRegAppTableRecord, "KV_APP");
    // An empty name is accepted and listed as "noName". Application records have no lines of their
    // own after the name.
    AcDbObjectId unnamed = addRecord<AcDbRegAppTable>(db(), new AcDbRegAppTableRecord, "");

    EXPECT_EQ(command("LISTREGAPPTABLE\n"),
              "LISTREGAPPTABLE" +
              stat(acad) + " name:ACAD  ,!dependent" +
              stat(app) + " name:KV_APP  ,!dependent" +
              stat(unnamed) + " name:noName  ,!dependent" +
              kEnd);
}

TEST_F(SymbolTableListing, LinetypeTable)
{
    // The default linetypes cover both comment cases: ByBlock and ByLayer have none, while
    // Continuous has "Solid line".
    AcDbObjectId byBlock = recordId<AcDbLinetypeTable>(db(), "ByBlock");
    AcDbObjectId byLayer = recordId<AcDbLinetypeTable>(db(), "ByLayer");
    AcDbObjectId continuous = recordId<AcDbLinetypeTable>(db(), "Continuous");
    auto* dashed = new AcDbLinetypeTableRecord;
    dashed->setComments("Dashed __ __");
    // The number of dashes goes first, since it makes room for the lengths set at 0 and 1.
    dashed->setNumDashes(2);
    dashed->setDashLengthAt(0, 0.5);
    dashed->setDashLengthAt(1, -0.2);
    // Set by hand to the sum of the dash and the gap, 0.5 + 0.2. The listing prints this total and
    // the count, not the single lengths.
    dashed->setPatternLength(0.7);
    dashed->setIsScaledToFit(true);
    // The listing's "dependent" comes from this flag, which is set in addition to the name with
    // its bar.
    dashed->setIsDependent(true);
    AcDbObjectId dashedId = addRecord<AcDbLinetypeTable>(db(), dashed, "XREF|DASHED");

    EXPECT_EQ(command("LISTLINETYPETABLE\n"),
              "LISTLINETYPETABLE" +
              stat(byBlock) + " name:ByBlock  ,!dependent"
              "\ncomment:noComment numDash:0 patternLen:0.0 !scaleToFit" +
              stat(byLayer) + " name:ByLayer  ,!dependent"
              "\ncomment:noComment numDash:0 patternLen:0.0 !scaleToFit" +
              stat(continuous) + " name:Continuous  ,!dependent"
              "\ncomment:Solid line numDash:0 patternLen:0.0 !scaleToFit" +
              stat(dashedId) + " name:XREF|DASHED  ,dependent"
              "\ncomment:Dashed __ __ numDash:2 patternLen:0.7 scaleToFit" +
              kEnd);
}

TEST_F(SymbolTableListing, ViewportTable)
{
    // The default viewport shows the initial state of each setting; Left then turns most of them
    // round.
    AcDbObjectId active = recordId<AcDbViewportTable>(db(), "*Active");
    auto* left = new AcDbViewportTableRecord;
    left->setUpperRightCorner(AcGePoint2d(0.5, 1));
    left->setLowerLeftCorner(AcGePoint2d(0.1, 0.2));
    left->setUcsFollowMode(true);
    left->setIconEnabled(false);
    left->setIconAtOrigin(false);
    left->setGridEnabled(true);
    left->setSnapEnabled(true);
    left->setSnapBase(AcGePoint2d(5, -5));
    // The snap angle is the one number printed with an exponent, here three digits long: 0.125
    // gives "1.250000e-001". The coordinates around it have one decimal.
    left->setSnapAngle(0.125);
    left->setSnapIncrements(AcGeVector2d(2.5, 5));
    left->setRenderMode(AcDbAbstractViewTableRecord::kHiddenLine);
    AcDbObjectId leftId = addRecord<AcDbViewportTable>(db(), left, "Left");

    // Both records start with the default view lines, because Left changes only what belongs to a
    // viewport and the render mode. Neither has a graphics view or node, so those pointers are
    // printed as zeros.
    EXPECT_EQ(command("LISTVIEWPORTTABLE\n"),
              "LISTVIEWPORTTABLE" +
              stat(active) + " name:*Active  ,!dependent" + kDefaultViewLines +
              "\n!frontClipEnable !backClipEnable frontClipAtEye k2DOptimized"
              "\nlow:0.0,0.0 upper1.0,1.0 !ucsFolow fastZoom iconEnable"
              "\niconAtOrigin !gridEnable !snapEnable snapBase:0.0,0.0 snapAngle:0.000000e+000"
              "\nsnapIncrements:10.0,10.0  AcGsView:00000000 AcGsNode:00000000" +
              stat(leftId) + " name:Left  ,!dependent" + kDefaultViewLines +
              "\n!frontClipEnable !backClipEnable frontClipAtEye kHiddenLine"
              "\nlow:0.1,0.2 upper0.5,1.0 ucsFollow fastZoom !iconEnable"
              "\n!iconAtOrigin gridEnable snapEnable snapBase:5.0,-5.0 snapAngle:1.250000e-001"
              "\nsnapIncrements:2.5,5.0  AcGsView:00000000 AcGsNode:00000000" +
              kEnd);
}

TEST_F(SymbolTableListing, ViewTable)
{
    // Between them the two views show each flag both on and off: what Front turns on, Back leaves
    // off, and the other way round.
    auto* front = new AcDbViewTableRecord;
    front->setHeight(120.5);
    front->setWidth(240.3);
    front->setElevation(3);
    front->setTarget(AcGePoint3d(1, 2, 3));
    front->setViewDirection(AcGeVector3d(0, -1, 0));
    front->setCenterPoint(AcGePoint2d(60, 30));
    front->setViewTwist(0.5);
    // Printed as a whole number: 35.4 becomes 35.
    front->setLensLength(35.4);
    // The distances are printed whether or not the clipping is on: Front shows a back clip of
    // -10.0 beside "!backClipEnable".
    front->setFrontClipDistance(10);
    front->setBackClipDistance(-10);
    front->setPerspectiveEnabled(true);
    front->setFrontClipEnabled(true);
    front->setFrontClipAtEye(false);
    front->setRenderMode(AcDbAbstractViewTableRecord::kGouraudShaded);
    front->setIsPaperspaceView(true);
    AcDbObjectId frontId = addRecord<AcDbViewTable>(db(), front, "Front");
    // Only two flags are set, so the rest of the record must match the default view lines.
    auto* back = new AcDbViewTableRecord;
    back->setBackClipEnabled(true);
    back->setIsUcsAssociatedToView(true);
    AcDbObjectId backId = addRecord<AcDbViewTable>(db(), back, "Back");

    EXPECT_EQ(command("LISTVIEWTABLE\n"),
              "LISTVIEWTABLE" +
              stat(frontId) + " name:Front  ,!dependent"
              "\nheigh:120.5 width:240.3  elevation:3.0 target:1.0,2.0,3.0 "
              "\nviewDirection:0.0,-1.0,0.0  centre:60.0,30.0 viewTwist:,0.5 "
              "\n lenslength:35 frontClip:10.0 backClip:-10.0 perspectiveEnable"
              "\nfrontClipEnable !backClipEnable !frontClipAtEye kGouraudShaded"
              "\nPaperspaceView !UcsAssociatedToView" +
              stat(backId) + " name:Back  ,!dependent" + kDefaultViewLines +
              "\n!frontClipEnable backClipEnable frontClipAtEye k2DOptimized"
              "\n!PaperspaceView UcsAssociatedToView" +
              kEnd);
}

TEST_F(SymbolTableListing, RenderModeNames)
{
    // Modes 0 to 5 each have their own name. The name for 6 is also what the listing prints for
    // any other value, tried here just above the range, below zero and far outside.
    struct Case {
        int mode;
        const char* name;
    } cases[] = {
        { 0, "k2DOptimized" },   { 1, "kWireframe" },
        { 2, "kHiddenLine" },    { 3, "kFlatShaded" },
        { 4, "kGouraudShaded" }, { 5, "kFlatShadedWithWireframe" },
        { 6, "kGouraudShadedWithWireframe" }, { 7, "kGouraudShadedWithWireframe" },
        { -1, "kGouraudShadedWithWireframe" }, { 1000, "kGouraudShadedWithWireframe" },
    };
    // One record is changed from case to case, so its stat line stays the same and only the mode
    // differs.
    AcDbObjectId view = addRecord<AcDbViewTable>(db(), new AcDbViewTableRecord, "V");
    for (const Case& c : cases) {
        {
            // The scope closes the record before the command; a record still open for write would
            // be passed over.
            Opened<AcDbViewTableRecord> record;
            ASSERT_EQ(acdbOpenObject(record.out(), view, AcDb::kForWrite), Acad::eOk);
            // The cast lets through numbers that the enumeration has no name for.
            record->setRenderMode((AcDbAbstractViewTableRecord::RenderMode)c.mode);
        }
        // The mode is added to a failure message because several cases expect the same name.
        EXPECT_EQ(command("LISTVIEWTABLE\n"),
                  "LISTVIEWTABLE" + stat(view) + " name:V  ,!dependent" + kDefaultViewLines +
                  "\n!frontClipEnable !backClipEnable frontClipAtEye " + c.name +
                  "\n!PaperspaceView !UcsAssociatedToView" + kEnd)
            << c.mode;
    }
}

TEST_F(SymbolTableListing, TextStyleTable)
{
    AcDbObjectId standard = recordId<AcDbTextStyleTable>(db(), "Standard");
    // Sets the sizes and both font files to values other than the defaults. The flag for a shape
    // file is on here and the vertical one in the next record, so that the two cannot be mixed up.
    auto* notes = new AcDbTextStyleTableRecord;
    notes->setIsShapeFile(true);
    notes->setTextSize(3.5);
    notes->setXScale(0.8);
    notes->setObliquingAngle(0.3);
    notes->setPriorSize(5);
    notes->setFileName("simplex.shx");
    notes->setBigFontFileName("gbcbig.shx");
    AcDbObjectId notesId = addRecord<AcDbTextStyleTable>(db(), notes, "Notes");
    // A new record has no font file and shows "noFileName", unlike Standard, which comes with
    // "txt". The height of 0.0 and the prior size of 2.5 are the same in both.
    auto* vertical = new AcDbTextStyleTableRecord;
    vertical->setIsVertical(true);
    AcDbObjectId verticalId = addRecord<AcDbTextStyleTable>(db(), vertical, "竖排");

    EXPECT_EQ(command("LISTTEXTSTYLETABLE\n"),
              "LISTTEXTSTYLETABLE" +
              stat(standard) + " name:Standard  ,!dependent"
              "\n!shapeFile !vertical TextSize:0.0 XScale:1.0 obliquingAngle:0.0 "
              "\npriorSize:2.5 txt nobigFontFileName" +
              stat(notesId) + " name:Notes  ,!dependent"
              "\nshapeFile !vertical TextSize:3.5 XScale:0.8 obliquingAngle:0.3 "
              "\npriorSize:5.0 simplex.shx gbcbig.shx" +
              stat(verticalId) + " name:竖排  ,!dependent"
              "\n!shapeFile vertical TextSize:0.0 XScale:1.0 obliquingAngle:0.0 "
              "\npriorSize:2.5 noFileName nobigFontFileName" +
              kEnd);
}

TEST_F(SymbolTableListing, LayerTable)
{
    AcDbObjectId zero = recordId<AcDbLayerTable>(db(), "0");
    AcDbObjectId continuous = recordId<AcDbLinetypeTable>(db(), "Continuous");
    AcDbObjectId byLayer = recordId<AcDbLinetypeTable>(db(), "ByLayer");
    // Off, not plottable and held back in new viewports, but neither frozen nor locked; the next
    // layer has it the other way round. Every flag is thus seen in both states.
    auto* walls = new AcDbLayerTableRecord;
    walls->setIsOff(true);
    walls->setVPDFLT(true);
    walls->setIsPlottable(false);
    walls->setColor(colour(1));
    // The listing prints the number behind the enumerator: 50 here, -2 for ByBlock below, and -3
    // for layers where no weight is set.
    walls->setLineWeight(AcDb::kLnWt050);
    // Another linetype than the default, so the stub shown must come from the record. Doors and
    // Old set none and are expected with Continuous.
    walls->setLinetypeObjectId(byLayer);
    walls->setPlotStyleName("Heavy");
    AcDbObjectId wallsId = addRecord<AcDbLayerTable>(db(), walls, "Walls");
    auto* doors = new AcDbLayerTableRecord;
    doors->setIsFrozen(true);
    doors->setIsLocked(true);
    doors->setIsDependent(true);
    doors->setColor(colour(254));
    doors->setLineWeight(AcDb::kLnWtByBlock);
    // A bar and Chinese characters in the name must be printed as they are.
    AcDbObjectId doorsId = addRecord<AcDbLayerTable>(db(), doors, "墙体|门窗");
    auto* old = new AcDbLayerTableRecord;
    old->setColor(colour(3));
    AcDbObjectId oldId = addRecord<AcDbLayerTable>(db(), old, "Old");
    // Erased after addRecord has closed it. The layer is still listed with all its settings.
    eraseObject(oldId);

    EXPECT_EQ(command("LISTLAYERTABLE\n"),
              "LISTLAYERTABLE" +
              stat(zero) + " name:0  ,!dependent"
              "\n!off !frozen !VPDFLT !locked plottable "
              "\nColorIndex:7 LineWeight:-3 lineTypeStub:" + ptr(continuous) + " plotStyle:noPlotStyleName" +
              stat(wallsId) + " name:Walls  ,!dependent"
              "\noff !frozen VPDFLT !locked !plottable "
              "\nColorIndex:1 LineWeight:50 lineTypeStub:" + ptr(byLayer) + " plotStyle:Heavy" +
              stat(doorsId) + " name:墙体|门窗  ,dependent"
              "\n!off frozen !VPDFLT locked plottable "
              "\nColorIndex:254 LineWeight:-2 lineTypeStub:" + ptr(continuous) + " plotStyle:noPlotStyleName" +
              stat(oldId, true) + " name:Old  ,!dependent"
              "\n!off !frozen !VPDFLT !locked plottable "
              "\nColorIndex:3 LineWeight:-3 lineTypeStub:" + ptr(continuous) + " plotStyle:noPlotStyleName" +
              kEnd);
}

// Beyond the name line the listing has one fixed text for dimension styles, so a second record
// only shows that it is repeated for each.
TEST_F(SymbolTableListing, DimStyleTable)
{
    AcDbObjectId standard = recordId<AcDbDimStyleTable>(db(), "Standard");
    AcDbObjectId iso = addRecord<AcDbDimStyleTable>(db(), new AcDbDimStyleTableRecord, "ISO-25");

    EXPECT_EQ(command("LISTDIMSTYLETABLE\n"),
              "LISTDIMSTYLETABLE" +
              stat(standard) + " name:Standard  ,!dependent\nDimStyleTableRecord special omited here" +
              stat(iso) + " name:ISO-25  ,!dependent\nDimStyleTableRecord special omited here" +
              kEnd);
}

TEST_F(SymbolTableListing, UcsTable)
{
    // A default drawing has no named UCS, so the prompt follows the command directly. The table is
    // filled afterwards and listed a second time.
    EXPECT_EQ(command("LISTUCSTABLE\n"), "LISTUCSTABLE" + std::string(kEnd));
    auto* tilted = new AcDbUCSTableRecord;
    // Axes turned a quarter about Z, so that swapped axes or lost signs would show. The Z axis is
    // not printed.
    tilted->setOrigin(AcGePoint3d(1, 2, 3.5));
    tilted->setXAxis(AcGeVector3d(0, 1, 0));
    tilted->setYAxis(AcGeVector3d(-1, 0, 0));
    AcDbObjectId tiltedId = addRecord<AcDbUCSTable>(db(), tilted, "Tilted");
    // A new record has its origin at zero and the world axes.
    AcDbObjectId worldId = addRecord<AcDbUCSTable>(db(), new AcDbUCSTableRecord, "World");

    EXPECT_EQ(command("LISTUCSTABLE\n"),
              "LISTUCSTABLE" +
              stat(tiltedId) + " name:Tilted  ,!dependent"
              "\norigin:1.0,2.0,3.5 XAxis:0.0,1.0,0.0 YAxis:-1.0,0.0,0.0" +
              stat(worldId) + " name:World  ,!dependent"
              "\norigin:0.0,0.0,0.0 XAxis:1.0,0.0,0.0 YAxis:0.0,1.0,0.0" +
              kEnd);
}

TEST_F(SymbolTableListing, RecordThatDoesNotOpenIsPassedOver)
{
    AcDbObjectId acad = recordId<AcDbRegAppTable>(db(), "ACAD");
    // The busy record is placed between two others, to show that the listing goes on after it
    // instead of stopping there.
    AcDbObjectId busy = addRecord<AcDbRegAppTable>(db(), new AcDbRegAppTableRecord, "BUSY");
    AcDbObjectId last = addRecord<AcDbRegAppTable>(db(), new AcDbRegAppTableRecord, "LAST");
    // Held until the end of the body, so the command meets BUSY still open for write. Table
    // records are not numbered, so nothing marks the one left out.
    Opened<AcDbObject> held;
    ASSERT_EQ(acdbOpenObject(held.out(), busy, AcDb::kForWrite), Acad::eOk);

    EXPECT_EQ(command("LISTREGAPPTABLE\n"),
              "LISTREGAPPTABLE" + stat(acad) + " name:ACAD  ,!dependent" + stat(last) + " name:LAST  ,!dependent" +
              kEnd);
}

TEST_F(SymbolTableListing, BlockEntitiesAreNumberedFromZeroWithGaps)
{
    // The block name has a space in it, so the answer must be read up to the line break and not
    // just to the first blank.
    auto* door = new AcDbBlockTableRecord;
    addRecord<AcDbBlockTable>(db(), door, "门 一");
    // The four entities get numbers 0 to 3 in the order they are appended. The circle is held and
    // leaves a gap at 1, while the erased text is listed as number 2.
    AcDbObjectId line = appendEntity(db(), "门 一", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AcDbObjectId busy = appendEntity(db(), "门 一", new AcDbCircle(AcGePoint3d(0, 0, 0), 1));
    AcDbObjectId text = appendEntity(db(), "门 一", new AcDbText(AcGePoint3d(0, 0, 0), "推拉门"));
    AcDbObjectId arc = appendEntity(db(), "门 一", new AcDbArc(AcGePoint3d(0, 0, 0), 2, 0, 1));
    // Erased first, then the circle is held; the listing has to treat the two differently, showing
    // the erased one and passing over the open one.
    eraseObject(text);
    Opened<AcDbObject> held;
    ASSERT_EQ(acdbOpenObject(held.out(), busy, AcDb::kForWrite), Acad::eOk);

    EXPECT_EQ(command("LISTBLOCKTABLERECORD\n门 一\n"),
              "LISTBLOCKTABLERECORD\n请输入块表记录名:门 一"
              "\n---0\nclsname:AcDbLine dxfName:LINE appName:noappName  PARENAME:AcDbCurve" + stat(line) +
              "\n---2\nclsname:AcDbText dxfName:TEXT appName:noappName  PARENAME:AcDbEntity" + stat(text, true) +
              "\n---3\nclsname:AcDbArc dxfName:ARC appName:noappName  PARENAME:AcDbCurve" + stat(arc) +
              kEnd);
}

TEST_F(SymbolTableListing, BlockTableRecordAnswers)
{
    // Door has one entity, so a listing that did get into the block would print more than the
    // failure message.
    AcDbObjectId door = addRecord<AcDbBlockTable>(db(), new AcDbBlockTableRecord, "Door");
    appendEntity(db(), "Door", new AcDbPoint(AcGePoint3d(1, 2, 3)));
    // To this command an erased block counts as missing, although LISTBLOCKTABLE still shows it.
    eraseObject(addRecord<AcDbBlockTable>(db(), new AcDbBlockTableRecord, "Gone"));
    Opened<AcDbObject> held;
    // An empty block is no error: for *Paper_Space the prompt follows the echoed name directly.
    // "door" in small letters finds Door, and only then fails to open it.
    struct Case {
        const char* typed;
        bool holdDoor;
        std::string shown;
    } cases[] = {
        { "NoSuch", false, "NoSuch\n没有名为NoSuch的块表记录" },
        { "Gone", false, "Gone\n没有名为Gone的块表记录" },
        { "*Paper_Space", false, "*Paper_Space" },
        { "door", true, "door\n打开块表记录失败" },
    };
    for (const Case& c : cases) {
        if (c.holdDoor) {
            ASSERT_EQ(acdbOpenObject(held.out(), door, AcDb::kForWrite), Acad::eOk);
        }
        EXPECT_EQ(command("LISTBLOCKTABLERECORD\n" + std::string(c.typed) + "\n"),
                  "LISTBLOCKTABLERECORD\n请输入块表记录名:" + c.shown + kEnd);
        // Lets Door go after each case, so nothing held carries over to the next. In cases that
        // hold nothing the holder is already empty.
        held.reset();
    }
}
