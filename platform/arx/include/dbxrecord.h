// Xrecords: objects that hold whatever groups a program gives them, kept
// as they were read and written back in their order.
#pragma once

#include "dbmain.h"

#include <vector>

struct DxfRawGroup;

class ARX_API AcDbXrecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbXrecord)
    AcDbXrecord();
    ~AcDbXrecord() override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    std::vector<DxfRawGroup>* m_groups;
};
