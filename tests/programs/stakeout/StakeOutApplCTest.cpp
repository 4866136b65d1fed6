// The stake-out program driven by keys: the begin panel and the measuring
// dialog, measuring and recording the staked point with its three records,
// the failure that stops the records, the target view, the coordinate entry,
// stepping through the job's points, the bearing-and-distance dialogs, the
// point id of the measurement, and pictures of the dialogs.
#include <cmath>

#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/setup/InitDlgC.h"
#include "programs/stakeout/StakeOutApplC.h"
#include "programs/stakeout/StakeoutTestSupport.h"
#include "programs/stakeout/StoComputeDlgC.h"
#include "programs/stakeout/StoCoordEntryDlgC.h"
#include "programs/stakeout/StoCoordViewDlgC.h"
#include "programs/stakeout/StoManualComputeDlgC.h"
#include "programs/stakeout/StoManualEntryDlgC.h"

namespace {

using namespace stakeouttest;

// HUGE_VAL marks a value that is not given. It compares equal to itself, which NAN does not, so
// EXPECT_EQ can test for an empty coordinate, distance or height.
constexpr double kNoValue = HUGE_VAL;
// The box numbers are looked up in the fixture's boxes, which adds up over a whole test: after a
// second refusal in the same test the expected count is 2, not 1.
constexpr int kInvalidPointBox = 6060;
constexpr int kNotStoredBox = 6040;
constexpr int kIncompleteEntryBox = 4300;
constexpr int kRecordedBox = 4310;

class StakeOut : public StakeoutTest {
protected:
    // From the menu: the begin panel, then START into the measuring dialog.
    StoComputeDlgC* startToMeasuring()
    {
        program = call(new StakeOutApplC());
        // EXPECT and not ASSERT, because the fatal gtest checks return without a value and this
        // method has to return the dialog. The callers test the returned pointer themselves before
        // they use it.
        EXPECT_EQ(topId(), InitDlgC::kDialogId);
        pressSoftKey(InitDlgC::kStartKeyId);
        return dialogAs<StoComputeDlgC>();
    }
    // Reads through program, so a test must have started the stake-out, with startToMeasuring() or
    // call(), before it asks for the record.
    StakeoutCalcC& record() { return program->getStakeoutRecord(); }

    // The reflector 45 m along the line to A1 (30 m east, 40 m north, 1.5 m up), 1 m above the station.
    void reflectorShortOfTheTarget()
    {
        // The position is nine tenths of the way to A1: 27 and 36 instead of 30 and 40, so 45 of
        // 50 m. What remains is 3 m east, 4 m north, 5 m along the line and 0.5 m in height.
        fake.measured = {{31, 45.01}, {32, 45.0}, {33, 1.0}, {81, 1027.0}, {82, 2036.0}, {83, 101.0}};
        // The circle reading is deliberately not the azimuth of the line (0.6 against about
        // 0.6435), so a remaining turn of about 0.0435 can be told apart from none.
        fake.sysValues[21] = 0.6;
    }

    StakeOutApplC* program = nullptr;
};

// A0 is added first and A1 last; the start must pick A1 without a key press. The target distance
// comes from the coordinates alone, so it is there before anything is measured.
TEST_F(StakeOut, BeginPanelLeadsToTheMeasuringDialogWithTheJobsNewestPointAsTarget)
{
    addFixedPoint("A0", 1010.0, 2000.0, 100.0);
    addFixedPoint("A1", 1030.0, 2040.0, 101.5);
    StoComputeDlgC* dialog = startToMeasuring();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(program->getState(), StakeOutApplC::kMeasuring);
    EXPECT_EQ(record().targetId, UIStringC("A1"));
    EXPECT_EQ(record().targetSource, UIStringC(8392));
    EXPECT_NEAR(record().targetAzimuth, std::atan2(30.0, 40.0), 1e-12);
    EXPECT_NEAR(record().targetDistanceFromCoordinates, 50.0, 1e-12);
    // Before a distance the differences that need one show nothing; the angle to turn is there.
    EXPECT_EQ(dialog->getShownDistance(), kNoValue);
    EXPECT_EQ(dialog->getDistanceText(), UIStringC("---"));
    EXPECT_EQ(dialog->getHeightText(), UIStringC("---"));
    // The whole azimuth is still to be turned here; once the circle reads 0.6, the next test
    // expects exactly 0.6 less.
    EXPECT_NEAR(record().directionDifference, std::atan2(30.0, 40.0), 1e-12);
    EXPECT_EQ(dialog->getDirectionText(), UIStringC(17));
    EXPECT_EQ(dialog->getFirstLabel(), UIStringC(279));
    expectPicture("StoCompute.frame.txt");
}

// Follows one point from the distance to the stored records. The differences are checked in the
// dialog first and then again in the result record, so an error in the display and one in the
// storing show up separately.
TEST_F(StakeOut, DistanceAndRecordStoreTargetMeasurementAndResultOfTheStakedPoint)
{
    addFixedPoint("A1", 1030.0, 2040.0, 101.5);
    StoComputeDlgC* dialog = startToMeasuring();
    ASSERT_NE(dialog, nullptr);
    reflectorShortOfTheTarget();
    pressSoftKey(StoComputeDlgC::kDistKey);
    ASSERT_EQ(fake.distanceWaits, 1);
    // The shown differences are read after this event. Recording does not depend on it: other
    // tests press the distance key and then the record key directly.
    measurementEvent();
    EXPECT_NEAR(record().directionDifference, std::atan2(30.0, 40.0) - 0.6, 1e-12);
    EXPECT_NEAR(dialog->getShownDistance(), 5.0, 1e-9);
    EXPECT_NEAR(dialog->getShownHeight(), 0.5, 1e-9);
    // These offsets fit the coordinates and not the circle reading. The reflector at 27 / 36 is
    // exactly on the line to 30 / 40, so nothing is left across it, while a direction of 0.6 would
    // put it about 2 m to the side.
    EXPECT_NEAR(record().alongOffset, 5.0, 1e-9);
    EXPECT_NEAR(record().acrossOffset, 0.0, 1e-9);
    EXPECT_EQ(dialog->getDistanceText(), UIStringC(14));
    EXPECT_EQ(dialog->getAcrossText(), UIStringC(17));
    expectPicture("StoComputeDistance.frame.txt");

    const int longBeeps = fake.longBeeps;
    pressSoftKey(StoComputeDlgC::kRecordKey);
    EXPECT_EQ(fake.longBeeps, longBeeps + 1);
    EXPECT_EQ(boxes.count(kNotStoredBox), 0);

    // The first record holds the target as it was given, not the measured position, so its values
    // are compared exactly with those of addFixedPoint.
    const auto given = recordsOf<FSStakeoutGivenPointC>();
    ASSERT_EQ(given.size(), 1u);
    EXPECT_STREQ(given[0].getPointId(), "A1");
    EXPECT_EQ(given[0].getEast(), 1030.0);
    EXPECT_EQ(given[0].getNorth(), 2040.0);
    EXPECT_EQ(given[0].getHeight(), 101.5);
    EXPECT_EQ(given[0].getApplicationId(), StakeOutApplC::kProgramId);
    const auto measurements = recordsOf<FSMeasurementC>();
    ASSERT_FALSE(measurements.empty());
    // The newest measurement is the one examined, and its id is that of the target: with no affix
    // set, it is stored under the same name as the given point.
    const FSMeasurementC& measured = measurements.back();
    EXPECT_STREQ(measured.getPointId(), "A1");
    EXPECT_EQ(measured.getSlopeDistance(), 45.01);
    EXPECT_EQ(measured.getHz(), 0.6);
    EXPECT_EQ(measured.getV(), 1.55);
    EXPECT_EQ(measured.getTargetHeight(), 1.7);
    EXPECT_EQ(measured.getApplicationId(), StakeOutApplC::kProgramId);
    const auto results = recordsOf<FSStakeoutResultC>();
    ASSERT_EQ(results.size(), 1u);
    // Target minus measured position: 1030 - 1027 = 3, 2040 - 2036 = 4 and 101.5 - 101 = 0.5.
    // Swapping the operands would turn the signs.
    EXPECT_NEAR(results[0].getValue1(), 3.0, 1e-9);
    EXPECT_NEAR(results[0].getValue2(), 4.0, 1e-9);
    EXPECT_NEAR(results[0].getValue3(), 0.5, 1e-9);

    // The next point starts without a distance.
    EXPECT_EQ(fake.statuses[160], 0);
    EXPECT_EQ(record().slopeDistance, kNoValue);
}

// The three records belong together and are written in the order target, measurement, result. A
// failure at the first must leave none of them behind, and one box reports it.
TEST_F(StakeOut, RecordingStopsAtTheFirstRecordThatCannotBeStored)
{
    addFixedPoint("A1", 1030.0, 2040.0, 101.5);
    ASSERT_NE(startToMeasuring(), nullptr);
    reflectorShortOfTheTarget();
    pressSoftKey(StoComputeDlgC::kDistKey);
    // Counted after the distance and before the record key, so the comparison below covers just
    // what recording adds.
    const std::size_t before = recordsOf<FSMeasurementC>().size();
    // The target record cannot be stored, and so neither the measurement nor the result.
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    pressSoftKey(StoComputeDlgC::kRecordKey);
    // The storage manager is a shared instance. The flag is taken back right after the key press,
    // so that it cannot affect the reads below or a later test.
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_EQ(boxes.count(kNotStoredBox), 1);
    EXPECT_TRUE(recordsOf<FSStakeoutGivenPointC>().empty());
    EXPECT_EQ(recordsOf<FSMeasurementC>().size(), before);
    EXPECT_TRUE(recordsOf<FSStakeoutResultC>().empty());
    EXPECT_EQ(fake.statuses[160], 1) << "the distance stays for another try";
}

// The job has no point here, so the start finds no target. Both ways of recording must refuse with
// the box.
TEST_F(StakeOut, AnInvalidTargetIsNotRecordedAndTheAllKeyDoesNotMeasure)
{
    ASSERT_NE(startToMeasuring(), nullptr);
    EXPECT_TRUE(record().targetId.isEmpty());
    press(26);
    EXPECT_EQ(boxes.count(kInvalidPointBox), 1);
    // The target is checked before the instrument is used: the ALL key ends at the box and no
    // distance is waited for.
    EXPECT_EQ(fake.distanceWaits, 0);
    pressSoftKey(StoComputeDlgC::kRecordKey);
    EXPECT_EQ(boxes.count(kInvalidPointBox), 2);
    EXPECT_TRUE(recordsOf<FSStakeoutGivenPointC>().empty());
}

// One key does the work of the distance key and the record key, and confirms with a box of its
// own. The result count of 1 shows that the point is not stored twice.
TEST_F(StakeOut, AllKeyMeasuresRecordsAndConfirms)
{
    addFixedPoint("A1", 1030.0, 2040.0, 101.5);
    ASSERT_NE(startToMeasuring(), nullptr);
    reflectorShortOfTheTarget();
    press(26);
    EXPECT_EQ(fake.distanceWaits, 1);
    EXPECT_EQ(boxes.count(kRecordedBox), 1);
    EXPECT_EQ(recordsOf<FSStakeoutResultC>().size(), 1u);
}

TEST_F(StakeOut, EscapeGoesBackToTheBeginPanelAndStartingAgainBeginsAnew)
{
    addFixedPoint("A1", 1030.0, 2040.0, 101.5);
    ASSERT_NE(startToMeasuring(), nullptr);
    // Marker values that no start would produce. They tell the two steps apart: ESC must leave
    // them alone, START must replace them with A1 and a height offset of 0.
    record().targetId = UIStringC("KEPT");
    record().heightOffset = 0.3;
    press(kEsc);
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
    EXPECT_EQ(program->getState(), StakeOutApplC::kBeginPanel);
    EXPECT_EQ(record().targetId, UIStringC("KEPT")) << "no reset on the way back";
    pressSoftKey(InitDlgC::kStartKeyId);
    EXPECT_EQ(topId(), StoComputeDlgC::kDialogId);
    EXPECT_EQ(record().targetId, UIStringC("A1"));
    EXPECT_EQ(record().heightOffset, 0.0);
    // The first ESC returns from measuring to the begin panel, the second one ends the program.
    // From here on program must not be used.
    press(kEsc);
    press(kEsc);
    EXPECT_EQ(root().topApplication(), host) << "ESC in the begin panel ends the program";
}

// The keys jump straight to their page from whatever page is shown, while ESC goes back by one
// page at a time.
TEST_F(StakeOut, PagesAnswerTheirKeysAndEscapeClimbsBackToTheFirst)
{
    addFixedPoint("A1", 1030.0, 2040.0, 101.5);
    StoComputeDlgC* dialog = startToMeasuring();
    ASSERT_NE(dialog, nullptr);
    const struct {
        std::uint32_t key;
        std::int16_t page;
    } keys[] = {{46, 4}, {47, 3}, {48, 2}};
    for (const auto& k : keys) {
        press(k.key);
        EXPECT_EQ(dialog->getPageIndex(), k.page) << k.key;
    }
    // The loop ended on page 2, so this key leads to page 3 and ESC has the full way 2, 1, 0 to
    // climb. Reaching page 0 must not close the dialog; one more ESC there would go to the begin
    // panel.
    press(47);
    press(kEsc);
    EXPECT_EQ(dialog->getPageIndex(), 2);
    press(kEsc);
    EXPECT_EQ(dialog->getPageIndex(), 1);
    press(kEsc);
    EXPECT_EQ(dialog->getPageIndex(), 0);
    EXPECT_EQ(topId(), StoComputeDlgC::kDialogId);

    pressSoftKey(StoComputeDlgC::kPage2OtherKey);
    pressSoftKey(StoComputeDlgC::kPage6Key);
    EXPECT_EQ(dialog->getPageIndex(), 6);
    // Without a target the target page is the search for the next point.
    record().targetId = UIStringC();
    // Page 7 comes in between so that the page 6 key has a page to change from. With a target it
    // would show page 6; with the id emptied above it starts the point search.
    pressSoftKey(StoComputeDlgC::kPage7Key);
    EXPECT_EQ(dialog->getPageIndex(), 7);
    pressSoftKey(StoComputeDlgC::kPage6Key);
    EXPECT_EQ(dialog->getResult(), StoComputeDlgC::kNextPointSearchStarted);
    EXPECT_NE(root().topApplication(), program) << "the point search runs over the program";
}

TEST_F(StakeOut, StepKeysWalkThroughTheJobsPointsAndOnePointOnlyBeeps)
{
    addFixedPoint("A1", 1010.0, 2000.0, 100.0);
    StoComputeDlgC* dialog = startToMeasuring();
    ASSERT_NE(dialog, nullptr);
    // A search that finds one record only beeps.
    record().pointSearch.searchNow(UIStringC("A1"), StakeoutCalcC::kSearchKind);
    const int alarms = fake.alarmBeeps;
    press(kRight);
    EXPECT_EQ(fake.alarmBeeps, alarms + 1);
    EXPECT_EQ(record().targetId, UIStringC("A1"));

    addFixedPoint("A2", 1020.0, 2000.0, 100.0);
    addFixedPoint("A3", 1030.0, 2000.0, 100.0);
    // The way back through the begin panel is needed: the start resets the record and searches the
    // job again, and only then are A2 and A3 part of the walk and A3 the target.
    press(kEsc);
    pressSoftKey(InitDlgC::kStartKeyId);
    dialog = dialogAs<StoComputeDlgC>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(record().targetId, UIStringC("A3"));
    // The walk begins at A3, the last point. The first step therefore wraps to A1, and three steps
    // through three points end at A3 again.
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        press(kRight);
        // Room for 17 characters and the terminating zero, the longest id a given point keeps.
        char id[18] = {};
        record().targetId.toAscii(id, sizeof id);
        seen.emplace_back(id);
        EXPECT_TRUE(dialog->isDistancePending());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A1", "A2", "A3"})) << "with wrap-around";
    press(kLeft);
    EXPECT_EQ(record().targetId, UIStringC("A2"));
    // The soft key steps the same way as the right key: the left key went from A3 to A2, and this
    // returns to A3.
    pressSoftKey(StoComputeDlgC::kNextPointKey);
    EXPECT_EQ(record().targetId, UIStringC("A3"));
    // The stored list position has to move along with the search cursor; the target's data and its
    // place in the list would otherwise belong to different points. A3 lies 30 m due east of the
    // station, hence the distance of 30.
    EXPECT_EQ(record().listPositionKey.word, record().pointSearch.getCursor().getKey().word);
    EXPECT_NEAR(record().targetDistanceFromCoordinates, 30.0, 1e-9);
}

TEST_F(StakeOut, TargetViewShowsTheTargetAndLeadsBack)
{
    addFixedPoint("A1", 1030.0, 2040.0, 101.5);
    ASSERT_NE(startToMeasuring(), nullptr);
    pressSoftKey(StoComputeDlgC::kTargetViewKey);
    ASSERT_EQ(topId(), StoCoordViewDlgC::kDialogId);
    EXPECT_EQ(program->getState(), StakeOutApplC::kTargetView);
    expectPicture("StoCoordView.frame.txt");
    press(kEsc);
    EXPECT_EQ(topId(), StoComputeDlgC::kDialogId);
    // The view is opened a second time because it has two ways out, ESC and its own key, and both
    // must end in the measuring dialog.
    pressSoftKey(StoComputeDlgC::kTargetViewKey);
    pressSoftKey(StoCoordViewDlgC::kBackKey);
    EXPECT_EQ(topId(), StoComputeDlgC::kDialogId);
    EXPECT_EQ(record().targetId, UIStringC("A1")) << "the view changes nothing";
}

TEST_F(StakeOut, TypedCoordinatesBecomeTheTargetDefault)
{
    addFixedPoint("A1", 1030.0, 2040.0, 101.5);
    ASSERT_NE(startToMeasuring(), nullptr);
    pressSoftKey(StoComputeDlgC::kCoordinateEntryKey);
    auto* entry = dialogAs<StoCoordEntryDlgC>();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->getEnteredId().isEmpty()) << "nothing typed yet, whatever the job's target";
    EXPECT_EQ(entry->getEast(), kNoValue);
    expectPicture("StoCoordEntry.frame.txt");

    // East alone is refused.
    entry->setEntry(1000.0, kNoValue, kNoValue);
    pressSoftKey(StoCoordEntryDlgC::kAcceptKey);
    EXPECT_EQ(boxes.count(kIncompleteEntryBox), 1);
    EXPECT_EQ(topId(), StoCoordEntryDlgC::kDialogId);

    // East and north together are enough; the height may stay empty. The point is 10 m due north
    // of the station, which gives the distance expected below.
    entry->setEntry(1000.0, 2010.0, kNoValue);
    pressSoftKey(StoCoordEntryDlgC::kAcceptKey);
    ASSERT_EQ(topId(), StoComputeDlgC::kDialogId);
    EXPECT_EQ(record().targetId, UIStringC("DEFAULT"));
    EXPECT_TRUE(record().targetSource.isEmpty());
    EXPECT_FALSE(record().targetTime.isValid()) << "not the time of the job's point";
    EXPECT_EQ(record().targetNorth, 2010.0);
    EXPECT_EQ(record().targetHeight, kNoValue);
    EXPECT_NEAR(record().targetDistanceFromCoordinates, 10.0, 1e-9);
    EXPECT_EQ(record().coordinatesNeverEntered, 0);

    // Opened again it shows the accepted entry; zero makes every value 0, which counts.
    pressSoftKey(StoComputeDlgC::kCoordinateEntryKey);
    entry = dialogAs<StoCoordEntryDlgC>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getEnteredId(), UIStringC("DEFAULT"));
    EXPECT_EQ(entry->getEast(), 1000.0);
    pressSoftKey(StoCoordEntryDlgC::kZeroKey);
    EXPECT_EQ(entry->getNorth(), 0.0);
    EXPECT_TRUE(entry->isEntryValid());
    // The zeros are in the dialog alone until they are accepted, so cancelling leaves the north
    // value of 2010 in the record.
    pressSoftKey(StoCoordEntryDlgC::kCancelKey);
    EXPECT_EQ(topId(), StoComputeDlgC::kDialogId);
    EXPECT_EQ(record().targetNorth, 2010.0) << "cancelled";

    // A height alone is a target too.
    pressSoftKey(StoComputeDlgC::kCoordinateEntryKey);
    entry = dialogAs<StoCoordEntryDlgC>();
    ASSERT_NE(entry, nullptr);
    entry->setEntry(kNoValue, kNoValue, 99.5);
    pressSoftKey(StoCoordEntryDlgC::kAcceptKey);
    EXPECT_EQ(topId(), StoComputeDlgC::kDialogId);
    EXPECT_TRUE(record().isTargetValid());
    // An accepted entry replaces the target as a whole. The east value of 1000 from the entry
    // before must not survive next to the new height.
    EXPECT_EQ(record().targetEast, kNoValue);
    pressSoftKey(StoComputeDlgC::kCoordinateEntryKey);
    press(kEsc);
    EXPECT_EQ(topId(), StoComputeDlgC::kDialogId) << "ESC leaves the entry to the program";
}

// The same entry dialog serves two modes. Opened from the measuring dialog, its leave key returns
// there; the bearing mode, started with true, has no measuring dialog to return to.
TEST_F(StakeOut, BearingAndDistanceFromTheMeasuringDialogAndBack)
{
    ASSERT_NE(startToMeasuring(), nullptr);
    pressSoftKey(StoComputeDlgC::kBearingEntryKey);
    ASSERT_EQ(topId(), StoManualEntryDlgC::kDialogId);
    EXPECT_EQ(record().polarDistance, kNoValue);
    const int alarms = fake.alarmBeeps;
    press(25);
    press(27);
    EXPECT_EQ(fake.alarmBeeps, alarms + 2) << "no measuring and no FNC menu in the entry";
    pressSoftKey(StoManualEntryDlgC::kLeaveKey);
    EXPECT_EQ(topId(), StoComputeDlgC::kDialogId) << "not in bearing mode: back to measuring";
}

// With true the program skips the begin panel and opens the entry at once. The record must still
// be reset, which the job name shows.
TEST_F(StakeOut, BearingModeOpensTheEntryAndEndsFromItsDialogs)
{
    program = call(new StakeOutApplC(true));
    ASSERT_EQ(topId(), StoManualEntryDlgC::kDialogId);
    EXPECT_EQ(record().jobName, UIStringC("JOB1")) << "the record was reset";
    record().polarPointId = UIStringC("B1");
    // The direction alone stays in the entry; the distance then moves on.
    press(kDown);
    // The value is put directly into the record and confirmField() then acts as ENTER on the
    // focused field. The test is about what the confirmation does, not about typing digits.
    record().polarBearing = 0.785398163397448;
    confirmField();
    EXPECT_EQ(topId(), StoManualEntryDlgC::kDialogId);
    pressSoftKey(StoManualEntryDlgC::kStakeoutKey);
    EXPECT_EQ(boxes.count(kIncompleteEntryBox), 1);
    // ENTER moved on to the distance.
    record().polarDistance = -20.0;
    const int alarms = fake.alarmBeeps;
    confirmField();
    EXPECT_EQ(fake.alarmBeeps, alarms + 1);
    // A negative distance is refused with a beep and taken as 0, which counts as given.
    ASSERT_EQ(topId(), StoManualComputeDlgC::kDialogId);
    EXPECT_EQ(record().polarDistance, 0.0);
    pressSoftKey(StoManualComputeDlgC::kBackKey);
    ASSERT_EQ(topId(), StoManualEntryDlgC::kDialogId);
    EXPECT_EQ(record().polarDistance, kNoValue) << "a new entry starts empty";
    press(kEsc);
    EXPECT_EQ(root().topApplication(), host);
}

// The polar target, 50 m at atan2(30, 40) from the station, is the same place as A1 in the other
// tests. The shared reflector position therefore fits here too, with 5 m to go.
TEST_F(StakeOut, BearingStakeoutShowsTheDistanceToGoAndRecordsThePolarPoint)
{
    program = call(new StakeOutApplC(true));
    record().polarPointId = UIStringC("B1");
    record().polarBearing = std::atan2(30.0, 40.0);
    record().polarDistance = 50.0;
    record().polarHeight = 101.5;
    pressSoftKey(StoManualEntryDlgC::kStakeoutKey);
    auto* dialog = dialogAs<StoManualComputeDlgC>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getShownDistance(), 50.0) << "the target distance before a distance";
    EXPECT_EQ(dialog->getDistanceText(), UIStringC(14));
    expectPicture("StoManualCompute.frame.txt");

    reflectorShortOfTheTarget();
    pressSoftKey(StoManualComputeDlgC::kDistKey);
    measurementEvent();
    EXPECT_NEAR(dialog->getShownDistance(), 5.0, 1e-9);
    EXPECT_NEAR(record().directionDifference, std::atan2(30.0, 40.0) - 0.6, 1e-12);
    // Counted counter-clockwise a positive turn is to the left.
    fake.statuses[171] = 1;
    record().directionDifference = 0.1;
    measurementEvent();
    EXPECT_EQ(dialog->getDirectionText(), UIStringC(16));
    // Set back so that the recording below runs with the usual counting direction.
    fake.statuses[171] = 0;

    pressSoftKey(StoManualComputeDlgC::kRecordKey);
    const auto given = recordsOf<FSStakeoutGivenPointC>();
    ASSERT_EQ(given.size(), 1u);
    EXPECT_STREQ(given[0].getPointId(), "B1");
    // The coordinates are computed from bearing and distance and carry rounding, so they are
    // compared with a tolerance, unlike those of a job point.
    EXPECT_NEAR(given[0].getEast(), 1030.0, 1e-9);
    EXPECT_NEAR(given[0].getNorth(), 2040.0, 1e-9);
    const auto results = recordsOf<FSStakeoutResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].getValue3(), 0.5, 1e-9);

    pressSoftKey(StoManualComputeDlgC::kLeaveKey);
    EXPECT_EQ(root().topApplication(), host) << "leaving ends the bearing mode";
}

TEST_F(StakeOut, MeasurementPointIdTakesTheAffixAndNeverExceedsSixteen)
{
    // Mode 1 puts the affix in front, 2 behind; 0 and 3 add nothing. If the result would pass 16
    // characters, the id loses its beginning: with a two-letter affix behind, the 16 letters A to
    // P keep the 14 from C to P. Without an affix the end is cut instead. The affix itself counts
    // with at most five characters, so ABCDEFG becomes ABCDE.
    const struct {
        const char* id;
        int mode;
        const char* affix;
        const char* expected;
    } cases[] = {
        {"P12", 0, "S", "P12"},
        {"ABCDEFGHIJKLMNOPQ", 0, "S", "ABCDEFGHIJKLMNOP"},
        {"P12", 1, "S", "SP12"},
        {"P12", 2, "SO", "P12SO"},
        {"ABCDEFGHIJKLMNOP", 1, "S", "SBCDEFGHIJKLMNOP"},
        {"ABCDEFGHIJKLMNOP", 2, "XY", "CDEFGHIJKLMNOPXY"},
        {"P1", 1, "ABCDEFG", "ABCDEP1"},
        {"P1", 3, "S", "P1"},
    };
    for (const auto& c : cases) {
        // 16 characters and the terminating zero. The size is passed along, so the buffer and the
        // expected lengths belong together.
        char out[17] = {};
        buildStakeoutPointId(c.id, c.mode, c.affix, out, sizeof out);
        EXPECT_STREQ(out, c.expected) << c.id << " " << c.mode << " " << c.affix;
    }
    StoGivenPointC point;
    // The given point keeps one character more than the measurement id: 21 letters are cut to 17,
    // up to Q.
    point.setPointId("ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_STREQ(point.pointId, "ABCDEFGHIJKLMNOPQ");
}

TEST_F(StakeOut, RecordedMeasurementCarriesTheAffixOfTheSettings)
{
    addFixedPoint("A1", 1030.0, 2040.0, 101.5);
    ASSERT_NE(startToMeasuring(), nullptr);
    // Set after the program has started, so the test also shows that the affix is read when it is
    // needed and not once at the start.
    fake.statuses[301] = 1;
    fake.sysTexts[405] = "SO";
    reflectorShortOfTheTarget();
    pressSoftKey(StoComputeDlgC::kDistKey);
    pressSoftKey(StoComputeDlgC::kRecordKey);
    ASSERT_FALSE(recordsOf<FSMeasurementC>().empty());
    EXPECT_STREQ(recordsOf<FSMeasurementC>().back().getPointId(), "SOA1");
    // The affix goes to the measurement alone. The given point keeps the plain id of the job, by
    // which the target can still be found.
    EXPECT_STREQ(recordsOf<FSStakeoutGivenPointC>().front().getPointId(), "A1");
}

// With status 76 set, the same two keys send the measurement to the interface under the target's
// id, and neither a given point nor a result is stored in the job.
TEST_F(StakeOut, WithMeasurementsToTheInterfaceTheStakedPointIsSentInsteadOfStored)
{
    fake.statuses[76] = 1;
    program = call(new StakeOutApplC(true));
    record().polarPointId = UIStringC("B1");
    record().polarBearing = std::atan2(30.0, 40.0);
    record().polarDistance = 50.0;
    pressSoftKey(StoManualEntryDlgC::kStakeoutKey);
    ASSERT_EQ(topId(), StoManualComputeDlgC::kDialogId);
    reflectorShortOfTheTarget();
    pressSoftKey(StoManualComputeDlgC::kDistKey);
    pressSoftKey(StoManualComputeDlgC::kRecordKey);
    ASSERT_FALSE(fake.printed.empty()) << "the measurement record went out";
    EXPECT_EQ(fake.sysTexts[910], "B1");
    EXPECT_TRUE(recordsOf<FSStakeoutGivenPointC>().empty());
    EXPECT_TRUE(recordsOf<FSStakeoutResultC>().empty());
}

} // namespace
