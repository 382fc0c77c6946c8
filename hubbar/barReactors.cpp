#include "barReactors.h"

#include "ContrCenBar.h"
#include "hubbar.h"

namespace {

// The bar's window, or null while there is none.
CWnd* barWindow()
{
    CContrCenBar* bar = contrCenBar();
    return bar && bar->GetSafeHwnd() ? bar : nullptr;
}

void enableBar()
{
    if (CWnd* bar = barWindow())
        if (!bar->IsWindowEnabled())
            bar->EnableWindow(TRUE);
}

void disableBar()
{
    CWnd* bar = barWindow();
    if (!bar)
        return;
    // A disabled bar takes no keys: what the user types meanwhile goes to
    // the command line.
    HWND focus = ::GetFocus();
    bool focusInBar = focus && (focus == bar->m_hWnd || ::IsChild(bar->m_hWnd, focus));
    bar->EnableWindow(FALSE);
    if (focusInBar)
        if (CWnd* cmdLine = acedGetAcadDockCmdLine())
            cmdLine->SetFocus();
}

}  // namespace

barDocReactor::barDocReactor() { acDocManager->addReactor(this); }

barDocReactor::~barDocReactor() { acDocManager->removeReactor(this); }

void barDocReactor::documentCreated(AcApDocument*)
{
    if (barWindow() && acDocManager->documentCount() > 0)
        enableBar();
}

void barDocReactor::documentDestroyed(const char*)
{
    if (barWindow() && acDocManager->documentCount() <= 1)
        disableBar();
}

barEditorReactor::barEditorReactor() { acedEditor->addReactor(this); }

barEditorReactor::~barEditorReactor() { acedEditor->removeReactor(this); }

void barEditorReactor::commandWillStart(const char*) { disableBar(); }
void barEditorReactor::commandEnded(const char*) { enableBar(); }
void barEditorReactor::commandCancelled(const char*) { enableBar(); }
void barEditorReactor::commandFailed(const char*) { enableBar(); }
