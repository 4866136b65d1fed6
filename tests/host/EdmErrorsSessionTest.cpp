// The distance meter's failures as the surveyor meets them on the quick screen: DIST into an empty beam, at two
// prisms standing one behind the other in the beam, and at a prism beyond the meter's range, each with the box of
// the meter's own error: "Signal too weak", "Multiple targets", "Distance range exceeded".
#include <string>

#include "host/HostTestSupport.h"

namespace {

using namespace hosttest;

// Due east two prisms 100 m and 150 m off in one line of sight; due south a prism 13 km off, beyond the meter's
// 12 km; nothing at Hz 380 gon.
const char* const kScene = "station 1000.000 2000.000 100.000\n"
                           "instrument-height 1.550\n"
                           "orientation 0\n"
                           "prism NEAR 1100.000 2000.000 101.550\n"
                           "prism BEHIND 1150.000 2000.000 101.550\n"
                           "prism FAR 1000.000 -11000.000 101.550 radius 0.5\n";

TEST(EdmErrorsSession, EachFailureOfTheBeamShowsItsOwnBox)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("edmerror_") + name); };
    const auto distanceBox = [](const char* aim, int box) {
        return std::string(aim) + "\nkey f2\nwait-dialog " + std::to_string(box) + " 20000\n";
    };
    const std::string script =
        std::string(kBootToQuickScreen) + distanceBox("turn 380 100", 6840) + screen("nothing") +
        "key f1\nwait-dialog 2700 5000\n" + distanceBox("aim NEAR", 6850) + screen("two_prisms") +
        "key f1\nwait-dialog 2700 5000\n" + distanceBox("aim FAR", 6810) + screen("beyond_range") +
        "key f1\nwait-dialog 2700 5000\nquit\n";
    const RunResult result = runOnScene(folder, kScene, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"edmerror_nothing", "edmerror_two_prisms", "edmerror_beyond_range"});
}

} // namespace
