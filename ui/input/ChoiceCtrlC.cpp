#include "ui/input/ChoiceCtrlC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"
#include "ui/editors/EdCmdC.h"
#include "ui/input/NumKeyImeC.h"

namespace {

// Column 0 is the key's own character; the letters follow.
const char kTapTable[ChoiceCtrlC::kRows][ChoiceCtrlC::kColumns] = {
    "0/$%0", "1STU1", "2VWX2", "3YZ 3", "4JKL4", "5MNO5", "6PQR6",
    "7ABC7", "8DEF8", "9GHI9", "._@&.", "-*?!+-",
};

// The key event of every command of multi-tap entry; one is in flight at a time.
KeyEvtC sharedKey(28, 0);

} // namespace

int ChoiceCtrlC::rowForKey(std::uint32_t keyCode)
{
    if (keyCode >= 1 && keyCode <= 10)
        return static_cast<int>(keyCode - 1);
    if (keyCode == 12)
        return 10;
    if (keyCode == 11)
        return 11;
    return -1;
}

void ChoiceCtrlC::endTap()
{
    tapTimer_.stop();
    pending_ = 0;
    pendingKey_ = 0;
    row_ = 0;
    column_ = 0;
    if (owner_ != nullptr)
        owner_->getView().setTapShown(false);
}

bool ChoiceCtrlC::isAcceptable(int column, bool filter) const
{
    if (column < 0 || column >= kColumns)
        return false;
    const char c = kTapTable[row_][column];
    return c != '\0' && (!filter || owner_->isAllowed(c));
}

void ChoiceCtrlC::pick(PickT mode, bool filter)
{
    const bool letters = (owner_->getModeBits() & NumKeyImeC::kLetters) != 0;
    const int low = letters ? 1 : 0;
    const int high = letters ? 10 : 0;
    int column = low;
    if (mode == kFirst) {
        while (column <= high && !isAcceptable(column, filter))
            ++column;
        if (column > high)
            column = low;
    } else {
        const int start = column_ < low || column_ >= high ? low : column_;
        column = start;
        do {
            column = column + 1 > high ? low : column + 1;
        } while (column != start && !isAcceptable(column, filter));
    }
    column_ = static_cast<std::uint16_t>(column);
    if (isAcceptable(column, filter))
        pendingChar_ = kTapTable[row_][column];
}

void ChoiceCtrlC::issue(std::int32_t operation, std::uint32_t keyCode, char c, CommandC** command)
{
    sharedKey = KeyEvtC(keyCode, toEditorChar(static_cast<unsigned char>(c)));
    auto* editorCommand = new EdCmdC(0);
    editorCommand->setOperation(operation);
    editorCommand->setKeyEvent(&sharedKey);
    *command = editorCommand;
}

void ChoiceCtrlC::handleKey(KeyEvtC& key, CommandC** command)
{
    const std::uint32_t code = key.getKeyCode();
    if (code == 21 || code == 22) {
        endTap();
        issue(EdCmdC::kHandled, code, pendingChar_, command);
        return;
    }
    const int row = rowForKey(code);
    if (row < 0) {
        endTap();
        return;
    }
    if (!owner_->isMultiTapEnabled()) {
        endTap();
        const char own = kTapTable[row][0];
        if (owner_->isAllowed(own)) {
            pendingChar_ = own;
            issue(EdCmdC::kCharacter, code, own, command);
        }
        // A key the field does not take passes on: the editor refuses it with
        // its beep and keeps the entry from shifting, where swallowing it here
        // would let the next digit take its place without a word.
        return;
    }
    if (pending_ == 0) {
        pendingKey_ = code;
        pending_ = 1;
        tapWord_ = 0;
        row_ = static_cast<std::uint16_t>(row);
        tapTimer_.restart(kTapPeriodMs);
        owner_->getView().setTapShown(true);
        pick(kFirst, true);
        issue(EdCmdC::kReplaceCharacter, code, pendingChar_, command);
    } else if (pendingKey_ == code) {
        tapTimer_.restart(tapTimer_.getPeriod());
        pick(kNext, true);
        issue(EdCmdC::kReplaceCharacter, code, pendingChar_, command);
    } else {
        // Another key takes the character under way and starts its own tap
        // once the command has run; a full queue loses that key.
        const char taken = pendingChar_;
        endTap();
        issue(EdCmdC::kCharacter, code, taken, command);
        EventQueueC::getInstance().post(new KeyEvtC(key));
    }
}

void ChoiceCtrlC::handleTimeout(CommandC** command)
{
    if (pending_ == 0) {
        *command = new NopCmdC(0);
        return;
    }
    endTap();
    status_ = 0;
    const std::uint16_t mode = owner_->getModeBits();
    if ((mode & NumKeyImeC::kTimeoutTakes) == 0) {
        *command = new NopCmdC(0);
        return;
    }
    if ((mode & NumKeyImeC::kBeepOnTimeout) != 0)
        teskBeepShort();
    issue(EdCmdC::kCommitCharacter, 28, pendingChar_, command);
}

void ChoiceCtrlC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr || owner_ == nullptr || !owner_->isActive() || *command != nullptr)
        return;
    if (TimerEvtC* timer = TimerEvtC::fromEvent(event)) {
        if (tapTimer_.isRunning() && timer->getTimerId() == tapTimer_.getId())
            handleTimeout(command);
        return;
    }
    if (KeyEvtC* key = KeyEvtC::fromEvent(event))
        handleKey(*key, command);
}
