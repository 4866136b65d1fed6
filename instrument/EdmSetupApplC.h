#pragma once
// The EDM settings program: edits one record loaded from the instrument at
// its start on its first page and the correction and signal pages, and
// writes it back when it is left by its leave keys or the reset; ESC leaves
// without saving (after asking when something changed) and switches the laser
// pointer back.
#include <cstdint>

#include "instrument/EdmSettingsC.h"
#include "shell/ApplicationC.h"

class EdmSetupApplC : public UserApplicationC {
public:
    static constexpr std::int16_t kDialogId = 1800;

    // The corrections record's application id is that of the program under this one.
    EdmSetupApplC();
    ~EdmSetupApplC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;

    EdmSettingsC& getSettings() { return settings_; }

private:
    void leaveOnEscape(CommandC** command);
    void saveOnLeave();

    EdmSettingsC settings_;
    std::uint8_t closingByEscape_ = 0;
};
