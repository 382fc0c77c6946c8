// Device contexts and GDI objects. A wrapper made by FromHandle borrows its
// handle; one made by the program owns it and frees it once.
#pragma once

#include "afxobj.h"
#include "afxtypes.h"

// Gives pens, brushes, fonts, bitmaps and device contexts a C++ object around their raw handle.
// The inline Create methods hand a new Win32 handle to Attach, and the typed conversion operators
// cast the stored handle back for API calls. The inline drawing methods of CDC pass m_hDC to the
// GDI function of the same name, so a pen or font takes effect only after SelectObject has put it
// into that context.
class CWnd;

class AFX_API CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    // A borrowed wrapper of the handle that lives until the next idle time.
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    // Frees the borrowed wrappers of every type (at idle time).
    static void DeleteTempMap();
    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const;   // null for a null wrapper
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    operator HGDIOBJ() const { return m_hObject; }
};

class AFX_API CPen : public CGdiObject {
public:
    CPen() = default;
    // A constructor cannot return the BOOL of CreatePen; where failure matters, build an empty pen
    // and call CreatePen on it.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
    operator HPEN() const { return (HPEN)m_hObject; }
};

class AFX_API CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    operator HBRUSH() const { return (HBRUSH)m_hObject; }
};

class AFX_API CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* lpLogFont) { return Attach(::CreateFontIndirectA(lpLogFont)); }
    operator HFONT() const { return (HFONT)m_hObject; }
};

class AFX_API CBitmap : public CGdiObject {
public:
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCSTR lpszResourceName);
    // The word class in the parameter also declares CDC, which is defined only further down.
    BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const { return ::GetObjectA(m_hObject, sizeof(BITMAP), pBitMap); }
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
};

class AFX_API CDC : public CObject {
public:
    CDC() = default;
    ~CDC() override;
    HDC m_hDC = nullptr;
    // The inline methods below, GetDeviceCaps included, go through m_hDC and not through this
    // handle.
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    static CDC* FromHandle(HDC hDC);
    BOOL IsPrinting() const { return m_bPrinting; }
    HDC GetSafeHdc() const;   // null for a null wrapper
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    // Works on raw handles and returns the previous one. Select that back before deleting the new
    // object, as GDI objects must not be deleted while selected.
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
    // The object selected before, as a borrowed wrapper of its own type that
    // stays valid across later selects until the next idle time.
    CGdiObject* SelectObject(CGdiObject* pObject);
    // One overload per type, so the previous object comes back as the same type and can be passed
    // to SelectObject again without a cast.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    CPoint SetWindowOrg(int x, int y);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle()); }
    // Drawn by XOR: a second call with the same rectangle removes it.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    // DST_BITMAP is added here, so nFlags need only carry the DSS_ state. The brush matters only
    // with DSS_MONO.
    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr) {
        return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)hBitmap, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_BITMAP);
    }
    int SetBkMode(int nMode) { return ::SetBkMode(m_hDC, nMode); }
    COLORREF SetTextColor(COLORREF cr) { return ::SetTextColor(m_hDC, cr); }
    COLORREF SetBkColor(COLORREF cr) { return ::SetBkColor(m_hDC, cr); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }
    CSize GetTextExtent(const char* lpsz, int nCount) const;
    BOOL TextOut(int x, int y, const char* lpsz, int nCount) { return ::TextOutA(m_hDC, x, y, lpsz, nCount); }
    int DrawText(const char* lpsz, int nCount, LPRECT lpRect, UINT nFormat) { return ::DrawTextA(m_hDC, lpsz, nCount, lpRect, nFormat); }
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillRect(LPCRECT lpRect, HBRUSH hBrush) { ::FillRect(m_hDC, lpRect, hBrush); }
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // GetSafeHdc turns a null pSrcDC into a null handle, which suits raster operations that read
    // no source, such as PATCOPY.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
    }
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    // Outlined with the current pen and filled with the current brush; right and bottom are
    // excluded, so 0, 0, 10, 10 ends at pixel 9.
    BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the number SaveDC returned, or a negative one counted back from the current state: -1
    // undoes the latest SaveDC.
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }

protected:
    BOOL m_bOwned = FALSE;   // made by CreateCompatibleDC: deleted with the wrapper
};

class AFX_API CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;
protected:
    HWND m_hWnd;
};

class AFX_API CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;
protected:
    // Kept beside m_hDC because the Win32 ReleaseDC needs the window as well as the context.
    HWND m_hWnd;
};

class AFX_API CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;
protected:
    HWND m_hWnd;
};
