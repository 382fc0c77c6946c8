// One variable of the store as a drawing keeps it: a database object with a
// name and 24 bytes, filed with the drawing.
#pragma once

#include "dbmain.h"
#include "varField.h"

class dbVarObject : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(dbVarObject)

    // Zero name and value until a filer fills them.
    dbVarObject();
    // The name cut to 19 characters; 24 bytes copied from the value.
    dbVarObject(const char* name, const void* value);
    ~dbVarObject() override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

    // Neither looks at the open state; both answer true.
    virtual bool getValue(void* value) const;
    virtual bool setValue(const void* value);

    char m_name[kVarNameSize];
    unsigned char m_value[kVarValueSize];
};

// Takes the class out of the host again (registered by dbVarObject::rxInit);
// the drawings' variable objects then become proxies.
void removeVarClass();
