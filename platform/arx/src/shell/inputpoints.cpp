// The input point manager of one document.
#include "inputpoints.h"

#include <algorithm>

AcEdInputPointManager::~AcEdInputPointManager() = default;

Acad::ErrorStatus InputPointManager::addPointMonitor(AcEdInputPointMonitor* pMonitor)
{
    if (!pMonitor)
        return Acad::eNullObjectPointer;
    if (std::find(m_monitors.begin(), m_monitors.end(), pMonitor) != m_monitors.end())
        return Acad::eDuplicateKey;
    m_monitors.push_back(pMonitor);
    return Acad::eOk;
}

Acad::ErrorStatus InputPointManager::removePointMonitor(AcEdInputPointMonitor* pMonitor)
{
    auto it = std::find(m_monitors.begin(), m_monitors.end(), pMonitor);
    if (it == m_monitors.end())
        return Acad::eKeyNotFound;
    m_monitors.erase(it);
    return Acad::eOk;
}
