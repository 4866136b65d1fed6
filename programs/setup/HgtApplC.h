#pragma once
// The height-transfer program: the height of the occupied station from up
// to five targets of known height, measured in one or both faces through its
// measuring dialog, computed by the model's processors and, once confirmed
// in the result dialog, stored and written to the instrument. While another
// program runs on top (the point search, EDM settings, a quick function) the
// dialog that was on top waits in savedDialog and is shown again at the next
// start, after a point search's result has been taken over.
#include <cstdint>

#include "programs/setup/HeightTransferModelC.h"
#include "jobdb/ProgramIds.h"
#include "programs/setup/HgtMessageBoxes.h"
#include "shell/ApplicationC.h"

class DialogAdgC;

class HgtApplC : public UserApplicationC {
public:
    static constexpr std::uint8_t kProgramId = program_id::kHeightTransfer;
    static constexpr std::int16_t kNameTextId = 4024;
    enum StartModeT : int { kFromFncMenu = 1, kFromSetStation = 2 };

    // The flag makes the end of the program stop the EDM; start mode 1 from the FNC menu, 2 from the station set-up.
    HgtApplC(int stopEdmOnExit, int startMode);
    ~HgtApplC() override;
    HgtApplC(const HgtApplC&) = delete;
    HgtApplC& operator=(const HgtApplC&) = delete;

    bool start() override;
    bool stop() override;
    bool resume() override { return UserApplicationC::resume(); }
    bool hasDialog() const { return topDialog() != nullptr; }

    bool getStopEdmOnExit() const { return stopEdmOnExit_ != 0; }
    int getStartMode() const { return static_cast<int>(model_.startMode); }
    HeightTransferModelC& getModel() { return model_; }
    DialogAdgC* getSavedDialog() const { return savedDialog_; }

private:
    // The instrument's station into the model.
    void readStation();
    // The found point becomes the current target, or a box says why not.
    void takeOverPointSearch();

    // Off the stack only: cleared whenever it is pushed, so that a dialog
    // replaced or popped on the stack is never deleted twice.
    DialogAdgC* savedDialog_ = nullptr;
    HeightTransferModelC model_;
    std::uint8_t stopEdmOnExit_;
    std::uint8_t started_ = 0;
};

// The model of the height-transfer program on top of the root's stack; null when another program is on top.
HeightTransferModelC* topHeightTransferModel();
