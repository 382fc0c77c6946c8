// The editor: queued input, the command prompt, acedGetString, running
// commands with their reactor events, system variables.
#include "document.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <map>

// Turns queued text into commands and answers. Input collects in a queue for each document;
// wakeInput() posts one message to the frame, and processInput() takes a word at a time and has
// runCommand() look it up, run it and tell the reactors how it ended. A running command that needs
// an answer goes through getAnswer(), which reads the same kind of queue and pumps messages until
// an answer is complete. g_running, the stack of commands in progress, decides which queue is read
// and keeps a second processing loop from starting.
ACRX_HOST_MEMBERS(AcEditorReactor, AcRxObject)
ACRX_HOST_MEMBERS(AcEditor, AcRxObject)

void AcEditorReactor::commandWillStart(const char*) {}
void AcEditorReactor::commandEnded(const char*) {}
void AcEditorReactor::commandCancelled(const char*) {}
void AcEditorReactor::commandFailed(const char*) {}
void AcEditorReactor::saveComplete(AcDbDatabase*, const char*) {}

namespace {

class Editor : public AcEditor {
public:
    void addReactor(AcEditorReactor* r) override { m_reactors.add(r); }
    void removeReactor(AcEditorReactor* r) override { m_reactors.remove(r); }
    template <class F> void notify(F f) { m_reactors.notify(f); }

private:
    ReactorList<AcEditorReactor> m_reactors;
};

Editor* editor()
{
    static Editor* e = new Editor;
    return e;
}

struct RunningCommand {
    std::string name;            // global name
    const AcApDocument* doc;     // null once its document is gone
};

std::vector<RunningCommand> g_running;   // outermost first
bool g_cancelled = false;                // the running command saw Escape
bool g_failed = false;                   // the running built-in met bad input
bool g_processing = false;
bool g_atPrompt = false;
bool g_waitingSpaceEnds = true;          // what the prompt being answered ends with
bool g_inputPosted = false;              // the frame has yet to run the queued input

const char* const kCommandPrompt = "\n命令: ";

std::string upper(std::string s)
{
    for (char& c : s)
        c = (char)toupper((unsigned char)c);
    return s;
}

void showPrompt()
{
    if (!g_atPrompt) {
        hostcore::print(kCommandPrompt);
        g_atPrompt = true;
    }
}

void runCommand(const std::string& name)
{
    // Modules' global names come first, then their local ones, then the built-ins, so a module can
    // replace a built-in by using its name.
    AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd(name.c_str());
    if (!cmd)
        cmd = acedRegCmds->lookupLocalCmd(name.c_str());
    void (*fn)() = cmd ? cmd->functionAddr() : hostcore::findBuiltIn(name.c_str());
    if (!fn) {
        acutPrintf("\n未知命令“%s”。按 F1 查看帮助。", upper(name).c_str());
        return;
    }
    std::string global = upper(cmd ? cmd->globalName() : name);
    // Pushed before commandWillStart and popped before the closing events: reactors see the
    // command in CMDNAMES at its start but not at its end.
    g_running.push_back({ global, hostcore::currentDocument() });
    // Commands can nest, so the outer command's flags are put aside and restored; otherwise an
    // Escape in the inner one would make the outer count as cancelled too.
    bool outerCancelled = g_cancelled, outerFailed = g_failed;
    g_cancelled = g_failed = false;
    editor()->notify([&](AcEditorReactor* r) { r->commandWillStart(global.c_str()); });
    bool failed = false;
    // A module's command must not take the host down with an exception.
    try {
        fn();
    } catch (...) {
        failed = true;
    }
    failed = failed || g_failed;
    bool cancelled = g_cancelled;
    g_running.pop_back();
    g_cancelled = outerCancelled;
    g_failed = outerFailed;
    // Failure outweighs an Escape: a command that was cancelled and then threw is reported as
    // failed.
    if (failed)
        editor()->notify([&](AcEditorReactor* r) { r->commandFailed(global.c_str()); });
    else if (cancelled)
        editor()->notify([&](AcEditorReactor* r) { r->commandCancelled(global.c_str()); });
    else
        editor()->notify([&](AcEditorReactor* r) { r->commandEnded(global.c_str()); });
}

struct SysVar {
    short type;
    std::string str;
    double real;
    short shrt;
};

// Looked up by plain strings too, so that the cursor's path allocates nothing.
std::map<std::string, SysVar, std::less<>>& sysVars()
{
    // The keys are in capitals. acedGetVar and acedSetVar convert the name they are given, but
    // shortVar() looks it up as it stands.
    static std::map<std::string, SysVar, std::less<>> vars = {
        { "OSMODE", { RTSHORT, "", 0, 4133 } },
        { "APERTURE", { RTSHORT, "", 0, 10 } },
        { "GRIPSIZE", { RTSHORT, "", 0, 5 } },
        { "ACADVER", { RTSTR, "15.0", 0, 0 } },
    };
    return vars;
}

}  // namespace

void registerEditor() { acrxSysRegistry()->atPut("AcEditor", editor()); }

void InputQueue::append(const char* text, bool echo)
{
    size_t n = strlen(text);
    m_text.append(text, n);
    // m_echo holds one character for each byte of m_text: "LINE " with echo adds "11111". Each
    // change to one string has to be made to the other.
    m_echo.append(n, echo ? '1' : '0');
}

void InputQueue::cancelFirst()
{
    m_text.insert(m_text.begin(), '\x1b');
    m_echo.insert(m_echo.begin(), '0');
}

bool InputQueue::take(bool spaceEnds, std::string& out, bool& cancelled, bool& echo)
{
    for (size_t i = 0; i < m_text.size(); ++i) {
        char c = m_text[i];
        if (c == '\x1b') {
            cancelled = true;
            echo = false;
            // Text before the Escape goes with it, as it was never finished, and out is left
            // untouched.
            m_text.erase(0, i + 1);
            m_echo.erase(0, i + 1);
            return true;
        }
        if (c == '\n' || c == '\r' || (spaceEnds && c == ' ')) {
            cancelled = false;
            // The first character decides for the whole answer; for an empty one that is the
            // ending itself.
            echo = m_echo[0] == '1';
            out.assign(m_text, 0, i);
            size_t n = i + 1;
            // A carriage return and line feed together are one ending; taken singly they would
            // yield an extra empty answer.
            if (c == '\r' && n < m_text.size() && m_text[n] == '\n')
                ++n;
            m_text.erase(0, n);
            m_echo.erase(0, n);
            return true;
        }
    }
    return false;
}

bool InputQueue::holdsAnswer() const { return m_text.find_first_of("\n\r \x1b") != std::string::npos; }

void InputQueue::moveTo(InputQueue& other)
{
    // Without this test the text would be doubled and then cleared, so it would be lost.
    if (&other == this)
        return;
    other.m_text += m_text;
    other.m_echo += m_echo;
    m_text.clear();
    m_echo.clear();
}

bool hostcore::inCommand() { return !g_running.empty(); }

std::string hostcore::activeCommandNames()
{
    std::string out;
    for (const RunningCommand& c : g_running) {
        if (!out.empty())
            out += '\'';
        out += c.name;
    }
    return out;
}

int hostcore::commandsRunningIn(const AcApDocument* doc)
{
    int n = 0;
    // The null test matters because entries whose document has closed hold null too.
    for (const RunningCommand& c : g_running)
        if (doc && c.doc == doc)
            ++n;
    return n;
}

void hostcore::forgetDocument(const AcApDocument* doc)
{
    // A later document may get the same address, and commandLineInput() must not look for a closed
    // one; it uses the current document instead.
    for (RunningCommand& c : g_running)
        if (c.doc == doc)
            c.doc = nullptr;
}

void hostcore::failCommand() { g_failed = true; }

void hostcore::notifySaveComplete(AcDbDatabase* pDb, const char* actualName)
{
    editor()->notify([&](AcEditorReactor* r) { r->saveComplete(pDb, actualName); });
}

InputQueue& hostcore::commandLineInput()
{
    // The innermost command reads from the document it was started in, even if another has become
    // current since.
    if (!g_running.empty() && g_running.back().doc)
        return inputOf(const_cast<AcApDocument*>(g_running.back().doc));
    return inputOf(currentDocument());
}

bool hostcore::spaceEndsAnswer() { return g_running.empty() || g_waitingSpaceEnds; }

void hostcore::wakeInput()
{
    // One message is enough for all that is queued. During a command none is posted, as
    // getAnswer() or the loop in processInput() reads the queue itself.
    if (!g_inputPosted && !inCommand() && host::mainFrame()) {
        g_inputPosted = true;
        PostMessageA(host::mainFrame(), WM_APP + 1, 0, 0);
    }
}

void host::sendInput(const char* text)
{
    if (!text)
        return;
    hostcore::commandLineInput().append(text, true);
    hostcore::wakeInput();
}

bool host::isQuiescent()
{
    if (hostcore::inCommand() || g_processing || g_inputPosted)
        return false;
    return !hostcore::inputOf(hostcore::currentDocument()).holdsAnswer();
}

void hostcore::processInput()
{
    // Cleared before the early return, or wakeInput() would post nothing from then on.
    g_inputPosted = false;
    if (g_processing || inCommand())
        return;
    g_processing = true;
    showPrompt();
    std::string token;
    bool cancelled = false, echo = true;
    // The current document is looked up afresh for every command: one may
    // have opened, closed or switched documents.
    while (inputOf(currentDocument()).take(true, token, cancelled, echo)) {
        if (cancelled) {
            // An Escape sent for execution cancels a half-typed line too.
            dropTypedLine();
            print("*取消*");
            // Escape at the command prompt also lets go of the selection.
            if (Document* doc = currentDocument()) {
                doc->inputPoints().selection().removeAll();
                if (doc->window().m_hWnd)
                    doc->window().Invalidate(FALSE);
            }
        } else if (!token.empty()) {
            if (echo)
                print(token.c_str());
            g_atPrompt = false;
            runCommand(token);
            hostcore::returnFocusToCommandLine();
        }
        // Cleared so that showPrompt() prints a fresh prompt after every word taken, an empty one
        // included.
        g_atPrompt = false;
        showPrompt();
    }
    g_processing = false;
}

void hostcore::runStartupScript(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        acutPrintf("\n无法打开脚本文件 %s。", path.c_str());
        return;
    }
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    fclose(f);
    // A last line without an ending would otherwise stay in the queue as an unfinished command.
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    host::sendInput(text.c_str());
}

int acutPrintf(const char* format, ...)
{
    char buf[4096];
    va_list args;
    va_start(args, format);
    int n = _vsnprintf(buf, sizeof buf - 1, format, args);
    va_end(args);
    // _vsnprintf writes no terminator when the text fills or exceeds the 4095 bytes allowed, so
    // one is set here; longer text is cut and the count returned is that of the bytes printed.
    if (n < 0 || n >= (int)sizeof buf - 1) {
        buf[sizeof buf - 1] = '\0';
        n = (int)strlen(buf);
    } else {
        buf[n] = '\0';
    }
    hostcore::print(buf);
    g_atPrompt = false;
    return n;
}

bool hostcore::getAnswer(bool spaceEnds, const char* prompt, std::string& answer)
{
    if (prompt)
        print(prompt);
    g_atPrompt = false;
    bool cancelled = false, echo = true;
    // Messages pumped below may lead to another question, so the outer setting is kept and put
    // back.
    bool outerSpaceEnds = g_waitingSpaceEnds;
    g_waitingSpaceEnds = spaceEnds;
    // The queue is looked up each round: the command's document may close
    // or another become current while the user answers.
    while (!commandLineInput().take(spaceEnds, answer, cancelled, echo)) {
        // When the pump returns false, the question ends as if by Escape; g_cancelled then makes
        // runCommand() report the command as cancelled, unless it also failed.
        if (!host::pumpOne()) {
            cancelled = true;
            break;
        }
    }
    g_waitingSpaceEnds = outerSpaceEnds;
    if (cancelled) {
        dropTypedLine();
        print("*取消*");
        g_cancelled = true;
        answer.clear();
        return false;
    }
    if (echo)
        print(answer.c_str());
    return true;
}

int acedGetString(int cronly, const char* prompt, char* result)
{
    if (!result)
        return RTERROR;
    std::string answer;
    if (!hostcore::getAnswer(cronly == 0, prompt, answer)) {
        result[0] = '\0';
        return RTCAN;
    }
    // A longer answer is cut, so result needs room for ACED_MAX_STRING bytes and the terminator.
    size_t n = std::min<size_t>(answer.size(), ACED_MAX_STRING);
    memcpy(result, answer.data(), n);
    result[n] = '\0';
    return RTNORM;
}

short hostcore::shortVar(const char* name)
{
    auto it = sysVars().find(name);
    return it != sysVars().end() && it->second.type == RTSHORT ? it->second.shrt : 0;
}

int acedGetVar(const char* sym, resbuf* result)
{
    if (!sym || !result)
        return RTERROR;
    std::string name = upper(sym);
    result->rbnext = nullptr;
    if (name == "CMDNAMES") {
        result->restype = RTSTR;
        result->resval.rstring = acutNewString(hostcore::activeCommandNames().c_str());
        return RTNORM;
    }
    auto it = sysVars().find(name);
    if (it == sysVars().end())
        return RTERROR;
    result->restype = it->second.type;
    if (it->second.type == RTSTR)
        result->resval.rstring = acutNewString(it->second.str.c_str());
    else if (it->second.type == RTSHORT)
        result->resval.rint = it->second.shrt;
    else
        result->resval.rreal = it->second.real;
    return RTNORM;
}

int acedSetVar(const char* sym, const resbuf* val)
{
    if (!sym || !val)
        return RTERROR;
    std::string name = upper(sym);
    if (name == "CMDNAMES")
        return RTERROR;   // read only
    SysVar v{ val->restype, "", 0, 0 };
    if (val->restype == RTSTR)
        v.str = val->resval.rstring ? val->resval.rstring : "";
    else if (val->restype == RTSHORT)
        v.shrt = val->resval.rint;
    else if (val->restype == RTREAL)
        v.real = val->resval.rreal;
    else
        return RTERROR;
    auto it = sysVars().find(name);
    // A variable keeps the type it was made with; a name not seen before is created with the type
    // of the value.
    if (it != sysVars().end() && it->second.type != v.type)
        return RTERROR;
    sysVars()[name] = v;
    return RTNORM;
}
