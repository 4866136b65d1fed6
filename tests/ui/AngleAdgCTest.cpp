/*
 * Checks how the angle, angle difference and angle sum fields show, validate and edit a value held
 * in radians. Each field works on the fixture's value through a pointer, so a test changes the
 * value directly and sees the effect in the field, or edits the field and reads the value. The
 * units and decimals come from the status numbers of the fake services, which a test sets before
 * it asks for a text. An edit runs from beginEdit or typeInto to commitEdit or cancelEdit, and the
 * current editor is global state that both of these have to clear.
 */
#include "ui/adapters/AngleAdgC.h"

#include <gtest/gtest.h>

#include <memory>

#include "UiFieldTestSupport.h"
#include "shell/CommandC.h"

using uitest::EditCommand;
using uitest::narrow;

namespace {

// Stands for the command that a field issues when it is confirmed; the number 3001 lets the test
// recognise it.
class ConfirmCmdC : public CommandC {
public:
    ConfirmCmdC() : CommandC(CommandC::User, 3001) {}
    CommandC* clone() const override { return new ConfirmCmdC(*this); }
    bool execute() override { return true; }
};

// The value is a quarter turn, which is 100 gon, 90 degrees or 1600 mil, so the expected texts are
// easy to check by hand.
struct AngleFieldTest : ::testing::Test {
    uitest::FieldServices services;
    double value = field_units::kPi / 2.0;
    ConfirmCmdC confirm;
};

} // namespace

TEST_F(AngleFieldTest, TextFollowsTheAngleUnitShapedToTheFieldWidth)
{
    AngleAdgC field(601, &value, nullptr, 21);
    struct CaseT {
        short unit;
        short decimals;
        const char* want;
    };
    // Each expected text is 14 characters long, the width of this field, with the blanks on the
    // left. The literals are split after \xB0 because a hex escape would take the digits that
    // follow as part of itself.
    const CaseT cases[] = {
        {0, 4, "    100.0000 g"}, {1, 4, "      90.0000\xB0"}, {2, 4, "     90\xB0" "00'00\""},
        {3, 2, "   1600.00 mil"}, {3, 3, "  1600.000 mil"},
    };
    for (const auto& c : cases) {
        // The field was built before these are set, so it has to look up the unit (40) and the
        // decimals (50) again for each text.
        services.statuses[40] = c.unit;
        services.statuses[50] = c.decimals;
        EXPECT_EQ(narrow(field.getText(nullptr)), c.want) << c.unit;
        EXPECT_EQ(narrow(field.getUIText()), c.want);
    }
}

TEST_F(AngleFieldTest, MissingOrOutOfRangeValuesShowDashesAndLogOnce)
{
    AngleAdgC field(602, &value, nullptr, 21);
    value = field_units::kNoValue;
    EXPECT_EQ(narrow(field.formatValue(false)), "---.---- g");
    ASSERT_EQ(services.log.size(), 1U);
    EXPECT_EQ(services.log[0].substr(0, 26), "Quarn ANGLE||ANGLE ERROR: ");
    // A full turn is about 6.283 rad.
    value = 7.0; // beyond one turn
    EXPECT_EQ(narrow(field.formatValue(false)), "---.---- g");
    EXPECT_FALSE(field.isValueValid());
    value = -0.1;
    EXPECT_FALSE(field.isValueValid());
    // The same -0.1 rad that the angle field refuses is valid for a difference. It is 6.36619 gon,
    // cut off to 6.3661 and not rounded to 6.3662.
    AngleDifferenceAdgC difference(603, &value, nullptr, 21);
    EXPECT_TRUE(difference.isValueValid());
    EXPECT_EQ(narrow(difference.formatValue(false)), "  -6.3661 g");
}

TEST_F(AngleFieldTest, VerticalAngleShownAsSlopeInPercent)
{
    AngleAdgC field(604, &value, nullptr, AngleBaseAdgC::kVerticalAngleId);
    services.statuses[206] = 2;
    // The text is dropped; the call is needed because formatting is what updates the edit format
    // and the suffix read below.
    field.formatValue(false);
    EXPECT_EQ(field.getEditFormat(), field_units::FormatPercent);
    EXPECT_EQ(narrow(field.getSuffix()), " %");
    // Status 206 is still 2 here, so this shows that the slope setting does not touch a field with
    // another id.
    AngleAdgC other(605, &value, nullptr, 21);
    other.formatValue(false);
    EXPECT_EQ(other.getEditFormat(), field_units::FormatGon);
}

TEST_F(AngleFieldTest, EntryWithSuffixIsReadInTheAngleUnit)
{
    AngleAdgC field(606, &value, nullptr, 21);
    value = 0.0;
    field.setFromText(UIStringC("100 g"));
    EXPECT_NEAR(value, field_units::kPi / 2.0, 1e-12);
    // The entry stays as it was typed, neither padded to the width nor given four decimals.
    EXPECT_EQ(narrow(field.getUIText()), "100 g");
    services.statuses[40] = 2;
    field.setFromText(UIStringC("12\xB0" "30'15\""));
    EXPECT_NEAR(value, (15 + 30 * 60.0 + 12 * 3600.0) * field_units::kRadiansPerSecond, 1e-12);
}

// A refused entry keeps the angle that was there (1 rad), and the commit says it took nothing.
TEST_F(AngleFieldTest, CommitRefusesAnInvalidEntryWholeWithABeep)
{
    struct CaseT {
        short unit;
        short counterClockwise;
        const char* entry;
        double want;
        int beeps;
    };
    // With unit 0 the entries are gon: 50 is pi/4, and 400, exactly one turn, is already refused.
    // Status 171 turns the refused -10 into a valid -pi/20.
    const CaseT cases[] = {
        {0, 0, "50", field_units::kPi / 4.0, 0},
        {0, 0, "-10", 1.0, 1},
        // Counted the other way round, the magnitude is range-tested and the sign kept.
        {0, 1, "-10", -field_units::kPi / 20.0, 0},
        {0, 0, "400", 1.0, 1},
        // Negative degrees-minutes-seconds are refused by the conversion.
        {2, 0, "-12\xB0" "30'", 1.0, 1},
    };
    for (const auto& c : cases) {
        services.statuses[40] = c.unit;
        services.statuses[171] = c.counterClockwise;
        services.alarmBeeps = 0;
        // No valid case wants 1 rad, so finding 1 afterwards proves that the entry was refused and
        // not stored.
        value = 1.0;
        AngleAdgC field(607, &value, nullptr, 21);
        EditCommand edit(15);
        ASSERT_TRUE(uitest::typeInto(field, edit, UIStringC(c.entry)));
        EXPECT_EQ(field.commitEdit(&edit.command), c.beeps == 0) << c.entry;
        EXPECT_NEAR(value, c.want, 1e-12) << c.entry;
        EXPECT_EQ(services.alarmBeeps, c.beeps) << c.entry;
        // The editor is closed and detached from the command after a refused commit as well as
        // after an accepted one.
        EXPECT_EQ(getCurrentEditor(), nullptr);
        EXPECT_EQ(edit.command.getEditor(), nullptr);
    }
}

TEST_F(AngleFieldTest, EditOpensAnEditorAndCancelKeepsTheValue)
{
    AngleAdgC field(608, &value, nullptr, 21);
    EditCommand typed(3);
    ASSERT_TRUE(field.beginEdit(&typed.command));
    ASSERT_NE(getCurrentEditor(), nullptr);
    EXPECT_EQ(typed.command.getEditor(), getCurrentEditor());
    EXPECT_EQ(getEditedAdapter(), &field);
    EXPECT_NE(getCurrentEditor(), nullptr);
    EXPECT_EQ(value, field_units::kPi / 2.0);
    // While edited, the field shows the editor's text.
    EXPECT_TRUE(field.cancelEdit(&typed.command));
    EXPECT_EQ(getCurrentEditor(), nullptr);
    EditCommand again(3);
    ASSERT_TRUE(uitest::typeInto(field, again, UIStringC("12")));
    // The typed characters appear without padding or unit, unlike the formatted text of the same
    // field.
    EXPECT_EQ(narrow(field.getText(nullptr)), "12");
    EXPECT_TRUE(field.cancelEdit(&again.command));
    EXPECT_EQ(getCurrentEditor(), nullptr);
    EXPECT_EQ(value, field_units::kPi / 2.0);

    EditCommand enter(15);
    ASSERT_TRUE(field.beginEdit(&enter.command));
    EXPECT_NE(getCurrentEditor(), nullptr);
    // An edit is already open and no command is given, so a second begin is turned down.
    EXPECT_FALSE(field.beginEdit(nullptr));
}

TEST_F(AngleFieldTest, DifferenceAndSumConfirmOnEnterWithoutAnEditor)
{
    AngleDifferenceAdgC difference(609, &value, &confirm, 21);
    AngleSumAdgC sum(610, &value, &confirm, 21);
    // The casts give both pointers the base type, which the braced list needs to have a single
    // element type.
    for (AngleBaseAdgC* field : {static_cast<AngleBaseAdgC*>(&difference), static_cast<AngleBaseAdgC*>(&sum)}) {
        KeyEvtC enter(15, KeyEvtC::kNoCharacter);
        CommandC* command = nullptr;
        field->handleEvent(&enter, &command);
        // The caller owns the issued command and deletes it here. It must therefore be a separate
        // object and not the fixture's confirm member, which is not on the heap.
        std::unique_ptr<CommandC> issued(command);
        ASSERT_NE(issued, nullptr);
        EXPECT_EQ(issued->getId(), 3001);
        EXPECT_EQ(issued->getTarget(), field);
        EXPECT_EQ(getCurrentEditor(), nullptr);
    }
}

TEST_F(AngleFieldTest, ValidityByKindRangeModeAndEditing)
{
    AngleAdgC angle(611, &value, nullptr, 21);
    AngleDifferenceAdgC difference(612, &value, nullptr, 21);
    AngleSumAdgC sum(613, &value, nullptr, 21);
    EXPECT_TRUE(angle.isValid());
    EXPECT_TRUE(difference.isValid());
    EXPECT_TRUE(sum.isValid());
    EXPECT_EQ(angle.getWidth(), 14U);
    EXPECT_EQ(difference.getWidth(), 12U);
    EXPECT_EQ(sum.getWidth(), 15U);
    // The range mode alone makes the field invalid; the value is the same as in the check above.
    angle.setRangeMode(0);
    EXPECT_FALSE(angle.isValid());
    EditCommand edit(15);
    ASSERT_TRUE(difference.beginEdit(&edit.command));
    // A field counts as invalid while its editor is open and recovers once the editor is closed,
    // with the value untouched.
    EXPECT_FALSE(difference.isValid());
    closeEditor();
    EXPECT_TRUE(difference.isValid());
}

TEST_F(AngleFieldTest, SumShowsMoreThanOneTurnInDegreesMinutesSeconds)
{
    services.statuses[40] = 2;
    value = (361.0 * 3600.0) * field_units::kRadiansPerSecond;
    AngleSumAdgC sum(614, &value, nullptr, 21);
    sum.setZeroPadding(true);
    // The sum is not reduced to one turn, so 361 degrees stay 361. Zero padding fills the degrees
    // to seven digits, which makes the text 15 characters, the sum field's width.
    EXPECT_EQ(narrow(sum.formatValue(false)), " 0000361\xB0" "00'00\"");
}
