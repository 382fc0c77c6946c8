// The input point monitor of one document: the object snap mode that found
// the point, or the tip another module registered for the single entity
// under the cursor, added to the host's cursor tooltip.
#pragma once

#include "acedinpt.h"

class EntityTipMonitor : public AcEdInputPointMonitor {
public:
    // Registered with the document's input point manager until destroyed.
    explicit EntityTipMonitor(AcApDocument* pDoc);
    ~EntityTipMonitor() override;

    Acad::ErrorStatus monitorInputPoint(
        bool& appendToTooltipStr, char*& additionalTooltipString, AcApDocument* document, CWnd* pView,
        bool pointComputed, int history, const AcGePoint3d& lastPoint, const AcGePoint3d& rawPoint,
        const AcGePoint3d& grippedPoint, const AcGePoint3d& osnappedPoint, double pixelSize,
        AcDb::OsnapMask osnapMask, AcDb::OsnapMask osnapModes, int apertureSize,
        const AcArray<AcDbObjectId>& selectedEntities, const AcArray<AcDbObjectId>& apertureEntities,
        const AcArray<int>& apertureGsMarkers, const AcArray<AcDbObjectId>& keyPointEntities,
        const AcArray<AcGePoint3d>& gripPoints, int gripSize, const AcArray<AcDbObjectId>& excludedEntities,
        AcDbObjectId grippedEntity, const AcGePoint3d& computedPoint, const char* tooltipString) override;
    // Never keeps an entity out of the host's object snap.
    bool excludeFromOsnapCalculation(const AcArray<AcDbObjectId>& nestedEntity, int gsSelectionMark) override;

    AcApDocument* m_pDoc;
};

// The text of the last call, shared by every monitor: the host takes it
// before it calls a monitor again. A tip longer than the room left is cut
// (on a character boundary).
const size_t kTipTextCapacity = 256;
extern char tipTextBuffer[kTipTextCapacity];
