#pragma once
// The sets of the station being measured: which set and which measurement
// come next, the face-spread test of a finished set, stepping back, switching
// the foresight off when the traverse closes, and the reduction of the sets
// to the station's mean values.
#include <cstdint>
#include <memory>
#include <vector>

#include "jobdb/FSRecordKeyT.h"
#include "programs/traverse/TraTargetSetC.h"

class TraStationInfoC;

class TraStationSetsC {
public:
    static constexpr int kMaxSets = 10;

    // The number of sets is clamped to 1..10.
    TraStationSetsC(int sequence, int numberOfSets, double setTolerance, bool setToleranceCheck, bool backsight);
    virtual ~TraStationSetsC() = default;

    TraTargetSetC& getCurrentSet() { return *sets_[currentSet_]; }
    const TraTargetSetC& getCurrentSet() const { return *sets_[currentSet_]; }
    TraTargetSetC& getSet(int index) { return *sets_[static_cast<std::size_t>(index)]; }
    int getCurrentSetNumber() const { return currentSet_ + 1; }
    int getNumberOfSets() const { return static_cast<int>(sets_.size()); }
    double getSetTolerance() const { return setTolerance_; }
    bool isSetToleranceCheck() const { return setToleranceCheck_ != 0; }
    bool hasBacksight() const { return backsight_ != 0; }
    bool hasForesight() const { return foresight_ != 0; }

    bool isLastSetComplete() const;
    // False only at the first measurement of the first set.
    bool canStepBack() const;
    void resetAll();
    // One measurement back (into the previous set from the first index of a set); it is measured again.
    void stepBack();
    void discardCurrentMeasurement();
    // Takes the job's newest measurement at the current index and advances; false once every set is done.
    bool registerMeasurement();
    void setForesight(bool on);
    // The face spread of the current set against the set tolerance, with the box when it is exceeded.
    bool testSetTolerance();
    // The means of the sets up to the current one into the station's values; false without values.
    bool reduceToMeans(TraStationInfoC* info) const;
    // The coding of the target's earlier measurement, for the one measured next; unset when none.
    FSRecordKeyT getPreviousMeasurementKey() const;

    bool isFirstForesightMissing() const;
    bool hasFirstForesight() const;

private:
    std::vector<std::unique_ptr<TraTargetSetC>> sets_;
    std::int16_t currentSet_ = 0;
    double setTolerance_;
    std::uint8_t setToleranceCheck_;
    std::int32_t sequence_;
    std::uint8_t backsight_;
    std::uint8_t foresight_ = 1;
};
