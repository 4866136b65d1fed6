/*
 * Shows and edits a grade that lives in a double owned by the caller. Every path that formats or
 * parses calls updateFormat first, since the format code and suffix may follow a user setting that
 * changes between calls. beginEdit opens an editor on a start text, commitEdit parses the entry
 * into the bound double and checks it, and cancelEdit only closes the editor. While an editor is
 * open, getText shows its text instead of the grade.
 */
#include "ui/adapters/GradeAdgC.h"

#include <cmath>

#include "shell/TeskWrappers.h"
#include "shell/SharedSettings.h"
#include "ui/adapters/FieldEditing.h"
#include "ui/adapters/FieldFormats.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/editors/EdCmdC.h"
#include "ui/editors/EditorFactory.h"
#include "ui/editors/EditorIC.h"

using namespace field_units;

GradeAdgC::GradeAdgC(std::int16_t id, double* value, CommandC* confirm, bool followSetting)
    : GradeAdgC(kKind, id, 17, value, confirm, followSetting)
{
}

// The pointer is kept and never deleted here, so the double must outlive the field.
GradeAdgC::GradeAdgC(std::uint32_t kind, std::int16_t id, std::uint32_t width, double* value, CommandC* confirm,
                     bool followSetting)
    : LeafEdAdgC(kind, id, width), value_(value), suffix_(&suffixNone()), follow_(followSetting ? 1 : 0)
{
    setCommand(confirm);
}

GradeAdgC::~GradeAdgC() { field_editing::closeEditorOf(this, nullptr); }

bool GradeAdgC::isValid() { return LeafAdgC::isValid() && !field_editing::isEditedWithoutFocus(this); }

// NaN and kNoValue both fail this comparison, so a failed parse counts as out of range.
bool GradeAdgC::isValueValid() { return value_ != nullptr && std::fabs(*value_) <= field_formats::kGradeLimit; }

std::uint32_t GradeAdgC::getEffectiveFormat() const
{
    if (follow_ == 0) {
        return formatCode_;
    }
    // The setting is numbered differently from FormatT: 0 means code 2, 1 means code 1 and 2 means
    // code 3.
    switch (shared_settings::getGradeUnit()) {
    case 0:
        return kRatioHv;
    case 1:
        return kPercent;
    case 2:
        return kRatioVh;
    default:
        return 0;
    }
}

void GradeAdgC::updateFormat()
{
    // With followSetting on, this overwrites a code stored through setEditFormat.
    formatCode_ = getEffectiveFormat();
    switch (formatCode_) {
    case kRatioHv:
        suffix_ = &suffixRatioHv();
        break;
    case kRatioVh:
        suffix_ = &suffixRatioVh();
        break;
    default:
        suffix_ = &suffixPercent();
        break;
    }
}

double GradeAdgC::getShownValue() const
{
    if (value_ == nullptr || !(std::fabs(*value_) <= field_formats::kGradeLimit)) {
        return kNoValue;
    }
    return field_formats::gradeShownValue(*value_, formatCode_);
}

const UIStringC& GradeAdgC::formatValue()
{
    updateFormat();
    const double shown = getShownValue();
    setUIText(field_formats::formatGrade(shown, isNoValue(shown) || !isValueValid(), formatCode_, *suffix_));
    return getUIText();
}

const UIStringC* GradeAdgC::getText(LeafWdgC*)
{
    if (field_editing::isEditedWithEditor(this)) {
        setUIText(field_editing::shownText(getCurrentEditor()));
    } else {
        setUIText(shapeToWidth(formatValue(), getWidth()));
    }
    return &getUIText();
}

void GradeAdgC::setWidget(bool focus, LeafWdgC* widget)
{
    LeafAdgC::setWidget(focus, widget);
    if (!focus) {
        field_editing::closeEditorOf(this, nullptr);
    }
}

// Writes the parsed grade straight into the bound double without a range check; commitEdit checks
// it and restores the old grade.
void GradeAdgC::setFromText(const UIStringC& text)
{
    updateFormat();
    char narrow[UIStringC::kCapacity + 1];
    textWithoutSuffix(text, *suffix_, narrow, sizeof narrow);
    if (value_ != nullptr) {
        *value_ = field_formats::parseGradeText(narrow, formatCode_);
        if (formatCode_ == kRatioHv || formatCode_ == kRatioVh) {
            formatValue();
        }
    }
    setUIText(text);
}

bool GradeAdgC::beginEdit(EdCmdC* command)
{
    if (command == nullptr || value_ == nullptr) {
        return false;
    }
    updateFormat();
    const bool ratio = formatCode_ == kRatioHv || formatCode_ == kRatioVh;
    // The bound double is borrowed to build the start text and gets its grade back before
    // returning. A typing key or an invalid grade starts from 0, or from 1.0 in the ratio formats,
    // matching the 1.000: 1.000 template.
    const double saved = *value_;
    if (!isValueValid() || field_editing::isTypingKey(field_editing::startKey(command))) {
        *value_ = ratio ? 1.0 : 0.0;
    }
    UIStringC templateText;
    if (formatCode_ == kPercent) {
        templateText = UIStringC("----.----") + *suffix_;
    } else if (ratio) {
        templateText = UIStringC("1.000:  1.000") + *suffix_;
    }
    const UIStringC start = formatValue();
    CommandC* base = command;
    EditorIC* editor = openEditorForText(base, start, this, static_cast<int>(getWidth()), templateText, 0.0);
    command->setEditor(editor);
    *value_ = saved;
    return editor != nullptr;
}

bool GradeAdgC::commitEdit(EdCmdC* command)
{
    EditorIC* editor = field_editing::editorOf(command);
    if (command == nullptr || editor == nullptr) {
        return false;
    }
    // Must be read before setFromText overwrites it. An entry parsed as 70.0 exceeds kGradeLimit,
    // so this grade returns, the alarm sounds and the result is false, though the editor still
    // closes.
    const double old = value_ != nullptr ? *value_ : kNoValue;
    setFromText(field_editing::enteredText(editor));
    bool taken = true;
    if (value_ != nullptr && !isValueValid()) {
        // A grade the field cannot hold is refused whole: the grade stays.
        *value_ = old;
        teskBeepAlarm();
        taken = false;
    }
    field_editing::closeEditorOf(this, command);
    return taken;
}

// No grade needs restoring, because beginEdit has already put it back.
bool GradeAdgC::cancelEdit(EdCmdC* command)
{
    if (command == nullptr) {
        return false;
    }
    field_editing::closeEditorOf(this, command);
    return true;
}
