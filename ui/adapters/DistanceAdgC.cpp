/*
 * Binds a length or coordinate variable to an editable field. Drawing converts the value to the
 * set distance unit and appends a suffix, editing hands that text to an editor, and a commit
 * parses the entry back into the variable. LengthFieldAdgC carries this path, while its two
 * subclasses supply the range test that decides between number and dashes. The format code and
 * suffix pointer are shared state, refreshed from the settings before a draw, an edit start or a
 * parse, so that number and unit agree. An edit runs from beginEdit to commitEdit or cancelEdit.
 */
#include "ui/adapters/DistanceAdgC.h"

#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldEditing.h"
#include "ui/adapters/FieldFormats.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/editors/EdCmdC.h"
#include "ui/editors/EditorFactory.h"
#include "ui/editors/EditorIC.h"

using namespace field_units;

namespace {
constexpr int kCoordinateWidth = 16;
constexpr double kCoordinateLimit = 1000000000.0;
// The coordinate editor takes the wider integer part of range class 5.
constexpr int kCoordinateEditorCode = 1;
constexpr int kCoordinateRangeClass = 5;
constexpr int kStartModeFromKey = 1;

// Any status other than 4, the default 0 included, means three decimals.
bool fourDecimals() { return readStatus(status::distanceDecimals, 0) == 4; }
} // namespace

LengthFieldAdgC::LengthFieldAdgC(std::uint32_t kind, std::int16_t id, std::uint32_t width, double* value,
                                 CommandC* confirm, double resetValue, bool coordinate)
    : LeafEdAdgC(kind, id, width), value_(value), resetValue_(resetValue), suffix_(&suffixNone()),
      coordinate_(coordinate)
{
    setCommand(confirm);
}

// The edited field is recorded by address, so a field destroyed during its edit has to close the
// editor first.
LengthFieldAdgC::~LengthFieldAdgC() { field_editing::closeEditorOf(this, nullptr); }

bool LengthFieldAdgC::isValid() { return LeafAdgC::isValid() && !field_editing::isEditedWithoutFocus(this); }

void LengthFieldAdgC::setEditFormat(std::uint32_t code) { applyEditFormat(code, fourDecimals()); }

void LengthFieldAdgC::applyEditFormat(std::uint32_t code, bool withFourDecimals)
{
    formatCode_ = code;
    // Keeps a pointer to the returned text, so that text must outlive the field.
    suffix_ = &field_formats::distanceSuffix(code, withFourDecimals);
}

std::uint32_t LengthFieldAdgC::settingsFormat() const
{
    const std::uint32_t code = getDistanceEditFormat();
    if (coordinate_) {
        // Coordinates take only the codes from FormatUsFoot to FormatFeetInch as they are and show
        // any other setting in metres; a distance passes the setting on unchanged.
        return code >= FormatUsFoot && code <= FormatFeetInch ? code : FormatMetre;
    }
    return code;
}

const UIStringC& LengthFieldAdgC::formatValue()
{
    // Every field is formatted on every draw: its decimals setting is read once for the format and the number.
    const bool four = fourDecimals();
    applyEditFormat(settingsFormat(), four);
    double shown = kNoValue;
    // Without a bound variable the result is set to 2, which counts as a failed conversion and
    // shows dashes.
    const short result = value_ != nullptr ? teskConvertSystemToMmi(0, *value_, SPL_UNIT_DISTANCE, shown) : 2;
    // A value out of range shows dashes too, though the variable keeps it.
    const bool missing = result != 0 || isNoValue(shown) || !isValueValid();
    setUIText(field_formats::formatDistance(coordinate_, shown, missing, formatCode_, four, *suffix_));
    return getUIText();
}

UIStringC LengthFieldAdgC::formatGivenValue(double value) { return formatWith(value, false, *suffix_); }

UIStringC LengthFieldAdgC::formatWith(double value, bool invalid, const UIStringC& suffix) const
{
    double shown = kNoValue;
    const bool missing =
        invalid || teskConvertSystemToMmi(0, value, SPL_UNIT_DISTANCE, shown) != 0 || isNoValue(shown);
    return field_formats::formatDistance(coordinate_, shown, missing, formatCode_, fourDecimals(), suffix);
}

const UIStringC* LengthFieldAdgC::getText(LeafWdgC*)
{
    // During an edit the editor's raw text is shown as it stands, without formatting the bound
    // value or shaping to the width.
    if (field_editing::isEditedWithEditor(this)) {
        setUIText(field_editing::shownText(getCurrentEditor()));
    } else {
        setUIText(shapeToWidth(formatValue(), getWidth()));
    }
    return &getUIText();
}

void LengthFieldAdgC::setWidget(bool focus, LeafWdgC* widget)
{
    LeafAdgC::setWidget(focus, widget);
    if (!focus) {
        // Losing the focus drops an open entry without committing it.
        field_editing::closeEditorOf(this, nullptr);
    }
}

void LengthFieldAdgC::setFromText(const UIStringC& text)
{
    // The format must be current first: both the suffix to strip and the parse depend on it.
    setEditFormat(settingsFormat());
    char narrow[UIStringC::kCapacity + 1];
    textWithoutSuffix(text, *suffix_, narrow, sizeof narrow);
    const double number = field_formats::parseDistanceText(narrow, formatCode_);
    if (value_ != nullptr) {
        double system = kNoValue;
        // A refused conversion leaves no value behind, so the commit falls back to the reset value.
        *value_ = teskConvertMmiToSystem(0, number, SPL_UNIT_DISTANCE, system) == 0 ? system : kNoValue;
    }
    setUIText(text);
}

EditorIC* LengthFieldAdgC::openFieldEditor(EdCmdC* command, const UIStringC& start, const UIStringC& templateText)
{
    CommandC* base = command;
    if (coordinate_) {
        return ::openEditor(kCoordinateEditorCode, kCoordinateRangeClass, kStartModeFromKey, nullptr, base, start, this,
                          kCoordinateWidth, templateText, resetValue_);
    }
    return openEditorForText(base, start, this, static_cast<int>(getWidth()), templateText, resetValue_);
}

bool LengthFieldAdgC::beginEdit(EdCmdC* command)
{
    if (command == nullptr || value_ == nullptr) {
        return false;
    }
    // The variable is changed only to build the start text and is put back before returning, so a
    // cancelled edit needs no undo.
    const double saved = *value_;
    // A typing key or an invalid value starts the edit from zero; with a valid 12.5 bound, another
    // key starts it from 12.5.
    if (!isValueValid() || field_editing::isTypingKey(field_editing::startKey(command))) {
        *value_ = 0.0;
    }
    // Called for its side effect: it brings formatCode_ up to date before the edited suffix is
    // chosen.
    formatValue();
    const UIStringC& edited = field_formats::editedDistanceSuffix(formatCode_);
    const UIStringC start = formatWith(value_ != nullptr ? *value_ : kNoValue, !isValueValid(), edited);
    // The reset value gets no range check here, so one outside the range is still written as a
    // number.
    const UIStringC templateText = formatWith(resetValue_, false, edited);
    EditorIC* editor = openFieldEditor(command, start, templateText);
    command->setEditor(editor);
    *value_ = saved;
    return editor != nullptr;
}

bool LengthFieldAdgC::commitEdit(EdCmdC* command)
{
    EditorIC* editor = field_editing::editorOf(command);
    if (command == nullptr || editor == nullptr) {
        return false;
    }
    const double old = value_ != nullptr ? *value_ : kNoValue;
    setFromText(field_editing::enteredText(editor));
    bool taken = true;
    // The reset value is accepted even outside the range. With limits of -100000 and 100000 and a
    // different reset value, an entry of 200000 metres is refused: the old value returns and the
    // result is false, though the editor closes all the same.
    if (value_ != nullptr && !isValueValid() && *value_ != resetValue_) {
        // An entry out of the field's range is refused whole: the length stays.
        *value_ = old;
        teskBeepAlarm();
        taken = false;
    }
    field_editing::closeEditorOf(this, command);
    return taken;
}

bool LengthFieldAdgC::cancelEdit(EdCmdC* command)
{
    if (command == nullptr) {
        return false;
    }
    // Nothing to restore here, since beginEdit has already put the old value back.
    field_editing::closeEditorOf(this, command);
    return true;
}

void LengthFieldAdgC::resetValue()
{
    // Any other reset value leaves the variable as it is.
    if (value_ != nullptr && isNoValue(resetValue_)) {
        *value_ = kNoValue;
    }
}

DistanceAdgC::DistanceAdgC(std::int16_t id, double* value, CommandC* confirm, double resetValue)
    : LengthFieldAdgC(kKind, id, 13, value, confirm, resetValue, false)
{
}

DistanceAdgC::DistanceAdgC(std::uint32_t kind, std::int16_t id, std::uint32_t width, double* value,
                           CommandC* confirm, double resetValue)
    : LengthFieldAdgC(kind, id, width, value, confirm, resetValue, false)
{
}

bool DistanceAdgC::isValueValid()
{
    // Both limits belong to the range; NaN fails the comparisons and is invalid.
    return boundValue() != nullptr && minimum_ <= *boundValue() && *boundValue() <= maximum_;
}

void DistanceAdgC::setRange(double a, double b)
{
    // The limits may come in either order: setRange(5, -2) gives -2 to 5.
    minimum_ = a < b ? a : b;
    maximum_ = a < b ? b : a;
}

void DistanceAdgC::getRange(double& minimum, double& maximum) const
{
    minimum = minimum_;
    maximum = maximum_;
}

CoordinateAdgC::CoordinateAdgC(std::int16_t id, double* value, CommandC* confirm, double resetValue)
    : LengthFieldAdgC(kKind, id, 16, value, confirm, resetValue, true)
{
}

bool CoordinateAdgC::isValueValid()
{
    // Here the limits themselves are excluded, so exactly 1000000000 is invalid.
    return boundValue() != nullptr && -kCoordinateLimit < *boundValue() && *boundValue() < kCoordinateLimit;
}

std::uint32_t CoordinateAdgC::selectSuffix(std::uint32_t code)
{
    return code >= FormatUsFoot && code <= FormatFeetInch ? code : FormatMetre;
}
