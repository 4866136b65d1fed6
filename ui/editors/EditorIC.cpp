/*
 * Keeps the one editor in use and the adapter it edits for; closing clears both pointers first, so
 * the editor's destructor already finds no current editor.
 */
#include "ui/editors/EditorIC.h"

namespace {
EditorIC* currentEditor = nullptr;
LeafEdAdgC* editedAdapter = nullptr;
} // namespace

EditorIC* getCurrentEditor() { return currentEditor; }
void setCurrentEditor(EditorIC* editor) { currentEditor = editor; }
LeafEdAdgC* getEditedAdapter() { return editedAdapter; }
void setEditedAdapter(LeafEdAdgC* adapter) { editedAdapter = adapter; }

void closeEditor()
{
    EditorIC* editor = currentEditor;
    currentEditor = nullptr;
    editedAdapter = nullptr;
    delete editor;
}
