// The traverse dialogs and questions one by one: the tolerances with their
// ranges, their defaults, ESC and the view from the results; the
// configuration; ESC while measuring and the decision dialog; the question
// about an open traverse; the free-storage box; the check-point warning; the
// boxes that ESC does not close.
#include "TraverseProgramSupport.h"

#include "datamgr/JseApplC.h"
#include "datamgr/JseJobSrchDlgC.h"
#include "jobdb/FSTraverseRecords.h"
#include "programs/setup/InitDlgC.h"
#include "programs/traverse/TraCheckPointResultsDlgC.h"
#include "programs/traverse/TraChoiceDialogs.h"
#include "programs/traverse/TraConfigDlgC.h"
#include "programs/traverse/TraMessageBoxes.h"
#include "programs/traverse/TraTolerancesDlgC.h"
#include "programs/traverse/TraverseJob.h"

namespace {

using namespace traversetest;

// Drives the traverse dialogs through key presses and then checks the program's state, the records
// in the job database and the message boxes that came up. Most tests call start() and go on from
// the begin panel; others push a dialog straight onto the host or call a static check without the
// program running. Anything the program looks up has to be in place before the key that needs it:
// points and records stored, the launch mode set, the answers queued in boxes.answers. The fake
// instrument and the box recorder keep what happened, so a test clears them or remembers a count
// before it compares again.
class TraverseDialogs : public TraverseProgramTest {
protected:
    // Uses EXPECT for the begin panel because a gtest ASSERT returns without a value and does not
    // compile in a method that returns a pointer. The callers therefore test the returned dialog
    // for null themselves.
    TraTolerancesDlgC* openTolerancesFromBeginPanel()
    {
        start();
        EXPECT_EQ(topId(), 17000);
        pressSoftKey(InitDlgC::kToleranceKey);
        return dialogAs<TraTolerancesDlgC>();
    }
    // Confirms the focused field, whose value the dialog holds already.
    void confirmOn(std::int16_t fieldId)
    {
        top()->focusFieldById(fieldId);
        confirmField();
    }
};

} // namespace

TEST_F(TraverseDialogs, ToleranceInputsOutsideTheirRangesAreRefused)
{
    TraTolerancesDlgC* dialog = openTolerancesFromBeginPanel();
    ASSERT_NE(dialog, nullptr);
    expectPicture("TraTolerances.frame.txt");
    EXPECT_TRUE(TraTolerancesDlgC::isAngleAccepted(0.0));
    // 10 gon is pi/20 = 0.1570796327, so the typed 0.157079633 lies a trifle above it and must
    // still pass. The upper limit is thus held between this value and 0.1571.
    EXPECT_TRUE(TraTolerancesDlgC::isAngleAccepted(0.157079633)) << "10 gon";
    EXPECT_FALSE(TraTolerancesDlgC::isAngleAccepted(0.1571));
    // Zero is accepted and the smallest step below it is not, so the lower limit belongs to the
    // range.
    EXPECT_FALSE(TraTolerancesDlgC::isAngleAccepted(-1e-9));
    EXPECT_FALSE(TraTolerancesDlgC::isDistanceAccepted(-0.01));
    // Typed into the East field: an accepted value is taken, a refused one replaced by the tolerance.
    struct Case {
        const char* typed;
        double value;
        bool accepted;
    };
    // The rows build on each other, as they share one dialog: after "99" the East tolerance is 99,
    // and "99.001" must leave it at 99. The value of a refused row is not compared.
    const Case cases[] = {{"99", 99.0, true}, {"99.001", 0.0, false}, {"0", 0.0, true}, {"0.03", 0.03, true}};
    for (const Case& c : cases) {
        const double before = dialog->getTolerances().getEastTolerance();
        top()->focusFieldById(17014);
        typeNumber(c.typed);
        const double after = dialog->getTolerances().getEastTolerance();
        EXPECT_NEAR(after, c.accepted ? c.value : before, 1e-12) << c.typed;
        // The field is compared as well as the tolerance, so a refused input may not stay visible
        // in the dialog.
        EXPECT_DOUBLE_EQ(dialog->getDistance(TraTolerancesDlgC::kEast), after) << c.typed;
    }
}

TEST_F(TraverseDialogs, EscapeDropsTheEditsAndConfirmStoresThem)
{
    TraTolerancesDlgC* dialog = openTolerancesFromBeginPanel();
    ASSERT_NE(dialog, nullptr);
    dialog->setDistance(TraTolerancesDlgC::kNorth, 0.02);
    confirmOn(17015);
    press(kEsc);
    EXPECT_EQ(topId(), 17000) << "back on the begin panel";
    EXPECT_TRUE(recordsOf<FSTraToleranceC>().empty()) << "nothing stored";

    dialog = dialogAs<TraTolerancesDlgC>();
    pressSoftKey(InitDlgC::kToleranceKey);
    dialog = dialogAs<TraTolerancesDlgC>();
    ASSERT_NE(dialog, nullptr);
    // "No" shows the tolerances inactive but keeps them.
    dialog->getCheckList().select(1);
    confirmOn(17011);
    EXPECT_FALSE(dialog->getTolerances().isCheckOn());
    // 0.05 also shows that the 0.02 confirmed before ESC did not survive into the reopened dialog.
    EXPECT_DOUBLE_EQ(dialog->getTolerances().getNorthTolerance(), 0.05);
    pressSoftKey(TraTolerancesDlgC::kConfirmKey);
    EXPECT_EQ(topId(), 17000);
    const auto stored = recordsOf<FSTraToleranceC>();
    // The first visit stored nothing, so this single record comes from the confirm key. The ASSERT
    // keeps the index below from reaching into an empty vector.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_FALSE(stored[0].getActive());
    EXPECT_EQ(fake.statuses[318], 0);
}

TEST_F(TraverseDialogs, DefaultsKeyRestoresTheBuiltInTolerances)
{
    TraTolerancesDlgC* dialog = openTolerancesFromBeginPanel();
    ASSERT_NE(dialog, nullptr);
    // Moves the linear tolerance off its default first; otherwise the 0.05 expected below would
    // prove nothing about the key.
    dialog->setDistance(TraTolerancesDlgC::kLinear, 1.5);
    confirmOn(17013);
    pressSoftKey(TraTolerancesDlgC::kDefaultsKey);
    EXPECT_DOUBLE_EQ(dialog->getDistance(TraTolerancesDlgC::kLinear), 0.05);
    // In radians, about 10 seconds of arc.
    EXPECT_DOUBLE_EQ(dialog->getAngle(), 4.8481e-05);
    // Having the defaults back does not clear the modified flag.
    EXPECT_TRUE(dialog->getTolerances().isModified());
}

TEST_F(TraverseDialogs, FromTheResultsTheTolerancesAreOnlyShown)
{
    // The argument true opens the dialog for viewing only. It is pushed onto the host directly,
    // without start(), so no program is there to act on its outcome.
    auto* dialog = new TraTolerancesDlgC(true);
    ASSERT_TRUE(host->pushDialog(dialog));
    // Starts at 0 so that the 2 expected below can only have been written by getKeyState.
    std::uint32_t state = 0;
    dialog->getSoftkeys().getKeyState(TraTolerancesDlgC::kDefaultsKey, state);
    EXPECT_EQ(state, 2u) << "no defaults key";
    expectPicture("TraTolerancesView.frame.txt");
    // Takes the command that ESC produces into the test's hands, to look at its value; the
    // unique_ptr owns it and the cast below only borrows it.
    std::unique_ptr<CommandC> escape = appsvctest::commandOfKey(kEsc);
    auto* outcome = dynamic_cast<UserDlgCmdC*>(escape.get());
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(outcome->getValue(), TraTolerancesDlgC::kBack);
    EXPECT_TRUE(recordsOf<FSTraToleranceC>().empty());
    // The dialog is still on the host after ESC, so the test takes it off and deletes it.
    delete host->popDialog();
}

TEST_F(TraverseDialogs, ConfigurationRefusesAnEmptyNameAndStoresTheChoices)
{
    start();
    pressSoftKey(InitDlgC::kStartKeyId);
    auto* dialog = dialogAs<TraConfigDlgC>();
    ASSERT_NE(dialog, nullptr);
    expectPicture("TraConfig.frame.txt");
    // A name of blanks alone counts as empty: confirming the field puts TRAV_ in its place.
    dialog->getNameText() = UIStringC("   ");
    confirmOn(17031);
    EXPECT_EQ(dialog->getNameText(), UIStringC("TRAV_"));
    dialog->getSetsList().select(9);
    dialog->getSequenceList().select(2);
    pressSoftKey(TraConfigDlgC::kContinueKey);
    EXPECT_EQ(state(), TraverseApplC::kDefineStartStation);
    const auto records = recordsOf<FSTraConfigC>();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].getNumOfSets(), 10) << "index 9 is ten sets";
    // The sequence is stored as its list index, unlike the number of sets, which is the index plus
    // one.
    EXPECT_EQ(records[0].getSecondNumber(), 2);
    // ESC goes back one state at a time, from the start station to the configuration and from
    // there to the begin panel.
    press(kEsc);
    EXPECT_EQ(state(), TraverseApplC::kConfiguration);
    press(kEsc);
    EXPECT_EQ(state(), TraverseApplC::kBeginPanel);
}

TEST_F(TraverseDialogs, EscapeWhileMeasuringAsksAndStepsBack)
{
    addFixedPoint("BS1", 1000.0, 2100.0, 100.5);
    start();
    pressSoftKey(InitDlgC::kStartKeyId);
    pressSoftKey(TraConfigDlgC::kContinueKey);
    definePoint(nullptr, 1.5);
    pressSoftKey(17073);
    definePoint("BS1", 1.6);
    ASSERT_EQ(state(), TraverseApplC::kMeasureBacksight);
    // At the first measurement of a first station ESC goes back to the backsight.
    press(kEsc);
    EXPECT_EQ(state(), TraverseApplC::kDefineBacksight);
    definePoint("BS1", 1.6);
    aim(0.3, kPi / 2.0, 100.0);
    measureAll();
    ASSERT_EQ(state(), TraverseApplC::kMeasureForesight);
    // One measurement is now in the set, so ESC asks for a decision instead of leaving at once as
    // it did before the first one.
    press(kEsc);
    ASSERT_EQ(state(), TraverseApplC::kDecision);
    expectPicture("TraDecision.frame.txt");
    press(kEsc);
    EXPECT_EQ(state(), TraverseApplC::kDecision) << "ESC does nothing here";
    pressSoftKey(TraDecisionDlgC::kStepBackKey);
    EXPECT_EQ(state(), TraverseApplC::kMeasureBacksight) << "the backsight is measured again";
    // Stepping back also invalidates the reading it returns to. Index 0 is the backsight in face
    // I, the first measurement of the set.
    EXPECT_FALSE(program->getProgramData().getStationSets()->getCurrentSet().getMeasurement(0).isValid());
    // Quit asks first; "no" stays.
    aim(0.3, kPi / 2.0, 100.0);
    measureAll();
    press(kEsc);
    boxes.answers = {TraSureToQuitDlgC::kStay};
    pressSoftKey(TraDecisionDlgC::kQuitKey);
    EXPECT_EQ(state(), TraverseApplC::kDecision);
    boxes.answers = {TraSureToQuitDlgC::kQuit};
    pressSoftKey(TraDecisionDlgC::kQuitKey);
    EXPECT_EQ(root().topApplication(), host) << "the program ended";
}

TEST_F(TraverseDialogs, AnOpenTraverseIsContinuedOrReplacedAfterConfirmation)
{
    FSTraStationInfoC station;
    station.setJobName("JOB1");
    station.setApplicationId(89);
    station.setPoint(FSTraStationInfoC::kStation, FSTraPointC("ST1", 1000.0, 2000.0, 100.0, 1.5, ""));
    station.setPoint(FSTraStationInfoC::kBacksight, FSTraPointC("BS1", 1000.0, 2100.0, 100.0, 1.6, ""));
    station.setPoint(FSTraStationInfoC::kForesight, FSTraPointC("ST2", 1150.0, 2000.0, 100.0, 1.7, ""));
    // Stored before the program starts, so that the start key finds an open traverse in the job.
    ASSERT_TRUE(station.store());
    start();
    // A new traverse asked for, not confirmed: the reminder again; then cancel.
    boxes.answers = {TraOpenTraverseReminderMsgC::kNewTraverse, 0, TraOpenTraverseReminderMsgC::kCancel};
    pressSoftKey(InitDlgC::kStartKeyId);
    // The reminder 17300 is answered with a new traverse, the confirmation 17310 with 0, which
    // refuses it, and so the reminder comes a second time and takes the cancel.
    EXPECT_EQ((std::vector<int>{17300, 17310, 17300}), boxes.shown);
    EXPECT_EQ(state(), TraverseApplC::kBeginPanel);
    // Continue: the next station, its point the foresight of the last record.
    boxes.shown.clear();
    boxes.answers = {TraOpenTraverseReminderMsgC::kContinue};
    pressSoftKey(InitDlgC::kStartKeyId);
    ASSERT_EQ(state(), TraverseApplC::kDefineNextStation);
    EXPECT_EQ(dialogAs<TraDefinePointDlgC>()->getPoint().getPointId(), UIStringC("ST2"));
    expectPicture("TraDefineNextStation.frame.txt");
    // ESC there goes back to the last station's main dialog.
    press(kEsc);
    EXPECT_EQ(state(), TraverseApplC::kMain);
    EXPECT_EQ(fake.sysTexts[912], "ST1");
    // Quitting from the main dialog, then a new traverse confirmed: the records go.
    boxes.answers = {TraReDoLastStationDlgC::kQuit};
    press(kEsc);
    // The program has ended but the station record is still in the job, so the start key brings up
    // the reminder again. This time the confirmation is answered with 1.
    start();
    boxes.answers = {TraOpenTraverseReminderMsgC::kNewTraverse, 1};
    pressSoftKey(InitDlgC::kStartKeyId);
    EXPECT_EQ(state(), TraverseApplC::kConfiguration);
    EXPECT_EQ(traverse::countTraverseStations(), 0);
}

TEST_F(TraverseDialogs, LaunchedAtTheNextStationEscapeStays)
{
    // Has to be set before start(). Here ESC has no effect, whereas in the test above, entered
    // from the begin panel, it leads to the main dialog.
    launchMode = TraverseApplC::kAtNextStation;
    start();
    ASSERT_EQ(state(), TraverseApplC::kDefineNextStation);
    press(kEsc);
    EXPECT_EQ(state(), TraverseApplC::kDefineNextStation);
}

TEST_F(TraverseDialogs, AJobWithAResultTakesNoNewTraverse)
{
    FSTraCalcResultC result;
    result.setJobName("JOB1");
    result.setApplicationId(89);
    ASSERT_TRUE(result.store());
    start();
    pressSoftKey(InitDlgC::kStartKeyId);
    EXPECT_EQ(boxes.count(TraCannotUseCurJobMsgC::kDialogId), 1);
    // The job selection was called over the program (its job search page) and the begin panel stays.
    EXPECT_NE(dynamic_cast<JseApplC*>(root().topApplication()), nullptr);
    EXPECT_EQ(topId(), JseJobSrchDlgC::kDialogId);
    // topId() now belongs to the job selection on top, while state() still reports the traverse
    // program beneath it.
    EXPECT_EQ(state(), TraverseApplC::kBeginPanel);
    EXPECT_EQ(fake.sent.size(), 0u) << "a job without station records lists none";
}

TEST_F(TraverseDialogs, LittleFreeStorageAsksAndShowsAtLeastOnePercent)
{
    struct Case {
        double percent;
        int answer;
        bool passes;
        const char* shown;
    };
    // The percentage is cut to a whole number, not rounded, and raised to at least 1: 1.9 and 1.5
    // both show "1", and so does 0.0. Answer 1 goes on, answer 0 stops.
    const Case cases[] = {{0.0, 1, true, "1"}, {1.9, 0, false, "1"}, {1.5, 1, true, "1"}};
    for (const Case& c : cases) {
        boxes.shown.clear();
        boxes.texts.clear();
        boxes.answers = {c.answer};
        EXPECT_EQ(TraverseApplC::checkFreeStorage(c.percent), c.passes) << c.percent;
        ASSERT_EQ(boxes.shown, std::vector<int>{TraFreeMemoryMsgC::kDialogId});
        EXPECT_EQ(boxes.texts[0], UIStringC(c.shown));
    }
    boxes.shown.clear();
    // 2.0 passes without a question, so the limit itself counts as enough.
    EXPECT_TRUE(TraverseApplC::checkFreeStorage(2.0));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TraverseDialogs, CheckPointWarningCountsEastNorthAndAngleOnly)
{
    TraToleranceSettingsC tolerances;
    struct Case {
        double angle;
        double east;
        double north;
        bool warned;
    };
    // Against a limit of 0.05 the sign does not matter: -0.06 warns and -0.049 does not. The angle
    // 1e-4 alone is enough to warn, and unset values (HUGE_VAL) never do.
    const Case cases[] = {{0.0, 0.06, 0.0, true},   {0.0, -0.06, 0.0, true}, {0.0, 0.04, -0.049, false},
                          {1e-4, 0.0, 0.0, true},   {HUGE_VAL, HUGE_VAL, HUGE_VAL, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(TraCheckPointResultsDlgC::isOutOfTolerance(tolerances, c.angle, c.east, c.north), c.warned)
            << c.east;
    }
    // With the check off, even a difference of 1.0 in East and North gives no warning.
    tolerances.setCheckOn(false);
    EXPECT_FALSE(TraCheckPointResultsDlgC::isOutOfTolerance(tolerances, 0.0, 1.0, 1.0));
    // Any height difference: no field of the test takes it.
    FSTraCheckPointResultC record;
    record.setJobName("JOB1");
    record.setApplicationId(89);
    record.setPointId1("CP1");
    record.setValue1(0.0);
    record.setValue2(0.01);
    record.setValue3(0.01);
    record.setValue4(5.0);
    ASSERT_TRUE(record.store());
    // The dialog is given no values and shows those of the stored record, which therefore has to
    // be stored first. East and North at 0.01 stay within tolerance, so the height difference of
    // 5.0 is the only large value.
    auto* dialog = new TraCheckPointResultsDlgC();
    ASSERT_TRUE(host->pushDialog(dialog));
    EXPECT_EQ(boxes.count(17245), 0);
    EXPECT_EQ(dialog->getCheckPointId(), UIStringC("CP1"));
    EXPECT_DOUBLE_EQ(dialog->getHeightDifference(), 5.0);
    delete host->popDialog();
}

TEST_F(TraverseDialogs, GuardedBoxesCannotBeLeftWithEscape)
{
    TraSetTolExceededMsgC guarded(4.8481e-05, 1e-4);
    TraOpenTraverseReminderMsgC reminder;
    TraNoDistMsgC plain;
    const int beeps = fake.alarmBeeps;
    // The casts give the braced list one element type; with three different pointer types it could
    // not be deduced.
    for (MsgBoxAdgC* box : {static_cast<MsgBoxAdgC*>(&guarded), static_cast<MsgBoxAdgC*>(&reminder),
                            static_cast<MsgBoxAdgC*>(&plain)}) {
        for (std::uint32_t key : {kEsc, kDown}) {
            KeyEvtC event(key, KeyEvtC::kNoCharacter);
            // handleEvent may hand back a command, which the test then owns. Deleting the null
            // pointer is harmless when there is none.
            CommandC* command = nullptr;
            box->handleEvent(&event, &command);
            delete command;
        }
    }
    EXPECT_EQ(guarded.getResult(), MsgBoxAdgC::kNoResult);
    EXPECT_EQ(reminder.getResult(), MsgBoxAdgC::kNoResult);
    EXPECT_EQ(plain.getResult(), 0) << "ESC ends the others with 0";
    // Six key events reach the boxes and one beep results, from the down key at the plain box; the
    // guarded ones swallow both keys silently.
    EXPECT_EQ(fake.alarmBeeps, beeps + 1) << "only the plain box beeps at a key it does not take";
}
