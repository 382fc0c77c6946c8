// The editor: command stack, command-line I/O, window-message filters and
// the host's main frame.
#pragma once

#include "accmd.h"
#include "adslib.h"

class CFrameWnd;
class CWinApp;
class CWnd;

// A filter sees every message of the host's message loop, whatever the
// window, before it is handled; TRUE consumes it, FALSE lets it go on with
// whatever the filter changed in the record.
typedef BOOL (*AcedWindowMsgFilterFn)(MSG* pMsg);
ARX_API BOOL acedRegisterFilterWinMsg(const AcedWindowMsgFilterFn pfn);
ARX_API BOOL acedRemoveFilterWinMsg(const AcedWindowMsgFilterFn pfn);

// The host's main frame window, its docked command line and its
// application object (whose GetIDispatch is the automation interface).
ARX_API CFrameWnd* acedGetAcadFrame();
ARX_API CWnd* acedGetAcadDockCmdLine();
ARX_API CWinApp* acedGetAcadWinApp();

class AcDbDatabase;

// Editor events: a command starts, then ends, is cancelled (Escape) or fails
// (bad input), with its global name; a drawing was written, while the
// command that saved it is still in progress. Every callback does nothing
// unless overridden.
class ARX_API AcEditorReactor : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEditorReactor)
    virtual void commandWillStart(const char* cmdStr);
    virtual void commandEnded(const char* cmdStr);
    virtual void commandCancelled(const char* cmdStr);
    virtual void commandFailed(const char* cmdStr);
    virtual void saveComplete(AcDbDatabase* pDwg, const char* pActualName);
};

class ARX_API AcEditor : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEditor)
    virtual void addReactor(AcEditorReactor* newObj) = 0;
    virtual void removeReactor(AcEditorReactor* delObj) = 0;
};

#define acedEditor (static_cast<AcEditor*>(acrxSysRegistry()->at("AcEditor")))
