#include "serialio/TransferDlgC.h"

#include <cstdio>
#include <cstring>

#include "serialio/TransferProtocol.h"
#include "shell/TeskWrappers.h"

namespace {
}

bool isPeerEndLine(const char* line) { return line != nullptr && std::strcmp(line, "c") == 0; }

bool isTransferEndLine(const char* line)
{
    if (line == nullptr) {
        return false;
    }
    return line[0] == kEndOfTransfer || (line[0] == 'Z' && line[1] == ',') || (line[0] == 0x15 && line[1] == ',') ||
           isPeerEndLine(line);
}

bool isRequestLine(const char* line) { return line != nullptr && line[0] == '?'; }

TransferDlgC::TransferDlgC(std::int16_t dialogId, int fieldCount)
    : UserDialogAdgC(dialogId, 0), texts_(static_cast<std::size_t>(fieldCount))
{
    for (int i = 0; i < fieldCount; ++i) {
        fields_.push_back(std::make_unique<StringAdgC>(static_cast<std::int16_t>(dialogId + 1 + i),
                                                       &texts_[static_cast<std::size_t>(i)], nullptr));
        fields_.back()->setReadOnly(true);
    }
}

TransferDlgC::~TransferDlgC()
{
    close();
}

bool TransferDlgC::isValid()
{
    bool valid = true;
    for (const auto& field : fields_) {
        valid = field->isValid() && valid;
    }
    return UserDialogAdgC::isValid() && valid && getKind() == kDialogKind;
}

void TransferDlgC::setFieldText(int n, const char* text)
{
    if (n >= 1 && static_cast<std::size_t>(n) <= texts_.size()) {
        texts_[static_cast<std::size_t>(n - 1)] = UIStringC(text != nullptr ? text : "");
    }
}

void TransferDlgC::setFieldNumber(int n, const char* format, long value)
{
    char text[24] = {};
    std::snprintf(text, sizeof text, format, value);
    setFieldText(n, text);
}

bool TransferDlgC::isEndOfRequests(const char* line)
{
    if (cancelled_ == 0 && isRequestLine(line)) {
        return false;
    }
    if (isPeerEndLine(line)) {
        peerEnded_ = 1;
    }
    return true;
}

void TransferDlgC::consume(CommandC** command)
{
    delete *command;
    *command = new NopCmdC(0);
}

void TransferDlgC::end(CommandC** command)
{
    ended_ = 1;
    delete *command;
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    *command = leave;
}

void TransferDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr) {
        return;
    }
    if (KeyEvtC* key = KeyEvtC::fromEvent(event)) {
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr && key->getKeyCode() == ui_keys::kEsc) {
            consume(command);
            onEscape();
        }
    } else if (event->getType() == EventC::Timer) {
        onTimer(*static_cast<TimerEvtC*>(event), command);
    } else if (event->getType() == EventC::SerialIO) {
        onLine(static_cast<SerialIOEvtC*>(event)->getLine(), command);
    } else {
        UserDialogAdgC::handleEvent(event, command);
        return;
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void TransferDlgC::handleCommand(CommandC** command)
{
    UserDialogAdgC::handleCommand(command);
}
