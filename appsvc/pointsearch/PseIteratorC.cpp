#include "appsvc/pointsearch/PseIteratorC.h"

#include <cstring>

#include "platform/Check.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kExtendedPointsProperty = 312;
constexpr int kMeasurement = 10;
constexpr int kStation = 2;
constexpr int kHiddenTarget = 67;
constexpr int kFixedPoint = 18;
constexpr int kUgtTargetPoint = 49;
constexpr int kUgtFixedPoint = 52;
} // namespace

PseIteratorC::PseIteratorC()
{
    addItemType(kMeasurement);
    addItemType(kFixedPoint);
    if (teskHasProperty(kExtendedPointsProperty)) {
        addItemType(kUgtFixedPoint);
    }
}

PseIteratorC::~PseIteratorC() = default;

bool PseIteratorC::first(bool goToLast)
{
    if (!hasItemTypes()) {
        reset();
        return false;
    }
    return FSItemIteratorC::first(goToLast);
}

std::int32_t PseIteratorC::getCount() { return hasItemTypes() ? FSItemIteratorC::getCount() : 0; }

bool PseIteratorC::kindMaskOfMode(int mode, std::uint32_t& mask)
{
    switch (mode) {
    case 0: mask = 41; return true;
    case 1: mask = 43; return true;
    case 2: mask = 61; return true;
    case 3: mask = 63; return true;
    case 4: mask = 48; return true;
    default: return false;
    }
}

void PseIteratorC::applySearchMode(int mode)
{
    // The callers pass one of the search dialog's five modes.
    STATION_CHECK(mode >= 0 && mode <= 4);
    std::uint32_t mask = 0;
    if (kindMaskOfMode(mode, mask)) {
        setItemKinds(mask);
    }
}

void PseIteratorC::setItemKinds(std::uint32_t kindMask)
{
    clearItemTypes();
    if ((kindMask & kMeasurementBit) != 0) {
        addItemType(kMeasurement);
    }
    if ((kindMask & kStationBit) != 0) {
        addItemType(kStation);
    }
    if ((kindMask & kHiddenTargetBit) != 0) {
        addItemType(kHiddenTarget);
    }
    if ((kindMask & kFixedPointBit) != 0) {
        addItemType(kFixedPoint);
    }
    // The extended kinds are looked at when the mask is applied, not when the cursor was made.
    if (teskHasProperty(kExtendedPointsProperty)) {
        if ((kindMask & kUgtTargetPointBit) != 0) {
            addItemType(kUgtTargetPoint);
        }
        if ((kindMask & kUgtFixedPointBit) != 0) {
            addItemType(kUgtFixedPoint);
        }
    }
}

void PseIteratorC::reset()
{
    markCountUnknown();
    leaveRecord();
}

void PseIteratorC::setPointIdPattern(const char* pattern)
{
    reset();
    const std::size_t length = pattern != nullptr ? strnlen(pattern, kPatternMax) : 0;
    std::memset(pattern_, 0, sizeof pattern_);
    if (length == 0) {
        patternSet_ = 0;
        patternLength_ = 0;
        queryBuilder().clearTextId();
        return;
    }
    std::memcpy(pattern_, pattern, length);
    patternLength_ = static_cast<std::uint32_t>(length);
    patternSet_ = 1;
    queryBuilder().setTextId(pattern_);
}

void PseIteratorC::clearPointIdPattern()
{
    reset();
    std::memset(pattern_, 0, sizeof pattern_);
    patternSet_ = 0;
    patternLength_ = 0;
    queryBuilder().clearTextId();
}

bool PseIteratorC::searchInJob(const char* jobName, const char* pattern)
{
    reset();
    queryBuilder().setJobName(jobName);
    setPointIdPattern(pattern);
    return first(false);
}

bool PseIteratorC::searchAllJobs(const char* pattern)
{
    reset();
    queryBuilder().clearJobName();
    setPointIdPattern(pattern);
    return first(false);
}

bool PseIteratorC::restartInJob(const char* jobName, bool fromEnd)
{
    reset();
    queryBuilder().setJobName(jobName);
    return first(fromEnd);
}

void PseIteratorC::toFirst()
{
    const std::int32_t count = getNumOfEntries();
    // Bounded by the count: a cursor that lost its records stops instead of walking on.
    for (std::int32_t step = 0; count > 0 && getPosition() != 0 && !isFirst() && step < count; ++step) {
        next();
    }
}

void PseIteratorC::toLast()
{
    const std::int32_t count = getNumOfEntries();
    for (std::int32_t step = 0; count > 0 && getPosition() != 0 && !isLast() && step < count; ++step) {
        prev();
    }
}
