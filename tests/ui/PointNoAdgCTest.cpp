/*
 * Binds point-id and plain text fields to a string the test owns, then checks what they show, what
 * a commit or cancel leaves in that string and how often the alarm sounds. Typed input goes
 * through typeInto, which opens the field's editor and puts one holding the entry in its place, so
 * a commit needs that step first. The plain text tests also attach a widget, because its width
 * decides padding, cutting and dashes, and detach it before it goes out of scope.
 */
#include "ui/adapters/PointNoAdgC.h"

#include <gtest/gtest.h>

#include "UiFieldTestSupport.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/LeafWdgC.h"

using uitest::EditCommand;
using uitest::narrow;

namespace {

struct TextFieldTest : ::testing::Test {
    uitest::FieldServices services;
    // Fields receive the address of this string, so assigning to it changes what an existing field
    // shows without a call to the field.
    UIStringC value{"P100"};
};

} // namespace

// A stored id is shown whole, also one longer than the field's 12 cells (a record holds 16, the point-id
// widget has 16 cells); only an empty id, or one no record can hold, shows dashes.
TEST_F(TextFieldTest, PointIdIsShownRightAlignedWholeOrAsDashes)
{
    PointNoAdgC field(801, &value, nullptr);
    EXPECT_EQ(narrow(field.getText(nullptr)), "        P100");
    value = "Total Station"; // 13 characters
    // 13 characters exceed the default limit of 12, so the value counts as invalid although it is
    // still shown whole.
    EXPECT_FALSE(field.isValueValid());
    EXPECT_EQ(narrow(field.getText(nullptr)), "Total Station");
    value = "ABCDEFGHIJKLMNOP";
    EXPECT_EQ(narrow(field.getText(nullptr)), "ABCDEFGHIJKLMNOP");
    value = "ABCDEFGHIJKLMNOPQ";
    // 17 characters are one more than a record holds: six dashes, right-aligned behind six blanks.
    // formatValue below returns the dashes without that padding.
    EXPECT_EQ(narrow(field.getText(nullptr)), "      ------");
    value = "";
    EXPECT_EQ(narrow(field.formatValue()), "------");
    field.addOptions(0x5);
    field.removeOptions(0x1);
    EXPECT_EQ(field.optionBits(), 0x4U);
}

TEST_F(TextFieldTest, PointIdCommitKeepsTheOldIdOnAnEmptyOrTooLongEntry)
{
    struct CaseT {
        const char* before;
        const char* entry;
        const char* after;
        bool taken;
        int beeps;
    };
    const CaseT cases[] = {
        {"P100", "P200", "P200", true, 0},
        {"P100", "", "P100", false, 1},
        {"", "", "", false, 2},
        {"P100", "ABCDEFGHIJKLM", "P100", false, 1},
        // A stored id longer than the field is not lost by an empty entry.
        {"Total Station", "", "Total Station", false, 1},
    };
    for (const auto& c : cases) {
        value = c.before;
        // The counter restarts before the editor opens, so beeps covers opening and commit
        // together. An empty entry costs one beep over "P100" but two over an empty id.
        services.alarmBeeps = 0;
        PointNoAdgC field(802, &value, nullptr);
        EditCommand edit(15);
        ASSERT_TRUE(uitest::typeInto(field, edit, UIStringC(c.entry))) << c.entry;
        EXPECT_EQ(field.commitEdit(&edit.command), c.taken) << c.before << " / " << c.entry;
        EXPECT_EQ(narrow(value), c.after) << c.before << " / " << c.entry;
        EXPECT_EQ(services.alarmBeeps, c.beeps) << c.before << " / " << c.entry;
        // A refused commit must close the editor as well, or the next round would start with one
        // still open.
        EXPECT_EQ(getCurrentEditor(), nullptr);
    }
}

TEST_F(TextFieldTest, PointIdCancelKeepsAStoredIdLongerThanTheField)
{
    value = "Total Station";
    PointNoAdgC field(803, &value, nullptr);
    EditCommand edit(15);
    ASSERT_TRUE(field.beginEdit(&edit.command));
    EXPECT_EQ(getEditedAdapter(), &field);
    EXPECT_TRUE(field.cancelEdit(&edit.command));
    EXPECT_EQ(narrow(value), "Total Station");
    EXPECT_EQ(services.alarmBeeps, 0);
    // The beep counter is not reset here: it was 0 after the first cancel, so the single beep
    // belongs to the round on the empty id.
    value = "";
    ASSERT_TRUE(field.beginEdit(&edit.command));
    EXPECT_TRUE(field.cancelEdit(&edit.command));
    EXPECT_EQ(services.alarmBeeps, 1);
}

// The point search's pattern field takes an id as long as a record holds.
TEST_F(TextFieldTest, SearchFieldTakesTheLongestStoredId)
{
    value = "";
    // The fourth argument raises the limit from 12 to 16 characters; a default field refuses even
    // a 13-character entry.
    PointNoAdgC field(807, &value, nullptr, PointNoAdgC::kLongestId);
    EditCommand edit(15);
    ASSERT_TRUE(uitest::typeInto(field, edit, UIStringC("ABCDEFGHIJKLMNOP")));
    EXPECT_TRUE(field.commitEdit(&edit.command));
    EXPECT_EQ(narrow(value), "ABCDEFGHIJKLMNOP");
    EXPECT_TRUE(field.isValueValid());
    EXPECT_EQ(narrow(field.getText(nullptr)), "ABCDEFGHIJKLMNOP");
}

TEST_F(TextFieldTest, TextAlignmentPadsOrCentresToTheWidgetWidth)
{
    struct CaseT {
        std::uint32_t alignment;
        const char* text;
        const char* want;
    };
    // Width is 10. Alignment 2 centres: "AB" leaves 8 cells, 4 per side, while "ABC" leaves 7,
    // halved to 3 per side, so the result is 9 long. Alignment 1 fills up on the right and 0 adds
    // nothing.
    const CaseT cases[] = {
        {2, "AB", "    AB    "}, {2, "ABC", "   ABC   "}, {1, "AB", "AB        "}, {1, "ABC", "ABC       "},
        {0, "AB", "AB"},
    };
    for (const auto& c : cases) {
        value = c.text;
        StringAdgC field(804, &value, nullptr);
        LeafWdgC widget(6, 10);
        field.AdgetC::setWidget(&widget);
        field.setAlignment(c.alignment);
        EXPECT_EQ(narrow(field.formatValue()), c.want) << c.alignment << " " << c.text;
        // Formatting writes its result back, so the bound string itself now carries the blanks.
        EXPECT_EQ(narrow(value), c.want);
        // The widget is declared after the field and destroyed before it, so the field has to let
        // go of it here.
        field.AdgetC::setWidget(nullptr);
    }
}

TEST_F(TextFieldTest, TextTooLongIsCutAndMissingTextShowsDashes)
{
    StringAdgC field(805, &value, nullptr);
    LeafWdgC widget(6, 3);
    field.AdgetC::setWidget(&widget);
    // The cut is stored too: "P100" becomes "P10" in the bound string and the last digit is gone.
    EXPECT_EQ(narrow(field.formatValue()), "P10");
    EXPECT_EQ(narrow(value), "P10");
    value = "";
    EXPECT_EQ(narrow(field.formatValue()), "---");
    // Dashes follow the width up to six: 3 cells give three, 9 cells give six, which getText then
    // fills with three blanks.
    widget.setWidth(9);
    EXPECT_EQ(narrow(field.formatValue()), "------");
    EXPECT_EQ(narrow(field.getText(nullptr)), "------   ");
    // Widths 0 and 57 lie outside the range a field can have, and a fixed marker replaces the
    // text.
    widget.setWidth(0);
    EXPECT_EQ(narrow(field.getText(nullptr)), "<inv str>");
    widget.setWidth(57);
    EXPECT_EQ(narrow(field.getText(nullptr)), "<inv str>");
    field.AdgetC::setWidget(nullptr);
}

TEST_F(TextFieldTest, TextPadsByDisplayColumns)
{
    // The second character is two columns wide. Padding by character count would add four blanks
    // and give a length of 6.
    const char16_t wide[] = {u'A', 0x4E2D, 0};
    value = UIStringC(wide);
    StringAdgC field(806, &value, nullptr);
    LeafWdgC widget(6, 6);
    field.AdgetC::setWidget(&widget);
    // Two characters take three columns: three blanks fill the six.
    EXPECT_EQ(field.getText(nullptr)->getLength(), 5U);
    field.AdgetC::setWidget(nullptr);
}

TEST_F(TextFieldTest, TextCommitEmptiesAnInvalidEntryWithABeep)
{
    StringAdgC field(807, &value, nullptr);
    LeafWdgC widget(6, 5);
    field.AdgetC::setWidget(&widget);
    EditCommand edit(15);
    ASSERT_TRUE(uitest::typeInto(field, edit, UIStringC("LONGER")));
    // Unlike the point-id field, this one reports the commit as done although six characters do
    // not fit five cells; the bound string ends up empty.
    EXPECT_TRUE(field.commitEdit(&edit.command));
    EXPECT_TRUE(value.isEmpty());
    EXPECT_EQ(services.alarmBeeps, 1);
    EditCommand again(15);
    value = "X";
    ASSERT_TRUE(uitest::typeInto(field, again, UIStringC("ROAD")));
    EXPECT_TRUE(field.commitEdit(&again.command));
    EXPECT_EQ(narrow(value), "ROAD");
    EXPECT_EQ(services.alarmBeeps, 1);
    field.clear();
    EXPECT_TRUE(value.isEmpty());
    field.AdgetC::setWidget(nullptr);
    // Without a bound string the adapter itself is valid, but it has no valid value.
    StringAdgC unbound(808, nullptr, nullptr);
    EXPECT_TRUE(unbound.isValid());
    EXPECT_FALSE(unbound.isValueValid());
}
