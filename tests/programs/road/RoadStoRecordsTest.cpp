// The road stake-out's values against the scripted instrument and the job:
// the five records of the entered element, read back with their common part;
// nothing written while records go to the interface; a refused store and an
// id that is no 8-bit text; points, station and measurement read from the
// instrument, a value it cannot give kept missing; the differences to the
// stake point with their direction words.
#include <cmath>

#include "jobdb/FSR2dStakeRecords.h"
#include "programs/road/RoadStoDataC.h"
#include "programs/stakeout/StakeoutTestSupport.h"

namespace {

using namespace stakeouttest;

constexpr double kNoValue = HUGE_VAL;
constexpr int kNotStoredBox = 6040;
constexpr int kInvalidIdBox = 6100;

class RoadStoRecords : public StakeoutTest {
protected:
    void SetUp() override
    {
        StakeoutTest::SetUp();
        data.reset();
    }

    // Every record stored once, in the order of their item types.
    void storeAll()
    {
        EXPECT_EQ(data.storeChainageRecord(), 1);
        EXPECT_EQ(data.storeMeasuredRecord(), 1);
        EXPECT_EQ(data.storeStakeRecord(), 1);
        EXPECT_EQ(data.storeCurveRecord(), 1);
        EXPECT_EQ(data.storeSpiralRecord(), 1);
    }

    RoadStoDataC data;
};

TEST_F(RoadStoRecords, EachRecordOfTheElementReadsBackWithItsValues)
{
    EXPECT_EQ(data.startId, UIStringC("P1")) << "the next free id of the job";
    EXPECT_EQ(data.stakePointId, data.startId);
    data.startId = UIStringC("S1");
    data.endId = UIStringC("E1");
    data.currentId = UIStringC("C7");
    data.startChainage = 1000.0;
    data.currentChainage = 1030.0;
    data.currentOffset = 2.0;
    data.currentAlong = 30.0;
    data.currentHeight = 101.0;
    data.stakeStartChainage = 1010.0;
    data.leftOffset = 3.5;
    data.rightOffset = 4.0;
    data.chainageInterval = 20.0;
    data.designHeight = 99.5;
    data.radius = 150.0;
    data.spiralParameter = 60.0;
    data.elementLength = 24.0;
    data.direction = 1;
    storeAll();
    EXPECT_TRUE(boxes.shown.empty());

    const auto chainage = recordsOf<FSR2dChainEnterC>();
    ASSERT_EQ(chainage.size(), 1u);
    EXPECT_EQ(chainage[0].getStartChainage(), 1000.0);
    EXPECT_STREQ(chainage[0].getPointId1(), "S1");
    EXPECT_STREQ(chainage[0].getPointId2(), "E1");
    EXPECT_EQ(chainage[0].getApplicationId(), RoadStoDataC::kProgramId);
    EXPECT_EQ(chainage[0].getApplicationSubId(), 0);
    EXPECT_FALSE(chainage[0].getFlag());
    EXPECT_STREQ(chainage[0].getJobName(), "JOB1");
    EXPECT_TRUE(chainage[0].getDateTime().isValid());

    const auto measured = recordsOf<FSR2dMerEnterC>();
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_STREQ(measured[0].getPointId(), "C7");
    EXPECT_EQ(measured[0].getValue(1), kNoValue) << "no value is kept in the first place";
    EXPECT_EQ(measured[0].getValue(2), 1030.0);
    EXPECT_EQ(measured[0].getValue(3), 2.0);
    EXPECT_EQ(measured[0].getValue(4), 30.0);
    EXPECT_EQ(measured[0].getValue(5), 101.0);

    const auto stake = recordsOf<FSR2dStakeEnterC>();
    ASSERT_EQ(stake.size(), 1u);
    const double stakeValues[] = {1010.0, 3.5, 4.0, 20.0, 99.5};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(stake[0].getValue(n), stakeValues[n - 1]) << n;
    }

    const auto curve = recordsOf<FSR2dCurveEnterC>();
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0].getRadius(), 150.0);
    EXPECT_EQ(UIStringC(curve[0].getDirectionText()), UIStringC(182)) << "direction 1: text 182";

    const auto spiral = recordsOf<FSR2dSpiralEnterC>();
    ASSERT_EQ(spiral.size(), 1u);
    EXPECT_EQ(spiral[0].getValue(1), 150.0);
    EXPECT_EQ(spiral[0].getValue(2), 60.0);
    EXPECT_EQ(spiral[0].getValue(3), 24.0);

    data.direction = 0;
    data.storeCurveRecord();
    EXPECT_EQ(UIStringC(recordsOf<FSR2dCurveEnterC>().back().getDirectionText()), UIStringC(183));
}

TEST_F(RoadStoRecords, NothingIsWrittenWhileRecordsGoToTheInterface)
{
    fake.statuses[76] = 1;
    storeAll();
    EXPECT_TRUE(recordsOf<FSR2dChainEnterC>().empty());
    EXPECT_TRUE(recordsOf<FSR2dMerEnterC>().empty());
    EXPECT_TRUE(recordsOf<FSR2dStakeEnterC>().empty());
    EXPECT_TRUE(recordsOf<FSR2dCurveEnterC>().empty());
    EXPECT_TRUE(recordsOf<FSR2dSpiralEnterC>().empty());
}

TEST_F(RoadStoRecords, ARefusedRecordIsReportedAndAnswersNothingStored)
{
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    EXPECT_EQ(data.storeStakeRecord(), 0);
    EXPECT_EQ(data.storeCurveRecord(), 0);
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_EQ(boxes.count(kNotStoredBox), 2);
    EXPECT_TRUE(recordsOf<FSR2dStakeEnterC>().empty());

    // An id the record cannot hold as 8-bit text is refused, not changed.
    const char16_t wide[] = {u'P', 0x263A, 0};
    data.currentId = UIStringC(wide);
    EXPECT_EQ(data.storeMeasuredRecord(), 0);
    EXPECT_EQ(boxes.count(kInvalidIdBox), 1);
    EXPECT_TRUE(recordsOf<FSR2dMerEnterC>().empty());
}

TEST_F(RoadStoRecords, InstrumentValuesThatCannotBeReadStayMissing)
{
    fake.sysValues[81] = 12.0;
    fake.sysValues[82] = 34.0;
    fake.sysValues[83] = 5.0;
    EXPECT_EQ(data.readPointFromInstrument(RoadStoDataC::kStartPoint), 1);
    EXPECT_EQ(data.startEast, 12.0);
    EXPECT_EQ(data.startHeight, 5.0);
    fake.sysValues.erase(83);
    EXPECT_EQ(data.readPointFromInstrument(RoadStoDataC::kCurrentPoint), 0);
    EXPECT_EQ(data.pointNorth, 34.0);
    EXPECT_EQ(data.pointHeight, kNoValue);
    EXPECT_EQ(data.readPointFromInstrument(7), 0);

    EXPECT_EQ(data.readStation(), 1);
    EXPECT_EQ(data.stationId, UIStringC("ST1"));
    EXPECT_EQ(data.stationEast, 1000.0);
    EXPECT_EQ(data.stationHeight, 100.0);
    fake.sysValues.erase(86);
    fake.sysTexts.erase(912);
    data.readStation();
    EXPECT_TRUE(data.stationId.isEmpty());
    EXPECT_EQ(data.stationHeight, kNoValue);

    // A distance latches the values of relation 23; before one they are missing.
    EXPECT_EQ(data.readMeasurement(), 0);
    EXPECT_EQ(data.slopeDistance23, kNoValue);
    EXPECT_EQ(data.slopeDistance23Copy, kNoValue);
    EXPECT_EQ(data.hzAngle, 0.0);
    fake.sysValues[83] = 101.0;
    ASSERT_EQ(fake.waitOnDist(0), 0);
    EXPECT_EQ(data.readMeasurement(), 1);
    EXPECT_EQ(data.slopeDistance23Copy, 50.01);
    EXPECT_EQ(data.horizontalDistance, 50.0);
    EXPECT_EQ(data.measuredNorth, 2040.0);
}

TEST_F(RoadStoRecords, DifferencesToTheStakePointWithTheirWords)
{
    // Station at (0, 0), stake point 100 m North; the prism 95 m North, 1 m East.
    fake.sysValues[84] = 0.0;
    fake.sysValues[85] = 0.0;
    fake.sysValues[86] = 0.0;
    fake.sysValues[21] = 0.1;
    fake.sysValues[22] = 1.5;
    fake.sysValues[32] = 95.0;
    fake.sysValues[81] = 1.0;
    fake.sysValues[82] = 95.0;
    fake.sysValues[83] = 0.4;
    data.designEast = 0.0;
    data.designNorth = 100.0;
    data.designHeight = 0.5;
    data.scalePpmA = 10.0;
    data.scalePpmB = -4.0;
    data.faceFlag = 1;
    data.updateDifferences();
    EXPECT_NEAR(data.turnAngle, -0.1, 1e-12);
    EXPECT_EQ(data.turnLabel, UIStringC(16));
    EXPECT_NEAR(data.reducedDistance, 95.00057, 1e-9);
    EXPECT_NEAR(data.stakeDistance, 100.0, 1e-12);
    EXPECT_NEAR(data.shownDistance, 100.0 - 95.00057, 1e-9);
    EXPECT_EQ(data.distanceLabel, UIStringC(14));
    EXPECT_NEAR(data.heightDifference, 0.1, 1e-12);
    EXPECT_EQ(data.heightLabel, UIStringC(14));
    const double delta = std::atan2(1.0, 95.0);
    const double r = std::hypot(1.0, 5.0);
    EXPECT_NEAR(data.acrossDifference, std::sin(delta) * r, 1e-12);
    EXPECT_NEAR(data.alongDifference, std::cos(delta) * r, 1e-12);

    struct Case {
        double v;
        std::uint8_t faceFlag;
        double turn;
    };
    // In the other face than at orientation Hz looks the other way.
    const Case cases[] = {{4.5, 1, M_PI - 0.1}, {1.5, 0, M_PI - 0.1}, {4.5, 0, -0.1}};
    for (const Case& c : cases) {
        fake.sysValues[22] = c.v;
        data.faceFlag = c.faceFlag;
        data.updateDifferences();
        EXPECT_NEAR(data.turnAngle, c.turn, 1e-12) << c.v << " " << int(c.faceFlag);
    }

    // Until the first measurement the distance shown is the distance to the stake point.
    data.showStakeDistance = 1;
    data.updateDifferences();
    EXPECT_NEAR(data.shownDistance, 100.0, 1e-12);
    data.showStakeDistance = 0;

    // Near zero: -0.0000005 still takes the word of the positive side, -0.000002 the other.
    fake.sysValues[83] = 0.5000005;
    data.updateDifferences();
    EXPECT_EQ(data.heightLabel, UIStringC(14));
    fake.sysValues[83] = 0.500002;
    data.updateDifferences();
    EXPECT_EQ(data.heightLabel, UIStringC(15));

    // A height the instrument cannot give: no difference, dashes.
    fake.sysValues.erase(83);
    data.updateDifferences();
    EXPECT_EQ(data.heightDifference, kNoValue);
    EXPECT_EQ(data.heightLabel, UIStringC("---"));
    fake.sysValues.erase(81);
    data.updateDifferences();
    EXPECT_EQ(data.alongDifference, kNoValue);
    EXPECT_EQ(data.alongLabel, UIStringC("---"));
    data.designEast = kNoValue;
    data.updateDifferences();
    EXPECT_EQ(data.turnAngle, kNoValue);
    EXPECT_EQ(data.turnLabel, UIStringC("---"));
    EXPECT_EQ(data.shownDistance, kNoValue);
}

} // namespace
