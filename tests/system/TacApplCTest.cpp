// The basic survey program as the shell starts it: the start-up steps that
// run once, the PIN and notice dialogs that stop the sequence and what their
// results do, the service reminder's rounds, the program's own keys, and the
// measuring dialog kept while a called program runs.
#include "system/TacApplC.h"

#include <gtest/gtest.h>

#include "TacTestSupport.h"
#include "instrument/FncDlgC.h"
#include "instrument/PinLock.h"
#include "programs/setup/InitDlgC.h"
#include "system/LanguageSelectDlgC.h"
#include "system/PinDlgC.h"

using namespace tactest;

namespace {

// A plain page of no program, kept over the measuring dialog while another program runs.
class KeptPageC : public UserDialogAdgC {
public:
    // The id 700 is how the later tests recognise this page, both in the program's saved slot and
    // back on its stack.
    KeptPageC() : UserDialogAdgC(700, 0) {}
    int open() override { return openOrShowEmpty(*this); }
};

// The lock and language tests put a dialog on the stack by hand and feed its result straight to
// the program. That way each result value can be tried without typing a PIN.
class TacStartup : public TacTest {
protected:
    // Hands a lock dialog's result to the program, as the dialog reports it.
    void report(std::int16_t dialogId, std::uint32_t value)
    {
        // The command is aimed at whatever dialog is on top at this moment, so a test must push
        // the reporting dialog before it calls report().
        auto* result = new UserDlgCmdC(static_cast<std::uint16_t>(dialogId), value);
        result->setTarget(top());
        // handleCommand gets the address of this pointer and may change it, so the code below
        // works with command and no longer with result. A null pointer means that nothing is left
        // to execute.
        CommandC* command = result;
        root().topApplication()->handleCommand(&command);
        if (command != nullptr) {
            command->execute();
        }
        // Deleting a null pointer does nothing, so this line serves both outcomes.
        delete command;
    }
};

TEST_F(TacStartup, TheBottomProgramStartsIntoTheQuickScreenWithoutBoxes)
{
    TacApplC* tac = startBottom();
    EXPECT_EQ(tac->dialogCount(), 1);
    // The cast gives null for a dialog of another type as well as for an empty stack, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<TacQuickDlgC*>(tac->topDialog()), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(notices.empty());
    for (auto step : {TacApplC::kPinChecked, TacApplC::kFirmwareChecked, TacApplC::kClockChecked,
                      TacApplC::kShutdownChecked, TacApplC::kLanguageDone, TacApplC::kLevelShown,
                      TacApplC::kKeySequenceTaken}) {
        // The step is streamed into the message because a failure would otherwise not tell which
        // turn of the loop it came from.
        EXPECT_TRUE(tac->isStepDone(step)) << step;
    }
    EXPECT_EQ(fake.statuses[50], 4) << "the measuring dialog shows angles with four decimals";
}

TEST_F(TacStartup, TheMenuStartedProgramShowsTheBeginPanelAndNoStartupStep)
{
    // The second argument selects the first screen: true opens the begin panel, while the tests
    // below that pass false find the full dialog at once. The object joins the root only at
    // callApplication, after the bottom program is in place beneath it.
    auto* tac = new TacApplC(TacApplC::kMenuStartedId, true);
    startBottom();
    ASSERT_EQ(root().callApplication(tac), Orv12C::kDone);
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
    EXPECT_FALSE(tac->isStepDone(TacApplC::kPinChecked));

    // START completes the missing steps with the defaults and opens the full dialog.
    press(34);
    EXPECT_NE(dynamic_cast<TacDlgC*>(tac->topDialog()), nullptr);
    // The command type tells the two ESC presses apart. Nop means the program handled the key
    // within itself, Appl means that the stack of programs changed.
    EXPECT_EQ(press(kEsc), CommandC::Nop) << "ESC on the full dialog goes back to the begin panel";
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
    EXPECT_EQ(tac->dialogCount(), 1);
    EXPECT_EQ(press(kEsc), CommandC::Appl) << "ESC on the begin panel ends the program";
    EXPECT_EQ(root().applicationCount(), 1);
}

TEST_F(TacStartup, StartupStepsRunOnceButTheStorageErrorEveryStart)
{
    fake.statuses[173] = 1;
    TacApplC* tac = startBottom();
    EXPECT_EQ(tac->dialogCount(), 1);
    // Start-up messages may reach either recorder, so the two counts are added. The second start
    // must leave this sum as it is.
    const auto shownFirst = boxes.shown.size() + notices.size();
    EXPECT_GE(shownFirst, 1u) << "the level dialog at the first start";

    // A called program returns: the bottom program starts again.
    root().callApplication(new TacApplC(TacApplC::kMenuStartedId, true));
    // Returning from the called program is what makes the bottom program start a second time.
    ASSERT_EQ(root().returnApplication(), Orv12C::kDone);
    EXPECT_EQ(boxes.shown.size() + notices.size(), shownFirst) << "no start-up box the second time";
    EXPECT_NE(dynamic_cast<TacQuickDlgC*>(tac->topDialog()), nullptr);
    EXPECT_EQ(tac->dialogCount(), 1) << "the kept quick screen comes back, not a second one";
}

TEST_F(TacStartup, TheSystemPinStopsTheSequenceUntilItIsAnswered)
{
    // The lock has to be on before startBottom(), because the PIN step belongs to the start
    // sequence. The assert makes sure that this pool value really switches it on.
    fake.sysValues[916] = 1.0;
    ASSERT_TRUE(isPinLockOn());
    TacApplC* tac = startBottom();
    EXPECT_EQ(tac->dialogCount(), 1);
    EXPECT_EQ(topId(), PinDlgC::kDialogId);
    EXPECT_FALSE(tac->isStepDone(TacApplC::kPinChecked));
}

TEST_F(TacStartup, ThePinDialogsResultsLeadToThePukAndTheSystemPinPage)
{
    TacApplC* tac = startBottom();
    // popDialog hands the dialog over to the caller, hence the delete. With the quick screen gone,
    // the PIN dialog pushed next is the only one on the stack.
    delete tac->popDialog();
    ASSERT_TRUE(tac->pushDialog(new PinDlgC(0)));

    // The results traced here are 1 for a blocked lock, 3 for a correct entry and 5 for ESC. The
    // next dialog takes the place of the reporting one instead of lying over it, so the count
    // stays at 1.
    report(PinDlgC::kDialogId, 1);
    EXPECT_EQ(topId(), PukDlgC::kDialogId) << "a blocked lock asks for the PUK";
    EXPECT_FALSE(tac->isStepDone(TacApplC::kPinChecked)) << "the PIN step is tried again at the next start";

    report(PukDlgC::kDialogId, 3);
    EXPECT_EQ(topId(), MnuSystemPinDlgC::kDialogId);
    EXPECT_TRUE(tac->isStepDone(TacApplC::kPinChecked));
    EXPECT_EQ(tac->dialogCount(), 1);

    delete tac->popDialog();
    ASSERT_TRUE(tac->pushDialog(new PinDlgC(0)));
    report(PinDlgC::kDialogId, 3);
    EXPECT_EQ(topId(), MnuSystemPinDlgC::kDialogId) << "a correct PIN";

    delete tac->popDialog();
    ASSERT_TRUE(tac->pushDialog(new PinDlgC(0)));
    // The PIN step was marked done further up, so the start that runs again passes it and reaches
    // the quick screen.
    report(PinDlgC::kDialogId, 5);
    EXPECT_NE(dynamic_cast<TacQuickDlgC*>(tac->topDialog()), nullptr) << "left with ESC: the start runs again";
    EXPECT_EQ(tac->dialogCount(), 1);
}

TEST_F(TacStartup, TheLanguageChoiceReportsBackAndTheStartGoesOn)
{
    TacApplC* tac = startBottom();
    delete tac->popDialog();
    ASSERT_TRUE(tac->pushDialog(new LanguageSelectDlgC()));
    report(LanguageSelectDlgC::kDialogId, 0);
    EXPECT_TRUE(tac->isStepDone(TacApplC::kLanguageDone));
    EXPECT_NE(dynamic_cast<TacQuickDlgC*>(tac->topDialog()), nullptr);
    EXPECT_EQ(tac->dialogCount(), 1);
}

TEST_F(TacStartup, TheHardwareNoticeContinuesTheStartWhenClosed)
{
    // The properties are set before the start because the notice comes up during it.
    fake.properties = {14, 16};
    TacApplC* tac = startBottom();
    EXPECT_EQ(topId(), TacApplC::kNoticeDialogId);
    EXPECT_EQ(tac->dialogCount(), 1);

    EXPECT_EQ(press(kFirstSoftKey), CommandC::Nop) << topId();
    EXPECT_NE(dynamic_cast<TacQuickDlgC*>(tac->topDialog()), nullptr) << "closing the notice goes on to the quick screen";
    EXPECT_EQ(tac->dialogCount(), 1);
    EXPECT_TRUE(tac->isStepDone(TacApplC::kNoticeSeen));
}

TEST_F(TacStartup, TheServiceReminderShowsTenTimesThenPausesAMonth)
{
    // Today (the fake's clock) lies after the service date of 2020.
    fake.sysValues[1237] = 0.0;
    // Each reminder shown adds one to value 1237, which goes from 0 to 10 here. The tenth ends the
    // round and the date of the next one is stored in text 1001.
    for (int start = 1; start <= 10; ++start) {
        EXPECT_TRUE(runServiceReminder()) << start;
    }
    EXPECT_EQ(fake.sysValues[1237], 10.0);
    const std::string round = fake.sysTexts[1001];
    EXPECT_EQ(round.size(), 8u) << "the next round is stored as DDMMYYYY";
    EXPECT_FALSE(runServiceReminder()) << "the pause until the next round";
    EXPECT_FALSE(runServiceReminder());

    // A date in the past ends the pause. The first call then shows the reminder and sets the
    // counter from 10 back to 0 without counting itself, and the second call counts 1.
    fake.sysTexts[1001] = "01012000";
    EXPECT_TRUE(runServiceReminder()) << "a month later a new round starts";
    EXPECT_EQ(fake.sysValues[1237], 0.0);
    EXPECT_TRUE(runServiceReminder());
    EXPECT_EQ(fake.sysValues[1237], 1.0);

    // Text 950 holds the service date, now moved past the fake's clock. The call must then neither
    // remind nor count.
    fake.sysTexts[950] = "01012030";
    fake.sysValues[1237] = 0.0;
    EXPECT_FALSE(runServiceReminder()) << "not before the service date";
    EXPECT_EQ(fake.sysValues[1237], 0.0);
}

TEST_F(TacStartup, EscOnTheQuickScreenAsksForTheBottomAndTheScreenStays)
{
    TacApplC* tac = startBottom();
    press(kEsc);
    EXPECT_EQ(root().applicationCount(), 1);
    // Comparing the pointer shows that the same program stayed, not that a new one took its place.
    EXPECT_EQ(root().topApplication(), tac);
    EXPECT_NE(dynamic_cast<TacQuickDlgC*>(tac->topDialog()), nullptr);
}

TEST_F(TacStartup, UserKeyLaserPointerWithoutTheFeatureOnlyBeeps)
{
    TacApplC* tac = startBottom();
    ASSERT_FALSE(tac->hasLaserPointer());
    fake.statuses[204] = 3;
    fake.statuses[36] = 0;
    // The fake's beep counter keeps running, so the test compares against its value just before
    // the key.
    const int alarms = fake.alarmBeeps;
    EXPECT_EQ(press(23), CommandC::Nop);
    EXPECT_EQ(fake.alarmBeeps, alarms + 1);
    EXPECT_EQ(fake.statuses[36], 0);
}

TEST_F(TacStartup, StoppingDropsTheFncMenuAndKeepsTheMeasuringDialog)
{
    TacApplC* tac = startBottom();
    // The pointer is kept to prove that the very same dialog object survives the called program,
    // not a newly built one.
    DialogAdgC* quick = tac->topDialog();
    press(27);
    ASSERT_EQ(topId(), 4000);
    ASSERT_EQ(root().callApplication(new TacApplC(TacApplC::kMenuStartedId, true)), Orv12C::kDone);
    EXPECT_EQ(tac->dialogCount(), 1) << "the FNC menu is gone, the quick screen stays for the shell's return";
    EXPECT_EQ(tac->topDialog(), quick);
    ASSERT_EQ(root().returnApplication(), Orv12C::kDone);
    EXPECT_EQ(tac->topDialog(), quick);
    EXPECT_EQ(tac->dialogCount(), 1);

    // A dialog over the measuring dialog is taken off while another program runs.
    auto* station = new TacApplC(TacApplC::kMenuStartedId, false);
    root().callApplication(station);
    ASSERT_TRUE(station->pushDialog(new KeptPageC()));
    root().callApplication(new TacApplC(TacApplC::kMenuStartedId, true));
    EXPECT_EQ(station->dialogCount(), 1);
    // While the other program runs, the page lies in the saved slot and not on the stack, which
    // drops from 2 dialogs to 1. The return moves it back and empties the slot.
    ASSERT_NE(station->getSavedDialog(), nullptr);
    EXPECT_EQ(station->getSavedDialog()->getId(), 700);
    ASSERT_EQ(root().returnApplication(), Orv12C::kDone);
    EXPECT_EQ(station->topDialog()->getId(), 700) << "and comes back over it";
    EXPECT_EQ(station->getSavedDialog(), nullptr) << "on the stack it is owned there only";
    EXPECT_EQ(station->dialogCount(), 2);
}

TEST_F(TacStartup, AProgramEndingWhileItsDialogIsKeptDeletesItOnce)
{
    auto* tac = new TacApplC(TacApplC::kMenuStartedId, false);
    startBottom();
    ASSERT_EQ(root().callApplication(tac), Orv12C::kDone);
    ASSERT_NE(dynamic_cast<TacDlgC*>(tac->topDialog()), nullptr);
    ASSERT_TRUE(tac->pushDialog(new KeptPageC()));
    root().callApplication(new TacApplC(TacApplC::kMenuStartedId, true));
    // This confirms that the page has left the stack for the saved slot before the programs end,
    // which is the situation where two owners could delete it.
    ASSERT_NE(tac->getSavedDialog(), nullptr);
    // Both programs above the bottom end; the sanitizer catches a second delete.
    ASSERT_EQ(root().returnApplication(), Orv12C::kDone);
    ASSERT_EQ(root().returnApplication(), Orv12C::kDone);
    EXPECT_EQ(root().applicationCount(), 1);
}

} // namespace
