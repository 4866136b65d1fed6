/*
 * Runs the measuring of one station through its sets. registerMeasurement() takes each new
 * measurement at the current index, and a finished set has to pass testSetTolerance() before the
 * next one starts. The current set number and each set's own index together give the position,
 * which stepping back, discarding and switching the foresight off all change. reduceToMeans()
 * reads the sets up to that position.
 */
#include "programs/traverse/TraStationSetsC.h"

#include <algorithm>
#include <cmath>

#include "appsvc/Geometry.h"
#include "programs/traverse/TraMessageBoxes.h"
#include "programs/traverse/TraStationInfoC.h"

TraStationSetsC::TraStationSetsC(int sequence, int numberOfSets, double setTolerance, bool setToleranceCheck,
                                 bool backsight)
    : setTolerance_(setTolerance),
      setToleranceCheck_(setToleranceCheck ? 1 : 0),
      sequence_(sequence),
      backsight_(backsight ? 1 : 0)
{
    // A count of 0 becomes 1 and 12 becomes 10. At least one set therefore exists, which
    // getCurrentSet() and the uses of sets_.front() rely on.
    const int count = std::clamp(numberOfSets, 1, kMaxSets);
    for (int i = 0; i < count; ++i) {
        sets_.push_back(std::make_unique<TraTargetSetC>(sequence, backsight));
    }
}

bool TraStationSetsC::isLastSetComplete() const
{
    return getCurrentSet().isComplete() && currentSet_ + 1 == getNumberOfSets();
}

bool TraStationSetsC::canStepBack() const { return !(currentSet_ == 0 && getCurrentSet().isAtFirstIndex()); }

// The foresight switch is not put back here; foresight_ keeps its present value.
void TraStationSetsC::resetAll()
{
    for (auto& set : sets_) {
        set->reset();
    }
    currentSet_ = 0;
}

void TraStationSetsC::stepBack()
{
    if (!canStepBack()) {
        return;
    }
    // At the first index the step leads into the previous set, whose own index still stands where
    // it finished; within a set the index moves instead.
    if (getCurrentSet().isAtFirstIndex()) {
        --currentSet_;
    } else {
        getCurrentSet().stepBack();
    }
    // The set is fetched again because currentSet_ may have changed. It may have been complete, so
    // the mark is removed along with the measurement.
    TraTargetSetC& set = getCurrentSet();
    set.setComplete(false);
    set.getMeasurement(set.getCurrentIndex()).discard();
}

// Unlike stepBack(), this leaves the index where it is, so the same measurement is taken again.
void TraStationSetsC::discardCurrentMeasurement()
{
    if (!canStepBack()) {
        return;
    }
    TraTargetSetC& set = getCurrentSet();
    set.setComplete(false);
    set.getMeasurement(set.getCurrentIndex()).discard();
}

bool TraStationSetsC::registerMeasurement()
{
    TraTargetSetC& set = getCurrentSet();
    TraTargetMeasC& measurement = set.getMeasurement(set.getCurrentIndex());
    if (measurement.exists()) {
        // A repeated measurement replaces the earlier one.
        measurement.discard();
    }
    // When no measurement could be assigned the index does not advance, and true tells the caller
    // that measuring goes on.
    if (!measurement.assignNewest()) {
        return true;
    }
    set.advance();
    // The order matters: the tolerance test can open a box and must run for a complete set alone.
    // When it rejects the set, currentSet_ stays and the set is continued or restarted.
    if (!set.isComplete() || !testSetTolerance()) {
        return true;
    }
    // With two sets, finishing the first moves currentSet_ from 0 to 1, and finishing the second
    // returns false with currentSet_ still 1, so it stays a valid index.
    if (currentSet_ + 1 == getNumberOfSets()) {
        return false;
    }
    ++currentSet_;
    return true;
}

void TraStationSetsC::setForesight(bool on)
{
    const std::uint8_t value = on ? 1 : 0;
    if (value == foresight_) {
        return;
    }
    foresight_ = value;
    // The sets learn of the change before advance() is called below, so that it already works
    // without the foresight.
    for (auto& set : sets_) {
        set->setForesight(on);
    }
    TraTargetSetC& set = getCurrentSet();
    // If the foresight is switched off while it is the next target, the set has to move on by
    // itself, as no further measurement would do it. The comparison relies on the foresight
    // indices following the backsight ones.
    if (!on && !set.isComplete() && set.getCurrentIndex() >= TraTargetSetC::kForesightFace1) {
        set.advance();
        if (set.isComplete() && testSetTolerance() && currentSet_ + 1 < getNumberOfSets()) {
            ++currentSet_;
        }
    }
}

// True means the set may stand, which includes the cases that cannot be tested: check off, one
// face measured, or no discrepancy available.
bool TraStationSetsC::testSetTolerance()
{
    if (setToleranceCheck_ == 0 || sequence_ == TraTargetSetC::kFaceOneOnly) {
        return true;
    }
    double spread = getCurrentSet().getFaceDiscrepancy();
    if (spread == HUGE_VAL) {
        return true;
    }
    // A spread near a full turn is a small difference in truth, so it is brought to a signed angle
    // around zero before the comparison. A spread equal to the tolerance passes.
    normalizeAngleSymmetric(spread);
    if (setTolerance_ >= std::fabs(spread)) {
        return true;
    }
    TraSetTolExceededMsgC box(setTolerance_, spread);
    switch (box.doModal()) {
    case TraSetTolExceededMsgC::kRestartSet: getCurrentSet().reset(); return false;
    case TraSetTolExceededMsgC::kRemeasureLast: discardCurrentMeasurement(); return false;
    // Any other answer accepts the set although it exceeds the tolerance.
    default: return true;
    }
}

bool TraStationSetsC::reduceToMeans(TraStationInfoC* info) const
{
    if (info == nullptr) {
        return false;
    }
    std::vector<TraSetReadingsT> readings;
    // The current set is included even if it is unfinished: with currentSet_ at 1, the readings of
    // two sets are passed on.
    for (int i = 0; i <= currentSet_; ++i) {
        readings.push_back(sets_[static_cast<std::size_t>(i)]->readings());
    }
    reduceReadingsToMeans(readings, *info);
    return true;
}

// From the second set on, the coding comes from the same index one set earlier. Within the first
// set it comes from the other face of the same target, and the sequence decides which foresight
// face was measured first.
FSRecordKeyT TraStationSetsC::getPreviousMeasurementKey() const
{
    const TraTargetSetC& set = getCurrentSet();
    const int index = set.getCurrentIndex();
    if (currentSet_ > 0) {
        return sets_[static_cast<std::size_t>(currentSet_ - 1)]->getMeasurement(index).getCodingKey();
    }
    if (index == TraTargetSetC::kBacksightFace2) {
        return set.getMeasurement(TraTargetSetC::kBacksightFace1).getCodingKey();
    }
    if (index == TraTargetSetC::kForesightFace1 && sequence_ == 1) {
        return set.getMeasurement(TraTargetSetC::kForesightFace2).getCodingKey();
    }
    if (index == TraTargetSetC::kForesightFace2 && sequence_ == 0) {
        return set.getMeasurement(TraTargetSetC::kForesightFace1).getCodingKey();
    }
    // The first measurement of a target has no predecessor, so the key is unset.
    return {};
}

bool TraStationSetsC::isFirstForesightMissing() const
{
    return !sets_.front()->getMeasurement(TraTargetSetC::kForesightFace1).exists();
}

// This is not the opposite of isFirstForesightMissing(), which looks at face one alone. With just
// face two measured, both return true.
bool TraStationSetsC::hasFirstForesight() const
{
    const TraTargetSetC& first = *sets_.front();
    return first.getMeasurement(TraTargetSetC::kForesightFace1).exists() ||
           first.getMeasurement(TraTargetSetC::kForesightFace2).exists();
}
