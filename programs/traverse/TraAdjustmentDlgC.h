#pragma once
// The choice of the adjustment (compass or transit rule, how the height
// misclosure is distributed, whether the scale is applied), stored with the
// closure before the processing screen adjusts and stores the traverse and
// ends the program.
#include <cstdint>

#include "programs/traverse/CommonBaseDlgC.h"
#include "shell/TimerC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class TraAdjustmentDlgC : public CommonBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 17350;
    static constexpr std::int16_t kAdjustKey = 17358;
    enum ItemT : std::int16_t {
        kYes = 17001,
        kNo = 17002,
        kTransit = 17026,
        kCompass = 17027,
        kNoDistribution = 17028,
        kEqually = 17029,
        kByDistance = 17030,
    };
    static constexpr std::uint32_t kToProcessing = 3;

    TraAdjustmentDlgC();
    ~TraAdjustmentDlgC() override { close(); }

    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    double getScale() const { return scale_; }

private:
    void adjust(CommandC** command);

    double stationCount_;
    double angular_;
    double scale_;
    double shownScale_;
    UserCmdC command_{CommandC::User, static_cast<std::uint16_t>(kDialogId)};
    NumericAdgC stationCountField_;
    AngleDifferenceAdgC angularField_;
    SelectionListAdgC methodList_{17353};
    SelectionListAdgC heightList_{17354};
    NumericAdgC scaleField_;
    SelectionListAdgC scaleList_{17356};
    SoftkeysAdgC softkeys_{17357};
};

// The short screen during which the traverse is adjusted and stored; the program ends with it.
class TraProcAdjustmentDlgC : public CommonBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 17365;
    static constexpr std::uint32_t kStartDelayMs = 100;

    TraProcAdjustmentDlgC() : CommonBaseDlgC(kDialogId) {}
    ~TraProcAdjustmentDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void onOpened() override;
    void onClosing() override {}

    const TimerC& getTimer() const { return timer_; }
    // The reference points as fixed points and target records, then the adjustment; the program ends.
    void process(CommandC** command);

private:
    TimerC timer_{kStartDelayMs};
};
