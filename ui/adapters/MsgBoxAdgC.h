#pragma once
// Message boxes: small dialogs that the caller builds on its stack and runs
// with doModal, which loops over events in the host thread until the box has
// a result. UserMsgBoxC adds the USER and FNC keys and the system messages
// that may arrive while a box is open.
#include <cstdint>

#include "shell/TimerC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class CommandC;
class NopCmdC;

class MsgBoxAdgC : public DialogAdgC {
public:
    static constexpr std::uint16_t kNoKey = 2;
    static constexpr std::int32_t kNoResult = -1;
    static constexpr std::uint32_t kShutdownMessage = 6;

    // The keys give the results 1, 0, 2 and 3; the result variable (may be null) follows the result.
    MsgBoxAdgC(std::int16_t dialogId, std::int16_t barId, std::uint16_t keyResult1, std::uint16_t keyResult0,
               int* resultVariable, std::uint16_t keyResult2 = kNoKey, std::uint16_t keyResult3 = kNoKey);
    // Up to eight keys: the first two give the results 2 and 3, the others no result by themselves.
    MsgBoxAdgC(std::int16_t dialogId, std::int16_t barId, std::uint16_t key1 = kNoKey, std::uint16_t key2 = kNoKey,
               std::uint16_t key3 = kNoKey, std::uint16_t key4 = kNoKey, std::uint16_t key5 = kNoKey,
               std::uint16_t key6 = kNoKey, std::uint16_t key7 = kNoKey, std::uint16_t key8 = kNoKey);
    ~MsgBoxAdgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;
    bool isModalResultPending() override { return modal_ != 0; }
    virtual std::int32_t getResult() const { return result_; }

    void setAutoClosePeriod(std::uint32_t periodMs) { autoClosePeriodMs_ = periodMs; }
    std::uint32_t getAutoClosePeriod() const { return autoClosePeriodMs_; }
    void setResult(std::int32_t result) { result_ = result; }
    // Writes the result out, replaces the command by a pop of this box and ends the loop.
    void endModal(CommandC** command);
    // Shows the box and runs its loop until it has a result; the result.
    std::int32_t doModal();

    bool isDone() const { return done_ != 0; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }
    const TimerC& getAutoCloseTimer() const { return autoCloseTimer_; }
    std::uint16_t getKey(int place) const { return keys_[place]; }

    // The one prototype command that every soft key of a box issues.
    static NopCmdC* sharedPrototype();

protected:
    // A shutdown ends the box with 0 and stays pending for the main loop; false for other events.
    bool endForShutdown(EventC* event, CommandC** command);

private:
    void addKeys();

    SoftkeysAdgC softkeys_;
    std::int32_t result_ = kNoResult;
    int* resultVariable_ = nullptr;
    TimerC autoCloseTimer_{0};
    std::uint8_t done_ = 1;
    std::uint8_t modal_ = 0;
    std::uint32_t autoClosePeriodMs_ = 0;
    std::uint16_t keys_[10] = {kNoKey, kNoKey, kNoKey, kNoKey, kNoKey, kNoKey, kNoKey, kNoKey, kNoKey, kNoKey};
};

class UserMsgBoxC : public MsgBoxAdgC {
public:
    using MsgBoxAdgC::MsgBoxAdgC;
    void handleEvent(EventC* event, CommandC** command) override;

private:
    // The system's side of a box: its boxes, the user key functions and the
    // job database, which stand above the toolkit. The toolkit declares these
    // and the system defines them (system/shared/UserMsgBoxHandlers.cpp).
    void handleUserKey(std::uint32_t key, CommandC** command);
    // The shutdown notice over a box that is not the notice itself.
    void showShutdownNotice();
    void handleSystemMessage(std::uint32_t code);
    // A stick plugged in (foreign: not one of the instrument's own).
    void showUsbStickBoxes(bool foreign);
};
