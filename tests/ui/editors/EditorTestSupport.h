#pragma once
// An input method that records what the editors tell it, and a key helper.
#include <cstring>
#include <string>

#include "shell/EventC.h"
#include "shell/display/InputFocus.h"
#include "shell/resources/UIStringC.h"
#include "ui/input/InputMethodEditorC.h"

namespace edtest {

inline std::string narrow(const UIStringC& text)
{
    char buffer[64] = {};
    text.toAscii(buffer, sizeof buffer);
    return buffer;
}

class RecordingInputMethod : public InputMethodEditorC {
public:
    RecordingInputMethod() : InputMethodEditorC(kSoftkeys) {}
    ~RecordingInputMethod() override
    {
        if (getInputFocus() == this)
            setInputFocus(nullptr, nullptr);
    }
    InputFocusHolderI* yieldFocus(void*) override { return this; }
    void takeFocus() { setInputFocus(this, nullptr); }

    void setAllowedChars(const UIStringC& text) override { allowed = narrow(text); }
    void setOrigin(const PointC&) override {}
    void setCursorColumn(int column) override { cursorColumn = column; }
    void setCursorChar(char c) override { cursorChar = c; }
    char getCursorChar() const override { return cursorChar; }
    bool isValid() const override { return true; }
    bool isComposing() const override { return composing; }

    std::string allowed;
    int cursorColumn = -1;
    char cursorChar = ' ';
    bool composing = false;
};

} // namespace edtest

#include <memory>

#include "shell/CommandC.h"
#include "ui/editors/EdCmdC.h"
#include "ui/editors/EditorIC.h"

namespace edtest {

// UI key codes of the digit keys: 1 to 10 for "0" to "9".
inline std::uint32_t digitKey(char digit) { return static_cast<std::uint32_t>(digit - '0' + 1); }

// Runs a raw key through the editor; answers the command it left (owned by the caller).
inline std::unique_ptr<CommandC> press(EditorIC& editor, std::uint32_t keyCode, std::uint16_t c = KeyEvtC::kNoCharacter)
{
    KeyEvtC key(keyCode, c);
    CommandC* command = nullptr;
    editor.handleEvent(command, &key);
    if (EdCmdC* left = EdCmdC::fromCommand(command); left != nullptr && left->getKeyEvent() == &key)
        left->setKeyEvent(nullptr);
    return std::unique_ptr<CommandC>(command);
}

// Enters a character as the input methods do: an editor command of the operation carrying the key.
inline void enter(EditorIC& editor, char c, std::int32_t operation = EdCmdC::kCharacter, std::uint32_t keyCode = 0)
{
    KeyEvtC key(keyCode != 0 ? keyCode : (c >= '0' && c <= '9' ? digitKey(c) : 31), static_cast<unsigned char>(c));
    auto* command = new EdCmdC(0);
    command->setOperation(operation);
    command->setKeyEvent(&key);
    CommandC* held = command;
    editor.handleEvent(held, &key);
    delete held;
}

inline void type(EditorIC& editor, const char* digits)
{
    for (const char* c = digits; *c != '\0'; ++c)
        enter(editor, *c);
}

// The command that opens an edit with the given first key.
struct Opening {
    explicit Opening(std::uint32_t keyCode, std::uint16_t c = KeyEvtC::kNoCharacter) : key(keyCode, c)
    {
        command.setOperation(EdCmdC::kOpen);
        command.setKeyEvent(&key);
    }
    KeyEvtC key;
    EdCmdC command;
};

inline std::string shown(const EditorIC& editor)
{
    UIStringC text;
    editor.getRawText(text);
    return narrow(text);
}

} // namespace edtest

#include "shell/EventSource.h"

namespace edtest {

// Runs a key as an editable field does: the input method first; its editor
// command, or the key it let pass, then goes to the editor; keys posted back
// to the event queue are run again the same way.
void route(InputMethodEditorC& method, EditorIC& editor, EventC& event);

// Runs what is waiting in the event queue (keys posted by the editor or the input method).
inline void drain(InputMethodEditorC& method, EditorIC& editor)
{
    while (EventC* posted = EventQueueC::getInstance().take()) {
        std::unique_ptr<EventC> owned(posted);
        route(method, editor, *posted);
    }
}

inline void route(InputMethodEditorC& method, EditorIC& editor, EventC& event)
{
    drain(method, editor);
    CommandC* command = nullptr;
    method.handleEvent(&event, &command);
    if (EdCmdC* editorCommand = EdCmdC::fromCommand(command)) {
        CommandC* held = command;
        editor.handleEvent(held, editorCommand->getKeyEvent());
        command = held;
    } else if (command == nullptr) {
        if (KeyEvtC* key = KeyEvtC::fromEvent(&event))
            editor.handleEvent(command, key);
    }
    delete command;
    drain(method, editor);
}

inline void routeKey(InputMethodEditorC& method, EditorIC& editor, std::uint32_t keyCode,
                     std::uint16_t c = KeyEvtC::kNoCharacter)
{
    KeyEvtC key(keyCode, c);
    route(method, editor, key);
}

inline void routeDigits(InputMethodEditorC& method, EditorIC& editor, const char* digits)
{
    for (const char* c = digits; *c != '\0'; ++c)
        routeKey(method, editor, digitKey(*c), static_cast<unsigned char>(*c));
}

} // namespace edtest
