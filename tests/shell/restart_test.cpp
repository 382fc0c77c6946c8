// The host run twice, as a user runs it: a module's bar hidden at the right
// in the first run is hidden at the right in the second.
#include "shelltest.h"

#include "hostprocess.h"

namespace {

// The fixture module's bar, under the host's own key (host.exe runs with it).
const GUID kFxToolID = { 0x6b7e00ff, 0x1234, 0x4abc, { 0x9a, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xff } };

std::string fxKey()
{
    std::string key = barKey(kFxToolID);
    return "Software\\CAD Host" + key.substr(host::registryKey().size());
}

// Runs host.exe with the fixture module and a script; what it printed.
std::string runHost(const std::string& dir, const std::string& script)
{
    std::string scriptPath = dir + "\\run.scr";
    harness::writeFile(scriptPath, script);
    std::string cmd = "\"" + harness::distPath("host.exe") + "\" /ld \"" + harness::testPath("fxbar.arx") +
                      "\" /b \"" + scriptPath + "\" /quit";
    harness::Finished run = harness::runToEnd(cmd, dir);
    return run.ended ? run.output : run.output + "\n(still running after 30 s)";
}

TEST(HostRestart, BarHiddenAtTheRightIsHiddenAtTheRightInTheNextRun)
{
    std::string dir = harness::freshDir("restart");
    RegDeleteTreeA(HKEY_CURRENT_USER, fxKey().c_str());

    std::string first = runHost(dir, "FXBARSTATE\nFXBARHIDE\nFXBARSTATE\n");
    EXPECT_NE(first.find("FXBAR side=E81C visible=1 width=250"), std::string::npos) << first;
    EXPECT_NE(first.find("FXBAR side=E81D visible=0"), std::string::npos) << first;

    std::string second = runHost(dir, "FXBARSTATE\nFXBARSHOW\nFXBARSTATE\n");
    EXPECT_NE(second.find("FXBAR side=E81D visible=0"), std::string::npos) << second;
    EXPECT_NE(second.find("FXBAR side=E81D visible=1 width=250"), std::string::npos) << second;

    // Shown in the second run, shown in the third.
    std::string third = runHost(dir, "FXBARSTATE\n");
    EXPECT_NE(third.find("FXBAR side=E81D visible=1 width=250"), std::string::npos) << third;
    RegDeleteTreeA(HKEY_CURRENT_USER, fxKey().c_str());
}

}  // namespace
