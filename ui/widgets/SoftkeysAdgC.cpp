#include "ui/widgets/SoftkeysAdgC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/editors/EditorIC.h"
#include "ui/widgets/SoftkeysWdgC.h"

SoftkeysAdgC::SoftkeysAdgC(std::int16_t id)
    : LeafAdgC(kKind, id, 56), rightKey_(ui_keys::kRight, 0), characterKey_(ui_keys::kCharacter, 0)
{
    rightKeyEdit_.setOperation(EdCmdC::kOpen);
    rightKeyEdit_.setTarget(this);
    rightKeyEdit_.setKeyEvent(&rightKey_);
    characterEdit_.setOperation(EdCmdC::kOpen);
    characterEdit_.setTarget(this);
    characterEdit_.setKeyEvent(&characterKey_);
    addKey(kNoFunction, &nop_);
    addKey(kNextLevel, &nextLevel_);
    addKey(kNextLevelToo, &nextLevel_);
    addKey(kFirstLevel, &firstLevel_);
    addKey(kNextPage, &nextPage_);
    addKey(kRightKeyEdit, &rightKeyEdit_);
    addKey(kCharacterEdit, &characterEdit_);
}

SoftkeysAdgC::~SoftkeysAdgC() = default;

bool SoftkeysAdgC::isValid() { return LeafAdgC::isValid() && getKind() == kKind && getKeyCount() < kCapacity; }

void SoftkeysAdgC::addKey(std::int16_t functionId, CommandC* command)
{
    for (KeyT& key : keys_) {
        if (key.functionId == -1) {
            key.functionId = functionId;
            key.command = command;
            return;
        }
    }
}

SoftkeysAdgC::KeyT* SoftkeysAdgC::findEntry(std::int16_t functionId)
{
    if (functionId == 0) {
        return nullptr;
    }
    for (KeyT& key : keys_) {
        if (key.functionId == functionId) {
            return &key;
        }
    }
    return nullptr;
}

const SoftkeysAdgC::KeyT* SoftkeysAdgC::findKey(std::int16_t functionId) const
{
    return const_cast<SoftkeysAdgC*>(this)->findEntry(functionId);
}

int SoftkeysAdgC::setKeyText(std::int16_t functionId, std::uint16_t textId)
{
    KeyT* key = findEntry(functionId);
    if (key == nullptr) {
        return 0;
    }
    key->textId = textId;
    ++changeCount_;
    return 1;
}

int SoftkeysAdgC::setKeyState(std::int16_t functionId, std::uint32_t state)
{
    KeyT* key = findEntry(functionId);
    if (key == nullptr) {
        return 0;
    }
    key->state = state;
    ++changeCount_;
    return 1;
}

int SoftkeysAdgC::setKeyLongPress(std::int16_t functionId, bool on)
{
    KeyT* key = findEntry(functionId);
    if (key == nullptr) {
        return 0;
    }
    key->longPress = on ? 1 : 0;
    return 1;
}

int SoftkeysAdgC::getKeyState(std::int16_t functionId, std::uint32_t& state) const
{
    const KeyT* key = findKey(functionId);
    if (key == nullptr) {
        return 0;
    }
    state = key->state;
    return 1;
}

bool SoftkeysAdgC::hasKey(std::int16_t functionId) const { return findKey(functionId) != nullptr; }

CommandC* SoftkeysAdgC::getCommand(std::int16_t functionId) const
{
    if (functionId == kNoFunction) {
        teskBeepAlarm();
    }
    const KeyT* key = findKey(functionId);
    return key != nullptr ? key->command : nullptr;
}

int SoftkeysAdgC::getKeyCount() const
{
    int count = 0;
    for (const KeyT& key : keys_) {
        count += key.functionId != -1 ? 1 : 0;
    }
    return count;
}

void SoftkeysAdgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        LeafAdgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    handleKey(key, command);
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void SoftkeysAdgC::handleKey(KeyEvtC* event, CommandC** command)
{
    if (*command != nullptr || event == nullptr || event->getKeyCode() < ui_keys::kSoftKey1 ||
        event->getKeyCode() > ui_keys::kSoftKey4) {
        return;
    }
    auto* widget = dynamic_cast<SoftkeysWdgC*>(getWidget());
    if (widget != nullptr) {
        pressed_ = widget->mapKey(event->getKeyCode());
        if (CommandC* bound = getCommand(pressed_)) {
            *command = bound->clone();
            return;
        }
    }
    *command = new NopCmdC(0);
}
