// Symbol tables and their records: blocks, layers, text styles, linetypes,
// views, UCSs, viewports, registered applications and dimension styles.
// Record names are matched without regard to case.
#pragma once

#include "dbmain.h"

#include <string>
#include <vector>

class AcDbBlockTableRecordIterator;
class AcDbSymbolTableIterator;

class ARX_API AcDbSymbolTableRecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord)

    // A copy allocated for the caller, who frees it with acutDelString.
    Acad::ErrorStatus getName(char*& pName) const;
    // The record's own text, valid while the record is open.
    Acad::ErrorStatus getName(const char*& pName) const;
    Acad::ErrorStatus setName(const char* pName);
    // Comes from an external reference.
    bool isDependent() const;
    void setIsDependent(bool dependent);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

protected:
    AcDbSymbolTableRecord();

private:
    std::string m_name;
    bool m_dependent = false;
};

class ARX_API AcDbSymbolTable : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTable)

    // Erased records are found only when asked for.
    Acad::ErrorStatus getAt(const char* entryName, AcDbObjectId& recordId, bool getErasedRecord = false) const;
    Acad::ErrorStatus getAt(const char* entryName, AcDbSymbolTableRecord*& pRec, AcDb::OpenMode mode,
                            bool openErasedRec = false) const;
    bool has(const char* name) const;
    bool has(AcDbObjectId id) const;
    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& pIterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

    // The records in the order they were added.
    const std::vector<AcDbObjectId>& recordIds() const { return m_records; }
    // The class of the records the table holds.
    virtual AcRxClass* recordClass() const = 0;

protected:
    AcDbSymbolTable();
    // Needs the table open for write and a record of the table's class
    // whose name no live record has; the record stays open for write.
    Acad::ErrorStatus addRecord(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord);

private:
    friend struct AcDbHostAccess;
    std::vector<AcDbObjectId> m_records;
};

// Walks the records a table held when the iterator was made.
class ARX_API AcDbSymbolTableIterator {
public:
    virtual ~AcDbSymbolTableIterator();
    void start(bool atBeginning = true, bool skipDeleted = true);
    void step(bool forward = true, bool skipDeleted = true);
    bool done() const;
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& pRecord, AcDb::OpenMode mode = AcDb::kForRead,
                                bool openErasedRec = false) const;

protected:
    friend class AcDbSymbolTable;
    explicit AcDbSymbolTableIterator(const std::vector<AcDbObjectId>& ids);

private:
    std::vector<AcDbObjectId> m_ids;
    ptrdiff_t m_at = 0;
};

// One table class, its record class and its iterator.
#define ACDB_DECLARE_SYMBOL_TABLE(TABLE, RECORD, ITERATOR) \
    class ARX_API ITERATOR : public AcDbSymbolTableIterator { \
    public: \
        using AcDbSymbolTableIterator::getRecord; \
        Acad::ErrorStatus getRecord(RECORD*& pRecord, AcDb::OpenMode mode = AcDb::kForRead, \
                                    bool openErasedRec = false) const; \
    private: \
        friend class TABLE; \
        explicit ITERATOR(const std::vector<AcDbObjectId>& ids) : AcDbSymbolTableIterator(ids) {} \
    }; \
    class ARX_API TABLE : public AcDbSymbolTable { \
    public: \
        ACRX_DECLARE_MEMBERS(TABLE) \
        TABLE(); \
        using AcDbSymbolTable::getAt; \
        Acad::ErrorStatus getAt(const char* entryName, RECORD*& pRec, AcDb::OpenMode mode, \
                                bool openErasedRec = false) const; \
        using AcDbSymbolTable::newIterator; \
        Acad::ErrorStatus newIterator(ITERATOR*& pIterator, bool atBeginning = true, \
                                      bool skipDeleted = true) const; \
        Acad::ErrorStatus add(RECORD* pRecord); \
        Acad::ErrorStatus add(AcDbObjectId& recordId, RECORD* pRecord); \
        AcRxClass* recordClass() const override; \
    };

class ARX_API AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord)
    AcDbBlockTableRecord();

    // Allocated for the caller (acutDelString); an empty text when none.
    Acad::ErrorStatus comments(char*& pComment) const;
    Acad::ErrorStatus setComments(const char* pComment);
    bool isAnonymous() const;
    void setIsAnonymous(bool anonymous);
    bool hasAttributeDefinitions() const;
    void setHasAttributeDefinitions(bool has);
    AcGePoint3d origin() const;
    void setOrigin(const AcGePoint3d& origin);
    // The external reference's path, allocated for the caller; an empty
    // text for a block of this drawing.
    Acad::ErrorStatus pathName(char*& pPath) const;
    Acad::ErrorStatus setPathName(const char* pPath);
    bool hasPreviewIcon() const;
    Acad::ErrorStatus getPreviewIcon(std::vector<Adesk::UInt8>& icon) const;
    Acad::ErrorStatus setPreviewIcon(const Adesk::UInt8* pData, Adesk::UInt32 size);

    // Walks the entities the block held when the iterator was made.
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& pIterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    // Adds a new entity to the drawing as the block's last; it stays open
    // for write. The layer of an entity without one becomes "0".
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* pEntity);
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* pEntity);
    const std::vector<AcDbObjectId>& entityIds() const { return m_entities; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    friend struct AcDbHostAccess;
    std::string m_comments, m_pathName;
    std::vector<Adesk::UInt8> m_preview;
    AcGePoint3d m_origin;
    bool m_anonymous = false, m_hasAttributeDefinitions = false;
    std::vector<AcDbObjectId> m_entities;
    // The layout object of a layout's block, as a file gives it.
    AcDbObjectId m_layout;
};

class ARX_API AcDbBlockTableRecordIterator {
public:
    virtual ~AcDbBlockTableRecordIterator();
    void start(bool atBeginning = true, bool skipDeleted = true);
    void step(bool forward = true, bool skipDeleted = true);
    bool done() const;
    Acad::ErrorStatus getEntityId(AcDbObjectId& entityId) const;
    Acad::ErrorStatus getEntity(AcDbEntity*& pEntity, AcDb::OpenMode mode = AcDb::kForRead,
                                bool openErasedEntity = false) const;

private:
    friend class AcDbBlockTableRecord;
    explicit AcDbBlockTableRecordIterator(const std::vector<AcDbObjectId>& ids);
    std::vector<AcDbObjectId> m_ids;
    ptrdiff_t m_at = 0;
};

class ARX_API AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord)
    AcDbLayerTableRecord();

    bool isOff() const;
    void setIsOff(bool off);
    bool isFrozen() const;
    Acad::ErrorStatus setIsFrozen(bool frozen);
    // Frozen in new viewports.
    bool VPDFLT() const;
    void setVPDFLT(bool frozen);
    bool isLocked() const;
    void setIsLocked(bool locked);
    bool isPlottable() const;
    Acad::ErrorStatus setIsPlottable(bool plottable);
    AcCmColor color() const;
    void setColor(const AcCmColor& color);
    AcDb::LineWeight lineWeight() const;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
    // When the layer is added without one it gets "Continuous".
    AcDbObjectId linetypeObjectId() const;
    void setLinetypeObjectId(AcDbObjectId id);
    // Allocated for the caller (acutDelString); an empty text when none.
    char* plotStyleName() const;
    Acad::ErrorStatus setPlotStyleName(const char* pName);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    bool m_off = false, m_frozen = false, m_vpdflt = false, m_locked = false, m_plottable = true;
    AcCmColor m_color;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLwDefault;
    AcDbObjectId m_linetype;
    std::string m_plotStyle;
};

class ARX_API AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord)
    AcDbTextStyleTableRecord();

    bool isShapeFile() const;
    void setIsShapeFile(bool shape);
    bool isVertical() const;
    void setIsVertical(bool vertical);
    double textSize() const;
    Acad::ErrorStatus setTextSize(double size);
    double xScale() const;
    Acad::ErrorStatus setXScale(double scale);
    double obliquingAngle() const;
    Acad::ErrorStatus setObliquingAngle(double angle);
    // The height last used with the style.
    double priorSize() const;
    Acad::ErrorStatus setPriorSize(double size);
    // The record's own texts, valid while it is open; empty when none.
    Acad::ErrorStatus fileName(const char*& pName) const;
    Acad::ErrorStatus setFileName(const char* pName);
    Acad::ErrorStatus bigFontFileName(const char*& pName) const;
    Acad::ErrorStatus setBigFontFileName(const char* pName);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    bool m_shapeFile = false, m_vertical = false;
    double m_textSize = 0, m_xScale = 1, m_obliquingAngle = 0, m_priorSize = 2.5;
    std::string m_fileName, m_bigFontFileName;
};

class ARX_API AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord)
    AcDbLinetypeTableRecord();

    // Allocated for the caller (acutDelString); an empty text when none.
    Acad::ErrorStatus comments(char*& pComments) const;
    Acad::ErrorStatus setComments(const char* pComments);
    int numDashes() const;
    // New dashes have length 0.
    void setNumDashes(int count);
    // Positive a dash, negative a gap, 0 a dot; 0 outside the dashes.
    double dashLengthAt(int index) const;
    Acad::ErrorStatus setDashLengthAt(int index, double length);
    double patternLength() const;
    Acad::ErrorStatus setPatternLength(double length);
    bool isScaledToFit() const;
    void setIsScaledToFit(bool scaledToFit);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    std::string m_comments;
    std::vector<double> m_dashes;
    double m_patternLength = 0;
    bool m_scaledToFit = false;
};

// What views and viewports share.
class ARX_API AcDbAbstractViewTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbAbstractViewTableRecord)
    enum RenderMode : int {
        k2DOptimized = 0,
        kWireframe = 1,
        kHiddenLine = 2,
        kFlatShaded = 3,
        kGouraudShaded = 4,
        kFlatShadedWithWireframe = 5,
        kGouraudShadedWithWireframe = 6,
    };

    double height() const;
    void setHeight(double height);
    double width() const;
    void setWidth(double width);
    double elevation() const;
    void setElevation(double elevation);
    AcGePoint3d target() const;
    void setTarget(const AcGePoint3d& target);
    AcGeVector3d viewDirection() const;
    void setViewDirection(const AcGeVector3d& direction);
    AcGePoint2d centerPoint() const;
    void setCenterPoint(const AcGePoint2d& center);
    double viewTwist() const;
    void setViewTwist(double angle);
    double lensLength() const;
    void setLensLength(double length);
    double frontClipDistance() const;
    void setFrontClipDistance(double distance);
    double backClipDistance() const;
    void setBackClipDistance(double distance);
    bool perspectiveEnabled() const;
    void setPerspectiveEnabled(bool enabled);
    bool frontClipEnabled() const;
    void setFrontClipEnabled(bool enabled);
    bool backClipEnabled() const;
    void setBackClipEnabled(bool enabled);
    bool frontClipAtEye() const;
    void setFrontClipAtEye(bool atEye);
    // Any value a file holds is kept as it is.
    RenderMode renderMode() const;
    void setRenderMode(RenderMode mode);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

protected:
    AcDbAbstractViewTableRecord();

private:
    double m_height = 297, m_width = 420, m_elevation = 0, m_viewTwist = 0, m_lensLength = 50;
    double m_frontClip = 0, m_backClip = 0;
    AcGePoint3d m_target;
    AcGeVector3d m_viewDirection{ 0, 0, 1 };
    AcGePoint2d m_center{ 210, 148.5 };
    bool m_perspective = false, m_frontClipOn = false, m_backClipOn = false, m_frontClipAtEye = true;
    RenderMode m_renderMode = k2DOptimized;
};

class ARX_API AcDbViewTableRecord : public AcDbAbstractViewTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewTableRecord)
    AcDbViewTableRecord();

    bool isPaperspaceView() const;
    void setIsPaperspaceView(bool paperspace);
    bool isUcsAssociatedToView() const;
    void setIsUcsAssociatedToView(bool associated);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    bool m_paperspace = false, m_ucsAssociated = false;
};

class ARX_API AcDbViewportTableRecord : public AcDbAbstractViewTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbViewportTableRecord)
    AcDbViewportTableRecord();

    AcGePoint2d lowerLeftCorner() const;
    void setLowerLeftCorner(const AcGePoint2d& corner);
    AcGePoint2d upperRightCorner() const;
    void setUpperRightCorner(const AcGePoint2d& corner);
    bool ucsFollowMode() const;
    void setUcsFollowMode(bool follow);
    bool iconEnabled() const;
    void setIconEnabled(bool enabled);
    bool iconAtOrigin() const;
    void setIconAtOrigin(bool atOrigin);
    bool gridEnabled() const;
    void setGridEnabled(bool enabled);
    bool snapEnabled() const;
    void setSnapEnabled(bool enabled);
    AcGePoint2d snapBase() const;
    void setSnapBase(const AcGePoint2d& base);
    double snapAngle() const;
    void setSnapAngle(double angle);
    AcGeVector2d snapIncrements() const;
    void setSnapIncrements(const AcGeVector2d& increments);
    // The graphics view of the viewport: the host keeps none.
    AcGsView* gsView() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint2d m_lowerLeft, m_upperRight{ 1, 1 }, m_snapBase;
    AcGeVector2d m_snapIncrements{ 10, 10 };
    double m_snapAngle = 0;
    bool m_ucsFollow = false, m_iconEnabled = true, m_iconAtOrigin = true, m_grid = false, m_snap = false;
};

class ARX_API AcDbUCSTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbUCSTableRecord)
    AcDbUCSTableRecord();

    AcGePoint3d origin() const;
    void setOrigin(const AcGePoint3d& origin);
    AcGeVector3d xAxis() const;
    void setXAxis(const AcGeVector3d& axis);
    AcGeVector3d yAxis() const;
    void setYAxis(const AcGeVector3d& axis);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint3d m_origin;
    AcGeVector3d m_xAxis{ 1, 0, 0 }, m_yAxis{ 0, 1, 0 };
};

class ARX_API AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord)
    AcDbRegAppTableRecord();

    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;
};

class ARX_API AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbDimStyleTableRecord)
    AcDbDimStyleTableRecord();

    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;
};

ACDB_DECLARE_SYMBOL_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator)

#define ACDB_MODEL_SPACE "*Model_Space"
#define ACDB_PAPER_SPACE "*Paper_Space"
