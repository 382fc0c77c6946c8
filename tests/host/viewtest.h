// What the view and input point tests share: entities put into the current
// drawing, mouse input posted to its view, and a monitor that records what
// the host hands it.
#pragma once

#include "hosttest.h"

#include <functional>
#include <string>
#include <vector>

#include "acedinpt.h"
#include "dbents.h"

// Adds the entity to the current drawing's model space; its id.
AcDbObjectId addEntity(AcDbEntity* pEnt);
// The current document's view and where a drawing point is in it.
HWND currentView();
POINT pixelOf(const AcGePoint3d& p, int dx = 0, int dy = 0);
// Posts a mouse move or a left click (down and up) to the view at the pixel.
void postMove(POINT pixel);
void postClick(POINT pixel);
// Pumps until the view has handled what was posted to it.
void pumpView();
void setShortVar(const char* name, short value);
short shortVar(const char* name);
// Starts the command, runs act while it waits for input, then cancels it.
void whileWaiting(const char* command, const std::function<void()>& act);
// The same for a command waiting for a point.
void whileAskingPoint(const char* command, const std::function<void()>& act);

// One call of monitorInputPoint, every parameter kept.
struct MonitorCall {
    AcApDocument* document;
    CWnd* pView;
    bool pointComputed;
    int history;
    AcGePoint3d lastPoint, rawPoint, grippedPoint, osnappedPoint;
    double pixelSize;
    int osnapMask, osnapModes, apertureSize;
    std::vector<AcDbObjectId> selected, aperture;
    std::vector<int> markers;
    std::vector<AcDbObjectId> keyPointEntities;
    std::vector<AcGePoint3d> gripPoints;
    int gripSize;
    std::vector<AcDbObjectId> excluded;
    AcDbObjectId grippedEntity;
    AcGePoint3d computedPoint;
    std::string tooltipString;
};

// Registered with the document's input point manager for its life. Its
// appended text goes through one buffer that every recorder shares, so the
// host must take it before it calls the next.
class RecordingMonitor : public AcEdInputPointMonitor {
public:
    explicit RecordingMonitor(AcApDocument* doc, const char* append = nullptr);
    ~RecordingMonitor() override;
    Acad::ErrorStatus monitorInputPoint(
        bool& appendToTooltipStr, char*& additionalTooltipString, AcApDocument* document, CWnd* pView,
        bool pointComputed, int history, const AcGePoint3d& lastPoint, const AcGePoint3d& rawPoint,
        const AcGePoint3d& grippedPoint, const AcGePoint3d& osnappedPoint, double pixelSize,
        AcDb::OsnapMask osnapMask, AcDb::OsnapMask osnapModes, int apertureSize,
        const AcArray<AcDbObjectId>& selectedEntities, const AcArray<AcDbObjectId>& apertureEntities,
        const AcArray<int>& apertureGsMarkers, const AcArray<AcDbObjectId>& keyPointEntities,
        const AcArray<AcGePoint3d>& gripPoints, int gripSize, const AcArray<AcDbObjectId>& excludedEntities,
        AcDbObjectId grippedEntity, const AcGePoint3d& computedPoint, const char* tooltipString) override;
    bool excludeFromOsnapCalculation(const AcArray<AcDbObjectId>& nestedEntity, int gsSelectionMark) override;

    // Leaves the manager early; the destructor then does nothing.
    void remove();

    std::vector<MonitorCall> calls;
    std::vector<std::vector<AcDbObjectId>> exclusionsAsked;
    std::vector<AcDbObjectId> exclude;   // answered true for these

private:
    AcApDocument* m_doc;
    const char* m_append;
    bool m_registered = false;
};

// Pumps until the monitor has been called n times in all.
bool waitForCalls(const RecordingMonitor& m, size_t n);
