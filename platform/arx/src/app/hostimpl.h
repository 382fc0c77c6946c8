// hostcore internals shared by its source files.
#pragma once

#include "aced.h"
#include "acdocman.h"
#include "hostcore.h"

#include <algorithm>
#include <string>
#include <vector>

// A class of the host itself, made on first use under its parent.
AcRxClass* hostClass(const char* name, AcRxClass* parent, AcRxPseudoConstructor cons = nullptr,
                     const char* dxfName = nullptr);

// Run-time members of the host's own classes.
#define ACRX_HOST_CLASS_MEMBERS(CLASS_NAME, PARENT_CLASS, CONS, DXF_NAME) \
    AcRxClass* CLASS_NAME::gpDesc = nullptr; \
    AcRxClass* CLASS_NAME::desc() { \
        if (!gpDesc) gpDesc = hostClass(#CLASS_NAME, PARENT_CLASS::desc(), CONS, DXF_NAME); \
        return gpDesc; \
    } \
    AcRxClass* CLASS_NAME::isA() const { return desc(); } \
    void CLASS_NAME::rxInit() { desc(); }
#define ACRX_HOST_MEMBERS(CLASS_NAME, PARENT_CLASS) ACRX_HOST_CLASS_MEMBERS(CLASS_NAME, PARENT_CLASS, nullptr, nullptr)
// For a class the host makes objects of by name, as a file reader does.
#define ACRX_HOST_CONS_MEMBERS(CLASS_NAME, PARENT_CLASS, DXF_NAME) \
    ACRX_HOST_CLASS_MEMBERS(CLASS_NAME, PARENT_CLASS, ([]() -> AcRxObject* { return new CLASS_NAME; }), DXF_NAME)

// Reactors in the order they were added; one may remove itself, or another,
// while it is called.
template <class R> class ReactorList {
public:
    void add(R* r)
    {
        if (r && std::find(m_list.begin(), m_list.end(), r) == m_list.end())
            m_list.push_back(r);
    }
    void remove(R* r) { m_list.erase(std::remove(m_list.begin(), m_list.end(), r), m_list.end()); }
    template <class F> void notify(F f)
    {
        std::vector<R*> copy = m_list;
        for (R* r : copy)
            if (std::find(m_list.begin(), m_list.end(), r) != m_list.end())
                f(r);
    }

private:
    std::vector<R*> m_list;
};

// Characters waiting for the command line to read them; each keeps whether
// it is shown when read.
class InputQueue {
public:
    void append(const char* text, bool echo);
    // Escape put before everything waiting, so it cancels what runs now.
    void cancelFirst();
    // Takes one answer. Enter ends it, and so does a space where spaceEnds;
    // Escape cancels and drops what was typed before it. False while no
    // answer is complete.
    bool take(bool spaceEnds, std::string& out, bool& cancelled, bool& echo);
    // An answer (or an Escape) is complete and waits to be read.
    bool holdsAnswer() const;
    // Hands everything waiting to the end of another queue.
    void moveTo(InputQueue& other);

private:
    std::string m_text;
    std::string m_echo;   // '1' for each character shown when read
};

namespace hostcore {

// The command line: output, input and the running of commands.
void print(const char* text);
void echoLine(const char* text);
// Empties the command line's prompt line of what was typed and not yet
// entered, as an Escape typed there does.
void dropTypedLine();
bool inCommand();
std::string activeCommandNames();
// Runs the queued input of the current document at the command prompt as
// long as there is any and no command is running.
void processInput();
// Asks for processInput from the message loop.
void wakeInput();
// The queue the command line reads: that of the document the running
// command belongs to, else the current document's, else the session's.
InputQueue& commandLineInput();
// Shows the prompt and waits for the answer, whole; false when Escape
// cancels it (the running command then counts as cancelled).
bool getAnswer(bool spaceEnds, const char* prompt, std::string& answer);
// The answer being waited for ends with a space (not a whole-line prompt).
bool spaceEndsAnswer();
// The running built-in command failed on bad input.
void failCommand();
// Commands in progress that belong to the document.
int commandsRunningIn(const AcApDocument* doc);
// The document is gone: commands running in it belong to none.
void forgetDocument(const AcApDocument* doc);

// Documents (docman.cpp).
InputQueue& inputOf(AcApDocument* doc);   // the session's for null
void closeAllDocuments();

// Built-in commands, found after the registered ones (builtins.cpp).
typedef void (*BuiltInFn)();
BuiltInFn findBuiltIn(const char* name);
void registerSystemObjects();
void runStartupScript(const std::string& path);
void unloadAllModules();
void installAssertHandler();
// What was changed in the drawing (an object closed after it was opened for
// write) since it was read, made or last saved (db/dbdatabase.cpp).
bool drawingModified(const AcDbDatabase* pDb);
void setDrawingModified(AcDbDatabase* pDb, bool modified);
// The host's own registry key under HKEY_CURRENT_USER ("Software\\CAD Host").
std::string registryKey();
// Gives the command line the keyboard focus, unless the window that has it
// or one of its parents up to the frame answers WM_ACAD_KEEPFOCUS with TRUE
// (shell/focus.cpp); nothing while the host is not the active application
// or a modal dialog runs.
void returnFocusToCommandLine();
bool windowKeepsFocus(HWND focus, HWND frame);
// Before a class leaves the host, the drawings' objects of it (and of the
// classes derived from it) become proxies, so no object outlives its code.
void classLeaving(AcRxClass* pClass);

}  // namespace hostcore
