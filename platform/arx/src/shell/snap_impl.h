// The snap point template of snap.h.
#pragma once

#include "acedinpt.h"

#include <math.h>

namespace hostcore {

inline AcGePoint3d onCircle(const AcGePoint3d& c, double r, double angle)
{
    return AcGePoint3d(c.x + r * cos(angle), c.y + r * sin(angle), c.z);
}

// The angle taken into the arc's sweep: at or above its start, below start + 2 pi.
inline double intoSweep(double angle, double start)
{
    const double twoPi = 6.28318530717958647692;
    double a = fmod(angle - start, twoPi);
    if (a < 0)
        a += twoPi;
    return start + a;
}

inline AcGePoint3d nearestOnSegment(const AcGePoint3d& a, const AcGePoint3d& b, double x, double y)
{
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return AcGePoint3d(a.x + t * dx, a.y + t * dy, a.z + t * (b.z - a.z));
}

template <class F> void snapPoints(const EntityShape& s, int mode, double x, double y, F&& f)
{
    using namespace AcDb;
    switch (s.kind) {
    case EntityShape::kLine:
        if (mode == kOsMaskEnd) {
            f(s.a);
            f(s.b);
        } else if (mode == kOsMaskMid) {
            f(AcGePoint3d((s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2, (s.a.z + s.b.z) / 2));
        } else if (mode == kOsMaskNear) {
            f(nearestOnSegment(s.a, s.b, x, y));
        }
        break;
    case EntityShape::kCircle:
        if (mode == kOsMaskCen) {
            f(s.a);
        } else if (mode == kOsMaskQuad) {
            for (int q = 0; q < 4; ++q)
                f(onCircle(s.a, s.radius, q * 1.57079632679489661923));
        } else if (mode == kOsMaskNear && (x != s.a.x || y != s.a.y)) {
            f(onCircle(s.a, s.radius, atan2(y - s.a.y, x - s.a.x)));
        }
        break;
    case EntityShape::kArc:
        if (mode == kOsMaskEnd) {
            f(onCircle(s.a, s.radius, s.startAngle));
            f(onCircle(s.a, s.radius, s.endAngle));
        } else if (mode == kOsMaskMid) {
            f(onCircle(s.a, s.radius, (s.startAngle + s.endAngle) / 2));
        } else if (mode == kOsMaskCen) {
            f(s.a);
        } else if (mode == kOsMaskQuad) {
            for (int q = 0; q < 8; ++q) {
                double angle = q * 1.57079632679489661923;
                if (angle >= s.startAngle && angle <= s.endAngle)
                    f(onCircle(s.a, s.radius, angle));
            }
        } else if (mode == kOsMaskNear) {
            double angle = intoSweep(atan2(y - s.a.y, x - s.a.x), s.startAngle);
            if (angle <= s.endAngle)
                f(onCircle(s.a, s.radius, angle));
        }
        break;
    case EntityShape::kPoint:
        if (mode == kOsMaskNode || mode == kOsMaskNear)
            f(s.a);
        break;
    case EntityShape::kText:
        if (mode == kOsMaskIns)
            f(s.a);
        break;
    default:
        break;
    }
}

}  // namespace hostcore
