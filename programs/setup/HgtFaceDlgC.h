#pragma once
// Waits for the telescope to be turned to the other face, for the second
// face of the current height-transfer target: each measurement event checks
// the face, and once it changed the measuring dialog takes over again.
#include "ui/adapters/DialogAdgC.h"

class HeightTransferModelC;

class HgtFaceDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 5095;

    // The model of the height-transfer program on top.
    HgtFaceDlgC();

    void handleEvent(EventC* event, CommandC** command) override;
    bool isValid() override;
    // Starts an angle measurement, a second time when the first is refused.
    void onOpened() override;

    void handleMeasurementEvent(CommandC** command);

private:
    HeightTransferModelC* model_;
};
