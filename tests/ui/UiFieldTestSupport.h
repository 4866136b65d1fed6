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
#include "ui/editors/EditorFactory.h"
#include "ui/editors/EditorIC.h"

namespace uitest {

class FieldServices : public shelltest::FakeTeskServices {
public:
    int conversions = 0;

    FieldServices()
    {
        statuses[40] = 0;
        statuses[41] = 0;
        statuses[50] = 4;
        statuses[51] = 3;
        statuses[55] = 1;
        statuses[171] = 0;
        statuses[206] = 0;
    }
    ~FieldServices() override { closeEditor(); }

    short convertSystemToMmi(unsigned short, double value, SPL_UNIT unit, double& out) override
    {
        ++conversions;
        if (value == HUGE_VAL) {
            out = HUGE_VAL;
            return 0;
        }
        if (unit == SPL_UNIT_ANGLE) {
            switch (statuses[40]) {
            case 0: out = value * 200.0 / field_units::kPi; return 0;
            case 1: out = value * 180.0 / field_units::kPi; return 0;
            case 2: return field_units::radiansToDms(value, out) == 0 ? 0 : 3;
            case 3: out = value * 3200.0 / field_units::kPi; return 0;
            default: return 5;
            }
        }
        switch (statuses[41]) {
        case 0: out = value; return 0;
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
    char buffer[UIStringC::kCapacity + 1];
    return text.toAscii(buffer, sizeof buffer) ? std::string(buffer) : std::string("<wide>");
}

inline std::string narrow(const UIStringC* text) { return text != nullptr ? narrow(*text) : std::string("<null>"); }

// An editor command as the field's base makes it, with the key that caused it.
struct EditCommand {
    KeyEvtC key;
    EdCmdC command;

    explicit EditCommand(std::uint32_t keyCode, std::int32_t operation = EdCmdC::kOpen)
        : key(keyCode, KeyEvtC::kNoCharacter)
    {
        command.setOperation(operation);
        command.setKeyEvent(&key);
    }
};

// The field's current editor as the stand-in text holder (null when none is open).
inline TextHolderEditorC* openEditorOf() { return dynamic_cast<TextHolderEditorC*>(getCurrentEditor()); }

// Opens the field's editor and puts an entry in it, as if typed.
template <typename FieldT>
bool typeInto(FieldT& field, EditCommand& edit, const UIStringC& entry)
{
    if (!field.beginEdit(&edit.command)) {
        return false;
    }
    openEditorOf()->setText(entry);
    return true;
}

} // namespace uitest

namespace uitest {
// The text the open editor shows.
inline UIStringC shownOf()
{
    UIStringC text;
    if (getCurrentEditor() != nullptr) {
        getCurrentEditor()->getRawText(text);
    }
    return text;
}
} // namespace uitest
