// The project manager panel: a toolbar above a tree of the open projects.
#include "FolioDlg.h"

#include "Project.h"
#include "acui.h"
#include "resource.h"

CFolioDlg* CFolioDlg::ms_pTheDlg = nullptr;
CFolioDlg::documentReactor* CFolioDlg::ms_pDocReactor = nullptr;
CFolioDlg::editorReactor* CFolioDlg::ms_pEditReactor = nullptr;

namespace {

// Text, image, selected image and item data, always set together.
const UINT kItemMask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;

enum TreeImage { kImgProject = 1, kImgModels = 2, kImgDrawings = 3, kImgDocuments = 4,
                 kImgModel = 5, kImgDrawing = 7, kImgDocument = 9 };
const int kDocumentsKind = 8;

// The popup of menus 273 and 276 for each category kind; -1: no menu.
const int kPopupByKind[] = { -1, 0, 1, 3, 4, 5, 2, 6, 7 };

int popupOfKind(DWORD_PTR kind) { return kind < sizeof kPopupByKind / sizeof *kPopupByKind ? kPopupByKind[kind] : -1; }

// Loaded at the first right-click, kept until the module is unloaded.
CMenu s_projectMenu, s_categoryMenu, s_entryMenu;

const char* textOrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

BEGIN_MESSAGE_MAP(CFolioDlg, CDialog)
    ON_WM_CREATE()
    ON_COMMAND(IDS_NEW_PROJECT, onCmd1)
    ON_COMMAND(IDS_OPEN_PROJECT, onCmd2)
    ON_COMMAND(IDS_SAVE_PROJECT, onCmd3)
    ON_COMMAND(IDS_SAVE_ALL, onCmd4)
    ON_COMMAND(IDS_CLOSE_PROJECT, onCmd5)
    ON_COMMAND(IDS_CLOSE_ALL, onCmd6)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
    ON_WM_SIZE()
    ON_NOTIFY(NM_RCLICK, IDC_PRJ_TREE, OnRclickprjTree)
    ON_NOTIFY(NM_DBLCLK, IDC_PRJ_TREE, OnDblclickprjTree)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFolioDlg::CFolioDlg(CWnd* pParent) : CDialog(IDD_FOLIO_DLG, pParent) { ms_pTheDlg = this; }

CFolioDlg::~CFolioDlg()
{
    // Closing never writes: every change was written when it was made.
    for (CProject* pPrj : m_prjSet)
        delete pPrj;
    m_prjSet.clear();
    ms_pTheDlg = nullptr;
}

BOOL CFolioDlg::Create(CWnd* pParentWnd)
{
    // palette holds a template 200 too: folio's own resources are made
    // current, so the chain finds this module's template (and, during
    // OnInitDialog, its bitmaps) first.
    CAcModuleResourceOverride resources;
    return CDialog::Create(IDD_FOLIO_DLG, pParentWnd);
}

CFolioDlg* CFolioDlg::getTheDlg()
{
    ASSERT(ms_pTheDlg);
    return ms_pTheDlg;
}

BOOL CFolioDlg::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }

void CFolioDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PRJ_TREE, m_prjTree);
}

BOOL CFolioDlg::PreTranslateMessage(MSG* pMsg)
{
    // The panel is a page, not a dialog to end: Enter and Escape go nowhere.
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
        (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CFolioDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The panel's background is never painted over its toolbar and tree:
    // the flat toolbar is drawn once and would otherwise be erased by the
    // panel's next repaint.
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_toolBar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP, CRect(0, 0, 0, 0), this, 1, 6,
                     IDB_STAND_BAR, IDS_NEW_PROJECT);
    m_toolBar.SetButtonSize(CSize(16, 16));
    m_toolBar.AutoSize();
    layoutTree();

    m_imageList.Create(IDB_PRJ_TREE, 16, 11, RGB(255, 255, 255));
    m_prjTree.SetImageList(&m_imageList, TVSIL_NORMAL);
    m_prjTree.SetIndent(0);

    ms_pDocReactor = new documentReactor;
    ms_pEditReactor = new editorReactor;
    return TRUE;
}

int CFolioDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

void CFolioDlg::onCmd1() { newProject(); }
void CFolioDlg::onCmd2() { openProject(); }
void CFolioDlg::onCmd3() { saveAllProject(); }
void CFolioDlg::onCmd4() { saveAllProject(); }
void CFolioDlg::onCmd5() { closeProject(); }
void CFolioDlg::onCmd6() { closeAllProject(); }

LRESULT CFolioDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

void CFolioDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (!m_toolBar.m_hWnd || !m_prjTree.m_hWnd)
        return;
    m_toolBar.AutoSize();
    layoutTree();
}

// The tree takes the client area below the toolbar.
void CFolioDlg::layoutTree()
{
    CRect client, bar;
    GetClientRect(&client);
    if (m_toolBar.m_hWnd) {
        m_toolBar.GetWindowRect(&bar);
        client.top += bar.Height();
    }
    m_prjTree.MoveWindow(&client, TRUE);
}

void CFolioDlg::OnDestroy()
{
    CDialog::OnDestroy();
    if (ms_pDocReactor) {
        delete ms_pDocReactor;
        ms_pDocReactor = nullptr;
    }
    if (ms_pEditReactor) {
        delete ms_pEditReactor;
        ms_pEditReactor = nullptr;
    }
}

void CFolioDlg::showPrjOnTree(const CProject* pPrj)
{
    ASSERT(pPrj->getPrjName());
    // One repaint for the whole project, not one per item.
    m_prjTree.SetRedraw(FALSE);
    HTREEITEM hRoot = m_prjTree.InsertItem(kItemMask, textOrEmpty(pPrj->getPrjName()), kImgProject, kImgProject, 0, 0,
                                           (LPARAM)pPrj, TVI_ROOT, TVI_LAST);
    for (const auto& pFolder : pPrj->m_folders) {
        ASSERT(pFolder->m_folderName);
        int kind = pFolder->m_kind;
        int folderImage = kind == 1 || kind == 2 ? kImgModels : kind == kDocumentsKind ? kImgDocuments : kImgDrawings;
        int entryImage = kind == 1 || kind == 2 ? kImgModel : kind == kDocumentsKind ? kImgDocument : kImgDrawing;
        HTREEITEM hFolder = m_prjTree.InsertItem(kItemMask, textOrEmpty(pFolder->m_folderName.get()), folderImage,
                                                 folderImage, 0, 0, kind, hRoot, TVI_LAST);
        for (const auto& file : pFolder->m_files) {
            const char* pChar = file.get();
            ASSERT(pChar);
            // Shown from the file: closed until the synchronisation says otherwise.
            m_prjTree.InsertItem(kItemMask, textOrEmpty(pChar), entryImage, entryImage, 0, 0, -entryImage, hFolder,
                                 TVI_LAST);
        }
    }
    m_prjTree.Expand(hRoot, TVE_EXPAND);
    m_prjTree.SetRedraw(TRUE);
    m_prjTree.Invalidate();
}

void CFolioDlg::OnRclickprjTree(NMHDR*, LRESULT* pResult)
{
    if (!s_projectMenu.m_hMenu) {
        s_projectMenu.LoadMenu(IDR_MENU_PROJECT);
        s_categoryMenu.LoadMenu(IDR_MENU_CATEGORY);
        s_entryMenu.LoadMenu(IDR_MENU_ENTRY);
    }
    *pResult = 1;
    CPoint screen;
    GetCursorPos(&screen);
    CPoint inTree = screen;
    m_prjTree.ScreenToClient(&inTree);
    HTREEITEM hItem = m_prjTree.HitTest(inTree);

    CMenu* pPopup = nullptr;
    if (!hItem) {
        pPopup = s_projectMenu.GetSubMenu(1);
    } else if (HTREEITEM hParent = m_prjTree.GetParentItem(hItem); !hParent) {
        pPopup = s_projectMenu.GetSubMenu(0);
    } else if (!m_prjTree.GetParentItem(hParent)) {
        int popup = popupOfKind(m_prjTree.GetItemData(hItem));
        pPopup = popup < 0 ? nullptr : s_categoryMenu.GetSubMenu(popup);
    } else {
        int popup = popupOfKind(m_prjTree.GetItemData(hParent));
        pPopup = popup < 0 ? nullptr : s_entryMenu.GetSubMenu(popup);
    }
    if (!pPopup)
        return;
    if (hItem)
        m_prjTree.SelectItem(hItem);
    UINT nCmd = (UINT)pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD,
                                             screen.x, screen.y, this);
    runMenuCommand(nCmd, hItem);
}

// The context menus' commands, carried out as soon as one is chosen.
void CFolioDlg::runMenuCommand(UINT nCmd, HTREEITEM hItem)
{
    switch (nCmd) {
    case ID_NEW_PROJECT: newProject(); break;
    case ID_OPEN_PROJECT: openProject(); break;
    case ID_SAVE_PROJECT: saveProject(); break;
    case ID_CLOSE_PROJECT: closeProject(); break;
    case ID_SAVE_ALL: saveAllProject(); break;
    case ID_CLOSE_ALL: closeAllProject(); break;
    case ID_NEW_DWG: newDwgToPrj(hItem); break;
    case ID_ADD_DWG: addDwgToPrj(hItem); break;
    case ID_ADD_DOC: addDocToPrj(hItem); break;
    case ID_OPEN_CLOSE_DWG: swithOpenCloseDwgOfPrj(hItem); break;
    case ID_OPEN_DOC: openDocOfPrj(hItem); break;
    case ID_REMOVE_ENTRY: removeDwgOrDocOfPrj(hItem); break;
    default: break;   // dismissed
    }
}

void CFolioDlg::OnDblclickprjTree(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint pt;
    GetCursorPos(&pt);
    m_prjTree.ScreenToClient(&pt);
    HTREEITEM hItem = m_prjTree.HitTest(pt);
    HTREEITEM hFolder = hItem ? m_prjTree.GetParentItem(hItem) : nullptr;
    if (!hFolder || !m_prjTree.GetParentItem(hFolder))
        return;
    if (m_prjTree.GetItemData(hFolder) == kDocumentsKind)
        openDocOfPrj(hItem);
    else
        openOrActiveDwgOfPrj(hItem);
}

// ---- project operations

void CFolioDlg::newProject()
{
    // create asks through the new-project dialog and never replaces an
    // existing project file; a project still open under the new file's
    // name is refused as openProject refuses it.
    auto* pPrj = new CProject;
    if (!pPrj->create() || refuseOpenAgain(pPrj->m_fullName.get())) {
        delete pPrj;
        return;
    }
    m_prjSet.insert(pPrj);
    showPrjOnTree(pPrj);
}

void CFolioDlg::saveProject() { saveAllProject(); }

// Every change rewrites its project file when it is made, so there is
// never anything left to save.
void CFolioDlg::saveAllProject() {}

void CFolioDlg::closeProject()
{
    HTREEITEM hRoot = getCurSelRootItem();
    if (!hRoot)
        return;
    CProject* pPrj = (CProject*)m_prjTree.GetItemData(hRoot);
    ASSERT(pPrj);
    delete pPrj;
    m_prjSet.erase(pPrj);
    m_prjTree.DeleteItem(hRoot);
}

void CFolioDlg::closeAllProject()
{
    for (CProject* pPrj : m_prjSet)
        delete pPrj;
    m_prjSet.clear();
    m_prjTree.DeleteAllItems();
}

HTREEITEM CFolioDlg::getCurSelRootItem()
{
    HTREEITEM hItem = m_prjTree.GetSelectedItem();
    if (!hItem)
        return nullptr;
    while (HTREEITEM hParent = m_prjTree.GetParentItem(hItem))
        hItem = hParent;
    return hItem;
}
