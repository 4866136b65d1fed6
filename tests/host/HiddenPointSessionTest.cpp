// The hidden point in the running station, reached from the FNC menu of the
// basic survey: a rod stands with its tip on the mark T1, its two prisms 2 m
// and 3 m above the tip (the default rod: spacing 1 m, tip to the first prism
// 3 m). The farther prism is measured first, then the nearer; the tip is
// recorded as a target of the job and the program returns to the survey.
#include <cmath>
#include <string>

#include "host/HostTestSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

const char* const kScene = "station 1000.000 2000.000 100.000\n"
                           "instrument-height 1.550\n"
                           "prism R1 1000.000 2040.000 103.000\n"
                           "prism R2 1000.000 2040.000 102.000\n";

TEST(HiddenPointSession, TheTipUnderTheRodIsRecordedFromTheFncMenu)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("hidden_point_") + name); };
    const std::string script = std::string(kBootToQuickScreen) +
                               // FNC, its ninth function.
                               "key fnc\nwait-dialog 4000 5000\nkey 9\nwait-dialog 3200 5000\n" +
                               screen("first_prism") +
                               // The next prism's dialog comes a moment before the measurement ends.
                               "aim R1\nkey f1\nwait-dialog 3201 10000\nwait-idle\n"
                               "aim R2\nkey f1\nwait-dialog 3230 10000\nwait-idle\n" +
                               screen("result") +
                               // REC&END: the tip is stored, the survey comes back.
                               "key f2\nwait-dialog 2700 10000\n"
                               "quit\n";
    writeFile(folder.path() / "hidden.scene", kScene);
    writeFile(folder.path() / "run.script", script);
    std::vector<std::string> arguments = headlessArguments(folder, folder.path() / "run.script");
    arguments.insert(arguments.end(), {"--scene", (folder.path() / "hidden.scene").string()});
    StationProcess station(arguments);
    ASSERT_EQ(station.wait(2 * kRunTimeoutMs), 0) << station.errors();
    updatePictures(folder, {"hidden_point_first_prism", "hidden_point_result"});

    platform::FileSystem::setRoot(folder.path() / "root");
    const auto targets = recordsOf<FSHipTarget>("Total Station");
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].getApplicationId(), 98);
    // The instrument calls its station 0 / 0 / 0 without instrument height: the tip lies 1.55 m below the
    // telescope, 40 m north (the simulator's distance meter adds well under a millimetre).
    EXPECT_NEAR(targets[0].getEast(), 0.0, 0.001);
    EXPECT_NEAR(targets[0].getNorth(), 40.0, 0.001);
    EXPECT_NEAR(targets[0].getHeight(), -1.55, 0.002);
    int prisms = 0;
    for (const FSMeasurementC& m : recordsOf<FSMeasurementC>("Total Station")) {
        prisms += m.getApplicationId() == 98 ? 1 : 0;
    }
    EXPECT_GE(prisms, 2);
}

} // namespace
