// The drawing view of a document.
#include "document.h"

#include "dbimpl.h"
#include "snap.h"

#include <commctrl.h>
#include <math.h>

// Shows one document's model space and turns mouse input in it into points, picks and a tooltip. A
// centre and a scale, set once by the first real size, drive both mapping directions, so drawing,
// snapping and picking agree on where things are. While this document waits for a point, a mouse
// move goes through the document's input point manager and the resulting text into the tooltip,
// and a click sends the computed point to the command line. Outside a command a click changes the
// selection, which painting shows with dotted outlines and grips. A handler registered at start-up
// invalidates the views of a changed drawing.
BEGIN_MESSAGE_MAP(CDocWindow, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

using hostcore::Box;
using hostcore::EntityShape;

namespace {

const int kTipChars = 1024;

// Indexes 1 to 7 use the table; 0 and anything above 7 come out white. Slot 0 is there so that an
// index addresses its own colour directly.
COLORREF colorOf(Adesk::UInt16 index)
{
    static const COLORREF kIndexColors[] = { RGB(255, 255, 255), RGB(255, 0, 0),   RGB(255, 255, 0), RGB(0, 255, 0),
                                             RGB(0, 255, 255),   RGB(0, 0, 255),   RGB(255, 0, 255), RGB(255, 255, 255) };
    return index >= 1 && index <= 7 ? kIndexColors[index] : RGB(255, 255, 255);
}

// A GDI object selected into a device context for one scope.
class Selected {
public:
    // Whatever was selected before is put back on destruction. Declare the GDI object before its
    // Selected: locals are destroyed in reverse order, so the object is deselected before it is
    // deleted.
    Selected(HDC dc, HGDIOBJ obj) : m_dc(dc), m_old(SelectObject(dc, obj)) {}
    ~Selected() { SelectObject(m_dc, m_old); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace

CDocWindow::~CDocWindow()
{
    // OnDestroy clears m_tip, so this acts only when a tooltip is left that the handler did not
    // destroy.
    if (m_tip)
        ::DestroyWindow(m_tip);
}

BOOL CDocWindow::CreateIn(CWnd* pFrame, const char* title)
{
    // Created with zero size and without WS_VISIBLE, so the first fit waits for an OnSize that
    // brings a real width and height.
    return CreateEx(0, nullptr, title, WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, pFrame->GetSafeHwnd(), nullptr);
}

void CDocWindow::OnDestroy()
{
    if (m_tip) {
        ::DestroyWindow(m_tip);
        m_tip = nullptr;
        m_tipShown = false;
    }
}

// ---- the view

CPoint CDocWindow::toView(const AcGePoint3d& p) const
{
    // Drawing y grows upward and pixel y downward, hence the minus. With an 800 by 600 view,
    // centre (6, 4.5) and scale 60, the point (7, 5.5) lands on pixel (460, 240).
    return CPoint((int)lround(m_width / 2.0 + (p.x - m_cx) * m_scale), (int)lround(m_height / 2.0 - (p.y - m_cy) * m_scale));
}

AcGePoint3d CDocWindow::toDrawing(CPoint pixel) const
{
    // The inverse of toView, up to its rounding to whole pixels; z is always 0. It divides by
    // m_scale, which fitExtents keeps positive and finite.
    return AcGePoint3d(m_cx + (pixel.x - m_width / 2.0) / m_scale, m_cy - (pixel.y - m_height / 2.0) / m_scale, 0);
}

// The drawing's extents fill the view with a small margin; an empty drawing
// shows the default limits, 12 by 9.
void CDocWindow::fitExtents()
{
    Box box{ 0, 0, 12, 9 };
    if (AcDbDatabase* db = m_doc->database())
        hostcore::modelSpaceExtents(db, box);
    // A single point, or a purely horizontal or vertical line, has no extent in some direction;
    // the tiny minimum avoids a division by zero.
    double w = std::max(box.maxX - box.minX, 1e-9), h = std::max(box.maxY - box.minY, 1e-9);
    m_cx = (box.minX + box.maxX) / 2;
    m_cy = (box.minY + box.maxY) / 2;
    // The tighter direction decides. A 1000 by 600 view of 12 by 9 units gives min(83.3, 66.7) *
    // 0.9 = 60 pixels a unit, so the drawing takes 720 by 540 pixels.
    m_scale = std::min(m_width / w, m_height / h) * 0.9;
    if (!(m_scale > 0) || !isfinite(m_scale))
        m_scale = 1;
    m_fitted = true;
}

void CDocWindow::OnSize(UINT, int cx, int cy)
{
    m_width = cx;
    m_height = cy;
    // Only the first usable size fits the drawing. Later sizes keep centre and scale, so the same
    // drawing point stays in the middle of the view.
    if (!m_fitted && cx > 0 && cy > 0)
        fitExtents();
    Invalidate(FALSE);
}

// Claims the background as erased, since OnPaint covers the whole client area; erasing first would
// show as a flash.
BOOL CDocWindow::OnEraseBkgnd(CDC*) { return TRUE; }

void CDocWindow::OnPaint()
{
    CPaintDC paint(this);
    CRect rc;
    GetClientRect(&rc);
    // Drawn off screen, then put up at once, so the view never flickers.
    CDC mem;
    mem.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    // Made compatible with the paint DC, not with mem: a new memory DC holds a monochrome bitmap,
    // and a bitmap matched to it would lose the colours. The minimum of 1 covers an empty client
    // area.
    bitmap.CreateCompatibleBitmap(&paint, std::max<int>(rc.Width(), 1), std::max<int>(rc.Height(), 1));
    Selected keep(mem.m_hDC, bitmap.m_hObject);
    draw(mem, rc);
    paint.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
}

void CDocWindow::draw(CDC& dc, const CRect& rc)
{
    dc.FillSolidRect(&rc, RGB(0, 0, 0));
    AcDbDatabase* db = m_doc->database();
    if (!db)
        return;
    hostcore::drawingShown(db);
    // The bottom left pixel gives the smallest x and y and the top right one the largest, because
    // y is flipped; Box needs them in that order.
    AcGePoint3d lo = toDrawing(CPoint(rc.left, rc.bottom)), hi = toDrawing(CPoint(rc.right, rc.top));
    Box visible{ lo.x, lo.y, hi.x, hi.y };
    AcArray<AcDbObjectId>& selection = m_doc->inputPoints().selection();
    // Without a brush Ellipse draws only the outline and does not cover what lies inside the
    // circle.
    Selected noBrush(dc.m_hDC, GetStockObject(NULL_BRUSH));
    dc.SetBkMode(TRANSPARENT);
    // One shape buffer serves both the query and the grip loop below; shapeOf fills it anew for
    // each entity.
    EntityShape s;
    hostcore::modelSpaceIndex(db).query(visible, [&](AcDbStub* stub, const Box&) {
        if (!hostcore::shapeOf(stub, s))
            return;
        bool selected = selection.contains(AcDbObjectId(stub));
        CPen pen(selected ? PS_DOT : PS_SOLID, 1, colorOf(s.color));
        Selected usePen(dc.m_hDC, pen.m_hObject);
        switch (s.kind) {
        case EntityShape::kLine: {
            CPoint a = toView(s.a), b = toView(s.b);
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
            break;
        }
        case EntityShape::kCircle: {
            CPoint c = toView(s.a);
            // Ellipse leaves out the right and bottom edge of its rectangle, so the extra pixel
            // keeps the circle centred on c.
            int r = (int)lround(s.radius * m_scale);
            ::Ellipse(dc.m_hDC, c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);
            break;
        }
        case EntityShape::kArc: {
            // In short chords, about one every 6 degrees.
            int steps = std::max(2, (int)ceil((s.endAngle - s.startAngle) / 0.1));
            CPoint p = toView(hostcore::onCircle(s.a, s.radius, s.startAngle));
            dc.MoveTo(p.x, p.y);
            for (int i = 1; i <= steps; ++i) {
                p = toView(hostcore::onCircle(s.a, s.radius, s.startAngle + (s.endAngle - s.startAngle) * i / steps));
                dc.LineTo(p.x, p.y);
            }
            break;
        }
        case EntityShape::kPoint: {
            CPoint p = toView(s.a);
            // LineTo does not draw its end pixel, so -2 to +3 gives a cross 5 pixels wide and high
            // around the point.
            dc.MoveTo(p.x - 2, p.y);
            dc.LineTo(p.x + 3, p.y);
            dc.MoveTo(p.x, p.y - 2);
            dc.LineTo(p.x, p.y + 3);
            break;
        }
        case EntityShape::kText: {
            int px = (int)lround(s.height * m_scale);
            // Text this small is unreadable, and a height of 0 would make GDI choose a default
            // size.
            if (px < 2)
                break;
            LOGFONTA lf = {};
            // A negative height asks for the character height rather than the cell height, which
            // includes internal leading.
            lf.lfHeight = -px;
            // GDI wants tenths of a degree, counterclockwise: a rotation of pi / 2 becomes 900.
            lf.lfEscapement = lf.lfOrientation = (LONG)lround(s.rotation * 1800 / 3.14159265358979323846);
            lf.lfCharSet = DEFAULT_CHARSET;
            CFont font;
            font.CreateFontIndirect(&lf);
            Selected useFont(dc.m_hDC, font.m_hObject);
            dc.SetTextColor(colorOf(s.color));
            ::SetTextAlign(dc.m_hDC, TA_BASELINE | TA_LEFT);
            AcDbEntity* pEnt = nullptr;
            // The shape carries no string, so the entity is opened for it. The string is freed and
            // the entity closed before leaving the case.
            if (acdbOpenAcDbEntity(pEnt, AcDbObjectId(stub), AcDb::kForRead) == Acad::eOk) {
                char* text = AcDbText::cast(pEnt)->textString();
                CPoint p = toView(s.a);
                if (text)
                    dc.TextOut(p.x, p.y, text, (int)strlen(text));
                acutDelString(text);
                pEnt->close();
            }
            break;
        }
        default:
            break;
        }
    });
    // Grips of the selected entities: filled squares, GRIPSIZE pixels from
    // the centre to the edge.
    int grip = std::max<int>(hostcore::shortVar("GRIPSIZE"), 1);
    CBrush blue(RGB(0, 0, 255));
    AcGePoint3d grips[hostcore::kMaxGrips];
    for (int i = 0; i < selection.length(); ++i) {
        if (!hostcore::shapeOf(selection[i], s))
            continue;
        int n = hostcore::gripsOf(s, grips);
        for (int g = 0; g < n; ++g) {
            CPoint p = toView(grips[g]);
            // FillRect leaves out the right and bottom edge; a GRIPSIZE of 5 gives a square of 11
            // pixels.
            CRect r(p.x - grip, p.y - grip, p.x + grip + 1, p.y + grip + 1);
            dc.FillRect(&r, blue);
        }
    }
}

namespace {

// The views of the drawing draw it again.
void redrawViews(AcDbDatabase* pDb)
{
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; !it->done(); it->step()) {
        Document* doc = hostcore::openDocument(it->document());
        // A document may have no window handle yet or no longer, and Invalidate needs one.
        if (doc && doc->database() == pDb && doc->window().m_hWnd)
            doc->window().Invalidate(FALSE);
    }
    delete it;
}

// The initializer exists for its side effect: it registers redrawViews before any view is used.
const bool g_redrawing = (hostcore::setDrawingChangedHandler(redrawViews), true);

}  // namespace

// ---- the mouse

const char* CDocWindow::buildInputPoint(CPoint pixel)
{
    // Remembered for showTip, which places the tooltip relative to this pixel.
    m_cursor = pixel;
    return m_doc->inputPoints().build(this, toDrawing(pixel), pixelSize());
}

void CDocWindow::OnMouseMove(UINT, CPoint point)
{
    if (hostcore::pointPromptDocument() != m_doc) {
        hideTip();
        return;
    }
    showTip(buildInputPoint(point));
}

// A click in the drawing gives the keyboard back to the host: what is typed
// next goes to the command line, wherever the focus was before.
void CDocWindow::takeKeyboard()
{
    HWND input = host::commandInput();
    if (input && ::GetFocus() != input)
        ::SetFocus(input);
}

void CDocWindow::OnRButtonDown(UINT, CPoint) { takeKeyboard(); }

void CDocWindow::OnLButtonDown(UINT, CPoint point)
{
    takeKeyboard();
    if (hostcore::pointPromptDocument() == m_doc) {
        // Built again for the exact click position, so the point given is the snapped or gripped
        // one for this pixel and not that of the last move.
        buildInputPoint(point);
        hostcore::givePoint(m_doc->inputPoints().computedPoint());
        return;
    }
    if (!hostcore::inCommand())
        pickAt(point);
}

// At the command prompt a click on an entity adds it to the selection; a
// click on nothing empties it.
void CDocWindow::pickAt(CPoint pixel)
{
    InputPointManager& points = m_doc->inputPoints();
    // The pick reaches APERTURE pixels whatever the zoom, since pixelSize converts them to drawing
    // units.
    AcDbObjectId id = points.pick(toDrawing(pixel), pixelSize());
    if (id.isNull())
        points.selection().removeAll();
    else if (!points.selection().contains(id))
        points.selection().append(id);
    Invalidate(FALSE);
}

// ---- the cursor tooltip

void CDocWindow::showTip(const char* text)
{
    if (!text || !*text) {
        hideTip();
        return;
    }
    wchar_t wide[kTipChars];
    if (!MultiByteToWideChar(CP_ACP, 0, text, -1, wide, kTipChars))
        wide[kTipChars - 1] = L'\0';
    TTTOOLINFOW ti = {};
    ti.cbSize = sizeof ti;
    ti.hwnd = m_hWnd;
    // The window handle and this id together name the tool; hideTip and tipText must use the same
    // pair to reach it.
    ti.uId = 1;
    ti.lpszText = wide;
    // The control is created on first need and then reused, hidden or shown, until the view is
    // destroyed.
    if (!m_tip) {
        m_tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0,
                                0, 0, m_hWnd, nullptr, nullptr, nullptr);
        if (!m_tip)
            return;
        ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        ::SendMessageW(m_tip, TTM_ADDTOOLW, 0, (LPARAM)&ti);
        // Lines break at the line feeds of the text.
        ::SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, 600);
    }
    ::SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, (LPARAM)&ti);
    // Offset from the cursor so that the pointer does not cover the text; the tracking position is
    // in screen coordinates.
    POINT at = { m_cursor.x + 16, m_cursor.y + 20 };
    ::ClientToScreen(m_hWnd, &at);
    ::SendMessageW(m_tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    // Activated once for each showing; later moves only update text and position.
    if (!m_tipShown) {
        ::SendMessageW(m_tip, TTM_TRACKACTIVATE, TRUE, (LPARAM)&ti);
        m_tipShown = true;
    }
}

void CDocWindow::hideTip()
{
    if (!m_tip || !m_tipShown)
        return;
    TTTOOLINFOW ti = {};
    ti.cbSize = sizeof ti;
    ti.hwnd = m_hWnd;
    ti.uId = 1;
    ::SendMessageW(m_tip, TTM_TRACKACTIVATE, FALSE, (LPARAM)&ti);
    m_tipShown = false;
}

std::string CDocWindow::tipText() const
{
    if (!m_tip || !m_tipShown)
        return std::string();
    wchar_t wide[kTipChars] = {};
    TTTOOLINFOW ti = {};
    ti.cbSize = sizeof ti;
    ti.hwnd = m_hWnd;
    ti.uId = 1;
    ti.lpszText = wide;
    ::SendMessageW(m_tip, TTM_GETTEXTW, kTipChars, (LPARAM)&ti);
    // Two bytes for each wide character, enough for a double-byte code page.
    char gbk[kTipChars * 2];
    int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, gbk, sizeof gbk, nullptr, nullptr);
    return n > 0 ? std::string(gbk) : std::string();
}

// ---- the host's entries

std::string host::cursorTooltip()
{
    Document* doc = hostcore::currentDocument();
    return doc ? doc->window().tipText() : std::string();
}

POINT host::viewPoint(AcApDocument* doc, const AcGePoint3d& point)
{
    Document* d = hostcore::openDocument(doc);
    // An unknown document gives (0, 0), which is also a valid pixel, so callers cannot tell the
    // two apart.
    return d ? (POINT)d->window().toView(point) : POINT{ 0, 0 };
}

AcGePoint3d host::drawingPoint(AcApDocument* doc, POINT pixel)
{
    Document* d = hostcore::openDocument(doc);
    return d ? d->window().toDrawing(CPoint(pixel.x, pixel.y)) : AcGePoint3d();
}
