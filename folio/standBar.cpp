// The panel's toolbar.
#include "standBar.h"

#include <string.h>

#include "acui.h"
#include "resource.h"

namespace {

// The base of the customisation texts, equal to the panel's first id.
const UINT kFirstTextId = IDS_NEW_PROJECT;
// A tooltip record holds 80 bytes: 79 and the terminator.
const int kTipTextMax = 79;

// Copies at most size - 1 bytes, never the lead byte of a double-byte
// character without its trail byte, and fills the rest of the buffer with
// zeros.
void copyWholeCharacters(char* dest, int size, const char* src)
{
    if (!dest || size <= 0)
        return;
    int n = 0;
    while (src[n] && n < size - 1) {
        if (IsDBCSLeadByte((BYTE)src[n])) {
            if (n + 1 >= size - 1 || !src[n + 1])
                break;
            dest[n] = src[n];
            ++n;
        }
        dest[n] = src[n];
        ++n;
    }
    memset(dest + n, 0, size - n);
}

}  // namespace

BEGIN_MESSAGE_MAP(CStandBar, CToolBarCtrl)
    ON_NOTIFY_RANGE(TTN_NEEDTEXTA, IDS_NEW_PROJECT, IDS_CLOSE_ALL, onTipTextA)
    ON_NOTIFY_RANGE(TTN_NEEDTEXTW, IDS_NEW_PROJECT, IDS_CLOSE_ALL, onTipTextW)
END_MESSAGE_MAP()

CStandBar::~CStandBar() { delete[] m_pButtons; }

BOOL CStandBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, UINT nButtonCount,
                       UINT nBitmapID, UINT nFirstID)
{
    CAcModuleResourceOverride resources;
    BOOL bResult = CToolBarCtrl::Create(dwStyle, rect, pParentWnd, nID);
    if (!bResult)
        return FALSE;
    m_buttonCount = (int)nButtonCount;
    AddBitmap(m_buttonCount, nBitmapID);
    delete[] m_pButtons;
    m_pButtons = new TBBUTTON[m_buttonCount]();
    for (int i = 0; i < m_buttonCount; ++i) {
        CString label;
        label.LoadString(nFirstID + i);
        // The control takes a run of strings ending in an empty one. An
        // empty label adds no string, so the button gets none.
        int nString = -1;
        if (!label.IsEmpty()) {
            label += '\0';
            nString = (int)SendMessage(TB_ADDSTRINGA, 0, (LPARAM)(const char*)label);
        }
        TBBUTTON& b = m_pButtons[i];
        b.iBitmap = i;
        b.idCommand = (int)(nFirstID + i);
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = TBSTYLE_BUTTON;
        b.dwData = 0;
        b.iString = nString;
    }
    for (int i = 0; i < m_buttonCount; ++i)
        SendMessage(TB_ADDBUTTONSA, 1, (LPARAM)&m_pButtons[i]);
    return bResult;
}

BOOL CStandBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = (NMHDR*)lParam;
    int code = message == WM_NOTIFY ? (int)pHdr->code : 0;
    if (code > (int)TBN_FIRST || code < (int)TBN_CUSTHELP)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    LRESULT local = 0;
    LRESULT* pOut = pResult ? pResult : &local;
    switch (pHdr->code) {
    case TBN_GETBUTTONINFOA: return answerButtonInfo((NMTOOLBARA*)pHdr, pOut);
    case TBN_BEGINDRAG: *pOut = 0; return FALSE;
    case TBN_ENDDRAG: *pOut = 0; return TRUE;
    case TBN_RESET: *pOut = 1; return TRUE;
    case TBN_QUERYINSERT: *pOut = 1; return TRUE;
    case TBN_QUERYDELETE: *pOut = 1; return TRUE;
    case TBN_CUSTHELP: AfxMessageBox("Help not implemented!", MB_OK); return TRUE;
    default: return TRUE;   // begin and end of adjusting, toolbar changed
    }
}

BOOL CStandBar::answerButtonInfo(NMTOOLBARA* pInfo, LRESULT* pResult)
{
    if (pInfo->iItem < 0 || pInfo->iItem >= m_buttonCount) {
        *pResult = FALSE;
        return TRUE;
    }
    CAcModuleResourceOverride resources;
    CString text;
    text.LoadString(kFirstTextId + pInfo->iItem);
    copyWholeCharacters(pInfo->pszText, pInfo->cchText, text);
    pInfo->tbButton = m_pButtons[pInfo->iItem];
    *pResult = TRUE;
    return TRUE;
}

// The tooltip asks its owner, this control, under the tool's id, which for
// a button is its command id: routed by that id, not the tooltip's own.
BOOL CStandBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = (NMHDR*)lParam;
    if (pHdr->code != TTN_NEEDTEXTA && pHdr->code != TTN_NEEDTEXTW)
        return CWnd::OnNotify(wParam, lParam, pResult);
    if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectLastMsg(pHdr->hwndFrom, pResult))
        return TRUE;
    AFX_NOTIFY notify = { pResult, pHdr };
    return OnCmdMsg((UINT)wParam, (int)MAKELONG(pHdr->code, WM_NOTIFY), &notify);
}

CString CStandBar::loadTipText(UINT nID)
{
    CAcModuleResourceOverride resources;
    CString text;
    text.LoadString(nID);
    char whole[kTipTextMax + 1];
    copyWholeCharacters(whole, sizeof whole, text);
    return whole;
}

void CStandBar::onTipTextA(UINT nID, NMHDR* pNMHDR, LRESULT*)
{
    TOOLTIPTEXTA* pTip = (TOOLTIPTEXTA*)pNMHDR;
    CString text = loadTipText(nID);
    memcpy(pTip->szText, (const char*)text, text.GetLength() + 1);
    pTip->lpszText = pTip->szText;
}

void CStandBar::onTipTextW(UINT nID, NMHDR* pNMHDR, LRESULT*)
{
    TOOLTIPTEXTW* pTip = (TOOLTIPTEXTW*)pNMHDR;
    CString text = loadTipText(nID);
    // The text is in the ANSI code page (GBK), which the C run-time's
    // default locale would not convert.
    int n = MultiByteToWideChar(CP_ACP, 0, text, text.GetLength() + 1, pTip->szText,
                                sizeof pTip->szText / sizeof *pTip->szText);
    if (n == 0)
        pTip->szText[0] = 0;
    pTip->lpszText = pTip->szText;
}
