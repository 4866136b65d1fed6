#include "ui/editors/EdCmdC.h"

#include "shell/EventC.h"
#include "ui/adapters/LeafEdAdgC.h"
#include "ui/editors/EditorIC.h"
#include "ui/input/InputMethodEditorC.h"

bool EdCmdC::execute()
{
    if (fieldAdapter_ == nullptr)
        return false;
    switch (operation_) {
    case 1:
    case kCharacter:
    case kReplaceCharacter:
    case kOpen:
    case kAccept:
    case kCancel:
    case kCommitCharacter: {
        CommandC* copy = clone();
        fieldAdapter_->handleCommand(&copy);
        delete copy; // null when the adapter took it over
        return true;
    }
    case kHandled:
        return true;
    default:
        return false;
    }
}

bool EdCmdC::isValid() const
{
    if (!CommandC::isValid() || operation_ == 0 || getType() != Ed)
        return false;
    return editor_ == nullptr || editor_->isValid();
}

EdCmdC* EdCmdC::fromCommand(CommandC* command)
{
    return command != nullptr && command->getType() == Ed ? dynamic_cast<EdCmdC*>(command) : nullptr;
}

void setKeyCode(KeyEvtC& event, std::uint32_t keyCode) { event = KeyEvtC(keyCode, event.getChar()); }

void setChar(KeyEvtC& event, std::uint16_t c) { event = KeyEvtC(event.getKeyCode(), toEditorChar(c)); }
