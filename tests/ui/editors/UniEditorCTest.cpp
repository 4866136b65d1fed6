#include <gtest/gtest.h>

#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "tests/shell/FakeTeskServices.h"
#include "tests/ui/editors/EditorTestSupport.h"
#include "ui/editors/DateEdR7C.h"
#include "ui/editors/DegMinSecEdR7C.h"
#include "ui/editors/GradeEdR7C.h"
#include "ui/editors/NumEdR7C.h"
#include "ui/editors/TimeEdR7C.h"
#include "ui/editors/Us16InsEdR7C.h"

using namespace edtest;

namespace {

struct ValueEditorTest : ::testing::Test {
    ValueEditorTest()
    {
        EventQueueC::getInstance().clear();
        inputMethod.takeFocus();
    }
    ~ValueEditorTest() override { EventQueueC::getInstance().clear(); }

    std::string allowedAt(UniEditorC& editor, int cell)
    {
        return narrow(editor.getStyle()->getAllowedCharsAt(editor.getBuffer() + cell));
    }

    shelltest::FakeTeskServices services;
    RecordingInputMethod inputMethod;
};

// A gon angle: no sign, three integer digits, five decimals, up to 399.
std::unique_ptr<NumEdR7C> gonEditor(Opening& opening, const char* text = "12.34560 g")
{
    return std::make_unique<NumEdR7C>(UIStringC(text), opening.command, 12, false, 3, 5, 2, 0.0, 399.0,
                                      UIStringC("0.00000 g"), 0.0);
}

// A distance in metres: sign, four integer digits, three decimals.
std::unique_ptr<NumEdR7C> metreEditor(Opening& opening, const char* text, double resetValue = 0.0)
{
    return std::make_unique<NumEdR7C>(UIStringC(text), opening.command, 11, true, 4, 3, 2, -9999.0, 9999.0,
                                      UIStringC("0.000 m"), resetValue);
}

} // namespace

TEST_F(ValueEditorTest, GonFieldOpenedWithADigitStartsWithItInInsertMode)
{
    Opening opening(digitKey('4'), '4');
    auto editor = gonEditor(opening);
    ASSERT_TRUE(editor->isValid());
    EXPECT_EQ(shown(*editor), "  42.34560 g");
    EXPECT_TRUE(editor->isInsertMode());
    EXPECT_EQ(editor->getCursor(), 2);
    EXPECT_FALSE(inputMethod.isMultiTapEnabled());
    EXPECT_EQ(inputMethod.allowed, "0123456789");
    editor->setCursor(1);
    editor->onRedraw();
    EXPECT_EQ(inputMethod.allowed, " "); // no segment there
    EXPECT_NE(inputMethod.getFlags() & InputMethodEditorC::kNumericFlag, 0);

    press(*editor, 11); // no sign is offered
    EXPECT_EQ(services.alarmBeeps, 1);
    EXPECT_EQ(shown(*editor), "  42.34560 g");
}

TEST_F(ValueEditorTest, TextThatDoesNotFitTheSegmentsBecomesZero)
{
    Opening opening(22);
    NumEdR7C four(UIStringC("12345.678 m"), opening.command, 12, true, 4, 3, 2, 0.0, 9999.0, UIStringC("0.000 m"), 0.0);
    EXPECT_EQ(shown(four), "       0.000");
    EXPECT_TRUE(four.isValid());
    NumEdR7C fourDecimals(UIStringC("12345.6789 m"), opening.command, 12, true, 4, 4, 2, 0.0, 9999.0,
                          UIStringC("0.0000 m"), 0.0);
    EXPECT_EQ(shown(fourDecimals), "      0.0000");
}

TEST_F(ValueEditorTest, DistanceIsTypedPartByPart)
{
    Opening opening(22);
    auto editor = metreEditor(opening, "0.000 m");
    ASSERT_TRUE(editor->isValid());
    EXPECT_EQ(shown(*editor), "    0.000 m");
    EXPECT_EQ(editor->getCursor(), 4);
    EXPECT_TRUE(editor->isAtSegmentEnd());

    // Digits on the last integer place push the integer part to the left.
    type(*editor, "12");
    EXPECT_EQ(shown(*editor), "   12.000 m");
    EXPECT_TRUE(editor->isInsertMode());
    press(*editor, 12); // the point key goes on to the decimals
    EXPECT_EQ(editor->getCursor(), 6);
    EXPECT_FALSE(editor->isInsertMode());
    type(*editor, "75");
    EXPECT_EQ(shown(*editor), "   12.750 m");
    EXPECT_EQ(editor->getCursor(), 8);
    EXPECT_TRUE(editor->isAtLastCell());

    press(*editor, 11);
    EXPECT_EQ(shown(*editor), "  -12.750 m");
    press(*editor, 11);
    EXPECT_EQ(shown(*editor), "  +12.750 m");
    UIStringC text;
    editor->getText(text);
    EXPECT_EQ(narrow(text), "+12.750 m");
}

TEST_F(ValueEditorTest, EnterAfterTheDigitsAddsNoDigit)
{
    Opening opening(22);
    auto editor = metreEditor(opening, "0.000 m");
    type(*editor, "12");
    EXPECT_EQ(shown(*editor), "   12.000 m");
    // The input method shows the character under the cursor, which is already in the text.
    EXPECT_EQ(inputMethod.cursorChar, '2');
    press(*editor, 15);
    EXPECT_EQ(shown(*editor), "   12.000 m");
}

TEST_F(ValueEditorTest, CursorKeysGrowAndShrinkTheIntegerPart)
{
    Opening opening(22);
    auto editor = metreEditor(opening, "5.000 m");
    EXPECT_EQ(editor->getCursor(), 4);
    // Left of the first digit a leading zero appears, and right of it it goes again.
    press(*editor, 21, '5');
    EXPECT_EQ(shown(*editor), "   05.000 m");
    EXPECT_EQ(editor->getCursor(), 3);
    inputMethod.cursorChar = '0';
    press(*editor, 22, '0');
    EXPECT_EQ(shown(*editor), "    5.000 m");
    EXPECT_EQ(editor->getCursor(), 4);
    // Right from the last integer place switches to insert mode first.
    press(*editor, 22, '5');
    EXPECT_TRUE(editor->isInsertMode());
    EXPECT_EQ(editor->getCursor(), 4);
    press(*editor, 22, '5');
    EXPECT_FALSE(editor->isInsertMode());
    EXPECT_EQ(editor->getCursor(), 6); // over the fixed point onto the decimals
}

TEST_F(ValueEditorTest, DeletingDigitsAndLeavingAnEmptyField)
{
    Opening opening(22);
    auto editor = metreEditor(opening, "123.456 m");
    editor->setCursor(3); // on the "2"
    press(*editor, 20);
    EXPECT_EQ(shown(*editor), "   13.456 m");
    EXPECT_EQ(editor->getCursor(), 4);
    press(*editor, 20);
    EXPECT_EQ(shown(*editor), "    1.456 m");
    press(*editor, 20); // the integer part keeps one place: its digit becomes 0
    EXPECT_EQ(shown(*editor), "    0.456 m");
    editor->setCursor(6);
    for (int i = 0; i < 3; ++i)
        press(*editor, 20);
    EXPECT_EQ(shown(*editor), "    0.000 m");
    // Nothing is left to delete: the key cancels the edit and restores the text.
    auto left = press(*editor, 20);
    const EdCmdC* cancel = EdCmdC::fromCommand(left.get());
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->getOperation(), EdCmdC::kCancel);
    EXPECT_EQ(shown(*editor), "  123.456 m");
}

TEST_F(ValueEditorTest, ClearResetsOrRestartsByTheResetValue)
{
    Opening opening(22);
    auto withReset = metreEditor(opening, "12.500 m", 1.5);
    auto left = press(*withReset, 33);
    const EdCmdC* reset = EdCmdC::fromCommand(left.get());
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->getOperation(), EdCmdC::kResetAndAccept);
    EXPECT_EQ(reset->getKeyEvent()->getKeyCode(), 15u);

    auto angle = gonEditor(opening, "123.45670 g");
    press(*angle, 33);
    EXPECT_EQ(shown(*angle), "   0.00000 g");
    EXPECT_EQ(angle->getCursor(), 3);
}

TEST_F(ValueEditorTest, OtherFirstKeysArePostedAgain)
{
    Opening opening(19);
    auto editor = metreEditor(opening, "1.000 m");
    ASSERT_EQ(EventQueueC::getInstance().count(), 1);
    std::unique_ptr<EventC> posted(EventQueueC::getInstance().take());
    EXPECT_EQ(KeyEvtC::fromEvent(posted.get())->getKeyCode(), 19u);

    Opening fromLeft(21);
    auto last = metreEditor(fromLeft, "1.000 m");
    EXPECT_EQ(last->getCursor(), 8);
    EXPECT_TRUE(EventQueueC::getInstance().isEmpty());
}

TEST_F(ValueEditorTest, DegreesMinutesSecondsSegmentBySegment)
{
    Opening opening(22);
    DegMinSecEdR7C editor(UIStringC("123\xB0" "45'30\""), opening.command, 11, false, 0.0, 359.0,
                          UIStringC("0\xB0" "00'00\""));
    ASSERT_TRUE(editor.isValid());
    EXPECT_FALSE(editor.hasTenths());
    EXPECT_EQ(shown(editor), " 123\xB0" "45'30\"");
    EXPECT_EQ(editor.getCursor(), 1);
    EXPECT_EQ(allowedAt(editor, 1), "0123");

    type(editor, "3");
    EXPECT_EQ(shown(editor), " 323\xB0" "45'30\"");
    EXPECT_EQ(allowedAt(editor, 2), "012345"); // 3x3 stays at most 359
    press(editor, 12);
    EXPECT_EQ(editor.getCursor(), 5);
    EXPECT_EQ(allowedAt(editor, 5), "012345");
    type(editor, "6"); // minutes stop at 59
    EXPECT_EQ(shown(editor), " 323\xB0" "45'30\"");
    EXPECT_EQ(editor.getCursor(), 5);
    type(editor, "59");
    EXPECT_EQ(editor.getCursor(), 8); // over the separator to the seconds
    type(editor, "07");
    EXPECT_EQ(shown(editor), " 323\xB0" "59'07\"");
    EXPECT_TRUE(editor.isAtLastCell() || editor.getCursor() == 9);
    press(editor, 11);
    EXPECT_EQ(services.alarmBeeps, 1);

    auto left = press(editor, 33);
    const EdCmdC* reopen = EdCmdC::fromCommand(left.get());
    ASSERT_NE(reopen, nullptr);
    EXPECT_EQ(reopen->getOperation(), EdCmdC::kOpen);
    EXPECT_EQ(reopen->getKeyEvent()->getKeyCode(), 22u);
}

TEST_F(ValueEditorTest, DegreesWithTenthsOnlyForLongTemplates)
{
    Opening opening(22);
    DegMinSecEdR7C tenths(UIStringC("-12\xB0" "05'30.5\""), opening.command, 13, true, -359.0, 359.0,
                          UIStringC("  0\xB0" "00'00.0\""));
    ASSERT_TRUE(tenths.isValid());
    EXPECT_TRUE(tenths.hasTenths());
    EXPECT_EQ(tenths.getStyle()->getSegmentCount(), 9);
    EXPECT_EQ(shown(tenths), " -12\xB0" "05'30.5\"");
    EXPECT_EQ(allowedAt(tenths, 11), "0123456789");
    press(tenths, 11);
    EXPECT_EQ(shown(tenths), " +12\xB0" "05'30.5\"");

    // A text with tenths in an editor whose template has none does not fit.
    DegMinSecEdR7C plain(UIStringC("12\xB0" "05'30.5\""), opening.command, 13, true, 0.0, 359.0,
                         UIStringC("0\xB0" "00'00\""));
    EXPECT_FALSE(plain.isValid());
}

TEST_F(ValueEditorTest, FeetInchesAndSixteenths)
{
    Opening opening(digitKey('3'), '3');
    Us16InsEdR7C editor(UIStringC("12\xB7" "04\xB7" "08"), opening.command, 10, true, 5, 0.0, 99999.0,
                        UIStringC("0\xB7" "00\xB7" "00"), 0.0);
    ASSERT_TRUE(editor.isValid());
    EXPECT_EQ(shown(editor), "  32\xB7" "04\xB7" "08");
    EXPECT_TRUE(editor.isInsertMode());
    EXPECT_EQ(allowedAt(editor, 5), "0"); // 14 inches is no value, 04 is
    EXPECT_EQ(allowedAt(editor, 6), "0123456789");
    EXPECT_EQ(allowedAt(editor, 8), "0");
    editor.setInsertMode(false);
    editor.setCursor(9);
    press(editor, 12);
    EXPECT_EQ(editor.getCursor(), 9); // the last part: nothing further right
    type(editor, "5");
    EXPECT_EQ(shown(editor), "  32\xB7" "04\xB7" "05");
    editor.setCursor(8);
    EXPECT_EQ(allowedAt(editor, 8), "01");
    type(editor, "1");
    EXPECT_EQ(allowedAt(editor, 9), "012345");
    type(editor, "6");
    EXPECT_EQ(shown(editor), "  32\xB7" "04\xB7" "15");
}

TEST_F(ValueEditorTest, TimeHoursFollowTheirOtherDigit)
{
    Opening opening(22);
    TimeEdR7C editor(UIStringC("10:30:00"), opening.command, UIStringC("00:00:00"));
    ASSERT_TRUE(editor.isValid());
    EXPECT_EQ(editor.getCursor(), 0);
    EXPECT_EQ(allowedAt(editor, 0), "012");
    TimeEdR7C late(UIStringC("15:30:00"), opening.command, UIStringC("00:00:00"));
    EXPECT_EQ(allowedAt(late, 0), "01");
    TimeEdR7C evening(UIStringC("20:30:00"), opening.command, UIStringC("00:00:00"));
    EXPECT_EQ(allowedAt(evening, 1), "0123");

    type(editor, "2");
    EXPECT_EQ(editor.getCursor(), 1);
    type(editor, "7"); // 27 o'clock does not exist
    EXPECT_EQ(shown(editor), "20:30:00");
    type(editor, "3");
    EXPECT_EQ(editor.getCursor(), 3);
    type(editor, "4559");
    EXPECT_EQ(shown(editor), "23:45:59");
    EXPECT_TRUE(editor.isAtLastCell());
    EXPECT_FALSE(editor.isAtSegmentEnd());

    Opening fromLeft(21);
    TimeEdR7C last(UIStringC("10:30:00"), fromLeft.command, UIStringC("00:00:00"));
    EXPECT_EQ(last.getCursor(), 7);
    Opening digit(digitKey('5'), '5');
    TimeEdR7C posted(UIStringC("10:30:00"), digit.command, UIStringC("00:00:00"));
    EXPECT_EQ(posted.getCursor(), 0);
    EXPECT_EQ(shown(posted), "10:30:00");
    EXPECT_EQ(EventQueueC::getInstance().count(), 1);
}

TEST_F(ValueEditorTest, DatesInTheOrderOfTheSetting)
{
    Opening opening(22);
    services.statuses[DateEdR7C::kDateFormatStatus] = 0;
    DateEdR7C dayFirst(UIStringC("21.12.2026"), opening.command, UIStringC("01.01.2000"));
    ASSERT_TRUE(dayFirst.isValid());
    EXPECT_EQ(allowedAt(dayFirst, 0), "0123");
    EXPECT_EQ(allowedAt(dayFirst, 3), "01");
    press(dayFirst, 12);
    EXPECT_EQ(dayFirst.getCursor(), 3);
    type(dayFirst, "13"); // no thirteenth month
    EXPECT_EQ(shown(dayFirst), "21.12.2026");
    EXPECT_EQ(dayFirst.getCursor(), 4);
    type(dayFirst, "0");
    EXPECT_EQ(shown(dayFirst), "21.10.2026");
    EXPECT_EQ(dayFirst.getCursor(), 6);
    EXPECT_EQ(allowedAt(dayFirst, 6), "012");

    services.statuses[DateEdR7C::kDateFormatStatus] = 2;
    DateEdR7C yearFirst(UIStringC("2026.12.21"), opening.command, UIStringC("2000.01.01"));
    ASSERT_TRUE(yearFirst.isValid());
    EXPECT_EQ(allowedAt(yearFirst, 5), "01");
    yearFirst.setCursor(4 + 1 + 2 + 1); // the day is the first segment's last... first cell of the day
    EXPECT_TRUE(yearFirst.isAtFirstCell());

    services.statuses[DateEdR7C::kDateFormatStatus] = 3;
    DateEdR7C unknown(UIStringC("21.12.2026"), opening.command, UIStringC("01.01.2000"));
    EXPECT_FALSE(unknown.isValid());
}

TEST_F(ValueEditorTest, GradeRatioSecondNumberIsTypedFromTheRight)
{
    Opening opening(22);
    GradeEdR7C editor(UIStringC("1.000:  1.500 v:h"), opening.command, 17, true, 5, 0.0, 999.0,
                      UIStringC("1.000:  0.000 v:h"));
    ASSERT_TRUE(editor.isValid());
    EXPECT_EQ(editor.getCursor(), 0);
    press(editor, 12);
    press(editor, 12);
    EXPECT_EQ(editor.getCursor(), 8); // past the two leading blanks of the second number
    EXPECT_TRUE(editor.isAtSegmentEnd());
    // Inserting on its last cell shifts the digits in from the right.
    press(editor, 19);
    EXPECT_EQ(shown(editor), "1.000: 10.500 v:h");
    type(editor, "5");
    EXPECT_EQ(shown(editor), "1.000: 15.500 v:h");
    editor.setCursor(8);
    press(editor, 19);
    EXPECT_EQ(shown(editor), "1.000:150.500 v:h");
    press(editor, 11); // grades have no sign key
    EXPECT_EQ(shown(editor), "1.000:150.500 v:h");
}
