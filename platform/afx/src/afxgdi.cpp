// GDI wrappers.
#include "afximpl.h"

#include <unordered_map>

// Wraps GDI objects and device contexts in C++ objects that hold the raw handle. A GDI object
// filled by Attach, a load or a create call owns its handle and deletes it on destruction.
// FromHandle and SelectObject instead hand out borrowed wrappers, cached per handle and freed by
// DeleteTempMap or AfxDeleteTempDCs without touching the handle. Pointers to borrowed wrappers
// therefore must not be kept past that cleanup.
CGdiObject::~CGdiObject() { DeleteObject(); }

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    const CGdiObject* self = this;
    // Hides from the compiler that self is this, so it cannot assume a non-null pointer and drop
    // the test below. A call through a null pointer then yields a null handle.
    asm("" : "+r"(self));
    return self ? self->m_hObject : nullptr;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A null handle leaves the current object in place, so a failed load or create keeps the old
    // one.
    if (!hObject)
        return FALSE;
    DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    BOOL ok = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return ok;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, (LPCSTR)RT_BITMAP);
    return Attach(::LoadBitmapA(hInst, lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight));
}

// ---- borrowed wrappers: one per handle and type, freed at idle time

namespace {

template <class T>
struct Borrowed : T {
    // Detaching first leaves m_hObject null, so the base destructor finds nothing to delete.
    ~Borrowed() override { this->Detach(); }
};

template <class T>
std::unordered_map<HGDIOBJ, Borrowed<T>*>& borrowedMap()
{
    static std::unordered_map<HGDIOBJ, Borrowed<T>*> map;
    return map;
}

template <class T>
T* borrow(HGDIOBJ h)
{
    if (!h)
        return nullptr;
    // A new handle gets a null slot, filled through the reference. Each T has its own map, so one
    // handle may have both a CGdiObject and a CPen wrapper.
    Borrowed<T>*& p = borrowedMap<T>()[h];
    if (!p) {
        p = new Borrowed<T>;
        p->m_hObject = h;
    }
    return p;
}

template <class T>
void freeBorrowed()
{
    for (auto& e : borrowedMap<T>())
        delete e.second;
    borrowedMap<T>().clear();
}

template <class T>
T* selectBorrowed(HDC hDC, CGdiObject* pObject)
{
    // ::SelectObject returns the previously selected object, which the caller can use to select it
    // back.
    return borrow<T>(::SelectObject(hDC, pObject->GetSafeHandle()));
}

}  // namespace

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return borrow<CGdiObject>(hObject); }

void CGdiObject::DeleteTempMap()
{
    freeBorrowed<CGdiObject>();
    freeBorrowed<CPen>();
    freeBorrowed<CBrush>();
    freeBorrowed<CFont>();
    freeBorrowed<CBitmap>();
}

// ---- device contexts

namespace {
std::unordered_map<HDC, CDC*>& tempDCs()
{
    static std::unordered_map<HDC, CDC*> map;
    return map;
}
}

void AfxDeleteTempDCs()
{
    for (auto& e : tempDCs()) {
        // With no handle left, the wrapper's destructor cannot delete a DC that belongs to someone
        // else.
        e.second->m_hDC = nullptr;
        delete e.second;
    }
    tempDCs().clear();
}

CDC::~CDC()
{
    if (m_bOwned)
        DeleteDC();
}

HDC CDC::GetSafeHdc() const
{
    const CDC* self = this;
    asm("" : "+r"(self));
    return self ? self->m_hDC : nullptr;
}

CDC* CDC::FromHandle(HDC hDC)
{
    if (!hDC)
        return nullptr;
    CDC*& p = tempDCs()[hDC];
    if (!p) {
        p = new CDC;
        p->m_hDC = hDC;
    }
    return p;
}

BOOL CDC::Attach(HDC hDC)
{
    // Unlike CGdiObject::Attach, this refuses to replace a handle already held.
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = nullptr;
    m_bOwned = FALSE;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    HDC h = ::CreateCompatibleDC(pDC->GetSafeHdc());
    if (!h)
        return FALSE;
    m_hDC = h;
    m_bOwned = TRUE;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    BOOL ok = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_bOwned = FALSE;
    return ok;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) { return selectBorrowed<CGdiObject>(m_hDC, pObject); }
CPen* CDC::SelectObject(CPen* pPen) { return selectBorrowed<CPen>(m_hDC, pPen); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return selectBorrowed<CBrush>(m_hDC, pBrush); }
CFont* CDC::SelectObject(CFont* pFont) { return selectBorrowed<CFont>(m_hDC, pFont); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return selectBorrowed<CBitmap>(m_hDC, pBitmap); }

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old{};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CSize CDC::GetTextExtent(const char* lpsz, int nCount) const
{
    SIZE s{};
    ::GetTextExtentPoint32A(m_hDC, lpsz, nCount, &s);
    return CSize(s);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // ETO_OPAQUE with no text paints the rectangle in the background colour, so no brush is
    // needed.
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // For a 10 by 5 rectangle at 0,0 the top edge covers x 0 to 8 and the left edge y 0 to 3. The
    // right and bottom edges run full length, so the two shared corners take clrBottomRight.
    int w = r->right - r->left, h = r->bottom - r->top;
    CRect edge;
    edge.SetRect(r->left, r->top, r->left + w - 1, r->top + 1); FillSolidRect(&edge, clrTopLeft);
    edge.SetRect(r->left, r->top, r->left + 1, r->top + h - 1); FillSolidRect(&edge, clrTopLeft);
    edge.SetRect(r->left + w - 1, r->top, r->left + w, r->top + h); FillSolidRect(&edge, clrBottomRight);
    edge.SetRect(r->left, r->top + h - 1, r->left + w, r->top + h); FillSolidRect(&edge, clrBottomRight);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }
// EndPaint needs the same m_ps that BeginPaint filled. Clearing m_hDC leaves the base destructor
// nothing to delete.
CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); m_hDC = nullptr; }

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { m_hDC = ::GetDC(m_hWnd); }
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, m_hDC); m_hDC = nullptr; }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { m_hDC = ::GetWindowDC(m_hWnd); }
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, m_hDC); m_hDC = nullptr; }
