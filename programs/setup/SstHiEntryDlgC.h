#pragma once
// The instrument-height step of set station: the surveyor enters or
// confirms the instrument height, or determines the station height by a
// height transfer first. Every soft key carries the dialog's pop command; the
// program reads the result (1 go on to the confirmation, 2 back to the point
// id) and the instrument height when that command reaches it.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class SstHiEntryDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 3020;
    enum FieldT : std::int16_t {
        kInstrumentHeight = 3021,
        kSoftkeys = 3022,
        kBackKey = 3023,
        kContinueKey = 3024,
        kHeightTransferKey = 3025,
    };
    enum ResultT : std::uint32_t { kNothing = 0, kContinue = 1, kBack = 2 };

    SstHiEntryDlgC();
    ~SstHiEntryDlgC() override;
    SstHiEntryDlgC(const SstHiEntryDlgC&) = delete;
    SstHiEntryDlgC& operator=(const SstHiEntryDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    void handleSoftkey(CommandC** command);
    // Calls the height-transfer program (from set station) in place of the pop command.
    void startHeightTransfer(CommandC** command);

    double getInstrumentHeight() const { return instrumentHeight_; }
    void setInstrumentHeight(double height) { instrumentHeight_ = height; }
    std::uint32_t getResult() const { return result_; }

private:
    double instrumentHeight_ = 0.0;
    std::uint32_t result_ = kNothing;
    std::uint8_t opening_ = 0;
    DlgCmdC popCommand_;
    DistanceAdgC instrumentHeightField_;
    SoftkeysAdgC softkeys_;
};
