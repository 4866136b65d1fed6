/*
 * Checks how a displayed text selects an editor kind, how openEditor() configures or refuses the
 * editor, and how keys typed on either keyboard end up in its text. The current editor, the
 * focused input method and the event queue are shared by the whole process, so the fixture resets
 * them around each test. A request normally closes the current editor first and then passes an
 * opening command with its key, the adapter, the text and the width. The typing tests send each
 * key through the input method before the editor sees it.
 */
#include <gtest/gtest.h>

#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "tests/shell/FakeTeskServices.h"
#include "tests/ui/editors/EditorTestSupport.h"
#include "ui/adapters/LeafEdAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/editors/AlphaEdC.h"
#include "ui/editors/DateEdR7C.h"
#include "ui/editors/DegMinSecEdR7C.h"
#include "ui/editors/EditorFactory.h"
#include "ui/editors/GradeEdR7C.h"
#include "ui/editors/NumConstraintC.h"
#include "ui/editors/NumEdR7C.h"
#include "ui/editors/TimeEdR7C.h"
#include "ui/editors/Us16InsEdR7C.h"
#include "ui/input/NumKeyImeC.h"
#include "ui/input/SoftkeysImeC.h"

using namespace edtest;

namespace {

struct EditorFactoryTest : ::testing::Test {
    // The queue outlives a test, and keys left in it would be run by the next drain().
    EditorFactoryTest() { EventQueueC::getInstance().clear(); }
    // This body runs before the members are destroyed, so the editor is closed while field and
    // opening still exist. The queue is cleared last, which also drops anything posted by the two
    // steps before.
    ~EditorFactoryTest() override
    {
        closeEditor();
        // A test that never selects an input method may have none in focus.
        if (InputMethodEditorC* method = getFocusedInputMethod())
            method->setActive(false);
        EventQueueC::getInstance().clear();
    }

    // The adapters close an editor before they open the next; a refused open keeps it.
    EditorIC* open(const char* text, int width = 12, int rangeClass = 1, int code = kDetectEditor,
                   std::uint32_t key = 22, bool closeFirst = true)
    {
        // Passing false for closeFirst leaves the current editor in place, which is how a test can
        // see that a refused request did not disturb it.
        if (closeFirst)
            closeEditor();
        // Kept in the fixture because the command holds the address of its key, and both must
        // remain after this function returns.
        opening = std::make_unique<Opening>(key);
        CommandC* command = &opening->command;
        return openEditor(code, rangeClass, 1, nullptr, command, UIStringC(text), &field, width, UIStringC(text),
                          0.0);
    }
    // The integer digits, decimals and integer maximum of a number editor.
    static std::tuple<int, int, long> settings(EditorIC* editor)
    {
        auto* number = dynamic_cast<NumEdR7C*>(editor);
        // Catches a refused open as well as an editor of another kind, since the cast of a null
        // pointer is null.
        if (number == nullptr)
            return {-1, -1, -1};
        const EditStyleC* style = number->getStyle();
        const auto* limits = dynamic_cast<const NumConstraintC*>(style->getConstraint(1));
        // Segment 1 holds the integer digits and segment 3 the decimals. A maximum of -1 means
        // that segment 1 has no numeric constraint.
        return {style->getDescriptor(1)->getMaxLength(), style->getDescriptor(3)->getMaxLength(),
                limits != nullptr ? limits->getMaximum() : -1};
    }

    shelltest::FakeTeskServices services;
    LeafEdAdgC field{FieldOptionsI::kTextKind, AdgetC::kNoId, 12};
    std::unique_ptr<Opening> opening;
};

} // namespace

TEST(EditorCodeDetection, ReadsTheUnitOrThePunctuation)
{
    // Some literals are split after a hex escape because the escape would otherwise take in the
    // digits that follow: the 45 after \xB0 has to start a new literal. One colon alone, as in
    // "1:2", names no kind, while two make a time.
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"123.45670\xB0", kDecimalDegreesEditor}, {"123.45670 g", kGonEditor},
        {"123\xB0" "45'30\"", kDegMinSecEditor},   {"1234.5678 mil", kMilEditor},
        {"12.345 m", kMetreEditor},               {"12.345 ft", kFeetEditor},
        {"12.345 fi", kFeetEditor},               {"12\xB7" "04\xB7" "08", kFeetInchEditor},
        {"21.12.2026", kDateEditor},              {"21.12.26", kDateEditor},
        {"12:30:45", kTimeEditor},                {"12.5000 %", kPercentGradeEditor},
        {"1.000:  1.500 v:h", kVerticalRatioEditor}, {"1.000:  1.500 h:v", kHorizontalRatioEditor},
        {"1:2", 0},                               {"P100", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detectEditorCode(UIStringC(c.text)), c.code) << c.text;
}

TEST_F(EditorFactoryTest, BuildsTheEditorOfEachKind)
{
    // Angles are limited by their full circle and not by their digit count: three digits could
    // reach 999, but gon stops at 399 and degrees at 359.
    EXPECT_EQ(settings(open("123.45670 g")), std::make_tuple(3, 5, 399L));
    EXPECT_EQ(getCurrentEditor(), dynamic_cast<NumEdR7C*>(getCurrentEditor()));
    EXPECT_EQ(getEditedAdapter(), &field);
    EXPECT_EQ(settings(open("123.45670\xB0")), std::make_tuple(3, 5, 359L));
    EXPECT_EQ(settings(open("1234.5678 mil", 14)), std::make_tuple(4, 4, 6399L));
    // For lengths the maximum is what the integer digits can show: 9999 for four digits, 99999 for
    // five.
    EXPECT_EQ(settings(open("12.345 m")), std::make_tuple(4, 3, 9999L));
    // Status 51 and the number of decimals in the text are raised together here, and put back to 3
    // before the feet case.
    services.statuses[51] = 4;
    EXPECT_EQ(settings(open("12.3456 m")), std::make_tuple(4, 4, 9999L));
    // The coordinate range class, together with the wider field, doubles the integer digits from
    // four to eight.
    EXPECT_EQ(settings(open("12.3456 m", 16, kCoordinateRange)), std::make_tuple(8, 4, 99999999L));
    services.statuses[51] = 3;
    EXPECT_EQ(settings(open("12.345 ft")), std::make_tuple(5, 3, 99999L));
    EXPECT_EQ(settings(open("12.5000 %")), std::make_tuple(3, 4, 999L));

    EXPECT_NE(dynamic_cast<DegMinSecEdR7C*>(open("123\xB0" "45'30\"")), nullptr);
    EXPECT_NE(dynamic_cast<Us16InsEdR7C*>(open(" 12\xB7" "04\xB7" "08")), nullptr);
    EXPECT_NE(dynamic_cast<GradeEdR7C*>(open("1.000:  1.500 v:h", 17)), nullptr);
    EXPECT_NE(dynamic_cast<TimeEdR7C*>(open("12:30:45")), nullptr);
    EXPECT_NE(dynamic_cast<DateEdR7C*>(open("21.12.2026")), nullptr);
    EXPECT_NE(dynamic_cast<AlphaEdC*>(open("P100", 12, 1, kAlphaEditor)), nullptr);
    // This concerns the alpha editor, the last one opened above.
    EXPECT_TRUE(getCurrentEditor()->isValid());
}

TEST_F(EditorFactoryTest, RefusedRequestsAndCodesWithoutEditor)
{
    EditorIC* gon = open("123.45670 g");
    ASSERT_NE(gon, nullptr);
    // An empty text or a missing part leaves the current editor as it was.
    EXPECT_EQ(open("", 12, 1, kDetectEditor, 22, false), nullptr);
    EXPECT_EQ(getCurrentEditor(), gon);
    CommandC* none = nullptr;
    EXPECT_EQ(openEditorForText(none, UIStringC("1 g"), &field, 12, UIStringC("1 g"), 0.0), nullptr);
    EXPECT_EQ(getCurrentEditor(), gon);
    // Leaves no current editor, so the null checks in the loop do not see the gon editor.
    closeEditor();

    // The text would be detected as gon, but a code given explicitly is used as it stands and
    // these three have no editor.
    for (int code : {static_cast<int>(kNoEditor), 0, 17}) {
        EXPECT_EQ(open("123.45670 g", 12, 1, code), nullptr) << code;
        EXPECT_EQ(getCurrentEditor(), nullptr);
    }
    // Detection gives 0 for this text, which ends like the explicit 0 above.
    EXPECT_EQ(open("P100"), nullptr); // nothing in the text names a kind
    EXPECT_EQ(startModeForKey(nullptr), 2);
    KeyEvtC deleteKey(13, 0);
    EXPECT_EQ(startModeForKey(&deleteKey), 3);
}

TEST_F(EditorFactoryTest, NumberFieldsEditWithTheirOwnSettings)
{
    double value = 12.5;
    NumericAdgC number(AdgetC::kNoId, &value, nullptr);
    number.setRange(0.0, 500.0);
    number.setDecimals(2);
    number.setNegativeAllowed(true);
    opening = std::make_unique<Opening>(22);
    CommandC* command = &opening->command;
    // Eight cells: a sign, the point and two decimals leave four integer digits.
    EditorIC* editor = openEditor(kNumberFieldEditor, 1, 1, nullptr, command, UIStringC("12.50"), &number, 8,
                                  UIStringC("0.00"), 0.0);
    // Although four digits could show 9999, the maximum is the field's own upper limit of 500.
    EXPECT_EQ(settings(editor), std::make_tuple(4, 2, 500L));
    closeEditor();
    // The digits are typed without their sign: a range reaching further below zero than above holds them
    // to the larger magnitude (-50 of -50 to 10), a field without negatives to its top.
    number.setRange(-50.0, 10.0);
    // The pointer is set again before each request, so that every open starts from the opening
    // command.
    command = &opening->command;
    editor = openEditor(kNumberFieldEditor, 1, 1, nullptr, command, UIStringC("-5.00"), &number, 8,
                        UIStringC("0.00"), 0.0);
    EXPECT_EQ(settings(editor), std::make_tuple(4, 2, 50L));
    closeEditor();
    number.setNegativeAllowed(false);
    command = &opening->command;
    editor = openEditor(kNumberFieldEditor, 1, 1, nullptr, command, UIStringC("5.00"), &number, 8,
                        UIStringC("0.00"), 0.0);
    // Without negatives the sign needs no cell: eight less the point and two decimals leaves five
    // digits.
    EXPECT_EQ(settings(editor), std::make_tuple(5, 2, 10L));
    closeEditor();
    // Any other field gets no number editor.
    command = &opening->command;
    // The request differs from the first one only in its adapter and empty-handed result: field is
    // not a NumericAdgC.
    EXPECT_EQ(openEditor(kNumberFieldEditor, 1, 1, nullptr, command, UIStringC("12.50"), &field, 8,
                         UIStringC("0.00"), 0.0),
              nullptr);
}

TEST_F(EditorFactoryTest, PointIdOptionBitsLimitTheCharacters)
{
    UIStringC id("P1");
    PointNoAdgC pointId(AdgetC::kNoId, &id, nullptr);
    pointId.addOptions(0x1FB);
    opening = std::make_unique<Opening>(22);
    CommandC* command = &opening->command;
    auto* editor = dynamic_cast<AlphaEdC*>(
        openEditor(kAlphaEditor, 1, 1, nullptr, command, UIStringC("P1"), &pointId, 8, UIStringC("P1"), 0.0));
    // Fails both when no editor was built and when it is of another kind.
    ASSERT_NE(editor, nullptr);
    // With these option bits the full set is the ten digits and the capitals, without lower case,
    // blank or punctuation.
    EXPECT_EQ(narrow(editor->getFullSet()), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(EditorFactoryTest, WidthThatDoesNotFitTheBuffersBuildsNoEditorAndBeeps)
{
    // A width too large for the editor's buffer ends in a null result and one alarm beep. For the
    // alpha editor the boundary lies between 32 and 33, and the accepted width leaves the count at
    // 2.
    EXPECT_EQ(open("12.345 m", 20), nullptr);
    EXPECT_EQ(services.alarmBeeps, 1);
    EXPECT_EQ(open("P100", 33, 1, kAlphaEditor), nullptr);
    EXPECT_EQ(services.alarmBeeps, 2);
    EXPECT_NE(open("P100", 32, 1, kAlphaEditor), nullptr);
    EXPECT_EQ(services.alarmBeeps, 2);
}

TEST_F(EditorFactoryTest, InputMethodFollowsTheKeyboard)
{
    services.numericKeypad = true;
    EXPECT_EQ(selectInputMethod(), &NumKeyImeC::getInstance());
    // Selecting also gives the chosen method the focus; it is not only returned.
    EXPECT_EQ(getFocusedInputMethod(), &NumKeyImeC::getInstance());
    services.numericKeypad = false;
    EXPECT_EQ(selectInputMethod(), &SoftkeysImeC::getInstance());
}

TEST_F(EditorFactoryTest, DistanceTypedOnBothKeyboards)
{
    for (bool keypad : {true, false}) {
        // Has to be set before selectInputMethod(), which chooses by it.
        services.numericKeypad = keypad;
        InputMethodEditorC* method = selectInputMethod();
        ASSERT_NE(method, nullptr);
        EditorIC* editor = open("0.000 m", 10);
        ASSERT_NE(editor, nullptr);
        method->setActive(true);
        // Comes after activation so that the active method learns the editor's present state
        // before the first key.
        editor->update();
        routeDigits(*method, *editor, "12");
        routeKey(*method, *editor, 12, '.');
        routeDigits(*method, *editor, "5");
        // The minus is typed last and still lands before the digits. The '5' replaces only the
        // first decimal, so the zeros behind it stay: " -12.500 m" fills the ten cells.
        routeKey(*method, *editor, 11, '-');
        EXPECT_EQ(shown(*editor), " -12.500 m") << (keypad ? "keypad" : "soft keys");
        // The input methods are singletons, so each round switches its own off before the other
        // keyboard is tried.
        method->setActive(false);
        closeEditor();
    }
}

TEST_F(EditorFactoryTest, PointIdTypedOnBothKeyboards)
{
    // Letters with the soft keys: "*ABC" expanded, then its second key.
    services.numericKeypad = false;
    // The opening key 2 is the digit key for '1'. That digit starts a new text, so the old "P"
    // does not appear in the result.
    EditorIC* editor = open("P", 6, 1, kAlphaEditor, 2);
    ASSERT_NE(editor, nullptr);
    SoftkeysImeC& softkeys = SoftkeysImeC::getInstance();
    softkeys.setActive(true);
    // Handles keys still waiting from the opening before the first typed one.
    drain(softkeys, *editor);
    routeKey(softkeys, *editor, 31);
    routeKey(softkeys, *editor, 32);
    routeDigits(softkeys, *editor, "7");
    EXPECT_EQ(shown(*editor), "   1A7");
    softkeys.setActive(false);
    closeEditor();

    services.numericKeypad = true;
    // Opened with key 21 the old text remains, and the letters typed below are added after the
    // "P".
    editor = open("P", 6, 1, kAlphaEditor, 21);
    ASSERT_NE(editor, nullptr);
    NumKeyImeC& multiTap = NumKeyImeC::getInstance();
    multiTap.setActive(true);
    // Set before update(), so the input method hears of letter mode before the first tap.
    dynamic_cast<AlphaEdC*>(editor)->setInputMode(AlphaEdC::kLetterMode);
    editor->update();
    routeKey(multiTap, *editor, digitKey('5'));
    // The second tap on the same key moves on to its second letter, N. The 9 is a different key,
    // so it leaves the N in place and begins a G, which key 15 then enters.
    routeKey(multiTap, *editor, digitKey('5'));
    routeKey(multiTap, *editor, digitKey('9'));
    routeKey(multiTap, *editor, 15);
    EXPECT_EQ(shown(*editor), "   PNG");
    multiTap.setActive(false);
}
