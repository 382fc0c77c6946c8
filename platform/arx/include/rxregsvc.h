// The system registry, run-time dictionaries, the dynamic linker and the
// application entry protocol.
#pragma once

#include "rxobject.h"

namespace AcRx {
enum AppMsgCode {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kCfgMsg = 6,
    kEndMsg = 7,
    kQuitMsg = 8,
    kSaveMsg = 9,
    kDependencyMsg = 10,
    kNoDependencyMsg = 11,
    kOleUnloadAppMsg = 12,
    kPreQuitMsg = 13,
    kInitDialogMsg = 14,
    kEndDialogMsg = 15,
    kSuspendMsg = 16,
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
// Collated: in the order the entries were put in; sorted: by key.
enum DictIterType { kDictCollated = 0, kDictSorted = 1 };
}

class ARX_API AcRxDictionaryIterator : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxDictionaryIterator)
    virtual bool done() const = 0;
    virtual bool next() = 0;
    virtual AcRxObject* object() const = 0;
    virtual const char* key() const = 0;
};

// Keys are matched with case; entries keep the order they were put in.
class ARX_API AcRxDictionary : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxDictionary)
    virtual AcRxObject* at(const char* key) const = 0;
    // Returns the object the key held before, if any.
    virtual AcRxObject* atPut(const char* key, AcRxObject* pObject) = 0;
    virtual AcRxObject* remove(const char* key) = 0;
    virtual bool has(const char* key) const = 0;
    virtual uint32_t numEntries() const = 0;
    virtual AcRxDictionaryIterator* newIterator(AcRx::DictIterType type = AcRx::kDictCollated) const = 0;
};

ARX_API AcRxDictionary* acrxSysRegistry();
ARX_API AcRxDictionary* acrxClassDictionaryGet();
#define acrxClassDictionary acrxClassDictionaryGet()
// A new, empty run-time dictionary owned by the caller.
ARX_API AcRxDictionary* acrxNewDictionary();

class ARX_API AcRxDynamicLinker : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxDynamicLinker)
    // Loads a module with LoadLibrary and sends it kInitAppMsg; false when
    // Windows refuses the DLL or it has no acrxEntryPoint.
    virtual bool loadModule(const char* fileName, bool printit, bool asCmd = false) = 0;
    // Sends kUnloadAppMsg and frees the DLL; refused while the module has
    // not unlocked itself.
    virtual bool unloadModule(const char* fileName, bool printit, bool asCmd = false) = 0;
    virtual bool unlockApplication(void* appId) const = 0;
    virtual bool lockApplication(void* appId) const = 0;
    virtual bool isApplicationLocked(const char* name) const = 0;
    virtual bool registerAppMDIAware(void* appId) const = 0;
    virtual bool isAppMDIAware(const char* name) const = 0;
    virtual bool isLoaded(const char* name) const = 0;
};

#define acrxDynamicLinker (static_cast<AcRxDynamicLinker*>(acrxSysRegistry()->at("DynamicLinker")))

ARX_API bool acrxLoadModule(const char* moduleName, bool printit, bool asCmd = false);
ARX_API bool acrxUnloadModule(const char* moduleName, bool asCmd = false);

// Every module exports these two, undecorated.
extern "C" __declspec(dllexport) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
extern "C" __declspec(dllexport) int acrxGetApiVersion();
