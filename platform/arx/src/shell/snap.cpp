// Distances and grips of the shapes the view knows.
#include "snap.h"

using hostcore::EntityShape;

double hostcore::distanceTo(const EntityShape& s, const Box& extents, double x, double y)
{
    switch (s.kind) {
    case EntityShape::kLine: {
        AcGePoint3d p = nearestOnSegment(s.a, s.b, x, y);
        return hypot(p.x - x, p.y - y);
    }
    case EntityShape::kCircle:
        return fabs(hypot(x - s.a.x, y - s.a.y) - s.radius);
    case EntityShape::kArc: {
        double angle = intoSweep(atan2(y - s.a.y, x - s.a.x), s.startAngle);
        if (angle <= s.endAngle)
            return fabs(hypot(x - s.a.x, y - s.a.y) - s.radius);
        AcGePoint3d p = onCircle(s.a, s.radius, s.startAngle), q = onCircle(s.a, s.radius, s.endAngle);
        return std::min(hypot(p.x - x, p.y - y), hypot(q.x - x, q.y - y));
    }
    case EntityShape::kPoint:
        return hypot(s.a.x - x, s.a.y - y);
    case EntityShape::kText: {
        double dx = std::max(std::max(extents.minX - x, x - extents.maxX), 0.0);
        double dy = std::max(std::max(extents.minY - y, y - extents.maxY), 0.0);
        return hypot(dx, dy);
    }
    default:
        return HUGE_VAL;
    }
}

int hostcore::gripsOf(const EntityShape& s, AcGePoint3d* grips)
{
    switch (s.kind) {
    case EntityShape::kLine:
        grips[0] = s.a;
        grips[1] = AcGePoint3d((s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2, (s.a.z + s.b.z) / 2);
        grips[2] = s.b;
        return 3;
    case EntityShape::kCircle:
        grips[0] = s.a;
        for (int q = 0; q < 4; ++q)
            grips[1 + q] = onCircle(s.a, s.radius, q * 1.57079632679489661923);
        return 5;
    case EntityShape::kArc:
        grips[0] = onCircle(s.a, s.radius, s.startAngle);
        grips[1] = onCircle(s.a, s.radius, (s.startAngle + s.endAngle) / 2);
        grips[2] = onCircle(s.a, s.radius, s.endAngle);
        grips[3] = s.a;
        return 4;
    case EntityShape::kPoint:
    case EntityShape::kText:
        grips[0] = s.a;
        return 1;
    default:
        return 0;
    }
}
