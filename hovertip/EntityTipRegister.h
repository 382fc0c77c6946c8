// hovertip's interface to other modules: tip functions attached to exact
// entity classes. A grip tip is asked for at a gripped point, an
// information tip at other computed points over an entity of the class.
#pragma once

#include "dbents.h"

#include <map>

#ifdef HOVERTIP_BUILD
#define HOVERTIP_API __declspec(dllexport)
#else
#define HOVERTIP_API __declspec(dllimport)
#endif

// The entity (open for read by the caller; not to be closed), the point
// (gripped or computed) and the text, null on entry: set it to the text to
// show, or leave it null. The caller copies the text at once.
typedef void (*EntityTipFunc)(AcDbEntity*, const AcGePoint3d&, const char*&);

class HOVERTIP_API EntityTipRegister {
public:
    EntityTipRegister& operator=(const EntityTipRegister&);

    // False, entering nothing, for a null class or function; a class that
    // already has a function keeps it, and the answer is true all the same.
    static bool registerEntGripTip(const AcRxClass* pRxClass, EntityTipFunc pFunc);
    static bool registerEntInforTip(const AcRxClass* pRxClass, EntityTipFunc pFunc);
    // True when the class had a function there, which is removed.
    static bool unregisterEntGripTip(const AcRxClass* pRxClass);
    static bool unregisterEntInforTip(const AcRxClass* pRxClass);
    // The function registered for exactly this class, or null.
    static EntityTipFunc getEntGripFuc(const AcRxClass* pRxClass);
    static EntityTipFunc getEntInforFuc(const AcRxClass* pRxClass);

private:
    static std::map<const AcRxClass*, EntityTipFunc> ms_entGripTipMap;
    static std::map<const AcRxClass*, EntityTipFunc> ms_entInforTipMap;
};
