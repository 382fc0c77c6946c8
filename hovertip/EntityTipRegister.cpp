// The tip registry: two maps from exact classes to tip functions.
#include "EntityTipRegister.h"

#include <afxwin.h>

// Keys are compared by address, so a class derived from a registered one finds nothing. The maps
// are independent, and a class may stand in both.
std::map<const AcRxClass*, EntityTipFunc> EntityTipRegister::ms_entGripTipMap;
std::map<const AcRxClass*, EntityTipFunc> EntityTipRegister::ms_entInforTipMap;

// There is nothing to copy: every member is static.
EntityTipRegister& EntityTipRegister::operator=(const EntityTipRegister&) = default;

namespace {

bool enter(std::map<const AcRxClass*, EntityTipFunc>& map, const AcRxClass* pRxClass, EntityTipFunc pFunc)
{
    if (!pRxClass || !pFunc)
        return false;
    // If a class is registered with f and then with g, find() still answers f; to change to g,
    // unregister the class first.
    map.emplace(pRxClass, pFunc);   // the first registration stays
    return true;
}

EntityTipFunc find(const std::map<const AcRxClass*, EntityTipFunc>& map, const AcRxClass* pRxClass)
{
    // The operator [] would enter a null function for every class asked about; find() leaves the
    // map as it is.
    auto it = map.find(pRxClass);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

bool EntityTipRegister::registerEntGripTip(const AcRxClass* pRxClass, EntityTipFunc pFunc)
{
    return enter(ms_entGripTipMap, pRxClass, pFunc);
}

bool EntityTipRegister::registerEntInforTip(const AcRxClass* pRxClass, EntityTipFunc pFunc)
{
    return enter(ms_entInforTipMap, pRxClass, pFunc);
}

bool EntityTipRegister::unregisterEntGripTip(const AcRxClass* pRxClass)
{
    ASSERT(pRxClass);
    // The count erased is 0 or 1, so a second call answers false. A module must unregister before
    // it unloads, since the map holds a bare pointer into its code.
    return ms_entGripTipMap.erase(pRxClass) > 0;
}

bool EntityTipRegister::unregisterEntInforTip(const AcRxClass* pRxClass)
{
    return ms_entInforTipMap.erase(pRxClass) > 0;
}

EntityTipFunc EntityTipRegister::getEntGripFuc(const AcRxClass* pRxClass)
{
    ASSERT(pRxClass);
    return find(ms_entGripTipMap, pRxClass);
}

EntityTipFunc EntityTipRegister::getEntInforFuc(const AcRxClass* pRxClass)
{
    // The assertion acts in debug builds only; in release a null class finds nothing, because
    // enter() refuses null keys.
    ASSERT(pRxClass);
    return find(ms_entInforTipMap, pRxClass);
}
