// Proxies: objects and entities of classes the host does not know, read
// from a file and kept so that they are written back unchanged.
#pragma once

#include "dbents.h"

struct AcDbProxyData;

class ARX_API AcDbProxyObject : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbProxyObject)
    // The operations the original class allows on its proxies.
    enum ProxyFlags { kNoOperation = 0 };
    AcDbProxyObject();
    ~AcDbProxyObject() override;

    int proxyFlags() const;
    const char* originalClassName() const;
    const char* originalDxfName() const;
    const char* originalAppName() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

private:
    friend struct AcDbHostAccess;
    AcDbProxyData* m_data;
};

class ARX_API AcDbProxyEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbProxyEntity)
    AcDbProxyEntity();
    ~AcDbProxyEntity() override;

    int proxyFlags() const;
    const char* originalClassName() const;
    const char* originalDxfName() const;
    const char* originalAppName() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

private:
    friend struct AcDbHostAccess;
    AcDbProxyData* m_data;
};
