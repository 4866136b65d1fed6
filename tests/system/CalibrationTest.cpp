// The calibration program over a program on the scripted instrument: the
// acceptance windows of the aiming, a collimation measured in both faces and
// stored with its date, the failures and escapes that put the compensator
// settings back, and the limit of ten sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "system/CalApplC.h"
#include "system/CalBoxes.h"
#include "system/CalMeasDlgs.h"
#include "system/MnuClockPages.h"

namespace {

using namespace servicetest;

constexpr double kGon = 3.14159265358979 / 200.0;
constexpr double kPi = 3.14159265358979;

// The first argument of the vertical checks picks the calibration: 0 is the collimation, 2 the
// tilting axis, which needs a steep sight and gets wider windows. The calls run while the table is
// built; the loop only compares their results and names the case that failed.
TEST(CalibrationWindows, AimsAreAcceptedStrictlyInsideTheirWindows)
{
    using namespace calibration;
    struct CaseT {
        const char* what;
        bool accepted;
        bool expected;
    };
    // With V at 99 gon the mirrored reading in face II is 400 - 99 = 301 gon, so the face II cases
    // below are offsets from 301 gon. The plain cases use 4 against 6 gon, or 4.9 against 5.1, to
    // close in on a limit near 5 gon. Directions are compared around the circle: 399 and 2 gon lie
    // 3 gon apart, not 397.
    const double v0 = 99.0 * kGon;
    const double hz0 = 0.5;
    for (const CaseT& c : {
             CaseT{"tilting axis, V 100 gon", isFirstVerticalAccepted(2, 100.0 * kGon), false},
             CaseT{"tilting axis, V 50 gon", isFirstVerticalAccepted(2, 50.0 * kGon), true},
             CaseT{"collimation, V 300 gon (face II first)", isFirstVerticalAccepted(0, 300.0 * kGon), true},
             CaseT{"collimation, V 105 gon", isFirstVerticalAccepted(0, 105.0 * kGon), false},
             CaseT{"set 1, Hz 4.9 gon away", isLaterHorizontalAccepted(hz0 + 4.9 * kGon, hz0), true},
             CaseT{"set 1, Hz 5.1 gon away", isLaterHorizontalAccepted(hz0 - 5.1 * kGon, hz0), false},
             CaseT{"set 1, Hz across 0/400 gon", isLaterHorizontalAccepted(399.0 * kGon, 2.0 * kGon), true},
             CaseT{"set 1, V 4 gon away", isLaterVerticalAccepted(0, v0 + 4.0 * kGon, v0), true},
             CaseT{"set 1, tilting axis V 19 gon away", isLaterVerticalAccepted(2, v0 - 19.0 * kGon, v0), true},
             CaseT{"face II, V + 4 gon", isFaceTwoVerticalAccepted(0, 2.0 * kPi - v0 + 4.0 * kGon, v0), true},
             CaseT{"face II, V + 6 gon", isFaceTwoVerticalAccepted(0, 2.0 * kPi - v0 + 6.0 * kGon, v0), false},
             CaseT{"face II tilting axis, V + 19 gon", isFaceTwoVerticalAccepted(2, 2.0 * kPi - v0 + 19.0 * kGon, v0),
                   true},
             CaseT{"face II, Hz half a circle on", isFaceTwoHorizontalAccepted(hz0 + kPi + 4.0 * kGon, hz0), true},
             CaseT{"face II, Hz half a circle back", isFaceTwoHorizontalAccepted(hz0 + kPi, hz0 + 2.0 * kPi - 0.01),
                   true},
             CaseT{"face II, Hz 6 gon off", isFaceTwoHorizontalAccepted(hz0 + kPi - 6.0 * kGon, hz0), false},
         }) {
        EXPECT_EQ(c.accepted, c.expected) << c.what;
    }
    // The differences are the expected reading minus the measured one: a second face 0.001 short
    // of half a circle gives +0.001. In the next case 0.1 + pi + 0.002 + pi - 0.1 is a full turn
    // plus 0.002, and the turn has to drop out.
    EXPECT_NEAR(faceTwoHorizontalDifference(hz0 + kPi - 0.001, hz0), 0.001, 1e-12);
    EXPECT_NEAR(faceTwoHorizontalDifference(0.1, 0.1 + kPi + 0.002), 0.002, 1e-9) << "brought into -pi..pi";
    EXPECT_NEAR(faceTwoVerticalDifference(2.0 * kPi - v0 - 0.003, v0), 0.003, 1e-12);
}

// Puts each test on the main dialog of a newly started calibration program, with known stored
// errors and an aim one gon above the horizon. That aim suits the collimation and the vertical
// index but is too flat for the tilting axis.
class Calibration : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // The stored errors are set before the program is created; 934 holds the old collimation
        // that the result dialog shows beside the new one.
        fake.sysValues[934] = 0.0002;
        fake.sysValues[946] = -0.0001;
        fake.sysValues[963] = 0.0;
        fake.sysValues[964] = 0.0;
        aim(0.5, 99.0 * kGon);
        program = new CalApplC();
        ASSERT_EQ(root().callApplication(program), Orv12C::kDone);
        ASSERT_EQ(topId(), CalMainDlgC::kDialogId);
    }
    void aim(double hz, double v)
    {
        // The measure keys work with the angles as they stand at the key press, so a test may call
        // aim and press at once. The tests pass a MeasurementEvtC before they look at displayed
        // values.
        fake.sysValues[21] = hz;
        fake.sysValues[22] = v;
    }
    // The menu line by its number on the main dialog.
    void choose(std::int16_t line)
    {
        // The key numbers do not follow the order of the line ids: 8012 is on key 4 and 8004 on
        // key 5. An id missing here makes at() throw instead of pressing a wrong key.
        const std::map<std::int16_t, int> numbers = {{8001, 1}, {8002, 2}, {8003, 3}, {8012, 4}, {8004, 5}};
        press(appsvctest::keys::digitKey(numbers.at(line)));
    }
    // Face I recorded and the telescope turned: face II is shown.
    void measureFaceOne()
    {
        pressSoftKey(CalMeas1DlgC::kMeasureKey);
        ASSERT_EQ(topId(), CalDsp1DlgC::kDialogId);
        // Status 122 stands for the face and is flipped rather than set, so the helper can run
        // several times in one test. The dialog moves on to face II when the next measurement
        // event arrives.
        fake.statuses[122] = static_cast<short>(1 - fake.statuses[122]);
        pass(MeasurementEvtC());
        ASSERT_EQ(topId(), CalMeas2DlgC::kDialogId);
        // Exact mirror readings plus small errors: Hz is 0.0003 rad beyond half a circle and V
        // 0.0001 rad beyond its mirror value, far inside the windows. The Hz difference therefore
        // comes out as -0.0003.
        aim(0.5 + kPi + 0.0003, 2.0 * kPi - 99.0 * kGon + 0.0001);
    }
    // Counts writes instead of comparing values, because a status that was changed and put back
    // would look untouched.
    int statusWrites(unsigned short id) { return fake.statusWrites[id]; }

    // The fixture looks at the application through this pointer and does not delete it; once the
    // program has been left, it must not be used.
    CalApplC* program = nullptr;
};

TEST_F(Calibration, CollimationInBothFacesIsStoredWithTodaysDate)
{
    choose(8001);
    ASSERT_EQ(topId(), CalMeas1DlgC::kDialogId);
    EXPECT_EQ(fake.statuses[173], 1) << "the compensator is switched on";
    EXPECT_TRUE(program->hasSavedSettings());
    pass(MeasurementEvtC());
    expectPicture("calibration_face_one.txt");
    measureFaceOne();
    pass(MeasurementEvtC());
    auto* faceTwo = dynamic_cast<CalMeas2DlgC*>(top());
    ASSERT_NE(faceTwo, nullptr);
    EXPECT_NEAR(faceTwo->getHzDifference(), -0.0003, 1e-9);
    expectPicture("calibration_face_two.txt");
    // Cleared so that the comparison below sees just the boxes raised by the measure key.
    boxes.shown.clear();
    pressSoftKey(CalMeas2DlgC::kMeasureKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{CalMeasWaitDlgC::kDialogId});
    auto* result = dynamic_cast<CalResDlgC*>(top());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getResultCode(), 0);
    EXPECT_DOUBLE_EQ(result->valueOf(0), 0.0002);
    EXPECT_DOUBLE_EQ(result->valueOf(1), 0.0003);
    expectPicture("calibration_result.txt");
    EXPECT_DOUBLE_EQ(fake.sysValues[934], 0.0002) << "nothing stored before SET";

    pressSoftKey(CalResDlgC::kSetKey);
    EXPECT_DOUBLE_EQ(fake.sysValues[934], 0.0003);
    EXPECT_EQ(fake.sysTexts[1002], "14032026");
    // A collimation writes its own date and leaves 1003 alone, whereas storing the vertical index
    // writes both dates.
    EXPECT_EQ(fake.sysTextWrites.count(1003), 0u);
    ASSERT_EQ(topId(), CalDsp2DlgC::kDialogId);
    // The closing dialog goes away on its timer, so the test has to tick it before the main dialog
    // returns.
    tick(dynamic_cast<CalDsp2DlgC*>(top())->getTimer());
    EXPECT_EQ(topId(), CalMainDlgC::kDialogId);
    EXPECT_EQ(fake.statuses[173], 0) << "restored at the end";
    EXPECT_FALSE(program->hasSavedSettings());
}

TEST_F(Calibration, VerticalIndexStoresTheCompensatorIndexAndBothDates)
{
    choose(8002);
    measureFaceOne();
    pressSoftKey(CalMeas2DlgC::kMeasureKey);
    pressSoftKey(CalResDlgC::kSetKey);
    EXPECT_DOUBLE_EQ(fake.sysValues[946], 0.0);
    EXPECT_DOUBLE_EQ(fake.sysValues[964], 0.0001);
    EXPECT_EQ(fake.sysTexts[1003], "14032026");
    EXPECT_EQ(fake.sysTexts[1002], "14032026");
}

TEST_F(Calibration, RefusedAimsKeepTheDialogAndNoMeasurementIsRecorded)
{
    choose(8003);
    pressSoftKey(CalMeas1DlgC::kMeasureKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{CalVRangeDlgC::kDialogId}) << "tilting axis at the horizon";
    EXPECT_EQ(topId(), CalMeas1DlgC::kDialogId);
    EXPECT_TRUE(fake.faceOne.empty());
    EXPECT_TRUE(fake.logged("Quarn||CalVRangeDlgC\n"));
    aim(0.5, 50.0 * kGon);
    measureFaceOne();
    // V is the exact mirror of 50 gon, so Hz, 6 gon short of half a circle, is the one reason for
    // refusal.
    aim(0.5 + kPi - 6.0 * kGon, 2.0 * kPi - 50.0 * kGon);
    boxes.shown.clear();
    pressSoftKey(CalMeas2DlgC::kMeasureKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{CalHzRangeDlgC::kDialogId});
    EXPECT_EQ(topId(), CalMeas2DlgC::kDialogId);
}

TEST_F(Calibration, EscapesAndFailuresPutTheCompensatorSettingsBack)
{
    choose(8004);
    ASSERT_EQ(topId(), CalViewDlgC::kDialogId);
    press(kEsc);
    EXPECT_EQ(topId(), CalMainDlgC::kDialogId);
    EXPECT_EQ(statusWrites(173) + statusWrites(178), 0) << "the view touches nothing";

    choose(8001);
    EXPECT_EQ(fake.statuses[173], 1);
    press(kEsc);
    EXPECT_EQ(topId(), CalMainDlgC::kDialogId);
    EXPECT_EQ(fake.statuses[173], 0);

    choose(8001);
    measureFaceOne();
    fake.faceTwoSaveResult = 6;
    pressSoftKey(CalMeas2DlgC::kMeasureKey);
    EXPECT_EQ(boxes.count(CalTimeOutMeasDlgC::kDialogId), 1) << "face II too late";
    EXPECT_EQ(topId(), CalMainDlgC::kDialogId);
    EXPECT_EQ(fake.statuses[173], 0);

    fake.faceTwoSaveResult = 0;
    choose(8001);
    // The aim is still the one left by the round before, about V 301 gon. This measurement thus
    // begins in face II, which the collimation accepts.
    measureFaceOne();
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(topId(), CalMeas2DlgC::kDialogId) << "NO goes on measuring";
    EXPECT_EQ(fake.statuses[173], 1);
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(root().topApplication(), host) << "YES leaves the program";
    EXPECT_EQ(fake.statuses[173], 0);
}

TEST_F(Calibration, AFailedCompensatorIndexLeavesTheResultUnstored)
{
    // The failure surfaces as the result code; SET must then show the range box, store nothing and
    // still restore the compensator.
    fake.inclineResult = 3;
    choose(8002);
    measureFaceOne();
    pressSoftKey(CalMeas2DlgC::kMeasureKey);
    auto* result = dynamic_cast<CalResDlgC*>(top());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getResultCode(), 3);
    boxes.shown.clear();
    pressSoftKey(CalResDlgC::kSetKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{CalResRangeDlgC::kDialogId});
    EXPECT_EQ(std::count_if(fake.computations.begin(), fake.computations.end(),
                            [](const std::string& c) { return c.find("store") != std::string::npos; }),
              0);
    EXPECT_EQ(fake.sysTextWrites.count(1002), 0u);
    EXPECT_EQ(fake.statuses[173], 0);
}

TEST_F(Calibration, ALaterSetIsComparedWithTheFirstAndTheTenthIsTheLast)
{
    choose(8001);
    measureFaceOne();
    pressSoftKey(CalMeas2DlgC::kMeasureKey);
    pressSoftKey(CalResDlgC::kNextSetKey);
    ASSERT_EQ(topId(), CalMeas1DlgC::kDialogId);
    EXPECT_EQ(program->getSetCount(), 1);
    // V stays that of the first set, so the 5.1 gon in Hz alone refuses the aim; 4.9 gon passes.
    aim(0.5 + 5.1 * kGon, 99.0 * kGon);
    boxes.shown.clear();
    pressSoftKey(CalMeas1DlgC::kMeasureKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{CalHzRangeDlgC::kDialogId});
    aim(0.5 + 4.9 * kGon, 99.0 * kGon);
    pressSoftKey(CalMeas1DlgC::kMeasureKey);
    EXPECT_EQ(topId(), CalDsp1DlgC::kDialogId);
    // Sets are numbered from 0, so the second one is recorded under 1.
    EXPECT_EQ(fake.faceOne.count(1), 1u);

    // Sets the count of finished sets directly instead of measuring nine. With 9 finished the
    // current set is the tenth and no further one is offered; with 8 it is the ninth and one more
    // fits.
    program->setSetCount(9);
    CalResDlgC tenth(program, 0);
    EXPECT_FALSE(tenth.isNextSetOffered());
    program->setSetCount(8);
    CalResDlgC ninth(program, 0);
    EXPECT_TRUE(ninth.isNextSetOffered());
}

TEST_F(Calibration, CompensatorIndexDisplayWithoutTheSoftKeysLeavesTheStatusesAlone)
{
    choose(8012);
    measureFaceOne();
    pressSoftKey(CalMeas2DlgC::kMeasureKey);
    pressSoftKey(CalResDlgC::kSetKey);
    tick(dynamic_cast<CalDsp2DlgC*>(top())->getTimer());
    EXPECT_EQ(topId(), CalMainDlgC::kDialogId);
    // The whole run, SET included, must not write either status, not even with its old value.
    EXPECT_EQ(statusWrites(173) + statusWrites(178), 0);
    EXPECT_DOUBLE_EQ(fake.sysValues[964], 0.0) << "shown only";
}

TEST_F(Calibration, TearingTheProgramDownMidwayRestoresTheStatuses)
{
    // Status 178 starts at 1 and is overwritten with 0 midway, so finding 1 after the shutdown
    // proves that the value saved at the start was written back.
    fake.statuses[178] = 1;
    pressSoftKey(CalMainDlgC::kCollimationKey);
    EXPECT_TRUE(program->isSoftKeyStarted());
    ASSERT_EQ(topId(), CalMeas1DlgC::kDialogId);
    fake.statuses[178] = 0;
    appsvctest::shutDownRoot();
    EXPECT_EQ(fake.statuses[173], 0);
    EXPECT_EQ(fake.statuses[178], 1);
}

TEST_F(Calibration, ClockKeyOpensTheClockPageWhichReturnsToTheMainDialog)
{
    pressSoftKey(CalMainDlgC::kClockKey);
    auto* clock = dynamic_cast<MnuCl1DlgC*>(top());
    ASSERT_NE(clock, nullptr);
    // The clock page keeps the program that opened it, and accepting the page leads back to that
    // program's main dialog.
    EXPECT_EQ(clock->getCalibration(), program);
    pressSoftKey(MnuCl1DlgC::kAcceptKey);
    EXPECT_EQ(topId(), CalMainDlgC::kDialogId);
}

} // namespace
