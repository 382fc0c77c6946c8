// Input point monitors: each document keeps the monitors the host calls for
// every cursor input point in it, while a command asks for a point.
#pragma once

#include "acarray.h"
#include "dbmain.h"

class AcApDocument;
class CWnd;

namespace AcDb {
// One bit for each object snap mode; a point found by object snap carries
// the bit of the mode that found it.
enum OsnapMask {
    kOsMaskEnd = 0x1,
    kOsMaskMid = 0x2,
    kOsMaskCen = 0x4,
    kOsMaskNode = 0x8,
    kOsMaskQuad = 0x10,
    kOsMaskInt = 0x20,
    kOsMaskIns = 0x40,
    kOsMaskPerp = 0x80,
    kOsMaskTan = 0x100,
    kOsMaskNear = 0x200,
    kOsMaskQuick = 0x400,
    kOsMaskApint = 0x800,
    kOsMaskImmediate = 0x10000,
    kOsMaskAllowTan = 0x20000,
    kOsMaskDisablePerp = 0x40000,
    kOsMaskRelCartesian = 0x80000,
    kOsMaskRelPolar = 0x100000,
};
}

namespace Acad {
// Bits of an input point's history: how the host came to the point.
enum PointHistory {
    eGripped = 0x08,    // the cursor was on a grip of a selected entity
    eOsnapped = 0x80,   // an object snap found the point
};
}

class ARX_API AcEdInputPointMonitor : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEdInputPointMonitor)
    ~AcEdInputPointMonitor() override;

    // Called for each input point of the monitor's document, after the host
    // has found it and before the cursor tooltip is shown. The tooltip is
    // the host's own text (tooltipString) followed by the text of every
    // monitor that sets appendToTooltipStr and additionalTooltipString; the
    // host copies that text before it calls the next monitor.
    //   document, pView: where the point is (pView null for a point fed by
    //     the host's test entry);
    //   pointComputed: the other points are valid;
    //   history: Acad::PointHistory bits;
    //   lastPoint: the point last given at a point prompt in the document
    //     (the raw point when none);
    //   rawPoint: under the cursor; grippedPoint: the grip it is on;
    //   osnappedPoint: found by the snap mode osnapMask (0 when none);
    //   pixelSize: drawing units per pixel of the view;
    //   osnapModes: the modes in force (OSMODE);
    //   apertureSize, gripSize: APERTURE and GRIPSIZE in pixels;
    //   selectedEntities, gripPoints: the entities selected before the
    //     command and the grips they show; grippedEntity: the one whose grip
    //     the cursor is on;
    //   apertureEntities, apertureGsMarkers: the entities in the aperture,
    //     oldest first, with a graphics marker each (0: the whole entity);
    //   keyPointEntities: the entity whose snap point was taken;
    //   excludedEntities: those a monitor kept out of object snap;
    //   computedPoint: the point the command would get.
    virtual Acad::ErrorStatus monitorInputPoint(
        bool& appendToTooltipStr, char*& additionalTooltipString, AcApDocument* document, CWnd* pView,
        bool pointComputed, int history, const AcGePoint3d& lastPoint, const AcGePoint3d& rawPoint,
        const AcGePoint3d& grippedPoint, const AcGePoint3d& osnappedPoint, double pixelSize,
        AcDb::OsnapMask osnapMask, AcDb::OsnapMask osnapModes, int apertureSize,
        const AcArray<AcDbObjectId>& selectedEntities, const AcArray<AcDbObjectId>& apertureEntities,
        const AcArray<int>& apertureGsMarkers, const AcArray<AcDbObjectId>& keyPointEntities,
        const AcArray<AcGePoint3d>& gripPoints, int gripSize, const AcArray<AcDbObjectId>& excludedEntities,
        AcDbObjectId grippedEntity, const AcGePoint3d& computedPoint, const char* tooltipString) = 0;

    // Asked for each entity in the aperture before object snap looks at it:
    // true keeps it out. The path holds the entity (nested entities after
    // their containers).
    virtual bool excludeFromOsnapCalculation(const AcArray<AcDbObjectId>& nestedEntity, int gsSelectionMark);

protected:
    AcEdInputPointMonitor();
};

class ARX_API AcEdInputPointManager {
public:
    virtual ~AcEdInputPointManager();
    // eNullObjectPointer for null, eDuplicateKey for a monitor already kept.
    virtual Acad::ErrorStatus addPointMonitor(AcEdInputPointMonitor* pMonitor) = 0;
    // eKeyNotFound for a monitor that is not kept.
    virtual Acad::ErrorStatus removePointMonitor(AcEdInputPointMonitor* pMonitor) = 0;
};
