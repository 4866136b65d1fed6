// The dialogs that the measuring screens open, driven by keys over a small
// program: the station typed in and stored (with the job's corrections
// first), left unchanged, refused or sent to the interface; set and hold Hz
// in both Hz directions and with a refused write; the angle by repetition
// with a refused repetition and a turn through zero; the shortcut dialog
// from a held key; and pictures of each.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SetupDialogSupport.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSStationRecords.h"
#include "programs/setup/ShortcutDlgC.h"
#include "programs/setup/StationInputDlgC.h"
#include "programs/setup/TacHzTimesMeasDlgC.h"
#include "programs/setup/TacSetHzDlgC.h"

namespace {

using namespace setuptest;

// A full circle is 400 gon, so 100 gon are π/2. The dialogs and the instrument values work in
// radians; the tests state their angles in gon where that is easier to follow.
constexpr double kGon = M_PI / 200.0;
// A half circle has 180 × 3600 = 648000 arc seconds.
constexpr double kArcSecond = M_PI / 648000.0;

// Each test opens a dialog over a small host program, presses its keys and then checks three
// places: the fake instrument's values and statuses, the records in the job, and the message boxes
// shown.
class StationInputDialogs : public SetupDialogTest {
protected:
    // The returned pointer is good for calls only while the dialog is open. Once a key has popped
    // it, the object may be gone, and the tests do no more than compare the pointer with top().
    template <class Dialog>
    Dialog* open(Dialog* dialog)
    {
        start(new HostApplC(dialog));
        EXPECT_EQ(top(), dialog);
        return dialog;
    }
    std::vector<FSStationC> stations() { return recordsInJob<FSStationC>(); }
    // Fills the dialog's data directly, past the input fields. The parameter height is the
    // instrument height; the height of the station itself is fixed at 50.25.
    void typeStation(StationInputDlgC& dialog, const char* id, double height, double east, double north)
    {
        StationInputDataC& data = dialog.getData();
        data.stationId = UIStringC(id);
        data.code = UIStringC("PEG");
        data.instrumentHeight = height;
        data.east = east;
        data.north = north;
        data.height = 50.25;
    }
};

TEST_F(StationInputDialogs, SetWritesTheTypedStationAndStoresItAfterTheJobsCorrections)
{
    // Emptied first, so that the 12 read back can come from the typed keys alone.
    fake.sysTexts[912] = "";
    StationInputDlgC* dialog = open(new StationInputDlgC());
    EXPECT_EQ(dialog->getData().east, 1000.0) << "loaded from the instrument";
    // The id typed by keys into the focused field, the rest given.
    press(kEnter);
    type("12");
    press(kEnter);
    EXPECT_EQ(dialog->getData().stationId, UIStringC("12"));
    dialog->getData().code = UIStringC("PEG");
    dialog->getData().instrumentHeight = 1.625;
    dialog->getData().east = 5100.5;
    dialog->getData().north = 6200.25;
    dialog->getData().height = 301.75;
    ASSERT_TRUE(pressSoftKey(StationInputDlgC::kSoftkeys, StationInputDlgC::kSetKey));
    EXPECT_NE(top(), dialog) << "set pops the dialog";
    EXPECT_EQ(fake.sysTexts[912], "12");
    EXPECT_EQ(fake.sysTexts[71], "PEG");
    // Values 84, 85, 86 and 88 take east, north, height and instrument height. The four figures
    // all differ, so two swapped values would be noticed.
    EXPECT_EQ(fake.sysValues[84], 5100.5);
    EXPECT_EQ(fake.sysValues[85], 6200.25);
    EXPECT_EQ(fake.sysValues[86], 301.75);
    EXPECT_EQ(fake.sysValues[88], 1.625);
    // The corrections are stored along with the first station of the job, and once only.
    EXPECT_EQ(countInJob(FSCorrectionsC::kItemType), 1);
    const auto stored = stations();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_STREQ(stored[0].getStationNr(), "12");
    EXPECT_STREQ(stored[0].getDescription(), "PEG");
    EXPECT_EQ(stored[0].getEast(), 5100.5);
    EXPECT_EQ(stored[0].getInstrumentHeight(), 1.625);
    EXPECT_EQ(stored[0].getApplicationId(), 100);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StationInputDialogs, UnchangedRefusedWithoutHeightAndToTheInterface)
{
    struct CaseT {
        const char* name;
        const char* id;
        double height;   // instrument height typed
        short target;    // status 76
        bool closes;
        std::size_t records;
        std::vector<int> shown;
    };
    // The first two rows belong together: with an instrument height the wildcard id is refused and
    // the dialog stays, without one even an empty id passes and the station is stored.
    const CaseT cases[] = {
        {"a wildcard id with complete coordinates", "P*", 1.5, 0, false, 0, {ErrPtnCrdDlgC::kDialogId}},
        {"no instrument height: the id is not checked", "", HUGE_VAL, 0, true, 1, {}},
        {"to the interface: written, not stored", "S2", 1.5, 1, true, 0, {}},
    };
    int number = 0;
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        // A job of its own for each case lets the record count start from zero.
        makeCurrentJob("CASE" + std::to_string(++number));
        // A marker for "not written": in the second case even the empty id has to replace it.
        fake.sysTexts[912] = "OLD";
        fake.statuses[76] = c.target;
        StationInputDlgC* dialog = open(new StationInputDlgC());
        typeStation(*dialog, c.id, c.height, 10.0, 20.0);
        ASSERT_TRUE(pressSoftKey(StationInputDlgC::kSoftkeys, StationInputDlgC::kSetKey));
        EXPECT_EQ(top() != dialog, c.closes);
        EXPECT_EQ(fake.sysTexts[912], c.closes ? c.id : "OLD");
        EXPECT_EQ(stations().size(), c.records);
        EXPECT_EQ(boxes.shown, c.shown);
        // Both steps prepare the next case: the list of boxes is compared as a whole, and the
        // refused case leaves its dialog open until the program is shut down.
        boxes.shown.clear();
        appsvctest::shutDownRoot();
    }

    // A station set and then confirmed unchanged: nothing is written a second time.
    fake.statuses[76] = 0;
    makeCurrentJob("SAME");
    StationInputDlgC* dialog = open(new StationInputDlgC());
    typeStation(*dialog, "S3", 1.5, 10.0, 20.0);
    ASSERT_TRUE(pressSoftKey(StationInputDlgC::kSoftkeys, StationInputDlgC::kSetKey));
    appsvctest::shutDownRoot();
    ASSERT_EQ(stations().size(), 1u);
    dialog = open(new StationInputDlgC());
    // The new dialog loads what the first one wrote to the instrument, so it starts out equal to
    // the station S3 and counts as unchanged.
    EXPECT_FALSE(dialog->getData().isChanged());
    ASSERT_TRUE(pressSoftKey(StationInputDlgC::kSoftkeys, StationInputDlgC::kSetKey));
    // The set key still closes the dialog; the record count of 1 shows that it stored nothing
    // more.
    EXPECT_NE(top(), dialog);
    EXPECT_EQ(stations().size(), 1u);
}

TEST_F(StationInputDialogs, EscapeAsksAndQuitWritesNothing)
{
    StationInputDlgC* dialog = open(new StationInputDlgC());
    // Taken before anything is typed, so the picture shows the station loaded from the instrument.
    expectPicture("StationInput.frame.txt");
    typeStation(*dialog, "S9", 1.5, 10.0, 20.0);
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.shown, std::vector<int>{SureToTermDataLostDlgC::kDialogId});
    EXPECT_EQ(top(), dialog) << "answer 0 keeps the dialog";
    // Answer 1 lets the dialog go. The id in the instrument is still ST1 then, which shows that
    // the typed S9 was dropped.
    boxes.answers = {1};
    press(kEsc);
    EXPECT_NE(top(), dialog);
    EXPECT_EQ(fake.sysTexts[912], "ST1");

    dialog = open(new StationInputDlgC());
    typeStation(*dialog, "S9", 1.5, 10.0, 20.0);
    ASSERT_TRUE(pressSoftKey(StationInputDlgC::kSoftkeys, StationInputDlgC::kLeaveKey));
    EXPECT_NE(top(), dialog);
    EXPECT_EQ(fake.sysTexts[912], "ST1");
    EXPECT_TRUE(stations().empty());
}

TEST_F(StationInputDialogs, SetHzWritesTheTypedValueInTheCurrentDirection)
{
    // The field shows 100 gon (the value handed in); the Hz direction of the instrument decides what is written.
    struct CaseT {
        const char* name;
        short counterClockwise; // status 171
        bool refused;           // the instrument refuses value 21
        double written;         // value 21 afterwards
    };
    // 100 gon are 1.5708 rad. With Hz left the instrument gets 400 − 100 = 300 gon, that is 4.7124
    // rad; a refused write leaves the 1.0 set at the start of the case.
    const CaseT cases[] = {
        {"Hz right", 0, false, 100.0 * kGon},
        {"Hz left: the full circle less the value", 1, false, 300.0 * kGon},
        {"refused: nothing else is written", 0, true, 1.0},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        // Start values that no successful case ends with: value 21 at 1.0, value 426 at 7.0, and
        // the two face statuses unequal, so that copying 122 into 121 becomes visible.
        fake.sysValues[21] = 1.0;
        fake.sysValues[426] = 7.0;
        fake.statuses[121] = 0;
        fake.statuses[122] = 1;
        fake.statuses[171] = c.counterClockwise;
        fake.refusedWrites.clear();
        if (c.refused) {
            fake.refusedWrites.insert(21);
        }
        // The second argument is true in every case, also for Hz left, so status 171 alone makes
        // the difference in what is written.
        TacSetHzDlgC* dialog = open(new TacSetHzDlgC(100.0 * kGon, true));
        ASSERT_TRUE(pressSoftKey(TacSetHzDlgC::kSoftkeys, TacSetHzDlgC::kSetKey));
        EXPECT_NE(top(), dialog);
        EXPECT_NEAR(fake.sysValues[21], c.written, 1e-9);
        EXPECT_NEAR(fake.sysValues[426], c.refused ? 7.0 : c.written, 1e-9);
        EXPECT_EQ(fake.statuses[121], c.refused ? 0 : 1) << "the face of the new orientation";
        // The notice appears in all three cases, after a successful write as well as after a
        // refused one, and the dialog closes each time.
        EXPECT_EQ(boxes.shown, std::vector<int>{TacMsgSetHzDlgC::kDialogId});
        boxes.shown.clear();
        appsvctest::shutDownRoot();
    }
    // Lifts the refusal of the last case. Otherwise value 21 would keep its 1.0 below for that
    // reason, and the check would say nothing about ESC and cancel.
    fake.refusedWrites.clear();

    // Hz left shows the full circle less the reading; zero stays open; ESC and cancel write nothing.
    fake.sysValues[21] = 1.0;
    TacSetHzDlgC* dialog = open(new TacSetHzDlgC(0.5, false));
    // 6.2832 − 0.5 = 5.7832: the full circle less the value handed in.
    EXPECT_NEAR(dialog->getHzShown(), 2 * M_PI - 0.5, 1e-9);
    EXPECT_EQ(dialog->getDirectionLabel(), UIStringC(280));
    // Zero changes the field alone; the instrument would get it with the set key, and ESC leaves
    // without writing it.
    ASSERT_TRUE(pressSoftKey(TacSetHzDlgC::kSoftkeys, TacSetHzDlgC::kZeroKey));
    EXPECT_EQ(top(), dialog);
    EXPECT_EQ(dialog->getHzShown(), 0.0);
    press(kEsc);
    EXPECT_NE(top(), dialog);
    dialog = open(new TacSetHzDlgC(0.5, true));
    ASSERT_TRUE(pressSoftKey(TacSetHzDlgC::kSoftkeys, TacSetHzDlgC::kCancelKey));
    EXPECT_NE(top(), dialog);
    EXPECT_EQ(fake.sysValues[21], 1.0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StationInputDialogs, HoldHzGivesTheReadingOfTheMomentItOpened)
{
    fake.sysValues[21] = 1.25;
    TacLockHzDlgC* dialog = open(new TacLockHzDlgC(1.25, true));
    expectPicture("HoldHz.frame.txt");
    // The telescope turned to the backsight meanwhile.
    fake.sysValues[21] = 2.5;
    // Gives the dialog the chance to take up the new reading 2.5; the value it was opened with has
    // to outlast the event.
    measurementEvent();
    ASSERT_TRUE(pressSoftKey(TacLockHzDlgC::kSoftkeys, TacLockHzDlgC::kSetKey));
    EXPECT_NE(top(), dialog);
    // The telescope now points at the backsight and reads 2.5; writing 1.25 gives this direction
    // the reading that was held.
    EXPECT_EQ(fake.sysValues[21], 1.25);
    EXPECT_EQ(fake.sysValues[426], 1.25);
    EXPECT_TRUE(boxes.shown.empty()) << "no notice";

    fake.sysValues[21] = 2.5;
    dialog = open(new TacLockHzDlgC(1.25, true));
    press(kEsc);
    EXPECT_NE(top(), dialog);
    // Leaving with ESC lets the instrument's own reading stand, and the held 1.25 is lost.
    EXPECT_EQ(fake.sysValues[21], 2.5);
}

TEST_F(StationInputDialogs, SetHzPicture)
{
    open(new TacSetHzDlgC(1.0, true));
    expectPicture("SetHz.frame.txt");
}

// Derives from the dialog fixture for open() and the fake instrument. The tests of the base
// fixture are not run again for it, as they are registered under their own suite.
class HzRepetition : public StationInputDialogs {
protected:
    TacHzTimesMeasDlgC* dialog = nullptr;
    void openAt(double hzGon)
    {
        // The reading must be in place before the dialog is created, because the first angle is
        // counted from the direction at opening.
        fake.sysValues[21] = hzGon * kGon;
        dialog = open(new TacHzTimesMeasDlgC());
    }
    // Turns to the Hz reading (gon), with the measurement event the turn gives.
    void turnTo(double hzGon)
    {
        // The value is changed before the event, since the event is what makes the dialog read it.
        fake.sysValues[21] = hzGon * kGon;
        measurementEvent();
    }
    void hold() { ASSERT_TRUE(pressSoftKey(TacHzTimesMeasDlgC::kSoftkeys, TacHzTimesMeasDlgC::kHoldKey)); }
    void release() { ASSERT_TRUE(pressSoftKey(TacHzTimesMeasDlgC::kSoftkeys, TacHzTimesMeasDlgC::kReleaseKey)); }
};

TEST_F(HzRepetition, SumsTheRepetitionsAndRefusesOneTooFarFromTheMean)
{
    openAt(10.0);
    // HUGE_VAL stands for "no value yet": there is no sum until the telescope has turned.
    EXPECT_EQ(dialog->getAngleSum(), HUGE_VAL);
    turnTo(60.0);
    hold();
    EXPECT_NEAR(dialog->getAngleSum(), 50.0 * kGon, 1e-12);
    // After a hold the sum stands while the telescope goes back.
    turnTo(10.0);
    EXPECT_NEAR(dialog->getAngleSum(), 50.0 * kGon, 1e-12);
    // From here the next turn counts on top of the held sum: 50 + 50.0001 = 100.0001 gon, and over
    // two repetitions the mean is 50.00005 gon.
    release();
    turnTo(60.0001);
    EXPECT_NEAR(dialog->getAngleSum(), 100.0001 * kGon, 1e-12) << "the live sum";
    hold();
    EXPECT_EQ(dialog->getCount(), 2.0);
    EXPECT_NEAR(dialog->getAngleSum(), 100.0001 * kGon, 1e-12);
    EXPECT_NEAR(dialog->getMeanAngle(), 50.00005 * kGon, 1e-12);

    // The third turn 11 arc seconds longer than the mean: refused, sum and count as before.
    release();
    // The second turn was 0.0001 gon longer than the first, about 0.32 arc seconds, and was
    // accepted. The excess here is 11 arc seconds, about 0.0034 gon.
    fake.sysValues[21] = 10.0 * kGon + 50.00005 * kGon + 11.0 * kArcSecond;
    measurementEvent();
    // The key press itself succeeds even though the repetition is refused; the error box and the
    // unchanged count and sum are what tell.
    hold();
    EXPECT_EQ(boxes.shown, std::vector<int>{TacErrorDlgC::kDialogId});
    EXPECT_EQ(dialog->getCount(), 2.0);
    EXPECT_NEAR(dialog->getAngleSum(), 100.0001 * kGon, 1e-12);
    expectPicture("HzRepetition.frame.txt");
}

TEST_F(HzRepetition, ATurnThroughZeroResetAndLeaving)
{
    openAt(390.0);
    turnTo(10.0);
    hold();
    // 10 − 390 = −380 gon, and a full turn of 400 gon added gives 20.
    EXPECT_NEAR(dialog->getAngleSum(), 20.0 * kGon, 1e-12);

    boxes.answers = {0};
    ASSERT_TRUE(pressSoftKey(TacHzTimesMeasDlgC::kSoftkeys, TacHzTimesMeasDlgC::kResetKey));
    EXPECT_EQ(dialog->getCount(), 1.0) << "not confirmed";
    boxes.answers = {1};
    ASSERT_TRUE(pressSoftKey(TacHzTimesMeasDlgC::kSoftkeys, TacHzTimesMeasDlgC::kResetKey));
    EXPECT_EQ(dialog->getCount(), 0.0);
    // After a reset the sum is a real 0.0, unlike the missing value at opening, whereas the mean
    // has no value because there is no repetition to divide by.
    EXPECT_EQ(dialog->getAngleSum(), 0.0);
    EXPECT_EQ(dialog->getMeanAngle(), HUGE_VAL);
    // Both presses of the reset key asked, the declined one too. ESC below asks again, and its
    // answer decides whether the dialog closes.
    EXPECT_EQ(boxes.shown, (std::vector<int>{TACHZ0MsgDlgC::kDialogId, TACHZ0MsgDlgC::kDialogId}));

    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(top(), dialog);
    boxes.answers = {1};
    press(kEsc);
    EXPECT_NE(top(), dialog);
}

// Shortcut 1 keeps its program in status 204 and shortcut 2 in status 229. The chosen key is an
// offset into the programs offered: kFirstKey + 1 is the second, free station, and stores 3; the
// key for no program stores 0.
TEST_F(StationInputDialogs, AHeldShortcutKeyChoosesItsProgramAndOnlyPops)
{
    struct CaseT {
        int shortcut;
        std::int16_t key;
        unsigned short status;
        short stored;
    };
    // The program set offers the missing line (6), free station (3) and stake-out (2) first.
    const CaseT cases[] = {
        {1, ShortcutDlgC::kFirstKey + 1, 204, 3},
        {2, ShortcutDlgC::kFirstKey + 2, 229, 2},
        {2, ShortcutDlgC::kNoProgramKey, 229, 0},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.key);
        // 9 is the number of none of the programs expected here, so a status that still reads 9
        // has not been written.
        fake.statuses[204] = 9;
        fake.statuses[229] = 9;
        auto* dialog = new ShortcutDlgC(c.shortcut);
        dialog->setOpenedByHeldKey(true);
        open(dialog);
        ASSERT_TRUE(pressSoftKey(ShortcutDlgC::kSoftkeys, c.key));
        EXPECT_EQ(fake.statuses[c.status], c.stored);
        EXPECT_EQ(fake.statuses[c.status == 204 ? 229 : 204], 9) << "the other key keeps its program";
        EXPECT_NE(top(), dialog);
        // The dialog alone is popped; the host program that it was opened over goes on running.
        EXPECT_NE(topApplication(), nullptr) << "the program under it stays";
        appsvctest::shutDownRoot();
    }
    auto* dialog = new ShortcutDlgC(1);
    dialog->setOpenedByHeldKey(true);
    open(dialog);
    expectPicture("Shortcut.frame.txt");
    press(kEsc);
    EXPECT_NE(top(), dialog);
    // Status 204 still has the 9 from the last case, which wrote 229 only, so this check would
    // notice a program stored on ESC.
    EXPECT_EQ(fake.statuses[204], 9);
}

} // namespace
