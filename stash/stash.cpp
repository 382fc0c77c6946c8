#include "stash.h"

#include "VarProvider.h"
#include "varDictionary.h"

namespace {

// Callers are other modules: no exception reaches them.
template <class F> bool guarded(F f)
{
    try {
        return f();
    } catch (...) {
        return false;
    }
}

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

bool __stdcall getGolVar(const char* name, void* value)
{
    return guarded([&] { return getFromProvider(name, value) || readVar(workingDatabase(), name, value); });
}

bool __stdcall setGloVar(const char* name, const void* value)
{
    return guarded([&] { return setThroughProvider(name, value) || writeVar(workingDatabase(), name, value); });
}

bool __stdcall getGolVarEx(AcDbDatabase* pDb, const char* name, void* value)
{
    return guarded([&] { return pDb && (getFromProvider(name, value) || readVar(pDb, name, value)); });
}

bool __stdcall setGloVarEx(AcDbDatabase* pDb, const char* name, const void* value)
{
    return guarded([&] { return pDb && (setThroughProvider(name, value) || writeVar(pDb, name, value)); });
}
