// A fresh instrument on the default scene, checked as a surveyor checks a new
// instrument on a calibration baseline: the prisms P3 (50 m east) and P5
// (120 m south) measured with DIST and recorded with REC on the quick screen,
// the slope distances read back from the job against the scene's geometry,
// and the corrections record against the scale the distances carry; records
// whose distance goes with the angles of its own prism, whatever the keys and
// the telescope did around the measurement.
#include <cmath>
#include <string>
#include <vector>

#include "host/DefaultScenePrisms.h"
#include "host/HostTestSupport.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

// P3 1050 / 2000 / 99.6 and P5 1000 / 1880 / 102.3, by hand: 50.0380 m and 120.0023 m.
const double kP3SlopeM = std::sqrt(50.0 * 50.0 + (99.6 - kTelescopeHeight) * (99.6 - kTelescopeHeight));
const double kP5SlopeM = std::sqrt(120.0 * 120.0 + (102.3 - kTelescopeHeight) * (102.3 - kTelescopeHeight));

TEST(DefaultSceneSession, AFreshInstrumentMeasuresTheScenesDistancesToATenthOfAMillimetre)
{
    TempFolder folder;
    const std::string measureAndRecord = "key f2\nwait-distance\nkey f3\nwait-dialog 2700 5000\n";
    const RunResult result = runScript(folder, std::string(kBootToQuickScreen) + "aim P3\n" + measureAndRecord +
                                                   "aim P5\n" + measureAndRecord + "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto measurements = recordsOf<FSMeasurementC>("Total Station");
        ASSERT_GE(measurements.size(), 2u);
        const FSMeasurementC& p3 = measurements[measurements.size() - 2];
        const FSMeasurementC& p5 = measurements.back();
        EXPECT_NEAR(kP3SlopeM, 50.0380, 0.00005);
        EXPECT_NEAR(kP5SlopeM, 120.0023, 0.00005);
        EXPECT_NEAR(p3.getSlopeDistance(), kP3SlopeM, 0.0001);
        EXPECT_NEAR(p5.getSlopeDistance(), kP5SlopeM, 0.0001);

        const auto corrections = recordsOf<FSCorrectionsC>("Total Station");
        ASSERT_FALSE(corrections.empty());
        const FSCorrectionsC& record = corrections.back();
        const double recordedPpm = record.getAtmosphericPpm() + record.getHeightReductionPpm() +
                                   record.getProjectionPpm() + record.getIndividualPpm();
        EXPECT_EQ(recordedPpm, 0.0);
        // The scale the distances carry is the one the record tells.
        EXPECT_NEAR(p3.getSlopeDistance(), kP3SlopeM * (1.0 + recordedPpm * 1e-6), 0.0001);
        EXPECT_NEAR(p5.getSlopeDistance(), kP5SlopeM * (1.0 + recordedPpm * 1e-6), 0.0001);
    }
    FSStorageManagerC::destroy();
}

// Distances recorded by keys with the telescope moved around them, checked record by record against the
// prism the recorded angles point at: ALL on P3 cancelled by ESC pressed at once, then DIST and REC on P9;
// REC pressed while DIST runs on P4, then a turn. With the meter answering at once and after 300 ms.
// DIST waits until the cancelled ALL has ended: the meter is still sent a measurement whose cancel is
// queued behind it, and on a loaded machine it may be sent only after DIST was pressed; wait-distance
// would take the meter's answer to it, and the idle moment before the DIST starts, for the DIST's, and
// REC would come before the DIST and end it.
TEST(DefaultSceneSession, EveryRecordedDistanceGoesWithTheAnglesOfItsPrism)
{
    TempFolder folder;
    std::string script = kBootToQuickScreen;
    for (const char* delayMs : {"0", "300"}) {
        script += std::string("sim delay ") + delayMs + "\n";
        for (int attempt = 0; attempt < 3; ++attempt) {
            script += "aim P3\nkey f1\nkey esc\naim P9\nwait-idle\nkey f2\nwait-distance\nkey f3\n"
                      "wait-dialog 2700 5000\nwait-idle\n";
        }
        script += "aim P4\nkey f2\nkey f3\nturn 30 100\nwait-dialog 2700 5000\nwait-idle\n";
    }
    const RunResult result = runScript(folder, script + "quit\n", kRunTimeoutMs * 2);
    ASSERT_EQ(result.status, 0) << result.errors;

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        std::vector<std::string> withDistance;
        for (const FSMeasurementC& m : recordsOf<FSMeasurementC>("Total Station")) {
            if (!m.getDistanceFlag()) {
                continue;
            }
            const PrismT* prism = prismAt(m.getHz(), m.getV());
            ASSERT_NE(prism, nullptr) << "Hz " << m.getHz() << ", V " << m.getV() << ", " << m.getSlopeDistance() << " m";
            EXPECT_NEAR(m.getSlopeDistance(), slopeTo(*prism), 0.001) << prism->name;
            // The orientation's measurement that the first record brings along is checked, not counted.
            if (m.getApplicationSubId() == 0) {
                withDistance.push_back(prism->name);
            }
        }
        // Each P9 after its DIST; no cancelled ALL, and REC ended the DIST on P4.
        const std::vector<std::string> expected(6, "P9");
        EXPECT_EQ(withDistance, expected);
    }
    FSStorageManagerC::destroy();
}

} // namespace
