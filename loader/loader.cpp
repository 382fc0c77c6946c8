// loader: at its initialisation the host loads every module that
// "moduleList.dat" beside loader names, then loader registers its command.
#include <new>

#include "ModuleListReader.h"
#include "adslib.h"
#include "frame.h"

namespace {

void loaderCommand() {}

// True when the list was read, whatever became of the modules. The list file
// stays open and the names stay kept until every module has been tried.
bool loadModuleList(HINSTANCE hInstance, const char* listName)
{
    if (!hInstance || !listName)
        return false;
    try {
        ModuleListReader reader(hInstance);
        if (!reader.open(listName)) {
            acutPrintf("\n不能打开模块加载列表文件!!!!!!!!!!!!");
            return false;
        }
        reader.parse();
        const std::vector<ModuleListReader::ListedName>& names = reader.moduleNames();
        const size_t count = names.size();
        for (size_t i = 0; i < count; ++i)
            reader.loadListedModule(names[i]);
        return true;
    } catch (const std::bad_alloc&) {
        // Out of memory while the names were kept; nothing crosses into the host.
        return false;
    }
}

}  // namespace

void initModule()
{
    loadModuleList(_hdllInstance, "moduleList.dat");
    registerCommand("kestrovane", "loadkestrovane", "loadKV", ACRX_CMD_USEPICKSET, loaderCommand, -1);
}

void unloadModule() { acedRegCmds->removeGroup("kestrovane"); }
