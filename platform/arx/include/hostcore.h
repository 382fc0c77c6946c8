// The host's own interface, for host.exe and the test harness (not for modules).
#pragma once

#include "arxdef.h"

#include <string>
#include <vector>

class AcDbDatabase;

namespace host {

struct Options {
    std::vector<std::string> modules;   // loaded at start-up, in order
    std::string script;                 // run once the modules are loaded
    bool quitAfterScript = false;
    bool echoToStdout = true;           // command-line text, converted to UTF-8
    bool showWindow = true;
    // The host's key under HKEY_CURRENT_USER: where it keeps the docking
    // bars' places from run to run.
    std::string registryKey = "Software\\CAD Host";
};

// Makes the application object and main frame, loads the modules, queues
// the script. False when the frame cannot be made.
ARX_API bool startup(const Options& options);
// Runs the message loop until the main frame closes; the exit code.
ARX_API int run();
// Unloads every module (last loaded first) and destroys the frame.
ARX_API void shutdown();

// Puts characters into the command line's input, as typing would: "\n" is
// Enter, "\x1b" is Escape, a space ends a command name.
ARX_API void sendInput(const char* text);
// True when no command runs and no input is waiting.
ARX_API bool isQuiescent();
// Handles one message of the queue (waiting for it); false at WM_QUIT.
ARX_API bool pumpOne();
// Pumps messages until the predicate holds or the bound of messages is
// reached; posts itself a message each round so it never blocks forever.
ARX_API bool pumpUntil(bool (*pred)(void*), void* ctx, int maxRounds = 20000);

// Everything the command line has shown since start-up (GBK).
ARX_API std::string transcript();
ARX_API void clearTranscript();

struct AssertRecord {
    std::string expr;
    std::string file;
    int line;
};
ARX_API std::vector<AssertRecord> assertions();
ARX_API void clearAssertions();
ARX_API void reportAssert(const char* expr, const char* file, int line);

// Makes the drawing current in the host (null: none); the drawing stays its
// owner's.
ARX_API void setWorkingDatabase(AcDbDatabase* pDb);

ARX_API HWND mainFrame();
ARX_API HWND commandInput();
ARX_API HWND commandHistory();
ARX_API HWND statusBar();
ARX_API std::string registryKey();

// Modules the dynamic linker holds, in load order (full paths).
ARX_API std::vector<std::string> loadedModules();
// How many times InitAcUiDLL has been called.
ARX_API int acuiInitCount();

}  // namespace host
