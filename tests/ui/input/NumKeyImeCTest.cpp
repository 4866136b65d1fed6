/*
 * Sends hand-made key and timer events to a NumKeyImeC and checks the editing command each one
 * leaves. The fixture reduces every such command to a pair of operation and character, so a test
 * reads as a series of taps with their results. Time runs on a manual clock: the services note
 * when each event timer falls due, and a test advances the clock, asks whether the timer is due
 * and then delivers the time-out itself. The event queue is shared between tests, so it is emptied
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/Clock.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "tests/shell/FakeTeskServices.h"
#include "tests/ui/editors/EditorTestSupport.h"
#include "ui/editors/EdCmdC.h"
#include "ui/input/NumKeyImeC.h"

using edtest::digitKey;

namespace {

// Event timers that fall due on the manual clock.
class ClockedServices : public shelltest::FakeTeskServices {
public:
    ClockedServices() { platform::Clock::useManualClock(); }
    // Puts the real clock back so that manual time does not leak into tests that run later.
    ~ClockedServices() override { platform::Clock::useRealClock(); }

    // The base call comes first because the map is keyed by the id it leaves in timerId, and a
    // non-zero status records nothing. A repeating timer keeps its first due time, since nothing
    // here moves it on.
    short SetEventTimer(long delayMs, bool repeat, char& timerId) override
    {
        const short status = FakeTeskServices::SetEventTimer(delayMs, repeat, timerId);
        if (status == 0)
            dueAtMs[timerId] = platform::Clock::tickCountMs() + static_cast<std::uint32_t>(delayMs);
        return status;
    }
    short ResetEventTimer(char timerId) override
    {
        dueAtMs.erase(timerId);
        return FakeTeskServices::ResetEventTimer(timerId);
    }
    // An id that was never set, or was reset, is not due. The limit is inclusive: a delay of 800
    // set at tick 0 is due at 800 but not at 799. The cast brings the wider id of the event back
    // to the key type of the map.
    bool isDue(std::uint16_t timerId) const
    {
        const auto found = dueAtMs.find(static_cast<char>(timerId));
        return found != dueAtMs.end() && platform::Clock::tickCountMs() >= found->second;
    }

    std::map<char, std::uint32_t> dueAtMs;
};

struct MultiTapTest : ::testing::Test {
    MultiTapTest()
    {
        EventQueueC::getInstance().clear();
        method.setActive(true);
        method.setAllowedChars(UIStringC("ABC7"));
    }
    ~MultiTapTest() override
    {
        // Deactivated before the queue is cleared, so that an event posted on the way out would
        // not reach the next test.
        method.setActive(false);
        EventQueueC::getInstance().clear();
    }

    // The operation and character of the command a key leaves; 0 when it passed on.
    std::pair<std::int32_t, char> tap(std::uint32_t code)
    {
        // The key carries no character, so one in the result was supplied by the input method.
        KeyEvtC key(code, KeyEvtC::kNoCharacter);
        CommandC* command = nullptr;
        method.handleEvent(&key, &command);
        // The caller owns the command that handleEvent leaves, and it has to live until the pair
        // is built. A first value of -1 stands for a command that is not an EdCmdC: the key was
        // consumed without an edit.
        std::unique_ptr<CommandC> owned(command);
        const EdCmdC* entered = EdCmdC::fromCommand(command);
        if (entered == nullptr)
            return {command == nullptr ? 0 : -1, 0};
        return {entered->getOperation(), static_cast<char>(entered->getKeyEvent()->getChar())};
    }
    std::pair<std::int32_t, char> expire()
    {
        // Advancing the manual clock fires nothing by itself, so the time-out is built here with
        // the current id of the tap timer.
        TimerEvtC timeout(method.getController().getTapTimer().getId());
        CommandC* command = nullptr;
        method.handleEvent(&timeout, &command);
        std::unique_ptr<CommandC> owned(command);
        const EdCmdC* entered = EdCmdC::fromCommand(command);
        if (entered == nullptr)
            return {command == nullptr ? 0 : -1, 0};
        return {entered->getOperation(), static_cast<char>(entered->getKeyEvent()->getChar())};
    }

    // Declared before the method so that it is built first and destroyed last: the manual clock is
    // already in use when the method is constructed.
    ClockedServices services;
    NumKeyImeC method;
};

using Result = std::pair<std::int32_t, char>;

} // namespace

TEST_F(MultiTapTest, LettersCycleThroughTheAllowedCharactersOfTheKey)
{
    method.setFlags(InputMethodEditorC::kLetterFlag);
    ASSERT_NE(method.getModeBits() & NumKeyImeC::kLetters, 0);
    // Each tap replaces the pending character, and the fifth wraps round from '7' to 'A'.
    for (char expected : {'A', 'B', 'C', '7', 'A'})
        EXPECT_EQ(tap(digitKey('7')), Result(EdCmdC::kReplaceCharacter, expected));
    EXPECT_TRUE(method.isComposing());
    EXPECT_EQ(method.getCursorChar(), 'A');

    // Another key takes the pending character and starts its own tap afterwards.
    EXPECT_EQ(tap(digitKey('8')), Result(EdCmdC::kCharacter, 'A'));
    EXPECT_FALSE(method.isComposing());
    // The command slot is taken by the 'A', so key 8 goes back to the queue to be handled as a
    // fresh press.
    ASSERT_EQ(EventQueueC::getInstance().count(), 1);
    std::unique_ptr<EventC> posted(EventQueueC::getInstance().take());
    EXPECT_EQ(KeyEvtC::fromEvent(posted.get())->getKeyCode(), digitKey('8'));

    method.setAllowedChars(UIStringC("XYZ "));
    tap(digitKey('3'));
    tap(digitKey('3'));
    EXPECT_EQ(tap(digitKey('3')), Result(EdCmdC::kReplaceCharacter, ' '));
    // The cursor key ends the tap and hands over the pending blank as kHandled, not as the
    // kCommitCharacter of a time-out.
    EXPECT_EQ(tap(21), Result(EdCmdC::kHandled, ' '));
    EXPECT_FALSE(method.isComposing());

    method.setAllowedChars(UIStringC("/$"));
    // The allowed "/" is handed over as "#", as the soft keys do too.
    EXPECT_EQ(tap(digitKey('0')), Result(EdCmdC::kReplaceCharacter, '#'));
}

TEST_F(MultiTapTest, DigitModeAndPlainDigitKeys)
{
    // The allowed set still holds A, B and C, but without the letter flag repeated taps stay on
    // the digit. They are still replacements, because multi-tap is on.
    method.clearFlags(InputMethodEditorC::kLetterFlag);
    EXPECT_EQ(method.getModeBits() & NumKeyImeC::kLetters, 0);
    for (int press = 0; press < 3; ++press)
        EXPECT_EQ(tap(digitKey('7')), Result(EdCmdC::kReplaceCharacter, '7'));

    // Without multi-tap the digit is final at once: it is entered as kCharacter and nothing stays
    // pending.
    method.setMultiTapEnabled(false);
    EXPECT_EQ(tap(digitKey('7')), Result(EdCmdC::kCharacter, '7'));
    EXPECT_FALSE(method.isComposing());
    EXPECT_EQ(tap(digitKey('5')), Result(0, 0)); // not allowed: passes on for the editor to refuse
    EXPECT_EQ(tap(12), Result(0, 0));              // "." passes on
    EXPECT_EQ(tap(31), Result(0, 0));
}

TEST_F(MultiTapTest, TapTimerTakesThePendingCharacterAfter800Ms)
{
    method.setFlags(InputMethodEditorC::kLetterFlag);
    tap(digitKey('7'));
    tap(digitKey('7'));
    const std::uint16_t timer = method.getController().getTapTimer().getId();
    ASSERT_TRUE(method.getController().getTapTimer().isRunning());
    // The clock stood still during both taps, so the period ends exactly 800 ms from here: 799 is
    // too early and one more is enough.
    platform::Clock::advanceMs(799);
    EXPECT_FALSE(services.isDue(timer));
    platform::Clock::advanceMs(1);
    ASSERT_TRUE(services.isDue(timer));
    EXPECT_EQ(expire(), Result(EdCmdC::kCommitCharacter, 'B'));
    EXPECT_FALSE(method.isComposing());
    EXPECT_FALSE(method.getController().getTapTimer().isRunning());

    // A further press restarts the period.
    tap(digitKey('7'));
    platform::Clock::advanceMs(500);
    tap(digitKey('7'));
    platform::Clock::advanceMs(500);
    // 1000 ms have passed since the first tap but only 500 since the second, which moved the due
    // time to 800 ms after itself.
    EXPECT_FALSE(services.isDue(method.getController().getTapTimer().getId()));

    // Without mode 0x020 the time-out only ends the tap.
    method.setModeWord(static_cast<std::uint16_t>(method.getModeBits() & ~NumKeyImeC::kTimeoutTakes));
    // The tap left pending above is dropped: the time-out is consumed by a command that enters no
    // character.
    EXPECT_EQ(expire(), Result(-1, 0));
    EXPECT_FALSE(method.isComposing());
}

TEST_F(MultiTapTest, CaptionsAndCursorModes)
{
    method.setActive(true);
    EXPECT_EQ(edtest::narrow(method.getView().getCaption(0)), "INS");
    EXPECT_EQ(edtest::narrow(method.getView().getCaption(1)), "DEL");
    EXPECT_TRUE(method.getView().getCaption(3).isEmpty());

    // Starting from an empty mode word, the bits read below can only come from setCursorState.
    method.setModeWord(0);
    method.setCursorState(InputMethodEditorC::kBlinkingCursor);
    EXPECT_EQ(method.getModeBits(), 0);
    method.setCursorState(2);
    EXPECT_EQ(method.getModeBits(), NumKeyImeC::kCursorAlwaysOn | NumKeyImeC::kInverseCursorChar | NumKeyImeC::kNoBar);
    // The blinking state that left the mode word at 0 above sets bits in it once plain captions
    // are off.
    method.getView().setPlainCaptions(false);
    method.setModeWord(0);
    method.setCursorState(InputMethodEditorC::kBlinkingCursor);
    EXPECT_NE(method.getModeBits(), 0);
    method.getView().setPlainCaptions(true);
    EXPECT_TRUE(method.isValid());
}
