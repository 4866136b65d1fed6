#pragma once
// The adapter of an editable field: it turns keys into editor commands and
// runs them against the field editor and the input method.
#include <cstdint>

#include "shell/TimerC.h"
#include "ui/adapters/LeafAdgC.h"

class EdCmdC;
class EventC;
class InputMethodEditorC;
class TimerEvtC;

class LeafEdAdgC : public LeafAdgC {
public:
    LeafEdAdgC(std::uint32_t kind, std::int16_t id, std::uint32_t width);

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override { return LeafAdgC::isValid(); }
    // The field classes create, take and drop the editor here; true when there is a command
    // (commitEdit: false as well when the entry was refused and the value kept).
    virtual bool beginEdit(EdCmdC* command);
    virtual bool commitEdit(EdCmdC* command);
    virtual bool cancelEdit(EdCmdC* command);
    virtual void resetValue() {}
    virtual void onTimer(TimerEvtC* event, CommandC** command);

    bool isEditing() const { return editing_ != 0; }

private:
    void applyStartKeys(EventC* event, CommandC** command);
    void applyEditingKeys(EventC* event, CommandC** command);
    void openEditor(EdCmdC* command);
    void acceptEdit(CommandC** command);
    void closeFieldEditor(EdCmdC* command);
    void detachInputMethod();
    void editWithEditor(CommandC** command);
    void finishEvent(CommandC** command);

    std::uint32_t cursor_ = 0;
    TimerC blinkTimer_{0};
    std::uint8_t editing_ = 0;
    InputMethodEditorC* inputMethod_ = nullptr;
    std::uint8_t movedForArea_ = 0;
};
