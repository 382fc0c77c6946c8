// The test harness: the in-process host and ways to act on it as a user would.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "hostcore.h"

namespace harness {

// The runnable folder (host, platform DLLs, modules) and the folder of the
// test executables and fixture modules, as Windows paths without a trailing
// backslash.
std::string distDir();
std::string testDir();
std::string distPath(const std::string& name);
std::string testPath(const std::string& name);

// Paths are walked by character: the second byte of a double-byte character
// may be 0x5C and is no separator. The position of the last backslash, or
// npos; and the parts between the backslashes, in order.
size_t lastBackslash(const std::string& path);
std::vector<std::string> pathParts(const std::string& path);

// The GBK text (the system's code page) as UTF-16, and as UTF-8.
std::wstring wideFromGbk(const std::string& gbk);
std::string utf8FromGbk(const std::string& gbk);

// Pumps the host's message loop until cond holds; false when it still does
// not after the bound (in milliseconds).
bool pumpUntil(const std::function<bool()>& cond, int boundMs = 10000);
// Pumps until no command runs and no input is waiting.
bool settle(int boundMs = 10000);
// Pumps until the input sent to this thread (SendInput, or posted) and what
// its handlers posted in turn are handled: the queue holds no input, posted
// or sent message, again after the host's idle work. False when that does
// not come within the bound. A quiet queue does not say where the input
// went: a check that input changed nothing first sees it taken by the
// window it was meant for (InputWatch, input.h).
bool pumpUntilHandled(int boundMs = 5000);

// Types into the command line's prompt, one WM_CHAR a character; "\n" is Enter,
// "\x1b" Escape.
void type(const std::string& text);
// Types the text, lets the host run it, and returns what the command line
// showed meanwhile.
std::string command(const std::string& text);

// Handles what is queued, then lets the host do its idle-time work once, as
// its loop does when the queue runs dry.
void idle();

// The text of the first pane of the host's status bar.
std::string statusText();

// How many commands the host's command stack holds.
int commandCount();

// What the command line showed since the last mark.
class Transcript {
public:
    Transcript() : m_start(host::transcript().size()) {}
    std::string text() const { return host::transcript().substr(m_start); }
    void reset() { m_start = host::transcript().size(); }

private:
    size_t m_start;
};

// Replaces one import of a loaded module by another function; returns the
// old address (null when the module does not import it).
void* patchImport(HMODULE module, const char* dllName, const char* funcName, void* replacement);

// patchImport for one scope: the old function is put back at its end.
class ImportPatch {
public:
    ImportPatch(HMODULE module, const char* dllName, const char* funcName, void* replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;
    // The replaced function; null when the module does not import it.
    void* original() const { return m_original; }

private:
    HMODULE m_module;
    std::string m_dllName, m_funcName;
    void* m_original;
};

std::string readFile(const std::string& path);
bool writeFile(const std::string& path, const std::string& bytes);
// The folder that holds the tests' own folders: on the C: drive of the
// Wine prefix, where the shell lists every step of the way, whatever folder
// the build tree is in (the shell hides the folders of a path like
// ~/.cache/...).
std::string workDir();
// A fresh, empty folder in the work folder.
std::string freshDir(const std::string& name);
// The folder and everything in it.
void removeTree(const std::string& dir);

}  // namespace harness
