#include "AutoCloseMsgDlg.h"

#include <limits.h>
#include <string.h>

#include <new>

namespace {

enum { kIconId = 101, kTextId = 102, kCountId = 103 };

// A DLGTEMPLATE without controls, then menu, class, title, point size and
// the typeface "宋体" in UTF-16 with its terminator.
const SIZE_T kTemplateSize = 32;
const DWORD kTemplateStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
const WORD kPointSize = 9;
const WCHAR kTypeface[] = { 0x5B8B, 0x4F53, 0 };

// The template's local memory, allocated and locked together, unlocked and
// freed once.
class LocalTemplate {
public:
    LocalTemplate()
        : m_hMem(LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, kTemplateSize)),
          m_p(m_hMem ? LocalLock(m_hMem) : nullptr)
    {
    }
    ~LocalTemplate()
    {
        if (m_p)
            LocalUnlock(m_hMem);
        if (m_hMem)
            LocalFree(m_hMem);
    }
    LocalTemplate(const LocalTemplate&) = delete;
    LocalTemplate& operator=(const LocalTemplate&) = delete;

    DLGTEMPLATE* get() const { return static_cast<DLGTEMPLATE*>(m_p); }

private:
    HLOCAL m_hMem;
    void* m_p;
};

// The size in dialog units: 128 x 64, wider for a long line and taller for
// more than two lines; a line over 60 bytes wraps into one line more.
SIZE boxSize(const char* text)
{
    SIZE size = { 128, 64 };
    if (!text)
        return size;
    int longest, lines;
    measureText(text, longest, lines);
    if (longest > 60) {
        longest = 60;
        ++lines;
    }
    if (longest > 20)
        size.cx = 4 * longest + 40;
    // The height field is 16 bits: a text of some thousand lines would wrap
    // it. OnInitDialog keeps the box within the screen.
    if (lines > 2)
        size.cy = lines < (SHRT_MAX - 40) / 8 ? 8 * lines + 40 : SHRT_MAX;
    return size;
}

void fillTemplate(DLGTEMPLATE* t, SIZE size)
{
    t->style = kTemplateStyle;
    t->cx = (short)size.cx;
    t->cy = (short)size.cy;
    // Menu, class and title stay 0 from the zeroed memory.
    WORD* w = reinterpret_cast<WORD*>(t + 1) + 3;
    *w++ = kPointSize;
    memcpy(w, kTypeface, sizeof kTypeface);
}

UINT normalButtons(UINT buttons)
{
    return buttons == MB_OK || buttons == MB_OKCANCEL || buttons == MB_RETRYCANCEL ? buttons : (UINT)MB_YESNO;
}

UINT normalIcon(UINT icon)
{
    return icon == MB_ICONQUESTION || icon == MB_ICONEXCLAMATION || icon == MB_ICONASTERISK ? icon : (UINT)MB_ICONHAND;
}

LPCSTR systemIcon(UINT icon)
{
    switch (icon) {
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return IDI_HAND;
    }
}

}  // namespace

void measureText(const char* text, int& longest, int& lines)
{
    lines = 1;
    longest = 0;
    int count = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            ++count;
            if (count > longest)
                longest = count;
            count = 0;
            ++lines;
        }
        ++count;
    }
    if (count > longest)
        longest = count;
}

int autoCloseMsgBox(const char* caption, const char* text, UINT buttons, UINT icon, int seconds, bool defaultOk)
{
    int result = IDCANCEL;
    bool shown = false;
    {
        LocalTemplate tmpl;
        if (DLGTEMPLATE* t = tmpl.get()) {
            fillTemplate(t, boxSize(text));
            try {
                CAutoCloseMsgDlg dlg;
                dlg.m_caption = caption;
                dlg.m_text = text;
                dlg.m_icon = normalIcon(icon);
                dlg.m_buttons = normalButtons(buttons);
                dlg.m_defaultOk = defaultOk;
                dlg.m_secondsLeft = seconds;
                dlg.InitModalIndirect(t);
                result = (int)dlg.DoModal();
                shown = true;
            } catch (const std::bad_alloc&) {
            }
        }
    }
    // Without memory for the box, the plain one still tells the user; the
    // template memory is gone by now.
    if (!shown)
        ::MessageBoxA(nullptr, text, caption, buttons | MB_TASKMODAL);
    return result;
}

BEGIN_MESSAGE_MAP(CAutoCloseMsgDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CAutoCloseMsgDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    fitWorkArea();
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();

    m_iconStatic.Create(nullptr, WS_CHILD | WS_VISIBLE | SS_ICON | SS_CENTERIMAGE, CRect(10, 10, 42, 42), this, kIconId);
    m_iconStatic.SetIcon(::LoadIconA(nullptr, systemIcon(m_icon)));

    if (m_text)
        m_textStatic.Create(m_text, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(52, 10, w, h - 20), this, kTextId);

    // Buttons are sized by the horizontal resolution alone: 66 x 26 at 96 dpi.
    int dpi;
    {
        CClientDC dc(this);
        dpi = dc.GetDeviceCaps(LOGPIXELSX);
    }
    const int bw = dpi * 1000 / 1440, bh = dpi * 400 / 1440;
    const int top = h - bh - 5;
    if (m_buttons == MB_OK) {
        const int left = w / 2 - bw / 2;
        m_firstButton.Create("确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(left, top, left + bw, top + bh),
                             this, IDOK);
        m_firstButton.SetFocus();
    } else {
        const char* first = "是";
        const char* second = "否";
        if (m_buttons == MB_OKCANCEL) {
            first = "确定";
            second = "取消";
        } else if (m_buttons == MB_RETRYCANCEL) {
            first = "重试";
            second = "取消";
        }
        const int left1 = w / 2 - bw - 5, left2 = w / 2 + 5;
        m_firstButton.Create(first, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(left1, top, left1 + bw, top + bh),
                             this, IDOK);
        m_secondButton.Create(second, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(left2, top, left2 + bw, top + bh),
                              this, IDCANCEL);
        (m_defaultOk ? m_firstButton : m_secondButton).SetFocus();
    }

    if (m_caption)
        SetWindowText(m_caption);

    m_countStatic.Create(nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTER, CRect(16, 60, 36, 80), this, kCountId);
    showCount();
    m_timerId = (UINT)SetTimer(1, 1000);
    ::MessageBeep(m_icon);
    // The focus is set above; TRUE would let the dialog manager move it to
    // the first tab stop, which is button 1 whatever the default answer.
    return FALSE;
}

// The count is not held by anything the user does: every tick counts.
void CAutoCloseMsgDlg::OnTimer(UINT_PTR)
{
    --m_secondsLeft;
    if (m_secondsLeft == 0)
        EndDialog(m_defaultOk ? IDOK : IDCANCEL);
    showCount();
}

void CAutoCloseMsgDlg::OnDestroy()
{
    if (m_timerId) {
        KillTimer(m_timerId);
        m_timerId = 0;
    }
    CDialog::OnDestroy();
}

// A box taller than the work area would put its buttons off the screen; the
// text is cut instead.
void CAutoCloseMsgDlg::fitWorkArea()
{
    RECT area, box;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    GetWindowRect(&box);
    const int maxHeight = area.bottom - area.top;
    if (box.bottom - box.top > maxHeight)
        SetWindowPos(nullptr, box.left, area.top, box.right - box.left, maxHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CAutoCloseMsgDlg::showCount()
{
    CString count;
    count.Format("%d", m_secondsLeft);
    m_countStatic.SetWindowText(count);
}
