#pragma once
// The transfer dialogs in the Ulma format: a job's measurements or fixed
// points and the code list sent block by block through the Ulma writer, and
// fixed points or the code list received by the Ulma reader.
#include "ui/adapters/DialogAdgC.h"

namespace ulma_transfer {
constexpr int kSendMeasurements = 1;
constexpr int kSendFixedPoints = 2;
constexpr int kReceiveFixedPoints = 3;
constexpr int kSendCodes = 4;
constexpr int kReceiveCodes = 5;
} // namespace ulma_transfer

// The Ulma dialog of the transfer; null when it cannot be made.
DialogAdgC* createUlmaDialog(int transfer);
