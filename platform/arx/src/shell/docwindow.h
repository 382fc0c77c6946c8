// The child window of a document in the main frame: the drawing view. It
// draws the entities of model space, maps the mouse to drawing points,
// builds input points while a command asks for a point, picks entities at
// the command prompt and shows the cursor tooltip.
#pragma once

#include <afxwin.h>

#include "gegeom.h"

class Document;

class CDocWindow : public CWnd {
public:
    explicit CDocWindow(Document* doc) : m_doc(doc) {}
    ~CDocWindow() override;

    // A hidden child of the frame, titled with the document's name.
    BOOL CreateIn(CWnd* pFrame, const char* title);

    CPoint toView(const AcGePoint3d& p) const;
    AcGePoint3d toDrawing(CPoint pixel) const;
    double pixelSize() const { return 1 / m_scale; }

    // The input point for the cursor at the pixel, with the monitors
    // called; the tooltip's text.
    const char* buildInputPoint(CPoint pixel);
    // Shows the text by the cursor (hides it when empty); hideTip hides it.
    void showTip(const char* text);
    void hideTip();
    // The tooltip's text as its control holds it (GBK); empty when hidden.
    std::string tipText() const;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void fitExtents();
    void draw(CDC& dc, const CRect& rc);
    void pickAt(CPoint pixel);
    void takeKeyboard();

    Document* m_doc;
    bool m_fitted = false;
    int m_width = 0, m_height = 0;
    double m_cx = 0, m_cy = 0, m_scale = 1;   // drawing centre; pixels a drawing unit
    CPoint m_cursor;                          // where the tooltip goes, client pixels
    HWND m_tip = nullptr;
    bool m_tipShown = false;
};
