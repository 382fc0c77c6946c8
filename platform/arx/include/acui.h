// Extension-module support for modules built on the application framework.
#pragma once

#include <afxwin.h>
#include "acdocman.h"
#include "adui.h"

// The host's user-interface library; a framework module initialises it once
// it has attached.
ARX_API void InitAcUiDLL();

class CAcExtensionModule {
public:
    CAcExtensionModule() = default;
    bool Attached() const { return m_bAttached; }
    HINSTANCE DefaultResourceInstance() const { return m_hDefaultResource; }
    HINSTANCE ModuleResourceInstance() const { return m_hModuleResource; }
    AFX_EXTENSION_MODULE& AfxExtensionModule() { return m_module; }

    // Puts the module on the framework's resource chain, once.
    BOOL AttachInstance(HINSTANCE hExtInst)
    {
        if (m_bAttached)
            return TRUE;
        m_bAttached = AfxInitExtensionModule(m_module, hExtInst) != FALSE;
        if (m_bAttached) {
            m_hDefaultResource = AfxGetResourceHandle();
            m_hModuleResource = hExtInst;
            new CDynLinkLibrary(m_module);
        }
        return m_bAttached;
    }

    void DetachInstance()
    {
        if (m_bAttached) {
            AfxTermExtensionModule(m_module);
            m_bAttached = false;
        }
    }

private:
    bool m_bAttached = false;
    AFX_EXTENSION_MODULE m_module;
    HINSTANCE m_hDefaultResource = nullptr;
    HINSTANCE m_hModuleResource = nullptr;
};

extern "C" IMAGE_DOS_HEADER __ImageBase;

// Makes a module's own resources current for the life of the object; with no
// argument, those of the module that constructs it.
class CAcModuleResourceOverride {
public:
    explicit CAcModuleResourceOverride(HINSTANCE hInst = nullptr)
    {
        acDocManager->pushResourceHandle(hInst ? hInst : (HINSTANCE)&__ImageBase);
    }
    ~CAcModuleResourceOverride() { acDocManager->popResourceHandle(); }
    CAcModuleResourceOverride(const CAcModuleResourceOverride&) = delete;
    CAcModuleResourceOverride& operator=(const CAcModuleResourceOverride&) = delete;
};

// The bar of the host's AutoCAD-style user-interface layer; it adds no
// handling of its own to the base bar here, and a derived bar may name
// either map as the base of its own.
class ARX_API CAcUiDockControlBar : public CAdUiDockControlBar {
    DECLARE_DYNAMIC(CAcUiDockControlBar)
public:
    CAcUiDockControlBar();
    ~CAcUiDockControlBar() override;

protected:
    DECLARE_MESSAGE_MAP()
};
