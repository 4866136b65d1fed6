#include "ui/editors/EditorFactory.h"

EditorIC* openEditor(int code, int rangeClass, int startMode, EditorIC* editor, CommandC*& command,
                     const UIStringC& text, LeafEdAdgC* adapter, std::uint32_t width, const UIStringC& templateText,
                     double resetValue)
{
    if (code == 0 || rangeClass == 0 || startMode == 0 || command == nullptr || text.isEmpty() ||
        adapter == nullptr) {
        return nullptr;
    }
    // The editor of an earlier edit goes first, so that only one is ever open.
    if (editor != getCurrentEditor()) {
        closeEditor();
    }
    setEditedAdapter(adapter);
    if (editor == nullptr) {
        editor = new TextHolderEditorC(code, text, templateText, width, resetValue);
    }
    editor->onRedraw();
    editor->update();
    setCurrentEditor(editor);
    return editor;
}

EditorIC* openEditorForText(CommandC*& command, const UIStringC& text, LeafEdAdgC* adapter, std::uint32_t width,
                            const UIStringC& templateText, double resetValue)
{
    return openEditor(1, 1, 1, nullptr, command, text, adapter, width, templateText, resetValue);
}
