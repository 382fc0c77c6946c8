// The module itself: the host loads and unloads it.
#include <gtest/gtest.h>

#include "harness.h"
#include "rxregsvc.h"

TEST(FolioModule, LoadsAsAnApplicationAndUnloads)
{
    std::string path = harness::distPath("folio.arx");
    ASSERT_TRUE(acrxLoadModule(path.c_str(), false, false));
    EXPECT_NE(GetModuleHandleA("folio.arx"), nullptr);
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(path.c_str()));
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(path.c_str(), false));
    EXPECT_EQ(GetModuleHandleA("folio.arx"), nullptr);
}
