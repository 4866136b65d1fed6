#pragma once
// The key and timer logic of multi-tap entry: repeated presses of one digit
// key step through the characters printed on it.
#include <cstdint>

#include "shell/EventHandlerC.h"
#include "shell/TimerC.h"

class KeyEvtC;
class NumKeyImeC;

class ChoiceCtrlC : public EventHandlerC {
public:
    static constexpr std::uint32_t kTapPeriodMs = 800;
    static constexpr int kRows = 12;
    static constexpr int kColumns = 12;
    enum PickT { kFirst, kNext };

    explicit ChoiceCtrlC(NumKeyImeC* owner) : owner_(owner) {}

    void handleEvent(EventC* event, CommandC** command) override;

    bool isPending() const { return pending_ != 0; }
    char getPendingChar() const { return pendingChar_; }
    void setPendingChar(char c) { pendingChar_ = c; }
    // Ends a tap under way: the timer stops and nothing is entered.
    void endTap();
    const TimerC& getTapTimer() const { return tapTimer_; }
    std::uint16_t getRow() const { return row_; }
    std::uint16_t getColumn() const { return column_; }
    bool hasOwner() const { return owner_ != nullptr; }

    // The row of the tap table that a key serves, -1 for other keys.
    static int rowForKey(std::uint32_t keyCode);

private:
    void handleKey(KeyEvtC& key, CommandC** command);
    void handleTimeout(CommandC** command);
    void pick(PickT mode, bool filter);
    bool isAcceptable(int column, bool filter) const;
    void issue(std::int32_t operation, std::uint32_t keyCode, char c, CommandC** command);

    std::uint8_t status_ = 0;
    std::uint32_t tapWord_ = 0;
    TimerC tapTimer_{kTapPeriodMs};
    std::uint32_t pendingKey_ = 0;
    std::uint8_t pending_ = 0;
    char pendingChar_ = 0;
    std::uint8_t spare_ = 1;
    NumKeyImeC* owner_;
    std::uint16_t row_ = 0;
    std::uint16_t column_ = 0;
};
