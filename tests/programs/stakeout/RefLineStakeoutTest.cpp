// Staking out from the reference line by keys: a target by along, offset and
// height on a line running North, stored as a target point and staked out,
// the differences of a measured point and the three records; the refusals.
#include <cmath>

#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSRefLineRecords.h"
#include "programs/stakeout/RLiRefDefDlgC.h"
#include "programs/stakeout/RLiStoDefDlgC.h"
#include "programs/stakeout/RLiStoMeaDlgC.h"
#include "programs/stakeout/RefLineTestSupport.h"

namespace {

using namespace stakeouttest;

constexpr double kNoValue = HUGE_VAL;
constexpr int kStoredNotice = 5800;
constexpr int kDataSavedNotice = 8390;
constexpr int kNoDistanceBox = 6080;
constexpr std::uint32_t kAll = 26;

// Along 10, offset 5 (right) and 0.5 m above the line: E 1035, N 2050, H 101.2 + 0.5.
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
    EXPECT_NEAR(targets[0].getValue3(), 101.7, 1e-9);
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
    EXPECT_NEAR(staking->getStakeout().targetHeight, 101.7, 1e-9);
    EXPECT_EQ(staking->getDistanceDifference(), kNoValue) << "no distance yet";
    EXPECT_EQ(staking->getDistanceText(), UIStringC("---"));
    EXPECT_EQ(staking->getHeightText(), UIStringC("---"));
    expectPicture("RLiStoMea.frame.txt");

    // One metre East of the target: seen from the station (36, 50) away, the target lies back and to the left.
    reflectorAt(1036.0, 2050.0, 101.7);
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
    // Along the 2 % line and 0 m from it: the level along is shorter by the cosine, the height on the line.
    enter(RLiStoDefDlgC::kAlong, "10");
    pressSoftKey(RLiStoDefDlgC::kAcceptKey);
    ASSERT_EQ(topId(), RLiStoMeaDlgC::kDialogId);
    EXPECT_NEAR(model().stakeAlong, 10.0 / std::sqrt(1.0004), 1e-6);
    EXPECT_NEAR(model().stakeHeightDifference, 0.0, 1e-9);
    press(kEsc);
    ASSERT_EQ(topId(), RLiStoDefDlgC::kDialogId);
    definition = dialogAs<RLiStoDefDlgC>();
    EXPECT_EQ(definition->getAlong(), 10.0) << "offered again in the inclined kind";
    EXPECT_EQ(definition->getAlongLabel(), UIStringC(13939));

}

} // namespace
