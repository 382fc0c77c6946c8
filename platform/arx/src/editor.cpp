// The editor: queued input, the command prompt, acedGetString, running
// commands with their reactor events, system variables.
#include "hostimpl.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <map>

// Collects typed and scripted characters in one pending string and cuts it into answers, each
// taken either as a command name or as the reply to a waiting command. sendInput appends text and,
// when idle, posts a message to the main frame; processInput takes tokens and runs them, with
// reactors told before and after. While a command runs, acedGetString draws on the same string, so
// a script can answer its prompts. The stack of running commands decides who gets the text and
// also supplies CMDNAMES.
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
    void addReactor(AcEditorReactor* r) override
    {
        // Null and already listed reactors are ignored, so none is told of an event twice.
        if (r && std::find(m_reactors.begin(), m_reactors.end(), r) == m_reactors.end())
            m_reactors.push_back(r);
    }
    void removeReactor(AcEditorReactor* r) override
    {
        m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), r), m_reactors.end());
    }
    // A reactor may remove itself while it is called.
    template <class F> void notify(F f)
    {
        // The copy keeps the loop valid when a callback changes the list: a reactor removed midway
        // is skipped, one added waits for the next event.
        std::vector<AcEditorReactor*> copy = m_reactors;
        for (AcEditorReactor* r : copy)
            if (std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end())
                f(r);
    }

private:
    std::vector<AcEditorReactor*> m_reactors;
};

Editor* editor()
{
    static Editor* e = new Editor;
    return e;
}

std::string g_pending;                  // typed or scripted characters not yet taken
std::vector<std::string> g_activeCmds;  // global names, outermost first
bool g_cancelled = false;               // the running command saw Escape
bool g_processing = false;
// True while the command prompt is the last thing shown, so that it is not printed twice in a row.
bool g_atPrompt = false;
bool g_inputPosted = false;   // the frame has yet to run the queued input

const char* const kCommandPrompt = "\n命令: ";

// Takes one answer from the queued input. Enter ends it, and so does a space
// where spaceEnds; Escape cancels and drops what was typed before it.
bool takeToken(bool spaceEnds, std::string& out, bool& cancelled)
{
    for (size_t i = 0; i < g_pending.size(); ++i) {
        char c = g_pending[i];
        if (c == '\x1b') {
            cancelled = true;
            // out is left as it was here, so callers must look at cancelled first.
            g_pending.erase(0, i + 1);
            return true;
        }
        if (c == '\n' || c == '\r' || (spaceEnds && c == ' ')) {
            cancelled = false;
            out.assign(g_pending, 0, i);
            size_t n = i + 1;
            // A CR LF pair is one Enter; otherwise the LF would count as a second, empty answer.
            if (c == '\r' && n < g_pending.size() && g_pending[n] == '\n')
                ++n;
            g_pending.erase(0, n);
            return true;
        }
    }
    // Without a terminator the characters stay queued for a later call.
    return false;
}

struct BuiltIn {
    const char* name;
    void (*fn)();
};

void quitCommand()
{
    // Posted, not sent, so the command can return before the frame handles the close.
    if (HWND h = host::mainFrame())
        PostMessageA(h, WM_CLOSE, 0, 0);
}

const BuiltIn kBuiltIns[] = {
    { "QUIT", quitCommand },
};

std::string upper(std::string s)
{
    // The cast matters for non-ASCII bytes: toupper is undefined for negative values other than
    // EOF.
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
    // Global names win over local ones, and built-ins are tried only when neither matches.
    AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd(name.c_str());
    if (!cmd)
        cmd = acedRegCmds->lookupLocalCmd(name.c_str());
    void (*fn)() = cmd ? cmd->functionAddr() : nullptr;
    std::string global = cmd ? cmd->globalName() : name;
    if (!cmd) {
        for (const BuiltIn& b : kBuiltIns)
            if (_stricmp(b.name, name.c_str()) == 0)
                fn = b.fn;
    }
    if (!fn) {
        acutPrintf("\n未知命令“%s”。按 F1 查看帮助。", upper(name).c_str());
        return;
    }
    global = upper(global);
    g_activeCmds.push_back(global);
    // Commands can nest, so the outer one's flag is set aside: Escape in the inner command must
    // not mark the outer as cancelled.
    bool outerCancelled = g_cancelled;
    g_cancelled = false;
    editor()->notify([&](AcEditorReactor* r) { r->commandWillStart(global.c_str()); });
    bool failed = false;
    try {
        fn();
    } catch (...) {
        failed = true;
    }
    bool cancelled = g_cancelled;
    // Popped before the closing events: CMDNAMES lists this command during commandWillStart but no
    // longer during commandEnded.
    g_activeCmds.pop_back();
    g_cancelled = outerCancelled;
    if (failed)
        editor()->notify([&](AcEditorReactor* r) { r->commandFailed(global.c_str()); });
    else if (cancelled)
        editor()->notify([&](AcEditorReactor* r) { r->commandCancelled(global.c_str()); });
    else
        editor()->notify([&](AcEditorReactor* r) { r->commandEnded(global.c_str()); });
}

// type tells which one of the three values is meaningful.
struct SysVar {
    short type;
    std::string str;
    double real;
    short shrt;
};

std::map<std::string, SysVar>& sysVars()
{
    static std::map<std::string, SysVar> vars = {
        { "OSMODE", { RTSHORT, "", 0, 4133 } },
        { "ACADVER", { RTSTR, "15.0", 0, 0 } },
    };
    return vars;
}

}  // namespace

void registerEditor() { acrxSysRegistry()->atPut("AcEditor", editor()); }

bool hostcore::inCommand() { return !g_activeCmds.empty(); }

std::string hostcore::activeCommandNames()
{
    std::string out;
    for (const std::string& c : g_activeCmds) {
        // A ZOOM run inside LINE gives "LINE'ZOOM".
        if (!out.empty())
            out += '\'';
        out += c;
    }
    return out;
}

void host::sendInput(const char* text)
{
    if (!text)
        return;
    g_pending += text;
    // One posted message serves any number of calls until processInput clears the flag. During a
    // command the text just waits in the queue.
    if (!hostcore::inCommand() && !g_inputPosted && host::mainFrame()) {
        g_inputPosted = true;
        PostMessageA(host::mainFrame(), WM_APP + 1, 0, 0);
    }
}

bool host::isQuiescent()
{
    if (hostcore::inCommand() || g_processing || g_inputPosted)
        return false;
    // A half-typed word such as "LIN" still counts as quiescent, since nothing can be taken from
    // it yet.
    return g_pending.find_first_of("\n\r \x1b") == std::string::npos;
}

void hostcore::processInput()
{
    // Cleared even when the call returns early, or sendInput would never post again.
    g_inputPosted = false;
    if (g_processing || inCommand())
        return;
    g_processing = true;
    showPrompt();
    std::string token;
    bool cancelled = false;
    while (takeToken(true, token, cancelled)) {
        if (cancelled) {
            print("*取消*");
        } else if (!token.empty()) {
            print(token.c_str());
            g_atPrompt = false;
            runCommand(token);
        }
        // Forces a fresh prompt after each token, including a bare Enter, which runs nothing.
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
    // Without a final newline the last word would stay pending and never run.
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
    // _vsnprintf leaves no terminator when the text fills the space or overflows; such output is
    // cut to 4095 characters.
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

int acedGetString(int cronly, const char* prompt, char* result)
{
    if (!result)
        return RTERROR;
    if (prompt)
        hostcore::print(prompt);
    g_atPrompt = false;
    std::string token;
    bool cancelled = false;
    // A nonzero cronly lets spaces into the answer. A false return from pumpOne ends the wait as a
    // cancel.
    while (!takeToken(cronly == 0, token, cancelled)) {
        if (!host::pumpOne()) {
            cancelled = true;
            break;
        }
    }
    if (cancelled) {
        hostcore::print("*取消*");
        // Makes runCommand report commandCancelled even if the command function returns normally.
        g_cancelled = true;
        result[0] = '\0';
        return RTCAN;
    }
    hostcore::print(token.c_str());
    // Longer answers are cut; result must have room for ACED_MAX_STRING + 1 bytes.
    size_t n = std::min<size_t>(token.size(), ACED_MAX_STRING);
    memcpy(result, token.data(), n);
    result[n] = '\0';
    return RTNORM;
}

char* acutNewString(const char* s)
{
    if (!s)
        return nullptr;
    size_t n = strlen(s) + 1;
    // Comes from malloc because acutDelString and acutRelRb release strings with free.
    char* p = (char*)malloc(n);
    if (p)
        memcpy(p, s, n);
    return p;
}

void acutDelString(char*& string)
{
    free(string);
    string = nullptr;
}

resbuf* acutNewRb(int v)
{
    // Zeroed memory gives a null link and string, so a buffer never filled in can still go to
    // acutRelRb.
    resbuf* rb = (resbuf*)calloc(1, sizeof(resbuf));
    if (rb)
        rb->restype = (short)v;
    return rb;
}

int acutRelRb(resbuf* rb)
{
    while (rb) {
        resbuf* next = rb->rbnext;
        // These types own their string, which must be null or come from malloc; a buffer of type
        // 40 has nothing more to free.
        if (rb->restype == RTSTR || (rb->restype >= 0 && rb->restype < 10) || (rb->restype >= 1000 && rb->restype <= 1009))
            free(rb->resval.rstring);
        free(rb);
        rb = next;
    }
    return RTNORM;
}

int acedGetVar(const char* sym, resbuf* result)
{
    if (!sym || !result)
        return RTERROR;
    std::string name = upper(sym);
    result->rbnext = nullptr;
    if (name == "CMDNAMES") {
        result->restype = RTSTR;
        // The caller owns this copy and can release it through acutRelRb or acutDelString.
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
    // A known variable keeps its type: OSMODE refuses an RTREAL. An unknown name is created with
    // the type given.
    if (it != sysVars().end() && it->second.type != v.type)
        return RTERROR;
    sysVars()[name] = v;
    return RTNORM;
}
