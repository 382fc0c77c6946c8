// The dynamic linker: loads modules, sends them the entry messages, unloads
// the ones that unlocked themselves.
#include "hostimpl.h"

#include <string.h>
#include <algorithm>

// Loads modules as DLLs, keeps a list of them in load order and sends each an entry message when
// it comes and when it goes. A module starts out locked and can be unloaded singly only after it
// has been unlocked with the handle sent to it at initialisation. Searches by name or handle run
// over that one list.
ACRX_HOST_MEMBERS(AcRxDynamicLinker, AcRxObject)

namespace {

typedef AcRx::AppRetCode (*EntryPoint)(AcRx::AppMsgCode, void*);

struct Module {
    std::string path;
    HMODULE handle;
    EntryPoint entry;
    bool unlocked;
    bool mdiAware;
};

std::string fileTitle(const std::string& path)
{
    size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

class DynamicLinker : public AcRxDynamicLinker {
public:
    bool loadModule(const char* fileName, bool printit, bool asCmd) override
    {
        if (!fileName || !*fileName)
            return false;
        // Loading again counts as success and prints nothing; the module gets no second
        // kInitAppMsg.
        if (findByName(fileName))
            return true;
        HMODULE h = LoadLibraryExA(fileName, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (!h) {
            if (printit)
                acutPrintf("\n无法加载 %s。", fileName);
            return false;
        }
        // Another name of a file already loaded (a link, a short or other
        // path form) gives the same module: it is initialised once.
        if (findByHandle(h)) {
            // LoadLibraryExA has raised the module's reference count once more, and unload() will
            // lower it only once.
            FreeLibrary(h);
            return true;
        }
        EntryPoint entry = (EntryPoint)(void*)GetProcAddress(h, "acrxEntryPoint");
        if (!entry) {
            FreeLibrary(h);
            if (printit)
                acutPrintf("\n%s 不是应用程序模块。", fileName);
            return false;
        }
        char full[MAX_PATH];
        DWORD n = GetModuleFileNameA(h, full, sizeof full);
        // Listed before the entry call, because the module may unlock itself or register as MDI
        // aware during kInitAppMsg, and setFlag finds only listed modules.
        m_modules.push_back({ n ? std::string(full, n) : std::string(fileName), h, entry, false, false });
        entry(AcRx::kInitAppMsg, (void*)h);
        if (printit)
            acutPrintf("\n%s 已加载。", fileName);
        return true;
    }

    bool unloadModule(const char* fileName, bool printit, bool) override
    {
        Module* m = findByName(fileName);
        if (!m)
            return false;
        if (!m->unlocked) {
            if (printit)
                acutPrintf("\n无法卸载 %s: 应用程序不可卸载。", fileName);
            return false;
        }
        unload(*m);
        if (printit)
            acutPrintf("\n%s 已卸载。", fileName);
        return true;
    }

    // appId is the module handle passed along with kInitAppMsg; false means that no loaded module
    // has it.
    bool unlockApplication(void* appId) const override { return setFlag(appId, &Module::unlocked, true); }
    bool lockApplication(void* appId) const override { return setFlag(appId, &Module::unlocked, false); }
    bool registerAppMDIAware(void* appId) const override { return setFlag(appId, &Module::mdiAware, true); }

    bool isApplicationLocked(const char* name) const override
    {
        const Module* m = const_cast<DynamicLinker*>(this)->findByName(name);
        return m && !m->unlocked;
    }
    bool isAppMDIAware(const char* name) const override
    {
        const Module* m = const_cast<DynamicLinker*>(this)->findByName(name);
        return m && m->mdiAware;
    }
    bool isLoaded(const char* name) const override { return const_cast<DynamicLinker*>(this)->findByName(name) != nullptr; }

    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const Module& m : m_modules)
            out.push_back(m.path);
        return out;
    }

    // At shutdown every module hears kUnloadAppMsg, last loaded first.
    void unloadAll()
    {
        // The last entry is fetched anew each round, since a module's unload handler may change
        // the list. Locks are not asked about here.
        while (!m_modules.empty())
            unload(m_modules.back());
    }

private:
    // A module is named by its path or by its file name, without regard to
    // case, or by any other name of its file.
    Module* findByName(const char* name)
    {
        if (!name)
            return nullptr;
        char full[MAX_PATH];
        // A relative name is completed from the current directory. A result of sizeof full or more
        // means the buffer was too small, and the name is then used as given.
        DWORD n = GetFullPathNameA(name, sizeof full, full, nullptr);
        std::string wanted = n && n < sizeof full ? std::string(full) : std::string(name);
        bool bare = strpbrk(name, "\\/:") == nullptr;
        for (Module& m : m_modules) {
            if (_stricmp(m.path.c_str(), wanted.c_str()) == 0)
                return &m;
            // Only a name without a path may match by file name alone: "a.arx" finds "C:\x\a.arx",
            // but "C:\y\a.arx" does not.
            if (bare && _stricmp(fileTitle(m.path).c_str(), name) == 0)
                return &m;
        }
        HMODULE h = nullptr;
        // The flag leaves the reference count alone, so there is nothing to free. A DLL that is in
        // the process but was not loaded here is not in the list and gives null.
        if (!bare && GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, name, &h))
            return findByHandle(h);
        return nullptr;
    }

    Module* findByHandle(HMODULE h)
    {
        for (Module& m : m_modules)
            if (m.handle == h)
                return &m;
        return nullptr;
    }

    bool setFlag(void* appId, bool Module::*flag, bool value) const
    {
        for (const Module& m : m_modules) {
            if ((void*)m.handle == appId) {
                const_cast<Module&>(m).*flag = value;
                return true;
            }
        }
        return false;
    }

    void unload(Module& m)
    {
        // m lives in the vector, so erasing destroys it and the copy carries on. The module is off
        // the list before it hears kUnloadAppMsg, and its code must stay mapped until that call
        // has returned, so FreeLibrary comes last.
        Module copy = m;
        m_modules.erase(m_modules.begin() + (&m - m_modules.data()));
        copy.entry(AcRx::kUnloadAppMsg, (void*)copy.handle);
        FreeLibrary(copy.handle);
    }

    std::vector<Module> m_modules;
};

DynamicLinker* linker()
{
    static DynamicLinker* l = new DynamicLinker;
    return l;
}

}  // namespace

void hostcore::unloadAllModules() { linker()->unloadAll(); }

std::vector<std::string> host::loadedModules() { return linker()->paths(); }

bool acrxLoadModule(const char* moduleName, bool printit, bool asCmd)
{
    return acrxDynamicLinker->loadModule(moduleName, printit, asCmd);
}

bool acrxUnloadModule(const char* moduleName, bool asCmd)
{
    return acrxDynamicLinker->unloadModule(moduleName, false, asCmd);
}

void registerDynamicLinker() { acrxSysRegistry()->atPut("DynamicLinker", linker()); }
