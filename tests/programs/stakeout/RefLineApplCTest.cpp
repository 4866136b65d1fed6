// The reference line and arc programs driven by keys: the begin panel, two
// base points measured and recorded, the line definition with its figures,
// a point measured against the line and its records; the refusals (base
// points too close, ESC on the begin panel, function keys in the definition
// steps); going back from base point 2; the arcs by three points and by
// start, end and radius with their records and a point measured against the
// arc; pictures of the dialogs.
#include "programs/stakeout/RefLineApplC.h"

#include <cmath>

#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSRefLineRecords.h"
#include "programs/setup/InitDlgC.h"
#include "programs/stakeout/RLiBasPtDlgC.h"
#include "programs/stakeout/RLiRefDefDlgC.h"
#include "programs/stakeout/RLiRefMeaDlgC.h"
#include "programs/stakeout/RarcMeaDlgC.h"
#include "programs/stakeout/RefArcDefinitionDlgC.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/RefLineModelC.h"
#include "programs/stakeout/RefLineTestSupport.h"

namespace {

using namespace stakeouttest;

constexpr double kNoValue = HUGE_VAL;
constexpr int kBaseLineBox = 5790;
constexpr int kDataLostBox = 6580;
constexpr int kArcErrorBox = 12830;
constexpr int kRadiusBox = 12820;
constexpr int kStoredNotice = 5800;
constexpr std::uint32_t kKeyFnc = 27;

TEST_F(RefLine, TwoMeasuredBasePointsDefineTheLineAndAMeasuredPointIsRecordedAgainstIt)
{
    startProgram(0);
    ASSERT_EQ(topId(), RLiBasPt1DlgC::kDialogId);
    EXPECT_EQ(program->getStep(), RefLineApplC::kBasePoint1);
    expectPicture("RLiBasPt1.frame.txt");
    measureAndRecordPoint(1030.0, 2040.0, 101.0);
    ASSERT_EQ(topId(), RLiBasPt2DlgC::kDialogId);
    EXPECT_EQ(dialogAs<RLiBasPt2DlgC>()->getFirstBasePointId(), UIStringC("P1"));
    measureAndRecordPoint(1030.0, 2090.0, 102.0);
    ASSERT_EQ(topId(), RLiRefDefDlgC::kDialogId);

    auto* definition = dialogAs<RLiRefDefDlgC>();
    EXPECT_NEAR(definition->getPlanLength(), 50.0, 1e-9);
    EXPECT_NEAR(definition->getGrade(), 0.02, 1e-12);
    EXPECT_EQ(definition->getRatioText(), UIStringC("1:50.000"));
    EXPECT_NEAR(definition->getSlopeLength(), std::sqrt(2501.0), 1e-9);
    EXPECT_NEAR(definition->getBearing(), 0.0, 1e-12);
    expectPicture("RLiRefDef.frame.txt");
    const auto given = recordsOf<FSRefLineGivenPointC>();
    ASSERT_EQ(given.size(), 2u);
    EXPECT_STREQ(given[0].getPointId(), "P1");
    EXPECT_EQ(given[0].getEast(), 1030.0);
    EXPECT_STREQ(given[1].getPointId(), "P2");
    EXPECT_EQ(given[1].getHeight(), 102.0);
    EXPECT_EQ(given[1].getApplicationId(), 115);

    pressSoftKey(RLiRefDefDlgC::kMeasureKey);
    ASSERT_EQ(topId(), RLiRefMeaDlgC::kDialogId);
    const auto shifts = recordsOf<FSRefLineShiftC>();
    ASSERT_EQ(shifts.size(), 1u);
    EXPECT_EQ(shifts[0].getApplicationId(), 115);
    EXPECT_EQ(shifts[0].getApplicationSubId(), 115);
    EXPECT_EQ(shifts[0].getValue1(), 0.0);

    // 10 m right of the line and 20 m along it; 0.5 m above base point 1, the height the definition chose first,
    // and 0.1 m above the inclined line.
    auto* measuring = dialogAs<RLiRefMeaDlgC>();
    EXPECT_EQ(measuring->getOffset(), kNoValue) << "nothing before a distance";
    reflectorAt(1040.0, 2060.0, 101.5);
    pressSoftKey(RLiRefMeaDlgC::kDistanceKey);
    EXPECT_NEAR(measuring->getOffset(), 10.0, 1e-9);
    EXPECT_NEAR(measuring->getShownAlong(), 20.0, 1e-9);
    EXPECT_NEAR(measuring->getShownHeight(), 0.5, 1e-9);
    EXPECT_NEAR(measuring->getHeightToBasePoint1(), 0.5, 1e-9);
    EXPECT_NEAR(measuring->getHeightToBasePoint2(), -0.5, 1e-9);
    expectPicture("RLiRefMea.frame.txt");
    // The station is 30 m left of the line: the line lies between it and the point, 10 / 40 of the way back.
    EXPECT_NEAR(measuring->getCrossingDistance(), 10.0 * fake.measured[32] / 40.0, 1e-9);
    EXPECT_EQ(measuring->getCrossingWhereText(), UIStringC(13931));

    pressSoftKey(RLiRefMeaDlgC::kRecordKey);
    const auto results = recordsOf<FSRefLineResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_STREQ(results[0].getPointId(), "P3");
    EXPECT_EQ(results[0].getValue1(), 1.7);
    EXPECT_NEAR(results[0].getValue2(), 20.0, 1e-9);
    EXPECT_NEAR(results[0].getValue3(), 10.0, 1e-9);
    EXPECT_NEAR(results[0].getValue4(), 0.5, 1e-9);
    EXPECT_EQ(results[0].getValue5(), kNoValue);
    const auto measurements = recordsOf<FSMeasurementC>();
    ASSERT_FALSE(measurements.empty());
    EXPECT_STREQ(measurements.back().getPointId(), "P3");
    EXPECT_EQ(measurements.back().getApplicationId(), 115);
    EXPECT_NEAR(measurements.back().getSlopeDistance(), fake.measured[31], 1e-9);
    EXPECT_EQ(measuring->getOffset(), kNoValue) << "the distance is used up";

    // Back to the definition and forward again stores a second definition.
    press(kEsc);
    ASSERT_EQ(topId(), RLiRefDefDlgC::kDialogId);
    pressSoftKey(RLiRefDefDlgC::kMeasureKey);
    EXPECT_EQ(recordsOf<FSRefLineShiftC>().size(), 2u);
}

TEST_F(RefLine, EscOnTheBeginPanelEndsTheProgramWithoutARecord)
{
    program = call(new RefLineApplC(0));
    ASSERT_EQ(topId(), InitDlgC::kDialogId);
    expectPicture("RefLinePanel.frame.txt");
    press(kEsc);
    EXPECT_NE(dynamic_cast<RefLineApplC*>(root().topApplication()), program);
    EXPECT_TRUE(recordsOf<FSRefLineGivenPointC>().empty());
    EXPECT_TRUE(recordsOf<FSRefLineShiftC>().empty());
    EXPECT_FALSE(RefLineModelC::hasInstance()) << "the program released its model";
}

TEST_F(RefLine, BasePointsTooCloseAskForBasePoint2Again)
{
    startProgram(0);
    measureAndRecordPoint(1030.0, 2040.0, 101.0);
    measureAndRecordPoint(1030.0, 2040.009, kNoValue);
    EXPECT_EQ(boxes.count(kBaseLineBox), 1);
    EXPECT_EQ(topId(), RLiBasPt2DlgC::kDialogId);
    EXPECT_EQ(program->getStep(), RefLineApplC::kBasePoint2);
    // One above the other: 1 m apart in height, none in plan.
    measureAndRecordPoint(1030.0, 2040.0, 102.0);
    EXPECT_EQ(boxes.count(kBaseLineBox), 2);
    EXPECT_EQ(topId(), RLiBasPt2DlgC::kDialogId);
    measureAndRecordPoint(1030.0, 2090.0, 101.0);
    EXPECT_EQ(topId(), RLiRefDefDlgC::kDialogId);
}

TEST_F(RefLine, BackFromBasePoint2AsksAndKeepsBasePoint1InTheJob)
{
    startProgram(0);
    measureAndRecordPoint(1030.0, 2040.0, 101.0);
    model().gridStartChainage = 5.0;
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.count(kDataLostBox), 1);
    EXPECT_EQ(topId(), RLiBasPt2DlgC::kDialogId) << "not confirmed";
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(topId(), RLiBasPt1DlgC::kDialogId);
    EXPECT_EQ(model().gridStartChainage, kNoValue) << "leaving base point 2 clears the grid";
    EXPECT_EQ(recordsOf<FSRefLineGivenPointC>().size(), 1u);
    // Base point 1 goes back to the begin panel.
    press(kEsc);
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
}

TEST_F(RefLine, FunctionKeysAreRefusedInTheDefinitionAndWorkOnAPoint)
{
    startProgram(0);
    measureAndRecordPoint(1030.0, 2040.0, 101.0);
    measureAndRecordPoint(1030.0, 2090.0, 101.0);
    ASSERT_EQ(topId(), RLiRefDefDlgC::kDialogId);
    const int beeps = fake.alarmBeeps;
    press(kKeyFnc);
    EXPECT_EQ(fake.alarmBeeps, beeps + 1);
    EXPECT_EQ(topId(), RLiRefDefDlgC::kDialogId);
    pressSoftKey(RLiRefDefDlgC::kNewLineKey);
    ASSERT_EQ(topId(), RLiBasPt1DlgC::kDialogId);
    press(kKeyFnc);
    EXPECT_EQ(topId(), 4000) << "the FNC menu over the base point";
}

TEST_F(RefLine, TheDefinitionZeroesItsShiftsAndFollowsTheHeights)
{
    startProgram(0);
    measureAndRecordPoint(1030.0, 2040.0, kNoValue);
    measureAndRecordPoint(1030.0, 2090.0, 101.0);
    auto* definition = dialogAs<RLiRefDefDlgC>();
    ASSERT_NE(definition, nullptr);
    // Only base point 2 has a height: mode 0 becomes mode 1.
    EXPECT_EQ(getRefLineHeightMode(), kHeightToBasePoint2);
    EXPECT_EQ(definition->getRatioText(), UIStringC("-:-"));
    EXPECT_EQ(definition->getGrade(), kNoValue);
    model().rotation = 0.3;
    pressSoftKey(RLiRefDefDlgC::kZeroKey);
    EXPECT_EQ(model().rotation, 0.0);
    EXPECT_EQ(definition->getRotation(), 0.0);
}

TEST_F(RefLine, TableOfRatiosAndHeightModes)
{
    struct Ratio {
        double plan, height;
        const char* text;
    };
    const Ratio ratios[] = {{50, 1, "1:50.000"},  {10, 10, "1.000:1"},  {10, 20, "2.000:1"}, {10, -1, "1:-10.000"},
                            {10, 0, "0.000:1"},   {kNoValue, 1, "-:-"}, {10, kNoValue, "-:-"}, {0, 3, "-:-"}};
    for (const Ratio& r : ratios) {
        UIStringC text;
        formatRefLineRatio(text, r.plan, r.height);
        EXPECT_EQ(text, UIStringC(r.text)) << r.plan << " / " << r.height;
    }
    struct Mode {
        std::int32_t mode;
        std::int16_t selected;
        bool first, second;
        std::int32_t result;
    };
    const Mode modes[] = {
        {2, 117, false, false, 3}, {0, 115, false, true, 1}, {2, 117, false, true, 3}, {1, 116, true, false, 3},
        {2, 117, true, false, 0},  {2, 117, true, true, 2},  {9, 117, true, true, 0},
    };
    for (const Mode& m : modes) {
        EXPECT_EQ(checkedRefLineHeightMode(m.mode, m.selected, m.first, m.second), m.result)
            << m.mode << " " << m.selected << " " << m.first << m.second;
    }
}

TEST_F(RefLine, TableOfSightCrossings)
{
    struct Case {
        const char* name;
        double station, point, distance;
        double crossing;
        int where;
    };
    const Case cases[] = {
        {"the line between station and point", 2, -3, 10, 6, 13931},
        {"station and point on one side", 5, 2, 10, 2.0 / 3.0 * 10, 13932},
        {"the point on the line", 5, 0, 10, 0, 13931},
        {"the sight parallel to the line", 2, 2, 10, kNoValue, 13932},
        {"no horizontal distance", 2, -3, kNoValue, kNoValue, 0},
    };
    for (const Case& c : cases) {
        const RefLineSightCrossingT crossing = computeRefLineSightCrossing(c.station, c.point, c.distance, 0.3, 1.0,
                                                                           0.0, 100.0, 0.25);
        if (c.crossing == kNoValue) {
            EXPECT_EQ(crossing.distance, kNoValue) << c.name;
        } else {
            EXPECT_NEAR(crossing.distance, c.crossing, 1e-9) << c.name;
        }
        EXPECT_EQ(crossing.whereTextId, c.where) << c.name;
    }
    // On the line the crossing height is the height above it, with its sign.
    EXPECT_EQ(computeRefLineSightCrossing(5, 0, 10, 0.3, 1.0, 0.0, 100.0, -0.25).height, -0.25);
    EXPECT_EQ(computeRefLineSightCrossing(5, 0, 10, 0.3, 1.0, 0.0, 100.0, -0.25).heightTextId, 13933);
    // A grade of 0.1 along a sight turned half a turn from the line: 6 m back rises 0.6 m.
    const RefLineSightCrossingT sloped = computeRefLineSightCrossing(2, -3, 10, 0.0, 0.0, 0.1, 100.0, 0.25);
    EXPECT_NEAR(sloped.height, std::fabs(0.25 + 0.6), 1e-9);
    EXPECT_EQ(sloped.heightTextId, 13934);
}

TEST_F(RefLine, ThreePointArcWithItsResultAndAMeasuredPoint)
{
    startProgram(1);
    ASSERT_EQ(topId(), ArcChoiceDlg::kDialogId);
    expectPicture("ArcChoice.frame.txt");
    pressSoftKey(ArcChoiceDlg::kThreePointKey);
    ASSERT_EQ(topId(), RLiStartPtDlgC::kDialogId);
    measureAndRecordPoint(1000.0, 2010.0, 100.0);
    ASSERT_EQ(topId(), RLiMidPtDlgC::kDialogId);
    // A middle point within 0.01 m of the start point: the arc error box; repeating asks for it again.
    measureAndRecordPoint(1000.0, 2010.005, 100.0);
    EXPECT_EQ(boxes.count(kArcErrorBox), 1);
    ASSERT_EQ(topId(), RLiMidPtDlgC::kDialogId);
    measureAndRecordPoint(1010.0, 2000.0, 100.0);
    ASSERT_EQ(topId(), RLiEndPTDlgC::kDialogId);
    measureAndRecordPoint(1000.0, 1990.0, 100.0);
    ASSERT_EQ(topId(), RefArcResultDlgC::kDialogId);
    auto* result = dialogAs<RefArcResultDlgC>();
    EXPECT_NEAR(model().points[0].getEast(), 1000.0, 1e-9);
    EXPECT_NEAR(model().points[0].getNorth(), 2000.0, 1e-9);
    EXPECT_NEAR(result->getRadius(), 10.0, 1e-9);
    EXPECT_TRUE(result->getText(0).isEmpty());
    EXPECT_EQ(result->getText(1), UIStringC("P1"));
    EXPECT_EQ(result->getText(2), UIStringC("P4"));
    EXPECT_EQ(result->getText(3), UIStringC("P3"));
    expectPicture("RefArcResult.frame.txt");

    pressSoftKey(RefArcResultDlgC::kMeasureKey);
    ASSERT_EQ(topId(), RarcMeaDlgC::kDialogId);
    const auto arcResults = recordsOf<FSRefArcResult>();
    ASSERT_EQ(arcResults.size(), 1u);
    EXPECT_STREQ(arcResults[0].getText1(), "");
    EXPECT_STREQ(arcResults[0].getText2(), "P1");
    EXPECT_STREQ(arcResults[0].getText3(), "P3") << "the middle point before the end point";
    EXPECT_STREQ(arcResults[0].getText4(), "P4");
    EXPECT_NEAR(arcResults[0].getValue(), 10.0, 1e-9);

    // 0.5 m inside the circle, a quarter turn clockwise from the start point.
    auto* measuring = dialogAs<RarcMeaDlgC>();
    reflectorAt(1009.5, 2000.0, 100.4);
    pressSoftKey(RarcMeaDlgC::kMeasureKey);
    EXPECT_NEAR(measuring->getOffset(), 0.5, 1e-9);
    EXPECT_NEAR(measuring->getAlong(), 15.707963, 1e-5);
    EXPECT_NEAR(measuring->getHeightDifference(), 0.4, 1e-9);
    expectPicture("RarcMea.frame.txt");
    pressSoftKey(RarcMeaDlgC::kRecordKey);
    EXPECT_EQ(boxes.count(kStoredNotice), 1);
    const auto results = recordsOf<FSRefLineResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].getValue2(), 15.707963, 1e-5);
    EXPECT_NEAR(results[0].getValue3(), 0.5, 1e-9);
    EXPECT_EQ(measuring->getOffset(), kNoValue) << "empty until the next measurement";

    // Back to the result: the arc result is not stored a second time.
    press(kEsc);
    ASSERT_EQ(topId(), RefArcResultDlgC::kDialogId);
    pressSoftKey(RefArcResultDlgC::kMeasureKey);
    EXPECT_EQ(recordsOf<FSRefArcResult>().size(), 1u);
}

TEST_F(RefLine, ArcFromStartEndAndRadius)
{
    startProgram(1);
    pressSoftKey(ArcChoiceDlg::kRadiusKey);
    measureAndRecordPoint(1000.0, 2020.0, 100.0);
    ASSERT_EQ(topId(), RLiEndPTDlgC::kDialogId);
    measureAndRecordPoint(1000.0, 2000.0, 100.0);
    ASSERT_EQ(topId(), RefArcRadiusDlgC::kDialogId);
    expectPicture("RefArcRadius.frame.txt");
    // The continue key without a radius, then a radius short of half the 20 m chord.
    pressSoftKey(RefArcRadiusDlgC::kContinueKey);
    EXPECT_EQ(boxes.count(kRadiusBox), 1);
    auto* radius = dialogAs<RefArcRadiusDlgC>();
    ASSERT_NE(radius, nullptr);
    type("9.9999");
    press(kEnter);
    EXPECT_EQ(boxes.count(kRadiusBox), 2);
    EXPECT_EQ(model().arcSignedRadius, 0.0) << "refused by the chord test";
    // A negative radius puts the centre left of the chord from start to end.
    type("-15");
    press(kEnter);
    EXPECT_EQ(radius->getRadius(), -15.0);
    EXPECT_NEAR(model().points[0].getEast(), 1000.0 + std::sqrt(125.0), 1e-6);
    EXPECT_NEAR(model().points[0].getNorth(), 2010.0, 1e-6);
    EXPECT_EQ(model().arcSignedRadius, -15.0);
    pressSoftKey(RefArcRadiusDlgC::kContinueKey);
    ASSERT_EQ(topId(), RefArcResultDlgC::kDialogId);
    EXPECT_EQ(dialogAs<RefArcResultDlgC>()->getRadius(), -15.0);
    const auto radii = recordsOf<FSRefArcRadius>();
    ASSERT_EQ(radii.size(), 1u);
    EXPECT_EQ(radii[0].getRadius(), -15.0);
    // ESC on the result, confirmed, goes back to the radius.
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(topId(), RefArcRadiusDlgC::kDialogId);
}

} // namespace
