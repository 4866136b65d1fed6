#pragma once
// The dialogs of one calibration: face I aimed and recorded (8040), the
// telescope turned (8060), face II aimed and recorded (8080), the computed
// error accepted or a further set measured (8100), and the confirmation
// (8120). Each is built for a calibration kind (0 collimation, 1 vertical and
// compensator index, 2 tilting axis, 3 compensator index shown only) and
// replaces the one before.
#include <cmath>
#include <cstdint>
#include <memory>

#include "shell/CommandC.h"
#include "shell/TimerC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class CalApplC;

// The acceptance windows of the aiming, in radians.
namespace calibration {
constexpr double kFiveGon = 0.0785398;
constexpr double kTwentyGon = 0.3141592;
// Face I of set 0: the vertical angle near the horizon (tilting axis: steep) in either face.
bool isFirstVerticalAccepted(int kind, double v);
// Face I of a later set: within the window of set 0's face I; the Hz difference taken across 0/400 gon.
bool isLaterVerticalAccepted(int kind, double v, double referenceV);
bool isLaterHorizontalAccepted(double hz, double referenceHz);
// Face II: the vertical angle mirrored and the Hz turned by half a circle.
bool isFaceTwoVerticalAccepted(int kind, double v, double referenceV);
bool isFaceTwoHorizontalAccepted(double hz, double referenceHz);
// The face-II differences shown while aiming.
double faceTwoHorizontalDifference(double hz, double referenceHz);
double faceTwoVerticalDifference(double v, double referenceV);
} // namespace calibration

// The common part: the program, the kind and three text lines of the kind.
class CalDlgBaseC : public UserDialogAdgC {
public:
    const UIStringC& lineText(int index) const { return lines_[index]; }

protected:
    CalDlgBaseC(std::int16_t id, CalApplC* program, int kind, std::int16_t firstText, int textStep, int lineCount,
                std::uint32_t alignment);
    ~CalDlgBaseC() override;
    // Restores the compensator settings and answers a new main dialog.
    void endCalibration(CommandC** command);

    CalApplC* program_;
    int kind_;
    UserCmdC prototype_{CommandC::User, 0};
    UIStringC lines_[3];
    std::unique_ptr<StringAdgC> lineFields_[3];
};

class CalMeas1DlgC : public CalDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 8040;
    static constexpr std::int16_t kBarId = 8047;
    static constexpr std::int16_t kMeasureKey = 8048;

    CalMeas1DlgC(CalApplC* program, int kind);
    ~CalMeas1DlgC() override;

    bool isValid() override;
    void onOpened() override;
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    void measure(CommandC** command);

    double getHz() const { return hz_; }
    double getV() const { return v_; }

private:
    double hz_ = HUGE_VAL;
    double v_ = HUGE_VAL;
    double referenceHz_ = HUGE_VAL;
    double referenceV_ = HUGE_VAL;
    UIStringC setText_;
    UIStringC note_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    StringAdgC setField_;
    StringAdgC noteField_;
    SoftkeysAdgC softkeys_{kBarId};
    std::uint8_t settingsSaved_ = 0;
};

class CalDsp1DlgC : public CalDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 8060;
    CalDsp1DlgC(CalApplC* program, int kind);
    void onOpened() override;
    void handleEvent(EventC* event, CommandC** command) override;
};

class CalMeas2DlgC : public CalDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 8080;
    static constexpr std::int16_t kBarId = 8089;
    static constexpr std::int16_t kMeasureKey = 8090;

    CalMeas2DlgC(CalApplC* program, int kind);
    ~CalMeas2DlgC() override;

    bool isValid() override;
    void onOpened() override;
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    void measure(CommandC** command);

    double getHzDifference() const { return hzDifference_; }

private:
    double hz_ = HUGE_VAL;
    double v_ = HUGE_VAL;
    double hzDifference_ = HUGE_VAL;
    double vDifference_ = HUGE_VAL;
    double referenceHz_ = HUGE_VAL;
    double referenceV_ = HUGE_VAL;
    UIStringC setText_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    AngleDifferenceAdgC hzDifferenceField_;
    AngleDifferenceAdgC vDifferenceField_;
    StringAdgC setField_;
    SoftkeysAdgC softkeys_{kBarId};
};

class CalResDlgC : public CalDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 8100;
    static constexpr std::int16_t kBarId = 8109;
    static constexpr std::int16_t kSetKey = 8110;
    static constexpr std::int16_t kNextSetKey = 8111;
    static constexpr int kLastSetIndex = 9;

    CalResDlgC(CalApplC* program, int kind);
    ~CalResDlgC() override;

    bool isValid() override;
    void onOpened() override;
    void handleCommand(CommandC** command) override;

    short getResultCode() const { return resultCode_; }
    double valueOf(int index) const { return values_[index]; }
    bool isNextSetOffered() const;

private:
    void compute();
    void onSet(CommandC** command);
    void nextSet(CommandC** command);

    double values_[4] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double firstIndex_ = HUGE_VAL;
    double secondIndex_ = HUGE_VAL;
    short resultCode_ = 1;
    UIStringC setText_;
    std::unique_ptr<AngleDifferenceAdgC> valueFields_[4];
    StringAdgC setField_;
    SoftkeysAdgC softkeys_{kBarId};
};

class CalDsp2DlgC : public CalDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 8120;
    static constexpr std::uint32_t kShowMs = 800;

    CalDsp2DlgC(CalApplC* program, int kind);
    void handleEvent(EventC* event, CommandC** command) override;
    const TimerC& getTimer() const { return timer_; }

private:
    TimerC timer_{kShowMs};
};
