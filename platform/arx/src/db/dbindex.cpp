// Entity shapes and the model space index.
#include "dbimpl.h"

#include <math.h>

using hostcore::Box;
using hostcore::EntityShape;

namespace {

const int kMaxDepth = 24;   // below the root: cells of a 16-millionth of its size

// The host reads what it needs of an object whatever its open state.
class Peek {
public:
    // The mark found on entry is put back rather than cleared, so a Peek inside another one, or
    // inside the host's own filing, does not end it early.
    explicit Peek(AcDbStub* stub) : m_stub(stub), m_was(stub->filing) { stub->filing = true; }
    ~Peek() { m_stub->filing = m_was; }

private:
    AcDbStub* m_stub;
    bool m_was;
};

bool finite(const Box& b) { return isfinite(b.minX) && isfinite(b.minY) && isfinite(b.maxX) && isfinite(b.maxY); }

Box around(const AcGePoint3d& c, double r) { return { c.x - r, c.y - r, c.x + r, c.y + r }; }

}  // namespace

// False leaves the shape untouched when the stub has no live entity. For an entity of no kind
// below it is false too, but the shape is by then reset and holds the colour.
bool hostcore::shapeOf(AcDbStub* stub, EntityShape& shape)
{
    if (!stub || !stub->object || stub->erased)
        return false;
    auto* pEnt = AcDbEntity::cast(stub->object);
    if (!pEnt)
        return false;
    // The entity's getters check its open state, and this mark has to stand for as long as they
    // are called.
    Peek peek(stub);
    shape = EntityShape();
    shape.color = pEnt->colorIndex();
    if (auto* p = AcDbLine::cast(pEnt)) {
        shape.kind = EntityShape::kLine;
        shape.a = p->startPoint();
        shape.b = p->endPoint();
    } else if (auto* p = AcDbCircle::cast(pEnt)) {
        shape.kind = EntityShape::kCircle;
        shape.a = p->center();
        shape.radius = p->radius();
    } else if (auto* p = AcDbArc::cast(pEnt)) {
        shape.kind = EntityShape::kArc;
        shape.a = p->center();
        shape.radius = p->radius();
        p->getStartParam(shape.startAngle);
        p->getEndParam(shape.endAngle);
    } else if (auto* p = AcDbPoint::cast(pEnt)) {
        shape.kind = EntityShape::kPoint;
        shape.a = p->position();
    } else if (auto* p = AcDbText::cast(pEnt)) {
        shape.kind = EntityShape::kText;
        shape.a = p->position();
        shape.height = p->height();
        shape.rotation = p->rotation();
    }
    return shape.kind != EntityShape::kNone;
}

// The box is only meaningful when this returns true: a coordinate that overflowed or is NaN gives
// false after the box was filled.
bool hostcore::extentsOf(AcDbStub* stub, Box& box)
{
    EntityShape s;
    if (!shapeOf(stub, s))
        return false;
    switch (s.kind) {
    case EntityShape::kLine:
        box = { std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y) };
        break;
    case EntityShape::kCircle:
    case EntityShape::kArc:
        // The arc's whole circle: a little more than it needs, never less.
        box = around(s.a, s.radius);
        break;
    case EntityShape::kPoint:
        box = around(s.a, 0);
        break;
    case EntityShape::kText: {
        // The text's run, about half its height a byte, turned by its rotation.
        Peek peek(stub);
        // shapeOf has already put the filing mark back, hence a second Peek for textString, whose
        // result has to be freed here.
        char* text = AcDbText::cast(stub->object)->textString();
        double width = (text ? strlen(text) : 0) * s.height * 0.5;
        acutDelString(text);
        double c = cos(s.rotation), sn = sin(s.rotation);
        // The corners relative to the position. Ten bytes of height 2 make a width of 10:
        // unrotated they span 0 to 10 by 0 to 2, turned by a quarter circle -2 to 0 by 0 to 10.
        double xs[4] = { 0, width * c, width * c - s.height * sn, -s.height * sn };
        double ys[4] = { 0, width * sn, width * sn + s.height * c, s.height * c };
        box = around(s.a, 0);
        for (int i = 0; i < 4; ++i) {
            box.minX = std::min(box.minX, s.a.x + xs[i]);
            box.maxX = std::max(box.maxX, s.a.x + xs[i]);
            box.minY = std::min(box.minY, s.a.y + ys[i]);
            box.maxY = std::max(box.maxY, s.a.y + ys[i]);
        }
        break;
    }
    default:
        return false;
    }
    // SpatialIndex::put relies on this: with a NaN centre its growth loop would never find a root
    // that fits.
    return finite(box);
}

// ---- the index

int hostcore::SpatialIndex::newNode(double cx, double cy, double half)
{
    m_nodes.push_back(Node{ cx, cy, half, { -1, -1, -1, -1 }, {} });
    return (int)m_nodes.size() - 1;
}

// Files the box by its centre in the smallest cell whose half size is not below the box's, down to
// kMaxDepth. A box may therefore stick out of its cell, but stays within twice the cell's half
// size of the cell's centre.
void hostcore::SpatialIndex::put(AcDbStub* key, const Box& box)
{
    // An entity has one place in the index, so putting it again moves it.
    remove(key);
    double cx = (box.minX + box.maxX) / 2, cy = (box.minY + box.maxY) / 2;
    double extent = std::max(box.maxX - box.minX, box.maxY - box.minY) / 2;
    // A point has no extent, and a root of size 0 would stay 0 however often it is doubled.
    if (m_root < 0)
        m_root = newNode(cx, cy, std::max(extent, 1.0));
    // Grow outward until the root's cell holds the centre and is large
    // enough; the old root becomes the quadrant of the new one it lies in.
    for (;;) {
        const Node& r = m_nodes[m_root];
        if (fabs(cx - r.cx) <= r.half && fabs(cy - r.cy) <= r.half && extent <= r.half)
            break;
        // Root (0, 0) with half 1 and a point at (5, 0.5): the first step gives centre (1, 1),
        // half 2, the second (3, -1), half 4, which holds it. The old root goes to the side away
        // from the growth, here quadrant 0, then 2.
        double sx = cx >= r.cx ? 1 : -1, sy = cy >= r.cy ? 1 : -1;
        int old = m_root;
        double half = r.half;
        // newNode may move the nodes in memory, so r must not be used after this call.
        m_root = newNode(r.cx + sx * half, r.cy + sy * half, 2 * half);
        m_nodes[m_root].child[(sx < 0 ? 1 : 0) | (sy < 0 ? 2 : 0)] = old;
    }
    int n = m_root;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        double h = m_nodes[n].half / 2;
        if (extent > h)
            break;
        // Bit 0 is the upper half in x, bit 1 the upper half in y; the growth above numbers
        // quadrants the same way.
        int q = (cx >= m_nodes[n].cx ? 1 : 0) | (cy >= m_nodes[n].cy ? 2 : 0);
        if (m_nodes[n].child[q] < 0) {
            // The number goes through a local because newNode may reallocate m_nodes while the
            // child's slot is being addressed.
            int c = newNode(m_nodes[n].cx + (q & 1 ? h : -h), m_nodes[n].cy + (q & 2 ? h : -h), h);
            m_nodes[n].child[q] = c;
        }
        n = m_nodes[n].child[q];
    }
    key->indexNode = n;
    key->indexSlot = (int)m_nodes[n].items.size();
    m_nodes[n].items.push_back({ box, key });
    ++m_count;
}

void hostcore::SpatialIndex::remove(AcDbStub* key)
{
    if (!key || key->indexNode < 0)
        return;
    std::vector<Item>& items = m_nodes[key->indexNode].items;
    Item& slot = items[key->indexSlot];
    // The last item fills the gap, so its stub must learn its new slot. When the removed item is
    // itself the last, this writes to key, which is why key's own place is reset only afterwards.
    slot = items.back();
    slot.key->indexSlot = key->indexSlot;
    items.pop_back();
    key->indexNode = key->indexSlot = -1;
    --m_count;
}

void hostcore::SpatialIndex::clear()
{
    // Stubs outlive the nodes, and a place left in one would send the next remove to a node that
    // is gone.
    for (Node& n : m_nodes)
        for (Item& item : n.items)
            item.key->indexNode = item.key->indexSlot = -1;
    m_nodes.clear();
    m_root = -1;
    m_count = 0;
}

namespace {

bool inModelSpace(AcDbStub* stub, AcDbStub* modelSpace)
{
    return modelSpace && stub->object && stub->object->ownerId() == AcDbObjectId(modelSpace);
}

}  // namespace

// Built on the first call by going through all stubs; after that entityWritten keeps it up to
// date.
const hostcore::SpatialIndex& hostcore::modelSpaceIndex(AcDbDatabase* pDb)
{
    AcDbDatabase::Impl* db = pDb->impl();
    if (!db->indexed) {
        db->indexed = true;
        db->modelSpace = hostcore::recordNamed(db, kBlockTable, ACDB_MODEL_SPACE);
        Box box;
        for (AcDbStub& stub : db->stubs)
            if (inModelSpace(&stub, db->modelSpace) && extentsOf(&stub, box))
                db->index.put(&stub, box);
    }
    return db->index;
}

bool hostcore::modelSpaceExtents(AcDbDatabase* pDb, Box& box)
{
    bool any = false;
    Box all{ -HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL };
    modelSpaceIndex(pDb).query(all, [&](AcDbStub* stub, const Box& b) {
        // The index may still hold an entity erased since it was filed.
        if (!stub->object || stub->erased)
            return;
        if (!any)
            box = b;
        box = { std::min(box.minX, b.minX), std::min(box.minY, b.minY), std::max(box.maxX, b.maxX),
                std::max(box.maxY, b.maxY) };
        any = true;
    });
    return any;
}

namespace {
hostcore::DrawingChangedFn g_drawingChanged = nullptr;
}

void hostcore::setDrawingChangedHandler(DrawingChangedFn fn) { g_drawingChanged = fn; }

void hostcore::drawingShown(AcDbDatabase* pDb) { pDb->impl()->shownStale = false; }

void hostcore::entityWritten(AcDbStub* stub)
{
    if (!stub->database || !AcDbEntity::cast(stub->object))
        return;
    AcDbDatabase::Impl* db = stub->database->impl();
    // One word to the view until it has drawn again.
    if (!db->shownStale && g_drawingChanged) {
        // Set before the call, so an entity written from within the handler does not call it
        // again.
        db->shownStale = true;
        g_drawingChanged(stub->database);
    }
    if (!db->indexed)
        return;
    Box box;
    // An entity that was erased, moved to another owner or lost its finite extents leaves the
    // index here.
    if (inModelSpace(stub, db->modelSpace) && extentsOf(stub, box))
        db->index.put(stub, box);
    else
        db->index.remove(stub);
}
