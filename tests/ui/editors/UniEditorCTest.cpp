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
    // A typed key starts the field from zero.
    Opening opening(digitKey('4'), '4');
    auto editor = gonEditor(opening, "0.00000 g");
    ASSERT_TRUE(editor->isValid());
    EXPECT_EQ(shown(*editor), "   4.00000 g");
    EXPECT_TRUE(editor->isInsertMode());
    EXPECT_EQ(editor->getCursor(), 3);
    EXPECT_FALSE(inputMethod.isMultiTapEnabled());
    EXPECT_EQ(inputMethod.allowed, "0123456789"); // 40 to 49, all at most 399
    type(*editor, "0");
    EXPECT_EQ(inputMethod.allowed, " "); // a third digit would make 400 and more
    editor->setCursor(1);
    editor->onRedraw();
    EXPECT_EQ(inputMethod.allowed, " "); // no segment there
    EXPECT_NE(inputMethod.getFlags() & InputMethodEditorC::kNumericFlag, 0);

    press(*editor, 11); // no sign is offered
    EXPECT_EQ(services.alarmBeeps, 1);
    EXPECT_EQ(shown(*editor), "  40.00000 g");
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

TEST_F(ValueEditorTest, DegreesMinutesSecondsTypedOverAnAngle)
{
    Opening opening(22);
    DegMinSecEdR7C editor(UIStringC("123\xB0" "45'30\""), opening.command, 11, false, 0.0, 359.0,
                          UIStringC("0\xB0" "00'00\""));
    ASSERT_TRUE(editor.isValid());
    EXPECT_FALSE(editor.hasTenths());
    EXPECT_EQ(shown(editor), " 123\xB0" "45'30\"");
    EXPECT_EQ(editor.getCursor(), 1);
    EXPECT_EQ(inputMethod.allowed, "0123"); // 4xx is more than 359

    type(editor, "3");
    EXPECT_EQ(shown(editor), " 323\xB0" "45'30\"");
    EXPECT_EQ(inputMethod.allowed, "012345"); // 3x3 stays at most 359
    press(editor, 12);
    EXPECT_EQ(editor.getCursor(), 5);
    // Minutes typed afresh start empty and come in from the right: a 7 is 7
    // minutes whatever stood there, and no second digit can follow it.
    EXPECT_EQ(inputMethod.allowed, "0123456789");
    type(editor, "7");
    EXPECT_EQ(shown(editor), " 323\xB0" "07'30\"");
    EXPECT_EQ(editor.getCursor(), 6);
    EXPECT_EQ(inputMethod.allowed, " ");
    press(editor, 12); // on to the seconds
    EXPECT_EQ(editor.getCursor(), 8);
    type(editor, "5");
    EXPECT_EQ(inputMethod.allowed, "0123456789"); // 50 to 59
    type(editor, "9");
    EXPECT_EQ(shown(editor), " 323\xB0" "07'59\"");
    EXPECT_FALSE(editor.isEntryRefused());
    // The seconds are the last part: a further digit has no place.
    type(editor, "1");
    EXPECT_EQ(services.normalBeeps, 1);
    EXPECT_EQ(shown(editor), " 323\xB0" "07'59\"");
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
    Us16InsEdR7C editor(UIStringC(" 0\xB7" "00\xB7" "00"), opening.command, 10, true, 5, 0.0, 99999.0,
                        UIStringC("0\xB7" "00\xB7" "00"), 0.0);
    ASSERT_TRUE(editor.isValid());
    EXPECT_EQ(shown(editor), "   3\xB7" "00\xB7" "00");
    EXPECT_TRUE(editor.isInsertMode());
    type(editor, "2");
    press(editor, 12);
    EXPECT_EQ(editor.getCursor(), 5);
    EXPECT_EQ(inputMethod.allowed, "0123456789"); // each is some number of inches
    type(editor, "1");
    EXPECT_EQ(inputMethod.allowed, "01"); // 10 and 11 inches
    type(editor, "1");
    EXPECT_EQ(shown(editor), "  32\xB7" "11\xB7" "00");
    EXPECT_EQ(editor.getCursor(), 8); // a full part goes on to the next
    press(editor, 12); // the point after it stays there
    EXPECT_EQ(editor.getCursor(), 8);
    type(editor, "1");
    EXPECT_EQ(inputMethod.allowed, "012345");
    type(editor, "5");
    EXPECT_EQ(shown(editor), "  32\xB7" "11\xB7" "15");
    EXPECT_FALSE(editor.isEntryRefused());
}

TEST_F(ValueEditorTest, TimeHoursAreJudgedByTheHoursTyped)
{
    Opening opening(22);
    TimeEdR7C editor(UIStringC("15:30:00"), opening.command, UIStringC("00:00:00"));
    ASSERT_TRUE(editor.isValid());
    EXPECT_EQ(editor.getCursor(), 0);
    // The hours typed afresh: the 5 that stood there does not count.
    EXPECT_EQ(inputMethod.allowed, "0123456789");
    type(editor, "2");
    EXPECT_EQ(shown(editor), "02:30:00");
    EXPECT_EQ(inputMethod.allowed, "0123");
    type(editor, "3");
    EXPECT_EQ(editor.getCursor(), 3);
    type(editor, "4559");
    EXPECT_EQ(shown(editor), "23:45:59");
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
    press(dayFirst, 12);
    EXPECT_EQ(dayFirst.getCursor(), 3);
    type(dayFirst, "1");
    EXPECT_EQ(inputMethod.allowed, "012"); // no thirteenth month
    type(dayFirst, "0");
    EXPECT_EQ(shown(dayFirst), "21.10.2026");
    EXPECT_EQ(dayFirst.getCursor(), 6);
    type(dayFirst, "2027");
    EXPECT_EQ(shown(dayFirst), "21.10.2027");

    services.statuses[DateEdR7C::kDateFormatStatus] = 2;
    DateEdR7C yearFirst(UIStringC("2026.12.21"), opening.command, UIStringC("2000.01.01"));
    ASSERT_TRUE(yearFirst.isValid());
    yearFirst.setCursor(4 + 1 + 2 + 1); // the first cell of the day
    EXPECT_TRUE(yearFirst.isAtFirstCell());

    services.statuses[DateEdR7C::kDateFormatStatus] = 3;
    DateEdR7C unknown(UIStringC("21.12.2026"), opening.command, UIStringC("01.01.2000"));
    EXPECT_FALSE(unknown.isValid());
}

namespace {

// The keys of an entry: digits as the input method enters them, the point and the minus as their keys.
void typeKeys(UniEditorC& editor, const std::string& keys)
{
    for (const char c : keys) {
        if (c == '.')
            press(editor, 12);
        else if (c == '-')
            press(editor, 11);
        else
            enter(editor, c);
    }
}

// The keys posted back by an editor that was opened by a key it does not take at once.
void runPosted(UniEditorC& editor)
{
    while (EventC* posted = EventQueueC::getInstance().take()) {
        std::unique_ptr<EventC> owned(posted);
        if (KeyEvtC* key = KeyEvtC::fromEvent(posted))
            press(editor, key->getKeyCode(), key->getChar());
    }
}

using MakeEditorT = std::unique_ptr<UniEditorC> (*)(EdCmdC& opening);

// Each field as a typed key opens it: numbers from zero, times and dates from what they held.
std::unique_ptr<UniEditorC> number(EdCmdC& o, const char* zero, int width, bool sign, int digits, int decimals,
                                   int unitCells, double maximum)
{
    return std::make_unique<NumEdR7C>(UIStringC(zero), o, width, sign, digits, decimals, unitCells, 0.0, maximum,
                                      UIStringC(zero), 0.0);
}
std::unique_ptr<UniEditorC> gon(EdCmdC& o) { return number(o, "0.00000 g", 12, false, 3, 5, 2, 399.0); }
std::unique_ptr<UniEditorC> degrees(EdCmdC& o) { return number(o, "0.00000\xB0", 12, false, 3, 5, 2, 359.0); }
std::unique_ptr<UniEditorC> mil(EdCmdC& o) { return number(o, "0.0000 mil", 14, false, 4, 4, 4, 6399.0); }
std::unique_ptr<UniEditorC> metres(EdCmdC& o) { return number(o, "0.000 m", 13, true, 4, 3, 2, 9999.0); }
std::unique_ptr<UniEditorC> coordinate(EdCmdC& o) { return number(o, "0.000 m", 16, true, 8, 3, 2, 99999999.0); }
std::unique_ptr<UniEditorC> feet(EdCmdC& o) { return number(o, "0.0000ft", 13, true, 5, 4, 3, 99999.0); }
// A coordinate in feet with four decimals: its sixteen cells hold the sign and eight integer digits.
std::unique_ptr<UniEditorC> feetCoordinate(EdCmdC& o)
{
    return number(o, "0.0000ft", 16, true, 9, 4, 3, 999999999.0);
}
std::unique_ptr<UniEditorC> dms(EdCmdC& o)
{
    return std::make_unique<DegMinSecEdR7C>(UIStringC("   0\xB0" "00'00\""), o, 14, false, 0.0, 359.0,
                                            UIStringC("   0\xB0" "00'00\""));
}
std::unique_ptr<UniEditorC> feetInch(EdCmdC& o)
{
    return std::make_unique<Us16InsEdR7C>(UIStringC(" 0\xB7" "00\xB7" "00"), o, 13, true, 5, 0.0, 99999.0,
                                          UIStringC(" 0\xB7" "00\xB7" "00"), 0.0);
}
std::unique_ptr<UniEditorC> clock(EdCmdC& o)
{
    return std::make_unique<TimeEdR7C>(UIStringC("11:22:33"), o, UIStringC("00:00:00"));
}
std::unique_ptr<UniEditorC> date(EdCmdC& o)
{
    return std::make_unique<DateEdR7C>(UIStringC("11.02.2026"), o, UIStringC("01.01.2000"));
}

} // namespace

// Typed as a surveyor types them, the first key opening the field: what the
// editor hands back is what was typed (up to the field's last place), or the
// entry is refused whole. Nothing typed after a refused digit shifts into its place.
TEST_F(ValueEditorTest, TypedEntriesAreTakenAsTypedOrRefusedWhole)
{
    services.statuses[DateEdR7C::kDateFormatStatus] = 0;
    struct CaseT {
        MakeEditorT make;
        const char* keys;
        const char* text; // what the editor hands back; empty when refused
        int dropped;      // digits past the last place, each with a short beep
    };
    const CaseT cases[] = {
        {gon, "399.9", "399.90000 g", 0},
        {gon, "400.0", "", 0},
        {gon, "123.456789", "123.45678 g", 1},
        {degrees, "360", "", 0},
        {degrees, "359.5", "359.50000\xB0", 0},
        {mil, "6400", "", 0},
        {mil, "6399.99", "6399.9900 mil", 0},
        {metres, "1.2349", "1.234 m", 1},
        {metres, "5.0001", "5.000 m", 1},
        {metres, "12.3456", "12.345 m", 1},
        {metres, "12345.6", "", 0},
        {metres, "-12.5", "-12.500 m", 0},
        {metres, "99999.9", "", 0},
        // A sign alone is no value.
        {metres, "-", "", 0},
        {coordinate, "12345678.9", "12345678.900 m", 0},
        {feet, "99999.9999", "99999.9999ft", 0},
        {feet, "123456", "", 0},
        {feetCoordinate, "-12345678.5", "-12345678.5000ft", 0},
        // A ninth digit would push the sign out of the field.
        {feetCoordinate, "-123456789", "", 0},
        {dms, "360.00.00", "", 0},
        {dms, "12.60.67", "", 0},
        {dms, "123.45.30", "123\xB0" "45'30\"", 0},
        {dms, "123.4530", "123\xB0" "45'30\"", 0},
        {dms, "12.3.4", "12\xB0" "03'04\"", 0},
        {feetInch, "-12.6.8", "-12\xB7" "06\xB7" "08", 0},
        {feetInch, "1.12", "", 0},
        {feetInch, "1.11.16", "", 0},
        {clock, "240000", "", 0},
        {clock, "123045", "12:30:45", 0},
        {clock, "12.30.45", "12:30:45", 0},
        {clock, "1234567", "12:34:56", 1},
        {date, "31122027", "31.12.2027", 0},
        {date, "31.12.2027", "31.12.2027", 0},
        {date, "3212", "", 0},
        {date, "00", "", 0},
        {date, "0101", "01.01.2026", 0},
    };
    for (const auto& c : cases) {
        services.alarmBeeps = 0;
        services.normalBeeps = 0;
        const std::string keys = c.keys;
        const char first = keys[0];
        Opening opening(first == '-' ? 11 : first == '.' ? 12 : digitKey(first), static_cast<unsigned char>(first));
        std::unique_ptr<UniEditorC> editor = c.make(opening.command);
        ASSERT_TRUE(editor->isValid()) << c.keys;
        runPosted(*editor);
        typeKeys(*editor, keys.substr(1));
        UIStringC text;
        editor->getText(text);
        const bool refused = *c.text == '\0';
        EXPECT_EQ(editor->isEntryRefused(), refused) << c.keys << ": " << narrow(text);
        if (!refused) {
            EXPECT_EQ(narrow(text), c.text) << c.keys;
        }
        EXPECT_EQ(services.normalBeeps, c.dropped) << c.keys;
        EXPECT_EQ(services.alarmBeeps > 0, refused && keys != "-") << c.keys;
        EventQueueC::getInstance().clear();
    }
}

// A refused digit is not entered and neither is what follows it; a key that
// corrects the text takes the refusal back, and the text then is what the field shows.
TEST_F(ValueEditorTest, ARefusedDigitHoldsTheRestOfTheEntryBack)
{
    Opening opening(digitKey('3'), '3');
    auto editor = degrees(opening.command);
    type(*editor, "60");
    EXPECT_TRUE(editor->isEntryRefused());
    EXPECT_EQ(shown(*editor), "   36.00000\xB0");
    type(*editor, "5");
    EXPECT_EQ(shown(*editor), "   36.00000\xB0");
    EXPECT_EQ(services.alarmBeeps, 2);
    EXPECT_EQ(inputMethod.allowed, " ");
    // A digit key the input method let pass is refused here too, and taken up.
    auto left = press(*editor, digitKey('5'), '5');
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getType(), CommandC::Nop);
    EXPECT_EQ(services.alarmBeeps, 3);
    press(*editor, 20);
    EXPECT_FALSE(editor->isEntryRefused());
    type(*editor, "5");
    EXPECT_FALSE(editor->isEntryRefused());
    UIStringC text;
    editor->getText(text);
    EXPECT_EQ(narrow(text), "35.00000\xB0");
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
