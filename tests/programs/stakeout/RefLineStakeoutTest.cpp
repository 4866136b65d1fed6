// Staking out from the reference line and arc by keys: a target by along,
// offset and height on a line running North, stored as a target point and
// staked out; the line in segments and a grid along it, stepped and a point
// of each recorded; arc points by angle and by length and offset; the
// differences of measured points, the records and the refusals.
#include <cmath>

#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSRefLineRecords.h"
#include "programs/stakeout/RArcStoMeaDlgC.h"
#include "programs/stakeout/RLiGridDefDlgC.h"
#include "programs/stakeout/RLiLSegDefDlgC.h"
#include "programs/stakeout/RLiRefDefDlgC.h"
#include "programs/stakeout/RLiRefMeaDlgC.h"
#include "programs/stakeout/RLiStoDefDlgC.h"
#include "programs/stakeout/RLiStoGridDlgC.h"
#include "programs/stakeout/RLiStoLSegDlgC.h"
#include "programs/stakeout/RLiStoMeaDlgC.h"
#include "programs/stakeout/RefArcDefinitionDlgC.h"
#include "programs/stakeout/RefArcStakeSettingDlgC.h"
#include "programs/stakeout/RefLineTestSupport.h"

namespace {

using namespace stakeouttest;

constexpr double kNoValue = HUGE_VAL;
constexpr int kStoredNotice = 5800;
constexpr int kDataSavedNotice = 8390;
constexpr int kNoDistanceBox = 6080;
constexpr int kNoEntryBox = 12763;
constexpr int kLongEntryBox = 12920;
constexpr int kInvalidDataBox = 12930;
constexpr int kCheckInputBox = 11375;
constexpr int kArcStakeErrorBox = 12820;
constexpr std::uint32_t kLeft = 21;
constexpr std::uint32_t kRight = 22;
constexpr std::uint32_t kAll = 26;

// A value within the tolerance, or no value where none is expected.
void expectNearOrNone(double actual, double expected, double tolerance)
{
    if (expected == kNoValue) {
        EXPECT_EQ(actual, kNoValue);
    } else {
        EXPECT_NEAR(actual, expected, tolerance);
    }
}

// Along 10, offset 5 (right) and 0.5 m above base point 1, the height a new definition compares with: E 1035,
// N 2050, H 101 + 0.5.
TEST_F(RefLine, ATargetByLineValuesIsStoredAndStakedOut)
{
    defineNorthLine();
    pressSoftKey(RLiRefDefDlgC::kStakeoutKey);
    ASSERT_EQ(topId(), RLiStoDefDlgC::kDialogId);
    auto* definition = dialogAs<RLiStoDefDlgC>();
    EXPECT_EQ(definition->getAlong(), 0.0);
    EXPECT_EQ(definition->getOffset(), 0.0);
    EXPECT_EQ(definition->getHeight(), 0.0) << "the base points have heights";
    enter(RLiStoDefDlgC::kOffset, "5");
    EXPECT_EQ(definition->getOffset(), 5.0);
    enter(RLiStoDefDlgC::kAlong, "10");
    EXPECT_EQ(definition->getAlong(), 10.0);
    enter(RLiStoDefDlgC::kHeight, ".5");
    EXPECT_EQ(definition->getHeight(), 0.5);
    expectPicture("RLiStoDef.frame.txt");

    const UIStringC firstId = definition->getPointId();
    pressSoftKey(RLiStoDefDlgC::kStoreKey);
    EXPECT_EQ(boxes.count(kDataSavedNotice), 1);
    EXPECT_NE(definition->getPointId(), firstId) << "the id moves on after a store";
    const auto targets = recordsOf<FSRefLineTargetPointC>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_NEAR(targets[0].getValue1(), 1035.0, 1e-9);
    EXPECT_NEAR(targets[0].getValue2(), 2050.0, 1e-9);
    EXPECT_NEAR(targets[0].getValue3(), 101.5, 1e-9);
    EXPECT_EQ(targets[0].getValue4(), 10.0);
    EXPECT_EQ(targets[0].getValue5(), 5.0);
    EXPECT_EQ(targets[0].getValue6(), kNoValue);
    EXPECT_NEAR(targets[0].getValue7(), 50.0, 1e-9);
    EXPECT_EQ(targets[0].getApplicationId(), 115);

    pressSoftKey(RLiStoDefDlgC::kAcceptKey);
    ASSERT_EQ(topId(), RLiStoMeaDlgC::kDialogId);
    auto* staking = dialogAs<RLiStoMeaDlgC>();
    EXPECT_NEAR(staking->getStakeout().targetEast, 1035.0, 1e-9);
    EXPECT_NEAR(staking->getStakeout().targetNorth, 2050.0, 1e-9);
    EXPECT_NEAR(staking->getStakeout().targetHeight, 101.5, 1e-9);
    EXPECT_EQ(staking->getDistanceDifference(), kNoValue) << "no distance yet";
    EXPECT_EQ(staking->getDistanceText(), UIStringC("---"));
    EXPECT_EQ(staking->getHeightText(), UIStringC("---"));
    expectPicture("RLiStoMea.frame.txt");

    // One metre East of the target: seen from the station (36, 50) away, the target lies back and to the left.
    reflectorAt(1036.0, 2050.0, 101.5);
    pressSoftKey(RLiStoMeaDlgC::kDistanceKey);
    const double sight = std::hypot(36.0, 50.0);
    EXPECT_NEAR(staking->getAlongOffset(), -36.0 / sight, 1e-9);
    EXPECT_NEAR(staking->getAcrossOffset(), -50.0 / sight, 1e-9);
    EXPECT_EQ(staking->getAlongText(), UIStringC(15));
    EXPECT_EQ(staking->getAcrossText(), UIStringC(16));
    EXPECT_NEAR(staking->getHeightDifference(), 0.0, 1e-9);
    EXPECT_EQ(staking->getHeightText(), UIStringC(14));
    EXPECT_NEAR(staking->getDistanceDifference(), std::hypot(35.0, 50.0) - sight, 1e-3);

    const UIStringC recordedId = staking->getPointId();
    pressSoftKey(RLiStoMeaDlgC::kRecordKey);
    EXPECT_EQ(boxes.count(kStoredNotice), 1);
    EXPECT_EQ(topId(), RLiStoMeaDlgC::kDialogId) << "the record key stays in the dialog";
    const auto offsets = recordsOf<FSRefLineOffsetC>();
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_EQ(offsets[0].getValue1(), 10.0);
    EXPECT_EQ(offsets[0].getValue2(), 5.0);
    EXPECT_EQ(offsets[0].getValue3(), 0.5);
    const auto results = recordsOf<FSRefLineResultC>();
    ASSERT_EQ(results.size(), 1u);
    char id[20] = {};
    ASSERT_TRUE(recordedId.toAscii(id, sizeof id));
    EXPECT_STREQ(results[0].getPointId(), id);
    EXPECT_STREQ(offsets[0].getPointId(), id);
    EXPECT_EQ(results[0].getValue1(), 1.7);
    EXPECT_NEAR(results[0].getValue2(), -36.0 / sight, 1e-9);
    EXPECT_NEAR(results[0].getValue3(), -50.0 / sight, 1e-9);
    EXPECT_STREQ(recordsOf<FSMeasurementC>().back().getPointId(), id);

    // The distance is used up: a second recording is refused.
    pressSoftKey(RLiStoMeaDlgC::kRecordKey);
    EXPECT_EQ(boxes.count(kNoDistanceBox), 1);
    EXPECT_EQ(recordsOf<FSRefLineResultC>().size(), 1u);

    // ALL measures, records and goes back to the definition, which offers the values again.
    press(kAll);
    ASSERT_EQ(topId(), RLiStoDefDlgC::kDialogId);
    EXPECT_EQ(recordsOf<FSRefLineResultC>().size(), 2u);
    EXPECT_EQ(dialogAs<RLiStoDefDlgC>()->getAlong(), 10.0);
    EXPECT_EQ(dialogAs<RLiStoDefDlgC>()->getOffset(), 5.0);
    press(kEsc);
    EXPECT_EQ(topId(), RLiRefDefDlgC::kDialogId);
}

TEST_F(RefLine, TheInclinedEntryGivesTheLevelValuesAndIsKeptForTheNextPoint)
{
    defineNorthLine();
    pressSoftKey(RLiRefDefDlgC::kStakeoutKey);
    auto* definition = dialogAs<RLiStoDefDlgC>();
    ASSERT_NE(definition, nullptr);
    pressSoftKey(RLiStoDefDlgC::kEntryKindKey);
    EXPECT_EQ(definition->getAlongLabel(), UIStringC(13939));
    EXPECT_EQ(definition->getHeightLabel(), UIStringC(13945));
    // Along the 2 % line and 0 m from it: the level along is shorter by the cosine, the height on the line, 2 %
    // of that above base point 1.
    enter(RLiStoDefDlgC::kAlong, "10");
    pressSoftKey(RLiStoDefDlgC::kAcceptKey);
    ASSERT_EQ(topId(), RLiStoMeaDlgC::kDialogId);
    EXPECT_NEAR(model().stakeAlong, 10.0 / std::sqrt(1.0004), 1e-6);
    EXPECT_NEAR(model().stakeHeightDifference, 0.02 * 10.0 / std::sqrt(1.0004), 1e-9);
    press(kEsc);
    ASSERT_EQ(topId(), RLiStoDefDlgC::kDialogId);
    definition = dialogAs<RLiStoDefDlgC>();
    EXPECT_EQ(definition->getAlong(), 10.0) << "offered again in the inclined kind";
    EXPECT_EQ(definition->getAlongLabel(), UIStringC(13939));

}

// Every page against the line's height choice, on the line from 101 to 102 m over 50 m (grade 0.02). By hand:
// the point 10 m right and 20 m along at 101.5 lies 0.5 above base point 1, 0.5 below base point 2, 0.1 above the
// inclined line (101.4 there); its line of sight to the station crosses the line 5 m along, 18.028 m back, where
// the inclined line is at 101.1 and the point 0.4 above it. The target 10 along, 5 right and 0.5 up stands at
// 101.5, 102.5 or 101.7; the target 10 along the inclined line and on it stands at 101 + 0.02 * 9.998 = 101.19996,
// 0.19996 above base point 1 and 0.80004 below base point 2. The choice of no height gives no heights at all.
TEST_F(RefLine, EveryPageFollowsTheLinesHeightChoice)
{
    struct Choice {
        std::int32_t mode;
        double measuredHeight, crossingHeight;
        int crossingText;
        double levelTargetHeight, inclinedTargetHeight, inclinedHeightDifference;
    };
    const double inclinedAlong = 10.0 / std::sqrt(1.0004);
    const double onInclinedLine = 101.0 + 0.02 * inclinedAlong;
    const Choice choices[] = {
        {kHeightToBasePoint1, 0.5, 0.5, 13934, 101.5, onInclinedLine, onInclinedLine - 101.0},
        {kHeightToBasePoint2, -0.5, 0.5, 13933, 102.5, onInclinedLine, onInclinedLine - 102.0},
        {kHeightToInclinedLine, 0.1, 0.4, 13934, 101.7, onInclinedLine, 0.0},
        {kNoHeight, kNoValue, kNoValue, 0, kNoValue, 0.0, 0.0},
    };
    defineNorthLine();
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.mode);
        auto* definition = dialogAs<RLiRefDefDlgC>();
        ASSERT_NE(definition, nullptr);
        definition->showPage(1);
        ASSERT_TRUE(definition->focusFieldById(RLiRefDefDlgC::kHeightMode));
        while (definition->getHeightModeField().getSelectedIndex() != choice.mode) {
            press(kRight);
        }
        ASSERT_EQ(getRefLineHeightMode(), choice.mode);

        pressSoftKey(RLiRefDefDlgC::kMeasureKey);
        auto* measuring = dialogAs<RLiRefMeaDlgC>();
        ASSERT_NE(measuring, nullptr);
        reflectorAt(1040.0, 2060.0, 101.5);
        pressSoftKey(RLiRefMeaDlgC::kDistanceKey);
        expectNearOrNone(measuring->getShownHeight(), choice.measuredHeight, 1e-9);
        expectNearOrNone(measuring->getCrossingHeight(), choice.crossingHeight, 1e-9);
        if (choice.crossingText != 0) {
            EXPECT_EQ(measuring->getCrossingHeightText(), UIStringC(choice.crossingText));
        }
        pressSoftKey(RLiRefMeaDlgC::kRecordKey);
        expectNearOrNone(recordsOf<FSRefLineResultC>().back().getValue4(), choice.measuredHeight, 1e-9);
        press(kEsc);
        ASSERT_EQ(topId(), RLiRefDefDlgC::kDialogId);
        EXPECT_EQ(getRefLineHeightMode(), choice.mode) << "the measuring leaves the choice as it was";
        EXPECT_EQ(dialogAs<RLiRefDefDlgC>()->getHeightModeField().getSelectedIndex(), choice.mode);

        pressSoftKey(RLiRefDefDlgC::kStakeoutKey);
        ASSERT_EQ(topId(), RLiStoDefDlgC::kDialogId);
        enter(RLiStoDefDlgC::kOffset, "5");
        enter(RLiStoDefDlgC::kAlong, "10");
        if (choice.mode != kNoHeight) {
            enter(RLiStoDefDlgC::kHeight, ".5");
        } else {
            EXPECT_EQ(dialogAs<RLiStoDefDlgC>()->getHeight(), kNoValue) << "no height to enter";
        }
        pressSoftKey(RLiStoDefDlgC::kAcceptKey);
        ASSERT_EQ(topId(), RLiStoMeaDlgC::kDialogId);
        expectNearOrNone(dialogAs<RLiStoMeaDlgC>()->getStakeout().targetHeight, choice.levelTargetHeight, 1e-9);
        press(kEsc);
        ASSERT_EQ(topId(), RLiStoDefDlgC::kDialogId);
        press(kEsc);
        if (choice.mode == kNoHeight) {
            continue;
        }

        // The same on the inclined line: 10 m along it and on it.
        pressSoftKey(RLiRefDefDlgC::kStakeoutKey);
        ASSERT_EQ(topId(), RLiStoDefDlgC::kDialogId);
        pressSoftKey(RLiStoDefDlgC::kEntryKindKey);
        enter(RLiStoDefDlgC::kAlong, "10");
        pressSoftKey(RLiStoDefDlgC::kAcceptKey);
        ASSERT_EQ(topId(), RLiStoMeaDlgC::kDialogId);
        EXPECT_NEAR(model().stakeAlong, inclinedAlong, 1e-9);
        expectNearOrNone(model().stakeHeightDifference, choice.inclinedHeightDifference, 1e-9);
        expectNearOrNone(dialogAs<RLiStoMeaDlgC>()->getStakeout().targetHeight, choice.inclinedTargetHeight, 1e-9);
        press(kEsc);
        pressSoftKey(RLiStoDefDlgC::kEntryKindKey);
        press(kEsc);
        ASSERT_EQ(topId(), RLiRefDefDlgC::kDialogId);
    }
}

// Only base point 2 has a height (101), so the definition compares with it: the target still gets a height.
TEST_F(RefLine, AHeightIsStakedAgainstTheOneBasePointWithAHeight)
{
    startProgram(0);
    measureAndRecordPoint(1030.0, 2040.0, kNoValue);
    measureAndRecordPoint(1030.0, 2090.0, 101.0);
    ASSERT_EQ(getRefLineHeightMode(), kHeightToBasePoint2);
    pressSoftKey(RLiRefDefDlgC::kStakeoutKey);
    ASSERT_EQ(topId(), RLiStoDefDlgC::kDialogId);
    enter(RLiStoDefDlgC::kAlong, "10");
    enter(RLiStoDefDlgC::kHeight, ".3");
    pressSoftKey(RLiStoDefDlgC::kAcceptKey);
    ASSERT_EQ(topId(), RLiStoMeaDlgC::kDialogId);
    EXPECT_NEAR(dialogAs<RLiStoMeaDlgC>()->getStakeout().targetHeight, 101.3, 1e-9);
}

// The 50 m line in segments of 15 m: 15, 30, 45 and 50.
TEST_F(RefLine, ALineInSegmentsWithItsRefusalsAndOneSegmentPointRecorded)
{
    defineNorthLine();
    pressSoftKey(RLiRefDefDlgC::kSegmentsKey);
    ASSERT_EQ(topId(), RLiLSegDefDlgC::kDialogId);
    auto* definition = dialogAs<RLiLSegDefDlgC>();
    EXPECT_NEAR(definition->getLineLength(), 50.0, 1e-9);
    pressSoftKey(RLiLSegDefDlgC::kAcceptKey);
    EXPECT_EQ(boxes.count(kNoEntryBox), 1);
    EXPECT_EQ(topId(), RLiLSegDefDlgC::kDialogId);
    struct Refusal {
        const char* length;
        int box;
    };
    for (const Refusal& refusal : {Refusal{"51", kLongEntryBox}, Refusal{"0", kInvalidDataBox},
                                   Refusal{"-1", kCheckInputBox}}) {
        enter(RLiLSegDefDlgC::kSegmentLength, refusal.length);
        EXPECT_EQ(boxes.count(refusal.box), 1) << refusal.length;
        EXPECT_EQ(definition->getSegmentCount(), kNoValue) << refusal.length;
    }
    enter(RLiLSegDefDlgC::kSegmentCount, "4");
    EXPECT_NEAR(definition->getSegmentLength(), 12.5, 1e-9);
    EXPECT_FALSE(definition->isModeChoiceActive()) << "equal segments follow from a count";
    enter(RLiLSegDefDlgC::kSegmentLength, "15");
    EXPECT_EQ(definition->getSegmentCount(), 4.0);
    EXPECT_NEAR(definition->getRemainder(), 5.0, 1e-9);
    EXPECT_TRUE(definition->isModeChoiceActive());
    expectPicture("RLiLSegDef.frame.txt");
    pressSoftKey(RLiLSegDefDlgC::kAcceptKey);
    ASSERT_EQ(topId(), RLiStoLSegDlgC::kDialogId);
    EXPECT_EQ(model().segmentMode, 0);

    auto* staking = dialogAs<RLiStoLSegDlgC>();
    EXPECT_EQ(staking->getSegment(), 1.0);
    EXPECT_NEAR(staking->getChainage(), 15.0, 1e-9);
    EXPECT_EQ(staking->getSecondText(), UIStringC("15.000"));
    // Round the segment points: 2, 3, 4 (the end), then 1 again; back from 1 is 4.
    for (double chainage : {30.0, 45.0, 50.0, 15.0}) {
        press(kRight);
        EXPECT_NEAR(staking->getChainage(), chainage, 1e-9);
    }
    press(kLeft);
    EXPECT_EQ(staking->getSegment(), 4.0);
    press(kRight);
    EXPECT_TRUE(staking->getGuidance().targetChanged);
    // The station is 30 m West and 55 m South of segment point 1.
    EXPECT_NEAR(staking->getGuidance().distanceToGo, std::hypot(30.0, 55.0), 1e-9);
    expectPicture("RLiStoLSeg.frame.txt");

    // 0.2 m right of the line and 0.1 m short of the point.
    reflectorAt(1030.2, 2054.9, 101.3);
    pressSoftKey(RLiStoLSegDlgC::kDialogId + RLiStoLinePointDlgC::kMeasureKeyOffset);
    EXPECT_NEAR(staking->getGuidance().acrossDifference, -0.2, 1e-9);
    EXPECT_NEAR(staking->getGuidance().alongDifference, 0.1, 1e-9);
    EXPECT_EQ(staking->getGuidance().labels[RefStakeGuidanceC::kAcrossLabel], UIStringC(16));
    EXPECT_EQ(staking->getGuidance().labels[RefStakeGuidanceC::kAlongLabel], UIStringC(14));
    pressSoftKey(RLiStoLSegDlgC::kDialogId + RLiStoLinePointDlgC::kRecordKeyOffset);
    EXPECT_EQ(boxes.count(kStoredNotice), 1);
    const auto targets = recordsOf<FSRefLineTargetPointC>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_STREQ(targets[0].getPointId(), "00001,000015.000");
    EXPECT_STREQ(targets[0].getText2(), "1");
    EXPECT_STREQ(targets[0].getText3(), "At the end");
    EXPECT_NEAR(targets[0].getValue1(), 1030.0, 1e-9);
    EXPECT_NEAR(targets[0].getValue2(), 2055.0, 1e-9);
    EXPECT_EQ(targets[0].getValue6(), 15.0);
    EXPECT_NEAR(targets[0].getValue7(), 50.0, 1e-9);
    EXPECT_EQ(targets[0].getValue8(), 15.0);
    const auto results = recordsOf<FSRefLineResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].getValue2(), 0.1, 1e-9);
    EXPECT_NEAR(results[0].getValue3(), -0.2, 1e-9);
    EXPECT_STREQ(results[0].getPointId(), recordsOf<FSMeasurementC>().back().getPointId());
    // Without a new distance the next recording is refused and stores nothing.
    pressSoftKey(RLiStoLSegDlgC::kDialogId + RLiStoLinePointDlgC::kRecordKeyOffset);
    EXPECT_EQ(boxes.count(kNoDistanceBox), 1);
    EXPECT_EQ(recordsOf<FSRefLineTargetPointC>().size(), 1u);
    press(kEsc);
    EXPECT_EQ(topId(), RLiLSegDefDlgC::kDialogId);
}

TEST_F(RefLine, AGridSteppedBothWaysAndOneNodeRecorded)
{
    defineNorthLine();
    // The increments as a grid before left them; the start chainage is typed.
    model().gridChainageIncrement = 20.0;
    model().gridOffsetIncrement = 5.0;
    pressSoftKey(RLiRefDefDlgC::kGridKey);
    ASSERT_EQ(topId(), RLiGridDefDlgC::kDialogId);
    pressSoftKey(RLiGridDefDlgC::kAcceptKey);
    EXPECT_EQ(boxes.count(kNoEntryBox), 1) << "no start chainage";
    enter(RLiGridDefDlgC::kStartChainage, "10");
    expectPicture("RLiGridDef.frame.txt");
    pressSoftKey(RLiGridDefDlgC::kAcceptKey);
    ASSERT_EQ(topId(), RLiStoGridDlgC::kDialogId);
    auto* staking = dialogAs<RLiStoGridDlgC>();
    EXPECT_EQ(staking->getChainage(), 10.0);
    EXPECT_EQ(staking->getOffset(), 0.0);
    EXPECT_EQ(staking->getFirstText(), UIStringC("10.000"));
    // Along: on to 30, back twice to -10, on twice to 30; across: back to -5, on twice to 5.
    press(kRight);
    EXPECT_EQ(staking->getChainage(), 30.0);
    press(kLeft);
    press(kLeft);
    EXPECT_EQ(staking->getChainage(), -10.0);
    press(kRight);
    press(kRight);
    ASSERT_TRUE(staking->focusFieldById(RLiStoGridDlgC::kDialogId + RLiStoLinePointDlgC::kSecondListOffset));
    press(kLeft);
    EXPECT_EQ(staking->getOffset(), -5.0);
    press(kRight);
    press(kRight);
    EXPECT_EQ(staking->getOffset(), 5.0);
    EXPECT_EQ(staking->getChainage(), 30.0);
    EXPECT_EQ(staking->getSecondText(), UIStringC("5.000"));
    expectPicture("RLiStoGrid.frame.txt");

    reflectorAt(1035.0, 2070.0, 101.6);
    press(kAll);
    EXPECT_EQ(staking->getGuidance().alongDifference, kNoValue) << "the distance is used up";
    const auto targets = recordsOf<FSRefLineTargetPointC>();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_STREQ(targets[0].getPointId(), "+003000+000500");
    EXPECT_NEAR(targets[0].getValue1(), 1035.0, 1e-9);
    EXPECT_NEAR(targets[0].getValue2(), 2070.0, 1e-9);
    EXPECT_EQ(targets[0].getValue4(), 30.0);
    EXPECT_EQ(targets[0].getValue5(), 5.0);
    EXPECT_EQ(targets[0].getValue6(), kNoValue);
    const auto results = recordsOf<FSRefLineResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].getValue2(), 0.0, 1e-9);
    EXPECT_NEAR(results[0].getValue3(), 0.0, 1e-9);

    // Back in the definition, a changed offset increment starts the rows across again; the grid continues along.
    press(kEsc);
    ASSERT_EQ(topId(), RLiGridDefDlgC::kDialogId);
    enter(RLiGridDefDlgC::kOffsetIncrement, "2");
    EXPECT_EQ(dialogAs<RLiGridDefDlgC>()->getOffsetIncrement(), 2.0);
    pressSoftKey(RLiGridDefDlgC::kAcceptKey);
    ASSERT_EQ(topId(), RLiStoGridDlgC::kDialogId);
    EXPECT_EQ(dialogAs<RLiStoGridDlgC>()->getChainage(), 30.0);
    EXPECT_EQ(dialogAs<RLiStoGridDlgC>()->getOffset(), 0.0);
}

// The half circle of 10 m about 1000 / 2000 from North through East to South, in steps of 50 gon.
TEST_F(RefLine, ArcPointsByAngleStakedOutAndRecorded)
{
    startProgram(1);
    pressSoftKey(ArcChoiceDlg::kThreePointKey);
    measureAndRecordPoint(1000.0, 2010.0, 100.0);
    measureAndRecordPoint(1010.0, 2000.0, 100.0);
    measureAndRecordPoint(1000.0, 1990.0, 100.0);
    ASSERT_EQ(topId(), RefArcResultDlgC::kDialogId);
    pressSoftKey(RefArcResultDlgC::kStakeoutKey);
    ASSERT_EQ(topId(), RefStakeChDlgC::kDialogId);
    expectPicture("RefStakeCh.frame.txt");
    pressSoftKey(RefStakeChDlgC::kAngleKey);
    ASSERT_EQ(topId(), RefArcStakeANGLEDlgC::kDialogId);
    auto* angle = dialogAs<RefArcStakeANGLEDlgC>();
    enter(RefArcStakeANGLEDlgC::kDialogId + RefArcStakeIncrementDlgC::kIncrementOffset, "50");
    EXPECT_EQ(angle->getStepCount(), 4);
    EXPECT_NEAR(model().arcLength, 10.0 * M_PI, 1e-9);
    EXPECT_NEAR(angle->getAlong(), 2.5 * M_PI, 1e-9);
    pressSoftKey(RefArcStakeANGLEDlgC::kDialogId + RefArcStakeIncrementDlgC::kNextKeyOffset);
    EXPECT_NEAR(angle->getAlong(), 5.0 * M_PI, 1e-9);
    // The choice cycles on to spread; no remainder: the same first point.
    ASSERT_TRUE(angle->focusFieldById(RefArcStakeANGLEDlgC::kDialogId + RefArcStakeIncrementDlgC::kDistributionOffset));
    press(kRight);
    EXPECT_EQ(angle->getDistributionText(), UIStringC(176));
    press(kLeft);
    EXPECT_EQ(angle->getDistributionText(), UIStringC(174));
    pressSoftKey(RefArcStakeANGLEDlgC::kDialogId + RefArcStakeIncrementDlgC::kNextKeyOffset);
    expectPicture("RefArcStakeANGLE.frame.txt");
    pressSoftKey(RefArcStakeANGLEDlgC::kDialogId + RefArcStakeIncrementDlgC::kContinueKeyOffset);
    ASSERT_EQ(topId(), RArcStoMeaDlgC::kDialogId);

    // The target a quarter turn on is due East of the centre; the point 0.1 m outside the circle, 0.5 m higher.
    auto* staking = dialogAs<RArcStoMeaDlgC>();
    EXPECT_EQ(staking->getGuidance().alongDifference, kNoValue);
    EXPECT_NEAR(staking->getGuidance().distanceToGo, 10.0, 1e-9);
    expectPicture("RArcStoMea.frame.txt");
    reflectorAt(1010.1, 2000.0, 100.5);
    pressSoftKey(RArcStoMeaDlgC::kMeasureKey);
    EXPECT_NEAR(staking->getGuidance().acrossDifference, 0.1, 1e-9);
    EXPECT_NEAR(staking->getGuidance().alongDifference, 0.0, 1e-9);
    EXPECT_NEAR(staking->getGuidance().heightDifference, -0.5, 1e-9);
    pressSoftKey(RArcStoMeaDlgC::kRecordKey);
    EXPECT_EQ(boxes.count(kStoredNotice), 1);
    const auto stakes = recordsOf<FSRefArcStkANGLE>();
    ASSERT_EQ(stakes.size(), 1u);
    EXPECT_STREQ(stakes[0].getReferenceText(), "At the end");
    EXPECT_NEAR(stakes[0].getMethodValue(), M_PI / 4, 1e-9);
    EXPECT_NEAR(stakes[0].getCommonValue1(), 5.0 * M_PI, 1e-9);
    EXPECT_EQ(stakes[0].getCommonValue2(), 0.0);
    const auto results = recordsOf<FSRefLineResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_STREQ(results[0].getPointId(), stakes[0].getPointId());
    EXPECT_NEAR(results[0].getValue3(), 0.1, 1e-9);
    // Back in the angle dialog with the values kept, ready for the next point.
    ASSERT_EQ(topId(), RefArcStakeANGLEDlgC::kDialogId);
    angle = dialogAs<RefArcStakeANGLEDlgC>();
    EXPECT_NEAR(angle->getAlong(), 5.0 * M_PI, 1e-9);
    pressSoftKey(RefArcStakeANGLEDlgC::kDialogId + RefArcStakeIncrementDlgC::kNextKeyOffset);
    pressSoftKey(RefArcStakeANGLEDlgC::kDialogId + RefArcStakeIncrementDlgC::kNextKeyOffset);
    EXPECT_NEAR(angle->getAlong(), 10.0 * M_PI, 1e-9) << "the end of the arc";
    pressSoftKey(RefArcStakeANGLEDlgC::kDialogId + RefArcStakeIncrementDlgC::kNextKeyOffset);
    EXPECT_NEAR(angle->getAlong(), 10.0 * M_PI, 1e-9) << "no further";
    pressSoftKey(RefArcStakeANGLEDlgC::kDialogId + RefArcStakeIncrementDlgC::kPreviousKeyOffset);
    EXPECT_NEAR(angle->getAlong(), 7.5 * M_PI, 1e-9);
    // A step longer than the arc is refused.
    enter(RefArcStakeANGLEDlgC::kDialogId + RefArcStakeIncrementDlgC::kIncrementOffset, "250");
    EXPECT_EQ(boxes.count(kArcStakeErrorBox), 1);
    EXPECT_EQ(angle->getIncrement(), 0.0);
    EXPECT_EQ(angle->getAlong(), 0.0);
}

// The same half circle by chords of 10 m (a sixth of a turn each) and by arc lengths of 4 m.
TEST_F(RefLine, ArcPointsByChordAndByArcLength)
{
    startProgram(1);
    pressSoftKey(ArcChoiceDlg::kThreePointKey);
    measureAndRecordPoint(1000.0, 2010.0, 100.0);
    measureAndRecordPoint(1010.0, 2000.0, 100.0);
    measureAndRecordPoint(1000.0, 1990.0, 100.0);
    pressSoftKey(RefArcResultDlgC::kStakeoutKey);
    pressSoftKey(RefStakeChDlgC::kChordKey);
    ASSERT_EQ(topId(), RefArcStakeCHORDDlgC::kDialogId);
    expectPicture("RefArcStakeCHORD.frame.txt");
    auto* chord = dialogAs<RefArcStakeCHORDDlgC>();
    enter(RefArcStakeCHORDDlgC::kDialogId + RefArcStakeIncrementDlgC::kIncrementOffset, "10");
    EXPECT_EQ(chord->getStepCount(), 3);
    EXPECT_NEAR(chord->getAlong(), 10.0 * M_PI / 3, 1e-6);
    EXPECT_EQ(model().chordIncrement, 10.0);
    press(kEsc);
    ASSERT_EQ(topId(), RefStakeChDlgC::kDialogId);

    pressSoftKey(RefStakeChDlgC::kArcLengthKey);
    ASSERT_EQ(topId(), RefArcStakeARCDlgC::kDialogId);
    expectPicture("RefArcStakeARC.frame.txt");
    auto* length = dialogAs<RefArcStakeARCDlgC>();
    EXPECT_EQ(length->getAlong(), 0.0) << "a new choice starts from nothing";
    enter(RefArcStakeARCDlgC::kDialogId + RefArcStakeIncrementDlgC::kIncrementOffset, "4");
    EXPECT_EQ(length->getStepCount(), 7);
    EXPECT_NEAR(length->getAlong(), 4.0, 1e-9);
    pressSoftKey(RefArcStakeARCDlgC::kDialogId + RefArcStakeIncrementDlgC::kNextKeyOffset);
    EXPECT_NEAR(length->getAlong(), 8.0, 1e-9);
    pressSoftKey(RefArcStakeARCDlgC::kDialogId + RefArcStakeIncrementDlgC::kContinueKeyOffset);
    ASSERT_EQ(topId(), RArcStoMeaDlgC::kDialogId);
    // 8 m along the arc of 10 m, 0.8 rad clockwise from North.
    reflectorAt(1000.0 + 10.0 * std::sin(0.8), 2000.0 + 10.0 * std::cos(0.8), 100.0);
    press(kAll);
    const auto stakes = recordsOf<FSRefArcStkARC>();
    ASSERT_EQ(stakes.size(), 1u);
    EXPECT_EQ(stakes[0].getMethodValue(), 4.0);
    EXPECT_NEAR(stakes[0].getCommonValue1(), 8.0, 1e-9);
    EXPECT_STREQ(stakes[0].getReferenceText(), "At the end");
    const auto results = recordsOf<FSRefLineResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].getValue2(), 0.0, 1e-9);
    EXPECT_NEAR(results[0].getValue3(), 0.0, 1e-9);
    EXPECT_EQ(topId(), RArcStoMeaDlgC::kDialogId) << "the ALL key stays in the dialog";
}

TEST_F(RefLine, AnArcPointByLengthAndOffsetRefusesANegativeLength)
{
    startProgram(1);
    pressSoftKey(ArcChoiceDlg::kThreePointKey);
    measureAndRecordPoint(1000.0, 2010.0, 100.0);
    measureAndRecordPoint(1010.0, 2000.0, 100.0);
    measureAndRecordPoint(1000.0, 1990.0, 100.0);
    pressSoftKey(RefArcResultDlgC::kStakeoutKey);
    pressSoftKey(RefStakeChDlgC::kPointKey);
    ASSERT_EQ(topId(), RefArcStakePTDlgC::kDialogId);
    enter(RefArcStakePTDlgC::kAlong, "-1");
    EXPECT_EQ(boxes.count(kArcStakeErrorBox), 1);
    EXPECT_EQ(dialogAs<RefArcStakePTDlgC>()->getAlong(), 0.0);
    enter(RefArcStakePTDlgC::kOffset, "1");
    enter(RefArcStakePTDlgC::kAlong, "40");
    expectPicture("RefArcStakePT.frame.txt");
    pressSoftKey(RefArcStakePTDlgC::kContinueKey);
    ASSERT_EQ(topId(), RArcStoMeaDlgC::kDialogId) << "beyond the end of the arc is allowed";
    EXPECT_EQ(model().stakeAlong, 40.0);
    EXPECT_EQ(model().stakeOffset, 1.0);
    press(kEsc);
    ASSERT_EQ(topId(), RefArcStakePTDlgC::kDialogId);
    EXPECT_EQ(dialogAs<RefArcStakePTDlgC>()->getAlong(), 40.0) << "kept for the next point";
    press(kEsc);
    EXPECT_EQ(topId(), RefStakeChDlgC::kDialogId);
}

} // namespace
