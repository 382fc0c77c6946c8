/*
 * Prints the drawing's symbol tables, or the entities of one named block, on the command line.
 * Nine of the list commands only choose types, a printer and a failure message; a shared template
 * opens the table for reading, walks it and hands each opened record to the printer. The command
 * for a single block follows the same course by hand, asking for a name first and printing
 * entities instead of records. Printers only read the record they are given, and the caller keeps
 * it open meanwhile. View and viewport records share one helper for their common fields.
 */
#include "symbolTables.h"

#include <memory>

#include "dbents.h"
#include "dbsymtb.h"
#include "inspect.h"
#include "opened.h"

namespace {

const char* const kIteratorFailure = "\n生成迭代器失败";

// Opens the table, then walks every record, erased ones included, printing
// each while it is open. The iterator goes before the table is closed.
template <class TABLE, class ITERATOR, class RECORD>
void listSymbolTable(void (*printRecord)(const RECORD*), const char* openFailure)
{
    // With no working database the command ends without a message; only a failed open is reported.
    AcDbDatabase* pDb = workingDatabase();
    if (!pDb)
        return;
    // TABLE does more than type the pointer: getSymbolTable is overloaded on it, so the type alone
    // decides which table is opened.
    Opened<TABLE> table;
    if (pDb->getSymbolTable(table.out(), AcDb::kForRead) != Acad::eOk) {
        acutPrintf("%s", openFailure);
        return;
    }
    ITERATOR* pIterator = nullptr;
    // The last false means that erased records are not skipped. start and step take the same flag
    // and must agree with it, or the walk would pass over them.
    if (table->newIterator(pIterator, true, false) != Acad::eOk || !pIterator) {
        acutPrintf("%s", kIteratorFailure);
        return;
    }
    // The caller of newIterator must delete the iterator. Locals die in reverse order, so this one
    // has to be declared after table.
    std::unique_ptr<ITERATOR> iterator(pIterator);
    for (iterator->start(true, false); !iterator->done(); iterator->step(true, false)) {
        // Declared inside the loop, so each turn has its own holder and records are not kept open
        // together.
        Opened<RECORD> record;
        // The final true allows an erased record to be opened; without it such a record would fail
        // here and be left out silently. A failed open skips that record and the walk goes on.
        if (iterator->getRecord(record.out(), AcDb::kForRead, true) == Acad::eOk)
            printRecord(record.get());
    }
}

const char* renderModeName(int mode)
{
    // The position in the array is the numeric render mode, so the order must follow the enum's
    // values.
    static const char* const kNames[] = { "k2DOptimized",  "kWireframe",     "kHiddenLine",
                                          "kFlatShaded",   "kGouraudShaded", "kFlatShadedWithWireframe" };
    // The six names cover modes 0 to 5, and everything else gets the last name: 5 gives
    // kFlatShadedWithWireframe, 6 gives kGouraudShadedWithWireframe, and so does -1. The size is
    // cast to int to keep the comparison signed.
    return mode >= 0 && mode < (int)(sizeof kNames / sizeof kNames[0]) ? kNames[mode]
                                                                      : "kGouraudShadedWithWireframe";
}

}  // namespace

void listBlockTable()
{
    // RECORD is deduced from the printer's parameter, so the printer must take the record type
    // that this iterator's getRecord opens.
    listSymbolTable<AcDbBlockTable, AcDbBlockTableIterator>(printBlockTableRecord, "\n打开块表失败");
}

void listRegAppTable()
{
    listSymbolTable<AcDbRegAppTable, AcDbRegAppTableIterator>(printRegAppRecord, "\n打开应用表失败");
}

void listLinetypeTable()
{
    listSymbolTable<AcDbLinetypeTable, AcDbLinetypeTableIterator>(printLinetypeRecord, "\n打开线型表失败");
}

void listViewportTable()
{
    listSymbolTable<AcDbViewportTable, AcDbViewportTableIterator>(printViewportRecord, "\n打开视口表失败");
}

void listViewTable()
{
    listSymbolTable<AcDbViewTable, AcDbViewTableIterator>(printViewRecord, "\n打开视表失败");
}

void listTextStyleTable()
{
    listSymbolTable<AcDbTextStyleTable, AcDbTextStyleTableIterator>(printTextStyleRecord, "\n打开文字样式表失败");
}

void listLayerTable()
{
    listSymbolTable<AcDbLayerTable, AcDbLayerTableIterator>(printLayerRecord, "\n打开图层表失败");
}

void listDimStyleTable()
{
    listSymbolTable<AcDbDimStyleTable, AcDbDimStyleTableIterator>(printDimStyleRecord, "\n打开标注样式表失败");
}

void listUcsTable()
{
    listSymbolTable<AcDbUCSTable, AcDbUCSTableIterator>(printUcsRecord, "\n打开用户坐标系表失败");
}

// The entities of one block, numbered from 0; one that does not open
// leaves a gap. The block table is closed once the record is open.
void listBlockTableRecord()
{
    AnswerBuffer name;
    // The name is asked for before anything is opened, so no table is held while the user types.
    if (!askName("\n请输入块表记录名:", "用户取消或输入不正确", name))
        return;
    AcDbDatabase* pDb = workingDatabase();
    if (!pDb)
        return;
    Opened<AcDbBlockTable> table;
    if (pDb->getSymbolTable(table.out(), AcDb::kForRead) != Acad::eOk) {
        acutPrintf("\n打开块表失败");
        return;
    }
    // Tested apart from getAt so that an unknown name gets its own message, distinct from a record
    // that exists but cannot be opened.
    if (!table->has(name)) {
        acutPrintf("\n没有名为%s的块表记录", name);
        return;
    }
    Opened<AcDbBlockTableRecord> record;
    // The false refuses an erased block, although erased entities inside an accepted block are
    // listed below.
    if (table->getAt(name, record.out(), AcDb::kForRead, false) != Acad::eOk) {
        acutPrintf("\n打开块表记录失败");
        return;
    }
    // From here on only the record is used; an open record does not depend on its table staying
    // open.
    table.reset();
    AcDbBlockTableRecordIterator* pIterator = nullptr;
    if (record->newIterator(pIterator, true, false) != Acad::eOk || !pIterator) {
        acutPrintf("%s", kIteratorFailure);
        return;
    }
    std::unique_ptr<AcDbBlockTableRecordIterator> iterator(pIterator);
    int n = 0;
    // The count is raised in the loop header, so continue raises it too: if the second of three
    // entities fails to open, the output shows ---0 and ---2.
    for (iterator->start(true, false); !iterator->done(); iterator->step(true, false), ++n) {
        Opened<AcDbEntity> entity;
        if (iterator->getEntity(entity.out(), AcDb::kForRead, true) != Acad::eOk)
            continue;
        acutPrintf("\n---%d", n);
        printEntity(entity.get());
    }
}

void printBlockTableRecord(const AcDbBlockTableRecord* pRecord)
{
    printRecordHeader(pRecord);
    HostText comment;
    // Fetched in its own statement because the order in which call arguments are evaluated is
    // unspecified; inside the print call, orWord might run before the text arrived.
    Acad::ErrorStatus es = pRecord->comments(comment.out());
    acutPrintf("\n %s %s %s", comment.orWord("noComment", es), pRecord->isAnonymous() ? "anonymous" : "!anonymous",
               pRecord->hasAttributeDefinitions() ? "hasAttributeDefinitions" : "noAttributeDefinitions");
    AcGePoint3d origin = pRecord->origin();
    HostText path;
    // es is reused, so the comment line above must be printed before this assignment.
    es = pRecord->pathName(path.out());
    acutPrintf("\n origin:%.1f,%.1f,%.1f %s %s\n", origin.x, origin.y, origin.z, path.orWord("no xref", es),
               pRecord->hasPreviewIcon() ? "has ViewIcon" : "no ViewIcon");
}

// Nothing is printed for an application name beyond the common header.
void printRegAppRecord(const AcDbRegAppTableRecord* pRecord) { printRecordHeader(pRecord); }

void printLinetypeRecord(const AcDbLinetypeTableRecord* pRecord)
{
    printRecordHeader(pRecord);
    HostText comment;
    Acad::ErrorStatus es = pRecord->comments(comment.out());
    acutPrintf("\ncomment:%s numDash:%d patternLen:%.1f %s", comment.orWord("noComment", es), pRecord->numDashes(),
               pRecord->patternLength(), pRecord->isScaledToFit() ? "scaleToFit" : "!scaleToFit");
}

// Takes the abstract base of view and viewport records, so only fields common to both belong here.
// Both callers print the record header first.
void printViewLines(const AcDbAbstractViewTableRecord* pRecord)
{
    AcGePoint3d target = pRecord->target();
    acutPrintf("\nheigh:%.1f width:%.1f  elevation:%.1f target:%.1f,%.1f,%.1f ", pRecord->height(), pRecord->width(),
               pRecord->elevation(), target.x, target.y, target.z);
    AcGeVector3d direction = pRecord->viewDirection();
    AcGePoint2d centre = pRecord->centerPoint();
    // The twist is in radians and rounded to one decimal: a quarter turn, 1.5708, reads 1.6.
    acutPrintf("\nviewDirection:%.1f,%.1f,%.1f  centre:%.1f,%.1f viewTwist:,%.1f ", direction.x, direction.y,
               direction.z, centre.x, centre.y, pRecord->viewTwist());
    acutPrintf("\n lenslength:%.f frontClip:%.1f backClip:%.1f %s", pRecord->lensLength(),
               pRecord->frontClipDistance(), pRecord->backClipDistance(),
               pRecord->perspectiveEnabled() ? "perspectiveEnable" : "!perspectiveEnable");
    acutPrintf("\n%s %s %s %s", pRecord->frontClipEnabled() ? "frontClipEnable" : "!frontClipEnable",
               pRecord->backClipEnabled() ? "backClipEnable" : "!backClipEnable",
               pRecord->frontClipAtEye() ? "frontClipAtEye" : "!frontClipAtEye",
               renderModeName((int)pRecord->renderMode()));
}

void printViewportRecord(const AcDbViewportTableRecord* pRecord)
{
    printRecordHeader(pRecord);
    printViewLines(pRecord);
    AcGePoint2d low = pRecord->lowerLeftCorner();
    AcGePoint2d upper = pRecord->upperRightCorner();
    // The zoom setting is not looked at: every record says "fastZoom".
    acutPrintf("\nlow:%.1f,%.1f upper%.1f,%.1f %s %s %s", low.x, low.y, upper.x, upper.y,
               pRecord->ucsFollowMode() ? "ucsFollow" : "!ucsFolow", "fastZoom",
               pRecord->iconEnabled() ? "iconEnable" : "!iconEnable");
    AcGePoint2d base = pRecord->snapBase();
    acutPrintf("\n%s %s %s snapBase:%.1f,%.1f snapAngle:%4e", pRecord->iconAtOrigin() ? "iconAtOrigin" : "!iconAtOrigin",
               pRecord->gridEnabled() ? "gridEnable" : "!gridEnable",
               pRecord->snapEnabled() ? "snapEnable" : "!snapEnable", base.x, base.y, pRecord->snapAngle());
    AcGeVector2d increments = pRecord->snapIncrements();
    // The graphics view and node are shown as bare addresses and not followed; %p expects a void
    // pointer, hence the casts.
    acutPrintf("\nsnapIncrements:%.1f,%.1f  AcGsView:%p AcGsNode:%p", increments.x, increments.y,
               (void*)pRecord->gsView(), (void*)pRecord->gsNode());
}

void printViewRecord(const AcDbViewTableRecord* pRecord)
{
    printRecordHeader(pRecord);
    printViewLines(pRecord);
    acutPrintf("\n%s %s", pRecord->isPaperspaceView() ? "PaperspaceView" : "!PaperspaceView",
               pRecord->isUcsAssociatedToView() ? "UcsAssociatedToView" : "!UcsAssociatedToView");
}

void printTextStyleRecord(const AcDbTextStyleTableRecord* pRecord)
{
    printRecordHeader(pRecord);
    acutPrintf("\n%s %s TextSize:%.1f XScale:%.1f obliquingAngle:%.1f ",
               pRecord->isShapeFile() ? "shapeFile" : "!shapeFile", pRecord->isVertical() ? "vertical" : "!vertical",
               pRecord->textSize(), pRecord->xScale(), pRecord->obliquingAngle());
    // These pointers are only borrowed from the record, so they are not freed here and must be
    // used while it is open.
    const char* pFont = nullptr;
    const char* pBigFont = nullptr;
    // The order matters: status, then null, then the first character. An empty name counts as no
    // font.
    bool hasFont = pRecord->fileName(pFont) == Acad::eOk && pFont && *pFont;
    bool hasBigFont = pRecord->bigFontFileName(pBigFont) == Acad::eOk && pBigFont && *pBigFont;
    acutPrintf("\npriorSize:%.1f %s %s", pRecord->priorSize(), hasFont ? pFont : "noFileName",
               hasBigFont ? pBigFont : "nobigFontFileName");
}

void printLayerRecord(const AcDbLayerTableRecord* pRecord)
{
    printRecordHeader(pRecord);
    acutPrintf("\n%s %s %s %s %s ", pRecord->isOff() ? "off" : "!off", pRecord->isFrozen() ? "frozen" : "!frozen",
               pRecord->VPDFLT() ? "VPDFLT" : "!VPDFLT", pRecord->isLocked() ? "locked" : "!locked",
               pRecord->isPlottable() ? "plottable" : "!plottable");
    // plotStyleName returns its text directly, so there is no status to pass to orWord.
    HostText plotStyle(pRecord->plotStyleName());
    // Line weights are hundredths of a millimetre, so 25 means 0.25 mm; negative values are the
    // special settings such as ByLayer. The line type appears as its object id, reached through
    // the id's conversion to AcDbStub*, and its record is not opened for a name.
    acutPrintf("\nColorIndex:%d LineWeight:%d lineTypeStub:%p plotStyle:%s", (int)pRecord->color().colorIndex(),
               (int)pRecord->lineWeight(), (void*)static_cast<AcDbStub*>(pRecord->linetypeObjectId()),
               plotStyle.orWord("noPlotStyleName"));
}

void printDimStyleRecord(const AcDbDimStyleTableRecord* pRecord)
{
    printRecordHeader(pRecord);
    acutPrintf("\nDimStyleTableRecord special omited here");
}

void printUcsRecord(const AcDbUCSTableRecord* pRecord)
{
    printRecordHeader(pRecord);
    AcGePoint3d origin = pRecord->origin();
    AcGeVector3d x = pRecord->xAxis();
    AcGeVector3d y = pRecord->yAxis();
    // The Z axis is not printed, since it follows as the cross product: X 1,0,0 and Y 0,1,0 give Z
    // 0,0,1.
    acutPrintf("\norigin:%.1f,%.1f,%.1f XAxis:%.1f,%.1f,%.1f YAxis:%.1f,%.1f,%.1f", origin.x, origin.y, origin.z, x.x,
               x.y, x.z, y.x, y.y, y.z);
}
