/*
 * Exercises fields that are bound to a caller's variable: a field reads through the pointer to
 * build its text, and an edit changes the variable only if the commit accepts the entry. An edit
 * starts with beginEdit or the Enter key (15) and ends with commitEdit, cancelEdit or the end of
 * its page; meanwhile global functions give the current editor and the edited adapter. A refused
 * entry shows as false from commitEdit, one beep counted by the services and an unchanged
 * variable. The remaining tests deal with buttons, progress bars and fallback adapters, and with
 * who owns commands, editors and widgets.
 */
#include "ui/adapters/NumericAdgC.h"

#include <gtest/gtest.h>

#include <memory>

#include "UiFieldTestSupport.h"
#include "shell/CommandC.h"
#include "ui/adapters/ButtonAdgC.h"
#include "ui/adapters/DefaultLeafAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/ProgressBarAdgC.h"
#include "ui/adapters/TimeAdgC.h"
#include "ui/editors/DateEdR7C.h"
#include "ui/input/InputMethodEditorC.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/RegistryC.h"

using uitest::EditCommand;
using uitest::narrow;

namespace {

// A command that can be told from its copies by address alone: clone makes a new heap object with
// the same id, and the receiver has to delete it.
class PressCmdC : public CommandC {
public:
    PressCmdC() : CommandC(CommandC::User, 4100) {}
    CommandC* clone() const override { return new PressCmdC(*this); }
    bool execute() override { return true; }
};

struct PlainFieldTest : ::testing::Test {
    // Holds the settings and the beep counter that the fields use. Tests that loop over cases
    // reset the counter themselves, since the fixture is renewed per test and not per case.
    uitest::FieldServices services;
};

} // namespace

TEST_F(PlainFieldTest, NumberTextByWidgetWidthDecimalsAndRange)
{
    double value = 12.5;
    NumericAdgC field(901, &value, nullptr);
    LeafWdgC widget(32, 8);
    // The qualified name calls AdgetC's own setWidget and bypasses any override. The widget's
    // second argument is its width, which sets the length of the texts below.
    field.AdgetC::setWidget(&widget);
    // The constructor's range lets only 0 through.
    EXPECT_EQ(narrow(field.getText(nullptr)), "--------");
    // The larger bound is passed first, and 12.5 is still taken as inside, so the bounds may come
    // in either order.
    field.setRange(100.0, 0.0);
    field.setDecimals(3);
    EXPECT_EQ(narrow(field.getText(nullptr)), "  12.500");
    value = 150.0;
    // Outside the range the digits are replaced by dashes over the full width of 8, so a number
    // that breaks the limits is never shown.
    EXPECT_EQ(narrow(field.getText(nullptr)), "--------");
    // Negatives not allowed: shown, but not valid.
    field.setRange(-10.0, 10.0);
    value = -2.0;
    EXPECT_EQ(narrow(field.getText(nullptr)), "  -2.000");
    EXPECT_FALSE(field.isValueValid());
    field.setNegativeAllowed(true);
    EXPECT_TRUE(field.isValueValid());
    // The widget was declared after the field and is destroyed before it, so the field must let go
    // of it first.
    field.AdgetC::setWidget(nullptr);
}

TEST_F(PlainFieldTest, NumberCommitTakesOnlyEntriesInRange)
{
    struct CaseT {
        const char* entry;
        double want;
        int beeps;
    };
    // Negatives are not allowed, yet an in-range negative entry is taken at commit.
    const CaseT cases[] = {{"42.25", 42.25, 0}, {"150", 7.0, 1}, {"-3", -3.0, 0}, {"-11", 7.0, 1}};
    for (const auto& c : cases) {
        double value = 7.0;
        services.alarmBeeps = 0;
        NumericAdgC field(902, &value, nullptr);
        LeafWdgC widget(32, 8);
        field.AdgetC::setWidget(&widget);
        field.setRange(-10.0, 100.0);
        field.setDecimals(2);
        EditCommand edit(15);
        // The entry is placed in the edit first; the range is judged by commitEdit, whose result
        // must match the beep count.
        uitest::holdEntry(field, edit, UIStringC(c.entry));
        EXPECT_EQ(field.commitEdit(&edit.command), c.beeps == 0) << c.entry;
        EXPECT_DOUBLE_EQ(value, c.want) << c.entry;
        EXPECT_EQ(services.alarmBeeps, c.beeps) << c.entry;
        field.AdgetC::setWidget(nullptr);
    }
}

TEST_F(PlainFieldTest, TimeAndDateFieldsShowTheSettingsOrder)
{
    DateTimeC stamp(2009, 12, 31, 23, 59, 59);
    TimeAdgC time(903, &stamp, nullptr);
    DateAdgC date(904, &stamp, nullptr);
    // Status 223 selects the time style, where 1 gives the 12-hour clock with AM or PM. Status 224
    // selects the date order: 2 puts the year first.
    services.statuses[223] = 1;
    services.statuses[224] = 2;
    EXPECT_EQ(narrow(time.getText(nullptr)), "11:59:59PM");
    EXPECT_EQ(narrow(date.getText(nullptr)), "2009.12.31");
    // Both fields hold the address of the same stamp, so one assignment empties both. An empty
    // stamp shows dashes in the chosen order and still counts as valid.
    stamp = DateTimeC();
    EXPECT_EQ(narrow(time.getText(nullptr)), "  --:--:--");
    EXPECT_EQ(narrow(date.getText(nullptr)), "----.--.--");
    EXPECT_TRUE(time.isValid());
    EXPECT_TRUE(date.isValid());
}

// A day or a time that does not exist is refused whole: the stamp (and the clock it would set) stays.
TEST_F(PlainFieldTest, RejectedTimeOrDateKeepsTheStampWithABeep)
{
    struct CaseT {
        bool date;
        short order;
        const char* entry;
        DateTimeC want;
        int beeps;
    };
    // The second column goes into status 224: 0 is day first, 1 month first, 2 year first. A date
    // commit keeps the time 8:30:00, and a time commit keeps the date. 29 February passes for
    // 2028, a leap year, but not for 2027. A date needs three parts; a time of two parts is taken
    // as hour and second, so 12:30 becomes 12:00:30.
    const CaseT cases[] = {
        {true, 1, "12.31.2009", DateTimeC(2009, 12, 31, 8, 30, 0), 0},
        {true, 2, "2009.12.31", DateTimeC(2009, 12, 31, 8, 30, 0), 0},
        {true, 0, "31.02.2009", DateTimeC(2005, 6, 7, 8, 30, 0), 1},
        {true, 0, "29.02.2027", DateTimeC(2005, 6, 7, 8, 30, 0), 1},
        {true, 0, "29.02.2028", DateTimeC(2028, 2, 29, 8, 30, 0), 0},
        {true, 0, "12.2009", DateTimeC(2005, 6, 7, 8, 30, 0), 1},
        // A two-digit year is a year the stamp cannot hold.
        {true, 0, "29.02.27", DateTimeC(2005, 6, 7, 8, 30, 0), 1},
        {false, 0, "12:30", DateTimeC(2005, 6, 7, 12, 0, 30), 0},
        {false, 0, "14:15:16", DateTimeC(2005, 6, 7, 14, 15, 16), 0},
        {false, 0, "24:00:00", DateTimeC(2005, 6, 7, 8, 30, 0), 1},
    };
    for (const auto& c : cases) {
        services.statuses[224] = c.order;
        services.alarmBeeps = 0;
        DateTimeC stamp = c.date ? DateTimeC(2005, 6, 7, 8, 30, 0) : DateTimeC(2005, 6, 7, 8, 30, 0);
        // The base pointer lets dates and times run through the same steps. Only the adapter and
        // the first widget argument differ.
        std::unique_ptr<StampFieldAdgC> field;
        if (c.date) {
            field = std::make_unique<DateAdgC>(905, &stamp, nullptr);
        } else {
            field = std::make_unique<TimeAdgC>(905, &stamp, nullptr);
        }
        LeafWdgC widget(c.date ? 8 : 7, 10);
        field->AdgetC::setWidget(&widget);
        EditCommand edit(15);
        // Typing must succeed even for entries that are refused later, which shows that the check
        // takes place at commit.
        ASSERT_TRUE(uitest::typeInto(*field, edit, UIStringC(c.entry))) << c.entry;
        EXPECT_EQ(field->commitEdit(&edit.command), c.beeps == 0) << c.entry;
        // The whole stamp is compared, so a refused entry that had changed just the day or the
        // hour would be caught.
        EXPECT_EQ(stamp.getValue(), c.want.getValue()) << c.entry;
        EXPECT_EQ(services.alarmBeeps, c.beeps) << c.entry;
        field->AdgetC::setWidget(nullptr);
    }
}

// The clear key of a date editor opens the edit again with a new editor; the one it replaced, and the new one
// when its page goes with the edit open (deleted, or closed and kept), are destroyed: the leak checker of the
// sanitizer build reports any that is not.
TEST_F(PlainFieldTest, EveryDateEditorGoesWithItsEditWhicheverWayThePageEnds)
{
    // The members are built in the order they are declared, so the stamp exists before the date
    // field receives its address.
    struct DatePageC : UserDialogAdgC {
        DateTimeC stamp{2009, 12, 31, 8, 30, 0};
        DateAdgC date{905, &stamp, nullptr};
        DatePageC() : UserDialogAdgC(906, 0) {}
    };
    services.statuses[224] = 0;
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "closed");
        // Declared before the page, so the widget outlives the page and its field when the page is
        // deleted.
        LeafWdgC widget(8, 10);
        auto page = std::make_unique<DatePageC>();
        page->date.AdgetC::setWidget(&widget);
        // A key may hand back a command that the caller owns. It is deleted here; deleting a null
        // pointer does nothing when there is none.
        const auto press = [&page](std::uint32_t code) {
            KeyEvtC key(code, KeyEvtC::kNoCharacter);
            CommandC* command = nullptr;
            page->date.handleEvent(&key, &command);
            delete command;
        };
        press(15);
        ASSERT_NE(dynamic_cast<DateEdR7C*>(getCurrentEditor()), nullptr);
        EXPECT_EQ(uitest::narrow(uitest::shownOf()), "31.12.2009");
        // Key 33 is the clear key. The edit stays open on the same field, but with another editor.
        // Its type is checked and not its address, since the heap may reuse the memory of an
        // editor that was freed.
        press(33);
        ASSERT_NE(dynamic_cast<DateEdR7C*>(getCurrentEditor()), nullptr);
        EXPECT_EQ(getEditedAdapter(), &page->date);
        EXPECT_TRUE(page->date.isEditing());
        if (deleted) {
            page.reset();
        } else {
            page->close();
        }
        // Both ways of ending the page must clear the global editor and the edited adapter, or
        // they would point to objects that are gone or no longer in use.
        EXPECT_EQ(getCurrentEditor(), nullptr);
        EXPECT_EQ(getEditedAdapter(), nullptr);
        // After a close the page still exists and its field still holds the widget, which is
        // destroyed first at the end of this pass.
        if (page != nullptr) {
            page->date.AdgetC::setWidget(nullptr);
        }
        // An input method can still have the focus after the page has ended; it is switched off so
        // that the next pass starts without it.
        if (InputMethodEditorC* method = getFocusedInputMethod()) {
            method->setActive(false);
        }
    }
}

TEST_F(PlainFieldTest, ButtonIssuesACopyOfItsCommandOnEnterOnly)
{
    PressCmdC press;
    ButtonAdgC button(906, &press);
    ButtonAdgC silent(907, nullptr);
    for (std::uint32_t key : {15U, 5U}) {
        KeyEvtC event(key, KeyEvtC::kNoCharacter);
        CommandC* command = nullptr;
        button.handleEvent(&event, &command);
        // The issued command belongs to the receiver, so it is taken over at once and freed even
        // if a check fails.
        std::unique_ptr<CommandC> issued(command);
        if (key == 15) {
            ASSERT_NE(issued, nullptr);
            // The button hands out a copy, so the receiver can delete it while the original stays
            // usable for the next press. The copy keeps the id and gets the button as its target.
            EXPECT_NE(issued.get(), &press);
            EXPECT_EQ(issued->getId(), 4100);
            EXPECT_EQ(issued->getTarget(), &button);
        } else {
            EXPECT_EQ(issued, nullptr);
        }
        CommandC* none = nullptr;
        silent.handleEvent(&event, &none);
        EXPECT_EQ(none, nullptr);
    }
    UIStringC caption("Measure");
    button.setCaption(&caption);
    // A null caption is ignored and the former one stays. The caption is also separate from
    // getText, which returns null for a button.
    button.setCaption(nullptr);
    EXPECT_EQ(button.getCaption(), caption);
    EXPECT_EQ(button.getText(nullptr), nullptr);
    EXPECT_TRUE(button.isValid());
}

TEST_F(PlainFieldTest, ProgressBarLeavesTheRegistryWhateverHappens)
{
    ProgressBarAdgC bar(908, 0, 100);
    // The constructor enters the bar under its id. setPositionQuiet changes the position and
    // leaves the entry, while setPosition removes it, so the quiet call has to be tested first.
    EXPECT_EQ(RegistryC::getInstance().find(908), &bar);
    bar.setPositionQuiet(10);
    EXPECT_EQ(bar.getPosition(), 10U);
    EXPECT_EQ(RegistryC::getInstance().find(908), &bar);
    // No layout holds this bar: nothing is drawn, and it is still taken out.
    bar.setPosition(40);
    EXPECT_EQ(bar.getPosition(), 40U);
    EXPECT_EQ(bar.getEnd(), 100U);
    EXPECT_EQ(bar.getWidget(), nullptr);
    EXPECT_EQ(RegistryC::getInstance().find(908), nullptr);
}

TEST_F(PlainFieldTest, DefaultAdapterServesTheKindItIsTold)
{
    DefaultLeafAdgC fallback;
    EXPECT_EQ(fallback.getId(), DefaultLeafAdgC::kDefaultId);
    EXPECT_EQ(fallback.getKind(), 2U);
    fallback.setKind(25);
    EXPECT_EQ(fallback.getKind(), 25U);
    // The text does not depend on the kind that was set, so the adapter can stand in for a field
    // of any kind.
    EXPECT_EQ(narrow(fallback.getText(nullptr)), "<unknown type>");
    EXPECT_EQ(narrow(fallback.getUIText()), "<unknown type>");
    EXPECT_TRUE(fallback.isValid());
    // Two ints make one point, so four ints serve a count of 2. The adapter returns the same
    // address and not a copy, so the array must outlive it.
    int points[4] = {};
    PolygonalAdgC polygon(909, points, 2);
    EXPECT_EQ(polygon.getPolygon(), points);
    EXPECT_EQ(polygon.getPointCount(), 2U);
    EXPECT_TRUE(polygon.isValid());
}

TEST_F(PlainFieldTest, WidgetsOfADialogTreeStayTheTreesWhenTheirAdapterGoesFirst)
{
    // A page deletes its fields after the dialog's member adapters are gone.
    auto widget = std::make_unique<LeafWdgC>(52, 10);
    {
        int points[2] = {};
        PolygonalAdgC polygon(910, points, 1);
        // The widget is deliberately left attached here, so both destructors run while they still
        // hold it. If either deleted it, the width check below would read freed memory and the
        // unique_ptr would delete it twice.
        polygon.AdgetC::setWidget(widget.get());
        ProgressBarAdgC bar(911, 0, 10);
        bar.AdgetC::setWidget(widget.get());
    }
    EXPECT_EQ(widget->getWidth(), 10);
}

TEST_F(PlainFieldTest, NumberEditOpensTheNumberEditorAndLeavesTheValue)
{
    double value = -2.0;
    NumericAdgC field(912, &value, nullptr);
    LeafWdgC widget(32, 8);
    field.AdgetC::setWidget(&widget);
    field.setRange(-10.0, 10.0);
    field.setDecimals(2);
    EditCommand edit(15);
    // The value is negative while negatives are not allowed, and the edit opens all the same. The
    // command then carries the same editor that the global function returns.
    ASSERT_TRUE(field.beginEdit(&edit.command));
    EXPECT_EQ(getEditedAdapter(), &field);
    EXPECT_EQ(edit.command.getEditor(), getCurrentEditor());
    EXPECT_EQ(value, -2.0);
    // Cancelling closes the editor without a commit.
    EXPECT_TRUE(field.cancelEdit(&edit.command));
    EXPECT_EQ(getCurrentEditor(), nullptr);
    field.AdgetC::setWidget(nullptr);
}
