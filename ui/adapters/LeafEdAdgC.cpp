#include "ui/adapters/LeafEdAdgC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "shell/display/FontC.h"
#include "shell/display/Orv12DcC.h"
#include "ui/editors/EditorIC.h"
#include "ui/input/InputMethodEditorC.h"
#include "ui/widgets/LeafWdgC.h"

namespace {
// The measurement-finished source stays off while a field is edited.
constexpr std::uint8_t kEditingSources = 0xDF;
constexpr std::uint8_t kAllSources = 0xFF;

bool isStartKey(std::uint32_t key)
{
    return (key >= ui_keys::kDigit0 && key <= ui_keys::kCharacter) || key == ui_keys::kEnter || key == ui_keys::kLeft ||
           key == ui_keys::kRight;
}

bool isRefusedWhileEditing(std::uint32_t key)
{
    return (key >= ui_keys::kUser1 && key <= ui_keys::kFnc) || (key >= ui_keys::kEdmTarget && key <= ui_keys::kHome);
}

EdCmdC* newEditorCommand(std::int32_t operation, EditorIC* editor, LeafEdAdgC* adapter, KeyEvtC* event)
{
    auto* command = new EdCmdC(0);
    command->setOperation(operation);
    command->setEditor(editor);
    command->setFieldAdapter(adapter);
    command->setKeyEvent(event);
    return command;
}

} // namespace

LeafEdAdgC::LeafEdAdgC(std::uint32_t kind, std::int16_t id, std::uint32_t width) : LeafAdgC(kind, id, width) {}

namespace {

// What the edit steps of this base do: forget the command's editor.
bool dropEditor(EdCmdC* command)
{
    if (command == nullptr) {
        return false;
    }
    command->setEditor(nullptr);
    return true;
}

} // namespace

bool LeafEdAdgC::beginEdit(EdCmdC* command) { return dropEditor(command); }

bool LeafEdAdgC::commitEdit(EdCmdC* command) { return dropEditor(command); }

bool LeafEdAdgC::cancelEdit(EdCmdC* command) { return dropEditor(command); }

void LeafEdAdgC::finishEvent(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    if ((*command)->getTarget() == nullptr) {
        (*command)->setTarget(this);
    }
    handleCommand(command);
}

void LeafEdAdgC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr || (event->getType() != EventC::Key && event->getType() != EventC::Timer)) {
        LeafAdgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (event->getType() == EventC::Key) {
        if (*command == nullptr && !isReadOnly()) {
            if (getCurrentEditor() != nullptr) {
                applyEditingKeys(event, command);
            } else {
                applyStartKeys(event, command);
            }
        }
    } else {
        onTimer(static_cast<TimerEvtC*>(event), command);
    }
    finishEvent(command);
}

void LeafEdAdgC::applyStartKeys(EventC* event, CommandC** command)
{
    auto* key = static_cast<KeyEvtC*>(event);
    if (!isStartKey(key->getKeyCode())) {
        return;
    }
    delete *command;
    *command = newEditorCommand(EdCmdC::kOpen, nullptr, this, key);
    (*command)->setTarget(this);
}

void LeafEdAdgC::applyEditingKeys(EventC* event, CommandC** command)
{
    auto* key = static_cast<KeyEvtC*>(event);
    const std::uint32_t code = key->getKeyCode();
    if (code == ui_keys::kEsc) {
        *command = newEditorCommand(EdCmdC::kCancel, getCurrentEditor(), this, key);
    } else if (code == ui_keys::kEnter) {
        *command = newEditorCommand(EdCmdC::kAccept, getCurrentEditor(), this, key);
    } else if (isRefusedWhileEditing(code)) {
        teskBeepAlarm();
        if (*command == nullptr) {
            *command = new NopCmdC(0);
        }
    } else {
        getCurrentEditor()->handleEvent(*command, key);
    }
}

void LeafEdAdgC::onTimer(TimerEvtC* event, CommandC** command)
{
    if (*command == nullptr && event != nullptr && blinkTimer_.isRunning() &&
        event->getTimerId() == blinkTimer_.getId()) {
        cursor_ = cursor_ != 0 ? 0 : 1;
        *command = new NopCmdC(0);
    }
}

void LeafEdAdgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::Ed) {
        LeafAdgC::handleCommand(command);
        return;
    }
    auto* edit = static_cast<EdCmdC*>(*command);
    edit->setFieldAdapter(this);
    switch (edit->getOperation()) {
    case EdCmdC::kCharacter:
    case EdCmdC::kReplaceCharacter:
    case EdCmdC::kHandled:
    case EdCmdC::kCommitCharacter:
        editWithEditor(command);
        if (*command != nullptr && (*command)->getType() == CommandC::Ed &&
            static_cast<EdCmdC*>(*command)->getOperation() == EdCmdC::kCancel) {
            closeFieldEditor(static_cast<EdCmdC*>(*command));
        }
        break;
    case EdCmdC::kOpen: openEditor(edit); break;
    case EdCmdC::kCancel:
        Orv12DcC::getInstance()->setRedrawAll();
        closeFieldEditor(edit);
        break;
    case EdCmdC::kResetAndAccept:
        resetValue();
        acceptEdit(command);
        break;
    case EdCmdC::kAccept: acceptEdit(command); break;
    default: break;
    }
    if (*command != nullptr && (*command)->getType() == CommandC::Ed) {
        static_cast<EdCmdC*>(*command)->setOperation(EdCmdC::kHandled);
    }
}

void LeafEdAdgC::editWithEditor(CommandC** command)
{
    auto* edit = static_cast<EdCmdC*>(*command);
    EditorIC* editor = edit->getEditor() != nullptr ? edit->getEditor() : getCurrentEditor();
    if (editor != nullptr) {
        editor->handleEvent(*command, edit->getKeyEvent());
    }
}

void LeafEdAdgC::openEditor(EdCmdC* command)
{
    setEventSourceMask(kEditingSources);
    beginEdit(command);
    InputMethodEditorC* method = getFocusedInputMethod();
    if (method == nullptr) {
        method = selectInputMethod();
    }
    LeafWdgC* widget = getLeafWidget();
    if (method != nullptr) {
        movedForArea_ = 0;
        if (method->wantsArea() && widget != nullptr) {
            Orv12DcC* context = Orv12DcC::getInstance();
            FontC* font = context->getDefaultFont();
            const PointC cell = font != nullptr ? font->getCellSize() : PointC();
            const PointC place = method->placeArea(PointC(widget->getWidth() * cell.x, cell.y));
            setPositionCache(widget->getPosition());
            widget->setPosition(place.x, place.y);
            movedForArea_ = 1;
        }
        inputMethod_ = method;
        setNextHandler(method);
        if (widget != nullptr) {
            method->setOrigin(widget->getPosition());
        }
        method->setActive(true);
        editing_ = 1;
    }
    if (command->getEditor() != nullptr) {
        command->getEditor()->update();
    }
}

void LeafEdAdgC::detachInputMethod()
{
    if (inputMethod_ == nullptr) {
        return;
    }
    LeafWdgC* widget = getLeafWidget();
    if (movedForArea_ != 0 && widget != nullptr) {
        widget->setPosition(getPositionCache().x, getPositionCache().y);
    }
    movedForArea_ = 0;
    if (widget != nullptr) {
        inputMethod_->setOrigin(widget->getPosition());
    }
    setNextHandler(nullptr);
    inputMethod_->setActive(false);
    inputMethod_ = nullptr;
    editing_ = 0;
}

void LeafEdAdgC::acceptEdit(CommandC** command)
{
    editWithEditor(command);
    auto* edit = *command != nullptr && (*command)->getType() == CommandC::Ed ? static_cast<EdCmdC*>(*command) : nullptr;
    const EditorIC* editor = edit != nullptr && edit->getEditor() != nullptr ? edit->getEditor() : getCurrentEditor();
    if (editor != nullptr && editor->isEntryRefused()) {
        // An entry with a character the field could not take is refused whole:
        // the value stays as it was and the dialog is not told of an entry.
        teskBeepAlarm();
        closeFieldEditor(edit);
        Orv12DcC::getInstance()->setRedrawAll();
        return;
    }
    detachInputMethod();
    const bool taken = commitEdit(edit);
    // The field's own command is issued on accept in place of the editor's; a
    // refused entry issues none, so nothing acts on the value that stayed.
    if (taken && getCommand() != nullptr && *command != nullptr) {
        delete *command;
        *command = getCommand()->clone();
        (*command)->setTarget(this);
    }
    setEventSourceMask(kAllSources);
    Orv12DcC::getInstance()->setRedrawAll();
}

void LeafEdAdgC::closeFieldEditor(EdCmdC* command)
{
    detachInputMethod();
    cancelEdit(command);
    setEventSourceMask(kAllSources);
}
