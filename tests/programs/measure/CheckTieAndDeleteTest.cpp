// Check tie over the slots that the measure service fills, with its notices
// as the program's only dialog, and the deletion of the last record with its
// refusals and its coding records.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "MeasureTestSupport.h"
#include "appsvc/CheckTieSlots.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "programs/measure/CheckTieApplC.h"
#include "programs/measure/ChtDataDlgC.h"
#include "programs/measure/DeleteLastRecord.h"

namespace {

using namespace measuretest;

// Checks the tie between the last two measured points and the deletion of the last record, which
// share the two point slots: a measurement shifts them, the tie is computed from them and a
// deletion clears them. The tests fill the slots by setSlots(), the later point first, and pass
// the number of the calling program, on which the outcome depends. HUGE_VAL marks a coordinate
// that is not there. The deletion tests store records in a chosen order, because the record stored
// last decides what is deleted, and then look each one up by its key.
class CheckTie : public MeasureTest {};

TEST_F(CheckTie, TheLineBetweenTheLastTwoPoints)
{
    // Offsets of the later point B from the earlier point A. With 3 and 4 the horizontal distance
    // is 5, so a rise of 1 is +20.0%, and a rise of 20 is 400%, beyond what the text shows. With
    // no horizontal distance there is no grade either.
    const struct {
        const char* what;
        double dE, dN, dH;
        const char* grade;
    } cases[] = {{"rising", 3.0, 4.0, 1.0, "+20.0%"},   {"falling", 3.0, 4.0, -1.0, "-20.0%"},
                 {"level", 3.0, 4.0, 0.0, "+0.0%"},     {"steeper than 307 %", 3.0, 4.0, 20.0, "--.-%"},
                 {"due south", 0.0, -5.0, 0.0, "+0.0%"}, {"one above the other", 0.0, 0.0, 2.0, "--.-%"}};
    for (const auto& c : cases) {
        setSlots(100.0 + c.dE, 200.0 + c.dN, 10.0 + c.dH, "B", 100.0, 200.0, 10.0, "A");
        CheckTieApplC tie(100);
        ASSERT_TRUE(tie.compute()) << c.what;
        const double horizontal = std::hypot(c.dE, c.dN);
        // atan2 with East first counts clockwise from North; adding a full turn before fmod brings
        // negative angles into 0 to 2 pi. Due south gives pi.
        EXPECT_NEAR(tie.bearing, std::fmod(std::atan2(c.dE, c.dN) + 2 * M_PI, 2 * M_PI), 1e-12) << c.what;
        EXPECT_NEAR(tie.horizontalDistance, horizontal, 1e-12) << c.what;
        EXPECT_NEAR(tie.slopeDistance, std::hypot(horizontal, c.dH), 1e-12) << c.what;
        EXPECT_NEAR(tie.heightDifference, c.dH, 1e-12) << c.what;
        EXPECT_EQ(tie.gradeText, UIStringC(c.grade)) << c.what;
        EXPECT_EQ(tie.laterPointId, UIStringC("B"));
        EXPECT_EQ(tie.earlierPointId, UIStringC("A"));
    }
    // Under a grid scale of 0.9996 the slots' coordinates lie 1999.2 m apart in the grid: 2000 m on the ground,
    // with the slope and the grade of the ground.
    fake.sysValues[523] = -300.0;
    // The two values add up to -400 parts per million, hence the scale 0.9996, and 1999.2 / 0.9996
    // = 2000.
    fake.sysValues[524] = -100.0;
    setSlots(100.0, 200.0 + 1999.2, 30.0, "B", 100.0, 200.0, 10.0, "A");
    CheckTieApplC tie(107);
    ASSERT_TRUE(tie.compute());
    EXPECT_NEAR(tie.reducedDistance, 1999.2, 1e-9) << "the grid distance, scaled once";
    EXPECT_NEAR(tie.horizontalDistance, 2000.0, 1e-9);
    EXPECT_NEAR(tie.slopeDistance, std::hypot(2000.0, 20.0), 1e-9);
    // 20 m of height over 2000 m on the ground; the height difference is not scaled.
    EXPECT_EQ(tie.gradeText, UIStringC("+1.0%"));
}

TEST_F(CheckTie, PointsThatGiveNoTie)
{
    // The same position twice: a tie only between two ids.
    setSlots(1.0, 2.0, 3.0, "A", 1.0, 2.0, 3.0, "A");
    // One point measured twice under the same id is no line.
    EXPECT_FALSE(CheckTieApplC(100).isValidTie());
    setSlots(1.0, 2.0, 3.0, "B", 1.0, 2.0, 3.0, "A");
    CheckTieApplC twoIds(100);
    // Two ids make the tie valid even at zero length, but the grade stays dashes because there is
    // no distance to divide by.
    EXPECT_TRUE(twoIds.isValidTie());
    EXPECT_EQ(twoIds.gradeText, UIStringC("--.-%"));
    // One point only since the slots were cleared.
    setSlots(1.0, 2.0, 3.0, "B", HUGE_VAL, HUGE_VAL, HUGE_VAL, "");
    // An earlier slot without coordinates means that there is no second point to tie to.
    EXPECT_FALSE(CheckTieApplC(100).isValidTie());
    // A point without height: the line, but no height difference, slope distance or grade.
    setSlots(4.0, 6.0, HUGE_VAL, "B", 1.0, 2.0, 3.0, "A");
    CheckTieApplC noHeight(100);
    ASSERT_TRUE(noHeight.isValidTie());
    EXPECT_EQ(noHeight.horizontalDistance, 5.0);
    EXPECT_EQ(noHeight.heightDifference, HUGE_VAL);
    EXPECT_EQ(noHeight.slopeDistance, HUGE_VAL);
    EXPECT_EQ(noHeight.gradeText, UIStringC("--.-%"));
}

TEST_F(CheckTie, SlotsShiftForTheSurveyProgramAndClearForAnyOther)
{
    // An entry of another program in the same pool, to show that clearing leaves it alone.
    fake.setTempPoolData(423, nullptr, 7.0, static_cast<SPL_UNIT>(5), 0, false);
    setSlots(1.0, 2.0, 3.0, "A", 0.0, 0.0, 0.0, "Z");
    // The measurement just taken: its coordinates and id become the later point, A moves to the
    // earlier slot and Z drops out.
    fake.latched = {{81, 11.0}, {82, 12.0}, {83, 13.0}};
    fake.sysTexts[11] = "B";
    ASSERT_TRUE(shiftCheckTieSlots(100));
    CheckTiePointT latest = readLatestCheckTiePoint();
    CheckTiePointT earlier = readEarlierCheckTiePoint();
    EXPECT_EQ(latest.east, 11.0);
    EXPECT_EQ(latest.height, 13.0);
    EXPECT_STREQ(latest.id, "B");
    EXPECT_EQ(earlier.north, 2.0);
    EXPECT_STREQ(earlier.id, "A");

    // Any caller that does not take part in the tie empties both slots, so that a later tie cannot
    // join points from before and after another program.
    ASSERT_TRUE(shiftCheckTieSlots(90));
    latest = readLatestCheckTiePoint();
    earlier = readEarlierCheckTiePoint();
    EXPECT_EQ(latest.east, HUGE_VAL);
    EXPECT_EQ(earlier.east, HUGE_VAL);
    EXPECT_STREQ(earlier.id, "");
    // Clearing slots that are already empty succeeds too.
    ASSERT_TRUE(clearCheckTieSlots());
    // The slots are cleared one by one; cleaning the whole pool would take entry 423 with it.
    EXPECT_EQ(fake.tempPoolCleans, 0);
    EXPECT_EQ(fake.tempPool[423].value, 7.0) << "other programs' entries stay";
}

TEST_F(CheckTie, TheProgramShowsTheLineOrANoticeThatEndsIt)
{
    setSlots(103.0, 204.0, 11.0, "B", 100.0, 200.0, 10.0, "A");
    start(new CheckTieApplC(100));
    ASSERT_EQ(topId(), ChtDataDlgC::kDialogId);
    expectPicture("checktie_data.txt");
    ASSERT_TRUE(pressSoftKey(ChtDataDlgC::kSoftkeys, ChtDataDlgC::kEndKey));
    EXPECT_EQ(dynamic_cast<CheckTieApplC*>(topApplication()), nullptr);

    // Caller 104 gets its notice without new slots being set, caller 107 because both slots hold
    // the same point.
    for (const auto& [caller, box] : {std::pair<int, int>{104, 8220}, {107, 8230}}) {
        if (box == 8230) {
            setSlots(1.0, 2.0, 3.0, "A", 1.0, 2.0, 3.0, "A");
        }
        auto* program = start(new CheckTieApplC(caller));
        ASSERT_EQ(topId(), box);
        auto* notice = dynamic_cast<MsgBoxAdgC*>(top());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getAutoClosePeriod(), 1600u);
        // The notice's own timer event is passed in, so the test need not wait out the 1600 ms.
        pass(TimerEvtC(notice->getAutoCloseTimer().getId()));
        // The pointer is only compared here: the program has ended and must not be used through
        // it.
        EXPECT_NE(topApplication(), program) << "the notice's end ends the program";
    }
}

class DeleteLast : public MeasureTest {
protected:
    // Returns the key so that a test can look for the record after the deletion. With linkCoding
    // false the record goes in by insert() instead of store(), which leaves it unlinked to a
    // coding record. The checks here are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    FSRecordKeyT storeMeasurement(const char* id, int program = 100, bool linkCoding = true)
    {
        FSMeasurementC m;
        m.setJobName(jobName.c_str());
        m.setPointId(id);
        m.setApplicationId(static_cast<std::uint8_t>(program));
        EXPECT_TRUE(linkCoding ? m.store() : m.insert(jobName.c_str(), FSStorageManagerC::kMeasurementData));
        return m.getKey();
    }
    FSRecordKeyT storeCoding(const char* id)
    {
        FSThematicCodingValueC c;
        c.setJobName(jobName.c_str());
        c.setPointId(id);
        c.setApplicationId(100);
        EXPECT_TRUE(c.store());
        return c.getKey();
    }
    static bool exists(const FSRecordKeyT& key)
    {
        // A key whose record is gone gives a null pointer; a record that is found is owned here
        // and freed on return.
        const std::unique_ptr<FSItemC> record = FSItemC::createByKey(key);
        return record != nullptr;
    }
};

TEST_F(DeleteLast, AMeasurementGoesWithItsCodingRecordOnce)
{
    // The coding record goes in before its measurement, the order in which store() can link the
    // two.
    const FSRecordKeyT coding = storeCoding("7");
    const FSRecordKeyT measurement = storeMeasurement("7");
    // Filled so that the clearing of the slots can be seen after the deletion.
    setSlots(1.0, 2.0, 3.0, "B", 1.0, 2.0, 3.0, "A");
    // The id waiting for the next measurement, one past the stored 7.
    fake.sysTexts[11] = "8";
    boxes.answers = {0};
    deleteLastRecord(100);
    EXPECT_TRUE(exists(measurement)) << "kept when the question is answered no";

    boxes.answers = {1};
    deleteLastRecord(107);
    EXPECT_FALSE(exists(measurement));
    EXPECT_FALSE(exists(coding));
    EXPECT_EQ(fake.sysTexts[11], "7") << "the next measurement takes the id again";
    EXPECT_EQ(readLatestCheckTiePoint().east, HUGE_VAL) << "the slots are cleared";
    // The question 3100 came twice, for no and for yes; 3110 followed just the deletion.
    EXPECT_EQ(boxes.shown, (std::vector<int>{3100, 3100, 3110}));
    EXPECT_EQ(fake.longBeeps, 1);

    boxes.shown.clear();
    // The answer yes is no longer set, and no question comes: the call ends in the notice alone.
    deleteLastRecord(100);
    EXPECT_EQ(boxes.shown, (std::vector<int>{3130})) << "the second call finds nothing to delete";
}

TEST_F(DeleteLast, ACodingRecordTakesTheMeasurementOfItsPointOnly)
{
    // The measurement before the coding record belongs to another point, so it must survive, and
    // the current id stays 9 because no measurement is deleted.
    const FSRecordKeyT other = storeMeasurement("5");
    const FSRecordKeyT alone = storeCoding("6");
    fake.sysTexts[11] = "9";
    boxes.answers = {1};
    deleteLastRecord(100);
    EXPECT_FALSE(exists(alone));
    EXPECT_TRUE(exists(other));
    EXPECT_EQ(fake.sysTexts[11], "9");

    // Now both carry the id 6. The measurement goes along with the coding record, and its id
    // becomes the current one again.
    const FSRecordKeyT same = storeMeasurement("6");
    const FSRecordKeyT coding = storeCoding("6");
    boxes.answers = {1};
    deleteLastRecord(100);
    EXPECT_FALSE(exists(same));
    EXPECT_FALSE(exists(coding));
    EXPECT_EQ(fake.sysTexts[11], "6");

    // An unlinked measurement leaves a coding record of another point before it.
    const FSRecordKeyT foreign = storeCoding("1");
    const FSRecordKeyT unlinked = storeMeasurement("2", 100, false);
    boxes.answers = {1};
    deleteLastRecord(100);
    EXPECT_FALSE(exists(unlinked));
    EXPECT_TRUE(exists(foreign));
}

TEST_F(DeleteLast, RefusedCasesDeleteNothing)
{
    const FSRecordKeyT measurement = storeMeasurement("3");
    // Each case changes one condition and expects a single box, so the question is never put. The
    // job name JOB is the beginning of JOB1: names have to match as a whole.
    const struct {
        const char* what;
        int caller;
        short recordTarget;
        const char* job;
        int box;
    } cases[] = {{"missing line", 108, 0, "JOB1", 3130},
                 {"records to the interface", 100, 1, "JOB1", 3140},
                 {"any other recording target", 100, 2, "JOB1", 3140},
                 {"another job whose name begins alike", 100, 0, "JOB", 3130}};
    for (const auto& c : cases) {
        boxes.shown.clear();
        fake.statuses[76] = c.recordTarget;
        fake.sysTexts[913] = c.job;
        deleteLastRecord(c.caller);
        EXPECT_EQ(boxes.shown, (std::vector<int>{c.box})) << c.what;
        EXPECT_TRUE(exists(measurement)) << c.what;
    }
    // Recording to the job and the right job name are restored, so the refusals below come from
    // the record itself.
    fake.statuses[76] = 0;
    fake.sysTexts[913] = jobName;
    // This is now the last record. Measurement 3 before it could be deleted, but the search does
    // not step back past a record of another program.
    const FSRecordKeyT byArea = storeMeasurement("4", 104);
    boxes.shown.clear();
    deleteLastRecord(100);
    EXPECT_EQ(boxes.shown, (std::vector<int>{3130})) << "a measurement of the area program";
    EXPECT_TRUE(exists(byArea));
    // A fixed point stored last blocks the deletion in the same way.
    storeFixedPoint("F", 1.0, 2.0, 3.0);
    boxes.shown.clear();
    deleteLastRecord(100);
    EXPECT_EQ(boxes.shown, (std::vector<int>{3130})) << "a fixed point";
}

} // namespace
