#pragma once
// The electronic level shown while the instrument is set up over a point: the
// two tilt components five times a second, the laser plummet on while the box
// is open, its intensity stepped by the up and down keys. The angle format
// is switched for the box and put back, and the plummet switched off, however
// the box ends.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "shell/TimerC.h"
#include "shell/UiKeys.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/StringAdgC.h"

class LvlLplumDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kId = 2300;
    static constexpr std::int16_t kDialogId = 2300;
    static constexpr std::int16_t kFirstTiltId = 2301;
    static constexpr std::int16_t kSecondTiltId = 2302;
    static constexpr std::int16_t kMessageId = 2303;
    static constexpr std::int16_t kBarId = 2304;
    static constexpr std::uint16_t kCancelKey = 2305;
    static constexpr std::uint16_t kAcceptKey = 2306;
    static constexpr std::int16_t kOutOfRangeText = 2222;
    static constexpr std::uint32_t kRefreshMs = 200;
    static constexpr std::uint32_t kStepUpKey = ui_keys::kUp;
    static constexpr std::uint32_t kStepDownKey = ui_keys::kDown;

    LvlLplumDlgC();
    // The widgets go before the fields; the settings come back if no closing did it.
    ~LvlLplumDlgC() override;
    LvlLplumDlgC(const LvlLplumDlgC&) = delete;
    LvlLplumDlgC& operator=(const LvlLplumDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void onOpened() override;
    void onClosing() override;

    // The intensity after a step key (status 105, in percent).
    static short steppedIntensity(short current, std::uint32_t key);

    double getFirstTilt() const { return firstTilt_; }
    double getSecondTilt() const { return secondTilt_; }
    const UIStringC& getMessage() const { return message_; }
    const TimerC& getTimer() const { return timer_; }

private:
    void refreshTilts();
    void restoreSettings();

    TimerC timer_{kRefreshMs};
    short savedAngleUnit_ = 0;
    short savedDecimals_ = 0;
    short savedStep_ = 0;
    double firstTilt_ = 0.0;
    double secondTilt_ = 0.0;
    UIStringC message_;
    AngleDifferenceAdgC firstField_{kFirstTiltId, &firstTilt_, nullptr, 0};
    AngleDifferenceAdgC secondField_{kSecondTiltId, &secondTilt_, nullptr, 0};
    StringAdgC messageField_{kMessageId, &message_, nullptr};
    std::uint8_t restored_ = 0;
};
