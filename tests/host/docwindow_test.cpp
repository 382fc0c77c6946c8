// The drawing view: it shows the entities of model space, fitted to the
// drawing's extents when the drawing opens, and maps the mouse to drawing
// points.
#include "viewtest.h"

#include "dbsymtb.h"

namespace {

// What the view shows at a pixel, once it has painted.
COLORREF pixelAt(HWND view, POINT p)
{
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(view);
    COLORREF c = GetPixel(dc, p.x, p.y);
    ReleaseDC(view, dc);
    return c;
}

// Any pixel of the colour within two pixels of p (lines fall on whole
// pixels a little apart from the exact point).
bool shows(HWND view, POINT p, bool (*match)(COLORREF))
{
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(view);
    bool found = false;
    for (int dy = -2; dy <= 2 && !found; ++dy)
        for (int dx = -2; dx <= 2 && !found; ++dx)
            found = match(GetPixel(dc, p.x + dx, p.y + dy));
    ReleaseDC(view, dc);
    return found;
}

bool white(COLORREF c) { return c == RGB(255, 255, 255); }
bool red(COLORREF c) { return c == RGB(255, 0, 0); }
bool blue(COLORREF c) { return c == RGB(0, 0, 255); }

class DocWindow : public HostTest {};

}  // namespace

TEST_F(DocWindow, AnOpenedDrawingFillsTheViewAndEachKindIsDrawn)
{
    std::string path = harness::freshDir("docwindow") + "\\plan.dwg";
    auto* circle = new AcDbCircle(AcGePoint3d(200, 150, 0), 30);
    circle->setColorIndex(1);
    ASSERT_NO_FATAL_FAILURE(writeDrawingFile(
        path, { new AcDbLine(AcGePoint3d(100, 100, 0), AcGePoint3d(300, 200, 0)), circle,
                new AcDbArc(AcGePoint3d(150, 120, 0), 20, 0, 3.14159265358979 / 2),
                new AcDbPoint(AcGePoint3d(280, 110, 0)),
                new AcDbText(AcGePoint3d(110, 180, 0), "平面图", 10) }));
    harness::command("OPEN " + path + "\n");
    AcApDocument* doc = acDocManager->curDocument();
    ASSERT_STREQ(doc->fileName(), path.c_str());
    HWND view = currentView();
    RECT client;
    GetClientRect(view, &client);

    // The extents (100,100)-(300,200) fill nine tenths of the view's
    // narrower side, centred.
    POINT lo = pixelOf(AcGePoint3d(100, 100, 0)), hi = pixelOf(AcGePoint3d(300, 200, 0));
    double scaleX = (hi.x - lo.x) / 200.0, scaleY = (lo.y - hi.y) / 100.0;
    EXPECT_NEAR(scaleX, scaleY, 0.02);
    EXPECT_NEAR(std::max(200 * scaleX / client.right, 100 * scaleY / client.bottom), 0.9, 0.01);
    EXPECT_NEAR((lo.x + hi.x) / 2.0, client.right / 2.0, 1);
    EXPECT_NEAR((lo.y + hi.y) / 2.0, client.bottom / 2.0, 1);

    // Mouse pixels map back to the drawing points under them.
    for (AcGePoint3d p : { AcGePoint3d(100, 100, 0), AcGePoint3d(217.5, 133.25, 0) }) {
        AcGePoint3d back = host::drawingPoint(doc, pixelOf(p));
        EXPECT_NEAR(back.x, p.x, 1 / scaleX);
        EXPECT_NEAR(back.y, p.y, 1 / scaleY);
    }

    EXPECT_TRUE(shows(view, pixelOf(AcGePoint3d(200, 150, 0)), white)) << "the line, through its middle";
    EXPECT_TRUE(shows(view, pixelOf(AcGePoint3d(230, 150, 0)), red)) << "the red circle, at its right";
    EXPECT_TRUE(shows(view, pixelOf(AcGePoint3d(150 + 20 * 0.7071, 120 + 20 * 0.7071, 0)), white)) << "the arc";
    EXPECT_TRUE(shows(view, pixelOf(AcGePoint3d(280, 110, 0)), white)) << "the point";
    EXPECT_EQ(pixelAt(view, pixelOf(AcGePoint3d(150 - 20 * 0.7071, 120 - 20 * 0.7071, 0))), RGB(0, 0, 0))
        << "no arc outside its sweep";
    bool textShown = false;
    for (double x = 110; x < 140 && !textShown; x += 1)
        textShown = shows(view, pixelOf(AcGePoint3d(x, 183, 0)), white);
    EXPECT_TRUE(textShown) << "the text";
    harness::command("CLOSE\n");
}

TEST_F(DocWindow, WhatACommandDrawsAndTheGripsOfASelectionAppear)
{
    HWND view = currentView();
    AcGePoint3d a(2, 2, 0), b(8, 6, 0), mid(5, 4, 0);
    EXPECT_FALSE(shows(view, pixelOf(mid), white));
    harness::command("LINE 2,2 8,6 \x1b");
    EXPECT_TRUE(shows(view, pixelOf(mid), white));
    EXPECT_FALSE(shows(view, pixelOf(b), blue));

    postClick(pixelOf(mid));
    pumpView();
    for (const AcGePoint3d& grip : { a, mid, b })
        EXPECT_EQ(pixelAt(view, pixelOf(grip)), RGB(0, 0, 255));
    harness::command("\x1b");
    EXPECT_NE(pixelAt(view, pixelOf(b)), RGB(0, 0, 255)) << "Escape lets the selection go";

    // A click on nothing empties the selection too.
    postClick(pixelOf(mid));
    pumpView();
    EXPECT_EQ(pixelAt(view, pixelOf(b)), RGB(0, 0, 255));
    postClick(pixelOf(AcGePoint3d(11, 1, 0)));
    pumpView();
    EXPECT_NE(pixelAt(view, pixelOf(b)), RGB(0, 0, 255));
}
