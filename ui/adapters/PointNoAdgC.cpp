/*
 * Shows a bound id as text and lets the alpha editor change it. For display, getText takes the
 * editor's current text while an edit is running and formatValue's text otherwise, and both end up
 * in the shared UI text. An edit runs from beginEdit, which opens the editor and stores it in the
 * command, to commitEdit or cancelEdit, which find that command again and close the editor. The
 * bound string is written only by a commit that is accepted.
 */
#include "ui/adapters/PointNoAdgC.h"

#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldEditing.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/editors/EdCmdC.h"
#include "ui/editors/EditorFactory.h"
#include "ui/editors/EditorIC.h"

PointNoAdgC::PointNoAdgC(std::int16_t id, UIStringC* value, CommandC* confirm, std::uint32_t width)
    : LeafEdAdgC(kKind, id, width), value_(value)
{
    setCommand(confirm);
}

// The editor was opened with a pointer to this field, so it is closed before the field goes.
PointNoAdgC::~PointNoAdgC() { field_editing::closeEditorOf(this, nullptr); }

bool PointNoAdgC::isValid()
{
    return LeafAdgC::isValid() && getKind() == kKind && !field_editing::isEditedWithoutFocus(this);
}

bool PointNoAdgC::isValueValid()
{
    return value_ != nullptr && value_->getLength() >= 1 && value_->getLength() <= getWidth();
}

namespace {
// A stored id longer than the field: a record holds up to the widget's cells, which show it whole.
bool isLongStoredId(const UIStringC* id, std::uint32_t width)
{
    // With a width of 12, an id of 14 characters passes here, while one of 12 does not need to:
    // isValueValid already covers it.
    return id != nullptr && id->getLength() > width && id->getLength() <= PointNoAdgC::kLongestId;
}
} // namespace

const UIStringC& PointNoAdgC::formatValue()
{
    setUIText(isValueValid() || isLongStoredId(value_, getWidth()) ? *value_ : UIStringC("------"));
    return getUIText();
}

const UIStringC* PointNoAdgC::getText(LeafWdgC*)
{
    if (field_editing::isEditedWithEditor(this)) {
        setUIText(field_editing::shownText(getCurrentEditor()));
    } else {
        const UIStringC& shown = formatValue();
        // The longer of the two lengths is used, so that a stored id of 14 characters in a field
        // of 12 is not cut, while a short one is still shaped to 12.
        setUIText(field_units::shapeToWidth(shown, shown.getLength() > getWidth() ? shown.getLength() : getWidth()));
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
    // Decided before anything is written: a refused entry leaves both the bound id and the UI text
    // as they were.
    const bool taken = !entered.isEmpty() && entered.getLength() <= getWidth() && value_ != nullptr;
    if (taken) {
        *value_ = entered;
        setUIText(entered);
    } else {
        // An empty entry, or one longer than the field, keeps the id that was there.
        teskBeepAlarm();
    }
    if (value_ != nullptr && value_->isEmpty()) {
        teskBeepAlarm();
    }
    field_editing::closeEditorOf(this, command);
    return taken;
}

bool PointNoAdgC::cancelEdit(EdCmdC* command)
{
    if (command == nullptr) {
        return false;
    }
    // A stored id longer than the field stays as it is: leaving the edit loses nothing.
    if (value_ != nullptr && value_->isEmpty()) {
        teskBeepAlarm();
    }
    field_editing::closeEditorOf(this, command);
    return true;
}
