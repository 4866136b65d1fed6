/*
 * Types two-digit quick codes into the helper and follows what comes of them. The digits choose an
 * entry of the code list, the entry goes to the shared coding state, and a measure-and-record key
 * is posted to the event queue. When the entry has an attribute to be filled in, the helper
 * returns a command that calls the coding program, and the key waits until
 * postPendingQuickCodeKey. The queue and the coding state are single instances shared by the
 * cases, so the fixture clears them around each case.
 */
#include "appsvc/QuickCodeHelperC.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "appsvc/AppsvcStorage.h"
#include "appsvc/CodingStateC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "transfer/CodingApplC.h"

namespace {

class QuickCoding : public appsvctest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        EventQueueC::getInstance().clear();
        makeJob("JOB1");
        fake.sysTexts[913] = "JOB1";
        fake.sysTexts[11] = "7";
        // The double-point check is off, so the running id 7 reaches the coding state unchanged.
        fake.statuses[310] = 0;
    }
    void TearDown() override
    {
        EventQueueC::getInstance().clear();
        // Done before the storage goes down; a code left pending would carry over into the next
        // case.
        CodingStateC::getInstance()->setFreeCode("", true);
        StorageTest::TearDown();
    }
    // A code id of -1 means that the entry has none. An attribute mode of 2 makes the entry ask
    // for its first attribute.
    void addCode(const char* code, std::int16_t codeId, int mode0 = 0)
    {
        FSCodelistC entry;
        setDefaultCodeAttributes(entry);
        entry.setCode(code);
        entry.setCodeId(codeId);
        entry.setAttributeMode(0, mode0);
        ASSERT_TRUE(entry.store());
    }
    // Types two digits; the command of the second one.
    std::unique_ptr<CommandC> type(QuickCodeHelperC& helper, int first, int second)
    {
        CommandC* command = nullptr;
        // The key code of a digit is the digit plus one: 0 is key 1 and 5 is key 6.
        KeyEvtC firstKey(static_cast<std::uint32_t>(first + 1), 0);
        helper.handleKey(&firstKey, &command, nullptr, 107);
        // The first digit also makes a command, which marks the key as handled. The caller owns it
        // and has to delete it, and the pointer must be null again because the helper ignores a
        // key that already has a command.
        EXPECT_NE(command, nullptr);
        delete command;
        command = nullptr;
        KeyEvtC secondKey(static_cast<std::uint32_t>(second + 1), 0);
        helper.handleKey(&secondKey, &command, nullptr, 107);
        return std::unique_ptr<CommandC>(command);
    }
    bool measureKeyQueued()
    {
        // Takes the front event out of the queue, so a second call looks at the next one.
        std::unique_ptr<EventC> event(EventQueueC::getInstance().take());
        const KeyEvtC* key = KeyEvtC::fromEvent(event.get());
        return key != nullptr && key->getKeyCode() == 26 && key->getChar() == 0xFFFF;
    }
};

} // namespace

TEST_F(QuickCoding, TwoDigitsChooseTheCodeIdThenThePosition)
{
    // The list is ZERO, FIVE, POS3, POS4, POS5. The digits 05 match code id 5 and give FIVE,
    // although POS5 is the fifth entry: the code id goes before the position.
    addCode("ZERO", -1);
    addCode("FIVE", 5);
    for (int i = 3; i <= 5; ++i) {
        addCode(("POS" + std::to_string(i)).c_str(), static_cast<std::int16_t>(-1));
    }
    QuickCodeHelperC helper;
    auto command = type(helper, 0, 5);
    ASSERT_NE(command, nullptr);
    // Nothing has to be entered for FIVE, so the command does nothing more than mark the key as
    // handled.
    EXPECT_EQ(command->getType(), CommandC::Nop);
    EXPECT_STREQ(CodingStateC::getInstance()->getCode(), "FIVE");
    EXPECT_TRUE(CodingStateC::getInstance()->isCodePending());
    EXPECT_STREQ(CodingStateC::getInstance()->getPointId(), "7");
    EXPECT_TRUE(measureKeyQueued());
    EXPECT_TRUE(helper.isKeyPosted());

    type(helper, 0, 4); // no code id 4: the 4th entry, which has none
    EXPECT_STREQ(CodingStateC::getInstance()->getCode(), "POS4");
    // FIVE can be reached through its code id only, not through its position, so the code chosen
    // before stays.
    type(helper, 0, 2); // the 2nd entry has a code id
    EXPECT_STREQ(CodingStateC::getInstance()->getCode(), "POS4");
    type(helper, 0, 0); // the 100th entry of a list of 5
    EXPECT_STREQ(CodingStateC::getInstance()->getCode(), "POS4");
    // The four entries typed in this case bring up this box once in all.
    EXPECT_EQ(boxes.count(9165), 1);
}

TEST_F(QuickCoding, AttributeToBeEnteredCallsTheCodingProgramAndPostsTheKeyLater)
{
    addCode("ASK", 12, 2);
    QuickCodeHelperC helper;
    auto command = type(helper, 1, 2);
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(command->getType(), CommandC::Appl);
    auto* call = static_cast<ApplCmdC*>(command.get());
    EXPECT_EQ(call->getOperation(), ApplCmdC::Call);
    // Checks the type first, because the static cast below relies on it.
    ASSERT_NE(dynamic_cast<CodingApplC*>(call->getApplication()), nullptr);
    EXPECT_EQ(static_cast<CodingApplC*>(call->getApplication())->getMode(), 2);
    EXPECT_TRUE(EventQueueC::getInstance().isEmpty());
    // The measure-and-record key waits until the caller is back from the coding program.
    EXPECT_TRUE(isQuickCodePending());
    postPendingQuickCodeKey();
    EXPECT_TRUE(measureKeyQueued());
    // The first call used up the pending key; a second one must not measure again.
    postPendingQuickCodeKey();
    EXPECT_TRUE(EventQueueC::getInstance().isEmpty());
}

TEST_F(QuickCoding, EmptyListAndFullQueueAreTold)
{
    // With an empty list the digits bring up the same box as a position beyond its end.
    QuickCodeHelperC helper;
    type(helper, 0, 1);
    EXPECT_EQ(boxes.count(9165), 1);

    addCode("ONE", 1);
    // Fills the queue to its capacity, so that the helper's own key finds no room.
    for (int i = 0; i < EventQueueC::kCapacity; ++i) {
        ASSERT_TRUE(EventQueueC::getInstance().post(new KeyEvtC(5, 0)));
    }
    // The box above may have beeped already, so just the beep for the lost key is counted.
    const int beepsBefore = fake.alarmBeeps;
    type(helper, 0, 1);
    EXPECT_FALSE(helper.isKeyPosted());
    EXPECT_EQ(fake.alarmBeeps, beepsBefore + 1);
}

TEST_F(QuickCoding, OtherKeysAndMadeCommandsAreLeftAlone)
{
    QuickCodeHelperC helper;
    CommandC* command = nullptr;
    // Key code 15 is no digit, so no command is made.
    KeyEvtC enter(15, 0);
    helper.handleKey(&enter, &command, nullptr, 107);
    EXPECT_EQ(command, nullptr);
    CommandC* made = new NopCmdC(9);
    KeyEvtC digit(2, 0);
    helper.handleKey(&digit, &made, nullptr, 107);
    // A command made by someone else stays in place, and the digit is not kept as the first of a
    // pair. The command still belongs to this case, which deletes it.
    EXPECT_EQ(made->getId(), 9);
    EXPECT_EQ(helper.getFirstDigit(), -1);
    delete made;
}
