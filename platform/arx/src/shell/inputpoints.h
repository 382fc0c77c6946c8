// The input point manager of one document.
#pragma once

#include "acedinpt.h"

#include <vector>

class InputPointManager : public AcEdInputPointManager {
public:
    Acad::ErrorStatus addPointMonitor(AcEdInputPointMonitor* pMonitor) override;
    Acad::ErrorStatus removePointMonitor(AcEdInputPointMonitor* pMonitor) override;
    // In the order they were added; the order the host calls them in.
    const std::vector<AcEdInputPointMonitor*>& monitors() const { return m_monitors; }

private:
    std::vector<AcEdInputPointMonitor*> m_monitors;
};
