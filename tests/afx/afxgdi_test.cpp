// Device contexts, owner-drawn buttons and CArray: what the flat buttons of
// the palette rely on.
#include <gtest/gtest.h>

#include <afxtempl.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "harness.h"

namespace {

// Exercises device contexts, a self-drawing button and the array template on real windows and
// bitmaps. The drawing cases borrow the screen's DC, build a memory DC compatible with it and
// select the earlier objects back before they end. The button case subclasses a plain BUTTON and
// follows its paint request through the parent back to the C++ object, which logs the calls it
// gets. The array cases count on element types that show their lifetime or their value, so
// construction, destruction and growth can be checked from outside.
TEST(CDCTest, TheObjectSelectedBeforeStaysValidAcrossLaterSelects)
{
    HDC screen = GetDC(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(CDC::FromHandle(screen)));
    CBitmap first, second;
    first.CreateCompatibleBitmap(CDC::FromHandle(screen), 4, 4);
    second.CreateCompatibleBitmap(CDC::FromHandle(screen), 4, 4);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0)), blue(PS_SOLID, 1, RGB(0, 0, 255));

    CBitmap* original = dc.SelectObject(&first);
    CPen* originalPen = dc.SelectObject(&red);
    ASSERT_NE(original, nullptr);
    HGDIOBJ originalHandle = original->GetSafeHandle();
    // Later selects of either kind leave the first answers as they were.
    CBitmap* wasFirst = dc.SelectObject(&second);
    CPen* wasRed = dc.SelectObject(&blue);
    EXPECT_EQ(original->GetSafeHandle(), originalHandle);
    EXPECT_EQ(wasFirst->GetSafeHandle(), first.GetSafeHandle());
    EXPECT_EQ(wasRed->GetSafeHandle(), red.GetSafeHandle());
    EXPECT_NE(original, wasFirst);
    // Putting them back frees nothing that is not the wrapper's own.
    dc.SelectObject(original);
    dc.SelectObject(originalPen);
    // Deletes the temporary wrappers, so original and originalPen must not be used from here on;
    // the checks below go by raw handles.
    CGdiObject::DeleteTempMap();
    BITMAP info{};
    EXPECT_EQ(GetObjectA(first.GetSafeHandle(), sizeof info, &info), (int)sizeof info);
    EXPECT_EQ(GetObjectType(originalHandle), (DWORD)OBJ_BITMAP);
    ReleaseDC(nullptr, screen);
}

TEST(CDCTest, WindowOriginAndClipBox)
{
    HDC screen = GetDC(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(CDC::FromHandle(screen)));
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(CDC::FromHandle(screen), 20, 10);
    // A new memory DC holds a 1 by 1 bitmap, so without this select the clip box would not be 20
    // by 10.
    CBitmap* old = dc.SelectObject(&bitmap);
    // Logical (5, 3) now falls on device (0, 0), so the 20 by 10 bitmap spans 5 to 25 across and 3
    // to 13 down.
    dc.SetWindowOrg(5, 3);
    CRect clip;
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(5, 3, 25, 13));
    EXPECT_FALSE(dc.IsPrinting());
    dc.SelectObject(old);
    ReleaseDC(nullptr, screen);
}

// An owner-drawn button draws itself through the reflected WM_DRAWITEM, and
// binding it runs PreSubclassWindow first.
class CDrawnButton : public CButton {
public:
    std::vector<std::string> seen;

protected:
    // Logs whether the handle was already attached when the hook ran; the test expects "bound".
    void PreSubclassWindow() override
    {
        seen.push_back(m_hWnd ? "bound" : "no window");
        CButton::PreSubclassWindow();
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        seen.push_back(lpDIS->hwndItem == m_hWnd ? "draw" : "draw of another");
        CDC::FromHandle(lpDIS->hDC)->FillSolidRect(&lpDIS->rcItem, RGB(0, 128, 0));
    }
};

TEST(CButtonTest, AnOwnerDrawnButtonDrawsItselfThroughItsParent)
{
    // Has to be a CWnd: the system sends WM_DRAWITEM to the parent, which must hand it back to the
    // button.
    CWnd parent;
    parent.CreateEx(0, AfxWndClassName(), "drawn", WS_POPUP | WS_VISIBLE, 60, 700, 100, 50, nullptr, nullptr);
    HWND h = CreateWindowExA(0, "BUTTON", "x", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 5, 5, 40, 20, parent.m_hWnd,
                             (HMENU)7, nullptr, nullptr);
    CDrawnButton button;
    ASSERT_TRUE(button.SubclassWindow(h));
    EXPECT_EQ(button.seen, std::vector<std::string>{ "bound" });
    // RDW_UPDATENOW paints before the call returns, so the log and the pixel can be read without a
    // message loop.
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_GE(button.seen.size(), 2u);
    EXPECT_EQ(button.seen.back(), "draw");
    HDC dc = GetDC(h);
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 128, 0));
    ReleaseDC(h, dc);
    button.DestroyWindow();
    parent.DestroyWindow();
}

// Elements that cannot be copied are built in place and destroyed once.
struct Counted {
    static std::vector<std::string>& log()
    {
        static std::vector<std::string> l;
        return l;
    }
    Counted() : id(next()++) { log().push_back("make " + std::to_string(id)); }
    ~Counted() { log().push_back("drop " + std::to_string(id)); }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    static int& next()
    {
        static int n = 0;
        return n;
    }
    int id;
};

TEST(CArrayTest, ElementsAreBuiltInPlaceAndDestroyedOnce)
{
    Counted::log().clear();
    Counted::next() = 0;
    {
        CArray<Counted, Counted&> array;
        array.SetSize(3);
        ASSERT_EQ(array.GetSize(), 3);
        Counted* where = &array[0];
        array.SetSize(2);
        // Shrinking must not move the elements that stay, since Counted can be neither copied nor
        // assigned.
        EXPECT_EQ(&array[0], where);
        EXPECT_EQ(array[1].id, 1);
    }
    // SetSize(2) drops element 2 at once; the array's end then drops the rest from last to first.
    EXPECT_EQ(Counted::log(), (std::vector<std::string>{ "make 0", "make 1", "make 2", "drop 2", "drop 1", "drop 0" }));
}

TEST(CArrayTest, CopyableElementsGrowAndKeepTheirValues)
{
    CArray<std::string, const std::string&> array;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(array.Add(std::to_string(i)), i);
    ASSERT_EQ(array.GetSize(), 100);
    EXPECT_EQ(array[0], "0");
    EXPECT_EQ(array[99], "99");
    array.SetSize(120);
    EXPECT_EQ(array[119], "");
    array.RemoveAll();
    EXPECT_TRUE(array.IsEmpty());
}

}  // namespace
