// The road stake-out program driven by keys: the begin panel and the element
// choice, a line from two measured points, current points with their
// chainage and offset and the range question, the measured chainage records,
// the stake-out entry and the staking dialog with its chainage steps, its
// records and the stake point in the job, the curve and spiral entries with
// their checks, the found point's view, and pictures of every dialog.
#include <cmath>
#include <string>
#include <vector>

#include "RoadTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSR2dStakeRecords.h"
#include "programs/road/ChainageEnterDlgC.h"
#include "programs/road/CurveEnterDlgC.h"
#include "programs/road/RoaCoordViewDlgC.h"
#include "programs/road/RoadMer1DlgC.h"
#include "programs/road/RoadMer2DlgC.h"
#include "programs/road/RoadMerEnterDlgC.h"
#include "programs/road/RoadRangeDlgC.h"
#include "programs/road/RoadRangeInDlgC.h"
#include "programs/road/RoadSelDlgC.h"
#include "programs/road/RoadStoDlgC.h"
#include "programs/road/SpiralEnterDlgC.h"
#include "programs/road/StOutEnterDlgC.h"
#include "programs/setup/InitDlgC.h"

namespace {

using namespace roadtest;

constexpr int kCheckDistBox = 16140;
constexpr int kCheckObjectBox = 16150;
constexpr int kConfirmObjectBox = 16160;
constexpr int kRangeBox = 16400;
constexpr int kCheckInputBox = 11375;

class RoadProgram : public RoadTest {
protected:
    // A line 100 m North from 10 m North of the station: chainage 0 at (1000, 2010).
    void lineToChainageEntry()
    {
        startProgram();
        measureElement(RoadSelDlgC::kLineKey, 1000.0, 2010.0, 1000.0, 2110.0);
    }
    // On to the current points of the line, its start at chainage 500.
    void lineToCurrentPoints()
    {
        lineToChainageEntry();
        data().startChainage = 500.0;
        pressSoftKey(ChainageEnterDlgC::kMeasureKey);
    }
    template <class Record> std::size_t count() { return recordsOf<Record>().size(); }
};

TEST_F(RoadProgram, TheBeginPanelLeadsToTheElementChoiceAndEscBack)
{
    program = call(new RoadApplC());
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
    expectPicture("InitDlgC.frame.txt");
    pressSoftKey(InitDlgC::kStartKeyId);
    ASSERT_EQ(topId(), RoadSelDlgC::kDialogId);
    expectPicture("RoadSelDlgC.frame.txt");
    // The user keys and FNC only beep here; ESC goes back to the begin panel, and from there out of the program.
    for (const std::uint32_t key : {23u, 24u, 27u}) {
        fake.alarmBeeps = 0;
        press(key);
        EXPECT_EQ(fake.alarmBeeps, 1) << key;
        EXPECT_EQ(topId(), RoadSelDlgC::kDialogId);
    }
    press(kEsc);
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
    pressSoftKey(InitDlgC::kStartKeyId);
    // The menu line and the soft key choose alike.
    press(digitKey(2));
    ASSERT_EQ(topId(), RoadMer1DlgC::kDialogId);
    EXPECT_EQ(data().elementType, RoadStoDataC::kCurve);
    press(kEsc);
    ASSERT_EQ(topId(), RoadSelDlgC::kDialogId);
    pressSoftKey(RoadSelDlgC::kCurveKey);
    EXPECT_EQ(data().elementType, RoadStoDataC::kCurve);
    press(kEsc);
    press(kEsc);
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
    press(kEsc);
    EXPECT_EQ(root().topApplication(), host) << "ESC on the begin panel ends the program";
}

TEST_F(RoadProgram, ALineFromTwoMeasuredPointsWithItsRecords)
{
    startProgram();
    pressSoftKey(RoadSelDlgC::kLineKey);
    auto* first = dialogAs<RoadMer1DlgC>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(data().pointRole, RoadStoDataC::kStartPoint);
    EXPECT_EQ(data().startId, UIStringC("P1"));
    reflectorAt(1000.0, 2010.0, 100.0);
    press(25);
    EXPECT_NEAR(first->getKeptHorizontalDistance(), 10.0, 1e-9);
    expectPicture("RoadMer1DlgC.frame.txt");
    // Recording without a new distance: the point is recorded and the end point follows.
    press(29);
    ASSERT_EQ(topId(), RoadMer2DlgC::kDialogId);
    EXPECT_EQ(data().startEast, 1000.0);
    EXPECT_EQ(data().startNorth, 2010.0);
    EXPECT_EQ(data().endId, UIStringC("P2")) << "the next free id";
    expectPicture("RoadMer2DlgC.frame.txt");
    // The end point may not lie on the start point.
    reflectorAt(1000.0, 2010.005, 100.0);
    pressSoftKey(16110);
    EXPECT_EQ(boxes.count(kCheckObjectBox), 1);
    ASSERT_EQ(topId(), RoadMer1DlgC::kDialogId) << "the start point again";
    reflectorAt(1000.0, 2010.0, 100.0);
    pressSoftKey(16050);
    reflectorAt(1000.0, 2110.0, 100.0);
    pressSoftKey(16110);
    EXPECT_EQ(boxes.count(kConfirmObjectBox), 1);
    ASSERT_EQ(topId(), ChainageEnterDlgC::kDialogId);
    EXPECT_NEAR(data().elementLength, 100.0, 1e-9);
    EXPECT_EQ(data().startChainage, 0.0);
    expectPicture("ChainageEnterDlgC.frame.txt");

    // The orientation's backsight that the first recording wrote, then four measurements, each of program 96.
    std::vector<std::string> ids;
    for (const FSMeasurementC& measurement : recordsOf<FSMeasurementC>()) {
        if (measurement.getApplicationId() == RoadStoDataC::kProgramId) {
            ids.emplace_back(measurement.getPointId());
        }
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"BS1", "P1", "P2", "P3", "P4"}));
    EXPECT_EQ(data().currentId, UIStringC("P5"));

    // Without a distance nothing is recorded.
    press(kEsc);
    ASSERT_EQ(topId(), RoadMer2DlgC::kDialogId);
    const std::size_t measurements = count<FSMeasurementC>();
    press(29);
    EXPECT_EQ(boxes.count(kCheckDistBox), 1);
    EXPECT_EQ(count<FSMeasurementC>(), measurements);
}

TEST_F(RoadProgram, CurrentPointsGetTheirChainageAndOffsetAndTheirRecord)
{
    lineToCurrentPoints();
    ASSERT_EQ(topId(), RoadMerEnterDlgC::kDialogId);
    const auto chainages = recordsOf<FSR2dChainEnterC>();
    ASSERT_EQ(chainages.size(), 1u);
    EXPECT_EQ(chainages[0].getStartChainage(), 500.0);
    EXPECT_STREQ(chainages[0].getPointId1(), "P1");
    EXPECT_STREQ(chainages[0].getPointId2(), "P2");
    // 30 m along the line and 2 m to its right (East).
    reflectorAt(1002.0, 2040.0, 101.0);
    press(25);
    EXPECT_NEAR(data().currentChainage, 530.0, 1e-9);
    EXPECT_NEAR(data().currentOffset, 2.0, 1e-9);
    EXPECT_NEAR(data().currentAlong, 30.0, 1e-9);
    EXPECT_EQ(data().currentHeight, 101.0);
    expectPicture("RoadMerEnterDlgC.frame.txt");
    press(26);
    const auto measured = recordsOf<FSR2dMerEnterC>();
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_STREQ(measured[0].getPointId(), "P3");
    EXPECT_EQ(measured[0].getValue(1), kNoValue);
    EXPECT_NEAR(measured[0].getValue(2), 530.0, 1e-9);
    EXPECT_NEAR(measured[0].getValue(3), 2.0, 1e-9);
    EXPECT_NEAR(measured[0].getValue(4), 30.0, 1e-9);
    EXPECT_EQ(measured[0].getValue(5), 101.0);
    EXPECT_EQ(recordsOf<FSMeasurementC>().back().getApplicationId(), RoadStoDataC::kProgramId);
    EXPECT_EQ(data().currentChainage, kNoValue) << "measure and record clears the values";
    EXPECT_EQ(data().currentId, UIStringC("P4"));

    // A recording the job refuses keeps the dialog and its id.
    reflectorAt(1001.0, 2050.0, 101.0);
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    press(26);
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_EQ(topId(), RoadMerEnterDlgC::kDialogId);
    EXPECT_EQ(data().currentId, UIStringC("P4"));
    EXPECT_EQ(count<FSR2dMerEnterC>(), 1u);
}

TEST_F(RoadProgram, APointOutsideTheElementAsksOnceOrEachTime)
{
    lineToCurrentPoints();
    // 20 m beyond the end: the question, whose keys alone leave it.
    reflectorAt(1000.0, 2130.0, 100.0);
    press(25);
    ASSERT_EQ(topId(), RoadRangeDlgC::kDialogId);
    expectPicture("RoadRangeDlgC.frame.txt");
    for (const std::uint32_t key : {kEsc, 23u, 24u, 27u}) {
        fake.alarmBeeps = 0;
        press(key);
        EXPECT_EQ(fake.alarmBeeps, 1) << key;
        EXPECT_EQ(topId(), RoadRangeDlgC::kDialogId);
    }
    // Dropped: no chainage, and the next point outside asks again.
    pressSoftKey(RoadRangeDlgC::kDropKey);
    ASSERT_EQ(topId(), RoadMerEnterDlgC::kDialogId);
    EXPECT_EQ(data().currentChainage, kNoValue);
    reflectorAt(1000.0, 2005.0, 100.0);
    press(25);
    ASSERT_EQ(topId(), RoadRangeDlgC::kDialogId);
    // Kept: the values outside the range, and no more questions for the element.
    pressSoftKey(RoadRangeDlgC::kKeepKey);
    ASSERT_EQ(topId(), RoadMerEnterDlgC::kDialogId);
    EXPECT_NEAR(data().currentChainage, 495.0, 1e-9);
    reflectorAt(1000.0, 2140.0, 100.0);
    press(25);
    EXPECT_EQ(topId(), RoadMerEnterDlgC::kDialogId);
    EXPECT_NEAR(data().currentChainage, 630.0, 1e-9);
    // Exactly at the start the point is inside.
    reflectorAt(1000.0, 2010.0, 100.0);
    data().keepChainageFlag = 0;
    data().outOfRangeDialogFlag = 0;
    press(25);
    EXPECT_EQ(data().currentChainage, 500.0);
    reflectorAt(1000.0, 2009.0, 100.0);
    press(25);
    EXPECT_EQ(data().currentChainage, kNoValue) << "without the question and not kept: no chainage";
}

TEST_F(RoadProgram, StakingAtRegularChainagesRecordsTheStakePoint)
{
    lineToChainageEntry();
    pressSoftKey(ChainageEnterDlgC::kStakeoutKey);
    ASSERT_EQ(topId(), StOutEnterDlgC::kDialogId);
    EXPECT_EQ(data().pointRole, RoadStoDataC::kStakeEntry);
    data().stakeStartChainage = 0.0;
    data().leftOffset = 3.5;
    data().rightOffset = 0.0;
    data().chainageInterval = 20.0;
    data().designHeight = 100.5;
    expectPicture("StOutEnterDlgC.frame.txt");
    pressSoftKey(StOutEnterDlgC::kStakeKey);
    auto* staking = dialogAs<RoadStoDlgC>();
    ASSERT_NE(staking, nullptr);
    const auto stake = recordsOf<FSR2dStakeEnterC>();
    ASSERT_EQ(stake.size(), 1u);
    EXPECT_EQ(stake[0].getValue(2), 3.5);
    EXPECT_EQ(stake[0].getValue(4), 20.0);
    EXPECT_EQ(staking->getSideList().getItemCount(), 2) << "centre line and left; no right offset";
    EXPECT_EQ(data().chainageText, UIStringC("0.000"));
    EXPECT_NEAR(data().stakeDistance, 10.0, 1e-9) << "shown until the first measurement";
    EXPECT_NEAR(data().shownDistance, 10.0, 1e-9);
    expectPicture("RoadStoDlgC.frame.txt");

    // Five intervals to the end: stepping wraps at both ends.
    press(kLeft);
    EXPECT_EQ(data().stakeIndex, 5);
    EXPECT_EQ(data().chainageText, UIStringC("100.000"));
    press(kRight);
    EXPECT_EQ(data().stakeIndex, 0);
    press(kRight);
    press(kRight);
    EXPECT_EQ(data().chainageText, UIStringC("40.000"));

    // The left stake line, measured and recorded at once.
    press(kDown);
    press(kRight);
    EXPECT_EQ(data().side, RoadStoDataC::kLeftSide);
    EXPECT_NEAR(data().designEast, 996.5, 1e-9);
    EXPECT_NEAR(data().designNorth, 2050.0, 1e-9);
    reflectorAt(997.0, 2049.0, 100.2);
    const int longBeeps = fake.longBeeps;
    pressSoftKey(RoadStoDlgC::kMeasureRecordKey);
    const auto fixed = fixedPoints();
    ASSERT_EQ(fixed.size(), 1u);
    EXPECT_STREQ(fixed[0].getPointId(), "40.000+L3.500");
    EXPECT_NEAR(fixed[0].getEast(), 996.5, 1e-9);
    EXPECT_NEAR(fixed[0].getNorth(), 2050.0, 1e-9);
    EXPECT_EQ(fixed[0].getHeight(), 100.5);
    const auto results = recordsOf<FSR2dStakeResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_STREQ(results[0].getPointId(), "P3");
    EXPECT_EQ(results[0].getApplicationId(), RoadStoDataC::kProgramId);
    EXPECT_EQ(results[0].getValue(1), 1.7) << "target height";
    EXPECT_NEAR(results[0].getValue(6), 0.3, 1e-9) << "the height to go up, of this measurement";
    EXPECT_NEAR(results[0].getValue(4), std::hypot(3.5, 50.0) - std::hypot(3.0, 49.0), 1e-9);
    EXPECT_STREQ(recordsOf<FSMeasurementC>().back().getPointId(), "P3");
    EXPECT_EQ(data().stakePointId, UIStringC("P4"));
    EXPECT_GT(fake.longBeeps, longBeeps);

    // A record refused by the job gives no long beep.
    const int beeps = fake.longBeeps;
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    pressSoftKey(RoadStoDlgC::kRecordKey);
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_EQ(fake.longBeeps, beeps);
    EXPECT_EQ(count<FSR2dStakeResultC>(), 1u);

    press(kEsc);
    EXPECT_EQ(topId(), StOutEnterDlgC::kDialogId);
}

TEST_F(RoadProgram, TheStakeOutEntryChecksItsValues)
{
    lineToChainageEntry();
    pressSoftKey(ChainageEnterDlgC::kStakeoutKey);
    ASSERT_EQ(topId(), StOutEnterDlgC::kDialogId);
    auto* entry = dialogAs<StOutEnterDlgC>();
    // A negative interval is refused and emptied.
    data().chainageInterval = -5.0;
    entry->focusFieldById(StOutEnterDlgC::kIntervalField);
    confirmField();
    EXPECT_EQ(boxes.count(kCheckInputBox), 1);
    EXPECT_EQ(data().chainageInterval, kNoValue);
    // Beyond the end by more than 0.001: the range box; its first key empties the chainage.
    data().chainageInterval = 10.0;
    data().stakeStartChainage = 100.002;
    boxes.answers = {1};
    pressSoftKey(StOutEnterDlgC::kStakeKey);
    EXPECT_EQ(boxes.count(kRangeBox), 1);
    EXPECT_EQ(data().stakeStartChainage, kNoValue);
    EXPECT_EQ(topId(), StOutEnterDlgC::kDialogId);
    data().stakeStartChainage = 100.0005;
    pressSoftKey(StOutEnterDlgC::kStakeKey);
    EXPECT_EQ(topId(), RoadStoDlgC::kDialogId) << "within 0.001 of the end";
    pressSoftKey(RoadStoDlgC::kEntryKey);
    ASSERT_EQ(topId(), StOutEnterDlgC::kDialogId);
    // More than 10000 intervals: the question; going back clears the interval.
    data().stakeStartChainage = 0.0;
    data().chainageInterval = 0.001;
    pressSoftKey(StOutEnterDlgC::kStakeKey);
    ASSERT_EQ(topId(), RoadRangeInDlgC::kDialogId);
    expectPicture("RoadRangeInDlgC.frame.txt");
    press(kEsc);
    EXPECT_EQ(topId(), RoadRangeInDlgC::kDialogId);
    pressSoftKey(RoadRangeInDlgC::kBackKey);
    ASSERT_EQ(topId(), StOutEnterDlgC::kDialogId);
    EXPECT_EQ(data().chainageInterval, kNoValue);
    // The clear key sets the five values to 0.
    pressSoftKey(StOutEnterDlgC::kClearKey);
    EXPECT_EQ(data().chainageInterval, 0.0);
    EXPECT_EQ(data().leftOffset, 0.0);
    EXPECT_EQ(count<FSR2dStakeEnterC>(), 1u);
}

TEST_F(RoadProgram, ACurveIsCheckedBeforeItsRecordAndChainage)
{
    startProgram();
    // A quarter circle of radius 50 from 10 m North of the station turning right.
    measureElement(RoadSelDlgC::kCurveKey, 1000.0, 2010.0, 1050.0, 2060.0);
    auto* curve = dialogAs<CurveEnterDlgC>();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(data().direction, 0);
    EXPECT_EQ(data().radius, 0.0) << "from 0";
    expectPicture("CurveEnterDlgC.frame.txt");
    // Too small for the chord: refused, nothing recorded.
    data().radius = 35.0;
    pressSoftKey(CurveEnterDlgC::kAcceptKey);
    EXPECT_EQ(boxes.count(kCheckObjectBox), 1);
    EXPECT_EQ(topId(), CurveEnterDlgC::kDialogId);
    EXPECT_EQ(count<FSR2dCurveEnterC>(), 0u);
    // A chord equal to the diameter passes, in space as well when a height difference makes it longer it fails.
    data().radius = std::hypot(50.0, 50.0) / 2.0;
    data().endHeight = 100.3;
    EXPECT_FALSE(curve->isCurveValid());
    data().endHeight = 100.0;
    EXPECT_TRUE(curve->isCurveValid());
    data().radius = 50.0;
    press(kDown);
    press(kRight);
    EXPECT_EQ(data().direction, 1);
    pressSoftKey(CurveEnterDlgC::kAcceptKey);
    ASSERT_EQ(topId(), ChainageEnterDlgC::kDialogId);
    const auto curves = recordsOf<FSR2dCurveEnterC>();
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].getRadius(), 50.0);
    EXPECT_EQ(UIStringC(curves[0].getDirectionText()), UIStringC(182));
    EXPECT_NEAR(data().elementLength, 25.0 * M_PI, 1e-9);
    // The point on the curve's middle, 1 m inside.
    pressSoftKey(ChainageEnterDlgC::kMeasureKey);
    const double b = 7 * M_PI / 4;
    reflectorAt(1050.0 + 49.0 * std::sin(b), 2010.0 + 49.0 * std::cos(b), 100.0);
    press(25);
    EXPECT_NEAR(data().currentChainage, 12.5 * M_PI, 1e-6);
    EXPECT_NEAR(data().currentOffset, 1.0, 1e-6);
}

TEST_F(RoadProgram, ASpiralComputesItsThirdValueAndIsCheckedBeforeItsRecord)
{
    startProgram();
    measureElement(RoadSelDlgC::kSpiralKey, 1000.0, 2010.0, 1033.97763, 2086.48230);
    auto* spiral = dialogAs<SpiralEnterDlgC>();
    ASSERT_NE(spiral, nullptr);
    EXPECT_TRUE(spiral->computesLength());
    expectPicture("SpiralEnterDlgC.frame.txt");
    // Radius 100 and parameter 60 give the length 36.
    data().radius = 100.0;
    data().spiralParameter = 60.0;
    spiral->focusFieldById(SpiralEnterDlgC::kParameterField);
    confirmField();
    EXPECT_NEAR(data().elementLength, 36.0, 1e-12);
    // Shorter than the chord: refused, and the radius it came from is emptied.
    pressSoftKey(SpiralEnterDlgC::kAcceptKey);
    EXPECT_EQ(boxes.count(kCheckObjectBox), 1);
    EXPECT_EQ(data().radius, kNoValue);
    // A negative value is refused and emptied.
    data().radius = -5.0;
    spiral->focusFieldById(SpiralEnterDlgC::kRadiusField);
    confirmField();
    EXPECT_EQ(boxes.count(kCheckInputBox), 1);
    EXPECT_EQ(data().radius, kNoValue);
    // The table's spiral: A = 100 / sqrt(pi), turning right, from straight.
    const double parameter = 100.0 / std::sqrt(M_PI);
    data().radius = parameter * parameter / 90.0;
    data().spiralParameter = parameter;
    spiral->focusFieldById(SpiralEnterDlgC::kParameterField);
    confirmField();
    EXPECT_NEAR(data().elementLength, 90.0, 0.001) << "the parameter as the field shows it";
    spiral->focusFieldById(SpiralEnterDlgC::kDirectionList);
    press(kRight);
    EXPECT_EQ(data().direction, 1);
    pressSoftKey(SpiralEnterDlgC::kAcceptKey);
    ASSERT_EQ(topId(), ChainageEnterDlgC::kDialogId);
    const auto spirals = recordsOf<FSR2dSpiralEnterC>();
    ASSERT_EQ(spirals.size(), 1u);
    EXPECT_NEAR(spirals[0].getValue(3), 90.0, 0.001);
    EXPECT_EQ(UIStringC(spirals[0].getDirectionText()), UIStringC(182));
    // A point 2 m to the right of the spiral's point at 50 m: offset +2.
    pressSoftKey(ChainageEnterDlgC::kMeasureKey);
    RoadStoDataC& d = data();
    d.stakeChainage = 50.0;
    d.side = RoadStoDataC::kRightSide;
    d.rightOffset = 2.0;
    d.computeDesignPoint();
    reflectorAt(d.designEast, d.designNorth, 100.0);
    press(25);
    EXPECT_NEAR(d.currentChainage, 50.0, 0.001);
    EXPECT_NEAR(d.currentOffset, 2.0, 0.001);
}

TEST_F(RoadProgram, TheFoundPointsViewShowsTheRequestedIdAlone)
{
    lineToCurrentPoints();
    pressSoftKey(16228);
    ASSERT_EQ(topId(), RoaCoordViewDlgC::kDialogId);
    auto* view = dialogAs<RoaCoordViewDlgC>();
    EXPECT_EQ(view->getShownId(), data().currentId);
    EXPECT_EQ(view->getEast(), kNoValue) << "no search found anything";
    expectPicture("RoaCoordViewDlgC.frame.txt");
    press(kEnter);
    EXPECT_EQ(topId(), RoadMerEnterDlgC::kDialogId);
    pressSoftKey(16228);
    pressSoftKey(RoaCoordViewDlgC::kCloseKey);
    EXPECT_EQ(topId(), RoadMerEnterDlgC::kDialogId);
}

TEST_F(RoadProgram, NothingIsStoredWhileRecordsGoToTheInterface)
{
    lineToChainageEntry();
    fake.statuses[76] = 1;
    data().startChainage = 10.0;
    pressSoftKey(ChainageEnterDlgC::kStakeoutKey);
    data().chainageInterval = 10.0;
    pressSoftKey(StOutEnterDlgC::kStakeKey);
    auto* staking = dialogAs<RoadStoDlgC>();
    ASSERT_NE(staking, nullptr);
    EXPECT_TRUE(staking->recordStakeResult());
    EXPECT_EQ(count<FSR2dChainEnterC>(), 0u);
    EXPECT_EQ(count<FSR2dStakeEnterC>(), 0u);
    EXPECT_EQ(count<FSR2dStakeResultC>(), 0u);
    EXPECT_TRUE(fixedPoints().empty());
}

} // namespace
