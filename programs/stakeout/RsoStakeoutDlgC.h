#pragma once
// What the two stake-out dialogs of the remote stake-out share: on opening
// they load the received target from the temporary pool, take the next free
// point id and compute; they measure (DIST) and measure and send the point
// over the interface (ALL); the remote codes of their own kind of target
// update it in place; ESC or the end key end the program. The values live in
// the program's stake-out record.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class LeafAdgC;
class RemoteStakeoutApplC;
class StakeoutCalcC;

class RsoStakeoutDlgC : public UserDialogAdgC {
public:
    ~RsoStakeoutDlgC() override;
    RsoStakeoutDlgC(const RsoStakeoutDlgC&) = delete;
    RsoStakeoutDlgC& operator=(const RsoStakeoutDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    // The received target's position and height from the temporary pool; a value that cannot be read is no value.
    virtual void loadPosition() = 0;
    virtual void loadHeight() = 0;
    virtual void clearHeight() = 0;
    // The record's refresh and the compute of the dialog's kind of target.
    virtual void recompute() = 0;

    // Measure, then send the measurement over the interface under the target's point id.
    void measureAndSend();
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

protected:
    // The remote codes of the dialog's target: position, height, both, and which clears the height.
    struct CodesT {
        std::uint32_t position;
        std::uint32_t both;
    };
    RsoStakeoutDlgC(std::int16_t dialogId, std::uint16_t consumedId, std::int16_t barId, std::int16_t endKey,
                    std::int16_t distKey, std::int16_t allKey, CodesT codes, RemoteStakeoutApplC* program);
    virtual bool fieldsValid() = 0;
    virtual LeafAdgC* reflectorField() = 0;
    // A received value that is not finite: no value, with the alarm beep.
    static double finiteOrNone(double value);
    // A temporary entry as a value; no value when it cannot be read or holds text.
    static double readTempValue(unsigned short id);
    StakeoutCalcC& record() { return *record_; }
    // The command the reflector height field issues on an accepted edit.
    CommandC* reflectorConfirm() { return &reflectorConfirm_; }

private:
    bool handleOwnKey(std::uint32_t key, CommandC** command);
    bool handleRemoteCode(std::uint32_t code);

    RemoteStakeoutApplC* program_;
    StakeoutCalcC* record_;
    std::uint8_t inOpen_ = 0;
    ApplCmdC endCommand_{0};
    UserCmdC consumedCommand_;
    UserCmdC reflectorConfirm_{CommandC::User, 0};
    SoftkeysAdgC softkeys_;
    std::int16_t distKey_;
    std::int16_t allKey_;
    CodesT codes_;
};
