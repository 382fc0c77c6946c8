// Object snap and grip points of the shapes the view knows, in the XY plane.
#pragma once

#include "dbindex.h"

namespace hostcore {

// The largest number of grips a shape has.
const int kMaxGrips = 5;

// Distance from (x, y) to the shape's curve; a text counts as its extents.
double distanceTo(const EntityShape& s, const Box& extents, double x, double y);

// The grips of the shape (line: ends and middle; circle: centre and
// quadrants; arc: ends, middle and centre; point, text: position); their number.
int gripsOf(const EntityShape& s, AcGePoint3d* grips);

// Calls f(point) for every point the snap mode (one AcDb::OsnapMask bit)
// finds on the shape for a cursor at (x, y).
template <class F> void snapPoints(const EntityShape& s, int mode, double x, double y, F&& f);

}  // namespace hostcore

#include "snap_impl.h"
