#pragma once
// The last dialog of the upload program (18590): a waiting message and the
// busy indicator while the services write the marked files, the firmware
// first and the languages after it from the last to the first; then the
// chosen language is made current and the instrument restarts. A file that
// cannot be written ends the writing and starts the program anew at its menu.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/TimerC.h"
#include "shell/resources/UIStringC.h"
#include "system/FWUploadFiles.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/ProgressBarAdgC.h"
#include "ui/adapters/StringAdgC.h"

class FWUUploadDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 18590;
    static constexpr std::uint32_t kStepMs = 50;
    static constexpr std::int32_t kLanguagesOnly = 0;
    static constexpr std::int32_t kFirmwareWithLanguages = 1;
    static constexpr std::int32_t kFirmwareAlone = 2;
    // The step's answer when every marked file was written.
    static constexpr short kAllWritten = 29;

    FWUUploadDlgC(const FWUFileListT& list, std::int32_t mode);
    ~FWUUploadDlgC() override;
    FWUUploadDlgC(const FWUUploadDlgC&) = delete;
    FWUUploadDlgC& operator=(const FWUUploadDlgC&) = delete;

    bool isValid() override;
    void onOpened() override;
    void onClosing() override;
    void handleEvent(EventC* event, CommandC** command) override;

    const FWUFileListT& getList() const { return list_; }
    const TimerC& getTimer() const { return timer_; }
    bool isRestartRequired() const { return restart_ != 0; }

private:
    short uploadStep();
    void onTimer(CommandC** command);
    void activateChosenLanguage();

    UIStringC message_;
    StringAdgC messageLine_{18591, &message_, nullptr};
    ProgressBarAdgC progress_{18592, 0, 1};
    TimerC timer_{kStepMs};
    FWUFileListT list_;
    std::uint8_t firstOpen_ = 1;
    std::uint8_t restart_ = 0;
    std::uint16_t filesLeft_ = 0;
    std::int32_t mode_;
};
