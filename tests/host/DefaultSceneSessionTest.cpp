// A fresh instrument on the default scene, checked as a surveyor checks a new
// instrument on a calibration baseline: the prisms P3 (50 m east) and P5
// (120 m south) measured with DIST and recorded with REC on the quick screen,
// the slope distances read back from the job against the scene's geometry,
// and the corrections record against the scale the distances carry.
#include <cmath>
#include <string>

#include "host/HostTestSupport.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

// From host/default.scene: the telescope stands 1.55 m above the station 1000 / 2000 / 100.
const double kTelescopeHeight = 100.0 + 1.55;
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

} // namespace
