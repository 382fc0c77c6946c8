/*
 * Loads hovertip around each test, and the line tips module on request, then feeds points to the
 * host and returns the tooltip text. The m_lineTips flag carries from loading to TearDown whether
 * the sample module must be unloaded too.
 */
#include "hovertiptest.h"

#include "EntityTipMonitor.h"

namespace {
HMODULE hovertipModule()
{
    HMODULE m = GetModuleHandleA("hovertip.arx");
    EXPECT_NE(m, nullptr);
    return m;
}
}  // namespace

bool loadHovertip() { return acrxLoadModule(harness::distPath("hovertip.arx").c_str(), false); }
bool unloadHovertip() { return acrxUnloadModule(harness::distPath("hovertip.arx").c_str()); }

// A monitor whose code lies in hovertip.arx is one of its own.
int tipMonitors(AcApDocument* doc)
{
    HMODULE module = hovertipModule();
    int n = 0;
    for (AcEdInputPointMonitor* m : host::pointMonitors(doc)) {
        // Reads the object's first word, its vtable pointer, which lies in the module that defines
        // the class.
        void* vtable = *(void**)m;
        HMODULE owner = nullptr;
        // Looks the module up by that address without adding a reference, which would otherwise
        // keep hovertip.arx mapped after unloading.
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           (LPCSTR)vtable, &owner);
        if (owner == module)
            ++n;
    }
    return n;
}

void HovertipTest::SetUp()
{
    HostTest::SetUp();
    ASSERT_TRUE(loadHovertip());
    // Drops assertions recorded while loading, so that a test sees its own.
    host::clearAssertions();
}

void HovertipTest::TearDown()
{
    // Line tips go before hovertip, the reverse of loading.
    unloadLineTips();
    unloadHovertip();
    HostTest::TearDown();
}

void HovertipTest::loadLineTips()
{
    ASSERT_TRUE(acrxLoadModule(harness::testPath("linetips.arx").c_str(), false));
    m_lineTips = true;
}

void HovertipTest::unloadLineTips()
{
    // Does nothing when not loaded, so a test may unload early and TearDown can still call this.
    if (m_lineTips)
        EXPECT_TRUE(acrxUnloadModule(harness::testPath("linetips.arx").c_str()));
    m_lineTips = false;
}

std::string HovertipTest::tipFor(int history, int osnapMask, std::vector<AcDbObjectId> aperture,
                                 const AcGePoint3d& point)
{
    host::InputPointSpec spec;
    spec.history = history;
    spec.osnapMask = osnapMask;
    spec.rawPoint = spec.computedPoint = spec.osnappedPoint = spec.grippedPoint = point;
    spec.apertureEntities = std::move(aperture);
    return host::feedInputPoint(doc(), spec);
}
