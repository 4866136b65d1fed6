// The quick functions run by number from the user keys, and the instrument
// toggles behind them: EDM target switch, laser pointer, tracking and units.
#include "FncTestSupport.h"
#include "appsvc/EdmTargetSwitch.h"
#include "instrument/SystemStarts.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobC.h"
#include "programs/measure/CheckTieApplC.h"
#include "system/MenuApplC.h"
#include "system/MnuM1DlgC.h"
#include "ui/adapters/MsgBoxAdgC.h"

using namespace fnctest;

using FncFunctions = FncTest;

// User key 23 takes its function from status 204 and key 24 from status 229. Key 25 gives kFncNone
// although both statuses are set, so a key number is never mapped to a neighbour's status.
TEST_F(FncFunctions, UserKeysReadTheirOwnStatus)
{
    fake.statuses[204] = 3;
    fake.statuses[229] = 11;
    EXPECT_EQ(getUserKeyFunction(23), 3);
    EXPECT_EQ(getUserKeyFunction(24), 11);
    EXPECT_EQ(getUserKeyFunction(25), kFncNone);
    // Once the status is gone, key 24 falls back to kFncNone; the 11 returned before is not
    // remembered.
    fake.statuses.erase(229);
    EXPECT_EQ(getUserKeyFunction(24), kFncNone);
}

// The host does not handle the two user keys, so the presses end at the root. The fixture starts
// status 33 at 40, so reading 0 after key 23 proves that the illumination function really ran
// there. The coding function is not allowed at the root and yields one beep.
TEST_F(FncFunctions, UserKeyOfAProgramWithoutOwnHandlingRunsAtTheRoot)
{
    host = new HostApplC();
    ASSERT_EQ(root().callApplication(host), Orv12C::kDone);
    fake.statuses[204] = kFncIllumination;
    fake.statuses[229] = kFncCoding;
    press(23);
    EXPECT_EQ(fake.statuses[33], 0);
    const int beeps = fake.alarmBeeps;
    press(24);
    EXPECT_EQ(fake.alarmBeeps, beeps + 1) << "the root runs only the functions it allows";
}

// Two ways of doing nothing are kept apart: kFncNothing is silent, while kFncNone beeps once.
// Neither leaves a command, so a caller has to be ready for a pointer that is still null.
TEST_F(FncFunctions, FunctionSeventeenDoesNothingAndEighteenBeeps)
{
    CommandC* command = nullptr;
    runFncFunction(kFncNothing, 107, &command);
    EXPECT_EQ(command, nullptr);
    EXPECT_EQ(fake.alarmBeeps, 0);
    runFncFunction(kFncNone, 107, &command);
    EXPECT_EQ(command, nullptr);
    EXPECT_EQ(fake.alarmBeeps, 1);
}

// The outcome depends on the program as well as on the function: kFncHiddenPoint starts an
// application from program 107 but leaves a Nop from 105, and kFncOffsetMeasure leaves nothing at
// all from program 90.
TEST_F(FncFunctions, FunctionsLeaveTheCommandsOfTheirTable)
{
    struct Case {
        int function;
        int program;
        int commandType; // 0: none
    };
    const Case cases[] = {
        {kFncIllumination, 107, CommandC::Nop},   {kFncLaserPointer, 107, CommandC::Nop},
        {kFncDistanceUnit, 107, CommandC::Nop},   {kFncAngleUnit, 107, CommandC::Nop},
        {kFncTracking, 107, CommandC::Nop},       {kFncHeightTransfer, 107, CommandC::Appl},
        {kFncOffset3D, 107, CommandC::Appl},      {kFncCheckTie, 107, CommandC::Appl},
        {kFncHiddenPoint, 107, CommandC::Appl},   {kFncHiddenPoint, 105, CommandC::Nop},
        {kFncOffsetMeasure, 107, CommandC::Appl}, {kFncOffsetMeasure, 90, 0},
        {kFncPinLock, 107, CommandC::Nop},        {kFncEdmTarget, 107, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "function " << c.function << " program " << c.program);
        // The pointer has to start as null, because kFncEdmTarget and the refused
        // kFncOffsetMeasure leave no command and the next check tells "none" from a command by it.
        CommandC* command = nullptr;
        runFncFunction(c.function, c.program, &command);
        EXPECT_EQ(command != nullptr ? command->getType() : 0, c.commandType);
        // The command belongs to the caller. Deleting null is harmless, so the cases without a
        // command need no branch.
        delete command;
    }
}

// The functions that start something outside the instrument code go through a table the system
// installs. With that table absent they must still answer with a Nop and one beep instead of
// following a null pointer.
TEST_F(FncFunctions, StartsAboveTheProgramsAreRefusedWithoutTheSystemsTable)
{
    const SystemStartsT* installed = systemStarts();
    ASSERT_NE(installed, nullptr) << "the root hands the system's starts in when it is built";
    // The table is shared by the whole process, so it is put back by a destructor. That also
    // covers an ASSERT, which returns from the middle of the test and would otherwise leave later
    // tests without the table.
    struct Restore {
        const SystemStartsT* starts;
        ~Restore() { setSystemStarts(starts); }
    } restore{installed};
    setSystemStarts(nullptr);
    fake.sysValues[916] = 1.0; // the PIN lock armed, so that only the missing dialog refuses it

    for (int function : {kFncHeightTransfer, kFncOffset3D, kFncCoding, kFncHiddenPoint, kFncDeleteLastRecord,
                         kFncCheckTie, kFncMainMenuProgram, kFncExitToMainMenu, kFncPinLock, kFncOffsetMeasure}) {
        SCOPED_TRACE(testing::Message() << "function " << function);
        // Beeps add up over the loop, so each function is measured against the count just before
        // it.
        const int beeps = fake.alarmBeeps;
        CommandC* command = nullptr;
        runFncFunction(function, 107, &command);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->getType(), CommandC::Nop);
        EXPECT_EQ(fake.alarmBeeps, beeps + 1);
        delete command;
    }
}

// This call passes the box itself where the other tests pass a program number; the started
// application then reports 104 as its caller.
TEST_F(FncFunctions, MessageBoxesRunTheirFunctionsAsProgram104)
{
    MsgBoxAdgC box(6420, 2, 2, 2, nullptr);
    CommandC* command = nullptr;
    runFncFunction(kFncCheckTie, &box, &command);
    // A dynamic_cast of null gives null, so a missing command and a command of another type both
    // stop at the next ASSERT.
    auto* call = dynamic_cast<ApplCmdC*>(command);
    ASSERT_NE(call, nullptr);
    auto* checkTie = dynamic_cast<CheckTieApplC*>(call->getApplication());
    ASSERT_NE(checkTie, nullptr);
    EXPECT_EQ(checkTie->getCallerProgram(), 104);
    delete command;
}

// The remembered mode is taken only if it is of the other kind than the current one; otherwise a
// default steps in, 7 in one direction and 0 in the other. From 0 remembering 6 the result is 6,
// but from 0 remembering 1, which is of the same kind, it is 7. The mode being left always goes
// into status 201, ready for the way back.
TEST_F(FncFunctions, TargetSwitchChoosesTheModeOfTheOtherKind)
{
    struct Case {
        short current;
        short remembered;
        short next;
        int notice;
    };
    const Case cases[] = {
        {0, 6, 6, 5930},  {0, 1, 7, 5930},  {10, 9, 9, 5930}, {10, 0, 7, 5930}, {8, 7, 7, 5930},
        {11, 5, 5, 5920}, {11, 7, 0, 5920}, {7, 10, 10, 5920}, {13, 7, 0, 5920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.current << " remembering " << c.remembered);
        fake.statuses[161] = c.current;
        fake.statuses[201] = c.remembered;
        // The boxes pile up across cases, so the list is emptied to show that a switch brings
        // exactly one notice.
        boxes.shown.clear();
        switchEdmTarget(107, true, false);
        EXPECT_EQ(fake.statuses[161], c.next);
        EXPECT_EQ(fake.statuses[201], c.current);
        EXPECT_EQ(boxes.shown, std::vector<int>{c.notice});
    }
}

// The height, the reflector and the mode each have a second slot, and a switch exchanges the two.
// Height 1.6 moves from value 87 to 420 while 0.0 comes back, and reflector 1 in status 130
// changes places with the 5 in 207.
TEST_F(FncFunctions, TargetSwitchRemembersTheTargetHeightAndReflector)
{
    fake.sysValues[87] = 1.6;
    fake.sysValues[420] = 0.0;
    fake.statuses[130] = 1;
    fake.statuses[207] = 5;
    switchEdmTarget(107, false, false);
    EXPECT_EQ(fake.statuses[161], 7);
    EXPECT_DOUBLE_EQ(fake.sysValues[87], 0.0);
    EXPECT_DOUBLE_EQ(fake.sysValues[420], 1.6);
    EXPECT_EQ(fake.statuses[130], 5);
    EXPECT_EQ(fake.statuses[207], 1);
    EXPECT_TRUE(boxes.shown.empty());

    // As the first switch stored what it replaced, a second one restores the starting state
    // exactly.
    switchEdmTarget(107, false, false);
    EXPECT_EQ(fake.statuses[161], 0);
    EXPECT_DOUBLE_EQ(fake.sysValues[87], 1.6);
    EXPECT_DOUBLE_EQ(fake.sysValues[420], 0.0);
    EXPECT_EQ(fake.statuses[130], 1);

    // With the last argument true the height is not exchanged: value 420 holds 0.0 at this point,
    // so an exchange would show as 0.0 in value 87.
    switchEdmTarget(107, false, true);
    EXPECT_DOUBLE_EQ(fake.sysValues[87], 1.6) << "kept";
}

// Both refusals must happen before anything is written. The mode and the remembered mode are
// checked at the end, still 0 and 7, so neither attempt left a half-done exchange.
TEST_F(FncFunctions, TargetSwitchRefusedWhenFixedOrWithoutReflectorless)
{
    fake.fixed = {161};
    switchEdmTarget(107, true, false);
    EXPECT_EQ(boxes.shown, std::vector<int>{6420});
    // The status is released first, so that the second refusal can come only from the missing
    // instrument properties.
    fake.fixed.clear();
    fake.properties.clear();
    switchEdmTarget(107, true, false);
    EXPECT_EQ(boxes.shown, (std::vector<int>{6420, 6090}));
    EXPECT_EQ(fake.statuses[161], 0);
    EXPECT_EQ(fake.statuses[201], 7);
}

TEST_F(FncFunctions, LaserPointerTogglesWithItsNoticesOrTheErrorBox)
{
    EXPECT_TRUE(toggleLaserPointer());
    EXPECT_EQ(fake.statuses[36], 1);
    EXPECT_TRUE(toggleLaserPointer());
    EXPECT_EQ(fake.statuses[36], 0);
    // The pointer is off again here, so this toggle tries to switch it on. The instrument answers
    // 13, and the function returns false with box 1920 instead of a notice.
    fake.refusedWrites = {36};
    EXPECT_FALSE(toggleLaserPointer());
    EXPECT_EQ(boxes.shown, (std::vector<int>{5940, 5950, 1920}));
}

// Modes 0 and 1 both lead to 5, so the way back needs status 211 to know which one it was: with 1
// there mode 5 returns to 1, with 3 it falls to 0. Modes 7 and 9 swap directly. The last six rows
// have no partner and stay as they are.
TEST_F(FncFunctions, TrackingPairsTheStandardAndTrackingModes)
{
    struct Case {
        short mode;
        short standardBefore;
        short next;
        int notice;
    };
    const Case cases[] = {
        {0, 1, 5, 5905}, {1, 0, 5, 5905}, {5, 1, 1, 5910}, {5, 3, 0, 5910}, {7, 0, 9, 5905}, {9, 0, 7, 5910},
        {2, 0, 2, 5900}, {3, 0, 3, 5900}, {4, 0, 4, 5900}, {6, 0, 6, 5900}, {8, 0, 8, 5900}, {10, 0, 10, 5900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        fake.statuses[161] = c.mode;
        fake.statuses[211] = c.standardBefore;
        boxes.shown.clear();
        // The result tells whether the mode changed, which is the case in exactly the rows whose
        // notice is not 5900.
        EXPECT_EQ(toggleTracking(107), c.notice != 5900);
        EXPECT_EQ(fake.statuses[161], c.next);
        EXPECT_EQ(boxes.shown, std::vector<int>{c.notice});
    }
}

// The first toggle goes from 1 to 5 without a job, and must not create one just to hold its
// record.
TEST_F(FncFunctions, TrackingStoresCorrectionsOnlyWhenAJobExists)
{
    fake.statuses[161] = 1;
    toggleTracking(107);
    EXPECT_FALSE(FSStorageManagerC::getInstance()->hasJobs(true)) << "no job is made for the record";

    FSJobC job;
    job.setName("JOB1");
    ASSERT_TRUE(job.store());
    fake.sysTexts[913] = "JOB1";
    // The way back gives 1 although the fixture set status 211 to 0, so the first toggle must have
    // stored the mode it left.
    toggleTracking(107);
    EXPECT_EQ(fake.statuses[161], 1);
    FSFieldbookItemIteratorC cursor;
    // Only corrections records are counted, and one is expected: the toggle made without a job
    // left nothing to be added later.
    cursor.addItemType(FSCorrectionsC::kItemType);
    ASSERT_TRUE(cursor.firstInJob("JOB1", false));
    EXPECT_EQ(cursor.getNumOfEntries(), 1);
}

// The angle unit runs 0, 1, 2, 3 and back to 0. The distance unit jumps from 2 to 7 before it
// returns to 0, so it cannot be stepped by adding one.
TEST_F(FncFunctions, UnitsStepThroughTheirCycles)
{
    const short angles[] = {1, 2, 3, 0};
    for (short expected : angles) {
        fncSwitchAngleUnit();
        EXPECT_EQ(fake.statuses[40], expected);
    }
    const short distances[] = {1, 2, 7, 0};
    for (short expected : distances) {
        fncSwitchDistanceUnit();
        EXPECT_EQ(fake.statuses[41], expected);
    }
    // A fixed unit is not stepped; each attempt shows box 6420 instead, hence the count of two.
    fake.fixed = {40, 41};
    fncSwitchAngleUnit();
    fncSwitchDistanceUnit();
    EXPECT_EQ(fake.statuses[40], 0);
    EXPECT_EQ(fake.statuses[41], 0);
    EXPECT_EQ(boxes.count(6420), 2);
}

TEST_F(FncFunctions, IlluminationAndDataConfirmationToggle)
{
    toggleIllumination();
    EXPECT_EQ(fake.statuses[33], 0);
    // Switching on goes back to a level kept in status 209; with 0 there nothing would light up,
    // and 100 is used.
    fake.statuses[209] = 0;
    toggleIllumination();
    EXPECT_EQ(fake.statuses[33], 100);
    toggleDataConfirm();
    toggleDataConfirm();
    EXPECT_EQ(fake.statuses[44], 0);
    EXPECT_EQ(boxes.shown, (std::vector<int>{5984, 5985}));
}

// On the main menu page there is nothing to leave, so the function beeps without asking. Over
// another program it shows box 5980 first, and a declined question still leaves a Nop rather than
// null.
TEST_F(FncFunctions, ExitIsRefusedOnTheMainMenuPageAndAskedElsewhere)
{
    ASSERT_EQ(root().callApplication(new MenuApplC(0)), Orv12C::kDone);
    ASSERT_NE(dynamic_cast<MnuM1ProDlgC*>(top()), nullptr);
    CommandC* command = nullptr;
    runFncFunction(kFncExitToMainMenu, 0, &command);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);
    EXPECT_EQ(fake.alarmBeeps, 1);
    EXPECT_TRUE(boxes.shown.empty());
    delete command;

    host = new HostApplC();
    ASSERT_EQ(root().callApplication(host), Orv12C::kDone);
    // The earlier command has been deleted, so the pointer is cleared before it is handed in
    // again.
    command = nullptr;
    runFncFunction(kFncExitToMainMenu, 107, &command);
    EXPECT_EQ(boxes.shown, std::vector<int>{5980});
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop) << "declined";
    delete command;
}
