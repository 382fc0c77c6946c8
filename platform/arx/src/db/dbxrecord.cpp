// Xrecords: every group of the record kept, as for proxies read from DXF.
#include "dbimpl.h"
#include "dbxrecord.h"

// Files an Xrecord as one flat list of raw groups: the object owns the vector from constructor to
// destructor, and both DWG and DXF filing read into and write from that same list through the
// kept-group helpers.
ACRX_HOST_CONS_MEMBERS(AcDbXrecord, AcDbObject, "XRECORD")

AcDbXrecord::AcDbXrecord() : m_groups(new std::vector<DxfRawGroup>) {}

AcDbXrecord::~AcDbXrecord() { delete m_groups; }

DB_FILING(AcDbXrecord, AcDbObject, hostcore::readKeptGroups(pFiler, *m_groups),
          hostcore::writeKeptGroups(pFiler, *m_groups))

Acad::ErrorStatus AcDbXrecord::dxfInFields(AcDbDxfFiler* pFiler)
{
    assertWriteEnabled();
    return hostcore::readKeptGroups(pFiler, this, *m_groups);
}

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* pFiler) const
{
    assertReadEnabled();
    hostcore::writeKeptGroups(pFiler, this, *m_groups);
    return pFiler->filerStatus();
}
