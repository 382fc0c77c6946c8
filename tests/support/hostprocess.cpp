#include "hostprocess.h"

#include "harness.h"

#include <string.h>

#include <algorithm>

namespace harness {

namespace {

struct ChildSearch {
    const char* className;
    std::string text;
    bool anyText;
    HWND found;
};

BOOL CALLBACK matchChild(HWND hwnd, LPARAM lp)
{
    auto* s = reinterpret_cast<ChildSearch*>(lp);
    char cls[64] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    if ((!s->className || _stricmp(cls, s->className) == 0) && (s->anyText || windowTextUtf8(hwnd) == s->text)) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

struct TopSearch {
    DWORD pid;
    std::string caption;
    bool prefix;
    HWND found;
};

BOOL CALLBACK matchTop(HWND hwnd, LPARAM lp)
{
    auto* s = reinterpret_cast<TopSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    std::string text = windowTextUtf8(hwnd);
    if (pid == s->pid && (s->prefix ? text.compare(0, s->caption.size(), s->caption) == 0 : text == s->caption)) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

Finished runToEnd(const std::string& commandLine, const std::string& dir, int boundMs)
{
    Finished r;
    std::string cmd = commandLine;
    SECURITY_ATTRIBUTES sa = { sizeof sa, nullptr, TRUE };
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) {
        r.output = "no pipe";
        return r;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    BOOL started = CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, dir.c_str(), &si, &pi);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        r.output = "did not start: " + commandLine;
        return r;
    }
    auto drain = [&] {
        DWORD avail = 0;
        while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &avail, nullptr) && avail) {
            char buf[4096];
            DWORD n = 0;
            if (!ReadFile(readEnd, buf, std::min<DWORD>(avail, sizeof buf), &n, nullptr) || !n)
                break;
            r.output.append(buf, n);
        }
    };
    r.ended = pumpUntil([&] {
        drain();
        return WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0;
    }, boundMs);
    if (!r.ended) {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    drain();
    GetExitCodeProcess(pi.hProcess, &r.exitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(readEnd);
    return r;
}

std::string windowTextUtf8(HWND hwnd)
{
    // Asked of the window itself: GetWindowText gives only the caption the
    // system keeps for a window of another process, not what an edit holds.
    DWORD_PTR n = 0;
    if (!hwnd || !SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &n))
        return "";
    std::wstring wide(n + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, n + 1, (LPARAM)&wide[0], SMTO_ABORTIFHUNG, 2000, &got);
    n = std::min<DWORD_PTR>(got, n);
    int len = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)n, nullptr, 0, nullptr, nullptr);
    std::string utf8(len, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)n, &utf8[0], len, nullptr, nullptr);
    return utf8;
}

void waitUntilAnswered(HWND hwnd)
{
    DWORD_PTR r = 0;
    SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &r);
}

HostProcess::HostProcess(const std::string& args, int boundMs)
{
    std::string cmd = "\"" + distPath("host.exe") + "\" " + args;
    SECURITY_ATTRIBUTES sa = { sizeof sa, nullptr, TRUE };
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&m_out, &writeEnd, &sa, 0))
        return;
    SetHandleInformation(m_out, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = writeEnd;
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, distDir().c_str(), &si, &m_pi))
        m_pi = PROCESS_INFORMATION{};
    CloseHandle(writeEnd);
    if (!m_pi.hProcess)
        return;
    // Up once its modules are loaded and its command line prompts.
    pumpUntilPrinted(u8"命令: ", 0, boundMs);
    TopSearch s{ m_pi.dwProcessId, "CAD", true, nullptr };
    EnumWindows(matchTop, (LPARAM)&s);
    m_frame = s.found;
}

HostProcess::~HostProcess()
{
    if (m_frame && IsWindow(m_frame))
        PostMessageA(m_frame, WM_CLOSE, 0, 0);
    if (m_pi.hProcess) {
        // Its output is read to the end, so that it never waits on a full pipe.
        pumpUntil([this] {
            printed();
            return WaitForSingleObject(m_pi.hProcess, 0) == WAIT_OBJECT_0;
        }, 5000);
        if (WaitForSingleObject(m_pi.hProcess, 0) != WAIT_OBJECT_0) {
            TerminateProcess(m_pi.hProcess, 1);
            WaitForSingleObject(m_pi.hProcess, 5000);
        }
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
    }
    if (m_out)
        CloseHandle(m_out);
}

bool HostProcess::running() const { return m_pi.hProcess && WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT; }

HWND HostProcess::commandInput() const
{
    // The docked command line (0xE801) holds the history (1) and the prompt line (2).
    HWND cmdLine = m_frame ? GetDlgItem(m_frame, 0xE801) : nullptr;
    return cmdLine ? GetDlgItem(cmdLine, 2) : nullptr;
}

void HostProcess::postLines(const std::string& utf8Lines)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8Lines.data(), (int)utf8Lines.size(), nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8Lines.data(), (int)utf8Lines.size(), &wide[0], n);
    HWND input = commandInput();
    for (wchar_t c : wide)
        PostMessageW(input, WM_CHAR, c == L'\n' ? L'\r' : c, 1);
}

HWND HostProcess::focus() const
{
    if (!m_frame)
        return nullptr;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    DWORD tid = GetWindowThreadProcessId(m_frame, nullptr);
    return GetGUIThreadInfo(tid, &info) ? info.hwndFocus : nullptr;
}

std::string HostProcess::inputText() const { return windowTextUtf8(commandInput()); }

const std::string& HostProcess::printed()
{
    DWORD avail = 0;
    while (m_out && PeekNamedPipe(m_out, nullptr, 0, nullptr, &avail, nullptr) && avail) {
        char buf[4096];
        DWORD n = 0;
        if (!ReadFile(m_out, buf, std::min<DWORD>(avail, sizeof buf), &n, nullptr) || !n)
            break;
        m_printed.append(buf, n);
    }
    return m_printed;
}

bool HostProcess::pumpUntilPrinted(const std::string& utf8, size_t from, int boundMs)
{
    return pumpUntil([&] {
        const std::string& out = printed();
        return from <= out.size() && out.find(utf8, from) != std::string::npos;
    }, boundMs);
}

HWND HostProcess::findChild(const char* className, const char* utf8Text) const
{
    ChildSearch s{ className, utf8Text ? utf8Text : "", utf8Text == nullptr, nullptr };
    if (m_frame)
        EnumChildWindows(m_frame, matchChild, (LPARAM)&s);
    return s.found;
}

HWND HostProcess::findTopLevel(const char* utf8Caption) const
{
    TopSearch s{ m_pi.dwProcessId, utf8Caption, false, nullptr };
    EnumWindows(matchTop, (LPARAM)&s);
    return s.found;
}

}  // namespace harness
