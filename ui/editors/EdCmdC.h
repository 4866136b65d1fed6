#pragma once
// Carries an editing step between input method, editor and field adapter.
#include <cstdint>

#include "shell/CommandC.h"

class EditorIC;
class KeyEvtC;
class LeafEdAdgC;

class EdCmdC : public CommandC {
public:
    enum OperationT : std::int32_t {
        kCharacter = 2,        // enter the character of the carried key event
        kReplaceCharacter = 3, // show a multi-tap character in place, without moving
        kOpen = 6,             // open the field editor; the carried key is its first input
        kAccept = 7,
        kCancel = 8,
        kResetAndAccept = 9,
        kHandled = 10,
        kCommitCharacter = 11, // take the multi-tap character
    };

    explicit EdCmdC(std::uint16_t id = 0) : CommandC(Ed, id) {}
    EdCmdC(const EdCmdC&) = default;
    EdCmdC& operator=(const EdCmdC&) = default;
    CommandC* clone() const override { return new EdCmdC(*this); }
    // Hands a copy to the field adapter; false without one.
    bool execute() override;
    bool isValid() const override;

    std::int32_t getOperation() const { return operation_; }
    void setOperation(std::int32_t operation) { operation_ = operation; }
    // Null means the current editor.
    EditorIC* getEditor() const { return editor_; }
    void setEditor(EditorIC* editor) { editor_ = editor; }
    void setFieldAdapter(LeafEdAdgC* adapter) { fieldAdapter_ = adapter; }
    // The key that caused the command; not owned.
    KeyEvtC* getKeyEvent() const { return keyEvent_; }
    void setKeyEvent(KeyEvtC* event) { keyEvent_ = event; }

    // The command as an editor command when it is one, else null.
    static EdCmdC* fromCommand(CommandC* command);

private:
    std::int32_t operation_ = 0;
    EditorIC* editor_ = nullptr;
    LeafEdAdgC* fieldAdapter_ = nullptr;
    KeyEvtC* keyEvent_ = nullptr;
};

// The two setters of a key event that belong to the editor code; the
// character is stored as the editors take it ("/" as "#", "%" as "&").
void setKeyCode(KeyEvtC& event, std::uint32_t keyCode);
void setChar(KeyEvtC& event, std::uint16_t c);
