// Message boxes run modally: result keys, ESC, auto-close, serial lines,
// which commands the loop executes, and the system boxes that messages open
// over a box, the USB stick checks and the shutdown notice among them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "../widgets/FrameworkTestSupport.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "root/Lumo8C.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventSource.h"
#include "shell/Orv12C.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/LeafEdAdgC.h"
#include "ui/adapters/MsgBoxAdgC.h"
#include "ui/editors/EdCmdC.h"

using namespace uitest;

namespace {

// The tests queue keys, serial lines or fake instrument messages before calling doModal(), so the
// modal loop finds its input waiting and returns by itself. The fixture replaces the presenter of
// system boxes with a recorder, so a box that a message opens over another one appears as a dialog
// id in a list and gets a prepared answer. Small subclasses of the field, command, box and dialog
// classes count what reaches them. Where only the reaction to one event matters, a test skips the
// loop, calls handleEvent() directly and inspects the box result and the returned command. The
// event queue, the pending shutdown and the presenter outlive a test, so the fixture resets them
// before and after each one.
const char* kLayout = R"(
dialog 650
page
  field TextWdgC at=0,20 text=9
  field SoftkeysWdgC adapter=651 at=0,78
    level 11:3 12:5
dialog 660
page
  field SoftkeysWdgC adapter=661 at=0,78
    level 11:3
dialog 6210
page
  field SoftkeysWdgC adapter=6211 at=0,78
    level 11:3
)";

// ASSERT_TRUE returns from the function it stands in, so a refused event is reported as a failure
// but the calling test still runs on.
void post(EventC* event) { ASSERT_TRUE(EventQueueC::getInstance().post(event)); }

// The fake instrument with a USB stick: whether its folders exist and its free space.
class StickServices : public FakeServices {
public:
    // With 0 the stick checks go on to the free space; the cases below use 26 for a stick without
    // the folders.
    short extMemFolderResult = 0;
    // The default lies above the 1024000 bytes from which no low-space box opens, so a test has to
    // lower it to see one.
    unsigned long usbFreeBytes = 8000000;

    short hasExtMemFolder() override { return extMemFolderResult; }
    short GetFreeUsbStickStorage(unsigned long& bytes) override
    {
        bytes = usbFreeBytes;
        return 0;
    }
};

class MessageBoxes : public ::testing::Test {
protected:
    MessageBoxes()
    {
        EventQueueC::getInstance().clear();
        clearShutdownPending();
        // The system boxes that open over a box are recorded and answered here.
        previous_ = setSurveyBoxPresenter([this](const SurveyMsgBoxC& box) {
            // Ids and texts are appended together, so equal indexes belong to the same box as long
            // as a test clears both lists together.
            notices.push_back(box.getDialogId());
            texts.push_back(box.getFieldText());
            const auto answer = answers.find(box.getDialogId());
            if (answer != answers.end()) {
                return answer->second;
            }
            // A prepared answer wins over onNotice. The test for an empty function is needed
            // because calling an empty std::function throws.
            return onNotice ? onNotice(box.getDialogId()) : 0;
        });
    }
    ~MessageBoxes() override
    {
        // The recorder captures this fixture by pointer, so it has to be taken out before the
        // members it writes to are destroyed.
        setSurveyBoxPresenter(previous_);
        EventQueueC::getInstance().clear();
        clearShutdownPending();
    }

    StickServices services;
    TestLanguage language{kLayout, {{9, u"Store?"}, {11, u"YES"}, {12, u"NO"}}};
    std::vector<std::int16_t> notices;
    std::vector<UIStringC> texts;
    // The results that system boxes answer by dialog id; the others ask onNotice or answer 0.
    std::map<std::int16_t, int> answers;
    // Runs inside the presenter, while the box below is still in its loop. A test can therefore
    // post keys for that box, look at the dialog stack or run a nested box from here.
    std::function<int(std::int16_t)> onNotice;

private:
    SurveyBoxPresenterT previous_;
};

// A field adapter that counts the editor commands handed to it.
class CountingField : public LeafEdAdgC {
public:
    CountingField() : LeafEdAdgC(6, 2, 5) {}
    // The command stays with the caller: it is only looked at, neither deleted nor set to null.
    void handleCommand(CommandC** command) override
    {
        if (*command != nullptr && (*command)->getType() == CommandC::Ed) {
            ++editorCommands;
        }
    }
    int editorCommands = 0;
};

// A command of the application type that counts its executions.
class CountingApplCmd : public CommandC {
public:
    explicit CountingApplCmd(int* executions) : CommandC(Appl, 0), executions_(executions) {}
    // The copy shares the counter, so an execution would be counted whether the loop ran the
    // original or a clone.
    CommandC* clone() const override { return new CountingApplCmd(executions_); }
    bool execute() override { return ++*executions_ > 0; }

private:
    int* executions_;
};

// A box whose digit keys produce an editor command (key 2) or an application command (key 3).
class ProducingBox : public UserMsgBoxC {
public:
    ProducingBox(CountingField* field, int* executions)
        : UserMsgBoxC(650, 651, 3, 5, nullptr), field_(field), executions_(executions)
    {
    }
    // Keys 2 and 3 return before the base class sees them, so they give a command instead of being
    // treated as ordinary digits. Other events, ESC among them, take the normal path and can end
    // the box.
    void handleEvent(EventC* event, CommandC** command) override
    {
        KeyEvtC* key = KeyEvtC::fromEvent(event);
        if (key != nullptr && key->getKeyCode() == 2) {
            auto* edit = new EdCmdC(0);
            edit->setOperation(EdCmdC::kCharacter);
            edit->setFieldAdapter(field_);
            *command = edit;
            return;
        }
        if (key != nullptr && key->getKeyCode() == 3) {
            *command = new CountingApplCmd(executions_);
            return;
        }
        UserMsgBoxC::handleEvent(event, command);
    }

private:
    CountingField* field_;
    int* executions_;
};

} // namespace

// Key 31 is the YES soft key and gives 1; key 32 (NO) and key 14 (ESC) both give 0.
TEST_F(MessageBoxes, ResultKeysAndEscEndTheBoxAndFillTheResultVariable)
{
    struct CaseT {
        std::uint32_t key;
        int result;
    };
    for (const CaseT& test : {CaseT{31, 1}, CaseT{32, 0}, CaseT{14, 0}}) {
        // 99 is no result of a box, so reading -1 right after construction proves that the
        // constructor itself writes the variable.
        int result = 99;
        UserMsgBoxC box(650, 651, 3, 5, &result);
        EXPECT_EQ(result, -1);
        EXPECT_EQ(box.getResult(), -1);
        post(new KeyEvtC(test.key, 0));
        EXPECT_EQ(box.doModal(), test.result) << "key " << test.key;
        EXPECT_EQ(result, test.result);
        EXPECT_FALSE(box.isModalResultPending());
    }
}

TEST_F(MessageBoxes, OtherKeysBeepAndLeaveTheBoxOpen)
{
    UserMsgBoxC box(650, 651, 3, 5, nullptr);
    post(new KeyEvtC(7, '6'));
    post(new KeyEvtC(33, 0));
    // ESC ends the loop without a beep of its own, which keeps the expected count at two.
    post(new KeyEvtC(14, 0));
    EXPECT_EQ(box.doModal(), 0);
    EXPECT_EQ(services.alarms, 2) << "a digit and a soft key without function";
}

TEST_F(MessageBoxes, TheAutoCloseTimerEndsTheBoxWithZero)
{
    UserMsgBoxC box(650, 651, 3, 5, nullptr);
    box.setAutoClosePeriod(3000);
    // The timer id handed out and the id reported as expired must match, or the box would not take
    // the expiry for its own timer.
    services.nextTimerId = 7;
    services.expiredTimers.push_back(7);
    EXPECT_EQ(box.doModal(), 0);
    EXPECT_FALSE(box.getAutoCloseTimer().isRunning()) << "closing stops the timer";
}

// Calls the opening and closing hooks directly, without a loop. The period is set once only, so
// the second onOpened() shows that closing stops the timer but keeps the period.
TEST_F(MessageBoxes, ACoveredBoxStopsItsTimerAndRestartsItOnTop)
{
    UserMsgBoxC box(650, 651, 3, 5, nullptr);
    box.setAutoClosePeriod(3000);
    box.onOpened();
    EXPECT_TRUE(box.getAutoCloseTimer().isRunning());
    box.onClosing();
    EXPECT_FALSE(box.getAutoCloseTimer().isRunning());
    box.onOpened();
    EXPECT_TRUE(box.getAutoCloseTimer().isRunning());
    box.onClosing();
}

TEST_F(MessageBoxes, ASerialLineEndsTheBoxAndIsDeliveredAfterwards)
{
    UserMsgBoxC box(650, 651, 3, 5, nullptr);
    post(new SerialIOEvtC("GET/M/WI11"));
    EXPECT_EQ(box.doModal(), 0);
    // The box leaves the line for the next reader; the caller of getNextEvent() owns the event and
    // has to delete it.
    std::unique_ptr<EventC> later(getNextEvent());
    ASSERT_NE(later, nullptr);
    ASSERT_EQ(later->getType(), EventC::SerialIO);
    EXPECT_STREQ(static_cast<SerialIOEvtC*>(later.get())->getLine(), "GET/M/WI11");
}

// Key 2 sends one editor command to the field, key 3 gives an application command that the loop
// must drop, and ESC then ends the box.
TEST_F(MessageBoxes, TheLoopExecutesEditorCommandsOnly)
{
    CountingField field;
    int executions = 0;
    ProducingBox box(&field, &executions);
    post(new KeyEvtC(2, '1'));
    post(new KeyEvtC(3, '2'));
    post(new KeyEvtC(14, 0));
    EXPECT_EQ(box.doModal(), 0);
    EXPECT_EQ(field.editorCommands, 1);
    EXPECT_EQ(executions, 0);
}

TEST_F(MessageBoxes, ASystemMessageShowsItsBoxOverTheBoxButNeverTheSameBoxTwice)
{
    UserMsgBoxC box(650, 651, 3, 5, nullptr);
    services.systemMessages = {2, 13};
    onNotice = [](std::int16_t) {
        EventQueueC::getInstance().post(new KeyEvtC(14, 0));
        return 0;
    };
    EXPECT_EQ(box.doModal(), 0);
    EXPECT_EQ(notices, (std::vector<std::int16_t>{6210}))
        << "the ESC posted over the first notice ended the box before the second message";

    notices.clear();
    onNotice = nullptr;
    UserMsgBoxC battery(6210, 6211, 3, 2, nullptr);
    // The box is itself 6210, the dialog that message 2 opened above. The message must neither
    // open another one nor end the box, so the result 1 can come only from key 31.
    services.systemMessages = {2};
    services.idleWaitsBeforeShutdown = 5000;
    post(new KeyEvtC(31, 0));
    EXPECT_EQ(battery.doModal(), 1);
    EXPECT_TRUE(notices.empty()) << "the battery-low box does not open a second one over itself";
}

// Message 2 makes the outer box open 6210, whose handler runs the inner box. The inner loop
// receives message 6, shows 6250 and ends with 0; back in the outer loop the pending shutdown ends
// that box with 0 as well.
TEST_F(MessageBoxes, AShutdownShowsTheNoticeOverTheBoxAndEndsEveryBoxDownToTheMainLoop)
{
    // The battery box over the box runs a real box of its own, which receives the shutdown.
    UserMsgBoxC outer(650, 651, 3, 5, nullptr);
    int innerResult = 99;
    onNotice = [&](std::int16_t id) {
        if (id == 6210) {
            UserMsgBoxC inner(660, 661, 3, 2, &innerResult);
            inner.doModal();
        }
        return 0;
    };
    services.systemMessages = {2, 6};
    EXPECT_EQ(outer.doModal(), 0);
    EXPECT_EQ(innerResult, 0);
    EXPECT_EQ(notices, (std::vector<std::int16_t>{6210, 6250})) << "the notice over the box that received it";
    ASSERT_TRUE(isShutdownPending());

    // Boxes that callers open afterwards end at once, and the main loop gets the shutdown before anything queued.
    post(new KeyEvtC(31, 0));
    // The queued key 31 would answer 1, so the result 0 shows that the box ended without reading
    // the queue.
    UserMsgBoxC later(660, 661, 3, 5, nullptr);
    EXPECT_EQ(later.doModal(), 0);
    std::unique_ptr<EventC> next(getNextEvent());
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->getType(), EventC::Harl);
    EXPECT_EQ(static_cast<HarlEvtC*>(next.get())->getCode(), 6u);
    EXPECT_EQ(EventQueueC::getInstance().count(), 1) << "the key stays queued";

    // The notice itself does not open over itself; a plain box ends too.
    notices.clear();
    clearShutdownPending();
    // The list type is spelled out because the two pointers have different types and need their
    // common base.
    for (MsgBoxAdgC* box : std::initializer_list<MsgBoxAdgC*>{new UserMsgBoxC(6250, 6251, 6252, 2, nullptr),
                                                                new MsgBoxAdgC(650, 651, 3, 5, nullptr)}) {
        HarlEvtC shutdown(6, 0);
        CommandC* command = nullptr;
        box->handleEvent(&shutdown, &command);
        delete command;
        EXPECT_EQ(box->getResult(), 0) << box->getId();
        EXPECT_TRUE(isShutdownPending());
        // Cleared in each round, so that the second box has to set the flag itself.
        clearShutdownPending();
        delete box;
    }
    EXPECT_TRUE(notices.empty());
}

TEST_F(MessageBoxes, SystemMessagesOpenTheirBoxesAndTheStickChecksOverABox)
{
    constexpr std::int16_t kForeignStick = 6690;
    constexpr std::int16_t kFormat = 6700;
    struct CaseT {
        std::int16_t boxId;
        std::uint32_t code;
        int foreignAnswer;
        short folderResult;
        // Matters only when the folder result is 0: the rows with 26 have no free bytes and still
        // open neither 6640 nor 6650.
        unsigned long freeBytes;
        std::vector<std::int16_t> boxes;
    };
    // Box ids are listed in opening order. For code 17 with answer 1, folder result 0 and 1000
    // free bytes, the question 6690 comes first, then 6640 because 1000 is below 1024000. Code 16
    // asks no such question: 0 bytes open 6650, and 1023999 bytes open 6640.
    const CaseT cases[] = {
        {650, 8, 0, 0, 0, {6200}},
        {650, 18, 0, 0, 0, {6710}},
        {6710, 18, 0, 0, 0, {}},
        // A foreign stick that the user does not accept is not looked at further.
        {650, 17, 0, 0, 1000, {kForeignStick}},
        {650, 17, 0, 26, 0, {kForeignStick}},
        {650, 17, 1, 0, 1000, {kForeignStick, 6640}},
        {650, 17, 1, 0, 1024000, {kForeignStick}},
        {650, 17, 1, 26, 0, {kForeignStick, 6705}},
        {650, 16, 0, 0, 0, {6650}},
        {650, 16, 0, 0, 1023999, {6640}},
        {650, 16, 0, 26, 0, {kFormat}},
        // Messages that only the root handles open nothing over a box.
        {650, 4, 0, 0, 0, {}},
        {650, 20, 0, 0, 0, {}},
    };
    for (const CaseT& test : cases) {
        notices.clear();
        texts.clear();
        // The assignment replaces the whole map, so no answer is left over from the case before.
        answers = {{kForeignStick, test.foreignAnswer}, {kFormat, 1}};
        services.extMemFolderResult = test.folderResult;
        services.usbFreeBytes = test.freeBytes;
        // The adapter id follows the box id by one, as in the layouts. The sum is an int and needs
        // the cast back.
        UserMsgBoxC box(test.boxId, static_cast<std::int16_t>(test.boxId + 1), 3, 5, nullptr);
        HarlEvtC message(test.code, 0);
        CommandC* command = nullptr;
        box.handleEvent(&message, &command);
        delete command;
        EXPECT_EQ(notices, test.boxes) << "code " << test.code << " in box " << test.boxId << ", answer "
                                       << test.foreignAnswer << ", " << test.freeBytes << " bytes";
        EXPECT_EQ(box.getResult(), -1) << "code " << test.code << ": the box stays open";
        // The check for an empty list keeps a missing box a plain failure above instead of an
        // access past the end here.
        if (test.code == 8 && !texts.empty()) {
            EXPECT_TRUE(texts[0] == UIStringC("8")) << "the service box shows the message code";
        }
    }
    EXPECT_FALSE(isShutdownPending());
}

TEST_F(MessageBoxes, ABoxOverAnApplicationLeavesTheDialogBelowOpenAndIsPoppedAfterwards)
{
    auto* application = new UserApplicationC();
    Lumo8C::getInstance()->callApplication(application);
    UserDialogAdgC below(660, 0);
    ASSERT_TRUE(application->pushDialog(&below));
    UserMsgBoxC box(650, 651, 3, 5, nullptr);
    bool belowOpenMeanwhile = false;
    bool boxOnTopMeanwhile = false;
    // Message 2 calls this from within the loop of the box, the only moment at which both dialogs
    // are on the stack.
    onNotice = [&](std::int16_t) {
        belowOpenMeanwhile = below.getWidget() != nullptr;
        boxOnTopMeanwhile = application->topDialog() == &box;
        EventQueueC::getInstance().post(new KeyEvtC(14, 0));
        return 0;
    };
    services.systemMessages = {2};
    EXPECT_EQ(box.doModal(), 0);
    EXPECT_TRUE(belowOpenMeanwhile);
    EXPECT_TRUE(boxOnTopMeanwhile);
    EXPECT_EQ(application->topDialog(), &below);
    EXPECT_EQ(box.getWidget(), nullptr);
    // The dialog is a local variable while the application holds its address, so it has to leave
    // the stack before the test returns.
    application->popDialog();
    HarlEvtC shutdown(6, 0);
    CommandC* command = nullptr;
    Lumo8C::getInstance()->onSystemEvent(&shutdown, &command);
    delete command;
}

// A dialog that opens its box whenever it comes on top while a condition holds, as a
// measuring dialog waits for the other face: the box that a shutdown ends brings it
// on top again.
class BoxOnEveryOpening : public UserDialogAdgC {
public:
    BoxOnEveryOpening() : UserDialogAdgC(660, 0) {}
    // The first opening runs a box that the shutdown ends. Popping that box brings the dialog on
    // top again, which calls this method a second time from inside the first doModal(). The second
    // box is refused at once without being pushed, so the nesting stops at two openings.
    void onOpened() override
    {
        ++openings;
        // Bounds the nesting, so that endless reopening shows up as a wrong count instead of
        // exhausting the stack.
        if (openings > 50) {
            return; // the fault: a box over a box without end
        }
        UserMsgBoxC box(650, 651, 3, 5, nullptr);
        box.doModal();
        UserDialogAdgC::onOpened();
    }
    int openings = 0;
};

TEST_F(MessageBoxes, NoBoxOpensWhileAShutdownIsPendingButItsNotice)
{
    auto* application = new UserApplicationC();
    Lumo8C::getInstance()->callApplication(application);
    BoxOnEveryOpening dialog;
    // Must be set before the push, because pushDialog() already runs onOpened() and with it the
    // loop that reads the message.
    services.systemMessages = {6};
    ASSERT_TRUE(application->pushDialog(&dialog));
    EXPECT_EQ(dialog.openings, 2) << "once to the box the shutdown ended, once more without a box";
    EXPECT_EQ(notices, (std::vector<std::int16_t>{6250})) << "the notice still shows";
    EXPECT_EQ(application->topDialog(), &dialog);
    ASSERT_TRUE(isShutdownPending());

    int result = 99;
    // Even a box that is not opened fills its result variable: it goes from 99 to 0, so a caller
    // reads the same answer as after NO or ESC.
    UserMsgBoxC later(650, 651, 3, 5, &result);
    EXPECT_EQ(later.doModal(), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(application->topDialog(), &dialog) << "nothing was pushed";
    application->popDialog();
    HarlEvtC shutdown(6, 0);
    CommandC* command = nullptr;
    Lumo8C::getInstance()->onSystemEvent(&shutdown, &command);
    delete command;
}

TEST_F(MessageBoxes, UserKeysRunTheirFunctionOrBeep)
{
    struct CaseT {
        short function;
        std::int16_t boxId;
        int alarms;
    };
    // Function 3 is kept from boxes 1920 and the like; a function other than 1 and 3 beeps.
    TestLanguage boxes(R"(
dialog 1920
page
  field SoftkeysWdgC adapter=1921 at=0,78
    level 11:3
dialog 650
page
  field SoftkeysWdgC adapter=651 at=0,78
    level 11:3
)");
    for (const CaseT& test : {CaseT{3, 1920, 0}, CaseT{7, 650, 1}}) {
        // Status 204 supplies the function of the user key 23. The alarm count restarts in each
        // case, so 1920 with function 3 must stay at 0 and 650 with function 7 must reach 1.
        services.alarms = 0;
        services.statuses[204] = test.function;
        UserMsgBoxC box(test.boxId, static_cast<std::int16_t>(test.boxId + 1), 3, 5, nullptr);
        KeyEvtC user(23, 0);
        CommandC* command = nullptr;
        box.handleEvent(&user, &command);
        // The key counts as handled in both cases: the box returns a Nop command rather than null,
        // and the caller deletes it.
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->getType(), CommandC::Nop);
        EXPECT_EQ(services.alarms, test.alarms) << "function " << test.function;
        EXPECT_EQ(box.getResult(), -1) << "a user key does not end the box";
        delete command;
    }
}
