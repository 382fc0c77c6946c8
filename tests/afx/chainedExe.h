// The test executable's own resources reached only through the resource
// chain: the current resource module is afx.dll, which holds none of them.
#pragma once

#include <afxwin.h>

struct ChainedExe {
    AFX_EXTENSION_MODULE state{};
    CDynLinkLibrary* link;
    HINSTANCE saved = AfxGetResourceHandle();
    ChainedExe()
    {
        AfxInitExtensionModule(state, GetModuleHandleA(nullptr));
        link = new CDynLinkLibrary(state);
        AfxSetResourceHandle(GetModuleHandleA("afx.dll"));
    }
    ~ChainedExe()
    {
        AfxSetResourceHandle(saved);
        delete link;
    }
    ChainedExe(const ChainedExe&) = delete;
    ChainedExe& operator=(const ChainedExe&) = delete;
};
