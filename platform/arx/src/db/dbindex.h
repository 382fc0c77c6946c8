// What the drawing view needs of model space: each entity's shape read in
// one go, and a spatial index over the entities' extents that stays current
// as entities are added, changed and erased, so that finding the entities
// under the cursor does not slow with the drawing's size.
#pragma once

#include "dbmain.h"

#include <vector>

class AcDbStub;

namespace hostcore {

struct Box {
    double minX, minY, maxX, maxY;
    bool intersects(const Box& b) const { return minX <= b.maxX && b.minX <= maxX && minY <= b.maxY && b.minY <= maxY; }
};

// The geometry of an entity as the view draws it and snaps to it. Angles in
// radians; an arc runs counter-clockwise from startAngle to endAngle, which
// is above it.
struct EntityShape {
    enum Kind { kNone, kLine, kCircle, kArc, kPoint, kText };
    Kind kind = kNone;
    AcGePoint3d a, b;   // line: start, end; circle and arc: centre; point and text: position
    double radius = 0, startAngle = 0, endAngle = 0;
    double height = 0, rotation = 0;
    Adesk::UInt16 color = 256;
};

// Reads the entity behind the stub whatever its open state (the host's own
// look, as when it files it); false for a gone or erased object, or one of a
// kind the view does not know.
bool shapeOf(AcDbStub* stub, EntityShape& shape);
// The extents of the entity in the XY plane; false when it has none.
bool extentsOf(AcDbStub* stub, Box& box);

// A loose quadtree: an entity lives in the deepest node whose cell holds its
// centre and is at least as large as the entity, and a node's reach is twice
// its cell, so a query visits only nodes near the queried box. The root
// grows outward as entities come farther out.
class SpatialIndex {
public:
    SpatialIndex() = default;
    SpatialIndex(const SpatialIndex&) = delete;
    SpatialIndex& operator=(const SpatialIndex&) = delete;

    // Enters the stub's entity with its box, or moves it there.
    void put(AcDbStub* key, const Box& box);
    void remove(AcDbStub* key);
    void clear();
    size_t size() const { return m_count; }

    // Calls f(stub, box) for every entity whose box meets the query box.
    template <class F> void query(const Box& q, F&& f) const
    {
        if (m_root >= 0)
            visit(m_root, q, f);
    }

private:
    struct Item {
        Box box;
        AcDbStub* key;
    };
    struct Node {
        double cx, cy, half;
        int child[4];
        std::vector<Item> items;
    };
    int newNode(double cx, double cy, double half);
    template <class F> void visit(int n, const Box& q, F& f) const
    {
        const Node& node = m_nodes[n];
        double reach = 2 * node.half;
        if (q.maxX < node.cx - reach || q.minX > node.cx + reach || q.maxY < node.cy - reach || q.minY > node.cy + reach)
            return;
        for (const Item& item : node.items)
            if (item.box.intersects(q))
                f(item.key, item.box);
        for (int c : node.child)
            if (c >= 0)
                visit(c, q, f);
    }

    std::vector<Node> m_nodes;
    int m_root = -1;
    size_t m_count = 0;
};

// The index of the drawing's model space, built on first use.
const SpatialIndex& modelSpaceIndex(AcDbDatabase* pDb);
// The extents of everything in model space; false when it is empty.
bool modelSpaceExtents(AcDbDatabase* pDb, Box& box);
// An entity was closed after a write (added, changed or erased).
void entityWritten(AcDbStub* stub);
// Called once model space changes after the drawing was last shown; the
// windows set it, the database knows nothing of them.
typedef void (*DrawingChangedFn)(AcDbDatabase* pDb);
void setDrawingChangedHandler(DrawingChangedFn fn);
// The view has shown the drawing as it is now.
void drawingShown(AcDbDatabase* pDb);

}  // namespace hostcore
