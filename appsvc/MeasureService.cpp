/*
 * Runs one distance measurement on the EDM and reduces its outcome to 1 for a usable distance or
 * 0. measureDistance checks the compensator, starts the measurement, waits for it and branches on
 * the result code; after a good result the range and sign checks run before the check tie slots
 * are shifted and the distance is counted. The steps read the distances from the system pool
 * instead of passing them on. Each path that halts the EDM needs a snapshot of status 168 from
 * before the halt.
 */
#include "appsvc/MeasureService.h"

#include <cmath>

#include "appsvc/CheckTieSlots.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr int kMeasureProgram = 14;
constexpr int kHaltProgram = 3;
constexpr long kWaitMs = 90000;
constexpr int kAborted = 8;
constexpr int kCompensatorOut = 1283;
constexpr int kSignalTooHigh = 1294;
constexpr int kRangeExceededCode = 50;
constexpr std::int16_t kBusyIndicatorId = 21;


// measureDistance writes 0.0 here first, so a 1.0 left by an earlier failure does not carry over.
void setErrorShown(double value)
{
    teskSetTempPoolData(tempEntry::edmErrorShown, nullptr, value, static_cast<SPL_UNIT>(3), 0, false);
}

// Status 168 survives a halt of the EDM, which clears it.
class OffsetFlagKeeperC {
public:
    // The status is read at construction, so the object must exist before the halt; restore can
    // set the status again but never clears it.
    OffsetFlagKeeperC() : wasSet_(readStatus(status::offsetActive, 0) == 1) {}
    void restore() const
    {
        if (wasSet_) {
            teskSetStatus(status::offsetActive, 1);
        }
    }

private:
    bool wasSet_;
};

void haltEdm() { teskMeasDist(kHaltProgram, true); }

// A limit pair "c1c2" is c1 x 100 + c2 x 10 metres for the characters "*" to "9"; otherwise no value.
double classLimit(const char* text, int pair)
{
    const int c1 = static_cast<unsigned char>(text[2 * pair]);
    const int c2 = static_cast<unsigned char>(text[2 * pair + 1]);
    if (c1 < 42 || c1 > 57 || c2 < 42 || c2 > 57) {
        return HUGE_VAL;
    }
    return (c1 - '0') * 100.0 + (c2 - '0') * 10.0;
}

// The first limit above the distance picks the counter. With the text "0525" the limits are 50 and
// 250 m: 120 m goes to the second counter, and 300 m to the third, because a missing pair counts
// as infinite. An unreadable text therefore puts every finite distance into the first counter.
void countDistanceClass()
{
    const short mode = readStatus(status::edmMode, 0);
    if (mode == 5 || mode == 9) {
        return;
    }
    char limits[61] = {};
    if (teskGetSysAscii(systemText::distanceClassLimits, limits) != 0) {
        limits[0] = '\0';
    }
    limits[sizeof limits - 1] = '\0';
    double display = 0.0;
    double distance = 0.0;
    if (teskGetSysValue(systemValue::slopeDistance, kRelationLastDistance, display, distance) != 0) {
        return;
    }
    unsigned short counter = systemValue::distanceClassCountersLast;
    bool ended = false;
    for (int pair = 0; pair < 6; ++pair) {
        // A NUL ends the text: the pairs after it are not read.
        if (ended || limits[2 * pair] == '\0' || limits[2 * pair + 1] == '\0') {
            ended = true;
        }
        const double limit = ended ? HUGE_VAL : classLimit(limits, pair);
        if (distance < limit) {
            counter = static_cast<unsigned short>(systemValue::distanceClassCounters + pair);
            break;
        }
    }
    incrementSysCounter(counter);
}
} // namespace

int rejectNegativeDistance()
{
    double display = 0.0;
    double horizontal = 0.0;
    double slope = 0.0;
    teskGetSysValue(systemValue::horizontalDistance, kRelationCurrent, display, horizontal);
    teskGetSysValue(systemValue::slopeDistance, kRelationCurrent, display, slope);
    if (!(horizontal < 0.0) && !(slope < 0.0)) {
        return 0;
    }
    const OffsetFlagKeeperC offset;
    haltEdm();
    offset.restore();
    setErrorShown(1.0);
    NegDistNotAllowedDlgC box;
    box.doModal();
    return 1;
}

int checkReflectorlessRange()
{
    const short reflectorlessClass = readStatus(status::reflectorlessRangeLimit, 0);
    double limit = 0.0;
    if (reflectorlessClass == 2) {
        limit = 30.0;
    } else if (reflectorlessClass == 3) {
        limit = 400.0;
    } else {
        return 0;
    }
    if (!isReflectorlessMode(readStatus(status::edmMode, 0))) {
        return 0;
    }
    double display = 0.0;
    double slope = 0.0;
    if (teskGetSysValue(systemValue::slopeDistance, kRelationCurrent, display, slope) != 0) {
        return 0;
    }
    // The limit itself still passes: with class 2, 30.0 m gives 0 and 30.1 m gives 3.
    return slope > limit ? 3 : 0;
}

int measureDistance(int applicationId)
{
    setErrorShown(0.0);
    // Shown while the service waits; ends on every way out.
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    const OffsetFlagKeeperC offset;
    if (checkCompensatorInRange(1) == 0) {
        setErrorShown(1.0);
        return 0;
    }
    // Only an abort ends the measurement here; after any other return code the result of the wait
    // decides.
    if (teskMeasDist(kMeasureProgram, false) == kAborted) {
        offset.restore();
        return 0;
    }
    const short result = teskWaitOnDist(kWaitMs);
    switch (result) {
    case 0:
        // An exceeded range only shows a message; the distance is still kept and counted.
        if (checkReflectorlessRange() == 3) {
            showEdmErrorMessage(kRangeExceededCode);
        }
        // This must come before the two calls below, so that a rejected distance reaches neither
        // the tie slots nor the counters.
        if (rejectNegativeDistance() == 1) {
            return 0;
        }
        shiftCheckTieSlots(applicationId);
        countDistanceClass();
        return 1;
    case kAborted:
        offset.restore();
        return 0;
    case kCompensatorOut:
        clearCheckTieSlots();
        offset.restore();
        showCompensatorOutOfRange();
        return 0;
    // The braces end the scope of box here; without them the jump to default would cross its
    // initialisation and not compile.
    case kSignalTooHigh: {
        setErrorShown(1.0);
        haltEdm();
        clearCheckTieSlots();
        offset.restore();
        ErrSignalHighDlgC box;
        box.doModal();
        return 0;
    }
    default:
        setErrorShown(1.0);
        haltEdm();
        clearCheckTieSlots();
        offset.restore();
        showEdmErrorMessage(result);
        return 0;
    }
}
