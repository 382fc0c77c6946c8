#include "dwgFuc.h"

#include <afxdisp.h>

#include "AutoCloseMsgDlg.h"
#include "acdocman.h"
#include "aced.h"

namespace {

const DISPID kDispDocuments = 0x20;
const DISPID kDispOpen = 0x60020005;

}  // namespace

bool isAcadBusy()
{
    try {
        AcApDocument* pDoc = acDocManager->curDocument();
        if (!pDoc)
            return true;
        if (!pDoc->isQuiescent()) {
            autoCloseMsgBox("提示", "其他AutoCAd命令正在执行，需要先完成", MB_OK, MB_ICONHAND, 2, true);
            return true;
        }
        return false;
    } catch (...) {
        return true;
    }
}

bool openDwgByAutomation(const char* path)
{
    COleDispatchDriver app, docs, doc;
    try {
        CWinApp* pApp = acedGetAcadWinApp();
        LPDISPATCH pDisp = pApp ? pApp->GetIDispatch(TRUE) : nullptr;
        if (!pDisp)
            return false;
        app.AttachDispatch(pDisp);
        LPDISPATCH pDocs = nullptr;
        app.GetProperty(kDispDocuments, VT_DISPATCH, &pDocs);
        docs.AttachDispatch(pDocs);
        VARIANT readOnly;
        VariantInit(&readOnly);
        readOnly.vt = VT_BOOL;
        readOnly.boolVal = VARIANT_FALSE;
        static const BYTE kParams[] = VTS_BSTR VTS_VARIANT;
        LPDISPATCH pDoc = nullptr;
        docs.InvokeHelper(kDispOpen, DISPATCH_METHOD, VT_DISPATCH, &pDoc, kParams, path, &readOnly);
        doc.AttachDispatch(pDoc);
        return pDoc != nullptr;
    } catch (COleDispatchException* e) {
        e->ReportError(MB_OK);
        e->Delete();
        return false;
    } catch (CException* e) {
        e->Delete();
        return false;
    } catch (...) {
        return false;
    }
}
