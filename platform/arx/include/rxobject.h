// The run-time object model: AcRxObject and the class tree of AcRxClass.
#pragma once

#include "arxdef.h"

class AcRxClass;
class AcRxObject;
typedef AcRxObject* (*AcRxPseudoConstructor)();

// The usual run-time members of a host class.
#define ACRX_DECLARE_MEMBERS(CLASS_NAME) \
    AcRxClass* isA() const override; \
    static AcRxClass* gpDesc; \
    static AcRxClass* desc(); \
    static CLASS_NAME* cast(const AcRxObject* inPtr) { \
        return (inPtr && inPtr->isKindOf(CLASS_NAME::desc())) ? (CLASS_NAME*)inPtr : nullptr; \
    } \
    static void rxInit();

class ARX_API AcRxObject {
public:
    virtual ~AcRxObject();
    virtual AcRxClass* isA() const;
    static AcRxClass* desc();
    static AcRxObject* cast(const AcRxObject* inPtr) { return const_cast<AcRxObject*>(inPtr); }
    bool isKindOf(const AcRxClass* aClass) const;
    virtual AcRxObject* clone() const;
    virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);

protected:
    AcRxObject();
};

class ARX_API AcRxClass : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxClass)
    ~AcRxClass() override;

    const char* name() const;
    const char* dxfName() const;
    const char* appName() const;
    AcRxClass* myParent() const;
    bool isDerivedFrom(const AcRxClass* other) const;
    AcRxObject* create() const;
    int getClassVersion(int& maintVer) const;
    int proxyFlags() const;
    AcRxPseudoConstructor constructor() const;

    struct Impl;
    explicit AcRxClass(Impl* impl);

private:
    Impl* m_impl;
};

// Makes a class and enters it in the class dictionary under its name; its
// parent is looked up there by name and must exist.
ARX_API AcRxClass* newAcRxClass(const char* className, const char* parentClassName, int dwgVer = 0,
                                int maintVer = 0, int proxyFlags = 0, AcRxPseudoConstructor pseudoConstructor = nullptr,
                                const char* dxfName = nullptr, const char* appName = nullptr);
// Takes the class out of the class dictionary and deletes it.
ARX_API void deleteAcRxClass(AcRxClass* pClassObj);
