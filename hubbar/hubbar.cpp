// hubbar's initialisation and unloading, and the making and deletion of the
// bar and its reactors.
#include "hubbar.h"

#include "ContrCenBar.h"
#include "aced.h"
#include "barReactors.h"
#include "frame.h"
#include "msgFilters.h"

namespace {

CContrCenBar* g_bar = nullptr;
barDocReactor* g_docReactor = nullptr;
barEditorReactor* g_editorReactor = nullptr;

}  // namespace

CContrCenBar* contrCenBar() { return g_bar; }

void toggleContrCenBar()
{
    CContrCenBar* bar = contrCenBar();
    if (!bar)
        return;
    try {
        CFrameWnd* frame = acedGetAcadFrame();
        if (!frame)
            return;
        BOOL show = !bar->IsWindowVisible();
        // The gallery hears false before the bar is shown as well as hidden.
        bar->notifyGallery(false);
        frame->ShowControlBar(bar, show, FALSE);
    } catch (...) {
    }
}

void createContrCenBar()
{
    // One bar for the module, however often its initialisation runs.
    if (g_bar || g_docReactor || g_editorReactor)
        return;
    // The bar's template and bitmap, and whatever the pages load without
    // making their own module current, are looked for in hubbar first.
    CAcModuleResourceOverride resources(_hdllInstance);
    g_bar = new CContrCenBar;
    if (!g_bar->Create(acedGetAcadFrame(), "kestrovane工具箱")) {
        delete g_bar;
        g_bar = nullptr;
    }
    g_docReactor = new barDocReactor;
    g_editorReactor = new barEditorReactor;
}

void destroyContrCenBar()
{
    delete g_editorReactor;
    g_editorReactor = nullptr;
    delete g_docReactor;
    g_docReactor = nullptr;
    if (g_bar) {
        g_bar->DestroyWindow();
        delete g_bar;
        g_bar = nullptr;
    }
}

void initModule()
{
    createContrCenBar();
    if (!acedRegisterFilterWinMsg(MouseOrthoFilter))
        acutPrintf("register MouseOrthoFilter failed");
    if (!acedRegisterFilterWinMsg(tabFilter))
        acutPrintf("register tabFilter failed");
}

void unloadModule()
{
    destroyContrCenBar();
    acedRemoveFilterWinMsg(tabFilter);
    acedRemoveFilterWinMsg(MouseOrthoFilter);
}
