/*
 * Lets field adapters be edited in tests without real typing or a real unit service. FieldServices
 * answers conversions according to the status values a test sets, and EditCommand joins a key to
 * an editor command. typeInto runs the field's own beginEdit and then swaps the editor for one
 * holding the entry; holdEntry does the swap without opening anything. The current editor and the
 * edited adapter are global state, so both helpers close the old editor before they install the
 * new one, and FieldServices closes whatever a test leaves open.
 */
#pragma once
// The services behind the field adapters in tests: the fake status pool and
// beeper, with unit conversions that follow status 40 (angles) and 41
// (distances) the way the services library converts.
#include <cmath>
#include <string>

#include "shell/EventC.h"
#include "shell/FakeTeskServices.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/editors/EdCmdC.h"
#include "ui/editors/EditorIC.h"

namespace uitest {

class FieldServices : public shelltest::FakeTeskServices {
public:
    // Counts calls in both directions, failed ones included.
    int conversions = 0;

    FieldServices()
    {
        // Status 40 selects the angle unit and 41 the distance unit; 0 in both means gon and
        // metres.
        statuses[40] = 0;
        statuses[41] = 0;
        statuses[50] = 4;
        statuses[51] = 3;
        statuses[55] = 1;
        statuses[171] = 0;
        statuses[206] = 0;
    }
    // Runs before the base part is destroyed, so an editor closed here can still reach the fake
    // services.
    ~FieldServices() override { closeEditor(); }

    short convertSystemToMmi(unsigned short, double value, SPL_UNIT unit, double& out) override
    {
        ++conversions;
        // An infinite value passes through unchanged and counts as success, even under a unit
        // status that is not handled below.
        if (value == HUGE_VAL) {
            out = HUGE_VAL;
            return 0;
        }
        if (unit == SPL_UNIT_ANGLE) {
            switch (statuses[40]) {
            // Internal angles are radians. A right angle, pi/2, becomes 100 gon here, 90 in case 1
            // and 1600 in case 3.
            case 0: out = value * 200.0 / field_units::kPi; return 0;
            case 1: out = value * 180.0 / field_units::kPi; return 0;
            case 2: return field_units::radiansToDms(value, out) == 0 ? 0 : 3;
            case 3: out = value * 3200.0 / field_units::kPi; return 0;
            default: return 5;
            }
        }
        // A unit other than the angle unit is treated as a length in metres.
        switch (statuses[41]) {
        case 0: out = value; return 0;
        // The US survey foot; case 2 is the international foot. 1000 m give about 3280.833 here
        // and 3280.840 there, so the two must not be mixed.
        case 1: out = value / 0.3048006096; return 0;
        case 2: out = value / 0.3048; return 0;
        case 7: return field_units::metresToFeetInch(value, out) == 0 ? 0 : 3;
        default: return 5;
        }
    }
    short convertMmiToSystem(unsigned short, double value, SPL_UNIT unit, double& out) override
    {
        ++conversions;
        if (unit == SPL_UNIT_ANGLE) {
            switch (statuses[40]) {
            case 0: out = value * field_units::kPi / 200.0; return 0;
            case 1: out = value * field_units::kPi / 180.0; return 0;
            // A failed conversion reports 2 in this direction and 3 in the other; an unhandled
            // unit status reports 5 in both.
            case 2: return field_units::dmsToRadians(value, out) == 0 ? 0 : 2;
            case 3: out = value * field_units::kPi / 3200.0; return 0;
            default: return 5;
            }
        }
        switch (statuses[41]) {
        case 0: out = value; return 0;
        case 1: out = value * 0.3048006096; return 0;
        case 2: out = value * 0.3048; return 0;
        case 7: return field_units::feetInchToMetres(value, out) == 0 ? 0 : 2;
        default: return 5;
        }
    }
};

inline std::string narrow(const UIStringC& text)
{
    // One cell more than the capacity leaves room for the terminator. A text that cannot be turned
    // into ASCII yields "<wide>", so a comparison fails with a readable message.
    char buffer[UIStringC::kCapacity + 1];
    return text.toAscii(buffer, sizeof buffer) ? std::string(buffer) : std::string("<wide>");
}

inline std::string narrow(const UIStringC* text) { return text != nullptr ? narrow(*text) : std::string("<null>"); }

// An editor command as the field's base makes it, with the key that caused it.
struct EditCommand {
    // Declared before the command, which is given this member's address; the key is therefore
    // destroyed after the command.
    KeyEvtC key;
    EdCmdC command;

    explicit EditCommand(std::uint32_t keyCode, std::int32_t operation = EdCmdC::kOpen)
        : key(keyCode, KeyEvtC::kNoCharacter)
    {
        command.setOperation(operation);
        command.setKeyEvent(&key);
    }
};

// An editor that holds what the surveyor typed.
class TypedEditorC : public EditorIC {
public:
    // The entry is fixed at construction and keys do not change it. isValid() is true for whatever
    // it holds, so a refusal in a test comes from the field.
    explicit TypedEditorC(const UIStringC& text) : text_(text) {}
    int handleEvent(CommandC*&, KeyEvtC*) override { return 0; }
    void getText(UIStringC& text) const override { text = text_; }
    void getRawText(UIStringC& text) const override { text = text_; }
    int getLength() const override { return static_cast<int>(text_.getLength()); }
    int getInputClass() const override { return kAlphanumeric; }
    void setInsertMode(bool) override {}
    bool isInsertMode() const override { return false; }
    bool isAtSegmentEnd() const override { return false; }
    int getCursor() const override { return 0; }
    void update() override {}
    bool isValid() const override { return true; }
    void putChar(char) override {}
    void insertBlank() override {}
    void insertChar(char) override {}
    void onRedraw() override {}
    bool isEmpty() const override { return text_.isEmpty(); }
    bool isAtLastCell() const override { return false; }
    bool isAtFirstCell() const override { return true; }
    void clear(CommandC*&) override { text_ = UIStringC(); }
    int setCursorTo(const char*) override { return 0; }
    int setCursor(int) override { return 0; }
    int setCursorInRegion(int) override { return 0; }
    int moveCursor(int) override { return 0; }
    int moveCursorInRegion(int) override { return 0; }
    signed char charAt(int) const override { return 0; }
    signed char charAtCursor() const override { return 0; }

private:
    UIStringC text_;
};

// Stands in for an editor that holds the entry, for fields whose editor the factory does not build.
template <typename FieldT>
void holdEntry(FieldT& field, EditCommand& edit, const UIStringC& entry)
{
    closeEditor();
    auto* typed = new TypedEditorC(entry);
    setCurrentEditor(typed);
    setEditedAdapter(&field);
    edit.command.setEditor(typed);
}

// Opens the field's editor, then stands in for the typing: the entry replaces the editor.
template <typename FieldT>
bool typeInto(FieldT& field, EditCommand& edit, const UIStringC& entry)
{
    // False means the field refused the edit or opened no editor; nothing has been replaced then,
    // so callers assert on the result before they commit.
    if (!field.beginEdit(&edit.command) || getCurrentEditor() == nullptr) {
        return false;
    }
    closeEditor();
    auto* typed = new TypedEditorC(entry);
    setCurrentEditor(typed);
    setEditedAdapter(&field);
    // The command has to name the new editor, because the one beginEdit opened has just been
    // closed.
    edit.command.setEditor(typed);
    return true;
}

} // namespace uitest

namespace uitest {
// The text the open editor shows.
inline UIStringC shownOf()
{
    // Stays empty when no editor is open, so "no editor" and "editor with empty text" look the
    // same to the caller.
    UIStringC text;
    if (getCurrentEditor() != nullptr) {
        getCurrentEditor()->getRawText(text);
    }
    return text;
}
} // namespace uitest
