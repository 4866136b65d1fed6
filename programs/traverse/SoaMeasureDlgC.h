#pragma once
// The sets-of-angles measuring dialog: every target pointed twice per face,
// face I from target 1 on, face II backwards, cycle after cycle. Each record
// key turns the live angles and the measured distance into a reading; two
// readings within their limits make a pointing, and the half-set, cycle and
// all-cycle tests of the model run as their pointings are complete. Cycles
// are stored as they end, failed ones measured again, and the means over all
// cycles stored as the station's results.
#include <cmath>
#include <cstdint>

#include "jobdb/FSSoaRecords.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class SoaApplC;
class SoaModelC;

class SoaMeasureDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 31624;
    static constexpr std::int16_t kBarId = 31631;
    static constexpr std::int16_t kDistanceRecordKey = 31632;
    static constexpr std::int16_t kDistanceKey = 31633;
    static constexpr std::int16_t kRecordKey = 31634;
    static constexpr std::int16_t kEdmKey = 31636;
    static constexpr int kMaxRepeats = 10;

    explicit SoaMeasureDlgC(SoaApplC* program);
    ~SoaMeasureDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    // The values a record takes, as the live angles and a distance measurement would set them.
    void setMeasured(double horizontal, double zenith, double slope)
    {
        horizontal_ = horizontal;
        zenith_ = zenith;
        slope_ = slope;
    }
    // Records the shown values as a reading of the next pointing; false when the dialog is finished.
    bool record();

    bool isRepeatMode() const { return repeatMode_ != 0; }
    int getRepeatCount() const { return repeatCount_; }
    int getRepeatCycle(int index) const { return repeats_[index]; }
    double getTargetHeight() const { return targetHeight_; }
    double getCycle() const { return cycle_; }
    double getSlope() const { return slope_; }

private:
    void initialise();
    int pointingToRecord() const;
    void processReading(int pointing);
    void endOfPointing(int pointing);
    void endOfFaceTwo();
    // The first pending pointing after p becomes the current one; false (pointing 1) when none.
    bool chooseNextPointing(int pointing);
    void updateDisplay();
    void waitForFace(int face);
    void restartCycle();
    void clearSpreadFailure(int worst, int group);
    void storeCycle(bool repeat);
    void storePointing(int pointing);
    void storeTargetResult(int element);
    void loadCycle(int cycle);
    void deleteCycleResults(int cycle);
    void testOverCycles(int kind);
    void setPending(const char* target, int cycle);
    void finalEvaluation();
    const char* stationText() const { return station_; }
    int halfSet() const;

    SoaApplC* program_;
    SoaModelC& model_;
    UIStringC targetName_;
    double targetHeight_ = HUGE_VAL;
    double horizontal_ = HUGE_VAL;
    double zenith_ = HUGE_VAL;
    double slope_ = HUGE_VAL;
    double cycle_ = HUGE_VAL;
    UserDlgCmdC command_{static_cast<std::uint16_t>(kDialogId), 0};
    SoftkeysAdgC softkeys_{kBarId};
    StringAdgC targetField_{31625, &targetName_, nullptr};
    DistanceAdgC heightField_{31626, &targetHeight_, nullptr, HUGE_VAL};
    AngleAdgC horizontalField_{31627, &horizontal_, nullptr, 21};
    AngleAdgC zenithField_{31628, &zenith_, nullptr, 22};
    DistanceAdgC slopeField_{31629, &slope_, nullptr, HUGE_VAL};
    NumericAdgC cycleField_{31630, &cycle_, nullptr};
    FSSoaTgInfoC targets_[9];
    char station_[17] = {};
    char job_[17] = {};
    int targetCount_ = 0;
    int cycleCount_ = 0;
    int closingMode_ = 1;
    std::uint8_t useModelPointing_ = 1;
    std::uint8_t repeatMode_ = 0;
    std::uint8_t finished_ = 0;
    std::uint16_t repeats_[kMaxRepeats] = {};
    std::uint16_t repeatCount_ = 0;
};
