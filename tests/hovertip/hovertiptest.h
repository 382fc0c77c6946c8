// What the tip monitor tests share: hovertip loaded into the host, and the
// sample module with its line tips.
#pragma once

#include "viewtest.h"

#include <string>

// Starts with one new drawing and hovertip loaded; unloads what it loaded.
class HovertipTest : public HostTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void loadLineTips();
    void unloadLineTips();
    AcApDocument* doc() const { return acDocManager->curDocument(); }
    // The tooltip that a chosen point gives over the entities.
    std::string tipFor(int history, int osnapMask, std::vector<AcDbObjectId> aperture,
                       const AcGePoint3d& point = AcGePoint3d(2, 1, 0));

    bool m_lineTips = false;
};

bool loadHovertip();
bool unloadHovertip();
// The monitors of hovertip registered with the document (those that are
// not the tests' own).
int tipMonitors(AcApDocument* doc);
