// The symbol-table listings: the ten commands and their record printers.
#pragma once

// Forward declarations are enough because the printers take pointers only; code that calls into a
// record needs dbsymtb.h itself.
class AcDbAbstractViewTableRecord;
class AcDbBlockTableRecord;
class AcDbDimStyleTableRecord;
class AcDbLayerTableRecord;
class AcDbLinetypeTableRecord;
class AcDbRegAppTableRecord;
class AcDbTextStyleTableRecord;
class AcDbUCSTableRecord;
class AcDbViewTableRecord;
class AcDbViewportTableRecord;

void listBlockTable();
// Asks the user for the block's name; a cancelled prompt ends it before anything is opened.
void listBlockTableRecord();
// The whole-table walk made for each of the other eight tables.
void listRegAppTable();
void listLinetypeTable();
void listViewportTable();
void listViewTable();
void listTextStyleTable();
void listLayerTable();
void listDimStyleTable();
void listUcsTable();

// Each printer expects a non-null record already open for reading and leaves closing to its
// caller. Except for printViewLines, their addresses go to the table walk, so return and parameter
// types must stay as they are.
void printBlockTableRecord(const AcDbBlockTableRecord* pRecord);
void printRegAppRecord(const AcDbRegAppTableRecord* pRecord);
void printLinetypeRecord(const AcDbLinetypeTableRecord* pRecord);
void printViewLines(const AcDbAbstractViewTableRecord* pRecord);
void printViewportRecord(const AcDbViewportTableRecord* pRecord);
void printViewRecord(const AcDbViewTableRecord* pRecord);
void printTextStyleRecord(const AcDbTextStyleTableRecord* pRecord);
void printLayerRecord(const AcDbLayerTableRecord* pRecord);
void printDimStyleRecord(const AcDbDimStyleTableRecord* pRecord);
void printUcsRecord(const AcDbUCSTableRecord* pRecord);
