#include "ui/adapters/NumericAdgC.h"

#include <cstdio>

#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldEditing.h"
#include "ui/adapters/FieldFormats.h"
#include "ui/editors/EdCmdC.h"
#include "ui/editors/EditorFactory.h"
#include "ui/editors/EditorIC.h"

NumericAdgC::NumericAdgC(std::int16_t id, double* value, CommandC* confirm)
    : LeafEdAdgC(kKind, id, 0), value_(value)
{
    setCommand(confirm);
}

NumericAdgC::~NumericAdgC() { field_editing::closeEditorOf(this, nullptr); }

bool NumericAdgC::isValid()
{
    if (getWidget() == nullptr) {
        return true;
    }
    return LeafAdgC::isValid() && getKind() == kKind && !field_editing::isEditedWithoutFocus(this);
}

bool NumericAdgC::isValueValid()
{
    return value_ != nullptr && minimum_ <= *value_ && *value_ <= maximum_ &&
           (*value_ >= 0.0 || negativeAllowed_ != 0);
}

void NumericAdgC::setRange(double a, double b)
{
    minimum_ = a < b ? a : b;
    maximum_ = a < b ? b : a;
}

void NumericAdgC::getRange(double& minimum, double& maximum) const
{
    minimum = minimum_;
    maximum = maximum_;
}

const UIStringC* NumericAdgC::getText(LeafWdgC*)
{
    if (field_editing::isEditedWithEditor(this)) {
        setUIText(field_editing::shownText(getCurrentEditor()));
    } else {
        // The negative test is left to the edit: an in-range negative value is shown.
        const std::int32_t width = getWidgetWidth();
        setUIText(field_formats::formatNumber(value_, minimum_, maximum_,
                                              width < 0 ? 0 : static_cast<std::uint32_t>(width), decimals_));
    }
    return &getUIText();
}

void NumericAdgC::setWidget(bool focus, LeafWdgC* widget)
{
    LeafAdgC::setWidget(focus, widget);
    if (!focus) {
        field_editing::closeEditorOf(this, nullptr);
    }
}

bool NumericAdgC::beginEdit(EdCmdC* command)
{
    if (command == nullptr) {
        return false;
    }
    const std::int32_t width = getWidgetWidth();
    const int decimals = decimals_;
    UIStringC start("0");
    UIStringC templateText("0");
    if (value_ != nullptr && width > 0 && width <= static_cast<std::int32_t>(UIStringC::kCapacity) &&
        width > decimals) {
        const bool fromZero = !isValueValid() || field_editing::isTypingKey(field_editing::startKey(command));
        char text[400];
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, fromZero ? 0.0 : *value_);
        start = UIStringC(text);
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, 0.0);
        templateText = UIStringC(text);
    }
    CommandC* base = command;
    EditorIC* editor = ::openEditor(kNumberFieldEditor, 1, 1, nullptr, base, start, this, width, templateText, 0.0);
    command->setEditor(editor);
    return editor != nullptr;
}

bool NumericAdgC::commitEdit(EdCmdC* command)
{
    EditorIC* editor = field_editing::editorOf(command);
    if (command == nullptr || editor == nullptr) {
        return false;
    }
    const double entered = field_editing::enteredText(editor).toDouble();
    const bool taken = value_ != nullptr && minimum_ <= entered && entered <= maximum_;
    if (taken) {
        *value_ = entered;
    } else {
        teskBeepAlarm();
    }
    field_editing::closeEditorOf(this, command);
    return taken;
}

bool NumericAdgC::cancelEdit(EdCmdC* command)
{
    if (command == nullptr) {
        return false;
    }
    field_editing::closeEditorOf(this, command);
    return true;
}
