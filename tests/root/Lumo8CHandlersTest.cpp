/*
 * Hands single events (keys, timers, system messages, pool changes, remote and serial events) to
 * the root object and checks the command it gives back, the boxes it shows and the statuses it
 * changes. The fixture puts fake instrument services under the root and catches each box before it
 * is displayed, so a test scripts the answers first, sends the event through handle and then reads
 * the recorded boxes. A returned command is not carried out unless the test executes it. The event
 * queue, the journal, the storage manager, the loaded language and the two box hooks are shared by
 * the whole process, which is why the tests and the fixture put them back.
 */
#include "root/Lumo8C.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/SurveyServices.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSStorageManagerC.h"
#include "programs/stakeout/RemoteStakeoutApplC.h"
#include "root/RootNotices.h"
#include "serialio/TopconSetoutDlgC.h"
#include "shell/ChainTestSupport.h"
#include "shell/EventSource.h"
#include "shell/FakeTeskServices.h"
#include "shell/ShellTestSupport.h"
#include "shell/resources/LanguageManagerC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStringC.h"
#include "system/MenuApplC.h"
#include "system/TacApplC.h"

using namespace shelltest;

namespace {

// The box of the compensator check, a root notice until its own box is built.
constexpr std::int16_t kCompensatorBox = 6030;
constexpr std::int16_t kLevelBox = 2300;
constexpr std::int16_t kMemoryFullBox = 7000;
constexpr std::int16_t kStorageBox = 7090;

// One box as it was shown. Number and ratio are filled for the storage status box and passed on
// from root notices; other message boxes leave them at 0. A root notice has no text.
struct Notice {
    std::int16_t box;
    std::int64_t number;
    double ratio;
    UIStringC text;
};

// The root object over the fake services, with every box it shows (message
// boxes and the notices of programs not built yet) recorded by dialog id and
// answered from a script (0, as ESC would, when nothing is scripted).
class RootHandlers : public ::testing::Test {
protected:
    // The statuses describe an instrument at rest: no measurement running (167), the compensator
    // in range (174), a battery level that raises no box (90) and no remote mode (250). Tests
    // change only what they are about.
    RootHandlers()
    {
        platform::FileSystem::createDirectory(L"\\Internal Memory\\DB");
        platform::FileSystem::createDirectory(L"\\Internal Memory\\Temp");
        services.statuses = {{220, 1}, {40, 0}, {50, 4}, {55, 1}, {32, 50}, {226, 0}, {167, 0},
                             {250, 0}, {90, 5},  {174, 0}};
        services.sysTexts = {{913, ""}, {1249, "807295"}};
        // The journal outlives a single test, so entries of an earlier one would satisfy
        // journalHas.
        journal().clear();
        // Both hooks capture this fixture, so they must be taken out again before it is gone.
        setRootNoticeHook([this](RootNoticeT notice, std::int64_t number, double ratio) {
            const std::int16_t id = notice == RootNoticeT::CompensatorOutOfRange ? kCompensatorBox
                                                                                 : getRootNoticeDialogId(notice);
            return record({id, number, ratio, UIStringC()});
        });
        // Replaces the display of message boxes by recording and returns the scripted answer as
        // the user's. The presenter found here is kept so that the destructor can put it back.
        previousPresenter_ = setSurveyBoxPresenter([this](const SurveyMsgBoxC& box) {
            if (whileShown) {
                // The box is handed what its own loop would take while it is shown.
                whileShown(const_cast<SurveyMsgBoxC&>(box));
            }
            // The storage status shows the lower bound as digits beside the fill ratio's bar.
            const auto* storage = dynamic_cast<const DamFSStsDlgC*>(&box);
            return record({box.getDialogId(), storage != nullptr ? box.getFieldText().toInt() : 0,
                           storage != nullptr ? storage->getFillRatio() : 0.0, box.getFieldText()});
        });
    }
    // The hooks go first, while the members they use are still alive. The singletons follow while
    // the temporary root still exists, so the next test opens its own storage and scans its own
    // languages.
    ~RootHandlers() override
    {
        setSurveyBoxPresenter(previousPresenter_);
        setRootNoticeHook(nullptr);
        FSStorageManagerC::destroy();
        // Dialogs opened here scanned the languages of this test's root.
        LanguageManagerC::destroyInstance();
    }

    // The command the root produced for the event; the test owns it.
    std::unique_ptr<CommandC> handle(EventC&& event)
    {
        CommandC* command = nullptr;
        lumo.handleEvent(&event, &command);
        return std::unique_ptr<CommandC>(command);
    }

    // The ids in the order of showing, so comparing with a list checks the order and the absence
    // of further boxes as well.
    std::vector<std::int16_t> shownNotices() const
    {
        std::vector<std::int16_t> notices;
        for (const Notice& notice : shown) {
            notices.push_back(notice.box);
        }
        return notices;
    }

    // The order of these members matters: the file root and the services are built before the root
    // object that uses them and are destroyed after it.
    TemporaryRoot root;
    FakeTeskServices services;
    Lumo8C lumo;
    std::vector<Notice> shown;
    // Answers by box id. An entry holds for every later showing of that box until the test changes
    // it.
    std::map<std::int16_t, int> answers;
    std::function<void(SurveyMsgBoxC&)> whileShown;

private:
    // Unscripted boxes are answered with 0, so a box nobody expected takes the declining path but
    // still appears in shown.
    int record(const Notice& notice)
    {
        shown.push_back(notice);
        const auto answer = answers.find(notice.box);
        return answer != answers.end() ? answer->second : 0;
    }

    SurveyBoxPresenterT previousPresenter_;
};

// Null and a Nop command are different results. Nop says that the event was consumed, while null
// says that no command came of it, so null does not count here.
bool isNop(const std::unique_ptr<CommandC>& command)
{
    return command != nullptr && command->getType() == CommandC::Nop;
}

// Checks the type before the cast and gives null for no command or another kind. The result is a
// view; the unique_ptr passed in stays the owner.
ApplCmdC* asAppl(const std::unique_ptr<CommandC>& command)
{
    return command != nullptr && command->getType() == CommandC::Appl ? static_cast<ApplCmdC*>(command.get())
                                                                       : nullptr;
}

} // namespace

TEST_F(RootHandlers, EscWhileMeasuringStopsTheMeasurementAndReturnsToTheApplicationBelow)
{
    lumo.callApplication(new TestApplication("below"));
    lumo.callApplication(new TestApplication("top"));
    // Status 167 at 2 is a running distance measurement, and key 14 is ESC.
    services.statuses[167] = 2;
    auto command = handle(KeyEvtC(14, 0xFFFF));
    ASSERT_EQ(services.measDistCalls.size(), 1u);
    EXPECT_EQ(services.measDistCalls[0], std::make_pair(KLV_MEASURE_PRG{0}, true));
    ApplCmdC* back = asAppl(command);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getOperation(), ApplCmdC::Return);
    EXPECT_EQ(back->getManager(), &lumo) << "claimed by the root";
    // Up to here the return has only been asked for. Carrying it out removes and deletes the top
    // application.
    EXPECT_TRUE(back->execute());
    EXPECT_EQ(lumo.applicationCount(), 1);
    EXPECT_TRUE(journalHas("top deleted"));
}

TEST_F(RootHandlers, KeysConsumedByTheProgramAreLeftAloneExceptTheMeasurementStop)
{
    auto* program = new TestApplication("program");
    lumo.callApplication(program);
    auto* dialog = new TestDialog("dialog");
    program->pushDialog(dialog);
    // The dialog answers every event with a Nop of id 77, so the id tells the program's answer
    // from one made by the root, which has id 0.
    dialog->widget.onEvent = [](EventC*) { return new NopCmdC(77); };
    services.statuses[167] = 1;
    // Key 17 would make the root beep if nobody had consumed it, as the test of the program-wide
    // keys shows. Here the program's answer has to come back for all three keys, without a beep.
    for (std::uint32_t key : {14u, 17u, 0u}) {
        auto command = handle(KeyEvtC(key, 0xFFFF));
        ASSERT_NE(command, nullptr) << key;
        EXPECT_EQ(command->getId(), 77) << key;
    }
    EXPECT_EQ(services.measDistCalls.size(), 1u) << "ESC still stops the measurement";
    EXPECT_EQ(services.alarmBeeps, 0);
}

TEST_F(RootHandlers, ProgramWideKeys)
{
    struct Case {
        std::uint32_t key;
        short userFunction;
        bool nop;
        int alarmBeeps;
    };
    // Keys 23 and 24 depend on the function assigned to them, and 23 with function 1 is consumed
    // silently. The other rows do not depend on userFunction. Keys 5 and 15 are left without a
    // command.
    const Case cases[] = {
        {17, 0, true, 1}, {18, 0, true, 1}, {25, 0, true, 1}, {26, 0, true, 1}, {27, 0, true, 1},
        {23, 5, true, 1}, {24, 18, true, 1}, {23, 1, true, 0}, {0, 0, true, 0},
        {5, 0, false, 0}, {15, 0, false, 0},
    };
    for (const Case& c : cases) {
        services.alarmBeeps = 0;
        // Key 23 reads its function from status 204 and key 24 from 229. For the other keys the
        // value written to 229 is of no account.
        services.statuses[c.key == 23 ? 204 : 229] = c.userFunction;
        auto command = handle(KeyEvtC(c.key, 0xFFFF));
        EXPECT_EQ(isNop(command), c.nop) << c.key << "/" << c.userFunction;
        EXPECT_EQ(command == nullptr, !c.nop) << c.key << "/" << c.userFunction;
        EXPECT_EQ(services.alarmBeeps, c.alarmBeeps) << c.key << "/" << c.userFunction;
    }
    EXPECT_TRUE(shown.empty());

    // Function 13 calls the main menu in its settings mode.
    services.statuses[229] = 13;
    auto menuCall = handle(KeyEvtC(24, 0xFFFF));
    ASSERT_NE(menuCall, nullptr);
    EXPECT_EQ(menuCall->getType(), CommandC::Appl);

    // Key 36 shows a box but gives no command, unlike the keys above that end in a Nop.
    auto command = handle(KeyEvtC(36, 0xFFFF));
    EXPECT_EQ(shownNotices(), std::vector<std::int16_t>{6555});
    EXPECT_EQ(command, nullptr);
}

TEST_F(RootHandlers, CompensatorOutOfRangeWhileMeasuringAsksForTheLevel)
{
    // Restarting gives the timer an id. The event is then made by hand with that id, so the test
    // does not wait for the period to pass.
    lumo.getServiceTimer().restart(Lumo8C::kServicePeriodMs);
    const auto serviceTimer = static_cast<std::uint16_t>(lumo.getServiceTimer().getId());
    services.statuses[167] = 2;
    services.statuses[174] = 2;
    // An answer of 1 asks for the level, so its box follows the first one. With 0 the first box
    // stands alone.
    answers[kCompensatorBox] = 1;
    auto command = handle(TimerEvtC(serviceTimer));
    EXPECT_TRUE(isNop(command));
    EXPECT_EQ(shownNotices(), (std::vector<std::int16_t>{kCompensatorBox, kLevelBox}));
    EXPECT_EQ(services.measDistCalls.size(), 1u);
    EXPECT_EQ(services.tempPool[1001].value, 1.0);
    EXPECT_EQ(services.tempPool[1001].unit, static_cast<SPL_UNIT>(3));

    shown.clear();
    answers[kCompensatorBox] = 0;
    handle(TimerEvtC(serviceTimer));
    EXPECT_EQ(shownNotices(), std::vector<std::int16_t>{kCompensatorBox});

    shown.clear();
    // Both conditions are tested one at a time: first the compensator is out but 167 is 1, then
    // 167 is 2 but the compensator is not out.
    services.statuses[167] = 1;
    handle(TimerEvtC(serviceTimer));
    services.statuses[167] = 2;
    services.statuses[174] = 1;
    handle(TimerEvtC(serviceTimer));
    EXPECT_TRUE(shown.empty()) << "only a distance measurement with the compensator out of range";
}

TEST_F(RootHandlers, BatteryBoxOfTheTimerOncePerRunOfTheMessageEveryTime)
{
    lumo.getServiceTimer().restart(Lumo8C::kServicePeriodMs);
    const auto serviceTimer = static_cast<std::uint16_t>(lumo.getServiceTimer().getId());
    // Narrows the event sources first, so that the 255 read afterwards must have been set while
    // the battery box was handled.
    setEventSourceMask(0x01);
    services.statuses[90] = 2;
    // The second timer event finds the level just as low and must stay silent, because this root
    // object has already shown the box for the timer.
    handle(TimerEvtC(serviceTimer));
    handle(TimerEvtC(serviceTimer));
    EXPECT_EQ(shownNotices(), std::vector<std::int16_t>{6210});
    std::uint8_t mask = 0;
    getEventSourceMask(mask);
    EXPECT_EQ(mask, 255) << "every source is listened to again";

    shown.clear();
    // The message comes from the system itself, and the box is shown for it each time, even though
    // the timer has used up its one showing.
    handle(HarlEvtC(2, 0));
    handle(HarlEvtC(2, 0));
    EXPECT_EQ(shownNotices(), (std::vector<std::int16_t>{6210, 6210}));

    // The root remembers that the timer's box was shown, so a new root is needed to see it again.
    // Its box goes to the same hooks and raises the count from 2 to 3.
    Lumo8C fresh;
    // Without an entry the status cannot be read, which must end in the warning rather than pass
    // for a full battery.
    services.statuses.erase(90);
    fresh.checkBattery();
    EXPECT_EQ(shown.size(), 3u) << "an unreadable level counts as 0";
}

TEST_F(RootHandlers, StorageTimerIsRearmedAtTenMinutesAndEveryTimerEndsAtTheRoot)
{
    // Starts with the first, different period, so that finding kStoragePeriodMs afterwards proves
    // the handler set it.
    lumo.getStorageTimer().restart(Lumo8C::kFirstStoragePeriodMs);
    const auto storageTimer = static_cast<std::uint16_t>(lumo.getStorageTimer().getId());
    auto command = handle(TimerEvtC(storageTimer));
    EXPECT_TRUE(isNop(command));
    EXPECT_TRUE(lumo.getStorageTimer().isRunning());
    EXPECT_EQ(lumo.getStorageTimer().getPeriod(), Lumo8C::kStoragePeriodMs);
    EXPECT_TRUE(shown.empty()) << "an empty storage is far below 0.95";

    EXPECT_TRUE(isNop(handle(TimerEvtC(99)))) << "a timer nobody knows is consumed too";
}

TEST_F(RootHandlers, StorageBoxFollowsTheFallingFreeRecordCount)
{
    struct Step {
        std::int32_t freeRecords;
        bool shown;
        std::int64_t lowerBound;
    };
    // The root remembers the last warning, so the rows depend on their order. 400 warns with the
    // bound 100, and 400 again and 300 stay silent in the same band. 90 falls below 100 and warns
    // with 10, once. From 9 on, below 10, every check warns, even with an unchanged count.
    const Step steps[] = {
        {600, false, 0}, {400, true, 100}, {400, false, 0}, {300, false, 0}, {90, true, 10},
        {90, false, 0},  {9, true, 10},    {5, true, 10},   {5, true, 10},
    };
    for (const Step& step : steps) {
        shown.clear();
        lumo.checkFreeSpace(StorageReadingT{false, 0.99f, step.freeRecords});
        ASSERT_EQ(shown.size(), step.shown ? 1u : 0u) << step.freeRecords;
        if (step.shown) {
            EXPECT_EQ(shown[0].box, kStorageBox);
            EXPECT_EQ(shown[0].number, step.lowerBound) << step.freeRecords;
            EXPECT_FLOAT_EQ(static_cast<float>(shown[0].ratio), 0.99f);
        }
    }
}

TEST_F(RootHandlers, FullMemoryShowsItsBoxAndAcknowledgesTheWarning)
{
    // The first field says that the memory is full and takes precedence: the box for full memory
    // comes instead of the storage status, although no free records are left either.
    lumo.checkFreeSpace(StorageReadingT{true, 1.0f, 0});
    EXPECT_EQ(shownNotices(), std::vector<std::int16_t>{kMemoryFullBox});
    lumo.checkFreeSpace(StorageReadingT{true, 1.0f, 0});
    EXPECT_EQ(shown.size(), 2u) << "shown at every check while full";
}

TEST_F(RootHandlers, SystemMessageBoxes)
{
    struct Case {
        std::uint32_t code;
        std::int16_t box;
    };
    // Message code and the box it leads to. None of these gives a command.
    const Case cases[] = {
        {1, 6260}, {3, 6220}, {4, kLevelBox}, {7, 6240}, {8, 6200}, {12, 1570}, {13, 1560}, {18, 6710}, {20, 6770},
    };
    for (const Case& c : cases) {
        shown.clear();
        auto command = handle(HarlEvtC(c.code, 0));
        EXPECT_EQ(shownNotices(), std::vector<std::int16_t>{c.box}) << c.code;
        EXPECT_EQ(command, nullptr) << c.code;
    }
    shown.clear();
    handle(HarlEvtC(8, 0));
    EXPECT_EQ(shown[0].text, UIStringC("8")) << "the service box shows the message code";

    shown.clear();
    // These codes neither show a box nor give a command, whatever their second number.
    for (std::uint32_t code : {9u, 14u, 15u, 24u, 27u, 28u}) {
        EXPECT_EQ(handle(HarlEvtC(code, 1750)), nullptr) << code;
    }
    // Code 5 is consumed without a box, so it gives a Nop where the codes above give null.
    EXPECT_TRUE(isNop(handle(HarlEvtC(5, 0))));
    EXPECT_TRUE(shown.empty());
}

TEST_F(RootHandlers, StickRemovedIsNotToldOverTheDialogsThatTellItThemselves)
{
    auto* menu = new MenuApplC();
    lumo.callApplication(menu);
    // The menu's own main menu holds id 800 while it is open.
    delete menu->popDialog();
    // With any of these dialogs on top, code 18 must not show the box 6710 that it shows
    // otherwise. The popped dialog belongs to the caller and is deleted, so each pass sees its own
    // id alone.
    for (std::int16_t id : {800, 1170, 22006}) {
        menu->pushDialog(new TestDialog("own", id));
        handle(HarlEvtC(18, 0));
        delete menu->popDialog();
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(RootHandlers, ConnectionBoxesSetTheirStatusFromTheAnswer)
{
    // Message 10 writes status 82 and message 11 writes status 83. The values run opposite to the
    // answers: 1 stores 0 and 0 stores 1.
    for (const auto& [code, notice, status] : {std::tuple{10u, std::int16_t{1550}, 82}, std::tuple{11u, std::int16_t{1540}, 83}}) {
        answers[notice] = 1;
        handle(HarlEvtC(code, 0));
        EXPECT_EQ(services.statuses[status], 0) << code;
        answers[notice] = 0;
        handle(HarlEvtC(code, 0));
        EXPECT_EQ(services.statuses[status], 1) << code;
    }
}

TEST_F(RootHandlers, ShutdownEndsTheLoopEvenWhenTheChainAnswered)
{
    auto* program = new TestApplication("program");
    lumo.callApplication(program);
    auto* dialog = new TestDialog("dialog");
    program->pushDialog(dialog);
    dialog->widget.onEvent = [](EventC*) { return new NopCmdC(77); };
    // The shutdown removes all applications, so program and dialog must not be used after this
    // line.
    auto command = handle(HarlEvtC(6, 0));
    EXPECT_TRUE(lumo.isQuit());
    EXPECT_EQ(lumo.applicationCount(), 0);
    ASSERT_TRUE(isNop(command));
    EXPECT_EQ(command->getId(), 0) << "the program's command named what is gone now";
}

TEST_F(RootHandlers, CommandResetAndDataManagerCalls)
{
    auto* program = new TestApplication("program");
    lumo.callApplication(program);
    auto* dialog = new TestDialog("dialog");
    program->pushDialog(dialog);
    dialog->widget.onEvent = [](EventC*) { return new NopCmdC(77); };
    auto command = handle(HarlEvtC(21, 0));
    ASSERT_TRUE(isNop(command));
    EXPECT_EQ(command->getId(), 0) << "the chain's command was replaced";
    // The dialog has to stop answering here; codes 22 and 23 are tested as events the chain leaves
    // to the root.
    dialog->widget.onEvent = nullptr;

    // Both codes call the data manager and differ in the mode it opens in.
    for (const auto& [code, id] : {std::pair{22u, 14590}, std::pair{23u, 14750}}) {
        auto call = handle(HarlEvtC(code, 0));
        ApplCmdC* appl = asAppl(call);
        ASSERT_NE(appl, nullptr) << code;
        EXPECT_EQ(appl->getOperation(), ApplCmdC::Call);
        auto* dam = dynamic_cast<DamApplC*>(appl->getApplication());
        ASSERT_NE(dam, nullptr) << code;
        EXPECT_EQ(dam->getMode(), id);
    }
}

TEST_F(RootHandlers, UsbStickInserted)
{
    // One inserted stick: the message code, the answer to the question about a foreign stick, the
    // result of opening its folder, the free bytes, and then the boxes and the deletion expected.
    struct Case {
        std::uint32_t code;
        int foreignAnswer;
        short folderResult;
        unsigned long freeBytes;
        std::vector<std::int16_t> boxes;
        bool tempFileDeleted;
    };
    constexpr std::int16_t kForeignStick = 6690;
    constexpr std::int16_t kSpaceLeft = 6640;
    constexpr std::int16_t kStickFull = 6650;
    constexpr std::int16_t kFormat = 6700;
    constexpr std::int16_t kForeignUnformatted = 6705;
    // The limit is exact: 1023999 bytes warn and 1024000 do not, while 0 gets the box for a full
    // stick. Code 17 asks first, and an answer of 0 ends the handling with nothing deleted. A
    // folder result of 26 leads to a box about formatting, without looking at the space or
    // deleting anything.
    const Case cases[] = {
        {16, 0, 0, 8000000, {}, true},
        {16, 0, 0, 1023999, {kSpaceLeft}, true},
        {16, 0, 0, 1024000, {}, true},
        {16, 0, 0, 0, {kStickFull}, true},
        {17, 0, 0, 0, {kForeignStick}, false},
        {17, 1, 0, 1000, {kForeignStick, kSpaceLeft}, true},
        {16, 0, 26, 0, {kFormat}, false},
        {17, 1, 26, 0, {kForeignStick, kForeignUnformatted}, false},
    };
    for (const Case& c : cases) {
        // A root that has warned about space does not do so again, as the next test shows, so each
        // row needs its own. The handle helper drives the fixture's root, hence the event and the
        // command are dealt with by hand here.
        Lumo8C fresh;
        shown.clear();
        services.deletedFiles.clear();
        answers[kForeignStick] = c.foreignAnswer;
        // A stick of a foreign format is formatted under the busy indicator.
        answers[kFormat] = 1;
        services.extMemFolderResult = c.folderResult;
        services.usbFreeBytes = c.freeBytes;
        HarlEvtC message(c.code, 0);
        CommandC* command = nullptr;
        fresh.handleEvent(&message, &command);
        delete command;
        EXPECT_EQ(shownNotices(), c.boxes) << c.code << "/" << c.freeBytes;
        // The temporary file is deleted in the rows where the stick is accepted, full or not, and
        // left alone where it was declined or could not be opened.
        EXPECT_EQ(!services.deletedFiles.empty(), c.tempFileDeleted) << c.code << "/" << c.freeBytes;
        if (c.tempFileDeleted) {
            EXPECT_EQ(services.deletedFiles[0], L"\\USB\\data.tmp");
        }
    }
}

TEST_F(RootHandlers, SecondStickAfterASpaceWarningShowsNoFurtherSpaceBox)
{
    services.usbFreeBytes = 5000;
    handle(HarlEvtC(16, 0));
    // Zero bytes would bring the box for a full stick on a new root; here the earlier warning
    // keeps it away.
    services.usbFreeBytes = 0;
    handle(HarlEvtC(16, 0));
    EXPECT_EQ(shownNotices(), std::vector<std::int16_t>{6640});

    Lumo8C fresh;
    // The free bytes are still 0 from above, so without a check of the failed reading this stick
    // would count as full. The count stays at the one box shown before.
    services.usbFreeResult = 26;
    HarlEvtC message(16, 0);
    CommandC* command = nullptr;
    fresh.handleEvent(&message, &command);
    EXPECT_EQ(shown.size(), 1u) << "a stick whose space cannot be read is not called full";
}

TEST_F(RootHandlers, StorageReleasedAndBack)
{
    // Asking for the instance creates and opens the storage, so there is something for code 25 to
    // close.
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    ASSERT_FALSE(manager->isClosed());
    handle(HarlEvtC(25, 0));
    EXPECT_TRUE(manager->isClosed());
    // The system is told that the message was dealt with, once per message. Both directions count.
    EXPECT_EQ(services.harlEventsProcessed, 1);

    handle(HarlEvtC(26, 0));
    EXPECT_FALSE(manager->isClosed());
    EXPECT_EQ(services.harlEventsProcessed, 2);
    EXPECT_TRUE(shown.empty());

    handle(HarlEvtC(26, 0));
    EXPECT_EQ(services.harlEventsProcessed, 3) << "told even when there was nothing to reopen";
}

TEST_F(RootHandlers, InstrumentWidePoolChanges)
{
    // 5 is not accepted as an angle resolution and is set back to 4.
    services.statuses[50] = 5;
    handle(PoolDataEvtC(SPL_STATUS_POOL, 50));
    EXPECT_EQ(services.statuses[50], 4) << "the angle resolution is checked";

    // A change of system value 21 is carried over to 426, and status 122 to 121.
    services.sysValues[21] = 1.25;
    services.statuses[122] = 3;
    handle(PoolDataEvtC(SPL_SYSTEM_POOL, 21));
    EXPECT_EQ(services.sysValues[426], 1.25);
    EXPECT_EQ(services.statuses[121], 3);

    services.statuses[130] = 2;
    services.statuses[161] = 0;
    // Both constants start at 0, so a value found in the wrong one would show. The same pool
    // entry, 58, feeds either of them, and status 161 decides which.
    ASSERT_TRUE(setPrismConstant(0.0, 0.0, -1));
    services.sysValues[58] = -0.03;
    handle(PoolDataEvtC(SPL_SYSTEM_POOL, 58));
    services.statuses[161] = 7;
    services.sysValues[58] = 0.01;
    handle(PoolDataEvtC(SPL_SYSTEM_POOL, 58));
    double prism = 0.0;
    double reflectorless = 0.0;
    ASSERT_TRUE(getPrismConstants(prism, reflectorless, -1));
    // The second change must not have touched this one, which still holds the value from the
    // first.
    EXPECT_NEAR(prism, -0.03, 1e-9);
    EXPECT_NEAR(reflectorless, 0.01, 1e-9) << "a reflectorless mode changes the reflectorless constant";

    for (unsigned short entry : {11, 41, 49, 71, 912, 913, 500}) {
        EXPECT_EQ(handle(PoolDataEvtC(SPL_SYSTEM_POOL, entry)), nullptr) << entry;
    }
}

TEST_F(RootHandlers, SetoutOutputRequests)
{
    // The request is in status 216. A value of 1, or of 2 while 217 is 0, is consumed without
    // opening anything.
    services.statuses[216] = 1;
    EXPECT_TRUE(isNop(handle(PoolDataEvtC(SPL_STATUS_POOL, 216))));
    services.statuses[216] = 2;
    services.statuses[217] = 0;
    EXPECT_TRUE(isNop(handle(PoolDataEvtC(SPL_STATUS_POOL, 216))));

    auto* tac = new TacApplC(2700, 0);
    // Two applications, so that the count of 1 below shows the upper one was closed before the
    // dialog opened over the bottom one.
    lumo.callApplication(tac);
    lumo.callApplication(new TestApplication("program"));
    services.statuses[217] = 1;
    services.statuses[40] = 0;
    services.statuses[41] = 1;
    // The set-out dialog opens with its layout.
    std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
    std::vector<char> package((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(package.empty()) << "english.lay was not built";
    loadLanguageResources(package.data(), static_cast<unsigned long>(package.size()));
    EXPECT_EQ(handle(PoolDataEvtC(SPL_STATUS_POOL, 216)), nullptr);
    EXPECT_EQ(lumo.applicationCount(), 1);
    EXPECT_NE(dynamic_cast<TopconSetoutDlgC*>(tac->topDialog()), nullptr);
    // The dialog is deleted while its layout is still loaded; only then are the resources taken
    // away.
    tac->deleteAllDialogs();
    loadLanguageResources(nullptr, 0);
    // The request is used up: 216 and 217 are cleared so that it is not served twice, and 40 and
    // 41 have changed from 0 and 1 to 2 and 0.
    EXPECT_EQ(services.statuses[40], 2);
    EXPECT_EQ(services.statuses[41], 0);
    EXPECT_EQ(services.statuses[216], 0);
    EXPECT_EQ(services.statuses[217], 0);
}

TEST_F(RootHandlers, MainMenuRequestFromThePool)
{
    lumo.callApplication(new TestApplication("program"));
    // The root only returns the call. The program opened above is still there, as nothing executes
    // the command.
    auto command = handle(PoolDataEvtC(SPL_STATUS_POOL, 215));
    ApplCmdC* call = asAppl(command);
    ASSERT_NE(call, nullptr);
    EXPECT_NE(dynamic_cast<TacApplC*>(call->getApplication()), nullptr);
}

TEST_F(RootHandlers, RemoteEventsStartTheRemoteProgramOrFinishTheTransfer)
{
    auto* tac = new TacApplC(2700, 0);
    lumo.callApplication(tac);
    lumo.callApplication(new TestApplication("program"));
    // Mode 1 with event 5 starts the stakeout, and mode 2 with event 11 ends a transfer. Once the
    // mode is 0, the same event 11 is just consumed.
    services.statuses[250] = 1;
    auto command = handle(RemoteEvtC(5));
    EXPECT_EQ(lumo.applicationCount(), 1) << "back at the bottom first";
    ApplCmdC* call = asAppl(command);
    ASSERT_NE(call, nullptr);
    auto* stakeout = dynamic_cast<RemoteStakeoutApplC*>(call->getApplication());
    ASSERT_NE(stakeout, nullptr);
    EXPECT_EQ(stakeout->getResumeState(), RemoteStakeoutApplC::kCoordinateStakeout);

    services.statuses[250] = 2;
    EXPECT_EQ(handle(RemoteEvtC(11)), nullptr);
    EXPECT_EQ(services.statuses[250], 0) << "the transfer finisher leaves remote mode";

    EXPECT_TRUE(isNop(handle(RemoteEvtC(11))));
    // A serial line that nobody consumed is a transfer command, answered at once.
    services.sent.clear();
    EXPECT_EQ(handle(SerialIOEvtC("APP/CONF/LIST")), nullptr);
    EXPECT_EQ(handle(SerialIOEvtC("APP/1")), nullptr);
    // One reply per line in the order sent: the question mark for the first and @W127 for the
    // second.
    EXPECT_EQ(services.sent, (std::vector<std::string>{"?", "@W127"}));
}

// A remote upload that begins over a data-manager page closes it with the notice of a PC transfer; the PC's
// line that ends the exchange while the notice is shown reaches the notice's own loop, and its remote event
// is handled once the notice has closed.
TEST_F(RootHandlers, ARemoteUploadClosesADataManagerPageWithTheTransferNotice)
{
    // The data manager's page opens with its layout.
    std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
    std::vector<char> package((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(package.empty()) << "english.lay was not built";
    loadLanguageResources(package.data(), static_cast<unsigned long>(package.size()));
    lumo.callApplication(new TacApplC(2700, 0));
    lumo.callApplication(new DamApplC(DamApplC::kMainMode));
    ASSERT_EQ(lumo.applicationCount(), 2) << "the data manager is open";
    services.statuses[250] = 2;
    // The waiting serial line is what getNextEvent turns into the remote event while the notice is
    // shown.
    services.serialLines = {"x"};
    whileShown = [](SurveyMsgBoxC& box) {
        std::unique_ptr<EventC> event(getNextEvent());
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->getType(), EventC::Remote);
        CommandC* command = nullptr;
        // The box receives the event the way its own loop would pass it on. The drop of status 250
        // to 0 checked below shows that it was not lost there.
        box.handleEvent(event.get(), &command);
        delete command;
    };
    EXPECT_EQ(handle(RemoteEvtC(12)), nullptr);
    EXPECT_EQ(shownNotices(), std::vector<std::int16_t>{7046});
    EXPECT_EQ(lumo.applicationCount(), 1) << "back at the bottom";
    EXPECT_EQ(services.statuses[250], 0) << "the exchange's end was handled";

    // With nothing over the bottom program there is nothing to close and nothing to say.
    whileShown = nullptr;
    shown.clear();
    services.statuses[250] = 2;
    EXPECT_EQ(handle(RemoteEvtC(12)), nullptr);
    EXPECT_TRUE(shown.empty());
    // The mode stays at 2: with no page to close, the transfer goes on and nothing ended it.
    EXPECT_EQ(services.statuses[250], 2);
    loadLanguageResources(nullptr, 0);
}

TEST_F(RootHandlers, AShutdownThatABoxReceivedReachesTheMainLoopBeforeQueuedEvents)
{
    // A box that received the shutdown ended and left it pending.
    EventQueueC::getInstance().post(new KeyEvtC(5, 0xFFFF));
    // The key is already queued, so run has to look at the pending shutdown before it takes
    // anything from the queue.
    markShutdownPending();
    EXPECT_EQ(lumo.run(), 0);
    EXPECT_TRUE(lumo.isQuit());
    EXPECT_EQ(lumo.applicationCount(), 0);
    EXPECT_FALSE(isShutdownPending()) << "the root acted on it";
    // The queue is shared, so whatever run left in it would otherwise reach the second half of
    // this test.
    EventQueueC::getInstance().clear();

    EventQueueC::getInstance().post(new HarlEvtC(2, 0));
    EventQueueC::getInstance().post(new ErrorEvtC(3));
    // The two queued messages were posted first, yet the key must be what comes out.
    services.keys = {33};
    std::unique_ptr<EventC> event(getNextEvent());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getType(), EventC::Key) << "other queued messages are dropped";
}

TEST_F(RootHandlers, LanguageChangeLoadsTheSystemLanguage)
{
    std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
    const std::string built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(built.empty()) << "english.lay was not built";
    // The built layout is copied to the system folder under the temporary root, where the change
    // of language has to find it by name.
    ASSERT_TRUE(platform::FileSystem::writeFile(L"\\Internal Memory\\System\\english.lay", built));
    services.systemLanguage = "Klingon";
    // No layout of that name exists, so the current language must keep its empty name.
    handle(HarlEvtC(19, 0));
    EXPECT_STREQ(LanguageManagerC::getInstance()->getCurrentLanguage().name, "") << "an unknown language is ignored";

    services.systemLanguage = "English";
    EXPECT_EQ(handle(HarlEvtC(19, 0)), nullptr);
    EXPECT_STREQ(LanguageManagerC::getInstance()->getCurrentLanguage().name, "English");
    EXPECT_EQ(UIStringC(6210).getLength(), 11u) << "its texts are loaded";
    // Loaded texts belong to the process and not to this fixture, so they are released here for
    // the tests that follow.
    loadLanguageResources(nullptr, 0);
}
