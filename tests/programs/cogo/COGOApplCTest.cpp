// The COGO program driven by keys: the begin panel and the menus, the input
// dialogs with their checks, the result dialogs with their records read back
// from the job, the overwrite question and the interface notice, the two
// solutions, the measure dialog, the point search, the stake-out, and the
// kept dialog across stops; pictures of the screens.
#include <cmath>
#include <string>
#include <vector>

#include "COGOTestSupport.h"
#include "appsvc/pointsearch/PtSrchC.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/FncDlgC.h"
#include "jobdb/FSCogoRecords.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSMeasurementC.h"
#include "programs/cogo/COGOChoiceDialogs.h"
#include "programs/cogo/COGODlgC.h"
#include "programs/cogo/COGOInputDialogs.h"
#include "programs/cogo/COGOMeaDlgC.h"
#include "programs/cogo/COGOQueryDialogs.h"
#include "programs/cogo/COGOResultDialogs.h"
#include "programs/cogo/COGOStoDlgC.h"
#include "programs/setup/InitDlgC.h"

namespace {

using namespace cogotest;

// The ids below are compared with boxes.shown, which lists the boxes in the order they came up.
// Most tests compare the whole list, so an extra box fails a test just as a missing one does.
constexpr int kCheckPtBox = 11108;
constexpr int kCheckValueBox = 11378;
constexpr int kPosFocusBox = 11369;
constexpr int kCalBox = 11105;
constexpr int kRecordedBox = 11095;
constexpr int kNotStoredBox = 11470;
constexpr int kOverwriteBox = 7080;
constexpr int kCheckInputBox = 11375;
constexpr int kIdenticalBox = 11372;
constexpr int kSameIdsBox = 11385;
constexpr int kPlaneIdenticalBox = 15711;

// The helpers build on one another: openTraverse leaves the traverse input on top with point 1
// complete, computeTraverse goes on from there to the result dialog, and giveResultId then names
// the point to be stored.
class COGOProgram : public COGOTest {
protected:
    // From the menu to the traverse input, with a start point in the work area.
    TraSetDlgC* openTraverse()
    {
        startProgram();
        pressSoftKey(COGODlgC::kInverseKey);
        pressSoftKey(InvTraDlgC::kTraverseKey);
        givePoint(1, "A", 1000.0, 2000.0, 100.0);
        return dialogAs<TraSetDlgC>();
    }
    // The traverse of 100 m due East from A computed into its result.
    void computeTraverse()
    {
        // A failed ASSERT leaves only this helper and not the test that called it, so after a
        // failure here the test runs on and reports follow-up errors. The first message is the one
        // to read.
        ASSERT_NE(openTraverse(), nullptr);
        // The values are written straight into the work area, and only after the dialog is open,
        // because opening the traverse from the choice clears azimuth1 and distance1. The offset
        // stays at the 0 set by that opening.
        area().azimuth1 = M_PI / 2;
        area().distance1 = 100.0;
        // 11127 is the key that calculates. With complete inputs it leads to the result dialog;
        // with a value missing it brings kCheckValueBox and the input stays.
        pressSoftKey(11127);
        ASSERT_NE(dialogAs<TraResDlgC>(), nullptr) << topId();
    }
    void giveResultId(std::int16_t fieldId, const char* id)
    {
        // The focus has to be set first, since typed characters go to the focused field. Enter
        // ends the entry, and this is also the moment when an id equal to that of the other
        // solution is refused.
        focus(fieldId);
        type(id);
        press(kEnter);
    }
};

TEST_F(COGOProgram, BeginPanelLeadsToTheMenuAndEscBackWithSuccessiveFreeIds)
{
    // The program is called directly here instead of through startProgram, which already goes on
    // to the menu, so that the begin panel itself can be checked.
    program = call(new COGOApplC());
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
    expectPicture("InitDlgC.frame.txt");
    EXPECT_EQ(area().pointId(1), UIStringC("P1"));
    EXPECT_EQ(area().pointId(2), UIStringC("P2"));
    EXPECT_EQ(area().pointId(4), UIStringC("P4"));
    // The two distances start differently: distance2 serves as the offset and 0 is a usable value
    // for it, while distance1 starts as missing so that a calculation without an entry is refused.
    EXPECT_EQ(area().distance2, 0.0);
    EXPECT_EQ(area().distance1, kNoValue);
    pressSoftKey(2413);
    EXPECT_EQ(topId(), COGODlgC::kDialogId);
    expectPicture("COGODlgC.frame.txt");
    // Some of these keys do act elsewhere: 27 opens the function dialog from the traverse input
    // and 26 takes the point in the measure dialog. In the menu none of them may change the
    // dialog.
    for (const std::uint32_t key : {23u, 24u, 25u, 26u, 27u}) {
        press(key);
        EXPECT_EQ(topId(), COGODlgC::kDialogId) << key << " does nothing in the menu";
    }
    press(kEsc);
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
}

TEST_F(COGOProgram, ChoiceDialogsOpenTheirInputsAndClearOnlyTheirValues)
{
    startProgram();
    givePoint(1, "A", 10, 20);
    // Every value gets a number that differs from its cleared state, so the checks after opening
    // the traverse can tell cleared from untouched: 1.0 and 5.0 become kNoValue, 7.0 becomes 0.0
    // and the East of 10 stays.
    area().azimuth1 = 1.0;
    area().distance1 = 5.0;
    area().distance2 = 7.0;
    pressSoftKey(COGODlgC::kInverseKey);
    ASSERT_EQ(topId(), InvTraDlgC::kDialogId);
    expectPicture("InvTraDlgC.frame.txt");
    press(27);
    EXPECT_EQ(topId(), InvTraDlgC::kDialogId) << "FNC does nothing in a choice";
    pressSoftKey(InvTraDlgC::kTraverseKey);
    ASSERT_NE(dialogAs<TraSetDlgC>(), nullptr);
    EXPECT_EQ(area().azimuth1, kNoValue);
    EXPECT_EQ(area().distance1, kNoValue);
    EXPECT_EQ(area().distance2, 0.0) << "a traverse starts without an offset";
    EXPECT_EQ(area().point(1).east, 10.0) << "the points stay";
    press(kEsc);
    EXPECT_EQ(topId(), InvTraDlgC::kDialogId);
    press(kEsc);
    EXPECT_EQ(topId(), COGODlgC::kDialogId);

    pressSoftKey(COGODlgC::kIntersectionKey);
    expectPicture("InterDlgC.frame.txt");
    pressSoftKey(InterDlgC::kFourPointKey);
    EXPECT_EQ(topId(), FPSetDlgC::kDialogId);
    // ESC goes back one level at a time, first from the input to the choice and then to the menu,
    // hence two presses. The extension further down opens straight from the menu and needs one.
    press(kEsc);
    press(kEsc);
    pressSoftKey(COGODlgC::kOffsetKey);
    expectPicture("OffsetDlgC.frame.txt");
    press(kEsc);
    // distance1 was cleared when the traverse opened, so it needs a fresh number here. Otherwise
    // the check after the extension key would pass without anything having been cleared.
    area().distance1 = 9.0;
    pressSoftKey(COGODlgC::kExtensionKey);
    EXPECT_EQ(topId(), ExtenSetDlgC::kDialogId);
    EXPECT_EQ(area().distance1, kNoValue) << "the extension clears its length";
    press(kEsc);
    EXPECT_EQ(topId(), COGODlgC::kDialogId) << "ESC in the extension goes to the menu";
}

TEST_F(COGOProgram, InputChecksRefuseMissingValuesNegativeDistancesAndKeysWithoutAPoint)
{
    ASSERT_NE(openTraverse(), nullptr);
    pressSoftKey(11127);
    EXPECT_EQ(boxes.shown, std::vector<int>{kCheckValueBox}) << "no azimuth and distance";
    boxes.shown.clear();
    // A refused entry leaves the work area as it was: distance1 is still kNoValue and not -5. The
    // sign is refused for the distance only, because in the offset it tells the side of the line.
    enter(TraSetDlgC::kDistanceField, "-5");
    EXPECT_EQ(boxes.shown, std::vector<int>{kCheckInputBox});
    EXPECT_EQ(area().distance1, kNoValue);
    EXPECT_EQ(focusedFieldId(), TraSetDlgC::kDistanceField) << "the focus goes back to the distance";
    boxes.shown.clear();
    enter(11119, "-5");
    EXPECT_EQ(area().distance2, -5.0) << "a negative offset is allowed";
    EXPECT_TRUE(boxes.shown.empty());

    // A new id makes the point incomplete until it is searched or measured.
    focus(11116);
    // Changing the id drops the coordinates at once, so the coordinates of A can't be used under
    // the name 9.
    type("9");
    press(kEnter);
    EXPECT_EQ(area().point(1).east, kNoValue);
    // Azimuth and distance are filled in so that the missing coordinates of point 1 are the only
    // reason left for the box.
    area().azimuth1 = 0.0;
    area().distance1 = 1.0;
    pressSoftKey(11127);
    EXPECT_EQ(boxes.shown, std::vector<int>{kCheckValueBox});
    boxes.shown.clear();

    press(kEsc);
    pressSoftKey(InvTraDlgC::kInverseKey);
    // Search and measure act on the point whose field has the focus. 11039 is not such a field, so
    // the search has no point to fill and asks for the focus to be moved.
    focus(11039);
    pressSoftKey(11042);
    EXPECT_EQ(boxes.shown, std::vector<int>{kPosFocusBox}) << "search without a point field";
    boxes.shown.clear();
    // The id is emptied before the focus goes to the point field 11036. The focus is then right
    // and the missing id alone stops the measurement, with the input dialog still on top.
    area().pointId(1) = UIStringC();
    focus(11036);
    pressSoftKey(11041);
    EXPECT_EQ(boxes.shown, std::vector<int>{kCheckPtBox}) << "measure without an id";
    EXPECT_EQ(topId(), InvSetDlgC::kDialogId);
    for (const std::uint32_t key : {23u, 24u, 27u}) {
        press(key);
        EXPECT_EQ(topId(), InvSetDlgC::kDialogId) << key << " does nothing in the inverse";
    }
}

TEST_F(COGOProgram, TraverseResultIsRecordedAsEntryFixedPointAndResult)
{
    computeTraverse();
    expectPicture("TraResDlgC.frame.txt");
    press(kPageDown);
    expectPicture("TraResDlgCPlan.frame.txt");
    press(kPageDown);
    EXPECT_TRUE(area().resultPointId.isEmpty());
    // The first press comes without an id on purpose: it must bring the box and leave the result
    // dialog open, so that the id can be given and the same key pressed again.
    pressSoftKey(11091);
    EXPECT_EQ(boxes.shown, std::vector<int>{kCheckPtBox}) << "no id yet";
    boxes.shown.clear();
    giveResultId(COGOPointResultDlgC::kPointIdField, "71");
    EXPECT_EQ(area().resultPointId, UIStringC("71"));
    pressSoftKey(11091);
    EXPECT_EQ(boxes.shown, std::vector<int>{kRecordedBox});
    EXPECT_EQ(topId(), TraSetDlgC::kDialogId) << "the next traverse";
    // After recording, the input keeps its values, unlike an opening from the choice, which clears
    // them.
    EXPECT_EQ(area().distance1, 100.0) << "with the last inputs";

    const auto entries = recordsOf<FSTraEntC>();
    ASSERT_EQ(entries.size(), 1u);
    // The entry record holds what went into the calculation: the id of the start point, then
    // azimuth, distance and offset as values 1 to 3.
    EXPECT_STREQ(entries[0].getText1(), "A");
    EXPECT_NEAR(entries[0].getValue1(), M_PI / 2, 1e-12);
    EXPECT_EQ(entries[0].getValue2(), 100.0);
    EXPECT_EQ(entries[0].getValue3(), 0.0);
    // The application id 125 marks the records written by this program; the measurement test
    // further down filters by the same number.
    EXPECT_EQ(entries[0].getApplicationId(), 125);
    EXPECT_EQ(entries[0].getApplicationSubId(), 0);
    const auto results = recordsOf<FSXYResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_STREQ(results[0].getText2(), "71");
    EXPECT_STREQ(results[0].getText1(), "COGO traverse");
    // East is 1000 + 100 * sin(90°) = 1100 and North is 2000 + 100 * cos(90°) = 2000. The cosine
    // of M_PI / 2 is not exactly 0 in floating point, hence a tolerance instead of equality.
    EXPECT_NEAR(results[0].getValue1(), 1100.0, 1e-9);
    EXPECT_NEAR(results[0].getValue2(), 2000.0, 1e-9);
    const auto points = fixedPoints();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_STREQ(points[0].getPointId(), "71");
    EXPECT_STREQ(points[0].getCode(), "COGO traverse");
    EXPECT_EQ(points[0].getHeight(), kNoValue) << "a COGO point has no height";
}

TEST_F(COGOProgram, AnExistingIdIsOverwrittenOnlyWhenTheSurveyorAgrees)
{
    // The stored point lies far from the result, East 1 against 1100, so its coordinates show
    // which of the two is in the job after each answer.
    addFixedPoint("71", 1.0, 2.0, 3.0);
    computeTraverse();
    giveResultId(COGOPointResultDlgC::kPointIdField, "71");
    // Answer 0 declines the question and answer 1, given further down, agrees to it.
    boxes.answers = {0};
    pressSoftKey(11091);
    EXPECT_EQ(boxes.shown, std::vector<int>{kOverwriteBox});
    EXPECT_EQ(topId(), TraResDlgC::kDialogId) << "declined: the result stays";
    EXPECT_EQ(recordsOf<FSXYResultC>().size(), 0u);
    ASSERT_EQ(fixedPoints().size(), 1u);
    EXPECT_EQ(fixedPoints()[0].getEast(), 1.0);
    // The entry record is written before the question is asked. Declining therefore leaves an
    // entry without a result record, and that is the expected state, not a leftover.
    EXPECT_EQ(recordsOf<FSTraEntC>().size(), 1u) << "the entry record stays";

    boxes.shown.clear();
    boxes.answers = {1};
    pressSoftKey(11091);
    // The order matters: first the question, then the notice that the point is recorded. The list
    // was cleared before, so it holds the boxes of this press only.
    EXPECT_EQ(boxes.shown, (std::vector<int>{kOverwriteBox, kRecordedBox}));
    const auto points = fixedPoints();
    ASSERT_EQ(points.size(), 1u) << "the old point went with the new one written";
    EXPECT_NEAR(points[0].getEast(), 1100.0, 1e-9);
    EXPECT_EQ(recordsOf<FSXYResultC>().size(), 1u);
}

TEST_F(COGOProgram, WhileRecordsGoToTheInterfaceNothingIsStoredAndTheNoticeSaysSo)
{
    // The status is set before the first record could be written. Point 71 exists as well, so that
    // an overwrite question would come up if the program still asked one in this mode.
    fake.statuses[76] = 1;
    addFixedPoint("71", 1.0, 2.0, 3.0);
    computeTraverse();
    giveResultId(COGOPointResultDlgC::kPointIdField, "71");
    pressSoftKey(11091);
    EXPECT_EQ(boxes.shown, std::vector<int>{kNotStoredBox}) << "no question, no recorded box";
    EXPECT_EQ(topId(), TraSetDlgC::kDialogId);
    EXPECT_EQ(recordsOf<FSTraEntC>().size(), 0u);
    EXPECT_EQ(recordsOf<FSXYResultC>().size(), 0u);
    ASSERT_EQ(fixedPoints().size(), 1u);
    EXPECT_EQ(fixedPoints()[0].getEast(), 1.0) << "nothing removed";
}

TEST_F(COGOProgram, AnIdThatCannotNameAPointIsRefusedBeforeRecording)
{
    computeTraverse();
    // The id is written past the entry field, so it is the check made when recording that has to
    // stop it. That check runs ahead of the entry record, which is why, unlike after a declined
    // overwrite, no entry is found.
    area().resultPointId = UIStringC("7*");
    pressSoftKey(11091);
    EXPECT_EQ(boxes.shown, std::vector<int>{ErrPtnCrdDlgC::kDialogId});
    EXPECT_EQ(recordsOf<FSTraEntC>().size(), 0u);
}

TEST_F(COGOProgram, BearingDistanceWithTwoSolutionsNeedsTwoIdsAndStoresBoth)
{
    startProgram();
    pressSoftKey(COGODlgC::kIntersectionKey);
    pressSoftKey(InterDlgC::kBearingDistanceKey);
    ASSERT_EQ(topId(), BDSetDlgC::kDialogId);
    // The ray runs due North from (0, 0) and the circle of radius 5 has its centre 3 to the East.
    // Half the chord is sqrt(25 - 9) = 4, so the crossings lie at North 10 - 4 = 6 and 10 + 4 =
    // 14.
    givePoint(1, "A", 0, 0);
    givePoint(2, "C", 3, 10);
    area().azimuth1 = 0.0;
    enter(11149, "5");
    expectPicture("BDSetDlgC.frame.txt");
    pressSoftKey(11156);
    auto* result = dialogAs<BDResDlgC>();
    ASSERT_NE(result, nullptr) << topId();
    expectPicture("BDResDlgC.frame.txt");
    EXPECT_NEAR(area().point(3).north, 6.0, 1e-9);
    EXPECT_NEAR(area().point(4).north, 14.0, 1e-9);

    // Only the solution on show takes the id. Recording checks both solutions, so one id is not
    // enough even though the shown solution is complete.
    giveResultId(COGOTwoSolutionDlgC::kPointIdField, "51");
    pressSoftKey(11167);
    EXPECT_EQ(boxes.shown, std::vector<int>{kCheckPtBox}) << "the second solution has no id";
    boxes.shown.clear();
    pressSoftKey(COGOTwoSolutionDlgC::kSwitchKey);
    EXPECT_FALSE(result->isFirstShown());
    // The switch has brought up the second solution. Giving it the id of the first is refused on
    // Enter and its own id is left empty, so two points can't be stored under one name.
    giveResultId(COGOTwoSolutionDlgC::kPointIdField, "51");
    EXPECT_EQ(boxes.shown, std::vector<int>{kSameIdsBox});
    EXPECT_TRUE(area().secondResultPointId.isEmpty());
    boxes.shown.clear();
    giveResultId(COGOTwoSolutionDlgC::kPointIdField, "52");
    pressSoftKey(COGOTwoSolutionDlgC::kSwitchKey);
    EXPECT_EQ(result->getShownId(), UIStringC("51")) << "each solution keeps its own id";
    pressSoftKey(11167);
    EXPECT_EQ(boxes.shown, std::vector<int>{kRecordedBox});
    EXPECT_EQ(recordsOf<FSBDEntC>().size(), 1u);
    // Both solutions go into a single result record with the two ids as texts 2 and 3, while the
    // job gets two separate fixed points. The record type for one solution is not used here.
    const auto results = recordsOf<FSXXYYResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_STREQ(results[0].getText1(), "COGO brg-dist");
    EXPECT_STREQ(results[0].getText2(), "51");
    EXPECT_STREQ(results[0].getText3(), "52");
    EXPECT_NEAR(results[0].getValue4(), 14.0, 1e-9);
    EXPECT_EQ(fixedPoints().size(), 2u);
    EXPECT_EQ(recordsOf<FSXYResultC>().size(), 0u);
}

TEST_F(COGOProgram, DistanceDistanceWithOneSolutionRecordsOnePoint)
{
    startProgram();
    pressSoftKey(COGODlgC::kIntersectionKey);
    pressSoftKey(InterDlgC::kDistanceDistanceKey);
    givePoint(1, "A", 0, 0);
    givePoint(2, "B", 10, 0);
    // The radii add up to 4 + 6 = 10, exactly the distance between A and B, so the circles touch
    // at one point and there is no second solution.
    area().circleDistance1 = 4.0;
    area().circleDistance2 = 6.0;
    pressSoftKey(11187);
    ASSERT_NE(dialogAs<DDResDlgC>(), nullptr);
    // Starting from 0 makes sure that the 2 compared below was really written by getKeyState.
    std::uint32_t state = 0;
    dialogAs<DDResDlgC>()->getSoftkeys().getKeyState(COGOTwoSolutionDlgC::kSwitchKey, state);
    EXPECT_EQ(state, 2u) << "nothing to switch to";
    giveResultId(COGOTwoSolutionDlgC::kPointIdField, "41");
    // The recording key is the same as for two solutions. With only one found it neither asks for
    // a second id nor writes the record with two points.
    pressSoftKey(11167);
    EXPECT_EQ(recordsOf<FSDDEntC>().size(), 1u);
    ASSERT_EQ(recordsOf<FSXYResultC>().size(), 1u);
    EXPECT_STREQ(recordsOf<FSXYResultC>()[0].getText1(), "COGO dist-dist");
    EXPECT_EQ(fixedPoints().size(), 1u);
}

TEST_F(COGOProgram, PlaneOffsetFootKeepsItsHeightAndIdenticalPointsAreRefused)
{
    startProgram();
    pressSoftKey(COGODlgC::kOffsetKey);
    pressSoftKey(OffsetDlgC::kPlaneOffsetKey);
    ASSERT_EQ(topId(), PlaneOffsetSetDlgC::kDialogId);
    // All four points get the same coordinates under different ids, so the refusal rests on the
    // position and not on the names. It has a box of its own, apart from the one for a failed
    // calculation.
    for (int n = 1; n <= 4; ++n) {
        givePoint(n, ("Q" + std::to_string(n)).c_str(), 5.0, 5.0, 1.0);
    }
    pressSoftKey(11401);
    EXPECT_EQ(boxes.shown, std::vector<int>{kPlaneIdenticalBox});
    boxes.shown.clear();
    // The points are now distinct but share the North of 5 and the height of 1. They pass the
    // check for identical points and fail only in the calculation, since a line fixes no plane.
    givePoint(2, "Q2", 15.0, 5.0, 1.0);
    givePoint(3, "Q3", 20.0, 5.0, 1.0);
    pressSoftKey(11401);
    EXPECT_EQ(boxes.shown, std::vector<int>{kCalBox}) << "three points on a line";
    boxes.shown.clear();
    // Points 1 to 3 now span the level plane at height 1. Q4 at (7, 8, 4) has its foot at (7, 8,
    // 1), so the height is 1 and the distance 4 - 1 = 3, as the result record must show.
    givePoint(3, "Q3", 5.0, 15.0, 1.0);
    givePoint(4, "Q4", 7.0, 8.0, 4.0);
    pressSoftKey(11401);
    ASSERT_NE(dialogAs<PlaneOffsetResDlgC>(), nullptr);
    expectPicture("PlaneOffsetResDlgC.frame.txt");
    giveResultId(11406, "61");
    pressSoftKey(11413);
    const auto entries = recordsOf<FSFPEntC>();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_STREQ(entries[0].getText5(), "COGO plane offs.");
    const auto results = recordsOf<FSCOGOPlaneOffsetResC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].getValue3(), 1.0, 1e-9);
    EXPECT_NEAR(results[0].getValue4(), 3.0, 1e-9);
    const auto points = fixedPoints();
    ASSERT_EQ(points.size(), 1u);
    // This differs from the traverse, whose stored point has no height even though its start point
    // has one.
    EXPECT_NEAR(points[0].getHeight(), 1.0, 1e-9) << "the foot carries its height";
}

TEST_F(COGOProgram, MeasuredStartPointIsRecordedAndTakenWithTheFocusMovedOn)
{
    ASSERT_NE(openTraverse(), nullptr);
    // Point 1 keeps only a new id. Its coordinates can then come from nowhere but the measurement,
    // and the id must show up in the measure dialog.
    area().pointId(1) = UIStringC("M1");
    area().point(1).clear();
    focus(11116);
    pressSoftKey(11121);
    ASSERT_EQ(topId(), COGOMeaDlgC::kDialogId);
    EXPECT_EQ(dialogAs<COGOMeaDlgC>()->getPointId(), UIStringC("M1"));
    // Without a distance there is nothing to take: the box comes up and the dialog stays open for
    // the measurement that follows.
    pressSoftKey(COGOMeaDlgC::kTakeKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{11111}) << "no distance measured yet";
    boxes.shown.clear();
    reflectorAt(1030.0, 2040.0, 101.0);
    expectPicture("COGOMeaDlgC.frame.txt");
    // Key 26 records and takes in one step. It closes the measure dialog, writes the coordinates
    // to point 1 and moves the focus from the id field 11116 to 11117.
    press(26);
    EXPECT_EQ(topId(), TraSetDlgC::kDialogId);
    EXPECT_EQ(area().point(1).east, 1030.0);
    EXPECT_EQ(area().point(1).north, 2040.0);
    EXPECT_TRUE(program->isPointTaken());
    EXPECT_EQ(focusedFieldId(), 11117) << "the focus moved on to the azimuth";
    std::vector<FSMeasurementC> measurements;
    for (const FSMeasurementC& measurement : recordsOf<FSMeasurementC>()) {
        // Only measurements carrying this program's id count, so records that other programs may
        // have put in the job don't disturb the number expected below.
        if (measurement.getApplicationId() == 125) {
            measurements.push_back(measurement);
        }
    }
    // The orientation's backsight goes in with the first measurement of the station.
    ASSERT_EQ(measurements.size(), 2u);
    EXPECT_STREQ(measurements[1].getPointId(), "M1");
}

TEST_F(COGOProgram, SearchedPointIsTakenAndIdenticalPointsAreCleared)
{
    // The point has to be in the job before the search starts. It gets a height so that the test
    // can show the height being left out for an intersection in plan.
    addFixedPoint("K1", 500.0, 600.0, 10.0);
    startProgram();
    pressSoftKey(COGODlgC::kIntersectionKey);
    pressSoftKey(InterDlgC::kBearingBearingKey);
    focus(11131);
    pressSoftKey(11138);
    ASSERT_NE(dynamic_cast<PtSrchC*>(root().topApplication()), nullptr) << "the point search runs over COGO";
    // Enter accepts the point found, which ends the search and uncovers the input again.
    press(kEnter);
    ASSERT_EQ(topId(), BBSetDlgC::kDialogId) << topId();
    EXPECT_EQ(area().point(1).east, 500.0);
    EXPECT_EQ(area().point(1).height, kNoValue) << "a plan point for the intersection";

    // The same K1 is now fetched for the second point. Two bearings from one place give no
    // crossing, so the pair is refused when the point is taken, without waiting for the
    // calculation.
    focus(11133);
    pressSoftKey(11138);
    press(kEnter);
    EXPECT_EQ(boxes.shown, std::vector<int>{kIdenticalBox});
    EXPECT_TRUE(area().pointId(1).isEmpty());
    EXPECT_EQ(area().point(2).east, kNoValue);
}

TEST_F(COGOProgram, StakeOutShowsTheWholeDistanceFirstAndAllRecordsThisMeasurement)
{
    computeTraverse();
    giveResultId(COGOPointResultDlgC::kPointIdField, "71");
    // The stake-out first asks whether the result is to be recorded. The answer No goes on with
    // the id and the coordinates but without storing them.
    pressSoftKey(11092);
    ASSERT_EQ(topId(), AskRecordDlgC::kDialogId);
    expectPicture("AskRecordDlgC.frame.txt");
    pressSoftKey(AskRecordDlgC::kNoKey);
    auto* stake = dialogAs<COGOStoDlgC>();
    ASSERT_NE(stake, nullptr);
    EXPECT_NEAR(stake->getDistanceDifference(), 100.0, 1e-9) << "the way from the station before a distance";
    EXPECT_NEAR(stake->getTurnAngle(), M_PI / 2, 1e-9);
    expectPicture("COGOStoDlgC.frame.txt");
    // The reflector stands 10 m short of the target at (1100, 2000) on the same North, so 10 is
    // left of the 100 shown before and the record holds 10 and 0.
    reflectorAt(1090.0, 2000.0, 99.0);
    pressSoftKey(COGOStoDlgC::kAllKey);
    EXPECT_NEAR(stake->getDistanceDifference(), 10.0, 1e-9);
    const auto records = recordsOf<FSCOGOStoResultC>();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].getText1(), "71");
    EXPECT_NEAR(records[0].getValue3(), 10.0, 1e-9) << "the differences of this measurement";
    EXPECT_NEAR(records[0].getValue5(), 0.0, 1e-9);
    EXPECT_EQ(boxes.count(kRecordedBox), 1);
    press(kEsc);
    EXPECT_EQ(topId(), TraResDlgC::kDialogId);
}

TEST_F(COGOProgram, TheQueryAfterAResultStartsAgainOrShowsTheResultAndEscOnlyBeeps)
{
    computeTraverse();
    // ESC does not drop a result at once but leads to the query. There ESC has no effect, so one
    // of the keys offered has to be chosen.
    press(kEsc);
    ASSERT_EQ(topId(), AskTerminalDlgC::kDialogId);
    expectPicture("AskTerminalDlgC.frame.txt");
    press(kEsc);
    EXPECT_EQ(topId(), AskTerminalDlgC::kDialogId);
    pressSoftKey(AskTerminalDlgC::kResultKey);
    ASSERT_NE(dialogAs<TraResDlgC>(), nullptr);
    EXPECT_EQ(dialogAs<TraResDlgC>()->getTitle(), UIStringC("TRAVERSE"));
    // Key 11093 of the result dialog leads to the same query as ESC. Starting anew keeps the last
    // inputs, here the distance of 100.
    pressSoftKey(11093);
    pressSoftKey(AskTerminalDlgC::kNewKey);
    EXPECT_EQ(topId(), TraSetDlgC::kDialogId);
    EXPECT_EQ(area().distance1, 100.0);
}

TEST_F(COGOProgram, StoppedAndStartedAHundredTimesKeepsItsDialog)
{
    ASSERT_NE(openTraverse(), nullptr);
    // The pointer is kept in order to compare the object itself: after each stop the very same
    // dialog must be on top, not a new one with the same id.
    DialogAdgC* input = top();
    for (int round = 0; round < 100; ++round) {
        // The rounds take turns between three ways of being covered: another application called
        // over the open function dialog, the point search started from a point field, and the
        // application called directly over the input.
        switch (round % 3) {
        case 0:
            press(27);
            ASSERT_EQ(topId(), FncDlgC::kDialogId);
            ASSERT_EQ(root().callApplication(new EdmSetupApplC()), Orv12C::kDone);
            break;
        case 1:
            focus(11116);
            pressSoftKey(11123);
            ASSERT_NE(dynamic_cast<PtSrchC*>(root().topApplication()), nullptr);
            break;
        default: ASSERT_EQ(root().callApplication(new EdmSetupApplC()), Orv12C::kDone); break;
        }
        // While another application is on top, the program must hold on to the input dialog. In
        // the first case this means the input and not the function dialog that was open over it.
        ASSERT_EQ(program->getKeptDialog(), input) << round;
        // The EDM settings ask before they end.
        boxes.answers = {1};
        // A single ESC has to bring back the input in all three cases, so the function dialog of
        // the first case may not appear again on the way.
        press(kEsc);
        ASSERT_EQ(root().topApplication(), program) << round;
        ASSERT_EQ(top(), input) << round;
    }
}

} // namespace
