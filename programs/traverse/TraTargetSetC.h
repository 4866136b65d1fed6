#pragma once
// One set of a traverse station: the four measurements backsight face I and
// II, foresight face I and II as handles on the job's measurement records,
// the order in which the measuring sequence takes them, and the face spread.
// The readings of the records are handed to plain functions, so that the
// reduction is computed from numbers.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "jobdb/FSRecordKeyT.h"

class TraStationInfoC;

// A handle on one measurement record of the job.
class TraTargetMeasC {
public:
    TraTargetMeasC() = default;
    virtual ~TraTargetMeasC() = default;

    bool isValid() const { return key_.isValid(); }
    const FSRecordKeyT& getKey() const { return key_; }
    void setKey(const FSRecordKeyT& key) { key_ = key; }

    // Valid and loading as a measurement.
    bool exists() const;
    double getHz() const;
    double getHorizontalDistance() const;
    double getHeightDifference() const;
    bool hasDistance() const;
    // The coding record stored last before the measurement; unset when none.
    FSRecordKeyT getCodingKey() const;
    // Deletes the measurement and its coding record; the handle is unset.
    void discard();
    // The job's newest measurement; false when there is none.
    bool assignNewest();

private:
    FSRecordKeyT key_;
};

// What the reduction reads of one measurement.
struct TraReadingT {
    bool exists = false;
    double hz = HUGE_VAL;
    bool hasDistance = false;
    double horizontalDistance = HUGE_VAL; // on the ground
    double heightDifference = HUGE_VAL;
    // From the ground to the grid, by the corrections the measurement was taken under.
    double gridScale = 1.0;
};
// The readings of a set by measurement index.
using TraSetReadingsT = std::array<TraReadingT, 4>;

class TraTargetSetC {
public:
    enum IndexT : int { kBacksightFace1 = 0, kBacksightFace2 = 1, kForesightFace1 = 2, kForesightFace2 = 3 };
    // Sequence 2 measures face I only.
    static constexpr int kFaceOneOnly = 2;

    TraTargetSetC(int sequence, bool backsight);
    virtual ~TraTargetSetC() = default;

    // The next index of the sequence, or complete after its last one.
    bool advance();
    // Incomplete again, at the index before; at the first index nothing moves.
    bool stepBack();
    // Every measurement discarded; back at the first index.
    void reset();

    int getCurrentIndex() const { return currentIndex_; }
    bool isComplete() const { return complete_ != 0; }
    void setComplete(bool complete) { complete_ = complete ? 1 : 0; }
    bool isAtFirstIndex() const { return currentIndex_ == firstIndex(); }
    bool hasBacksight() const { return backsight_ != 0; }
    bool hasForesight() const { return foresight_ != 0; }
    void setForesight(bool on) { foresight_ = on ? 1 : 0; }
    TraTargetMeasC& getMeasurement(int index) { return measurements_[index & 3]; }
    const TraTargetMeasC& getMeasurement(int index) const { return measurements_[index & 3]; }

    // The order of the indexes under the sequence and the station's targets.
    std::vector<int> order() const;
    int firstIndex() const;
    TraSetReadingsT readings() const;
    // The larger face spread of the two targets; the no-value double for sequence 2 or no complete pair.
    double getFaceDiscrepancy() const;

private:
    TraTargetMeasC measurements_[4];
    std::int32_t currentIndex_;
    std::int32_t sequence_;
    std::uint8_t complete_ = 0;
    std::uint8_t backsight_;
    std::uint8_t foresight_ = 1;
};

// The spread between the faces of a target: face II turned by pi against face I,
// folded into [0, pi]; the larger of backsight and foresight.
double faceDiscrepancyOf(const TraSetReadingsT& readings, int sequence);
// The means of the sets into the values of the station: leg angle, mean
// foresight direction, mean horizontal distances and height differences to
// both targets, and the mean grid scale of the distances. Angles are averaged
// as differences to the first one.
void reduceReadingsToMeans(const std::vector<TraSetReadingsT>& sets, TraStationInfoC& info);
