// Entities: the entity and curve bases, line, circle, arc, point and text.
#include "dbimpl.h"

#include <math.h>

namespace {
// Gives the drawable entities their geometry and files them as DWG and DXF. A class files the
// fields of its base first, then its own, and in DWG both directions must keep to the same order.
// Curves supply a parameter range and the point at a parameter, from which the curve base works
// out start and end points. Angles are radians in memory and are written so to DWG; the DXF
// methods convert them from and to degrees. Fields whose group is absent from a DXF file keep
// their value.
const double kTwoPi = 6.28318530717958647692;
}

// ---- entity

ACRX_HOST_MEMBERS(AcDbEntity, AcDbObject)

AcDbEntity::AcDbEntity() = default;

DB_GETTER(AcDbEntity, AcDbObjectId, layerId, m_layer)

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId)
{
    assertWriteEnabled();
    // Kept without checking that it is a layer; dxfOutFields writes "0" when the id leads to no
    // layer record.
    m_layer = layerId;
    return Acad::eOk;
}

Adesk::UInt16 AcDbEntity::colorIndex() const
{
    assertReadEnabled();
    return m_color.colorIndex();
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 index)
{
    assertWriteEnabled();
    return m_color.setColorIndex(index);
}

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* pFiler)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(pFiler);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 color = 0;
    pFiler->readHardPointerId(&m_layer);
    pFiler->readUInt16(&color);
    // An index the colour rejects makes the read fail. The filer's status is tested first so that
    // an earlier error is not replaced by this one.
    if (pFiler->filerStatus() == Acad::eOk && m_color.setColorIndex(color) != Acad::eOk)
        pFiler->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* pFiler) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    // Layer, then colour index, as dwgInFields reads them. Nothing written here says which field
    // is which, so a field added to one method has to be added to the other at the same place.
    pFiler->writeHardPointerId(m_layer);
    pFiler->writeUInt16(m_color.colorIndex());
    return pFiler->filerStatus();
}

// ---- curve

ACRX_HOST_MEMBERS(AcDbCurve, AcDbEntity)

AcDbCurve::AcDbCurve() = default;

// Serves the different curves alike, since the range and the point come from the derived class. If
// the range cannot be had, point is left alone.
Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const
{
    double param = 0;
    Acad::ErrorStatus es = getStartParam(param);
    return es == Acad::eOk ? getPointAtParam(param, point) : es;
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const
{
    double param = 0;
    Acad::ErrorStatus es = getEndParam(param);
    return es == Acad::eOk ? getPointAtParam(param, point) : es;
}

namespace {

// The circle lies parallel to the XY plane at the height of its centre: centre (1,2,5), radius 2
// and angle pi/2 give (1,4,5).
AcGePoint3d onCircle(const AcGePoint3d& center, double radius, double angle)
{
    return AcGePoint3d(center.x + radius * cos(angle), center.y + radius * sin(angle), center.z);
}

double length(const AcGeVector3d& v) { return sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

// ---- line

ACRX_HOST_CONS_MEMBERS(AcDbLine, AcDbCurve, "LINE")

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}

DB_FIELD_ES(AcDbLine, AcGePoint3d, const AcGePoint3d&, startPoint, setStartPoint, m_start)
DB_FIELD_ES(AcDbLine, AcGePoint3d, const AcGePoint3d&, endPoint, setEndPoint, m_end)

bool AcDbLine::isClosed() const { return false; }

Acad::ErrorStatus AcDbLine::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const
{
    assertReadEnabled();
    // The parameter of a line is the distance from its start, so the range runs from 0 to the
    // length.
    param = length(m_end - m_start);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    AcGeVector3d d = m_end - m_start;
    double len = length(d);
    if (param < 0 || param > len)
        return Acad::eInvalidInput;
    // From (0,0,0) to (3,4,0) the length is 5, and parameter 2.5 gives t = 0.5 and the point
    // (1.5,2,0). A line of no length has the range 0 to 0, and t is set to 0 there to avoid
    // dividing by zero.
    double t = len > 0 ? param / len : 0;
    point = m_start + AcGeVector3d(d.x * t, d.y * t, d.z * t);
    return Acad::eOk;
}

// Each parenthesised list is one macro argument joined by comma operators, which run left to
// right, so the fields are filed in the order shown. Reordering one list alone would swap the two
// points on reading.
DB_FILING(AcDbLine, AcDbCurve, (pFiler->readPoint3d(&m_start), pFiler->readPoint3d(&m_end)),
          (pFiler->writePoint3d(m_start), pFiler->writePoint3d(m_end)))

// ---- circle

ACRX_HOST_CONS_MEMBERS(AcDbCircle, AcDbCurve, "CIRCLE")

AcDbCircle::AcDbCircle() = default;
AcDbCircle::AcDbCircle(const AcGePoint3d& center, double radius) : m_center(center), m_radius(radius) {}

DB_FIELD_ES(AcDbCircle, AcGePoint3d, const AcGePoint3d&, center, setCenter, m_center)
DB_FIELD_ES(AcDbCircle, double, double, radius, setRadius, m_radius)

bool AcDbCircle::isClosed() const { return true; }

Acad::ErrorStatus AcDbCircle::getStartParam(double& param) const
{
    // No field is read, as the range is the same for all circles, so there is no open check here.
    param = 0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getEndParam(double& param) const
{
    param = kTwoPi;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    // Both 0 and kTwoPi are accepted and give the same point, up to rounding. Angles outside are
    // refused, not wrapped round.
    if (param < 0 || param > kTwoPi)
        return Acad::eInvalidInput;
    point = onCircle(m_center, m_radius, param);
    return Acad::eOk;
}

DB_FILING(AcDbCircle, AcDbCurve, (pFiler->readPoint3d(&m_center), pFiler->readDouble(&m_radius)),
          (pFiler->writePoint3d(m_center), pFiler->writeDouble(m_radius)))

// ---- arc

ACRX_HOST_CONS_MEMBERS(AcDbArc, AcDbCurve, "ARC")

AcDbArc::AcDbArc() = default;
AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : m_center(center), m_radius(radius), m_startAngle(startAngle), m_endAngle(endAngle)
{
}

DB_FIELD_ES(AcDbArc, AcGePoint3d, const AcGePoint3d&, center, setCenter, m_center)
DB_FIELD_ES(AcDbArc, double, double, radius, setRadius, m_radius)
DB_FIELD_ES(AcDbArc, double, double, startAngle, setStartAngle, m_startAngle)
DB_FIELD_ES(AcDbArc, double, double, endAngle, setEndAngle, m_endAngle)

bool AcDbArc::isClosed() const { return false; }

Acad::ErrorStatus AcDbArc::getStartParam(double& param) const
{
    assertReadEnabled();
    param = m_startAngle;
    return Acad::eOk;
}

// The sweep is counter-clockwise, above 0 and at most a full turn.
Acad::ErrorStatus AcDbArc::getEndParam(double& param) const
{
    assertReadEnabled();
    // From 350 to 10 degrees the difference is -340; fmod keeps the sign, and adding a turn gives
    // 20, so the end parameter is 370 degrees. Equal angles give 0 and become a full turn.
    double sweep = fmod(m_endAngle - m_startAngle, kTwoPi);
    if (sweep <= 0)
        sweep += kTwoPi;
    param = m_startAngle + sweep;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getPointAtParam(double param, AcGePoint3d& point) const
{
    double end = 0;
    getEndParam(end);
    // The parameter is compared without wrapping: on an arc from 350 to 10 degrees, the end point
    // is reached with 370, and 10 is refused.
    if (param < m_startAngle || param > end)
        return Acad::eInvalidInput;
    point = onCircle(m_center, m_radius, param);
    return Acad::eOk;
}

DB_FILING(AcDbArc, AcDbCurve,
          (pFiler->readPoint3d(&m_center), pFiler->readDouble(&m_radius), hostcore::readAngle(pFiler, &m_startAngle),
           hostcore::readAngle(pFiler, &m_endAngle)),
          (pFiler->writePoint3d(m_center), pFiler->writeDouble(m_radius), pFiler->writeDouble(m_startAngle),
           pFiler->writeDouble(m_endAngle)))

// ---- point

ACRX_HOST_CONS_MEMBERS(AcDbPoint, AcDbEntity, "POINT")

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) : m_position(position) {}

DB_FIELD_ES(AcDbPoint, AcGePoint3d, const AcGePoint3d&, position, setPosition, m_position)

DB_FILING(AcDbPoint, AcDbEntity, pFiler->readPoint3d(&m_position), pFiler->writePoint3d(m_position))

// ---- text

ACRX_HOST_CONS_MEMBERS(AcDbText, AcDbEntity, "TEXT")

AcDbText::AcDbText() = default;
// A null text becomes an empty one, since a std::string must not be built from a null pointer.
AcDbText::AcDbText(const AcGePoint3d& position, const char* text, double height, double rotation)
    : m_position(position), m_height(height), m_rotation(rotation), m_text(text ? text : "")
{
}

DB_FIELD_ES(AcDbText, AcGePoint3d, const AcGePoint3d&, position, setPosition, m_position)
DB_FIELD_ES(AcDbText, double, double, height, setHeight, m_height)
DB_FIELD_ES(AcDbText, double, double, rotation, setRotation, m_rotation)

char* AcDbText::textString() const
{
    assertReadEnabled();
    // A copy that the caller has to free with acutDelString; it stays valid when the entity
    // changes or is closed.
    return acutNewString(m_text.c_str());
}

Acad::ErrorStatus AcDbText::setTextString(const char* text)
{
    assertWriteEnabled();
    m_text = text ? text : "";
    return Acad::eOk;
}

DB_FILING(AcDbText, AcDbEntity,
          (pFiler->readPoint3d(&m_position), pFiler->readDouble(&m_height), hostcore::readAngle(pFiler, &m_rotation),
           hostcore::readText(pFiler, m_text)),
          (pFiler->writePoint3d(m_position), pFiler->writeDouble(m_height), pFiler->writeDouble(m_rotation),
           pFiler->writeString(m_text.c_str())))

// ---- DXF filing

using hostcore::readDxfGroups;

namespace {

AcGePoint3d pointOf(const resbuf& rb) { return hostcore::point3d(rb); }

}  // namespace

// Layer by name; the colour only when it is not ByLayer; 67 marks an
// entity of paper space.
Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* pFiler)
{
    Acad::ErrorStatus es = AcDbObject::dxfInFields(pFiler);
    if (es != Acad::eOk)
        return es;
    if (!pFiler->atSubclassData("AcDbEntity"))
        return pFiler->filerStatus();
    // The layer name is turned into an id by DxfMemFiler. With another kind of filer mem is null,
    // and the layer is left as it was.
    auto* mem = dynamic_cast<DxfMemFiler*>(pFiler);
    return readDxfGroups(pFiler, [&](const resbuf& rb) {
        if (rb.restype == AcDb::kDxfLayerName && mem)
            m_layer = mem->layerNamed(rb.resval.rstring);
        else if (rb.restype == AcDb::kDxfColor && m_color.setColorIndex((Adesk::UInt16)rb.resval.rint) != Acad::eOk)
            pFiler->setError(Acad::eInvalidDxfCode, "颜色号 %d 无效", rb.resval.rint);
    });
}

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    pFiler->writeItem(AcDb::kDxfSubclass, "AcDbEntity");
    const char* blockName = nullptr;
    // An owner that is missing or is no block record leaves blockName null, and the entity is then
    // written without group 67, like one of model space.
    if (auto* block = hostcore::peekObject<AcDbBlockTableRecord>(ownerId()))
        block->getName(blockName);
    if (blockName && hostcore::sameName(blockName, ACDB_PAPER_SPACE))
        pFiler->writeItem((AcDb::DxfCode)67, (Adesk::Int16)1);
    const char* layerName = nullptr;
    if (auto* layer = hostcore::peekObject<AcDbLayerTableRecord>(m_layer))
        layer->getName(layerName);
    // The layer group is written in any case, with "0" if the id leads to no record or the name is
    // empty.
    pFiler->writeItem(AcDb::kDxfLayerName, layerName && *layerName ? layerName : "0");
    if (m_color.colorIndex() != 256)
        pFiler->writeItem(AcDb::kDxfColor, (Adesk::Int16)m_color.colorIndex());
    return pFiler->filerStatus();
}

// TAKE handles one group, which it sees as rb; OUT writes the groups of the class after its
// marker. The base class goes first in both directions, so markers stand in the file from base to
// derived, the order in which they are looked for. A missing marker ends the read with the filer's
// own status and leaves the fields of the class unchanged.
#define DXF_ENTITY_FILING(CLASS, PARENT, MARKER, TAKE, OUT) \
    Acad::ErrorStatus CLASS::dxfInFields(AcDbDxfFiler* pFiler) \
    { \
        Acad::ErrorStatus es = PARENT::dxfInFields(pFiler); \
        if (es != Acad::eOk || !pFiler->atSubclassData(MARKER)) \
            return es != Acad::eOk ? es : pFiler->filerStatus(); \
        return readDxfGroups(pFiler, [&](const resbuf& rb) { TAKE; }); \
    } \
    Acad::ErrorStatus CLASS::dxfOutFields(AcDbDxfFiler* pFiler) const \
    { \
        Acad::ErrorStatus es = PARENT::dxfOutFields(pFiler); \
        if (es != Acad::eOk) \
            return es; \
        pFiler->writeItem(AcDb::kDxfSubclass, MARKER); \
        OUT; \
        return pFiler->filerStatus(); \
    }

// The preprocessor does not treat braces as grouping, so the switch may hold no comma outside
// parentheses, and the list of writes needs a pair of its own.
DXF_ENTITY_FILING(AcDbLine, AcDbCurve, "AcDbLine",
                  switch (rb.restype) {
                      case 10: m_start = pointOf(rb); break;
                      case 11: m_end = pointOf(rb); break;
                  },
                  (pFiler->writeItem((AcDb::DxfCode)10, m_start), pFiler->writeItem((AcDb::DxfCode)11, m_end)))

DXF_ENTITY_FILING(AcDbCircle, AcDbCurve, "AcDbCircle",
                  switch (rb.restype) {
                      case 10: m_center = pointOf(rb); break;
                      case 40: m_radius = rb.resval.rreal; break;
                  },
                  (pFiler->writeItem((AcDb::DxfCode)10, m_center), pFiler->writeItem((AcDb::DxfCode)40, m_radius)))

DXF_ENTITY_FILING(AcDbPoint, AcDbEntity, "AcDbPoint", if (rb.restype == 10) m_position = pointOf(rb),
                  pFiler->writeItem((AcDb::DxfCode)10, m_position))

// An arc files its circle first, under the circle's marker; its angles
// are degrees in the file.
Acad::ErrorStatus AcDbArc::dxfInFields(AcDbDxfFiler* pFiler)
{
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(pFiler);
    if (es != Acad::eOk)
        return es;
    // Both sections are read here and not through AcDbCircle, because the arc derives from
    // AcDbCurve and has its own centre and radius. They are looked for in the order dxfOutFields
    // writes them.
    if (pFiler->atSubclassData("AcDbCircle"))
        readDxfGroups(pFiler, [&](const resbuf& rb) {
            if (rb.restype == 10)
                m_center = pointOf(rb);
            else if (rb.restype == 40)
                m_radius = rb.resval.rreal;
        });
    if (pFiler->atSubclassData("AcDbArc"))
        readDxfGroups(pFiler, [&](const resbuf& rb) {
            // An end angle below the start, as in 350 to 10, needs no special case here, since
            // getEndParam adds the turn.
            if (rb.restype == 50)
                m_startAngle = hostcore::toRadians(rb.resval.rreal);
            else if (rb.restype == 51)
                m_endAngle = hostcore::toRadians(rb.resval.rreal);
        });
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    Acad::ErrorStatus es = AcDbCurve::dxfOutFields(pFiler);
    if (es != Acad::eOk)
        return es;
    pFiler->writeItem(AcDb::kDxfSubclass, "AcDbCircle");
    pFiler->writeItem((AcDb::DxfCode)10, m_center);
    pFiler->writeItem((AcDb::DxfCode)40, m_radius);
    // This second marker starts the arc's own section; dxfInFields takes groups 50 and 51 from
    // there.
    pFiler->writeItem(AcDb::kDxfSubclass, "AcDbArc");
    pFiler->writeItem((AcDb::DxfCode)50, hostcore::toDegrees(m_startAngle));
    pFiler->writeItem((AcDb::DxfCode)51, hostcore::toDegrees(m_endAngle));
    return pFiler->filerStatus();
}

// The text's groups end with a second marker of its class, as DXF has it.
DXF_ENTITY_FILING(AcDbText, AcDbEntity, "AcDbText",
                  switch (rb.restype) {
                      case 1: m_text = rb.resval.rstring; break;
                      case 10: m_position = pointOf(rb); break;
                      case 40: m_height = rb.resval.rreal; break;
                      // The group is written only for a rotation other than 0, and a file without
                      // it leaves m_rotation as it was. The write below uses a conditional
                      // expression because a comma expression cannot hold an if.
                      case 50: m_rotation = hostcore::toRadians(rb.resval.rreal); break;
                  },
                  (pFiler->writeItem((AcDb::DxfCode)10, m_position), pFiler->writeItem((AcDb::DxfCode)40, m_height),
                   pFiler->writeItem(AcDb::kDxfText, m_text.c_str()),
                   m_rotation != 0 ? pFiler->writeItem((AcDb::DxfCode)50, hostcore::toDegrees(m_rotation)) : Acad::eOk,
                   pFiler->writeItem(AcDb::kDxfSubclass, "AcDbText")))
