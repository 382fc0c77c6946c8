// The inspector module: fifteen listing commands in the group "QXD".
#include "frame.h"

#include "dictionaries.h"
#include "symbolTables.h"

namespace {

const char* const kGroup = "QXD";
const int kListFlags = ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET;

struct CommandRow {
    const char* name;   // global and local name alike
    int flags;
    AcRxFunctionPtr handler;
};

// In registration order.
const CommandRow kCommands[] = {
    { "LISTBLOCKTABLE", ACRX_CMD_TRANSPARENT, listBlockTable },
    { "LISTBLOCKTABLERECORD", kListFlags, listBlockTableRecord },
    { "LISTREGAPPTABLE", kListFlags, listRegAppTable },
    { "LISTLINETYPETABLE", kListFlags, listLinetypeTable },
    { "LISTVIEWPORTTABLE", kListFlags, listViewportTable },
    { "LISTVIEWTABLE", kListFlags, listViewTable },
    { "LISTTEXTSTYLETABLE", kListFlags, listTextStyleTable },
    { "LISTLAYERTABLE", kListFlags, listLayerTable },
    { "LISTDIMSTYLETABLE", kListFlags, listDimStyleTable },
    { "LISTUCSTABLE", kListFlags, listUcsTable },
    { "LISTDICTIONARY", kListFlags, listDictionary },
    { "LISTSUBDICTIONARY", kListFlags, listSubDictionary },
    { "LISTSUB2DICTIONARY", kListFlags, listSub2Dictionary },
    { "LISTRXDICTIONARY", kListFlags, listRxDictionary },
    { "LISTCOMMANDSTACK", kListFlags, listCommandStack },
};

}  // namespace

void initModule()
{
    for (const CommandRow& row : kCommands)
        registerCommand(kGroup, row.name, row.name, row.flags, row.handler, -1);
}

void unloadModule()
{
    if (AcEdCommandStack* pStack = AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS")))
        pStack->removeGroup(kGroup);
}
