/*
 * Turns the readings of a cycle into tested and averaged sets of angles. Pointings and target
 * results sit in fixed arrays under 1-based numbers. combineFaces derives direction, 2C, vertical
 * angle, index value and mean distance from both faces, so it has to run before the 2C and index
 * spread tests and before reduceToZeroDirection. The tests and means over cycles ignore those
 * arrays and walk the records stored in the current job, so a cycle counts there only once its
 * results are saved. A missing value is kFSNoValue throughout and is passed on as missing instead
 * of entering a sum.
 */
#include "programs/traverse/SoaModelC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/Geometry.h"
#include "jobdb/FSSoaIterators.h"
#include "programs/traverse/ProgramAngles.h"
#include "programs/traverse/SoaRecordWalk.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

using namespace programAngle;

namespace {

constexpr std::int16_t kBusyIndicatorId = 21;

// The sentinel is infinite, so it has to be caught before any arithmetic: subtracting two missing
// values would give NaN, which no later comparison recognises as missing.
bool given(double value) { return value != kFSNoValue; }

// The record's value number (1 to 12) of each value in written order.
constexpr int kCycleValueNumber[12] = {3, 1, 2, 4, 7, 5, 6, 10, 8, 9, 11, 12};

// At most 16 characters of the name as the records hold it.
void toRecordText(const UIStringC& text, char (&out)[17])
{
    // Sized for the full name, so the conversion sees all of it and the cut to 16 characters
    // happens only in the last step.
    char wide[UIStringC::kCapacity + 1] = {};
    if (!text.toAscii(wide, sizeof wide)) {
        // A name that cannot be converted becomes empty text instead of a partly filled buffer.
        wide[0] = '\0';
    }
    // Searches compare this text with strcmp, so it must be cut to the length the records hold; an
    // uncut longer name would match none of them.
    std::snprintf(out, sizeof out, "%.16s", wide);
}

} // namespace

void readCurrentJobName(char (&name)[17])
{
    char text[64] = {};
    if (teskGetSysAscii(systemText::currentJob, text) != 0) {
        text[0] = '\0';
    }
    // Ensures a terminator before the buffer is read as a string, however much of it the call
    // filled.
    text[sizeof text - 1] = '\0';
    std::snprintf(name, sizeof name, "%.16s", text);
}

// The enum gives the written order and the table turns it into the record's value number: kHzFace1
// is position 0 and reads value 3, kZFace1 is position 4 and reads value 7. kIndex, number 12,
// takes the default branch.
double cycleValue(const FSSoaResultForCycleC& record, SoaCycleValueT which)
{
    switch (kCycleValueNumber[static_cast<int>(which)]) {
    case 1: return record.getValue1();
    case 2: return record.getValue2();
    case 3: return record.getValue3();
    case 4: return record.getValue4();
    case 5: return record.getValue5();
    case 6: return record.getValue6();
    case 7: return record.getValue7();
    case 8: return record.getValue8();
    case 9: return record.getValue9();
    case 10: return record.getValue10();
    case 11: return record.getValue11();
    default: return record.getValue12();
    }
}

// Uses the same table as cycleValue. The two switches must stay in step, or a value would be read
// back from a different field than it was written to.
void setCycleValue(FSSoaResultForCycleC& record, SoaCycleValueT which, double value)
{
    switch (kCycleValueNumber[static_cast<int>(which)]) {
    case 1: record.setValue1(value); break;
    case 2: record.setValue2(value); break;
    case 3: record.setValue3(value); break;
    case 4: record.setValue4(value); break;
    case 5: record.setValue5(value); break;
    case 6: record.setValue6(value); break;
    case 7: record.setValue7(value); break;
    case 8: record.setValue8(value); break;
    case 9: record.setValue9(value); break;
    case 10: record.setValue10(value); break;
    case 11: record.setValue11(value); break;
    default: record.setValue12(value); break;
    }
}

void cycleSaverValues(const FSSoaResultForCycleC& record, double (&values)[12])
{
    for (int i = 0; i < 12; ++i) {
        // The table holds each number from 1 to 12 once, so every slot is filled exactly once;
        // kZFace1, for example, lands in values[6].
        values[kCycleValueNumber[i] - 1] = cycleValue(record, static_cast<SoaCycleValueT>(i));
    }
}

void SoaSimpleMeasC::reset()
{
    pointing = kFSNoValueInt16;
    cycle = kFSNoValueInt32;
    face = kFSNoValueInt16;
    horizontalAngle = kFSNoValue;
    zenithAngle = kFSNoValue;
    slopeDistance = kFSNoValue;
    set = 0;
}

bool SoaSimpleMeasC::isComplete() const
{
    return given(horizontalAngle) && given(zenithAngle) && given(slopeDistance);
}

// Created on the first call and never deleted, so references handed to the dialogs stay valid
// until the process ends.
SoaModelC& SoaModelC::instance()
{
    static SoaModelC* model = new SoaModelC();
    return *model;
}

SoaModelC::SoaModelC() { reset(); }

// Leaves limits_ and limitsSet_ alone, so a tolerance set loaded earlier stays in force for the
// next station.
void SoaModelC::reset()
{
    stationSet_ = 0;
    targetsSet_ = 0;
    cyclesOutOfTolerance_ = 0;
    stationName_ = UIStringC();
    currentCycle_ = kNoCount;
    face_ = kNoCount;
    currentPointing_ = kNoCount;
    cycleCount_ = kNoCount;
    targetCount_ = kNoCount;
    closingMode_ = 1;
    resetReadings();
    resetTargetResults();
    resetPointings();
    // Every cycle starts out as still to be measured.
    for (std::uint16_t& pending : cyclePending_) {
        pending = 1;
    }
    resetOutOfTolFlags();
}

// Narrower than reset: only the station, both counts and the closing mode go back, while readings,
// results, flags and the cycle states stay.
void SoaModelC::clearStation()
{
    stationSet_ = 0;
    stationName_ = UIStringC();
    targetCount_ = kNoCount;
    cycleCount_ = kNoCount;
    closingMode_ = 1;
}

void SoaModelC::setStation(const UIStringC& name)
{
    stationName_ = name;
    stationSet_ = 1;
}

void SoaModelC::setLimits(const SoaLimitsT& limits)
{
    limits_ = limits;
    limitsSet_ = 1;
}

// The stored number is the pending state, not a done flag: 0 marks the cycle as done and anything
// else keeps it pending.
void SoaModelC::setCycleDone(int cycle, std::uint16_t pending)
{
    if (cycle >= 1 && cycle <= kMaxCycles) {
        cyclePending_[cycle - 1] = pending;
    }
}

// A cycle number outside the range is reported as not pending.
bool SoaModelC::isCyclePending(int cycle) const
{
    return cycle >= 1 && cycle <= kMaxCycles && cyclePending_[cycle - 1] != 0;
}

// Another slot number is ignored here, whereas getReading answers it with slot 0.
void SoaModelC::storeReading(int slot, const SoaSimpleMeasC& reading)
{
    if (slot == 0 || slot == 1) {
        readings_[slot] = reading;
    }
}

void SoaModelC::resetReadings()
{
    readings_[0].reset();
    readings_[1].reset();
}

void SoaModelC::resetTargetResults()
{
    for (FSSoaResultForCycleC& result : targetResults_) {
        result.clear();
    }
}

void SoaModelC::resetPointings()
{
    for (FSSoaMeasC& pointing : pointings_) {
        pointing.clear();
    }
}

void SoaModelC::resetOutOfTolFlags()
{
    for (auto& cycle : outOfTol_) {
        for (SoaAvgOutOfTolInfoC& cell : cycle) {
            cell.reset();
        }
    }
}

void SoaModelC::setPointing(int pointing, const FSSoaMeasC& record)
{
    if (isPointingNumber(pointing)) {
        pointings_[pointing - 1] = record;
    }
}

void SoaModelC::setTargetResult(int element, const FSSoaResultForCycleC& record)
{
    if (isElementNumber(element)) {
        targetResults_[element - 1] = record;
    }
}

// The pointer leads into the model's own array, so it shows later changes to that pointing,
// including a reset.
const FSSoaMeasC* SoaModelC::getPointing(int pointing) const
{
    return isPointingNumber(pointing) ? &pointings_[pointing - 1] : nullptr;
}

const FSSoaResultForCycleC* SoaModelC::getTargetResult(int element) const
{
    return isElementNumber(element) ? &targetResults_[element - 1] : nullptr;
}

const SoaAvgOutOfTolInfoC* SoaModelC::getOutOfTolFlags(int cycle, int target) const
{
    if (cycle < 1 || cycle > kMaxCycles || target < 1 || target > kMaxTargets) {
        return nullptr;
    }
    return &outOfTol_[cycle - 1][target - 1];
}

// Each group is a pair of record values: 1 and 2 horizontal, 3 and 4 vertical, 5 and 6 distance.
// One given value of the pair is enough to make the group not empty. An unknown pointing or group
// counts as empty.
bool SoaModelC::isPointingGroupEmpty(int pointing, int group) const
{
    const FSSoaMeasC* record = getPointing(pointing);
    if (record == nullptr) {
        return true;
    }
    switch (group) {
    case kHorizontal: return !given(record->getValue1()) && !given(record->getValue2());
    case kVertical: return !given(record->getValue3()) && !given(record->getValue4());
    case kDistance: return !given(record->getValue5()) && !given(record->getValue6());
    default: return true;
    }
}

void SoaModelC::clearPointingGroup(int pointing, int group)
{
    if (!isPointingNumber(pointing)) {
        return;
    }
    FSSoaMeasC& record = pointings_[pointing - 1];
    switch (group) {
    case kHorizontal:
        record.setValue1(kFSNoValue);
        record.setValue2(kFSNoValue);
        break;
    case kVertical:
        record.setValue3(kFSNoValue);
        record.setValue4(kFSNoValue);
        break;
    case kDistance:
        record.setValue5(kFSNoValue);
        record.setValue6(kFSNoValue);
        break;
    default: return;
    }
    // Reached only after a group was cleared; an unknown group returns above and leaves the record
    // untouched.
    record.setNumber3(1);
}

// Clears the face readings together with the results derived from them, so no mean outlives its
// readings. 2C and the index value belong to no group here; combineFaces rewrites them when it
// next runs.
void SoaModelC::clearTargetGroup(int element, int group)
{
    if (!isElementNumber(element)) {
        return;
    }
    FSSoaResultForCycleC& record = targetResults_[element - 1];
    switch (group) {
    case kHorizontal:
        for (SoaCycleValueT value : {SoaCycleValueT::kHzFace1, SoaCycleValueT::kHzFace2, SoaCycleValueT::kDirection,
                                     SoaCycleValueT::kReducedDirection}) {
            setCycleValue(record, value, kFSNoValue);
        }
        break;
    case kVertical:
        for (SoaCycleValueT value : {SoaCycleValueT::kZFace1, SoaCycleValueT::kZFace2, SoaCycleValueT::kVerticalAngle}) {
            setCycleValue(record, value, kFSNoValue);
        }
        break;
    case kDistance:
        for (SoaCycleValueT value : {SoaCycleValueT::kSFace1, SoaCycleValueT::kSFace2, SoaCycleValueT::kMeanDistance}) {
            setCycleValue(record, value, kFSNoValue);
        }
        break;
    default: break;
    }
}

// With 4 targets this gives 5 in closing mode 0 and 4 in any other mode.
int SoaModelC::getPointingsPerHalfSet() const { return closingMode_ == 0 ? targetCount_ + 1 : targetCount_; }

// Angle limits are kept in arc seconds while the readings are in radians. A limit that was never
// set is infinite and stays so after the scaling, so any finite difference passes.
double SoaModelC::limitRadians(int which) const { return limits_.values[which] * kArcSecond; }

double SoaModelC::limitMetres(int which) const { return limits_.values[which]; }

bool SoaModelC::checkReadingsHz(double first, double second) const
{
    // Horizontal readings lie on a circle: 359.999 and 0.001 degrees must count as 0.002 degrees
    // apart, which a plain subtraction would not give.
    return foldedDifference(first, second) <= limitRadians(SoaLimitsT::kHzDiff);
}

// The zenith angles are subtracted as they stand, so both must come from the same face; 90 and 270
// degrees would differ by half a circle.
bool SoaModelC::checkReadingsV(double first, double second) const
{
    return std::fabs(first - second) <= limitRadians(SoaLimitsT::kVDiffTol);
}

bool SoaModelC::checkReadingsDist(double first, double second) const
{
    return std::fabs(first - second) <= limitMetres(SoaLimitsT::kSdDiffTol);
}

// Each derived value needs both faces and is set to missing otherwise, so a second run after a
// reading was cleared also removes the old result. The reduced direction is left to
// reduceToZeroDirection.
void SoaModelC::combineFaces(int element)
{
    if (!isElementNumber(element)) {
        return;
    }
    FSSoaResultForCycleC& record = targetResults_[element - 1];
    const double s1 = cycleValue(record, SoaCycleValueT::kSFace1);
    const double s2 = cycleValue(record, SoaCycleValueT::kSFace2);
    setCycleValue(record, SoaCycleValueT::kMeanDistance, given(s1) && given(s2) ? (s1 + s2) / 2.0 : kFSNoValue);

    const double z1 = cycleValue(record, SoaCycleValueT::kZFace1);
    const double z2 = cycleValue(record, SoaCycleValueT::kZFace2);
    const bool zenith = given(z1) && given(z2);
    // Each face yields a height angle, 90 degrees minus z1 and z2 minus 270 degrees, and this is
    // their mean. With z1 = 80.00 and z2 = 280.02 degrees they are 10.00 and 10.02, giving 10.01.
    setCycleValue(record, SoaCycleValueT::kVerticalAngle,
                  zenith ? ((kHalfPi - z1) + z2 - kThreeHalfPi) / 2.0 : kFSNoValue);
    // Half the difference of the same two height angles: 10.00 and 10.02 degrees give -0.01.
    setCycleValue(record, SoaCycleValueT::kIndex, zenith ? ((kHalfPi - z1) - (z2 - kThreeHalfPi)) / 2.0 : kFSNoValue);

    const double h1 = cycleValue(record, SoaCycleValueT::kHzFace1);
    const double h2 = cycleValue(record, SoaCycleValueT::kHzFace2);
    if (!given(h1) || !given(h2)) {
        setCycleValue(record, SoaCycleValueT::kDirection, kFSNoValue);
        setCycleValue(record, SoaCycleValueT::kTwoC, kFSNoValue);
        return;
    }
    setCycleValue(record, SoaCycleValueT::kTwoC, wrappedDifference(faceIDirection(h2), h1));
    setCycleValue(record, SoaCycleValueT::kDirection, faceMeanDirection(h1, h2));
}

bool SoaModelC::checkClosing(int face) const
{
    const SoaCycleValueT value = face == 0 ? SoaCycleValueT::kHzFace1 : SoaCycleValueT::kHzFace2;
    // With 8 targets this is element 9, the last one there is; a larger count gives null and the
    // test fails.
    const FSSoaResultForCycleC* closing = getTargetResult(targetCount_ + 1);
    if (closing == nullptr) {
        return false;
    }
    const double a = cycleValue(targetResults_[0], value);
    const double b = cycleValue(*closing, value);
    // A missing reading on either pointing fails the test.
    return given(a) && given(b) && foldedDifference(a, b) <= limitRadians(SoaLimitsT::kMisClOfRndTol);
}

int SoaModelC::worstOfSpread(const double* values, int count, double limit, bool directions)
{
    // A count out of range gives the same 0 as a passed test, so callers check their counts first.
    // The bound of 10 equals kMaxCycles; raising that constant alone would make the tests over
    // cycles pass unseen.
    if (count <= 0 || count > kMaxElements + 1) {
        return 0;
    }
    double x[kMaxElements + 1] = {};
    for (int i = 0; i < count; ++i) {
        if (!given(values[i])) {
            // The first missing value is reported at once, before any spread is computed. This
            // also covers values[0], which the next step uses as its reference.
            return i + 1;
        }
        // Places each direction next to the first one: 359.99 and 0.01 degrees become 359.99 and
        // 360.01, a spread of 0.02.
        x[i] = directions ? values[0] + wrappedDifference(values[0], values[i]) : values[i];
    }
    double lowest = x[0];
    double highest = x[0];
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        lowest = x[i] < lowest ? x[i] : lowest;
        highest = x[i] > highest ? x[i] : highest;
        sum += x[i];
    }
    // If the extremes lie within the limit, every pair does.
    if (highest - lowest <= limit) {
        return 0;
    }
    const double mean = sum / count;
    int worst = 0;
    for (int i = 1; i < count; ++i) {
        // The strict comparison keeps the lower position on a tie. With two values both are
        // equally far from the mean, so 2 and 4 against a limit of 1 name position 1.
        if (std::fabs(x[i] - mean) > std::fabs(x[worst] - mean)) {
            worst = i;
        }
    }
    return worst + 1;
}

double SoaModelC::meanOfDirectionList(const double* values, int count)
{
    if (count <= 0) {
        return kFSNoValue;
    }
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        if (!given(values[i])) {
            return kFSNoValue;
        }
        // Averages the offsets from the first direction, not the directions: 359, 1 and 3 degrees
        // give offsets 0, 2 and 4 with mean 2, and 361 is normalized to 1. A plain mean would give
        // 121.
        sum += wrappedDifference(values[0], values[i]);
    }
    return normalizedDirection(values[0] + (1.0 / count) * sum);
}

// Includes the closing element in mode 0. 2C is a small signed difference, so it is compared as a
// plain number, and an element without 2C is reported as the worst.
int SoaModelC::check2CSpread() const
{
    const int count = getPointingsPerHalfSet();
    if (count < 1 || count > kMaxElements) {
        return 0;
    }
    double values[kMaxElements] = {};
    for (int i = 0; i < count; ++i) {
        values[i] = cycleValue(targetResults_[i], SoaCycleValueT::kTwoC);
    }
    return worstOfSpread(values, count, limitRadians(SoaLimitsT::kHz2CDiff), false);
}

int SoaModelC::checkIndexSpread() const
{
    // Counts the targets only, so the closing element stays out of this test in either mode.
    const int count = targetCount_;
    if (count < 1 || count > kMaxTargets) {
        return 0;
    }
    double values[kMaxTargets] = {};
    for (int i = 0; i < count; ++i) {
        values[i] = cycleValue(targetResults_[i], SoaCycleValueT::kIndex);
    }
    return worstOfSpread(values, count, limitRadians(SoaLimitsT::kVXDiffTol), false);
}

// Relates every direction of the cycle to target 1, so that cycles measured with different circle
// orientations can be compared.
void SoaModelC::reduceToZeroDirection()
{
    const int n = targetCount_;
    if (n < 1 || n > kMaxTargets) {
        return;
    }
    const double first = cycleValue(targetResults_[0], SoaCycleValueT::kDirection);
    double zero = first;
    if (closingMode_ == 0) {
        const double closing = cycleValue(targetResults_[n], SoaCycleValueT::kDirection);
        // In closing mode 0 the zero is the mean of both pointings on target 1: 10.000 and 10.004
        // degrees give 10.002, and a target at 55.002 reduces to 45.000. If either is missing,
        // targets 2 to n get no reduced direction.
        zero = given(first) && given(closing) ? meanOfDirections(first, closing) : kFSNoValue;
        setCycleValue(targetResults_[n], SoaCycleValueT::kReducedDirection, 0.0);
    }
    // Set outright, since subtracting the mean zero would leave half the misclosure on target 1.
    setCycleValue(targetResults_[0], SoaCycleValueT::kReducedDirection, 0.0);
    for (int element = 2; element <= n; ++element) {
        FSSoaResultForCycleC& record = targetResults_[element - 1];
        const double direction = cycleValue(record, SoaCycleValueT::kDirection);
        // Normalizing handles a target beyond North: 5 degrees against a zero of 350 gives 15, not
        // -345.
        setCycleValue(record, SoaCycleValueT::kReducedDirection,
                      given(direction) && given(zero) ? normalizedDirection(direction - zero) : kFSNoValue);
    }
}

namespace {

// The values of one kind of the target's stored results, cycle by cycle; missing ones stay HUGE_VAL.
void collectCycleValues(const UIStringC& station, int target, int cycleCount, SoaCycleValueT which,
                        double (&values)[SoaModelC::kMaxCycles])
{
    for (double& value : values) {
        value = kFSNoValue;
    }
    // Kept apart from the values because a stored value can itself be missing; the first matching
    // record of a cycle counts even then.
    bool found[SoaModelC::kMaxCycles] = {};
    char job[17] = {};
    readCurrentJobName(job);
    char name[17] = {};
    toRecordText(station, name);
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    walkJobRecords<FSSoaResultForCycleIteratorC, FSSoaResultForCycleC>(
        job, [&](bool loaded, const FSSoaResultForCycleC& record, const FSRecordKeyT&) {
            const int cycle = record.getNumber2();
            // The range test on the cycle stands before found[cycle - 1], so a stored number
            // outside the set never indexes the array. Records that could not be loaded are passed
            // over.
            if (loaded && record.getNumber1() == target && cycle >= 1 && cycle <= cycleCount &&
                !found[cycle - 1] && std::strcmp(record.getId(), name) == 0) {
                found[cycle - 1] = true;
                values[cycle - 1] = cycleValue(record, which);
            }
            // Goes on to the end of the job, since each cycle has a record of its own.
            return true;
        });
}

} // namespace

// Flags are only added here; those of earlier tests stay until resetOutOfTolFlags. A cycle without
// a stored result is reported as the worst one.
int SoaModelC::checkCycles(int target, SoaCycleValueT which, int kind)
{
    const int cycles = cycleCount_;
    if (cycles < 1 || cycles > kMaxCycles || target < 1 || target > kMaxTargets) {
        return 0;
    }
    double values[kMaxCycles] = {};
    collectCycleValues(stationName_, target, cycles, which, values);
    double limit = 0.0;
    switch (kind) {
    case kHorizontal: limit = limitRadians(SoaLimitsT::kHzDiffForCycles); break;
    case kVertical: limit = limitRadians(SoaLimitsT::kVDiffForCycles); break;
    default: limit = limitMetres(SoaLimitsT::kSdDiffTolForCycles); break;
    }
    const int worst = worstOfSpread(values, cycles, limit, kind == kHorizontal);
    if (worst == 0) {
        return 0;
    }
    // Every target hangs on target 1, so its failure marks the whole cycle: worst cycle 3 with 4
    // targets flags outOfTol_[2][0] to [2][3]. The count is capped because it may still hold the
    // unset sentinel.
    const int lastTarget = target == 1 ? (targetCount_ <= kMaxTargets ? targetCount_ : kMaxTargets) : target;
    for (int t = target == 1 ? 1 : target; t <= lastTarget; ++t) {
        SoaAvgOutOfTolInfoC& cell = outOfTol_[worst - 1][t - 1];
        switch (kind) {
        case kHorizontal: cell.horizontal = 1; break;
        case kVertical: cell.vertical = 1; break;
        default: cell.distance = 1; break;
        }
        cell.any = 1;
    }
    return worst;
}

// Reduced directions refer to the zero of their own cycle, so a circle turned between cycles does
// not show up as spread.
int SoaModelC::checkCyclesHz(int target) { return checkCycles(target, SoaCycleValueT::kReducedDirection, kHorizontal); }

int SoaModelC::checkCyclesV(int target) { return checkCycles(target, SoaCycleValueT::kVerticalAngle, kVertical); }

int SoaModelC::checkCyclesDist(int target) { return checkCycles(target, SoaCycleValueT::kMeanDistance, kDistance); }

// Walks the job's cycle results once per kind of value. It tests completeness only; neither the
// limits nor the out-of-tolerance flags are consulted.
bool SoaModelC::averageOverCycles(int target, FSSoaResultC& result) const
{
    const int cycles = cycleCount_;
    if (cycles < 1 || cycles > kMaxCycles || target < 1 || target > kMaxTargets) {
        return false;
    }
    double directions[kMaxCycles] = {};
    double verticals[kMaxCycles] = {};
    double distances[kMaxCycles] = {};
    collectCycleValues(stationName_, target, cycles, SoaCycleValueT::kReducedDirection, directions);
    collectCycleValues(stationName_, target, cycles, SoaCycleValueT::kVerticalAngle, verticals);
    collectCycleValues(stationName_, target, cycles, SoaCycleValueT::kMeanDistance, distances);
    double verticalSum = 0.0;
    double distanceSum = 0.0;
    for (int c = 0; c < cycles; ++c) {
        // Tested before the record is touched, so a false answer leaves result as the caller
        // passed it.
        if (!given(directions[c]) || !given(verticals[c]) || !given(distances[c])) {
            return false;
        }
        verticalSum += verticals[c];
        distanceSum += distances[c];
    }
    // When no station or target record matches, the fields copied below come from an empty record
    // and the answer is still true.
    const FSSoaStnInfoC station = findStationInfo(stationName_);
    const FSSoaTgInfoC targetInfo = findTargetInfo(stationName_, target);
    char name[17] = {};
    toRecordText(stationName_, name);
    result.setText2(name);
    result.setText1(targetInfo.getText2());
    // Directions need the mean on the circle; the vertical angles and distances below can simply
    // be summed.
    result.setValue3(meanOfDirectionList(directions, cycles));
    result.setValue4((1.0 / cycles) * verticalSum);
    result.setValue5((1.0 / cycles) * distanceSum);
    result.setValue2(station.getValue1());
    result.setValue1(targetInfo.getValue1());
    return true;
}

FSSoaStnInfoC SoaModelC::findStationInfo(const UIStringC& station) const
{
    char job[17] = {};
    readCurrentJobName(job);
    char name[17] = {};
    toRecordText(station, name);
    FSSoaStnInfoC found;
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    walkJobRecords<FSSoaStnInfoIteratorC, FSSoaStnInfoC>(
        job, [&](bool loaded, const FSSoaStnInfoC& record, const FSRecordKeyT&) {
            if (loaded && std::strcmp(record.getStationId(), name) == 0) {
                found = record;
                // Ends the walk, so the first match in record order wins.
                return false;
            }
            return true;
        });
    return found;
}

FSSoaTgInfoC SoaModelC::findTargetInfo(const UIStringC& station, int target) const
{
    char job[17] = {};
    readCurrentJobName(job);
    char name[17] = {};
    toRecordText(station, name);
    FSSoaTgInfoC found;
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    walkJobRecords<FSSoaTgInfoIteratorC, FSSoaTgInfoC>(
        job, [&](bool loaded, const FSSoaTgInfoC& record, const FSRecordKeyT&) {
            // Target numbers repeat from station to station, so the station name has to match as
            // well.
            if (loaded && record.getNumber() == target && std::strcmp(record.getText1(), name) == 0) {
                found = record;
                return false;
            }
            return true;
        });
    return found;
}

FSSoaResultForCycleC SoaModelC::findCycleResult(const UIStringC& station, int target, int cycle) const
{
    char job[17] = {};
    readCurrentJobName(job);
    char name[17] = {};
    toRecordText(station, name);
    FSSoaResultForCycleC found;
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    walkJobRecords<FSSoaResultForCycleIteratorC, FSSoaResultForCycleC>(
        job, [&](bool loaded, const FSSoaResultForCycleC& record, const FSRecordKeyT&) {
            // Number 1 of the record is the target and number 2 the cycle; together with the
            // station name they select one result.
            if (loaded && record.getNumber1() == target && record.getNumber2() == cycle &&
                std::strcmp(record.getId(), name) == 0) {
                found = record;
                return false;
            }
            return true;
        });
    // Still the default record when nothing matched, so a caller can notice a miss only from its
    // fields.
    return found;
}
