// The common controls: image lists and the tree view.
#include "afximpl.h"

#include <afxcmn.h>

#include <string.h>

#include <algorithm>
#include <vector>

// Wraps image list handles and the tree view and toolbar controls in objects. An image list object
// owns its handle and destroys it unless Detach gives it up, while lists obtained from a control
// come back through a map of temporary objects. The tree methods fill an item structure whose mask
// names the fields that count, then pass it to the control. A toolbar is told its button structure
// size at creation, before bitmaps or strings are added.
IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

// ---- image lists

static AfxTempMap<CImageList, HIMAGELIST, &CImageList::m_hImageList> s_tempImageLists;

CImageList::~CImageList() { DeleteImageList(); }

HIMAGELIST CImageList::GetSafeHandle() const
{
    const CImageList* self = this;
    // The compiler may assume that this is never null and drop the test below. The empty asm makes
    // the value unknown to it, so a null object yields a null handle.
    asm("" : "+r"(self));
    return self ? self->m_hImageList : nullptr;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList) { return s_tempImageLists.fromHandle(hImageList); }
// Pointers obtained from FromHandle, GetImageList or SetImageList are not to be kept past this
// call.
void CImageList::DeleteTempMap() { s_tempImageLists.clear(); }

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(lpszBitmapID))
        return FALSE;
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    // Also guards the division below. A bitmap 64 pixels wide with cx 16 makes a list with room
    // for 4 images, each as high as the bitmap.
    if (cx <= 0 || bm.bmWidth < cx)
        return FALSE;
    // A device-dependent copy at full colour, so that the mask is made from
    // the pixels as drawn whatever the bitmap's own depth.
    if (!Create(cx, bm.bmHeight, ILC_COLOR24 | ILC_MASK, bm.bmWidth / cx, nGrow))
        return FALSE;
    // The list copies the pixels, so the bitmap can go when this method returns. On failure the
    // empty list is deleted rather than left attached.
    if (ImageList_AddMasked(m_hImageList, bitmap, crMask) < 0) {
        DeleteImageList();
        return FALSE;
    }
    return TRUE;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // A failed ImageList_Create arrives here as null and leaves the list already held untouched.
    if (!hImageList)
        return FALSE;
    DeleteImageList();
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    // Ownership passes to the caller; the destructor then finds nothing to destroy.
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    BOOL ok = ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return ok;
}

// ---- tree view

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA tvis{};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    // The cast only fits the structure's type; the control reads the text on insertion and does
    // not write to it.
    tvis.item.pszText = (LPSTR)lpszItem;
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0,
                      hParent, hInsertAfter);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEMA item{};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    // This is the item's children flag, which an application can set before it has inserted any
    // child.
    return GetItem(&item) && item.cChildren != 0;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO hti{};
    hti.pt = pt;
    HTREEITEM h = HitTest(&hti);
    if (pFlags)
        *pFlags = hti.flags;
    return h;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    // The message takes the item in the rectangle it fills.
    *(HTREEITEM*)lpRect = hItem;
    // FALSE when the item is not visible, for instance under a collapsed parent. The rectangle
    // then still holds the handle written above, so callers must check the result before using it.
    return (BOOL)SendMessage(TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
}

// The control says nothing of a text's length, and a text longer than the
// buffer comes back cut, or whole bytes with no terminator: a buffer the
// text does not fill with two bytes to spare is read again twice as large.
static const int kMaxItemText = 1 << 20;

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    char small[MAX_PATH * 2];
    std::vector<char> large;
    char* buf = small;
    // The first buffer is 520 bytes. A text of 600 characters fills it, is read again into 1040
    // bytes and returned whole.
    int size = (int)sizeof small;
    for (;;) {
        TVITEMA item{};
        item.hItem = hItem;
        item.mask = TVIF_TEXT;
        item.pszText = buf;
        item.cchTextMax = size;
        buf[0] = 0;
        buf[size - 1] = 0;
        // A failed read gives an empty string, which callers cannot tell from an item without
        // text.
        if (!GetItem(&item))
            return CString();
        // The control may hand back a pointer of its own.
        const char* text = item.pszText ? item.pszText : buf;
        if (text != buf)
            return CString(text);
        int n = (int)strnlen(buf, size);
        if (n < size - 2)
            return CString(buf, n);
        // Doubling from 520 first passes the limit at 1064960 bytes; a text that fills even that
        // buffer is returned cut.
        if (size >= kMaxItemText)
            return CString(buf, std::min(n, size - 1));
        size *= 2;
        large.assign(size, 0);
        // Taken again after each assign, which may have moved the storage.
        buf = large.data();
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCSTR lpszItem)
{
    TVITEMA item{};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    item.pszText = (LPSTR)lpszItem;
    return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMA item{};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    // 0 means either a failed read or an item whose data is 0.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMA item{};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMA item{};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    // On failure both references keep the values the caller had in them.
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEMA item{};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEMA item{};
    item.hItem = hItem;
    item.mask = TVIF_STATE;
    item.state = nState;
    // Bits outside the mask keep their value: TVIS_BOLD in both arguments makes the item bold, and
    // state 0 with the same mask undoes it.
    item.stateMask = nStateMask;
    return SetItem(&item);
}

CImageList* CTreeCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TVM_GETIMAGELIST, nImageList));
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageList)
{
    // Returns the list used before, null if there was none. The tree view does not destroy its
    // image lists, so the caller's object must outlive its use by the control. A null pImageList
    // sends a null handle, which removes the list.
    return CImageList::FromHandle(
        (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, nImageList, (LPARAM)pImageList->GetSafeHandle()));
}

// ---- toolbar

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(TOOLBARCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The control needs this size to know which version of the structure it gets, and it must
    // arrive before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID)
{
    TBADDBITMAP tbab;
    // The bitmap may lie in another module than the program, so the module that holds it is looked
    // up first.
    tbab.hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nBitmapID), (LPCSTR)RT_BITMAP);
    tbab.nID = nBitmapID;
    return (int)SendMessage(TB_ADDBITMAP, nNumButtons, (LPARAM)&tbab);
}

int CToolBarCtrl::AddString(UINT nStringID)
{
    CString text;
    if (!text.LoadString(nStringID))
        return -1;
    // The control takes a run of strings: this one, then an empty one.
    text += '\0';
    // "Open" goes out as its four letters and two zeros: the one appended above and the string's
    // own terminator.
    return AddStrings(text);
}

CSize CToolBarCtrl::GetButtonSize() const
{
    DWORD size = (DWORD)SendMessage(TB_GETBUTTONSIZE);
    // The width is in the low word and the height in the high word: 0x00160017 is 23 by 22.
    return CSize(LOWORD(size), HIWORD(size));
}
