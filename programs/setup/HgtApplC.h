#pragma once
// Stand-in for the height-transfer program until it is built: it says that it is not available and returns.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "programs/setup/HeightTransferModelC.h"
#include "system/FncStandInApplC.h"

class HgtApplC : public FncStandInApplC {
public:
    static constexpr std::uint8_t kProgramId = 123;
    static constexpr std::int16_t kNameTextId = 4024;
    // The flag makes the end of the program stop the EDM; start mode 1 from the FNC menu, 2 from the station set-up.
    HgtApplC(int stopEdmOnExit, int startMode)
        : FncStandInApplC(kNameTextId), stopEdmOnExit_(static_cast<std::uint8_t>(stopEdmOnExit != 0)),
          startMode_(startMode)
    {
        model_.startMode = static_cast<std::uint32_t>(startMode);
    }
    bool getStopEdmOnExit() const { return stopEdmOnExit_ != 0; }
    int getStartMode() const { return startMode_; }
    HeightTransferModelC& getModel() { return model_; }

private:
    std::uint8_t stopEdmOnExit_;
    int startMode_;
    HeightTransferModelC model_;
};

// The model of the height-transfer program on top of the root's stack; null when another program is on top.
HeightTransferModelC* topHeightTransferModel();

// Height transfer cannot be started from this program.
class HgtNotActiveDlgC : public SurveyBoxT<5170, kNone, kNone, kNone, false, 1600> {};
