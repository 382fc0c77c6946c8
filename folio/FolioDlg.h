// folio's interface: the project manager panel, exported whole. hubbar
// compiles this same declaration, reserves the panel's room in its bar and
// runs folio's constructor and destructor on it.
#pragma once

#include <afxcmn.h>

#include <map>
#include <set>

#include "acdocman.h"
#include "aced.h"
#include "folioApi.h"
#include "standBar.h"

class CProject;

class FOLIO_API CFolioDlg : public CDialog {
public:
    explicit CFolioDlg(CWnd* pParent = nullptr);
    virtual ~CFolioDlg();

    // The window from folio's own template 200, whatever other module on the
    // resource chain holds a template of that number.
    BOOL Create(CWnd* pParentWnd);
    static CFolioDlg* getTheDlg();

    // Open-state synchronisation: one entry marked open or closed, and the
    // passes over every project (or one project item) against the lower-cased
    // paths of the drawings open in the host.
    void notify_dwgInOrOut(const char* fileName, bool bIn);
    void synchronFileStatus_acadDwg2ProjectDwg();
    void synchronFileStatus_acadDwg2ProjectDwg(std::set<CString>& openPaths, HTREEITEM hPrjItem);
    void synchronFileStatus_ProjectDwg2acadDwg();
    void synchronFileStatus_ProjectDwg2acadDwg(std::set<CString>& openPaths, HTREEITEM hPrjItem);

    // Attached to the host from construction to destruction.
    class FOLIO_API documentReactor : public AcApDocManagerReactor {
    public:
        documentReactor();
        ~documentReactor() override;
        void documentCreated(AcApDocument* pDocCreating) override;
        void documentDestroyed(const char* fileName) override;
    };
    class FOLIO_API editorReactor : public AcEditorReactor {
    public:
        editorReactor();
        ~editorReactor() override;
        void saveComplete(AcDbDatabase* pDwg, const char* pActualName) override;
    };

    CTreeCtrl m_prjTree;
    CImageList m_imageList;
    std::set<CProject*> m_prjSet;              // the open projects, owned
    std::map<UINT_PTR, UINT_PTR> m_prjMap;     // unused
    CStandBar m_toolBar;
    CImageList m_imageList2;                   // unused

protected:
    void showPrjOnTree(const CProject* pPrj);
    HTREEITEM getCurSelRootItem();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void onCmd1();
    afx_msg void onCmd2();
    afx_msg void onCmd3();
    afx_msg void onCmd4();
    afx_msg void onCmd5();
    afx_msg void onCmd6();
    afx_msg LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnRclickprjTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblclickprjTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void newProject();
    void openProject();
    void saveProject();
    void saveAllProject();
    void closeProject();
    void closeAllProject();

    void newDwgToPrj(HTREEITEM hFolderItem);
    void addDwgToPrj(HTREEITEM hFolderItem);
    void addDocToPrj(HTREEITEM hFolderItem);
    bool closeDwgOfPrj(HTREEITEM hItem);
    bool openDwgOfPrj(HTREEITEM hItem);
    bool openOrActiveDwgOfPrj(HTREEITEM hItem);
    bool openDocOfPrj(HTREEITEM hItem);
    bool removeDwgOrDocOfPrj(HTREEITEM hItem);
    bool swithOpenCloseDwgOfPrj(HTREEITEM hItem);

    void runMenuCommand(UINT nCmd, HTREEITEM hItem);
    void layoutTree();
    // The entry's path: project folder, category, entry name, and ".dwg"
    // when asked; false when it does not fit the 256 bytes.
    bool entryPath(HTREEITEM hEntry, char (&path)[256], bool bDwg) const;
    // True, after the "已经被打开" box, when an open project holds that file.
    bool refuseOpenAgain(const char* fullName) const;
    // Marks one entry open or closed: its image and its data (+ or - image).
    void markEntry(HTREEITEM hEntry, bool bOpen);

    static CFolioDlg* ms_pTheDlg;
    static documentReactor* ms_pDocReactor;
    static editorReactor* ms_pEditReactor;
};
