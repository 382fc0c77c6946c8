/*
 * Drives the current drawing's view through posted window messages and records what input point
 * monitors receive. Input is only queued when it is posted, so a test pumps afterwards, either
 * until the view's queue is empty or until a monitor has enough calls. Work during a command goes
 * through whileWaiting: it types the command, runs the test's code once the host is idle and
 * cancels with Escape. The recorders copy every argument, so tests can look at a call after it has
 * returned. They share one text buffer, which is overwritten at each call that appends.
 */
#include "viewtest.h"

#include <string.h>
#include <algorithm>

#include "dbsymtb.h"

AcDbObjectId addEntity(AcDbEntity* pEnt)
{
    AcDbObjectId id;
    AcDbBlockTable* pTable = nullptr;
    AcDbDatabase* db = acDocManager->curDocument()->database();
    EXPECT_EQ(db->getSymbolTable(pTable, AcDb::kForRead), Acad::eOk);
    // EXPECT reports a failure but does not stop, so the pointer is tested before use; the caller
    // then gets a null id.
    if (!pTable)
        return id;
    AcDbBlockTableRecord* pSpace = nullptr;
    EXPECT_EQ(pTable->getAt(ACDB_MODEL_SPACE, pSpace, AcDb::kForWrite), Acad::eOk);
    pTable->close();
    if (!pSpace)
        return id;
    EXPECT_EQ(pSpace->appendAcDbEntity(id, pEnt), Acad::eOk);
    pSpace->close();
    // Appending leaves the entity open. Until it is closed, the host and the tests could not open
    // it by its id.
    pEnt->close();
    return id;
}

// Looked up afresh each time by file name, so posted input follows whichever document is current.
HWND currentView() { return documentWindow(acDocManager->curDocument()->fileName()); }

POINT pixelOf(const AcGePoint3d& p, int dx, int dy)
{
    POINT px = host::viewPoint(acDocManager->curDocument(), p);
    px.x += dx;
    px.y += dy;
    return px;
}

void postMove(POINT pixel) { PostMessageA(currentView(), WM_MOUSEMOVE, 0, MAKELPARAM(pixel.x, pixel.y)); }

void postClick(POINT pixel)
{
    // The move goes first so that the view has the cursor at this pixel before the button goes
    // down. During a point prompt a click therefore also causes a monitor call.
    PostMessageA(currentView(), WM_MOUSEMOVE, 0, MAKELPARAM(pixel.x, pixel.y));
    PostMessageA(currentView(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pixel.x, pixel.y));
    PostMessageA(currentView(), WM_LBUTTONUP, 0, MAKELPARAM(pixel.x, pixel.y));
}

void pumpView()
{
    harness::pumpUntil([] {
        MSG m;
        // PM_NOREMOVE only looks: the message stays in the queue for the pump to dispatch.
        return !PeekMessageA(&m, currentView(), 0, 0, PM_NOREMOVE);
    });
}

void setShortVar(const char* name, short value)
{
    resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    // ASSERT leaves this function only; the calling test goes on after a failure.
    ASSERT_EQ(acedSetVar(name, &rb), RTNORM);
}

short shortVar(const char* name)
{
    resbuf rb;
    EXPECT_EQ(acedGetVar(name, &rb), RTNORM);
    return rb.resval.rint;
}

void whileAskingPoint(const char* command, const std::function<void()>& act)
{
    // Made before the command is typed, otherwise the prompt checked below could be missed.
    harness::Transcript t;
    whileWaiting(command, [&] {
        EXPECT_NE(t.text().find("点: "), std::string::npos) << t.text();
        act();
    });
}

void whileWaiting(const char* command, const std::function<void()>& act)
{
    harness::type(command);
    bool ran = false;
    whenIdle([&] {
        act();
        ran = true;
        // Typed after act has returned, so act runs with the command still waiting. A selection
        // made earlier is not act's to clean up.
        harness::type("\x1b");
    });
    ASSERT_TRUE(harness::pumpUntil([&] { return ran && host::isQuiescent(); }));
}

namespace {
char g_sharedTip[64];

// Copies the ids out, because the host's array need not outlast the call.
std::vector<AcDbObjectId> ids(const AcArray<AcDbObjectId>& a)
{
    return std::vector<AcDbObjectId>(a.asArrayPtr(), a.asArrayPtr() + a.length());
}
}  // namespace

// Keeps the append pointer, not a copy, so the string must outlive the recorder; it has to fit
// g_sharedTip with its NUL.
RecordingMonitor::RecordingMonitor(AcApDocument* doc, const char* append) : m_doc(doc), m_append(append)
{
    m_registered = doc->inputPointManager()->addPointMonitor(this) == Acad::eOk;
}

RecordingMonitor::~RecordingMonitor() { remove(); }

void RecordingMonitor::remove()
{
    std::vector<AcApDocument*> open = openDocuments();
    // The stored document is compared with the open ones before it is used: it may have been
    // closed in the meantime, and its manager with it.
    if (m_registered && std::find(open.begin(), open.end(), m_doc) != open.end())
        m_doc->inputPointManager()->removePointMonitor(this);
    m_registered = false;
}

Acad::ErrorStatus RecordingMonitor::monitorInputPoint(
    bool& appendToTooltipStr, char*& additionalTooltipString, AcApDocument* document, CWnd* pView,
    bool pointComputed, int history, const AcGePoint3d& lastPoint, const AcGePoint3d& rawPoint,
    const AcGePoint3d& grippedPoint, const AcGePoint3d& osnappedPoint, double pixelSize, AcDb::OsnapMask osnapMask,
    AcDb::OsnapMask osnapModes, int apertureSize, const AcArray<AcDbObjectId>& selectedEntities,
    const AcArray<AcDbObjectId>& apertureEntities, const AcArray<int>& apertureGsMarkers,
    const AcArray<AcDbObjectId>& keyPointEntities, const AcArray<AcGePoint3d>& gripPoints, int gripSize,
    const AcArray<AcDbObjectId>& excludedEntities, AcDbObjectId grippedEntity, const AcGePoint3d& computedPoint,
    const char* tooltipString)
{
    // Filled by position, so this list must keep the order of MonitorCall's fields. A null tooltip
    // is stored as "(null)" to tell it from an empty one.
    MonitorCall c{ document, pView, pointComputed, history, lastPoint, rawPoint, grippedPoint, osnappedPoint,
                   pixelSize, osnapMask, osnapModes, apertureSize, ids(selectedEntities), ids(apertureEntities),
                   std::vector<int>(apertureGsMarkers.asArrayPtr(), apertureGsMarkers.asArrayPtr() + apertureGsMarkers.length()),
                   ids(keyPointEntities),
                   std::vector<AcGePoint3d>(gripPoints.asArrayPtr(), gripPoints.asArrayPtr() + gripPoints.length()),
                   gripSize, ids(excludedEntities), grippedEntity, computedPoint, tooltipString ? tooltipString : "(null)" };
    calls.push_back(c);
    if (m_append) {
        strcpy(g_sharedTip, m_append);
        appendToTooltipStr = true;
        additionalTooltipString = g_sharedTip;
    }
    return Acad::eOk;
}

bool RecordingMonitor::excludeFromOsnapCalculation(const AcArray<AcDbObjectId>& nestedEntity, int)
{
    exclusionsAsked.push_back(ids(nestedEntity));
    // Answers by the last id in the list; an empty list is never excluded. The question is
    // recorded first, whatever the answer.
    return !nestedEntity.isEmpty() &&
           std::find(exclude.begin(), exclude.end(), nestedEntity.last()) != exclude.end();
}

bool waitForCalls(const RecordingMonitor& m, size_t n)
{
    return harness::pumpUntil([&] { return m.calls.size() >= n; }, 5000);
}
