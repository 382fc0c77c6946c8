// The input point manager of one document: its monitors, the entities
// selected at the command prompt, and the building of the input point for a
// cursor position while a command asks for a point.
#pragma once

#include "acedinpt.h"
#include "dbindex.h"
#include "hostcore.h"

#include <vector>

class CWnd;

class InputPointManager : public AcEdInputPointManager {
public:
    explicit InputPointManager(AcApDocument* doc) : m_doc(doc) {}
    Acad::ErrorStatus addPointMonitor(AcEdInputPointMonitor* pMonitor) override;
    Acad::ErrorStatus removePointMonitor(AcEdInputPointMonitor* pMonitor) override;
    // In the order they were added; the order the host calls them in.
    const std::vector<AcEdInputPointMonitor*>& monitors() const { return m_monitors; }

    // Builds the input point for the cursor over raw (a drawing point; the
    // view shows pixelSize drawing units a pixel) and calls every monitor.
    // The cursor tooltip's text: the host's own, then what the monitors
    // appended. Allocates nothing once its arrays have grown.
    const char* build(CWnd* pView, const AcGePoint3d& raw, double pixelSize);
    // The chosen point through the same monitor calls (pView null).
    const char* feed(const host::InputPointSpec& spec);
    // Of the last point built: what a click gives the command.
    const AcGePoint3d& computedPoint() const { return m_computed; }

    // The entity a click at raw picks (the nearest in the aperture), or null.
    AcDbObjectId pick(const AcGePoint3d& raw, double pixelSize);
    // The entities selected before a command, whose grips the view shows.
    AcArray<AcDbObjectId>& selection() { return m_selection; }

private:
    void findApertureEntities(const AcGePoint3d& raw, double aperture);
    void askExclusions();
    void snap(const AcGePoint3d& raw, double aperture, int modes);
    void findGrip(const AcGePoint3d& raw, double gripReach);
    const char* callMonitors(CWnd* pView);

    AcApDocument* m_doc;
    std::vector<AcEdInputPointMonitor*> m_monitors;
    AcArray<AcDbObjectId> m_selection;

    // The point being built; kept between calls so that it allocates nothing.
    bool m_pointComputed = false;
    int m_history = 0;
    AcGePoint3d m_last, m_raw, m_gripped, m_osnapped, m_computed;
    double m_pixelSize = 1;
    int m_osnapMask = 0, m_osnapModes = 0, m_apertureSize = 0, m_gripSize = 0;
    AcDbObjectId m_grippedEntity;
    AcArray<AcDbObjectId> m_aperture, m_keyPointEntities, m_excluded, m_path;
    AcArray<hostcore::EntityShape> m_shapes;   // of m_aperture
    AcArray<hostcore::Box> m_boxes;            // of m_aperture
    AcArray<int> m_markers;
    AcArray<AcGePoint3d> m_grips;
    char m_tip[1024];
};

namespace hostcore {

// While one lives, the command asks for a point in the document: mouse
// moves over its view build input points and a click gives the point.
class PointPrompt {
public:
    // last: the command's point before this one, if any.
    PointPrompt(AcApDocument* doc, const AcGePoint3d* last);
    ~PointPrompt();
    PointPrompt(const PointPrompt&) = delete;
    PointPrompt& operator=(const PointPrompt&) = delete;

private:
    AcApDocument* m_outerDoc;
    bool m_outerHasLast;
    AcGePoint3d m_outerLast;
};

// The document a command asks a point in, or null.
AcApDocument* pointPromptDocument();
// Answers the point prompt with the point, as typing it would.
void givePoint(const AcGePoint3d& point);
// The host's short system variable (0 when it has none); allocates nothing.
short shortVar(const char* name);

}  // namespace hostcore
