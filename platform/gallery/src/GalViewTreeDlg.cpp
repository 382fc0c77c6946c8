#include "GalViewTreeDlg.h"

#include <commctrl.h>

namespace {

const int kTreeId = 100;

// The page's frame, built here rather than kept as a resource.
struct PageTemplate {
    DLGTEMPLATE dlg;
    WORD menu, windowClass, title;
};

struct Category {
    const char* name;
    const char* items[4];
};

const Category kCategories[] = {
    { "门窗", { "单开门", "双开门", "推拉窗", nullptr } },
    { "家具", { "办公桌", "椅子", "书柜", nullptr } },
    { "卫浴", { "洗手盆", "坐便器", nullptr } },
    { "植物", { "乔木", "灌木", nullptr } },
};

HTREEITEM insert(HWND tree, HTREEITEM parent, const char* text)
{
    TVINSERTSTRUCTA ins{};
    ins.hParent = parent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = const_cast<char*>(text);
    return (HTREEITEM)::SendMessageA(tree, TVM_INSERTITEMA, 0, (LPARAM)&ins);
}

}  // namespace

BEGIN_MESSAGE_MAP(CGalViewTreeDlg, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CGalViewTreeDlg::CGalViewTreeDlg(CWnd* pParent) : CDialog()
{
    m_pParentWnd = pParent;
}

CGalViewTreeDlg::~CGalViewTreeDlg() = default;

BOOL CGalViewTreeDlg::Create(CWnd* pParent)
{
    alignas(4) static const PageTemplate tmpl = { { WS_CHILD | DS_CONTROL, 0, 0, 0, 0, 160, 200 }, 0, 0, 0 };
    return CreateIndirect(&tmpl.dlg, pParent);
}

BOOL CGalViewTreeDlg::OnInitDialog()
{
    LOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfCharSet = GB2312_CHARSET;
    lstrcpyA(lf.lfFaceName, "WenQuanYi Zen Hei Sharp");
    m_font.CreateFontIndirect(&lf);

    RECT rc;
    GetClientRect(&rc);
    m_tree = ::CreateWindowExA(0, WC_TREEVIEWA, "",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                   TVS_SHOWSELALWAYS,
                               0, 0, rc.right, rc.bottom, m_hWnd, (HMENU)(UINT_PTR)kTreeId, nullptr, nullptr);
    if (!m_tree)
        return TRUE;
    if (m_font.GetSafeHandle())
        ::SendMessageA(m_tree, WM_SETFONT, (WPARAM)(HFONT)m_font, FALSE);
    ::SendMessageA(m_tree, WM_SETREDRAW, FALSE, 0);
    HTREEITEM root = insert(m_tree, TVI_ROOT, "图库");
    for (const Category& c : kCategories) {
        HTREEITEM cat = insert(m_tree, root, c.name);
        for (const char* const* item = c.items; *item; ++item)
            insert(m_tree, cat, *item);
    }
    ::SendMessageA(m_tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)root);
    ::SendMessageA(m_tree, WM_SETREDRAW, TRUE, 0);
    return TRUE;
}

void CGalViewTreeDlg::OnSize(UINT, int cx, int cy)
{
    if (m_tree)
        ::MoveWindow(m_tree, 0, 0, cx, cy, TRUE);
}

void CGalViewTreeDlg::parentCall_youWillShow(bool bShow) { m_youWillShow.push_back(bShow); }
