#include "ui/adapters/ButtonAdgC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/UiKeys.h"
#include "ui/widgets/LabelWidgets.h"

namespace {
}

ButtonAdgC::ButtonAdgC(std::int16_t id, CommandC* command) : LeafAdgC(kKind, id, LeafAdgC::kMaxWidth)
{
    setCommand(command);
}

ButtonAdgC::~ButtonAdgC() = default;

bool ButtonAdgC::isValid() { return LeafAdgC::isValid() && (getKind() == kKind || getKind() == kSecondKind); }

void ButtonAdgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = event != nullptr ? KeyEvtC::fromEvent(event) : nullptr;
    if (key == nullptr) {
        LeafAdgC::handleEvent(event, command);
        return;
    }
    if (getNextHandler() != nullptr) {
        getNextHandler()->handleEvent(event, command);
    }
    onKey(key->getKeyCode(), command);
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void ButtonAdgC::onKey(std::uint32_t key, CommandC** command)
{
    if (key == ui_keys::kEnter && getCommand() != nullptr && *command == nullptr) {
        *command = getCommand()->clone();
    }
}

void ButtonAdgC::setCaptionById(int textId)
{
    if (!caption_.loadText(textId)) {
        caption_ = UIStringC();
    }
}

void ButtonAdgC::setCaption(const UIStringC* caption)
{
    if (caption != nullptr) {
        caption_ = *caption;
    }
}

void ButtonAdgC::setIcon(const BitmapC* icon)
{
    if (auto* button = dynamic_cast<ButtonWdgC*>(getWidget())) {
        button->setIcon(icon);
    }
}
