// The command stack: groups of commands, looked up by global or local name.
#include "hostimpl.h"

#include <string.h>
#include <memory>

// Keeps the registered commands in named groups and answers the searches that turn a typed name
// into a command. The stack owns its groups and each group owns its commands, so the pointers
// given out by adding, lookup and iteration are borrowed and end with the command's removal. A
// group comes into being with its first command and goes with its last one. Command names compare
// without regard to case, group names exactly.
ACRX_HOST_MEMBERS(AcEdCommand, AcRxObject)
ACRX_HOST_MEMBERS(AcEdCommandIterator, AcRxObject)
ACRX_HOST_MEMBERS(AcEdCommandStack, AcRxObject)

namespace {

class Command : public AcEdCommand {
public:
    // A null local name falls back to the global one, so a local lookup still finds the command.
    // global itself must not be null, which addCommand checks first.
    Command(const char* global, const char* local, int flags, AcRxFunctionPtr fn, AcEdUIContext* ui,
            int fcode, HINSTANCE res)
        : m_global(global), m_local(local ? local : global), m_flags(flags), m_fn(fn), m_ui(ui),
          m_fcode(fcode), m_res(res) {}
    // Only the mark changes: the command stays in its group, and lookupCmd passes over it only
    // when asked to skip undefined commands.
    void commandUndef(bool undefIt) override { m_undefined = undefIt; }
    int commandFlags() const override { return m_flags; }
    AcRxFunctionPtr functionAddr() const override { return m_fn; }
    void functionAddr(AcRxFunctionPtr fhdl) override { m_fn = fhdl; }
    void* commandApp() const override { return nullptr; }
    AcEdUIContext* UIContext() const override { return m_ui; }
    int functionCode() const override { return m_fcode; }
    void functionCode(int fcode) override { m_fcode = fcode; }
    const char* globalName() const override { return m_global.c_str(); }
    const char* localName() const override { return m_local.c_str(); }
    HINSTANCE resourceHandle() const override { return m_res; }
    bool undefined() const { return m_undefined; }

private:
    std::string m_global, m_local;
    int m_flags;
    AcRxFunctionPtr m_fn;
    AcEdUIContext* m_ui;
    int m_fcode;
    HINSTANCE m_res;
    bool m_undefined = false;
};

struct Group {
    std::string name;
    std::vector<std::unique_ptr<Command>> commands;
};

class CommandIterator : public AcEdCommandIterator {
public:
    explicit CommandIterator(std::vector<std::pair<const Command*, std::string>> items) : m_items(std::move(items)) {}
    bool done() const override { return m_at >= m_items.size(); }
    bool next() override { ++m_at; return !done(); }
    const AcEdCommand* command() const override { return done() ? nullptr : m_items[m_at].first; }
    const char* commandGroup() const override { return done() ? nullptr : m_items[m_at].second.c_str(); }

private:
    // The commands are borrowed from the stack while the group names are copies, so a listed
    // command must not be removed as long as the iterator is in use.
    std::vector<std::pair<const Command*, std::string>> m_items;
    size_t m_at = 0;
};

class CommandStack : public AcEdCommandStack {
public:
    Acad::ErrorStatus addCommand(const char* group, const char* global, const char* local, int flags,
                                 AcRxFunctionPtr fn, AcEdUIContext* ui, int fcode, HINSTANCE res,
                                 AcEdCommand** cmdPtrRet) override
    {
        if (!group || !global || !*global || !fn)
            return Acad::eInvalidInput;
        Group* g = findGroup(group);
        if (!g) {
            m_groups.push_back(std::make_unique<Group>());
            g = m_groups.back().get();
            g->name = group;
        }
        // Only the global name within this one group has to be unique: "LINE" is refused beside
        // "line", but another group may hold it too.
        for (auto& c : g->commands)
            if (_stricmp(c->globalName(), global) == 0)
                return Acad::eDuplicateKey;
        g->commands.push_back(std::make_unique<Command>(global, local, flags, fn, ui, fcode, res));
        if (cmdPtrRet)
            *cmdPtrRet = g->commands.back().get();
        return Acad::eOk;
    }

    AcEdCommandIterator* iterator() override
    {
        std::vector<std::pair<const Command*, std::string>> items;
        for (auto& g : m_groups)
            for (auto& c : g->commands)
                items.emplace_back(c.get(), g->name);
        // The stack keeps no pointer to the iterator, so the caller has to delete it. Commands
        // added later do not show up in it.
        return new CommandIterator(std::move(items));
    }

    AcEdCommand* lookupGlobalCmd(const char* name) override { return lookupCmd(name, true, false, false); }
    AcEdCommand* lookupLocalCmd(const char* name) override { return lookupCmd(name, false, false, false); }

    // The group made last is searched first, so a newer definition hides an older one.
    AcEdCommand* lookupCmd(const char* name, bool globalFlag, bool, bool skipUndefed) override
    {
        if (!name)
            return nullptr;
        for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g)
            for (auto& c : (*g)->commands) {
                if (skipUndefed && c->undefined())
                    continue;
                // Within a group the command added first wins, which matters for local names
                // because addCommand lets them repeat.
                const char* n = globalFlag ? c->globalName() : c->localName();
                if (_stricmp(n, name) == 0)
                    return c.get();
            }
        return nullptr;
    }

    Acad::ErrorStatus removeCmd(const char* group, const char* global) override
    {
        Group* g = findGroup(group);
        if (!g || !global)
            return Acad::eKeyNotFound;
        for (auto c = g->commands.begin(); c != g->commands.end(); ++c)
            if (_stricmp((*c)->globalName(), global) == 0) {
                g->commands.erase(c);
                // removeGroup destroys the group that g points to, so nothing may touch g after
                // it. If the name is registered again, its new group goes to the back and is
                // searched first.
                if (g->commands.empty())
                    removeGroup(group);
                return Acad::eOk;
            }
        return Acad::eKeyNotFound;
    }

    Acad::ErrorStatus removeGroup(const char* group) override
    {
        for (auto g = m_groups.begin(); g != m_groups.end(); ++g)
            if (group && (*g)->name == group) {
                m_groups.erase(g);
                return Acad::eOk;
            }
        return Acad::eKeyNotFound;
    }

private:
    Group* findGroup(const char* name)
    {
        for (auto& g : m_groups)
            if (name && g->name == name)
                return g.get();
        return nullptr;
    }
    // Groups sit behind pointers, so a Group* from findGroup stays good when the vector grows. The
    // order is the order of creation, on which lookupCmd relies.
    std::vector<std::unique_ptr<Group>> m_groups;
};

}  // namespace

void registerCommandStack() { acrxSysRegistry()->atPut("ACAD_REGISTERED_COMMANDS", new CommandStack); }
