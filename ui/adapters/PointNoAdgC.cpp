#include "ui/adapters/PointNoAdgC.h"

#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldEditing.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/editors/EdCmdC.h"
#include "ui/editors/EditorFactory.h"
#include "ui/editors/EditorIC.h"

PointNoAdgC::PointNoAdgC(std::int16_t id, UIStringC* value, CommandC* confirm)
    : LeafEdAdgC(kKind, id, kWidth), value_(value)
{
    setCommand(confirm);
}

PointNoAdgC::~PointNoAdgC() { field_editing::closeEditorOf(this, nullptr); }

bool PointNoAdgC::isValid()
{
    return LeafAdgC::isValid() && getKind() == kKind && !field_editing::isEditedWithoutFocus(this);
}

bool PointNoAdgC::isValueValid()
{
    return value_ != nullptr && value_->getLength() >= 1 && value_->getLength() <= getWidth();
}

const UIStringC& PointNoAdgC::formatValue()
{
    setUIText(isValueValid() ? *value_ : UIStringC("------"));
    return getUIText();
}

const UIStringC* PointNoAdgC::getText(LeafWdgC*)
{
    if (field_editing::isEditedWithEditor(this)) {
        setUIText(field_editing::shownText(getCurrentEditor()));
    } else {
        setUIText(field_units::shapeToWidth(formatValue(), getWidth()));
    }
    return &getUIText();
}

void PointNoAdgC::setWidget(bool focus, LeafWdgC* widget)
{
    LeafAdgC::setWidget(focus, widget);
    if (!focus) {
        field_editing::closeEditorOf(this, nullptr);
    }
}

bool PointNoAdgC::beginEdit(EdCmdC* command)
{
    if (command == nullptr) {
        return false;
    }
    CommandC* base = command;
    EditorIC* editor = ::openEditor(kAlphaEditor, 1, 1, nullptr, base, formatValue(), this,
                                  static_cast<int>(getWidth()), UIStringC(), 0.0);
    command->setEditor(editor);
    return editor != nullptr;
}

bool PointNoAdgC::commitEdit(EdCmdC* command)
{
    EditorIC* editor = field_editing::editorOf(command);
    if (command == nullptr || editor == nullptr) {
        return false;
    }
    const UIStringC entered = field_editing::enteredText(editor);
    if (entered.isEmpty()) {
        // An empty entry keeps the id that was there.
        teskBeepAlarm();
    } else if (value_ != nullptr) {
        *value_ = entered;
        setUIText(entered);
    }
    if (!isValueValid()) {
        if (value_ != nullptr) {
            *value_ = UIStringC();
        }
        teskBeepAlarm();
    }
    field_editing::closeEditorOf(this, command);
    return true;
}

bool PointNoAdgC::cancelEdit(EdCmdC* command)
{
    if (command == nullptr) {
        return false;
    }
    if (!isValueValid()) {
        if (value_ != nullptr) {
            *value_ = UIStringC();
        }
        teskBeepAlarm();
    }
    field_editing::closeEditorOf(this, command);
    return true;
}
