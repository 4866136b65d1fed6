// The FNC menu driven by its soft keys and keys: what each entry does to the
// instrument, which box it shows, whether the menu closes, and which entries
// a calling program is refused.
#include <functional>
#include <memory>
#include <string>

#include "FncTestSupport.h"
#include "appsvc/CodingStateC.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/FncMessageBoxes.h"
#include "instrument/IsdCompensatorC.h"
#include "programs/measure/ChineseOffsetMeasureApplC.h"
#include "programs/setup/HgtApplC.h"
#include "programs/setup/HgtTargetDlgC.h"
#include "system/PinDlgC.h"
#include "transfer/CodingApplC.h"
#include "ui/widgets/DialogWdgC.h"

using namespace fnctest;

namespace {

// One row of the table below: the soft key to press, the state to press it in, and what must
// follow.
struct EntryCase {
    const char* name;
    // The function id of the soft key, not its place on the bar.
    std::int16_t key;
    int page;
    // The id of the calling program, on which some refusals depend: 105 is refused the height
    // transfer and 89 the 3D offset.
    int caller;
    // Changes the instrument before the menu opens; left empty when the fixture's state will do.
    std::function<void(FncInstrument&)> prepare;
    // The boxes shown, in order.
    std::vector<int> boxes;
    // True when the menu must no longer be the top dialog after the key.
    bool closes;
    std::function<void(FncInstrument&)> check;
};

} // namespace

using FncMenu = FncTest;

TEST_F(FncMenu, EntriesActAndCloseAsTheirTableSays)
{
    // Two rows for one key start from opposite states, for example illumination 0 going back to
    // 60. The exit row queues no answer, and the box then counts as declined, so the menu stays.
    const std::vector<EntryCase> cases = {
        {"target to reflectorless", 4002, 0, 107, nullptr, {5930}, true,
         [](FncInstrument& f) { EXPECT_EQ(f.statuses[161], 7); }},
        {"illumination off", 4003, 0, 107, nullptr, {}, true,
         [](FncInstrument& f) { EXPECT_EQ(f.statuses[33], 0); }},
        {"illumination back to the last level", 4003, 0, 107, [](FncInstrument& f) { f.statuses[33] = 0; }, {},
         true, [](FncInstrument& f) { EXPECT_EQ(f.statuses[33], 60); }},
        {"laser pointer on", 4005, 0, 107, nullptr, {5940}, true,
         [](FncInstrument& f) { EXPECT_EQ(f.statuses[36], 1); }},
        {"laser pointer off", 4005, 0, 107, [](FncInstrument& f) { f.statuses[36] = 1; }, {5950}, true,
         [](FncInstrument& f) { EXPECT_EQ(f.statuses[36], 0); }},
        {"store without changes", 4009, 0, 107, nullptr, {}, true, nullptr},
        {"height transfer refused for free station", 4006, 1, 105, nullptr, {5170}, true, nullptr},
        {"3D offset refused for the traverse", 4007, 1, 89, nullptr, {5430}, true, nullptr},
        {"tracking on", 4014, 1, 107, [](FncInstrument& f) { f.statuses[161] = 1; }, {5905}, true,
         [](FncInstrument& f) {
             EXPECT_EQ(f.statuses[161], 5);
             EXPECT_EQ(f.statuses[211], 1);
         }},
        {"tracking warns for a fine mode", 4014, 1, 107, [](FncInstrument& f) { f.statuses[161] = 2; }, {5900},
         true, [](FncInstrument& f) { EXPECT_EQ(f.statuses[161], 2); }},
        {"data confirmation on", 4037, 2, 107, nullptr, {5984}, true,
         [](FncInstrument& f) { EXPECT_EQ(f.statuses[44], 1); }},
        {"data confirmation off", 4037, 2, 107, [](FncInstrument& f) { f.statuses[44] = 1; }, {5985}, true,
         [](FncInstrument& f) { EXPECT_EQ(f.statuses[44], 0); }},
        {"exit asked and declined", 4017, 2, 107, nullptr, {5980}, false, nullptr},
    };
    for (const EntryCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Each row gets a fresh fixture. The test framework also calls SetUp before the first row
        // and TearDown after the last, so both have to bear running twice in a row.
        SetUp();
        if (entry.prepare) {
            // Has to come before openMenu, so that the menu opens on the prepared state.
            entry.prepare(fake);
        }
        openMenu(107, entry.caller);
        showPage(entry.page);
        // Read after the menu is open, so beeps made while opening or turning pages do not count.
        const int beeps = fake.alarmBeeps;
        pressFunction(entry.key);
        EXPECT_EQ(boxes.shown, entry.boxes);
        EXPECT_EQ(topId() != FncDlgC::kDialogId, entry.closes);
        // Even the entries refused with a box do so without an alarm beep, unlike the silent
        // refusals of RefusedEntriesBeepAndKeepTheMenu.
        EXPECT_EQ(fake.alarmBeeps, beeps);
        // No entry of this table starts a program, so the host must still be on top.
        EXPECT_EQ(root().topApplication(), host);
        if (entry.check) {
            entry.check(fake);
        }
        // Emptied by hand, so that the next row compares its own boxes and not a growing list.
        boxes.shown.clear();
        TearDown();
    }
}

TEST_F(FncMenu, HeightTransferRunsOverTheCaller)
{
    openMenu(107, 107);
    showPage(1);
    pressFunction(4006);
    EXPECT_TRUE(boxes.shown.empty());
    auto* program = dynamic_cast<HgtApplC*>(root().topApplication());
    ASSERT_NE(program, nullptr);
    // The start mode tells the program that it was called from this menu.
    EXPECT_EQ(program->getStartMode(), HgtApplC::kFromFncMenu);
    EXPECT_EQ(topId(), HgtTargetDlgC::kDialogId);
}

TEST_F(FncMenu, RefusedEntriesBeepAndKeepTheMenu)
{
    // A row needs no boxes and no check of its own, because the outcome is the same for the whole
    // table: a beep, no box, the menu still open and no status changed.
    struct RefusedCase {
        const char* name;
        std::int16_t key;
        int page;
        int caller;
        std::function<void(FncInstrument&)> prepare;
    };
    const std::vector<RefusedCase> cases = {
        {"target switch without reflectorless EDM", 4002, 0, 107, [](FncInstrument& f) { f.properties.clear(); }},
        {"target switch while restricted", 4002, 0, 107, [](FncInstrument& f) { f.statuses[39] = 1; }},
        {"target switch from the hidden point", 4002, 0, 98, nullptr},
        {"laser pointer without one", 4005, 0, 107, [](FncInstrument& f) { f.statuses[110] = 1; }},
        {"laser pointer while restricted", 4005, 0, 107, [](FncInstrument& f) { f.statuses[39] = 1; }},
        {"hidden point from itself", 4012, 1, 98, nullptr},
        {"tracking from the hidden point", 4014, 1, 98, nullptr},
        {"PIN lock not armed", 4018, 2, 107, nullptr},
    };
    for (const RefusedCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        SetUp();
        if (entry.prepare) {
            entry.prepare(fake);
        }
        openMenu(107, entry.caller);
        showPage(entry.page);
        // A copy of the whole status map, taken with the menu open, so that a change to any status
        // by the refused key shows up.
        const auto statuses = fake.statuses;
        const int beeps = fake.alarmBeeps;
        pressFunction(entry.key);
        // At least one beep is asked for, so a key that beeps more than once passes as well.
        EXPECT_GE(fake.alarmBeeps, beeps + 1);
        EXPECT_EQ(topId(), FncDlgC::kDialogId);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(fake.statuses, statuses);
        TearDown();
    }
}

TEST_F(FncMenu, UnavailableEntriesAreShownInactive)
{
    fake.properties.clear();
    fake.statuses[110] = 1;
    // Caller 98 is the hidden point program, which rules out its own entry and tracking. The
    // cleared properties and status 110 rule out the target switch and the laser pointer.
    FncDlgC* menu = openMenu(98, 98);
    std::uint32_t state = 0;
    for (std::int16_t key : {4002, 4005, 4012, 4014}) {
        // The return value 1 says that the key was found; its state comes back through the
        // reference.
        ASSERT_EQ(menu->getSoftkeys().getKeyState(key, state), 1);
        EXPECT_EQ(state, 1u) << key;
    }
    for (std::int16_t line : {4020, 4023, 4028, 4030, 4034}) {
        EXPECT_EQ(menu->findLine(line)->getDisplayState(), 1u) << line;
    }
    // An entry that none of these conditions concerns keeps state 0, so the menu does not simply
    // turn everything off.
    EXPECT_EQ(menu->findLine(4021)->getDisplayState(), 0u);
}

TEST_F(FncMenu, PropertyTwoHundredHidesTrackingAndTheSettingsEntry)
{
    // Property 200 joins 0 and 17. The entries it affects get state 2, hidden, and not the 1 of an
    // inactive entry.
    fake.properties = {0, 17, 200};
    FncDlgC* menu = openMenu();
    std::uint32_t state = 0;
    for (std::int16_t key : {4014, 4016}) {
        ASSERT_EQ(menu->getSoftkeys().getKeyState(key, state), 1);
        EXPECT_EQ(state, 2u) << key;
    }
    EXPECT_EQ(menu->findLine(4030)->getDisplayState(), 2u);
    EXPECT_EQ(menu->findLine(4032)->getDisplayState(), 2u);
}

TEST_F(FncMenu, NumberedLinesActAsTheirKeys)
{
    openMenu();
    // Digit 1 (UI key 2) picks line 1, digits 0 and 8 line 17: the illumination
    // is line 2, the data confirmation line 17.
    press(3);
    EXPECT_EQ(fake.statuses[33], 0);
    EXPECT_NE(topId(), FncDlgC::kDialogId);

    // The first line closed the menu, so it is opened again. Key numbers are one above their
    // digits: 1 and 9 are the digits 0 and 8.
    openMenu();
    press(1);
    press(9);
    EXPECT_EQ(fake.statuses[44], 1);
    EXPECT_EQ(boxes.shown, std::vector<int>{5984});
}

TEST_F(FncMenu, ArrowsMoveAlongTheLinesFromPageToPageAndEnterRunsTheFocusedLine)
{
    openMenu();
    // Gives -1 when no field has the focus or the field has no adapter, so a lost focus fails the
    // comparison instead of crashing.
    const auto focused = [&] {
        LeafWdgC* field = menu()->getDialogWidget()->getCurrentPage()->getFocusedField();
        return field != nullptr && field->getAdapter() != nullptr ? field->getAdapter()->getId() : -1;
    };
    // Up from the first field wraps to the last line of the last page, down comes back.
    press(19);
    EXPECT_EQ(menu()->getDialogWidget()->getPageIndex(), 3);
    EXPECT_EQ(focused(), 4038);
    press(20);
    EXPECT_EQ(menu()->getDialogWidget()->getPageIndex(), 0);
    EXPECT_EQ(focused(), 4011);
    // ENTER on a unit list runs nothing; it moves on to the next field.
    press(15);
    EXPECT_EQ(topId(), FncDlgC::kDialogId);
    EXPECT_EQ(focused(), 4010);

    std::vector<int> walked;
    while (focused() != 4035 && walked.size() < 20) {
        press(20);
        walked.push_back(focused());
    }
    // Over all four pages; the PIN lock, not armed, is passed over.
    EXPECT_EQ(walked, (std::vector<int>{1201, 4020, 4021, 4022, 4023, 4024, 4025, 4026, 4027, 4028, 4029, 4030,
                                        4031, 4032, 4033, 4035}));
    EXPECT_EQ(menu()->getDialogWidget()->getPageIndex(), 3);
    // ENTER on line 16 starts the offset program over the caller.
    press(15);
    EXPECT_NE(dynamic_cast<ChineseOffsetMeasureApplC*>(root().topApplication()), nullptr);
}

TEST_F(FncMenu, CompensatorEntryPushesItsPage)
{
    openMenu();
    pressFunction(4039);
    EXPECT_EQ(topId(), IsdCompensatorC::kDialogId);
}

TEST_F(FncMenu, PinEntryReplacesTheMenuWhenTheLockIsArmed)
{
    // Arms the lock. Without this value the same key is refused, as the row for the PIN lock in
    // the table of refusals shows.
    fake.sysValues[916] = 3.0;
    openMenu();
    pressFunction(4018);
    EXPECT_EQ(topId(), PinDlgC::kDialogId);
    // The two are the host's own dialog and the PIN dialog; with the menu still underneath there
    // would be three.
    EXPECT_EQ(host->dialogCount(), 2) << "the PIN dialog took the menu's place";
}

TEST_F(FncMenu, EdmSettingsEntryCallsTheEdmSettingsProgram)
{
    openMenu();
    pressFunction(4040);
    EXPECT_NE(dynamic_cast<EdmSetupApplC*>(root().topApplication()), nullptr);
}

TEST_F(FncMenu, CodingCallsTheCodingProgramForThisProgram)
{
    openMenu(107, 107);
    showPage(1);
    SoftkeysWdgC* bar = pageBar();
    ASSERT_NE(bar, nullptr);
    // commandOf hands over the command without running it, so the test owns it and can inspect it
    // before calling execute.
    std::unique_ptr<CommandC> command;
    // The break below leaves just the inner loop; the outer one stops because the command is no
    // longer null.
    for (int level = 0; level < SoftkeysWdgC::kLevels && command == nullptr; ++level) {
        for (int key = 0; key < SoftkeysWdgC::kKeys; ++key) {
            if (bar->getSlot(level, key).functionId == 4008) {
                // A key acts on the level being shown, so the level has to be set before the key
                // is sent.
                bar->setLevel(level);
                command.reset(commandOf(kFirstSoftKey + static_cast<std::uint32_t>(key)));
                break;
            }
        }
    }
    // The cast also gives null when no slot held function 4008, so the assertion covers a missing
    // key too.
    const auto* call = dynamic_cast<const ApplCmdC*>(command.get());
    ASSERT_NE(call, nullptr) << "the coding key calls a program";
    EXPECT_EQ(call->getOperation(), ApplCmdC::Call);
    const auto* coding = dynamic_cast<const CodingApplC*>(call->getApplication());
    ASSERT_NE(coding, nullptr);
    EXPECT_EQ(coding->getMode(), 1);
    // The coding state is filled in when the key is handled, before the command has been executed.
    EXPECT_EQ(CodingStateC::getInstance()->getProgramId(), 107);
    EXPECT_EQ(CodingStateC::getInstance()->getApplicationFlag(), 1);

    // The code selection opens over the calling program; ESC leads back to it.
    command->execute();
    ASSERT_NE(root().topApplication(), host);
    EXPECT_EQ(root().topApplication()->topDialog()->getId(), CseSelectDlgC::kDialogId);
    press(kEsc);
    EXPECT_EQ(root().topApplication(), host);
}

TEST_F(FncMenu, ExitConfirmedReturnsToTheBottomProgram)
{
    openMenu();
    showPage(2);
    // The answer must be waiting before the key is sent, because the question is asked while the
    // key is handled.
    boxes.answers = {1};
    SoftkeysWdgC* bar = pageBar();
    ASSERT_NE(bar, nullptr);
    bar->setLevel(3);
    // The command is taken and not executed, so the return to the bottom program is inspected
    // without taking place.
    CommandC* command = commandOf(kFirstSoftKey + 2);
    auto* back = dynamic_cast<ApplCmdC*>(command);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getOperation(), ApplCmdC::ReturnToBottom);
    // A return to the bottom names no program of its own.
    EXPECT_EQ(back->getApplication(), nullptr);
    // Since the command was not run, the test still owns it and has to delete it.
    delete command;
}

TEST_F(FncMenu, UserAndFncKeysAreRefused)
{
    openMenu();
    for (std::uint32_t key : {23u, 24u, 27u}) {
        const int beeps = fake.alarmBeeps;
        // Nop says that the key was dealt with and leads to no further action; the single beep is
        // the whole effect.
        EXPECT_EQ(press(key), CommandC::Nop);
        EXPECT_EQ(fake.alarmBeeps, beeps + 1);
        EXPECT_EQ(topId(), FncDlgC::kDialogId);
    }
}

TEST_F(FncMenu, LevelWrapsAtBothEnds)
{
    openMenu();
    // Set with the menu already open, so the key must start from the instrument's current level.
    // From 95 a step up gives 0 and does not stop at 100.
    fake.statuses[32] = 95;
    press(kRight);
    EXPECT_EQ(fake.statuses[32], 0);
    fake.statuses[32] = 5;
    press(kLeft);
    // From 5 a step down gives 100 and does not stop at 0.
    EXPECT_EQ(fake.statuses[32], 100);
    EXPECT_EQ(menu()->getLevelText().getLength(), 4);
}

TEST_F(FncMenu, FixedStatusesShowTheFixedNoticeAndStayUnchanged)
{
    fake.fixed = {32, 40};
    openMenu();
    press(kRight);
    EXPECT_EQ(fake.statuses[32], 50);
    EXPECT_EQ(menu()->getPendingAngleUnit(), 0);
    // One press of the right arrow acts on the level and on the focused angle list together, so it
    // runs into both fixed statuses.
    EXPECT_EQ(boxes.count(6420), 2) << "the level and the angle unit";
}

TEST_F(FncMenu, AngleUnitChosenThenEscAsksAndStoresNothing)
{
    openMenu();
    // The angle list is focused first: right steps gon -> degrees.
    press(kRight);
    EXPECT_EQ(menu()->getPendingAngleUnit(), 1);
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.shown.back(), 6570);
    EXPECT_EQ(topId(), FncDlgC::kDialogId) << "NO keeps the menu with the choice pending";
    EXPECT_EQ(menu()->getPendingAngleUnit(), 1);
    boxes.answers = {1};
    press(kEsc);
    EXPECT_NE(topId(), FncDlgC::kDialogId);
    // Leaving with YES drops the pending degrees, so the instrument keeps its old unit 0.
    EXPECT_EQ(fake.statuses[40], 0);
}

TEST_F(FncMenu, AngleUnitChosenThenStoreSavesIt)
{
    openMenu();
    press(kRight);
    pressFunction(4009);
    // The notice appears because a choice was pending; the same key without changes shows no box,
    // as the first table checks.
    EXPECT_EQ(boxes.shown, std::vector<int>{6560});
    EXPECT_EQ(fake.statuses[40], 1);
    EXPECT_NE(topId(), FncDlgC::kDialogId);
}

TEST_F(FncMenu, LevelPlummetResultDecidesWhetherTheMenuStays)
{
    openMenu();
    // The answer of the box decides: 0 keeps the menu open, so the same key can be pressed again
    // for the answer 1, which closes it.
    boxes.answers = {0};
    pressFunction(4004);
    EXPECT_EQ(topId(), FncDlgC::kDialogId);
    boxes.answers = {1};
    pressFunction(4004);
    EXPECT_NE(topId(), FncDlgC::kDialogId);
}
