// The host's own interface, for host.exe and the test harness (not for modules).
#pragma once

#include "arxdef.h"
#include "dbmain.h"

#include <string>
#include <vector>

class AcApDocument;
class AcEdInputPointMonitor;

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

// An input point as a test chooses it, handed to the document's monitors
// through the same calls as one built from the mouse.
struct InputPointSpec {
    bool pointComputed = true;
    int history = 0;     // Acad::PointHistory bits
    int osnapMask = 0;   // AcDb::OsnapMask
    AcGePoint3d rawPoint, grippedPoint, osnappedPoint, computedPoint;
    std::vector<AcDbObjectId> apertureEntities;
};
// Calls the document's monitors with the point and shows the cursor
// tooltip; the tooltip's text.
ARX_API std::string feedInputPoint(AcApDocument* doc, const InputPointSpec& point);
// Builds the input point for the cursor at a client point of the
// document's view, as a mouse move during a point prompt does, without
// moving the tooltip; the tooltip's text.
ARX_API const char* trackCursor(AcApDocument* doc, int x, int y);
// The monitors of the document's input point manager, in their order.
ARX_API std::vector<AcEdInputPointMonitor*> pointMonitors(AcApDocument* doc);
// The text the cursor tooltip of the current document's view holds, read
// from the control; empty while it is hidden.
ARX_API std::string cursorTooltip();
// Where a drawing point is in the document's view (client pixels), and the
// drawing point under a client pixel.
ARX_API POINT viewPoint(AcApDocument* doc, const AcGePoint3d& point);
ARX_API AcGePoint3d drawingPoint(AcApDocument* doc, POINT pixel);

}  // namespace host
