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

// The prisms of host/default.scene.
struct PrismT {
    const char* name;
    double east;
    double north;
    double height;
};
const PrismT kPrisms[] = {
    {"P1", 1000.000, 2050.000, 100.800}, {"P2", 1035.355, 2035.355, 101.200}, {"P3", 1050.000, 2000.000, 99.600},
    {"P4", 1070.711, 1929.289, 98.900},  {"P5", 1000.000, 1880.000, 102.300}, {"P6", 929.289, 1929.289, 100.100},
    {"P7", 880.000, 2000.000, 103.700},  {"P8", 912.000, 2088.000, 101.550},  {"P9", 1180.000, 2010.000, 104.000},
};

// The prism the angles point at in face I (the circle reads 0 due north, clockwise), or null.
const PrismT* prismAt(double hz, double v)
{
    for (const PrismT& prism : kPrisms) {
        const double east = prism.east - 1000.0;
        const double north = prism.north - 2000.0;
        const double up = prism.height - kTelescopeHeight;
        const double azimuth = std::fmod(std::atan2(east, north) + 2.0 * M_PI, 2.0 * M_PI);
        const double zenith = std::atan2(std::hypot(east, north), up);
        if (std::fabs(std::remainder(hz - azimuth, 2.0 * M_PI)) < 0.001 && std::fabs(v - zenith) < 0.001) {
            return &prism;
        }
    }
    return nullptr;
}

double slopeTo(const PrismT& prism)
{
    return std::sqrt(std::pow(prism.east - 1000.0, 2) + std::pow(prism.north - 2000.0, 2) +
                     std::pow(prism.height - kTelescopeHeight, 2));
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
