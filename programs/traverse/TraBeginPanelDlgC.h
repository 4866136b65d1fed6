#pragma once
// The traverse program's begin panel: job, station, orientation, the
// closure tolerances as its extra step, and the start.
#include <cstdint>

#include "programs/setup/InitDlgC.h"

class TraBeginPanelDlgC : public InitDlgC {
public:
    static constexpr std::int16_t kDialogId = 17000;

    TraBeginPanelDlgC(const UIStringC& title, CommandC* startCommand);
    ~TraBeginPanelDlgC() override = default;

    // The tolerance step opens the traverse tolerances over the panel, to be edited.
    void startToleranceStep(CommandC** command) override;
};
