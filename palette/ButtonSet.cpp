#include "ButtonSet.h"

#include <string.h>

#include <string>

#include <afxpriv.h>

#include "acdocman.h"
#include "MenuFile.h"
#include "aced.h"
#include "paletteTableStruct.h"
#include "resource.h"

namespace {

// Every send goes to the current document, echoed, never activating it.
void execute(const char* text)
{
    acDocManager->sendStringToExecute(acDocManager->curDocument(), text, false, true, true);
}

// A field cut at its size, or ended by a "]" that was the trail byte of a
// character, may end in a lone lead byte, which the system's conversion would
// pair with the terminator and whatever lies past it. What is shown keeps the
// whole characters only, in a buffer the size of a field (no allocation: a
// prompt is shown at every hover).
const char* wholeCharacters(const char* text, char (&shown)[MenuFileReader::kFieldSize])
{
    size_t n = 0;
    while (text[n] && n < sizeof shown - 1) {
        size_t len = IsDBCSLeadByte((BYTE)text[n]) ? 2 : 1;
        if (len == 2 && (!text[n + 1] || n + 2 > sizeof shown - 1))
            break;
        n += len;
    }
    memcpy(shown, text, n);
    shown[n] = '\0';
    return shown;
}

void focusCommandLine()
{
    if (CWnd* cmdLine = acedGetAcadDockCmdLine())
        cmdLine->SetFocus();
}

}  // namespace

BEGIN_MESSAGE_MAP(CButtonSet, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_BUTTON_FIRST, IDC_BUTTON_LAST, OnButtonClicked)
    ON_WM_SIZE()
    ON_WM_CREATE()
END_MESSAGE_MAP()

CButtonSet::CButtonSet(CWnd* pParent) : CDialog(IDD_BUTTONSET, pParent) { m_btnArray.SetSize(kArraySize); }

void CButtonSet::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kButtonCount; ++i)
        DDX_Control(pDX, IDC_BUTTON_FIRST + i, m_btnArray[i]);
}

BOOL CButtonSet::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kButtonCount; ++i) {
        m_btnArray[i].setFlatStyle(TRUE);
        m_btnArray[i].setActiveTextColor(0xFF0000, FALSE);
    }
    clearButtons();
    showBar("root");
    g_hoverEnterCallback = showItemPrompt;
    g_hoverLeaveCallback = restoreIdlePrompt;
    return TRUE;
}

int CButtonSet::OnCreate(LPCREATESTRUCT) { return Default() == -1 ? -1 : 0; }

// The buttons' places depend on the width alone: a new height moves none,
// a new width moves all of them at once and repaints the set once.
void CButtonSet::OnSize(UINT, int cx, int)
{
    Default();
    if (cx == m_layoutWidth || !m_btnArray[0].m_hWnd)
        return;
    HDWP batch = ::BeginDeferWindowPos(kButtonCount);
    for (int i = 0; i < kButtonCount && batch; ++i)
        if (m_btnArray[i].m_hWnd)
            batch = ::DeferWindowPos(batch, m_btnArray[i].m_hWnd, nullptr, 0, kButtonHeight * i, cx, kButtonHeight,
                                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    if (batch && ::EndDeferWindowPos(batch))
        m_layoutWidth = cx;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CButtonSet::OnButtonClicked(UINT nID) { onButton((int)(nID - IDC_BUTTON_FIRST)); }

void CButtonSet::onButton(int n)
{
    if (!m_pCurBar || n < 0 || n >= m_pCurBar->itemCount()) {
        ASSERT(0);
        return;
    }
    PaletteItem* item = m_pCurBar->getItem((size_t)n);
    if (!item) {
        ASSERT(0);
        return;
    }
    if (!item->m_command)
        return;
    if (item->m_kind != 0)
        showBar(item->m_command.get());
    else
        sendCommand(item->m_command.get());
}

// Buttons beyond the bar's items stay blank and disabled; a bar of more
// than 25 items shows its first 25.
void CButtonSet::showBar(const char* name)
{
    ASSERT(m_pPaletteTable);
    if (!m_pPaletteTable)
        return;
    PaletteBar* bar = m_pPaletteTable->findBar(name);
    if (!bar || !bar->hasItems())
        return;
    clearButtons();
    m_curActBtnNum = bar->itemCount() < kButtonCount ? bar->itemCount() : kButtonCount;
    m_pCurBar = bar;
    for (int i = 0; i < m_curActBtnNum; ++i) {
        PaletteItem* pItem = bar->getItem((size_t)i);
        ASSERT(pItem);
        if (!pItem)
            continue;
        CFlatButton& button = m_btnArray[i];
        char shown[MenuFileReader::kFieldSize];
        if (pItem->m_caption)
            button.SetWindowText(wholeCharacters(pItem->m_caption.get(), shown));
        if (pItem->m_enabled)
            button.EnableWindow(TRUE);
        if (pItem->m_prompt)
            button.setHoverText(pItem->m_prompt.get());
        if (HBITMAP bitmap = pItem->m_hBitmap ? pItem->m_hBitmap : pItem->m_hDefaultBitmap)
            button.setBitmap(bitmap);
    }
    Invalidate(TRUE);
}

void CButtonSet::clearButtons()
{
    ASSERT(m_curActBtnNum<=25);
    int n = m_curActBtnNum <= kButtonCount ? m_curActBtnNum : kButtonCount;
    for (int i = 0; i < n; ++i) {
        CFlatButton& button = m_btnArray[i];
        button.SetWindowText("");
        button.EnableWindow(FALSE);
        button.setHoverText(nullptr);
        button.setBitmap(nullptr);
    }
    m_curActBtnNum = 0;
}

// Each "^" sends one Escape first; the caret, the character after it and
// whatever stands before it are dropped. The rest goes unchanged.
void CButtonSet::sendCommand(const char* text)
{
    std::string rest = text ? text : "";
    focusCommandLine();
    for (size_t p; (p = rest.find('^')) != std::string::npos;) {
        rest.erase(0, p + 2 < rest.size() ? p + 2 : rest.size());
        execute("\x1b");
    }
    if (!rest.empty())
        execute(rest.c_str());
}

void CButtonSet::sendToCommandLine(const char* text)
{
    focusCommandLine();
    if (text && *text)
        execute(text);
}

void CButtonSet::showItemPrompt(const char* prompt)
{
    char shown[MenuFileReader::kFieldSize];
    setStatusText(prompt ? wholeCharacters(prompt, shown) : "");
}

void CButtonSet::restoreIdlePrompt() { setIdleStatusText(); }

bool CButtonSet::setStatusText(const char* text)
{
    ::SendMessageA(acedGetAcadFrame()->GetSafeHwnd(), WM_SETMESSAGESTRING, 0, (LPARAM)text);
    return true;
}

bool CButtonSet::setIdleStatusText()
{
    ::SendMessageA(acedGetAcadFrame()->GetSafeHwnd(), WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    return true;
}
