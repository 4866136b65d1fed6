#pragma once
// A horizontal angle measured by repetition: the surveyor turns from the
// first target to the second several times, holding the circle reading at
// the second (HOLD) and releasing it back at the first (REL). The turned
// angles are summed and their mean shown; a repetition more than 10 arc
// seconds away from the running mean is refused. Nothing is written to the
// instrument or the job.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "platform/Angles.h"
#include "shell/CommandC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

// The difference a - b brought into one turn: plus a full circle when negative.
double turnedAngle(double a, double b);

class TacHzTimesMeasDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 2810;
    enum FieldT : std::int16_t {
        kCount = 2811,
        kAngleSum = 2812,
        kMeanAngle = 2813,
        kSoftkeys = 2814,
        kResetKey = 2815,
        kReleaseKey = 2816,
        kHoldKey = 2817,
    };
    // 10 arc seconds.
    static constexpr double kRepetitionLimit = 10 * angles::kTruncatedRadiansPerArcSecond;

    TacHzTimesMeasDlgC();
    ~TacHzTimesMeasDlgC() override;
    TacHzTimesMeasDlgC(const TacHzTimesMeasDlgC&) = delete;
    TacHzTimesMeasDlgC& operator=(const TacHzTimesMeasDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    void reset();
    // After each measurement event: the live sum while not held.
    void update();
    void release();
    void hold();

    double getAngleSum() const { return angleSum_; }
    double getMeanAngle() const { return meanAngle_; }
    double getCount() const { return count_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

private:
    double angleSum_;
    double meanAngle_;
    double count_ = 0.0;
    double startHz_;
    double currentHz_;
    bool held_ = false;
    double accumulated_ = 0.0;
    UserCmdC prototype_{CommandC::User, 0};
    NumericAdgC countField_;
    AngleSumAdgC angleSumField_;
    AngleAdgC meanAngleField_;
    SoftkeysAdgC softkeys_;
};

// Whether to measure the angle by repetition: 1 for the first key.
class TACTimesMeasMsgDlgC : public SurveyBoxT<2818, 2819, 2820, 2821, false, 0> {};
// Whether to start the repetitions again: 1 resets.
class TACHZ0MsgDlgC : public SurveyBoxT<2822, 2823, 2824, 2825, false, 0> {};
// A repetition too far from the mean is refused; closes after 1600 ms.
class TacErrorDlgC : public SurveyBoxT<2826, kNone, kNone, kNone, true, 1600> {};
// Whether to leave the measurement: 1 leaves.
class TacMsgExitTimesMeasDlgC : public SurveyBoxT<2827, 2828, 2829, 2830, false, 0> {};
