#pragma once
// The transfer dialogs in the Ulma format: a job's measurements or fixed
// points and the code list sent block by block through the Ulma writer, each
// line waiting for the peer's acknowledgement, and fixed points or the code
// list received whole by the Ulma reader from their first line on.
#include <cstdint>

#include "serialio/TransferDlgC.h"
#include "ui/adapters/DialogAdgC.h"

namespace ulma_transfer {
constexpr int kSendMeasurements = 1;
constexpr int kSendFixedPoints = 2;
constexpr int kReceiveFixedPoints = 3;
constexpr int kSendCodes = 4;
constexpr int kReceiveCodes = 5;
} // namespace ulma_transfer

// The Ulma dialog of the transfer; null for another number.
DialogAdgC* createUlmaDialog(int transfer);

// One block of the Ulma writer: section, part and whether it opens and closes its frame.
struct UlmaBlockT {
    int section;
    int part;
    bool opens;
    bool closes;
};

class UlmaTransferDlgC : public TransferDlgC {
public:
    // The dialog of the transfer kind shows the current job or the code list and sends its info line.
    UlmaTransferDlgC(std::int16_t dialogId, int transfer);
    ~UlmaTransferDlgC() override;

    // The Ulma dialogs leave ESC to the peer.
    void onEscape() override {}

private:
    void onLine(const char* line, CommandC** command) override;
    void sendInfoLine();
    bool sendsData() const;
    bool isCodeList() const;
    // After a failed reception: "@E174", then up to two waits for the peer's "c".
    static void answerFailure();

    int transfer_;
    std::int16_t savedInterfaceOwned_ = 0;
    std::uint8_t restoresStatus_ = 0;
    std::uint8_t started_ = 0;
    int jobNumber_ = 0;
};
