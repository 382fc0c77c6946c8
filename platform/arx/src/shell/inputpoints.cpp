// The input point manager of one document: from a cursor position to the
// aperture entities, the object snap and the grip, then every monitor.
#include "document.h"
#include "snap.h"

#include <string.h>
#include <algorithm>

// Turns a cursor position into an input point: the entities near it, the object snap, the nearest
// grip and the tooltip text. The steps build on each other: the aperture is collected first,
// monitors then exclude entities, snapping passes over those, and grips of the selection come
// after. All results stay in the manager's members and are handed to every monitor, whose texts
// are added to the host's own. Points can also be fed in ready-made, which skips the geometry but
// still asks the monitors. One global prompt state says which document waits for a point and what
// the last point was.
ACRX_HOST_MEMBERS(AcEdInputPointMonitor, AcRxObject)

AcEdInputPointMonitor::AcEdInputPointMonitor() = default;
AcEdInputPointMonitor::~AcEdInputPointMonitor() = default;
// By default a monitor leaves every entity open to snapping.
bool AcEdInputPointMonitor::excludeFromOsnapCalculation(const AcArray<AcDbObjectId>&, int) { return false; }

AcEdInputPointManager::~AcEdInputPointManager() = default;

using hostcore::Box;
using hostcore::EntityShape;

namespace {

// Snapping stops altogether while this bit is set, but the mode bits beside it are kept and still
// passed to the monitors.
const int kOsnapOff = 0x4000;   // OSMODE bit that suspends the running modes
// Tried in this order; nearest only when no other mode finds a point.
const int kSnapModes[] = { AcDb::kOsMaskEnd, AcDb::kOsMaskMid, AcDb::kOsMaskCen, AcDb::kOsMaskNode,
                           AcDb::kOsMaskQuad, AcDb::kOsMaskIns };

struct SnapName {
    int mask;
    const char* text;
};
const SnapName kSnapNames[] = {
    { AcDb::kOsMaskEnd, "端点" },  { AcDb::kOsMaskMid, "中点" },  { AcDb::kOsMaskCen, "圆心" },
    { AcDb::kOsMaskNode, "节点" }, { AcDb::kOsMaskQuad, "象限点" }, { AcDb::kOsMaskIns, "插入点" },
    { AcDb::kOsMaskNear, "最近点" },
};

// The host's own tooltip text for the point.
const char* hostTip(int history, int osnapMask)
{
    // A snap is named before a grip when both apply. The mask must equal one table entry exactly;
    // a mask of 0 or of several modes finds no name and falls through to the grip test.
    if (history & Acad::eOsnapped)
        for (const SnapName& n : kSnapNames)
            if (n.mask == osnapMask)
                return n.text;
    if (history & Acad::eGripped)
        return "夹点";
    return "";
}

// Appends as much of the text as fits at buf + at, never splitting a
// double-byte character; the new length. One pass, no library call.
size_t appendCut(char* buf, size_t at, size_t capacity, const char* text)
{
    for (const char* p = text; *p;) {
        // A byte from 0x81 up starts a two-byte character, unless the string ends right after it;
        // then it is copied as a single byte.
        bool lead = (unsigned char)*p >= 0x81 && p[1];
        // Keeps one byte for the terminator. With a capacity of 8, a two-byte character still fits
        // at 5 (bytes 5 and 6, terminator at 7) but not at 6. On entry at must be below capacity.
        if (at + (lead ? 2 : 1) >= capacity)
            break;
        buf[at++] = *p++;
        if (lead)
            buf[at++] = *p++;
    }
    buf[at] = '\0';
    return at;
}

bool within(const AcGePoint3d& p, const AcGePoint3d& c, double reach)
{
    // The aperture is a square, edges included: with a reach of 10 an offset of (9, 9) counts,
    // although its distance is 12.7.
    return fabs(p.x - c.x) <= reach && fabs(p.y - c.y) <= reach;
}

double distance2(const AcGePoint3d& p, const AcGePoint3d& c)
{
    // The square is enough for comparing distances and saves the root; never compare it with a
    // plain length. z is ignored.
    return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
}

bool hasCentre(const EntityShape& s) { return s.kind == EntityShape::kCircle || s.kind == EntityShape::kArc; }

// Shared by all documents: one prompt is current at a time, and PointPrompt saves and restores the
// outer one. last has meaning only while hasLast is true.
struct PromptState {
    AcApDocument* doc = nullptr;
    bool hasLast = false;
    AcGePoint3d last;
};
PromptState g_prompt;

}  // namespace

Acad::ErrorStatus InputPointManager::addPointMonitor(AcEdInputPointMonitor* pMonitor)
{
    if (!pMonitor)
        return Acad::eNullObjectPointer;
    // A second registration would call the monitor twice for each point, and one removal would
    // leave an entry behind.
    if (std::find(m_monitors.begin(), m_monitors.end(), pMonitor) != m_monitors.end())
        return Acad::eDuplicateKey;
    m_monitors.push_back(pMonitor);
    return Acad::eOk;
}

Acad::ErrorStatus InputPointManager::removePointMonitor(AcEdInputPointMonitor* pMonitor)
{
    auto it = std::find(m_monitors.begin(), m_monitors.end(), pMonitor);
    if (it == m_monitors.end())
        return Acad::eKeyNotFound;
    // Only the pointer is dropped; the monitor itself is not deleted here.
    m_monitors.erase(it);
    return Acad::eOk;
}

// Entities whose curve passes within the aperture, or whose centre lies in
// it, oldest first.
void InputPointManager::findApertureEntities(const AcGePoint3d& raw, double aperture)
{
    // These four arrays run in parallel, one index for each entity. They are cleared before the
    // database test, so a document without one ends with an empty aperture.
    m_aperture.removeAll();
    m_shapes.removeAll();
    m_boxes.removeAll();
    m_markers.removeAll();
    AcDbDatabase* db = m_doc->database();
    if (!db)
        return;
    Box reach{ raw.x - aperture, raw.y - aperture, raw.x + aperture, raw.y + aperture };
    EntityShape shape;
    hostcore::modelSpaceIndex(db).query(reach, [&](AcDbStub* stub, const Box& box) {
        if (!hostcore::shapeOf(stub, shape))
            return;
        // The second test lets a circle or arc be snapped by its centre, even when the curve
        // itself is far outside the aperture.
        if (hostcore::distanceTo(shape, box, raw.x, raw.y) > aperture && !(hasCentre(shape) && within(shape.a, raw, aperture)))
            return;
        // Kept in handle order: the stubs are.
        AcDbObjectId id(stub);
        int at = m_aperture.length();
        // Walks back past larger handles to find the place. With 10 and 30 stored, 20 stops at
        // index 1, is appended at the end and then swapped down once.
        while (at > 0 && id.handle() < m_aperture[at - 1].handle())
            --at;
        m_aperture.append(id);
        m_shapes.append(shape);
        m_boxes.append(box);
        for (int i = m_aperture.length() - 1; i > at; --i) {
            std::swap(m_aperture[i], m_aperture[i - 1]);
            std::swap(m_shapes[i], m_shapes[i - 1]);
            std::swap(m_boxes[i], m_boxes[i - 1]);
        }
        // All markers are 0, so they need no sorting; the append only keeps the count equal to
        // m_aperture.
        m_markers.append(0);
    });
}

void InputPointManager::askExclusions()
{
    m_excluded.removeAll();
    for (int i = 0; i < m_aperture.length(); ++i) {
        m_path.removeAll();
        m_path.append(m_aperture[i]);
        // One monitor is enough to exclude an entity, and the remaining ones are then not asked
        // about it. A monitor that throws counts as not excluding.
        for (size_t k = 0; k < m_monitors.size(); ++k) {
            bool exclude = false;
            try {
                exclude = m_monitors[k]->excludeFromOsnapCalculation(m_path, m_markers[i]);
            } catch (...) {
            }
            if (exclude) {
                m_excluded.append(m_aperture[i]);
                break;
            }
        }
    }
}

// The nearest point that a running mode finds within the aperture; nearest
// only when no other mode finds one.
void InputPointManager::snap(const AcGePoint3d& raw, double aperture, int modes)
{
    // A mask of 0 means no snap was found; build and hostTip rely on that, so it is reset before
    // the early return.
    m_osnapMask = 0;
    m_keyPointEntities.removeAll();
    if (modes & kOsnapOff)
        return;
    double best = HUGE_VAL;
    int bestEntity = -1;
    auto tryModes = [&](const int* list, int count) {
        for (int i = 0; i < m_aperture.length(); ++i) {
            if (m_excluded.contains(m_aperture[i]))
                continue;
            for (int k = 0; k < count; ++k) {
                int mode = list[k];
                if (!(modes & mode))
                    continue;
                hostcore::snapPoints(m_shapes[i], mode, raw.x, raw.y, [&](const AcGePoint3d& p) {
                    double d = distance2(p, raw);
                    // The strict comparison lets the first of equal distances win: the older
                    // entity, and within it the mode listed earlier. Where two lines share an end,
                    // the older line becomes the key point entity.
                    if (within(p, raw, aperture) && d < best) {
                        best = d;
                        bestEntity = i;
                        m_osnapMask = mode;
                        m_osnapped = p;
                    }
                });
            }
        }
    };
    tryModes(kSnapModes, sizeof kSnapModes / sizeof kSnapModes[0]);
    // A separate pass is needed because the nearest point of a curve is at least as close as its
    // end or middle and would otherwise take nearly every snap.
    if (bestEntity < 0) {
        const int nearest[] = { AcDb::kOsMaskNear };
        tryModes(nearest, 1);
    }
    if (bestEntity >= 0)
        m_keyPointEntities.append(m_aperture[bestEntity]);
}

void InputPointManager::findGrip(const AcGePoint3d& raw, double gripReach)
{
    m_grips.removeAll();
    m_grippedEntity = AcDbObjectId();
    double best = HUGE_VAL;
    EntityShape shape;
    AcGePoint3d grips[hostcore::kMaxGrips];
    for (int i = 0; i < m_selection.length(); ++i) {
        if (!hostcore::shapeOf(m_selection[i], shape))
            continue;
        int n = hostcore::gripsOf(shape, grips);
        for (int g = 0; g < n; ++g) {
            // Every grip of the selection is listed for the monitors, near or not; only the
            // closest one within reach becomes the gripped point.
            m_grips.append(grips[g]);
            double d = distance2(grips[g], raw);
            if (within(grips[g], raw, gripReach) && d < best) {
                best = d;
                m_gripped = grips[g];
                m_grippedEntity = m_selection[i];
            }
        }
    }
}

const char* InputPointManager::build(CWnd* pView, const AcGePoint3d& raw, double pixelSize)
{
    m_raw = raw;
    m_pixelSize = pixelSize;
    // Without a last point from a prompt in this document, the raw point stands in for it.
    m_last = g_prompt.doc == m_doc && g_prompt.hasLast ? g_prompt.last : raw;
    m_apertureSize = hostcore::shortVar("APERTURE");
    m_gripSize = hostcore::shortVar("GRIPSIZE");
    m_osnapModes = (unsigned short)hostcore::shortVar("OSMODE");
    // Sizes are in pixels and geometry in drawing units: an APERTURE of 10 at 60 pixels a unit
    // reaches 0.167 units.
    double aperture = m_apertureSize * pixelSize;
    // Cleared up front because snap and findGrip write these only when they find something; a
    // point from the previous position would otherwise remain.
    m_osnapped = m_gripped = AcGePoint3d();

    findApertureEntities(raw, aperture);
    askExclusions();
    snap(raw, aperture, m_osnapModes);
    findGrip(raw, m_gripSize * pixelSize);

    m_pointComputed = true;
    m_history = (m_osnapMask ? Acad::eOsnapped : 0) | (m_grippedEntity.isNull() ? 0 : Acad::eGripped);
    // A snap wins over a grip and a grip over the raw point, while m_history can carry both bits
    // at once.
    m_computed = m_osnapMask ? m_osnapped : !m_grippedEntity.isNull() ? m_gripped : raw;
    return callMonitors(pView);
}

// Takes the results as given instead of computing them, then asks the monitors as build does.
// m_shapes and m_boxes are not refilled, so what runs after this may use only m_aperture and
// m_markers.
const char* InputPointManager::feed(const host::InputPointSpec& spec)
{
    m_pointComputed = spec.pointComputed;
    m_history = spec.history;
    m_osnapMask = spec.osnapMask;
    m_raw = spec.rawPoint;
    m_gripped = spec.grippedPoint;
    m_osnapped = spec.osnappedPoint;
    m_computed = spec.computedPoint;
    m_last = g_prompt.doc == m_doc && g_prompt.hasLast ? g_prompt.last : m_raw;
    m_pixelSize = 1;
    m_apertureSize = hostcore::shortVar("APERTURE");
    m_gripSize = hostcore::shortVar("GRIPSIZE");
    m_osnapModes = (unsigned short)hostcore::shortVar("OSMODE");
    m_aperture.removeAll();
    m_markers.removeAll();
    for (const AcDbObjectId& id : spec.apertureEntities) {
        m_aperture.append(id);
        m_markers.append(0);
    }
    m_keyPointEntities.removeAll();
    // The spec names no snapped entity, so the first aperture entity is taken as the key point
    // entity.
    if (m_osnapMask && !m_aperture.isEmpty())
        m_keyPointEntities.append(m_aperture.first());
    m_grips.removeAll();
    m_grippedEntity = AcDbObjectId();
    // Must follow the filling of m_aperture and m_markers, which it reads side by side.
    askExclusions();
    return callMonitors(nullptr);
}

const char* InputPointManager::callMonitors(CWnd* pView)
{
    const char* own = hostTip(m_history, m_osnapMask);
    size_t length = appendCut(m_tip, 0, sizeof m_tip, own);
    // A monitor may remove itself (or another) while it is called.
    for (size_t i = 0; i < m_monitors.size(); ++i) {
        AcEdInputPointMonitor* monitor = m_monitors[i];
        // Reset for each monitor, so one that sets nothing does not repeat the text of the one
        // before.
        bool append = false;
        char* extra = nullptr;
        try {
            monitor->monitorInputPoint(append, extra, m_doc, pView, m_pointComputed, m_history, m_last, m_raw,
                                       m_gripped, m_osnapped, m_pixelSize, (AcDb::OsnapMask)m_osnapMask,
                                       (AcDb::OsnapMask)m_osnapModes, m_apertureSize, m_selection, m_aperture,
                                       m_markers, m_keyPointEntities, m_grips, m_gripSize, m_excluded,
                                       m_grippedEntity, m_computed, own);
        } catch (...) {
            // A monitor that throws adds no text, and the others are still called.
            append = false;
        }
        // Taken now: the next monitor may reuse the same buffer.
        if (append && extra)
            length = appendCut(m_tip, length, sizeof m_tip, extra);
        // If a removal moved the next monitor into this slot, stepping back keeps it from being
        // skipped. At 0 the unsigned index wraps and the loop's increment brings it back to 0.
        if (i < m_monitors.size() && m_monitors[i] != monitor)
            --i;
    }
    return m_tip;
}

AcDbObjectId InputPointManager::pick(const AcGePoint3d& raw, double pixelSize)
{
    double aperture = hostcore::shortVar("APERTURE") * pixelSize;
    // Overwrites the aperture arrays of the last built point.
    findApertureEntities(raw, aperture);
    AcDbObjectId best;
    double bestDistance = HUGE_VAL;
    for (int i = 0; i < m_aperture.length(); ++i) {
        double d = hostcore::distanceTo(m_shapes[i], m_boxes[i], raw.x, raw.y);
        // Equal distances keep the older entity, as the array is in handle order. With nothing in
        // the aperture the returned id is null.
        if (d < bestDistance) {
            bestDistance = d;
            best = m_aperture[i];
        }
    }
    return best;
}

// ---- the point prompt

hostcore::PointPrompt::PointPrompt(AcApDocument* doc, const AcGePoint3d* last)
    : m_outerDoc(g_prompt.doc), m_outerHasLast(g_prompt.hasLast), m_outerLast(g_prompt.last)
{
    // The outer prompt is already saved by the initializers, so prompts can nest as long as they
    // end in reverse order.
    g_prompt.doc = doc;
    g_prompt.hasLast = last != nullptr;
    if (last)
        g_prompt.last = *last;
}

hostcore::PointPrompt::~PointPrompt()
{
    // Read before the outer state is restored, because the tooltip to hide belongs to the document
    // whose prompt ends here.
    AcApDocument* doc = g_prompt.doc;
    g_prompt.doc = m_outerDoc;
    g_prompt.hasLast = m_outerHasLast;
    g_prompt.last = m_outerLast;
    if (Document* d = openDocument(doc))
        d->window().hideTip();
}

AcApDocument* hostcore::pointPromptDocument() { return g_prompt.doc; }

void hostcore::givePoint(const AcGePoint3d& point)
{
    char text[96];
    // 17 significant digits bring a double back unchanged. A number takes at most 24 characters,
    // so three with commas, space and terminator need 76 of the 96 bytes.
    snprintf(text, sizeof text, "%.17g,%.17g,%.17g ", point.x, point.y, point.z);
    commandLineInput().append(text, false);
}

// ---- the host's entries

std::string host::feedInputPoint(AcApDocument* doc, const InputPointSpec& point)
{
    Document* d = hostcore::openDocument(doc);
    if (!d)
        return std::string();
    const char* text = static_cast<InputPointManager*>(d->inputPointManager())->feed(point);
    d->window().showTip(text);
    // Copied into the returned string, so it outlives the manager's buffer, which the next point
    // overwrites.
    return text;
}

std::vector<AcEdInputPointMonitor*> host::pointMonitors(AcApDocument* doc)
{
    Document* d = hostcore::openDocument(doc);
    return d ? d->inputPoints().monitors() : std::vector<AcEdInputPointMonitor*>();
}

const char* host::trackCursor(AcApDocument* doc, int x, int y)
{
    Document* d = hostcore::openDocument(doc);
    // Runs the monitors as a mouse move does but does not show the tooltip. The pointer leads into
    // the manager's buffer and holds its text only until the next point is built or fed.
    return d ? d->window().buildInputPoint(CPoint(x, y)) : "";
}
