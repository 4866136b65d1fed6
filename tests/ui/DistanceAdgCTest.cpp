/*
 * Checks the distance, coordinate and grade fields: their texts for each unit, their ranges, and
 * what an edit leaves in the value. The fields share the fixture's value through a pointer;
 * lengths are held in metres whatever unit is shown. Status numbers of the fake services select
 * the unit and the decimals, so they are set before a text is read or an entry is typed. An
 * accepted commit converts the entry and stores it, while a refused one or a cancel leaves the
 * value alone.
 */
#include "ui/adapters/DistanceAdgC.h"

#include <gtest/gtest.h>

#include "UiFieldTestSupport.h"
#include "ui/adapters/GradeAdgC.h"

using uitest::EditCommand;
using uitest::narrow;

namespace {

struct LengthFieldTest : ::testing::Test {
    uitest::FieldServices services;
    double value = 12.3456;
};

} // namespace

TEST_F(LengthFieldTest, DistanceTextPerUnitAndDecimals)
{
    DistanceAdgC field(701, &value, nullptr, 0.0);
    struct CaseT {
        short unit;
        short decimals;
        double value;
        const char* want;
    };
    // Each text is 13 characters long. The unit 7 row is 5 feet, 11 inches and 15 sixteenths: 11 *
    // 16 + 15 = 191 sixteenths of 0.0015875 m each, plus 5 * 0.3048 m, give 1.8272125 m. The last
    // row is beyond the field's range and shows dashes although a value is present.
    const CaseT cases[] = {
        {0, 3, 12.3456, "     12.346 m"},
        {0, 4, 12.3456, "    12.3456 m"},
        {2, 3, 0.3048 * 10.0, "    10.000 fi"},
        {7, 3, (11 * 16 + 15) * 0.0015875 + 5 * 0.3048, "      5\xB7" "11\xB7" "15"},
        {0, 3, 150000.0, "  -----.--- m"},
    };
    for (const auto& c : cases) {
        services.statuses[41] = c.unit;
        services.statuses[51] = c.decimals;
        value = c.value;
        EXPECT_EQ(narrow(field.getText(nullptr)), c.want)
            << c.unit << " " << c.value;
    }
}

TEST_F(LengthFieldTest, CoordinateTakesItsOwnWidthRangeAndTexts)
{
    CoordinateAdgC field(702, &value, nullptr, 0.0);
    value = 1234567.8916;
    EXPECT_EQ(narrow(field.getText(nullptr)), "   1234567.892 m");
    EXPECT_EQ(field.getWidth(), 16U);
    // Too large even for a coordinate, while the 1234567.8916 above is far beyond what the
    // distance field accepts.
    value = 1e9;
    EXPECT_FALSE(field.isValueValid());
    EXPECT_EQ(narrow(field.formatValue()), "---------.--- m");
    // An unknown unit number falls back to 1; a known one is returned as it is.
    EXPECT_EQ(field.selectSuffix(9), 1U);
    EXPECT_EQ(field.selectSuffix(3), 3U);
}

// A rejected entry is refused whole: the length that was there (1 m) stays, not the reset value.
TEST_F(LengthFieldTest, RejectedEntryKeepsTheLengthWithABeep)
{
    struct CaseT {
        short unit;
        const char* entry;
        double want;
        int beeps;
    };
    // Entries are read in the user's unit: with unit 1, -100 feet of 0.3048006096 m each are
    // stored as -30.48006096 m. 150000 m is refused for its range, the same number that the
    // distance texts show as dashes.
    const CaseT cases[] = {
        {0, "25.5 m", 25.5, 0},
        {0, "150000", 1.0, 1},
        {1, "-100", -30.48006096, 0},
        {7, "5\xB7" "11\xB7" "15", (11 * 16 + 15) * 0.0015875 + 5 * 0.3048, 0},
        // Twelve inches cannot be packed.
        {7, "5\xB7" "12\xB7" "0", 1.0, 1},
    };
    for (const auto& c : cases) {
        services.statuses[41] = c.unit;
        services.alarmBeeps = 0;
        value = 1.0;
        // The reset value 7 differs from the starting 1, so the check on the value can tell a kept
        // length from a reset one.
        DistanceAdgC field(703, &value, nullptr, 7.0);
        EditCommand edit(15);
        ASSERT_TRUE(uitest::typeInto(field, edit, UIStringC(c.entry)));
        EXPECT_EQ(field.commitEdit(&edit.command), c.beeps == 0) << c.entry;
        EXPECT_NEAR(value, c.want, 1e-9) << c.entry;
        EXPECT_EQ(services.alarmBeeps, c.beeps) << c.entry;
    }
}

TEST_F(LengthFieldTest, RangeAndResetOfNoValue)
{
    DistanceAdgC field(704, &value, nullptr, field_units::kNoValue);
    // The limits are given in the wrong order on purpose; the field sorts them, as the two checks
    // below show.
    field.setRange(50.0, -5.0);
    double minimum = 0.0;
    double maximum = 0.0;
    field.getRange(minimum, maximum);
    EXPECT_EQ(minimum, -5.0);
    EXPECT_EQ(maximum, 50.0);
    value = 60.0;
    EXPECT_FALSE(field.isValueValid());
    // A reset value of kNoValue replaces the 60, whereas the second field, with the reset value 3,
    // leaves a length of 2 as it is.
    field.resetValue();
    EXPECT_TRUE(field_units::isNoValue(value));

    DistanceAdgC kept(705, &value, nullptr, 3.0);
    value = 2.0;
    kept.resetValue();
    EXPECT_EQ(value, 2.0);
}

TEST_F(LengthFieldTest, EditOpensAnEditorAndKeepsTheValue)
{
    DistanceAdgC field(706, &value, nullptr, 2.5);
    EditCommand typed(4);
    ASSERT_TRUE(field.beginEdit(&typed.command));
    EXPECT_NE(getCurrentEditor(), nullptr);
    EXPECT_EQ(value, 12.3456);
    EXPECT_TRUE(field.cancelEdit(&typed.command));

    CoordinateAdgC coordinate(707, &value, nullptr, 0.0);
    EditCommand enter(15);
    // The coordinate field opens its editor on the same value once the distance field's edit has
    // been cancelled.
    ASSERT_TRUE(coordinate.beginEdit(&enter.command));
    EXPECT_NE(getCurrentEditor(), nullptr);
}

TEST_F(LengthFieldTest, GradeFollowsTheUsersUnit)
{
    GradeAdgC field(708, &value, nullptr, true);
    struct CaseT {
        short unit;
        double value;
        const char* want;
    };
    // The meaning of the number depends on the unit: with unit 0 the value 20 is printed directly
    // as 1:20, while with units 1 and 2 the value 0.05 is 5 percent or, by 1 / 0.05, also 1:20. A
    // value of 70 is too steep to show, and an unknown unit gives a marker text instead of a
    // number.
    const CaseT cases[] = {
        {1, 0.05, "       5.0000 %"}, {0, 20.0, "1.000: 20.000 h:v"}, {2, 0.05, "1.000: 20.000 v:h"},
        {1, 70.0, "    ----.---- %"}, {0, 70.0, "          -:- h:v"}, {4, 1.0, "?Percent unit? %"},
    };
    for (const auto& c : cases) {
        services.statuses[300] = c.unit;
        value = c.value;
        const std::string text = narrow(field.getText(nullptr));
        // Only the right end is compared, so the cases can leave out leading blanks; the next line
        // then fixes the whole width at 17.
        EXPECT_EQ(text.substr(text.size() - std::string(c.want).size()), c.want) << c.unit << " " << c.value;
        EXPECT_EQ(text.size(), 17U);
    }
    // The last argument is false here and true above: this field keeps the format it was given
    // although the user's unit is set to percent.
    GradeAdgC fixed(709, &value, nullptr, false);
    fixed.setEditFormat(GradeAdgC::kRatioVh);
    services.statuses[300] = 1;
    EXPECT_EQ(fixed.getEffectiveFormat(), GradeAdgC::kRatioVh);
}

TEST_F(LengthFieldTest, GradeEntriesAndRejection)
{
    struct CaseT {
        short unit;
        const char* entry;
        double want;
        int beeps;
    };
    // The same entry 1:20 is stored as 20 or as 0.05, depending on the unit. 0:5 has no usable
    // first number, and 7000 percent is a grade of 70, which the field also refuses to show.
    const CaseT cases[] = {
        {0, "1:20", 20.0, 0}, {2, "1:20", 0.05, 0}, {1, "5", 0.05, 0},
        // Refused whole: the grade that was there stays.
        {0, "0:5", 1.0, 1}, {1, "7000", 1.0, 1},
    };
    for (const auto& c : cases) {
        services.statuses[300] = c.unit;
        services.alarmBeeps = 0;
        value = 1.0;
        GradeAdgC field(710, &value, nullptr, true);
        EditCommand edit(15);
        ASSERT_TRUE(uitest::typeInto(field, edit, UIStringC(c.entry)));
        EXPECT_EQ(field.commitEdit(&edit.command), c.beeps == 0) << c.entry;
        if (field_units::isNoValue(c.want)) {
            EXPECT_TRUE(field_units::isNoValue(value)) << c.entry;
        } else {
            EXPECT_NEAR(value, c.want, 1e-12) << c.entry;
        }
        EXPECT_EQ(services.alarmBeeps, c.beeps) << c.entry;
    }
}

TEST_F(LengthFieldTest, GradeEditKeepsTheValueAfterACancel)
{
    services.statuses[300] = 1;
    value = 0.05;
    GradeAdgC field(711, &value, nullptr, true);
    EditCommand typed(2);
    ASSERT_TRUE(field.beginEdit(&typed.command));
    EXPECT_NE(getCurrentEditor(), nullptr);
    EXPECT_TRUE(field.cancelEdit(&typed.command));
    EXPECT_EQ(value, 0.05);
    // The unit changes between two edits of one field, so the second edit starts with a ratio
    // instead of a percentage.
    services.statuses[300] = 0;
    EditCommand ratio(2);
    ASSERT_TRUE(field.beginEdit(&ratio.command));
    EXPECT_NE(getCurrentEditor(), nullptr);
}
