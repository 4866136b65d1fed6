#pragma once
// The sets-of-angles program's one model: the station, the tolerance set, the
// pointings and target results of the cycle being measured, the tests of two
// readings, of a half-set, of a cycle and of one target over all cycles, the
// combination of both faces, the reduction to the zero direction and the
// means over the cycles. Its dialogs share it; it outlives the program.
//
// Vocabulary: n targets (2 to 8), target 1 the zero direction; closing mode 0
// ends each half-set with a second pointing on target 1, mode 1 does not; N
// pointings per half-set (n + 1 in mode 0, else n); pointing p = 1 .. 2N in
// measuring order, face II running backwards, so that pointing p of face II
// belongs to target element 2N - p + 1; element N of mode 0 holds the
// closing pointings. Every mean and difference of directions is taken against
// the first direction with the difference wrapped into (-pi, pi], so that
// readings across North average as they should.
#include <cstdint>

#include "jobdb/FSRecordFieldsT.h"
#include "jobdb/FSSoaRecords.h"
#include "shell/resources/UIStringC.h"

// One reading of a pointing.
class SoaSimpleMeasC {
public:
    virtual ~SoaSimpleMeasC() = default;
    virtual void reset();
    // Horizontal angle, zenith angle and slope distance all given.
    bool isComplete() const;

    std::uint16_t pointing = kFSNoValueInt16;
    std::int32_t cycle = kFSNoValueInt32;
    std::uint16_t face = kFSNoValueInt16;
    double horizontalAngle = kFSNoValue;
    double zenithAngle = kFSNoValue;
    double slopeDistance = kFSNoValue;
    std::uint8_t set = 0;
};

// Which test over the cycles a target of a cycle failed.
class SoaAvgOutOfTolInfoC {
public:
    virtual ~SoaAvgOutOfTolInfoC() = default;
    virtual void reset() { horizontal = vertical = distance = any = 0; }

    std::uint8_t horizontal = 0;
    std::uint8_t vertical = 0;
    std::uint8_t distance = 0;
    std::uint8_t any = 0;
};

// The nine limits: the names at their positions and the values in the same
// order, angles in arc seconds, distances in metres.
struct SoaLimitsT {
    enum LimitT : int {
        kVDiffTol,
        kVXDiffTol,
        kVDiffForCycles,
        kMisClOfRndTol,
        kHzDiff,
        kHz2CDiff,
        kHzDiffForCycles,
        kSdDiffTol,
        kSdDiffTolForCycles,
        kCount
    };
    char names[kCount][17] = {};
    double values[kCount] = {kFSNoValue, kFSNoValue, kFSNoValue, kFSNoValue, kFSNoValue,
                             kFSNoValue, kFSNoValue, kFSNoValue, kFSNoValue};
};

// The twelve values of a target result, in the order its record writes them.
enum class SoaCycleValueT : int {
    kHzFace1,
    kHzFace2,
    kDirection,
    kReducedDirection,
    kZFace1,
    kZFace2,
    kVerticalAngle,
    kSFace1,
    kSFace2,
    kMeanDistance,
    kTwoC,
    kIndex,
};
double cycleValue(const FSSoaResultForCycleC& record, SoaCycleValueT which);
void setCycleValue(FSSoaResultForCycleC& record, SoaCycleValueT which, double value);
// The twelve values as the cycle-result saver takes them (the record's value 1 to 12).
void cycleSaverValues(const FSSoaResultForCycleC& record, double (&values)[12]);

class SoaModelC {
public:
    static constexpr int kMaxTargets = 8;
    static constexpr int kMaxCycles = 10;
    static constexpr int kMaxPointings = 18;
    static constexpr int kMaxElements = 9;
    // The counts before the station set-up writes them: the job database's 16-bit sentinel.
    static constexpr std::uint16_t kNoCount = static_cast<std::uint16_t>(kFSNoValueInt16);
    // The stored target name of the closing pointings.
    static constexpr const char* kClosingName = "zero";
    // Value groups of a pointing and of a target result.
    enum GroupT : int { kHorizontal = 0, kVertical = 1, kDistance = 2 };

    static SoaModelC& instance();

    void reset();
    void clearStation();
    void setStation(const UIStringC& name);
    void setTargetCount(std::uint16_t count) { targetCount_ = count; }
    void setCycleCount(std::uint16_t count) { cycleCount_ = count; }
    void setClosingMode(std::uint16_t mode) { closingMode_ = mode; }
    void setLimits(const SoaLimitsT& limits);
    void setTargetsSet(bool set) { targetsSet_ = set ? 1 : 0; }
    void setCyclesOutOfTolerance(bool set) { cyclesOutOfTolerance_ = set ? 1 : 0; }
    void setCurrentCycle(std::uint16_t cycle) { currentCycle_ = cycle; }
    void setFace(std::uint16_t face) { face_ = face; }
    void setCurrentPointing(std::uint16_t pointing) { currentPointing_ = pointing; }
    // Cycles 1 .. 10; others change nothing.
    void setCycleDone(int cycle, std::uint16_t pending);
    // Slot 0 or 1.
    void storeReading(int slot, const SoaSimpleMeasC& reading);
    void resetReadings();
    void resetTargetResults();
    void resetPointings();
    void resetOutOfTolFlags();
    // Pointings 1 .. 18 and elements 1 .. 9; others change nothing.
    void setPointing(int pointing, const FSSoaMeasC& record);
    void setTargetResult(int element, const FSSoaResultForCycleC& record);
    bool isPointingGroupEmpty(int pointing, int group) const;
    void clearPointingGroup(int pointing, int group);
    void clearTargetGroup(int element, int group);

    bool isStationSet() const { return stationSet_ != 0; }
    bool isLimitsSet() const { return limitsSet_ != 0; }
    bool isTargetsSet() const { return targetsSet_ != 0; }
    bool isCyclesOutOfTolerance() const { return cyclesOutOfTolerance_ != 0; }
    UIStringC getStationName() const { return stationName_; }
    const SoaLimitsT& getLimits() const { return limits_; }
    std::uint16_t getCurrentCycle() const { return currentCycle_; }
    std::uint16_t getFace() const { return face_; }
    std::uint16_t getCurrentPointing() const { return currentPointing_; }
    std::uint16_t getCycleCount() const { return cycleCount_; }
    std::uint16_t getTargetCount() const { return targetCount_; }
    std::uint16_t getClosingMode() const { return closingMode_; }
    // N: pointings per half-set.
    int getPointingsPerHalfSet() const;
    bool isCyclePending(int cycle) const;
    const SoaSimpleMeasC& getReading(int slot) const { return readings_[slot == 1 ? 1 : 0]; }
    // Null outside 1 .. 18 and 1 .. 9.
    const FSSoaMeasC* getPointing(int pointing) const;
    const FSSoaResultForCycleC* getTargetResult(int element) const;
    // Null outside cycles 1 .. 10 and targets 1 .. 8.
    const SoaAvgOutOfTolInfoC* getOutOfTolFlags(int cycle, int target) const;

    // The tests: true (or 0) within the limit, a difference equal to its limit included.
    bool checkReadingsHz(double first, double second) const;
    bool checkReadingsV(double first, double second) const;
    bool checkReadingsDist(double first, double second) const;
    // Face I and face II of the element into direction, vertical angle, 2C, index value and mean distance.
    void combineFaces(int element);
    bool checkClosing(int face) const;
    // 0, or the element farthest from the mean (the lowest on a tie).
    int check2CSpread() const;
    int checkIndexSpread() const;
    // The reduced directions of the cycle's target results to the zero direction.
    void reduceToZeroDirection();
    // 0, or the worst cycle of the target over the stored target results, whose
    // cells are then flagged (for target 1 those of every target).
    int checkCyclesHz(int target);
    int checkCyclesV(int target);
    int checkCyclesDist(int target);
    // The means over the stored target results of every cycle; false, with the
    // record unfilled, when a cycle's result is missing.
    bool averageOverCycles(int target, FSSoaResultC& result) const;

    // The first record of the current job that matches, an empty one when none.
    FSSoaStnInfoC findStationInfo(const UIStringC& station) const;
    FSSoaTgInfoC findTargetInfo(const UIStringC& station, int target) const;
    FSSoaResultForCycleC findCycleResult(const UIStringC& station, int target, int cycle) const;

    // The spread test over values of one kind: 0 when every pair lies within
    // the limit, else the 1-based position farthest from the mean (the lowest
    // on a tie); a missing value is the worst. Directions are taken against
    // the first value.
    static int worstOfSpread(const double* values, int count, double limit, bool directions);
    // The mean of directions against the first; HUGE_VAL for none or a missing one.
    static double meanOfDirectionList(const double* values, int count);

private:
    SoaModelC();
    double limitRadians(int which) const;
    double limitMetres(int which) const;
    int checkCycles(int target, SoaCycleValueT value, int kind);
    static bool isPointingNumber(int pointing) { return pointing >= 1 && pointing <= kMaxPointings; }
    static bool isElementNumber(int element) { return element >= 1 && element <= kMaxElements; }

    std::uint8_t stationSet_ = 0;
    std::uint8_t limitsSet_ = 0;
    std::uint8_t targetsSet_ = 0;
    std::uint8_t cyclesOutOfTolerance_ = 0;
    UIStringC stationName_;
    SoaLimitsT limits_;
    FSSoaMeasC pointings_[kMaxPointings];
    FSSoaResultForCycleC targetResults_[kMaxElements];
    std::uint16_t currentCycle_ = kNoCount;
    std::uint16_t face_ = kNoCount;
    std::uint16_t currentPointing_ = kNoCount;
    std::uint16_t cycleCount_ = kNoCount;
    std::uint16_t targetCount_ = kNoCount;
    std::uint16_t closingMode_ = 1;
    SoaSimpleMeasC readings_[2];
    SoaAvgOutOfTolInfoC outOfTol_[kMaxCycles][kMaxTargets];
    std::uint16_t cyclePending_[kMaxCycles] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};
