// Control bars: windows a frame docks at its sides or floats in a tool window.
#pragma once

#include "afxwnd.h"

// Sides a bar may dock at (EnableDocking).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L

// Where a bar is: docked at a side of its frame, or floating.
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F

struct CCreateContext;

// Registers (once) and names a window class of the framework's procedure.
AFX_API LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                   HICON hIcon = nullptr);

class AFX_API CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // The sides (CBRS_ALIGN_*) the bar may dock at; none: it only floats.
    void EnableDocking(DWORD dwDockStyle);
    BOOL CanDockAt(UINT nDockBarID) const;

    // AFX_IDW_DOCKBAR_LEFT, _RIGHT or _FLOAT; 0 before the frame took it.
    UINT GetDockBarID() const { return m_nDockBarID; }
    BOOL IsFloating() const { return m_nDockBarID == AFX_IDW_DOCKBAR_FLOAT; }
    // Shown (while it floats: its tool window shown).
    BOOL IsVisible() const;
    int GetDockedWidth() const { return m_nDockWidth; }
    CRect GetFloatingRect() const { return m_rectFloat; }
    // The tool window the bar floats in, null while docked.
    HWND GetFloatingFrame() const { return m_hWndFloat; }
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }

    // The frame calls it after the bar was shown, hidden, docked, floated
    // or given another width; nothing by default.
    virtual void OnBarStateChanged();

    DWORD m_dwDockStyle = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CFrameWnd* m_pDockSite = nullptr;
    UINT m_nDockBarID = 0;
    int m_nDockWidth = 0;
    CRect m_rectFloat;
    HWND m_hWndFloat = nullptr;
    UINT m_nLastDockBarID = AFX_IDW_DOCKBAR_RIGHT;   // where floating docks back to
    // SWP_FRAMECHANGED and SWP_SHOWWINDOW or SWP_HIDEWINDOW of a bar just
    // docked, made along with its place and size by the layout.
    UINT m_nDockPosFlags = 0;
    friend class CFrameWnd;
};
