// Entities: the geometry snaps and grips are found from.
#include "dbtest.h"

#include <math.h>

#include "adslib.h"

namespace {

// Arc angles are in radians, so the quarter arc below ends at kPi / 2.
const double kPi = 3.14159265358979323846;

// Compares within a tolerance, since points on arcs come out of sines and cosines and are rarely
// exact.
void expectNear(const AcGePoint3d& a, const AcGePoint3d& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

// Takes the point at the middle of the parameter range. This needs an end parameter greater than
// the start: for the arc from 270 to 90 degrees, an end of 450 gives 360 and the point (1, 0, 0),
// while a plain 90 would give 180 and the opposite side.
AcGePoint3d midPoint(const AcDbCurve& c)
{
    double s = 0, e = 0;
    c.getStartParam(s);
    c.getEndParam(e);
    AcGePoint3d p;
    EXPECT_EQ(c.getPointAtParam((s + e) / 2, p), Acad::eOk);
    return p;
}

// make is a plain function pointer, so each run builds its own curve; the lambdas in the table
// convert to it because they capture nothing.
struct CurveCase {
    const char* name;
    AcDbCurve* (*make)();
    AcGePoint3d start, mid, end;
    bool closed;
};

class Curve : public ::testing::TestWithParam<CurveCase> {};

// Runs the same checks on each kind of curve through the base class. The curve is never added to a
// drawing, so the test deletes it.
TEST_P(Curve, GivesEndAndMidPoints)
{
    AcDbCurve* c = GetParam().make();
    AcGePoint3d p;
    ASSERT_EQ(c->getStartPoint(p), Acad::eOk);
    expectNear(p, GetParam().start);
    ASSERT_EQ(c->getEndPoint(p), Acad::eOk);
    expectNear(p, GetParam().end);
    expectNear(midPoint(*c), GetParam().mid);
    EXPECT_EQ(c->isClosed(), GetParam().closed);
    double e = 0;
    c->getEndParam(e);
    // A parameter beyond the end is refused, not wrapped round or clamped, even on the closed
    // circle.
    EXPECT_EQ(c->getPointAtParam(e + 1, p), Acad::eInvalidInput);
    delete c;
}

// The circle starts at angle 0, one radius to the right of its centre: 2 + 2 gives x = 4. Half a
// turn on, x is 0, and the end falls on the start. The line's middle averages its ends: (1 + 5) /
// 2 = 3, (1 + 4) / 2 = 2.5, (0 + 2) / 2 = 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Curve,
    ::testing::Values(
        CurveCase{ "line", [] { return (AcDbCurve*)new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(5, 4, 2)); },
                   AcGePoint3d(1, 1, 0), AcGePoint3d(3, 2.5, 1), AcGePoint3d(5, 4, 2), false },
        CurveCase{ "circle", [] { return (AcDbCurve*)new AcDbCircle(AcGePoint3d(2, 3, 1), 2); },
                   AcGePoint3d(4, 3, 1), AcGePoint3d(0, 3, 1), AcGePoint3d(4, 3, 1), true },
        CurveCase{ "quarter arc", [] { return (AcDbCurve*)new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0, kPi / 2); },
                   AcGePoint3d(10, 0, 0), AcGePoint3d(10 * cos(kPi / 4), 10 * sin(kPi / 4), 0),
                   AcGePoint3d(0, 10, 0), false },
        // From 270 degrees round through 0 to 90: the sweep passes 0.
        CurveCase{ "arc across zero",
                   [] { return (AcDbCurve*)new AcDbArc(AcGePoint3d(0, 0, 0), 1, 3 * kPi / 2, kPi / 2); },
                   AcGePoint3d(0, -1, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), false }),
    [](const ::testing::TestParamInfo<CurveCase>& info) {
        // Test names may not hold blanks, so "quarter arc" becomes "quarter_arc".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

// A colour set in range, and a text's height and rotation, come back from a
// saved drawing: DwgFile.EveryTableBlockAndDictionaryComesBack.
TEST(Entity, KeepsLayerAndColour)
{
    AcDbPoint point(AcGePoint3d(1, 2, 3));
    EXPECT_EQ(point.position(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(point.colorIndex(), 256);
    // A refused colour leaves the earlier one in place.
    EXPECT_EQ(point.setColorIndex(300), Acad::eInvalidInput);
    EXPECT_EQ(point.colorIndex(), 256);
    // The point is in no drawing yet; a layer is given when an entity is appended to a block.
    EXPECT_TRUE(point.layerId().isNull());
    EXPECT_TRUE(point.isKindOf(AcDbEntity::desc()));
    EXPECT_FALSE(point.isKindOf(AcDbCurve::desc()));
}

TEST(Text, GivesItsStringAsACopyForTheCaller)
{
    AcDbText text(AcGePoint3d(1, 1, 0), "标高 ±0.000", 3.5, 0.5);
    // Each call hands out a string of its own, which the caller frees with acutDelString.
    char* s = text.textString();
    EXPECT_STREQ(s, "标高 ±0.000");
    acutDelString(s);
    // Null is taken as an empty text, so the getter still returns a string and not null.
    text.setTextString(nullptr);
    s = text.textString();
    EXPECT_STREQ(s, "");
    acutDelString(s);
}

TEST(EntityClasses, NameTheirParentsAndDxfNames)
{
    // The rows with a null DXF name are base classes, which no drawing stores as entities of their
    // own. EXPECT_STREQ treats two null pointers as equal, so they need no separate check.
    struct {
        AcRxClass* c;
        const char* name;
        const char* dxf;
        AcRxClass* parent;
    } rows[] = {
        { AcDbLine::desc(), "AcDbLine", "LINE", AcDbCurve::desc() },
        { AcDbCircle::desc(), "AcDbCircle", "CIRCLE", AcDbCurve::desc() },
        { AcDbArc::desc(), "AcDbArc", "ARC", AcDbCurve::desc() },
        { AcDbPoint::desc(), "AcDbPoint", "POINT", AcDbEntity::desc() },
        { AcDbText::desc(), "AcDbText", "TEXT", AcDbEntity::desc() },
        { AcDbCurve::desc(), "AcDbCurve", nullptr, AcDbEntity::desc() },
        { AcDbEntity::desc(), "AcDbEntity", nullptr, AcDbObject::desc() },
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(r.c->name(), r.name);
        EXPECT_STREQ(r.c->dxfName(), r.dxf);
        EXPECT_EQ(r.c->myParent(), r.parent) << r.name;
    }
    AcDbLine line;
    EXPECT_EQ(line.isA(), AcDbLine::desc());
}

}  // namespace
