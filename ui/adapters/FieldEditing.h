#pragma once
// The parts of the editable field protocol that every value field shares:
// whether it is the field being edited, the key that started an edit, the
// editor's texts and the closing of its editor.
#include <cstdint>

#include "shell/resources/UIStringC.h"

class CommandC;
class EdCmdC;
class EditorIC;
class LeafEdAdgC;

namespace field_editing {

// This adapter is the one the editor factory recorded as edited.
bool isEdited(const LeafEdAdgC* adapter);
// Edited and its editor is open.
bool isEditedWithEditor(const LeafEdAdgC* adapter);
// Being edited while its widget has lost the focus: such a field is not valid.
bool isEditedWithoutFocus(const LeafEdAdgC* adapter);
// The key code of the command's key event, 0 without one.
std::uint32_t startKey(const EdCmdC* command);
// Keys 1 to 13 start an edit by typing: the edit then starts from the field's start value.
bool isTypingKey(std::uint32_t key);
// The command's editor, else the current one.
EditorIC* editorOf(const EdCmdC* command);
// The editor's text as shown while editing (empty without editor).
UIStringC shownText(const EditorIC* editor);
// The editor's text to take at a commit (empty without editor).
UIStringC enteredText(const EditorIC* editor);
// Closes the field editor when it belongs to this adapter and clears the command's reference.
void closeEditorOf(LeafEdAdgC* adapter, EdCmdC* command);

} // namespace field_editing
