// The measure service against the real services library, with the simulated
// instrument answering on its two serial lines: each case sets up the world
// (or one of the devices' faults) and shows the result and the box the
// surveyor gets.
#include "appsvc/MeasureService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "services/KLVMgrCTestFixture.h"

namespace {

constexpr double kArcSecond = 4.848136811095355e-6;

class MeasureWithInstrument : public DeviceChainTest {
protected:
    void SetUp() override
    {
        DeviceChainTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        startChain();
        // Compensator on, prism mode, the running point id.
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(173, 1), 0);
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(161, 0), 0);
        teskSetSysAscii(11, "P1");
    }

    static sim::Target prismAt(const char* name, double northM)
    {
        sim::Target prism;
        prism.name = name;
        prism.position = {1000.0, 2000.0 + northM, 101.5};
        return prism;
    }
    static sim::Target wallAt(const char* name, double northM)
    {
        sim::Target wall;
        wall.name = name;
        wall.kind = sim::TargetKind::Surface;
        wall.position = {1000.0, 2000.0 + northM, 101.5};
        wall.radiusM = 2.0;
        return wall;
    }
    // The world of every case: the scene's station with one target due north, and a prism further on in the same
    // beam when behindM is not 0.
    void aimAt(const sim::Target& target, double behindM)
    {
        sim::Scene world = scene();
        world.targets = {target};
        if (behindM != 0.0) {
            world.targets.push_back(prismAt("BEHIND", behindM));
        }
        instrument->setScene(world);
        ASSERT_TRUE(instrument->pointAt(target.name));
    }

    appsvctest::BoxRecorder boxes;
};

struct CaseT {
    const char* name;
    sim::Target target;
    short edmMode;
    int meterError; // 0: none; -1: the meter leaves the next command unanswered; else the "@E" code it answers once
    double tiltArcSeconds;
    int result;
    std::vector<int> shownBoxes;
    double slopeM; // the measured slope distance when the result is 1
    double behindM = 0.0; // a second prism in the beam this far north
};

} // namespace

TEST_F(MeasureWithInstrument, EachCaseGivesItsResultOrItsBox)
{
    const CaseT cases[] = {
        {"good distance", prismAt("P", 100.0), 0, 0, 0.0, 1, {}, 100.0},
        {"time-out reported by the meter", prismAt("P", 100.0), 0, 254, 0.0, 0, {6830}, 0.0},
        {"meter that does not answer", prismAt("P", 100.0), 0, -1, 0.0, 0, {6830}, 0.0},
        {"aborted measurement", prismAt("P", 100.0), 0, 999, 0.0, 0, {}, 0.0},
        {"compensator out of range", prismAt("P", 100.0), 0, 0, 600.0, 0, {6030}, 0.0},
        {"signal too strong", prismAt("P", 0.5), 0, 0, 0.0, 0, {6050}, 0.0},
        // Nothing comes back to a prism mode from a wall: the meter's error 255 (EDM code 55), "Signal too weak".
        {"a wall is no prism", wallAt("W", 50.0), 0, 0, 0.0, 0, {6840}, 0.0},
        {"two prisms in one beam", prismAt("P", 100.0), 0, 0, 0.0, 0, {6850}, 0.0, 150.0},
        {"beyond the meter's range", prismAt("P", 13000.0), 0, 0, 0.0, 0, {6810}, 0.0},
        {"a wall too far for its faint return", wallAt("W", 1500.0), 6, 0, 0.0, 0, {6880}, 0.0},
        {"reflectorless on a wall", wallAt("W", 25.0), 6, 0, 0.0, 1, {}, 25.0},
        {"beyond the reflectorless range", prismAt("P", 2500.0), 6, 0, 0.0, 0, {6810}, 0.0},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        instrument->clearFaults();
        aimAt(c.target, c.behindM);
        instrument->setTilt(c.tiltArcSeconds * kArcSecond, 0.0);
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(161, c.edmMode), 0);
        // Each mode with its own reflector: the round prism, or no prism (the meter is adjusted to the prism).
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(130, c.edmMode >= 6 ? 5 : 1), 0);
        if (c.meterError < 0) {
            instrument->silenceMeter(1);
        } else if (c.meterError != 0) {
            instrument->injectMeterError(c.meterError);
        }
        // The board's next angle lines carry the tilt; the compensator state follows them.
        const bool outOfRange = c.tiltArcSeconds > 180.0;
        ASSERT_TRUE(eventually([outOfRange] { return (status(174) == 2) == outOfRange; })) << status(174);
        boxes.shown.clear();
        instrument->meterLog().clear();

        EXPECT_EQ(measureDistance(107), c.result);
        EXPECT_EQ(boxes.shown, c.shownBoxes);
        if (c.result == 1) {
            EXPECT_NEAR(systemValue(31, kRelationLastDistance), c.slopeM, 0.01);
        }
        if (outOfRange) {
            EXPECT_TRUE(instrument->meterLog().lines().empty()) << "the EDM was not asked to measure";
        }
    }
}
