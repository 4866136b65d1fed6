/*
 * Answers a serial set-out request: the layout number picks a record kind, the kind decides which
 * values are read, and those are printed into a fixed-width line for the transfer protocol.
 * outputSetoutData runs the steps in order: measure, read, build, send. Measuring hands back only
 * success or failure; readValues then fetches the results from the system values, so it has to
 * come second. A failed step ends the chain before anything is sent.
 */
#include "serialio/SetoutOutput.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "serialio/TopconSetoutDlgC.h"
#include "serialio/TransferProtocol.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr int kLastLayout = 29;
constexpr double kOffsetLimit = 0.001;
constexpr long kDistanceTimeoutMs = 15000;
constexpr KLV_MEASURE_PRG kMeasureOnce = 14;
constexpr KLV_MEASURE_PRG kStopMeasuring = 3;
constexpr short kTrackingPrism = 5;
constexpr short kSinglePrism = 0;
constexpr short kTrackingReflectorless = 9;
constexpr short kSingleReflectorless = 7;
constexpr std::int16_t kBusyIndicatorId = 2;
constexpr short kDmsUnit = 2;
constexpr short kMetreUnit = 0;
// The angle record reads the angles once, the others as the distance left them.
constexpr VALUE_RELATION kAngleRecordAngles = 1;
constexpr VALUE_RELATION kDistanceRecordAngles = 2;
// Zero-terminated so that "%s" can append it to each record.
constexpr char kPlaceholders[] = {kChecksumPlaceholder, kChecksumPlaceholder, kChecksumPlaceholder, 0x03, 0};

// Empty until the first record goes out; a record that could not be built leaves the previous one
// here.
char lastRecord[kSetoutRecordChars + 1] = {};

bool isValue(double value) { return value != HUGE_VAL && std::isfinite(value); }

// Besides 0, the codes 1283 to 1285, 1288 and 1289 count as read, but the display value must still
// be a finite number.
bool readMeasured(unsigned short id, double& display)
{
    double value = 0.0;
    const short code = teskGetSysValue(id, kRelationLastDistance, display, value);
    const bool read = code == 0 || (code >= 1283 && code <= 1285) || code == 1288 || code == 1289;
    return read && isValue(display);
}

bool readAngle(unsigned short id, VALUE_RELATION relation, double& display)
{
    double value = 0.0;
    return getSysValueWithRetry(id, relation, value, display) == 0 && isValue(display);
}

// Stops at the first value that cannot be read, so after false the structure may be partly filled
// and must not be used.
bool readValues(int kind, SetoutValuesT& values)
{
    const VALUE_RELATION angles = kind == setout_record::kAngle ? kAngleRecordAngles : kDistanceRecordAngles;
    if (!readAngle(systemValue::horizontalAngle, angles, values.hz) ||
        !readAngle(systemValue::verticalAngle, angles, values.v)) {
        return false;
    }
    values.compensatorOn = readStatus(status::compensatorOn, 0) != 0;
    switch (kind) {
    case setout_record::kAngle: return true;
    case setout_record::kCoordinate:
        return readMeasured(systemValue::pointEast, values.east) && readMeasured(systemValue::pointNorth, values.north) &&
               readMeasured(systemValue::pointHeight, values.height);
    // Both distance kinds share this branch, so a slope record also needs the height difference,
    // though it does not print it.
    default:
        return readMeasured(systemValue::slopeDistance, values.slopeDistance) &&
               readMeasured(systemValue::horizontalDistance, values.horizontalDistance) &&
               readMeasured(systemValue::heightDifference, values.heightDifference) &&
               readMeasured(systemValue::constantEntry, values.constant) &&
               readMeasured(systemValue::prismConstant, values.prismConstant);
    }
}

bool measureFor(int layout, int kind)
{
    if (kind == setout_record::kAngle) {
        teskMeasAngle();
        return true;
    }
    const short mode = readStatus(status::edmMode, 0);
    const short wanted = getSetoutEdmMode(layout, mode);
    // The new mode stays set after the measurement; nothing here puts the old one back.
    if (wanted != mode) {
        teskSetStatus(status::edmMode, wanted);
    }
    return isSetoutTrackingLayout(layout) ? measureSetoutTracking() : measureSetoutDistance();
}
} // namespace

int getSetoutRecordKind(int layout)
{
    if (layout >= 1 && layout <= 4) {
        return setout_record::kAngle;
    }
    if (layout >= 5 && layout <= 9) {
        return setout_record::kSlopeDistance;
    }
    if (layout >= 10 && layout <= 14) {
        return setout_record::kHorizontal;
    }
    if (layout >= 15 && layout <= kLastLayout) {
        return setout_record::kCoordinate;
    }
    return setout_record::kNone;
}

bool isSetoutTrackingLayout(int layout)
{
    return layout == 5 || layout == 10 || layout == 15 || layout == 20 || layout == 25;
}

// Stays with the kind of target in use. In a single layout such as 12, a reflectorless mode other
// than 6 or 7 becomes 7, and a prism mode other than 0, 1 or 10 becomes 0. In a tracking layout
// such as 10 the results are 9 and 5.
short getSetoutEdmMode(int layout, short currentMode)
{
    const bool tracking = isSetoutTrackingLayout(layout);
    if (isReflectorlessMode(currentMode)) {
        if (tracking) {
            return kTrackingReflectorless;
        }
        return currentMode == 6 || currentMode == 7 ? currentMode : kSingleReflectorless;
    }
    if (tracking) {
        return kTrackingPrism;
    }
    return currentMode == 0 || currentMode == 1 || currentMode == 10 ? currentMode : kSinglePrism;
}

// Both limits are exclusive: 0.001 counts as no offset, 0.0011 and -0.0011 are applied.
bool isSetoutOffsetApplied(double offset)
{
    // The no-value double stands for no offset at all.
    return offset != HUGE_VAL && (offset > kOffsetLimit || offset < -kOffsetLimit);
}

bool buildSetoutRecord(int kind, const SetoutValuesT& values, double offset, char* record, std::size_t size)
{
    if (record == nullptr || size == 0) {
        return false;
    }
    record[0] = '\0';
    const double applied = isSetoutOffsetApplied(offset) ? offset : 0.0;
    // Moves DDD.MMSS to the whole number DDDMMSS: 123.4530 becomes 1234530, which "%+08.0f" prints
    // as +1234530.
    const double hz = values.hz * 10000.0;
    const double v = values.v * 10000.0;
    const char compensator = values.compensatorOn ? 't' : '*';
    const std::size_t room = size < kSetoutRecordChars + 1 ? size : kSetoutRecordChars + 1;
    // Stays -1 for a kind without a record, which the length check below then refuses.
    int length = -1;
    switch (kind) {
    case setout_record::kAngle:
        length = std::snprintf(record, room, "<%07.0f%+08.0f+****d%s", v, hz, kPlaceholders);
        break;
    case setout_record::kSlopeDistance:
    case setout_record::kHorizontal: {
        // Metres to millimetres after the offset: 12.345 with an offset of 10 gives 2345, printed
        // as +00002345. The slope distance is sent without the offset.
        const double horizontal = (values.horizontalDistance - applied) * 1000.0;
        const bool slope = kind == setout_record::kSlopeDistance;
        const double first = slope ? values.slopeDistance * 1000.0 : horizontal;
        const double second = slope ? horizontal : values.heightDifference * 1000.0;
        length = std::snprintf(record, room, "%c%+09.0fm%07.0f%+08.0fd%+09.0f%c**%+03.0f%+03.0f%s", slope ? '?' : 'R',
                               first, v, hz, second, compensator, values.constant, values.prismConstant * 1000.0,
                               kPlaceholders);
        break;
    }
    case setout_record::kCoordinate:
        length = std::snprintf(record, room, "U%+09.0f%+09.0f%+09.0fm%07.0fd%s", values.north * 1000.0,
                               values.east * 1000.0, values.height * 1000.0, hz, kPlaceholders);
        break;
    default: break;
    }
    // A record cut short would reach the controller as a wrong value.
    if (length < 0 || static_cast<std::size_t>(length) >= room) {
        record[0] = '\0';
        return false;
    }
    return true;
}

const char* getLastSetoutRecord() { return lastRecord; }

// The result only tells whether the layout is known. A failed measurement or an unreadable value
// also returns true, with nothing sent.
bool outputSetoutData(bool send, double offset)
{
    const int layout = readStatus(status::setOutLayout, 0);
    const int kind = getSetoutRecordKind(layout);
    if (kind == setout_record::kNone) {
        return false;
    }
    if (!measureFor(layout, kind) || !send) {
        return true;
    }
    SetoutValuesT values;
    char record[kSetoutRecordChars + 1] = {};
    if (!readValues(kind, values) || !buildSetoutRecord(kind, values, offset, record, sizeof record)) {
        return true;
    }
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s", record);
    // Chosen for this one line and reset right after, so that later replies do not go out under
    // it.
    selectEtxChecksumProtocol();
    sendTransferLine();
    resetTransferProtocol();
    // Copied from the transfer line after sending, because the local record still has placeholders
    // where the checksum digits belong.
    std::snprintf(lastRecord, sizeof lastRecord, "%s", getTransferLine());
    return true;
}

bool enforceSetoutUnits()
{
    teskSetStatus(status::angleUnit, kDmsUnit);
    teskSetStatus(status::distanceUnit, kMetreUnit);
    // Judged by reading back, not by the result codes of the two calls; the fallback -1 matches
    // neither unit.
    if (readStatus(status::angleUnit, -1) == kDmsUnit && readStatus(status::distanceUnit, -1) == kMetreUnit) {
        return true;
    }
    TopconSetoutUnitsFailDlgC box;
    box.doModal();
    return false;
}

bool measureSetoutDistance()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    // Noted before measuring, because the failure path below sets the status to 1 again if it was
    // 1 here. After a success it is left alone.
    const short savedOffset = readStatus(status::offsetActive, 0);
    if (checkCompensatorInRange(0) == 1) {
        teskMeasDist(kMeasureOnce, false);
        if (teskWaitOnDist(kDistanceTimeoutMs) == 0) {
            return true;
        }
    }
    teskMeasDist(kStopMeasuring, true);
    if (savedOffset == 1) {
        teskSetStatus(status::offsetActive, 1);
    }
    return false;
}

// A running measurement is used as it is. Success means that a slope distance can be read; the
// number itself is dropped, as readValues fetches it again.
bool measureSetoutTracking()
{
    if (readStatus(status::measurementState, 0) == 0 && !measureSetoutDistance()) {
        return false;
    }
    double slope = 0.0;
    return readMeasured(systemValue::slopeDistance, slope);
}
