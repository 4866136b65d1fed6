// The two access locks: the lock functions on their state words and PINs, the
// PIN and PUK entries driven by keys and by remote lines, the compensator
// statuses they hold while open, the system messages they swallow, and the
// two lock pages.
#include "instrument/PinLock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "appsvc/RootTestSupport.h"
#include "serialio/TransferProtocol.h"
#include "services/SystemUtility/PinProtection.h"
#include "system/MenuApplC.h"
#include "system/PinDlgC.h"
#include "system/SystemTestSupport.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"

namespace {

using namespace systemtest;

// Ids of stored values. Each lock has its own PIN and its own state word, so blocking or switching
// one must leave the other alone.
constexpr unsigned short kSystemPin = 917;
constexpr unsigned short kSystemState = 916;
constexpr unsigned short kTolerancePin = 1244;
constexpr unsigned short kToleranceState = 1245;

// One lock through its functions, so that one table runs over both.
struct LockFunctionsT {
    // Used in the failure messages alone, to tell which lock a step failed on.
    const char* name;
    unsigned short pin;
    unsigned short state;
    bool (*isOn)();
    bool (*isBlocked)();
    bool (*setOn)(bool);
    bool (*store)(const char*);
    bool (*check)(const char*);
};

// The order must follow the struct: isOn and isBlocked have the same signature, as have store and
// check, so two swapped entries would still compile.
const LockFunctionsT kLocks[] = {
    {"system", kSystemPin, kSystemState, isPinLockOn, isPukNeeded, setPinLockOn, storePinCode, checkPinCode},
    {"tolerance", kTolerancePin, kToleranceState, isTolerancePinLockOn, isTolerancePinBlocked, setTolerancePinLockOn,
     storeTolerancePinCode, checkTolerancePinCode},
};

// The program under the lock dialogs, which keeps the values they report.
class LockHostC : public HostApplC {
public:
    void handleCommand(CommandC** command) override
    {
        // The value is noted before the base class gets the command, because the base takes the
        // pointer by address and may change it. A null command is passed on without a report.
        if (*command != nullptr && (*command)->getType() == CommandC::UserDlg) {
            reports.push_back(static_cast<UserDlgCmdC*>(*command)->getValue());
        }
        HostApplC::handleCommand(command);
    }
    std::vector<std::uint32_t> reports;
};

// Each test starts with the system lock on, no wrong tries counted and the PIN 2468 stored in
// protected form. The dialogs are shown over a host program that notes their reports.
class PinLockTest : public SystemTest<appsvctest::AppsvcFake> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        for (unsigned short id : {173, 178, 188}) {
            // 1, 1 and 0 are the opposite of what a lock dialog sets while it is open, so both the
            // change and the restoring can be seen.
            fake.statuses[id] = id == 188 ? 0 : 1;
        }
        // Must come before protectedPin(), which takes this value as the instrument's part of the
        // protection; a PIN protected under another value would not match.
        fake.sysValues[12] = 4711.0;
        fake.sysValues[kSystemPin] = protectedPin(2468);
        fake.sysValues[kSystemState] = 1.0;
        fake.sysTexts[1249] = "807295";
        fake.puk = "31415926";
        // The protocol choice is kept outside the fixture, and one test selects a framed one;
        // without the reset the later replies would come in its frames.
        resetTransferProtocol();
    }

    LockHostC* openLockHost()
    {
        lockHost = new LockHostC();
        EXPECT_EQ(root().callApplication(lockHost), Orv12C::kDone);
        return lockHost;
    }

    // Shows a new dialog over the host's page in place of the last one (which
    // goes first: two dialogs of one id cannot be open at once); null when it could not be opened.
    template <class DialogT, class... ArgsT>
    DialogT* show(ArgsT... args)
    {
        // The host is called at the first show(), so lockHost is null until then unless a test
        // opened it itself.
        if (lockHost == nullptr) {
            openLockHost();
        }
        // A dialog that popped itself has already left the host's page on top, and then nothing
        // may be popped. Otherwise the old dialog is freed here, and pointers to it from an
        // earlier show() are no longer valid.
        if (topId() != HostDlgC::kDialogId) {
            delete lockHost->popDialog();
        }
        auto* dialog = new DialogT(args...);
        // After a successful push the host owns the dialog; a refused one still belongs to this
        // helper and has to be deleted here.
        if (!lockHost->pushDialog(dialog)) {
            delete dialog;
            return nullptr;
        }
        return dialog;
    }

    // Presses the soft key that carries the function on the shown bar.
    void pressKeyOf(std::int16_t functionId)
    {
        PageWdgC* page = top() != nullptr && top()->getDialogWidget() != nullptr
                             ? top()->getDialogWidget()->getCurrentPage()
                             : nullptr;
        SoftkeysWdgC* bar = page != nullptr ? page->getFirstSoftkeyBar() : nullptr;
        // A failed ASSERT leaves this helper but not the test that called it, so a key that is not
        // on the bar shows up as a failure here and the test runs on without the press.
        ASSERT_NE(bar, nullptr);
        const int key = appsvctest::softKeyOf(*bar, functionId);
        ASSERT_GE(key, 0) << functionId;
        press(kFirstSoftKey + static_cast<std::uint32_t>(key));
    }

    // Types the digits into the focused field and confirms them.
    void type(const std::string& digits)
    {
        for (char digit : digits) {
            // Turns a character into its number, '7' - '0' = 7, so the text may hold nothing but
            // digits.
            press(digitKey(digit - '0'));
        }
        press(kEnter);
    }

    void enterPin(const std::string& digits)
    {
        type(digits);
        pressKeyOf(PinDlgC::kConfirmKey);
    }

    // A remote line goes in as an event, and what it did is read from fake.sent, the state word
    // and the reports.
    int line(const char* text) { return pass(SerialIOEvtC(text)); }
    // The PIN's stored form on the scripted instrument, and how a stored value checks as a PIN.
    double protectedPin(unsigned long pin) { return pin_protection::protect(pin, fake.sysValues[12]); }
    // Compares by matching instead of by number, so the answer also tells whether the PIN is kept
    // in protected or plain form.
    short storedAs(unsigned short id, unsigned long pin) { return fake.matchPinCode(fake.sysValues[id], pin); }
    double state() { return fake.sysValues[kSystemState]; }

    LockHostC* lockHost = nullptr;
};

TEST_F(PinLockTest, LockFunctionsFollowTheStateWordAndThePin)
{
    constexpr bool kPlain = true;
    struct StepT {
        const char* what;
        bool plainBefore;
        double stateBefore;
        std::function<bool(const LockFunctionsT&)> act;
        // The state word joins switch and counter: 0 is off, 1 to 5 is on with one more than the
        // wrong tries so far, 6 is blocked. A wrong PIN therefore takes 1 to 2 and 5 to 6.
        bool answer;
        double stateAfter;
        // The PIN the stored value must match after the step: 2468 where nothing was stored,
        // otherwise the new one with its leading zeros dropped, as 012345 gives 12345.
        unsigned long pinAfter;
        short formAfter;
    };
    // The two answers differ by form, so a step that accepts the right PIN but leaves its plain
    // number in place fails.
    constexpr short kProtected = pin_code::kRight;
    constexpr short kStillPlain = pin_code::kRightInPlainForm;
    // The PIN is 2468 before each step, in its protected form or, as older instruments kept it, its plain number.
    const StepT steps[] = {
        {"the right PIN leaves the state word", false, 3, [](auto& l) { return l.check("2468"); }, true, 3, 2468,
         kProtected},
        {"leading zeros do not count", false, 1, [](auto& l) { return l.check("002468"); }, true, 1, 2468, kProtected},
        {"a wrong PIN counts", false, 1, [](auto& l) { return l.check("2469"); }, false, 2, 2468, kProtected},
        {"the fifth wrong PIN blocks", false, 5, [](auto& l) { return l.check("1"); }, false, 6, 2468, kProtected},
        {"seven digits are wrong", false, 2, [](auto& l) { return l.check("0002468"); }, false, 3, 2468, kProtected},
        {"a letter is wrong", false, 2, [](auto& l) { return l.check("24a8"); }, false, 3, 2468, kProtected},
        {"an empty PIN is wrong", false, 2, [](auto& l) { return l.check(""); }, false, 3, 2468, kProtected},
        {"a lock that is off counts nothing", false, 0, [](auto& l) { return l.check("1"); }, false, 0, 2468,
         kProtected},
        {"a blocked lock counts nothing", false, 6, [](auto& l) { return l.check("2468"); }, true, 6, 2468,
         kProtected},
        {"a plain PIN typed right is stored protected", kPlain, 2, [](auto& l) { return l.check("02468"); }, true, 2,
         2468, kProtected},
        {"a plain PIN typed wrong stays as it was", kPlain, 2, [](auto& l) { return l.check("2469"); }, false, 3, 2468,
         kStillPlain},
        {"a new PIN is stored protected", false, 1, [](auto& l) { return l.store("012345"); }, true, 1, 12345,
         kProtected},
        {"over a plain one too", kPlain, 1, [](auto& l) { return l.store("4711"); }, true, 1, 4711, kProtected},
        {"non-digits among six count as 0", false, 1, [](auto& l) { return l.store("9x9"); }, true, 1, 909,
         kProtected},
        {"seven characters are refused", false, 1, [](auto& l) { return l.store("1234567"); }, false, 1, 2468,
         kProtected},
        {"an empty PIN is refused", false, 1, [](auto& l) { return l.store(""); }, false, 1, 2468, kProtected},
        {"switching on", false, 0, [](auto& l) { return l.setOn(true); }, true, 1, 2468, kProtected},
        {"switching off", false, 4, [](auto& l) { return l.setOn(false); }, true, 0, 2468, kProtected},
    };
    for (const LockFunctionsT& lock : kLocks) {
        for (const StepT& step : steps) {
            // Both values are written anew before each step, so a step does not depend on the one
            // before and the table can be reordered or extended freely.
            fake.sysValues[lock.pin] = step.plainBefore ? 2468.0 : protectedPin(2468);
            fake.sysValues[lock.state] = step.stateBefore;
            EXPECT_EQ(step.act(lock), step.answer) << lock.name << ": " << step.what;
            EXPECT_EQ(fake.sysValues[lock.state], step.stateAfter) << lock.name << ": " << step.what;
            EXPECT_EQ(storedAs(lock.pin, step.pinAfter), step.formAfter) << lock.name << ": " << step.what;
        }
        const struct {
            double state;
            bool on;
            bool blocked;
        } states[] = {{0, false, false}, {1, true, false}, {5, true, false}, {6, false, true}, {257.0, true, false}};
        // 257 is 256 + 1: its low eight bits give 1, so the lock is on. At 6 the lock is blocked
        // and does not count as on; code asking isOn() alone would take it for open.
        for (const auto& s : states) {
            fake.sysValues[lock.state] = s.state;
            EXPECT_EQ(lock.isOn(), s.on) << lock.name << " " << s.state;
            EXPECT_EQ(lock.isBlocked(), s.blocked) << lock.name << " " << s.state << " (the low eight bits count)";
        }
    }
    // Looked up with count(), since reading it with [] would create the entry.
    EXPECT_EQ(fake.sysValues.count(915), 0u) << "the distance meter's addition constant is never touched";

    // The stored value is what the getters give, and it is this instrument's: on another one the same PIN
    // is stored otherwise, and the first instrument's value does not open the second one's lock.
    fake.sysValues[kSystemState] = 1.0;
    ASSERT_TRUE(storePinCode("4711"));
    ASSERT_TRUE(storeTolerancePinCode("4711"));
    const double here = getPinCode();
    EXPECT_EQ(here, fake.sysValues[kSystemPin]);
    EXPECT_EQ(getTolerancePinCode(), fake.sysValues[kTolerancePin]);
    EXPECT_TRUE(pin_protection::isProtected(here)) << here;
    // Another value here stands for another instrument: the same PIN 4711 must now be stored as a
    // different number.
    fake.sysValues[12] = 1234567.0;
    ASSERT_TRUE(storePinCode("4711"));
    EXPECT_NE(getPinCode(), here);
    // Puts the first instrument's stored value into the second; the right PIN must fail, because
    // the value was protected with the other number.
    fake.sysValues[kSystemPin] = here;
    EXPECT_FALSE(checkPinCode("4711"));
    fake.sysValues[12] = 4711.0;

    EXPECT_TRUE(isValidPuk(UIStringC("31415926")));
    EXPECT_FALSE(isValidPuk(UIStringC("3141592")));
    EXPECT_FALSE(isValidPuk(UIStringC("")));
    EXPECT_FALSE(isValidPuk(UIStringC("314159260000000000"))) << "longer than 17 characters";
    EXPECT_EQ(remainingPinAttempts(0), 0);
    // The attempts left are the distance to the blocked state: 6 - 2 = 4. For a lock that is off
    // the answer is 0, not 6.
    EXPECT_EQ(remainingPinAttempts(2), 4);
}

TEST_F(PinLockTest, WrongPinsShowTheAttemptsLeftUntilThePukIsNeeded)
{
    // With 0 the dialog reports its result to the host and stays open; with 1, further down, it
    // closes itself or makes room for the PUK entry.
    ASSERT_TRUE(show<PinDlgC>(0));
    EXPECT_TRUE(fake.accessLocked) << "the services refuse the remote lines while the PIN is asked";
    enterPin("2468");
    ASSERT_EQ(lockHost->reports, std::vector<std::uint32_t>{PinDlgC::kReportCorrect});
    EXPECT_EQ(state(), 1.0);
    EXPECT_FALSE(fake.accessLocked) << "the services serve the remote lines again";

    lockHost->reports.clear();
    ASSERT_TRUE(show<PinDlgC>(0));
    // The state runs from 1 to 6. The first four wrong PINs leave 4, 3, 2 and 1 attempts, each
    // told in a box; the fifth blocks the lock and is reported to the host instead.
    for (int attempt = 0; attempt < 5; ++attempt) {
        enterPin("1111");
    }
    EXPECT_EQ(boxes.shown, std::vector<int>(4, PinEntryInfoDlgC::kDialogId)) << "no box after the fifth";
    ASSERT_EQ(boxes.texts.size(), 4u);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(boxes.texts[n], UIStringC(std::to_string(4 - n).c_str()));
    }
    EXPECT_EQ(lockHost->reports, std::vector<std::uint32_t>{PinDlgC::kReportBlocked});
    EXPECT_TRUE(isPukNeeded());
    EXPECT_TRUE(fake.accessLocked) << "neither the boxes nor the blocked lock open the remote side";

    // From the FNC menu the dialog pops itself, or gives way to the PUK entry.
    fake.sysValues[kSystemState] = 5.0;
    ASSERT_TRUE(show<PinDlgC>(1));
    enterPin("1111");
    ASSERT_EQ(topId(), PukDlgC::kDialogId);
    EXPECT_TRUE(static_cast<PukDlgC*>(top())->getReportMode() != 0) << "it pops itself when done";
    fake.sysValues[kSystemState] = 2.0;
    ASSERT_TRUE(show<PinDlgC>(1));
    enterPin("2468");
    EXPECT_EQ(topId(), HostDlgC::kDialogId);
    // The dialog sets the counter back from 2 to 1 after the right PIN. checkPinCode() alone
    // leaves the state word as it was, as the table of steps shows.
    EXPECT_EQ(state(), 1.0);
}

TEST_F(PinLockTest, KeysThatWouldLeaveTheLockAreRefused)
{
    ASSERT_TRUE(show<PinDlgC>(0));
    for (std::uint32_t key : {kEsc, kUserKey1, std::uint32_t{27}}) {
        // The count is taken anew for each key, so a key that beeps twice or not at all is
        // noticed.
        const int beeps = fake.alarmBeeps;
        EXPECT_EQ(press(key), CommandC::Nop) << key;
        EXPECT_EQ(fake.alarmBeeps, beeps + 1) << key;
        EXPECT_EQ(topId(), PinDlgC::kDialogId) << key;
    }
    EXPECT_TRUE(lockHost->reports.empty());

    PinDlgC* allowed = show<PinDlgC>(0);
    ASSERT_NE(allowed, nullptr);
    // Allowed after the dialog is open and for this dialog alone; the remote side stays locked
    // until ESC is really pressed.
    allowed->setEscapeAllowed(true);
    EXPECT_TRUE(fake.accessLocked);
    press(kEsc);
    EXPECT_EQ(lockHost->reports, std::vector<std::uint32_t>{PinDlgC::kReportEscape});
    EXPECT_FALSE(fake.accessLocked) << "left alone, as the instrument was before";

    lockHost->reports.clear();
    ASSERT_TRUE(show<UgtTolerancePinDlgC>(0));
    EXPECT_EQ(press(46), CommandC::Nop) << "the tolerance PIN entry keeps every key";
    // This entry accepts ESC without setEscapeAllowed(), unlike the system PIN entry above.
    press(kEsc);
    EXPECT_EQ(lockHost->reports, std::vector<std::uint32_t>{PinDlgC::kReportEscape});

    // Both arguments false give the entry for the system lock that reports to the host; both true,
    // used further down, give the one for the tolerance lock that pops itself.
    ASSERT_TRUE(show<PukDlgC>(false, false));
    const int beeps = fake.alarmBeeps;
    for (std::uint32_t key : {kEsc, kUserKey1, std::uint32_t{27}, std::uint32_t{29}}) {
        EXPECT_EQ(press(key), CommandC::Nop) << key;
    }
    EXPECT_EQ(fake.alarmBeeps, beeps) << "the PUK entry keeps them without a beep";
    EXPECT_EQ(topId(), PukDlgC::kDialogId);
}

TEST_F(PinLockTest, RemoteLinesUnlockOrAreRefused)
{
    struct CaseT {
        const char* line;
        double stateBefore;
        const char* reply;
        double stateAfter;
        bool reported;
    };
    // The command has to be in capitals, and what follows the slash is the PIN. A wrong or empty
    // PIN counts, 3 to 4; a line of another form is refused with the same reply but leaves 3. A
    // right PIN sets 3 back to 1, and with the lock off even 9999 is accepted.
    const CaseT cases[] = {
        {"VMGGXA/2468", 3, "?", 1, true},
        {"VMGGXA/2469", 3, "@W127", 4, false},
        {"VMGGXA/", 3, "@W127", 4, false},
        {"vmggxa/2468", 3, "@W127", 3, false},
        {"NKI//ZP50", 3, "@W127", 3, false},
        {"VMGGXA/9999", 0, "?", 0, true},
    };
    for (const CaseT& c : cases) {
        fake.sent.clear();
        fake.sysValues[kSystemState] = c.stateBefore;
        ASSERT_TRUE(show<PinDlgC>(0));
        // Cleared after show(), not before: in the first round lockHost is null until show() has
        // called the host.
        lockHost->reports.clear();
        line(c.line);
        // Comparing the whole list also makes sure that a line is answered exactly once.
        EXPECT_EQ(fake.sent, std::vector<std::string>{c.reply}) << c.line;
        EXPECT_EQ(state(), c.stateAfter) << c.line;
        EXPECT_EQ(lockHost->reports.size(), c.reported ? 1u : 0u) << c.line;
        EXPECT_EQ(fake.accessLocked, !c.reported) << c.line << ": the remote side opens with the lock";
    }

    // The fifth wrong remote PIN blocks the lock: the dialog reports it.
    fake.sysValues[kSystemState] = 5.0;
    ASSERT_TRUE(show<PinDlgC>(0));
    lockHost->reports.clear();
    line("VMGGXA/0");
    EXPECT_EQ(lockHost->reports, std::vector<std::uint32_t>{PinDlgC::kReportBlocked});

    // The PUK entry gives the serial number; framed reply modes refuse in their frames.
    fake.sent.clear();
    ASSERT_TRUE(show<PukDlgC>(false, false));
    line("NKI//ZP50");
    // One trailing blank makes it a different line, and it is refused: the request must match
    // exactly.
    line("NKI//ZP50 ");
    selectCommaChecksumProtocol();
    line("other");
    // The serial number 4711 is filled up with zeros to eight digits. In the framed refusal the
    // check character fits the sum of the bytes before it: 21 + 44 = 65, less 64 is 1, plus 32 is
    // 33, the '!'.
    EXPECT_EQ(fake.sent, (std::vector<std::string>{"12....+00004711 ", "@W127", "\x15,!,"}));
    EXPECT_EQ(topId(), PukDlgC::kDialogId);
}

TEST_F(PinLockTest, APukOpensTheLockOnlyWhenValid)
{
    fake.sysValues[kSystemState] = 6.0;
    ASSERT_TRUE(show<PukDlgC>(false, false));
    EXPECT_EQ(static_cast<PukDlgC*>(top())->getSerialNumber(), 4711.0);
    // The PUK is written straight into the field through the reference, so the confirm key is the
    // one key this test needs.
    static_cast<PukDlgC*>(top())->getPuk() = UIStringC("27182818");
    const int beeps = fake.alarmBeeps;
    pressKeyOf(PukDlgC::kConfirmKey);
    EXPECT_EQ(fake.alarmBeeps, beeps + 1);
    EXPECT_TRUE(lockHost->reports.empty());
    // A wrong PUK is not counted: the lock stays at 6, the dialog stays open and the next try can
    // follow at once.
    EXPECT_EQ(state(), 6.0);

    static_cast<PukDlgC*>(top())->getPuk() = UIStringC("31415926");
    EXPECT_TRUE(fake.accessLocked);
    pressKeyOf(PukDlgC::kConfirmKey);
    EXPECT_EQ(lockHost->reports, std::vector<std::uint32_t>{PukDlgC::kReportValid});
    // The result is 0 and not 1, so after a PUK the lock has to be switched on again before it
    // asks for a PIN.
    EXPECT_EQ(state(), 0.0) << "a valid PUK switches the lock off";
    EXPECT_FALSE(fake.accessLocked);

    // 7 is above the 6 at which counting stops; the valid PUK sets the state word to 0 from there
    // too.
    fake.sysValues[kToleranceState] = 7.0;
    ASSERT_TRUE(show<PukDlgC>(true, true));
    static_cast<PukDlgC*>(top())->getPuk() = UIStringC("31415926");
    pressKeyOf(PukDlgC::kConfirmKey);
    EXPECT_EQ(topId(), HostDlgC::kDialogId) << "popped when done";
    EXPECT_EQ(fake.sysValues[kToleranceState], 0.0);
}

TEST_F(PinLockTest, ALockDialogHoldsTheCompensatorOffAndSwallowsSystemMessages)
{
    fake.statuses[173] = 1;
    fake.statuses[178] = 1;
    fake.statuses[188] = 0;
    ASSERT_TRUE(show<PinDlgC>(0));
    // The saving and restoring belong to the common base class, so the test reads the saved value
    // through it.
    auto* lock = static_cast<CheckBaseDlgC*>(top());
    EXPECT_EQ(fake.statuses[173], 0);
    EXPECT_EQ(fake.statuses[178], 0);
    EXPECT_EQ(fake.statuses[188], 1);
    EXPECT_EQ(lock->getSaved173(), 1);

    // A wrong PIN's box covers the dialog for a while; what was saved stays.
    enterPin("1");
    // If the dialog saved again on coming back from the box, it would save its own 0 and put that
    // back at the end, leaving the compensator status off for good.
    EXPECT_EQ(lock->getSaved173(), 1);
    EXPECT_EQ(fake.statuses[173], 0);

    for (std::uint32_t code : {2u, 18u, 26u}) {
        // Nop means that the message ends at the dialog; passed on, it could put a system box over
        // the lock.
        EXPECT_EQ(pass(HarlEvtC(code, 0)), CommandC::Nop) << code;
    }
    EXPECT_TRUE(boxes.shown.size() == 1u) << "only the attempts box, no system box over the lock";

    // Taking the dialog away has to bring back the three values set at the start, whether or not a
    // PIN was accepted.
    delete lockHost->popDialog();
    EXPECT_EQ(fake.statuses[173], 1);
    EXPECT_EQ(fake.statuses[178], 1);
    EXPECT_EQ(fake.statuses[188], 0);
}

TEST_F(PinLockTest, TheSystemPageSwitchesTheLockAndStoresANewPin)
{
    fake.sysValues[kSystemState] = 0.0;
    ASSERT_TRUE(show<MnuSystemPinDlgC>());
    auto* page = static_cast<MnuSystemPinDlgC*>(top());
    EXPECT_EQ(page->getChoice().getSelectedTextId(), MnuPinDlgC::kOffText);
    press(kRight);
    EXPECT_TRUE(page->isLockOn());
    // Leaves the choice for the PIN field; without it the digits would go to the choice.
    press(kDown);
    type("135790");
    pressKeyOf(1694);
    EXPECT_EQ(state(), 1.0);
    // Both entries are applied by the one key: the lock is on and the new PIN is stored in
    // protected form.
    EXPECT_EQ(storedAs(kSystemPin, 135790), pin_code::kRight);
    EXPECT_EQ(topId(), HostDlgC::kDialogId) << "outside the menu application the page pops itself";

    // Cancelling changes nothing; with no PIN typed the PIN stays.
    ASSERT_TRUE(show<MnuSystemPinDlgC>());
    press(kLeft);
    press(kEsc);
    EXPECT_EQ(state(), 1.0);
    ASSERT_TRUE(show<MnuSystemPinDlgC>());
    // Same change as before ESC, but confirmed: the lock goes off. The empty PIN field is passed
    // over and not stored as an empty PIN.
    press(kLeft);
    pressKeyOf(1694);
    EXPECT_EQ(state(), 0.0);
    EXPECT_EQ(storedAs(kSystemPin, 135790), pin_code::kRight);
}

TEST_F(PinLockTest, TheTolerancePageSwitchesAnOpenLockOnWithTheDefaultPin)
{
    fake.sysValues[kToleranceState] = 0.0;
    fake.sysValues[kTolerancePin] = 0.0;
    ASSERT_TRUE(show<MnuUgtTolerancePinDlgC>());
    auto* page = static_cast<MnuUgtTolerancePinDlgC*>(top());
    EXPECT_EQ(fake.sysValues[kToleranceState], 1.0);
    // Merely opening the page has switched the lock on and stored the default, the 807295 that
    // SetUp puts in text 1249.
    EXPECT_EQ(storedAs(kTolerancePin, 807295), pin_code::kRight);
    EXPECT_EQ(page->getChoice().getSelectedTextId(), MnuPinDlgC::kOnText);
    // The choice shows the lock as on but cannot be changed, so the digits typed next go to the
    // PIN field without a key to move there.
    EXPECT_EQ(page->getChoice().getDisplayState(), LeafAdgC::kInactive);
    type("4242");
    pressKeyOf(1699);
    EXPECT_EQ(storedAs(kTolerancePin, 4242), pin_code::kRight);
    EXPECT_EQ(fake.sysValues[kToleranceState], 1.0);
}

TEST(TransferReplies, FramesGetTheChecksumOfTheirMode)
{
    // The placeholder is replaced in place, so the lines are writable arrays with their own end
    // zero.
    char sum[] = {0x06, ',', kChecksumPlaceholder, ',', 0};
    setChecksumMode(2);
    applyLineChecksum(sum);
    // Mode 2 gives one character: 6 + 44 = 50 for the two bytes before the placeholder, plus 32 is
    // 82, the 'R'.
    EXPECT_STREQ(sum, "\x06,R,");
    char exclusive[] = {'A', 'B', kChecksumPlaceholder, kChecksumPlaceholder, kChecksumPlaceholder, 0};
    setChecksumMode(3);
    applyLineChecksum(exclusive);
    // Mode 3 combines the bytes before the placeholders by exclusive or, 0x41 ^ 0x42 = 3, and
    // writes three decimal digits.
    EXPECT_STREQ(exclusive, "AB003");
    char cut[] = {'A', 'B', kChecksumPlaceholder, 0};
    applyLineChecksum(cut);
    EXPECT_STREQ(cut, "AB0") << "the digits stop at the end of the line";
    char plain[] = {'A', kChecksumPlaceholder, 0};
    setChecksumMode(0);
    applyLineChecksum(plain);
    // In mode 0 the line is left as it is, placeholder included.
    EXPECT_EQ(plain[1], kChecksumPlaceholder);
}

} // namespace
