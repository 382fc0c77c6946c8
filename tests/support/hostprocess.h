// host.exe as a user runs it, in a process of its own: the test starts it,
// reads what it prints, looks at its windows from outside and acts on them
// with the system's input (input.h) once it is in front.
#pragma once

#include <windows.h>

#include <string>

namespace harness {

class HostProcess {
public:
    // host.exe of the runnable folder with these arguments, run in that
    // folder; returns once its command line prompts (or the bound passed).
    explicit HostProcess(const std::string& args, int boundMs = 30000);
    // Closes its main window; a host that does not end in a few seconds is
    // ended.
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    bool running() const;
    HWND frame() const { return m_frame; }
    // The prompt line's edit, where typed keys belong.
    HWND commandInput() const;
    // The window that holds its keyboard focus; null when none does.
    HWND focus() const;
    // What the prompt line holds, as UTF-8.
    std::string inputText() const;

    // Each line posted to the prompt line as typed characters and Enter,
    // through its own message loop.
    void postLines(const std::string& utf8Lines);

    // Everything it printed so far, as UTF-8 (its output is GBK turned into
    // UTF-8 by the host itself).
    const std::string& printed();
    // Pumps until it printed the text after the given offset of printed().
    bool pumpUntilPrinted(const std::string& utf8, size_t from, int boundMs = 10000);

    // The first child window of the frame, at any depth, of that class
    // whose text is that UTF-8 text (any text when null).
    HWND findChild(const char* className, const char* utf8Text) const;
    // A top-level window of its process with that caption (UTF-8).
    HWND findTopLevel(const char* utf8Caption) const;
    DWORD processId() const { return m_pi.dwProcessId; }

private:
    PROCESS_INFORMATION m_pi{};
    HANDLE m_out = nullptr;
    std::string m_printed;
    HWND m_frame = nullptr;
};

// A program run to its end: what it printed (standard output and error
// together, as it wrote them) and how it ended.
struct Finished {
    bool ended = false;   // false: still running at the bound, and ended then
    DWORD exitCode = 0;
    std::string output;
};
// Runs the command line in the folder, reading its output meanwhile, so
// that it never waits on a full pipe.
Finished runToEnd(const std::string& commandLine, const std::string& dir, int boundMs = 30000);

// The window's text as UTF-8, read through its Unicode text.
std::string windowTextUtf8(HWND hwnd);

// Whatever the window's thread was doing when the test looked is done once
// it answers a message: waits for that, a few seconds at the most.
void waitUntilAnswered(HWND hwnd);

}  // namespace harness
