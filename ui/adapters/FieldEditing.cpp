/*
 * Tells whether a field is the one being edited and reaches its editor. The edited adapter and the
 * current editor are shared state read through getEditedAdapter and getCurrentEditor, so the
 * answers change as editors open and close.
 */
#include "ui/adapters/FieldEditing.h"

#include "shell/EventC.h"
#include "shell/UiKeys.h"
#include "ui/adapters/LeafEdAdgC.h"
#include "ui/editors/EdCmdC.h"
#include "ui/editors/EditorIC.h"

namespace field_editing {

bool isEdited(const LeafEdAdgC* adapter) { return adapter != nullptr && getEditedAdapter() == adapter; }

bool isEditedWithEditor(const LeafEdAdgC* adapter) { return isEdited(adapter) && getCurrentEditor() != nullptr; }

bool isEditedWithoutFocus(const LeafEdAdgC* adapter)
{
    // A field without a widget does not count as unfocused.
    return isEdited(adapter) && adapter->getWidget() != nullptr && !adapter->hasFocus();
}

std::uint32_t startKey(const EdCmdC* command)
{
    return command != nullptr && command->getKeyEvent() != nullptr ? command->getKeyEvent()->getKeyCode() : 0;
}

bool isTypingKey(std::uint32_t key) { return key >= ui_keys::kDigit0 && key <= ui_keys::kCharacter; }

EditorIC* editorOf(const EdCmdC* command)
{
    EditorIC* editor = command != nullptr ? command->getEditor() : nullptr;
    // Lets a commit work with a command that holds no editor itself.
    return editor != nullptr ? editor : getCurrentEditor();
}

UIStringC shownText(const EditorIC* editor)
{
    UIStringC text;
    if (editor != nullptr) {
        editor->getRawText(text);
    }
    return text;
}

UIStringC enteredText(const EditorIC* editor)
{
    UIStringC text;
    if (editor != nullptr) {
        editor->getText(text);
    }
    return text;
}

void closeEditorOf(LeafEdAdgC* adapter, EdCmdC* command)
{
    // Another field's editor is never closed from here.
    if (isEdited(adapter)) {
        closeEditor();
    }
    if (command != nullptr) {
        // The command drops its reference even when the open editor belongs to another field.
        command->setEditor(nullptr);
    }
}

} // namespace field_editing
