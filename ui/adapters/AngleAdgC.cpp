#include "ui/adapters/AngleAdgC.h"

#include <cmath>

#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldEditing.h"
#include "ui/adapters/FieldFormats.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/editors/EdCmdC.h"
#include "ui/editors/EditorFactory.h"
#include "ui/editors/EditorIC.h"

using namespace field_units;

namespace {
constexpr double kLargestAngle = 3141592.65358979;
} // namespace

AngleBaseAdgC::AngleBaseAdgC(std::uint32_t kind, std::int16_t id, double* value, CommandC* confirm,
                             std::uint16_t valueId)
    : LeafEdAdgC(kind, id, kUnsetWidth), value_(value), valueId_(valueId), suffix_(&suffixNone())
{
    setCommand(confirm);
}

AngleBaseAdgC::~AngleBaseAdgC() { field_editing::closeEditorOf(this, nullptr); }

void AngleBaseAdgC::setRangeMode(std::uint32_t mode)
{
    rangeMode_ = mode;
    static constexpr std::uint32_t kWidthOfMode[] = {0, 14, 12, 15};
    if (mode >= 1 && mode <= 3) {
        setWidth(kWidthOfMode[mode]);
    }
}

void AngleBaseAdgC::setEditFormat(std::uint32_t code)
{
    formatCode_ = code;
    switch (code) {
    case FormatDms:
        suffix_ = &suffixNone();
        break;
    case FormatDegrees:
        suffix_ = &suffixDegrees();
        break;
    case FormatMil:
        suffix_ = &suffixMil();
        break;
    case FormatPercent:
        suffix_ = &suffixPercent();
        break;
    default:
        suffix_ = &suffixGon();
        break;
    }
}

bool AngleBaseAdgC::isValueValid()
{
    if (value_ == nullptr) {
        return false;
    }
    const double v = *value_;
    switch (rangeMode_) {
    case 1:
        return v >= 0.0 && v < kTwoPi;
    case 2:
        return v > -kTwoPi && v < kTwoPi;
    default:
        return v >= 0.0 && v < kLargestAngle;
    }
}

bool AngleBaseAdgC::isValid()
{
    if (!LeafAdgC::isValid() || field_editing::isEditedWithoutFocus(this)) {
        return false;
    }
    if (getKind() == AngleDifferenceAdgC::kKind && field_editing::isEdited(this)) {
        return false;
    }
    return rangeMode_ != 0;
}

short AngleBaseAdgC::toDisplay(double value, double& shown)
{
    shown = kNoValue;
    // The sum may exceed a turn, which the services' conversion of a direction would not keep.
    return getKind() == AngleSumAdgC::kKind ? toDisplayAngle(value, shown)
                                            : teskConvertSystemToMmi(valueId_, value, SPL_UNIT_ANGLE, shown);
}

void AngleBaseAdgC::logUnshowable(double value, double shown, short result) const
{
    teskDbgLogPrintf("Quarn ANGLE", "", "ANGLE ERROR: %10.8f, %10.8f, %d, %d\n", value, shown, valueId_, result);
}

const UIStringC& AngleBaseAdgC::formatValue(bool milFlag)
{
    short vertical = 0;
    const bool asSlope = valueId_ == systemValue::verticalAngle &&
                         teskGetStatus(status::verticalDisplay, vertical) == 0 && vertical == 2;
    setEditFormat(asSlope ? FormatPercent : getAngleEditFormat());

    const double value = value_ != nullptr ? *value_ : kNoValue;
    double shown = kNoValue;
    const short result = toDisplay(value, shown);
    const bool missing = result != 0 || isNoValue(shown) || !isValueValid();
    if (missing) {
        logUnshowable(value, shown, result);
    }
    setUIText(field_formats::formatAngle(getKind(), shown, missing, milFlag, formatCode_, zeroPadding_ != 0,
                                         readStatus(status::angleDecimals, 0), *suffix_));
    return getUIText();
}

UIStringC AngleBaseAdgC::formatGivenValue(double value, bool milFlag)
{
    double shown = kNoValue;
    const short result = toDisplay(value, shown);
    const bool missing = result != 0 || isNoValue(shown);
    if (missing) {
        logUnshowable(value, shown, result);
    }
    return field_formats::formatAngle(getKind(), shown, missing, milFlag, formatCode_, zeroPadding_ != 0,
                                      readStatus(status::angleDecimals, 0), *suffix_);
}

const UIStringC* AngleBaseAdgC::getText(LeafWdgC*)
{
    if (field_editing::isEditedWithEditor(this)) {
        setUIText(field_editing::shownText(getCurrentEditor()));
    } else {
        setUIText(shapeToWidth(formatValue(false), getWidth()));
    }
    return &getUIText();
}

void AngleBaseAdgC::setWidget(bool focus, LeafWdgC* widget)
{
    LeafAdgC::setWidget(focus, widget);
    if (!focus) {
        field_editing::closeEditorOf(this, nullptr);
    }
}

void AngleBaseAdgC::setFromText(const UIStringC& text)
{
    setEditFormat(getAngleEditFormat());
    char narrow[UIStringC::kCapacity + 1];
    textWithoutSuffix(text, *suffix_, narrow, sizeof narrow);
    const double number = field_formats::parseAngleText(narrow, formatCode_);
    if (value_ != nullptr) {
        double system = kNoValue;
        // A refused conversion leaves no value behind, so the commit refuses the entry.
        *value_ = teskConvertMmiToSystem(valueId_, number, SPL_UNIT_ANGLE, system) == 0 ? system : kNoValue;
    }
    setUIText(text);
}

bool AngleBaseAdgC::beginEdit(EdCmdC* command)
{
    if (command == nullptr || value_ == nullptr) {
        return false;
    }
    const double saved = *value_;
    if (!isValueValid() || field_editing::isTypingKey(field_editing::startKey(command))) {
        *value_ = 0.0;
    }
    const UIStringC start = formatValue(true);
    const UIStringC templateText = formatGivenValue(0.0, true);
    CommandC* base = command;
    EditorIC* editor = openEditorForText(base, start, this, static_cast<int>(getWidth()), templateText, 0.0);
    command->setEditor(editor);
    zeroPadding_ = 0;
    *value_ = saved;
    return editor != nullptr;
}

bool AngleBaseAdgC::commitEdit(EdCmdC* command)
{
    EditorIC* editor = field_editing::editorOf(command);
    if (command == nullptr || editor == nullptr) {
        return false;
    }
    const double old = value_ != nullptr ? *value_ : kNoValue;
    setFromText(field_editing::enteredText(editor));
    bool taken = true;
    if (value_ != nullptr) {
        const double kept = *value_;
        if (readStatus(status::hzCounterClockwise, 0) == 1) {
            *value_ = std::fabs(*value_);
        }
        taken = isValueValid();
        // An entry out of the field's range is refused whole: the angle stays.
        *value_ = taken ? kept : old;
        if (!taken) {
            teskBeepAlarm();
        }
    }
    field_editing::closeEditorOf(this, command);
    return taken;
}

bool AngleBaseAdgC::cancelEdit(EdCmdC* command)
{
    if (command == nullptr) {
        return false;
    }
    field_editing::closeEditorOf(this, command);
    return true;
}

void AngleBaseAdgC::handleEventConfirmingOnEnter(EventC* event, CommandC** command)
{
    KeyEvtC* key = event != nullptr ? KeyEvtC::fromEvent(event) : nullptr;
    if (key == nullptr) {
        LeafEdAdgC::handleEvent(event, command);
        return;
    }
    if (getNextHandler() != nullptr) {
        getNextHandler()->handleEvent(event, command);
    }
    if (key->getKeyCode() == ui_keys::kEnter && getCurrentEditor() == nullptr && getCommand() != nullptr) {
        delete *command;
        *command = getCommand()->clone();
        (*command)->setTarget(this);
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

AngleAdgC::AngleAdgC(std::int16_t id, double* value, CommandC* confirm, std::uint16_t valueId)
    : AngleBaseAdgC(kKind, id, value, confirm, valueId)
{
    setRangeMode(1);
}

bool AngleAdgC::isValid() { return AngleBaseAdgC::isValid() && getKind() == kKind; }

AngleDifferenceAdgC::AngleDifferenceAdgC(std::int16_t id, double* value, CommandC* confirm, std::uint16_t valueId)
    : AngleBaseAdgC(kKind, id, value, confirm, valueId)
{
    setRangeMode(2);
}

void AngleDifferenceAdgC::handleEvent(EventC* event, CommandC** command) { handleEventConfirmingOnEnter(event, command); }

bool AngleDifferenceAdgC::isValid()
{
    return AngleBaseAdgC::isValid() && getKind() == kKind && !field_editing::isEdited(this);
}

AngleSumAdgC::AngleSumAdgC(std::int16_t id, double* value, CommandC* confirm, std::uint16_t valueId)
    : AngleBaseAdgC(kKind, id, value, confirm, valueId)
{
    setRangeMode(3);
}

void AngleSumAdgC::handleEvent(EventC* event, CommandC** command) { handleEventConfirmingOnEnter(event, command); }

bool AngleSumAdgC::isValid() { return AngleBaseAdgC::isValid() && getKind() == kKind && !field_editing::isEdited(this); }
