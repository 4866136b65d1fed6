#include <gtest/gtest.h>

#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "tests/shell/FakeTeskServices.h"
#include "tests/ui/editors/EditorTestSupport.h"
#include "ui/adapters/LeafEdAdgC.h"
#include "ui/editors/AlphaEdC.h"
#include "ui/input/NumKeyImeC.h"
#include "ui/input/SoftkeysImeC.h"
#include "platform/Clock.h"

using namespace edtest;

namespace {

// A point-id field that limits its characters by option bits.
class PointIdField : public LeafEdAdgC, public FieldOptionsI {
public:
    explicit PointIdField(std::uint32_t bits, bool valueValid = true)
        : LeafEdAdgC(FieldOptionsI::kPointIdKind, AdgetC::kNoId, 8), bits_(bits), valueValid_(valueValid)
    {
    }
    std::uint32_t getOptionBits() const override { return bits_; }
    bool isValueValid() override { return valueValid_; }

private:
    std::uint32_t bits_;
    bool valueValid_;
};

struct AlphaEditorTest : ::testing::Test {
    AlphaEditorTest()
    {
        EventQueueC::getInstance().clear();
        inputMethod.takeFocus();
    }
    ~AlphaEditorTest() override
    {
        setEditedAdapter(nullptr);
        EventQueueC::getInstance().clear();
    }

    std::unique_ptr<AlphaEdC> open(std::uint32_t keyCode, const char* text = "P12", int width = 8)
    {
        Opening opening(keyCode);
        return std::make_unique<AlphaEdC>(UIStringC(text), opening.command, &field, width);
    }

    shelltest::FakeTeskServices services;
    RecordingInputMethod inputMethod;
    PointIdField field{0};
};

} // namespace

TEST(AlphaEdCharacterSets, OptionBitsRemoveClasses)
{
    UIStringC full;
    UIStringC numeric;
    AlphaEdC::buildCharacterSets(0x1FB, full, numeric);
    EXPECT_EQ(narrow(full), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(narrow(numeric), "0123456789+-");
    AlphaEdC::buildCharacterSets(0x1F7, full, numeric);
    EXPECT_EQ(narrow(full), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+-");
    AlphaEdC::buildCharacterSets(0, full, numeric);
    EXPECT_EQ(narrow(full), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ _$%&#@!?.*/+-");
    EXPECT_EQ(narrow(numeric), "0123456789+-.");
}

TEST_F(AlphaEditorTest, StartTextFollowsTheOpeningKey)
{
    services.numericKeypad = false;
    auto fromEnter = open(15);
    ASSERT_TRUE(fromEnter->isValid());
    EXPECT_EQ(shown(*fromEnter), "     P12");
    EXPECT_EQ(fromEnter->getCursor(), 5);
    EXPECT_EQ(getEditedAdapter(), &field);

    auto fromLeft = open(21);
    EXPECT_EQ(fromLeft->getCursor(), 7);

    auto fromDigit = open(6);
    EXPECT_EQ(shown(*fromDigit), "        ");
    EXPECT_EQ(fromDigit->getCursor(), 7);
    ASSERT_EQ(EventQueueC::getInstance().count(), 1);
    std::unique_ptr<EventC> posted(EventQueueC::getInstance().take());
    EXPECT_EQ(KeyEvtC::fromEvent(posted.get())->getKeyCode(), 6u);

    // With a keypad the last cell stays free for the next character.
    services.numericKeypad = true;
    auto keypad = open(15);
    EXPECT_EQ(shown(*keypad), "    P12 ");
    EXPECT_EQ(keypad->getCursor(), 4);

    PointIdField missing(0, false);
    Opening opening(15);
    AlphaEdC zero(UIStringC("P12"), opening.command, &missing, 8);
    EXPECT_EQ(shown(zero), "      0 ");
}

TEST_F(AlphaEditorTest, RefusedStartsLeaveAnUnusableEditor)
{
    EXPECT_FALSE(open(15, "P", 33)->isValid());
    EXPECT_FALSE(open(15, "P", 0)->isValid());
    EdCmdC noKey(0);
    AlphaEdC withoutKey(UIStringC("P"), noKey, &field, 8);
    EXPECT_FALSE(withoutKey.isValid());
    Opening opening(15);
    AlphaEdC withoutAdapter(UIStringC("P"), opening.command, nullptr, 8);
    EXPECT_FALSE(withoutAdapter.isValid());
}

TEST_F(AlphaEditorTest, WithoutKeypadLettersGrowToTheLeft)
{
    services.numericKeypad = false;
    auto editor = open(6, "");
    EXPECT_EQ(editor->getInputMode(), AlphaEdC::kLetterMode);
    editor->setInputMode(AlphaEdC::kNumericMode);
    EXPECT_EQ(editor->getInputMode(), AlphaEdC::kLetterMode);
    SoftkeysImeC& softkeys = SoftkeysImeC::getInstance();
    ASSERT_EQ(getFocusedInputMethod(), &softkeys);
    EXPECT_STREQ(softkeys.getAllowedChars(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ _$%&#@!?.*/+-");
    softkeys.setActive(true);
    // Page 0 offers "*ABC" on soft key 1: it expands, and its second key picks A.
    EXPECT_EQ(narrow(softkeys.getGroup(0)), "*ABC");
    routeKey(softkeys, *editor, 31);
    EXPECT_TRUE(softkeys.isExpanded());
    routeKey(softkeys, *editor, 32);
    routeKey(softkeys, *editor, 31);
    routeKey(softkeys, *editor, 33);
    routeKey(softkeys, *editor, digitKey('7'), '7');
    EXPECT_EQ(shown(*editor), "    5AB7"); // the opening key 5 came first
    softkeys.setActive(false);
    EXPECT_EQ(editor->getCursor(), 7);

    press(*editor, 21, '7'); // leaves insert mode first
    EXPECT_EQ(editor->getCursor(), 7);
    press(*editor, 21, '7');
    EXPECT_EQ(editor->getCursor(), 6);
    press(*editor, 20); // deletes the B: the text before it closes up from the left
    EXPECT_EQ(shown(*editor), "     5A7");
    EXPECT_EQ(editor->getCursor(), 7);
    press(*editor, 19); // a blank enters at the cursor, pushing the text left
    EXPECT_EQ(shown(*editor), "    5A7 ");
    UIStringC text;
    editor->getText(text);
    EXPECT_EQ(narrow(text), "5A7 ");
}

TEST_F(AlphaEditorTest, KeypadNumericModeKeepsTheLastCellFree)
{
    services.numericKeypad = true;
    auto editor = open(2, "");
    NumKeyImeC& multiTap = NumKeyImeC::getInstance();
    ASSERT_EQ(getFocusedInputMethod(), &multiTap);
    multiTap.setActive(true);
    editor->setInputMode(AlphaEdC::kNumericMode);
    editor->update();
    editor->onRedraw();
    EXPECT_FALSE(multiTap.isMultiTapEnabled());
    drain(multiTap, *editor); // the opening key 1
    routeDigits(multiTap, *editor, "23");
    EXPECT_EQ(shown(*editor), "    123 ");
    EXPECT_EQ(editor->getCursor(), 7);
    press(*editor, 15); // accept moves the text onto the last cell
    EXPECT_EQ(shown(*editor), "     123");

    // Delete on the last cell removes its character and keeps the cursor on the text.
    auto left = press(*editor, 32);
    EXPECT_EQ(shown(*editor), "     12 ");
    EXPECT_EQ(editor->getCursor(), 6);
    EXPECT_EQ(left->getType(), CommandC::Nop);

    // The mode key switches to letters and multi-tap.
    press(*editor, 34);
    EXPECT_EQ(editor->getInputMode(), AlphaEdC::kLetterMode);
    EXPECT_TRUE(multiTap.isMultiTapEnabled());
    EXPECT_EQ(editor->getInputClass(), EditorIC::kAlphanumeric);
    press(*editor, 34);
    EXPECT_EQ(editor->getInputMode(), AlphaEdC::kNumericMode);

    press(*editor, 33);
    EXPECT_TRUE(editor->isEmpty());
    multiTap.setActive(false);
}

TEST_F(AlphaEditorTest, KeypadLetterTapsCommitIntoNewCells)
{
    services.numericKeypad = true;
    auto editor = open(21, " ");
    NumKeyImeC& multiTap = NumKeyImeC::getInstance();
    multiTap.setActive(true);
    editor->setInputMode(AlphaEdC::kLetterMode);
    editor->update();
    editor->onRedraw();
    ASSERT_TRUE(multiTap.isMultiTapEnabled());
    // Key 7 tapped twice shows A then B in place; the tap time-out takes B.
    routeKey(multiTap, *editor, digitKey('7'), '7');
    EXPECT_EQ(shown(*editor), "       A");
    EXPECT_TRUE(multiTap.isComposing());
    routeKey(multiTap, *editor, digitKey('7'), '7');
    EXPECT_EQ(shown(*editor), "       B");
    TimerEvtC timeout(multiTap.getController().getTapTimer().getId());
    route(multiTap, *editor, timeout);
    EXPECT_FALSE(multiTap.isComposing());
    EXPECT_EQ(shown(*editor), "      B ");
    // Key 8 starts a new character; key 9 then takes it and starts its own.
    routeKey(multiTap, *editor, digitKey('8'), '8');
    EXPECT_EQ(shown(*editor), "      BD");
    routeKey(multiTap, *editor, digitKey('9'), '9');
    EXPECT_EQ(shown(*editor), "     BDG");
    routeKey(multiTap, *editor, 15);
    UIStringC text;
    editor->getText(text);
    EXPECT_EQ(narrow(text), "BDG");
    multiTap.setActive(false);
}

// A full field takes no further character: the one typed after it is refused
// with the entry (the field keeps its text on ENTER) instead of taking the place
// of the last one. A cursor key back onto the last cell may type over it once.
TEST_F(AlphaEditorTest, CharactersPastTheFieldAreRefused)
{
    services.numericKeypad = true;
    NumKeyImeC& multiTap = NumKeyImeC::getInstance();
    {
        // Digits: the keypad's numeric mode.
        auto editor = open(2, "", 6);
        multiTap.setActive(true);
        editor->setInputMode(AlphaEdC::kNumericMode);
        editor->update();
        drain(multiTap, *editor);
        routeDigits(multiTap, *editor, "23456");
        EXPECT_EQ(shown(*editor), "123456");
        EXPECT_FALSE(editor->isEntryRefused());
        routeDigits(multiTap, *editor, "7");
        EXPECT_TRUE(editor->isEntryRefused());
        EXPECT_EQ(shown(*editor), "123456");
        routeDigits(multiTap, *editor, "8");
        EXPECT_EQ(shown(*editor), "123456");
        EXPECT_EQ(services.alarmBeeps, 2);
        // LEFT and RIGHT come back onto the last cell: its digit is typed over, once.
        routeKey(multiTap, *editor, 21, '6');
        routeKey(multiTap, *editor, 22, '5');
        EXPECT_FALSE(editor->isEntryRefused());
        routeDigits(multiTap, *editor, "9");
        EXPECT_EQ(shown(*editor), "123459");
        routeDigits(multiTap, *editor, "1");
        EXPECT_TRUE(editor->isEntryRefused());
        EXPECT_EQ(shown(*editor), "123459");
        multiTap.setActive(false);
    }
    {
        // Letters by multi-tap: the seventh letter has no cell.
        services.alarmBeeps = 0;
        auto editor = open(21, " ", 6);
        multiTap.setActive(true);
        editor->setInputMode(AlphaEdC::kLetterMode);
        editor->update();
        for (const char key : std::string("789789"))
            routeKey(multiTap, *editor, digitKey(key), static_cast<unsigned char>(key));
        routeKey(multiTap, *editor, digitKey('4'), '4');
        EXPECT_EQ(shown(*editor), "ADGADG");
        EXPECT_TRUE(editor->isEntryRefused());
        // Its time-out takes nothing either.
        TimerEvtC timeout(multiTap.getController().getTapTimer().getId());
        route(multiTap, *editor, timeout);
        routeKey(multiTap, *editor, digitKey('5'), '5');
        EXPECT_EQ(shown(*editor), "ADGADG");
        EXPECT_GE(services.alarmBeeps, 2);
        multiTap.setActive(false);
    }
    {
        // Soft keys: letters grow to the left until the first cell is taken.
        services.numericKeypad = false;
        services.alarmBeeps = 0;
        auto editor = open(2, "", 3);
        SoftkeysImeC& softkeys = SoftkeysImeC::getInstance();
        softkeys.setActive(true);
        drain(softkeys, *editor);
        for (int i = 0; i < 3; ++i) {
            routeKey(softkeys, *editor, 31);
            routeKey(softkeys, *editor, 32);
        }
        EXPECT_TRUE(editor->isEntryRefused());
        UIStringC text;
        editor->getText(text);
        EXPECT_EQ(text.getLength(), 3u);
        EXPECT_EQ(services.alarmBeeps, 1);
        softkeys.setActive(false);
    }
}
