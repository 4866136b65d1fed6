/*
 * Keeps the values of a stake-out along one road element and does the plain work around them:
 * clearing, reading from the instrument, deriving and storing. The read methods copy system values
 * into members and mark what cannot be read as missing. The length, chainage and id methods build
 * on those members, so a missing input gives a missing or empty result and never a wrong number.
 * formatStakeChainage has to run before buildDesignPointId, which takes its text. The store
 * methods pass through recordsGoToJob first and end in storeRecord, which fills the common fields
 * and reports a refused record.
 */
#include "programs/road/RoadStoDataC.h"

#include <cstdio>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSR2dStakeRecords.h"
#include "programs/road/RoadValues.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

using road::areValues;
using road::isValue;
using road::kNoValue;

namespace {
// The language texts of the turning direction in the curve and spiral records.
constexpr int kRightTurnText = 182;
constexpr int kLeftTurnText = 183;
// The limit itself does not count as an element: the comparisons ask for more than this length.
constexpr double kShortestElement = 0.01;
// A chord up to this many thousandths of a radius beyond the diameter is taken as the diameter.
constexpr double kChordClampLow = 0.99999;
constexpr double kChordClampHigh = 1.00001;
// Sixteen characters and the terminating zero. The text parameters of buildDesignPointId and
// directionTextOf are declared with the same 17, so the sizes have to change together.
constexpr std::size_t kRecordTextSize = 17;
// A point this little before the start still lies on the element.
constexpr double kRangeTolerance = 1e-12;
constexpr int kSysTextSize = 64;

// One value of the system pool; no value when it cannot be read.
double readValue(unsigned short id, VALUE_RELATION relation)
{
    double display = kNoValue;
    double value = kNoValue;
    // The call fills two results, of which display is dropped. A failed call answers no value
    // whatever it left in the variables.
    return teskGetSysValue(id, relation, display, value) == 0 ? road::valueOrNone(value) : kNoValue;
}

double readValueWithRetry(unsigned short id, VALUE_RELATION relation)
{
    double display = kNoValue;
    double value = kNoValue;
    // This call takes value before display, the other way round from teskGetSysValue. Both are
    // doubles, so a mix-up would compile unnoticed.
    return getSysValueWithRetry(id, relation, value, display) == 0 ? road::valueOrNone(value) : kNoValue;
}

// 8-bit text of at most 16 characters; false when the text is longer or not 8-bit.
bool toRecordText(const UIStringC& text, char (&out)[kRecordTextSize])
{
    out[0] = '\0';
    // The length is compared before converting, so 16 characters still fit with their terminator
    // and 17 are refused, not cut. Emptying the buffer again keeps a half converted text from
    // reaching a record.
    if (text.getLength() >= kRecordTextSize || !text.toAscii(out, sizeof out)) {
        out[0] = '\0';
        return false;
    }
    return true;
}

bool readJobName(char (&job)[kRecordTextSize])
{
    char text[kSysTextSize] = {};
    if (teskGetSysAscii(systemText::currentJob, text) != 0) {
        job[0] = '\0';
        return false;
    }
    // The last byte is forced to zero so that the formatting below cannot read past the buffer.
    // The precision of 16 then cuts a longer job name to what the record field holds.
    text[kSysTextSize - 1] = '\0';
    std::snprintf(job, sizeof job, "%.16s", text);
    return true;
}
} // namespace

RoadStoDataC::RoadStoDataC()
{
    clearValues();
}

// Used by the constructor and by reset. The double members have no initialisers in the class, so a
// new one has to be added to one of the two lists here or it starts undefined.
void RoadStoDataC::clearValues()
{
    direction = 0;
    spiralType = 0;
    for (UIStringC* text : {&startId, &endId, &currentId, &stakePointId, &directionText, &chainageText, &turnLabel,
                            &distanceLabel, &heightLabel, &acrossLabel, &alongLabel, &stationId}) {
        *text = UIStringC();
    }
    for (double* value : {&elementLength,
                          &currentChainage,
                          &currentOffset,
                          &currentAlong,
                          &currentHeight,
                          &stakeChainage,
                          &spiralParameter,
                          &alongDifference,
                          &acrossDifference,
                          &startEast,
                          &startNorth,
                          &startHeight,
                          &endEast,
                          &endNorth,
                          &endHeight,
                          &pointEast,
                          &pointNorth,
                          &pointHeight,
                          &designEast,
                          &designNorth,
                          &measuredRecordValue,
                          &targetHeight,
                          &stationDistance,
                          &turnAngle,
                          &distanceDifference,
                          &heightDifference,
                          &hzAngle,
                          &hzAngle23,
                          &bearingToStake,
                          &vAngle,
                          &vAngle23,
                          &horizontalDistance,
                          &horizontalDistance23,
                          &horizontalDistance23Copy,
                          &reducedDistance,
                          &stakeDistance,
                          &slopeDistance23,
                          &slopeDistance23Copy,
                          &slopeDistance,
                          &heightDiff,
                          &heightDiff23,
                          &heightDiff23Copy,
                          &stationEast,
                          &stationNorth,
                          &stationHeight,
                          &designHeightCopy,
                          &measuredEast,
                          &measuredNorth,
                          &measuredHeight,
                          &scalePpmA,
                          &scalePpmB,
                          &shownDistance}) {
        *value = kNoValue;
    }
    // These begin at zero, not at no value, so chainage sums work before anything is entered. A
    // zero offset, radius or interval is then treated as not given by the methods that need one.
    for (double* value :
         {&startChainage, &stakeStartChainage, &designHeight, &leftOffset, &rightOffset, &chainageInterval, &radius}) {
        *value = 0.0;
    }
    stakeIndex = 0;
    faceFlag = 1;
    showStakeDistance = 0;
    keepChainageFlag = 0;
    outOfRangeDialogFlag = 1;
    pointRole = kNoRole;
    elementType = kLine;
    side = kCentreLine;
}

void RoadStoDataC::reset()
{
    clearValues();
    // One free id is fetched and shared by all four names; none of them is counted up here.
    getNextFreePointId(startId, 0, false);
    endId = startId;
    currentId = startId;
    stakePointId = startId;
    outOfRangeDialogFlag = 1;
}

int RoadStoDataC::readPointFromInstrument(int role)
{
    double* east = nullptr;
    double* north = nullptr;
    double* height = nullptr;
    // The role only selects the three destinations, so one set of reads serves all points. An
    // unknown role returns before anything is written.
    switch (role) {
    case kStartPoint:
        east = &startEast;
        north = &startNorth;
        height = &startHeight;
        break;
    case kEndPoint:
        east = &endEast;
        north = &endNorth;
        height = &endHeight;
        break;
    case kCurrentPoint:
        east = &pointEast;
        north = &pointNorth;
        height = &pointHeight;
        break;
    default: return 0;
    }
    *east = readValue(systemValue::pointEast, kRelationCurrent);
    *north = readValue(systemValue::pointNorth, kRelationCurrent);
    *height = readValue(systemValue::pointHeight, kRelationCurrent);
    // The members are overwritten even when a read fails, so after an answer of 0 the former point
    // is gone and may be partly missing.
    return areValues({*east, *north, *height}) ? 1 : 0;
}

int RoadStoDataC::readStation()
{
    char text[kSysTextSize] = {};
    if (teskGetSysAscii(systemText::stationPointId, text) == 0) {
        text[kSysTextSize - 1] = '\0';
        stationId = UIStringC(text);
    } else {
        // An unreadable id is emptied so that the id of an earlier station does not stay beside
        // new coordinates.
        stationId = UIStringC();
    }
    stationEast = readValueWithRetry(systemValue::stationEast, kRelationCurrent);
    stationNorth = readValueWithRetry(systemValue::stationNorth, kRelationCurrent);
    stationHeight = readValueWithRetry(systemValue::stationHeight, kRelationCurrent);
    return 1;
}

int RoadStoDataC::readMeasurement()
{
    // The current values are read with retry, those of the last distance without. Every member is
    // assigned before the check at the end, so one failed read does not leave older values in the
    // others.
    hzAngle = readValueWithRetry(systemValue::horizontalAngle, kRelationCurrent);
    hzAngle23 = readValue(systemValue::horizontalAngle, kRelationLastDistance);
    vAngle = readValueWithRetry(systemValue::verticalAngle, kRelationCurrent);
    vAngle23 = readValue(systemValue::verticalAngle, kRelationLastDistance);
    slopeDistance23 = readValue(systemValue::slopeDistance, kRelationLastDistance);
    slopeDistance23Copy = slopeDistance23;
    slopeDistance = readValueWithRetry(systemValue::slopeDistance, kRelationCurrent);
    horizontalDistance = readValueWithRetry(systemValue::horizontalDistance, kRelationCurrent);
    horizontalDistance23 = readValue(systemValue::horizontalDistance, kRelationLastDistance);
    horizontalDistance23Copy = horizontalDistance23;
    heightDiff = readValueWithRetry(systemValue::heightDifference, kRelationCurrent);
    heightDiff23 = readValue(systemValue::heightDifference, kRelationLastDistance);
    heightDiff23Copy = heightDiff23;
    measuredEast = readValueWithRetry(systemValue::pointEast, kRelationCurrent);
    measuredNorth = readValueWithRetry(systemValue::pointNorth, kRelationCurrent);
    measuredHeight = readValueWithRetry(systemValue::pointHeight, kRelationCurrent);
    return areValues({hzAngle, hzAngle23, vAngle, vAngle23, slopeDistance23, slopeDistance, horizontalDistance,
                      horizontalDistance23, heightDiff, heightDiff23, measuredEast, measuredNorth, measuredHeight})
               ? 1
               : 0;
}

double RoadStoDataC::computeElementLength()
{
    // The length of a spiral is an entered value that the end points alone do not give, so it is
    // handed back untouched and may be missing.
    if (elementType != kLine && elementType != kCurve) {
        return elementLength;
    }
    if (!areValues({startEast, startNorth, endEast, endNorth})) {
        elementLength = kNoValue;
        return elementLength;
    }
    const double chord = planDistance(startEast, startNorth, endEast, endNorth);
    if (elementType == kLine) {
        elementLength = chord;
        return elementLength;
    }
    // The radius is zero after a reset. Testing it here keeps the division below from running with
    // zero and makes the length missing until a radius is entered.
    if (!isValue(radius) || radius <= 0.0) {
        elementLength = kNoValue;
        return elementLength;
    }
    // This is the sine of half the angle at the centre. A chord of 100 at radius 100 gives 0.5,
    // its arc sine is pi/6, and the arc becomes 2 * pi/6 * 100 = 104.720.
    double x = chord / radius * 0.5;
    // Slightly inexact end points can put the chord just past the diameter, where asin has no
    // result. At radius 100 a chord of 200.001 gives 1.000005, is taken as 1 and yields the half
    // circle of 314.159.
    if (x > kChordClampLow && x < kChordClampHigh) {
        x = 1.0;
    } else if (x > -kChordClampHigh && x < -kChordClampLow) {
        x = -1.0;
    }
    // A chord of 201 at radius 100 gives 1.005: no circle of that radius passes through both ends,
    // so the length is missing. As asin ends at a quarter turn, the arc found is never longer than
    // the half circle.
    elementLength = x > kChordClampHigh || x < -kChordClampHigh ? kNoValue : 2.0 * std::asin(x) * radius;
    return elementLength;
}

bool RoadStoDataC::isElementValid()
{
    switch (elementType) {
    case kLine: {
        // For a line this check also refreshes elementLength. A curve or spiral is judged by the
        // distance of its end points alone and keeps the length it has.
        const double length = computeElementLength();
        return isValue(length) && length > kShortestElement;
    }
    case kCurve:
    case kSpiral:
        return areValues({startEast, startNorth, endEast, endNorth}) &&
               planDistance(startEast, startNorth, endEast, endNorth) > kShortestElement;
    default: return false;
    }
}

void RoadStoDataC::formatStakeChainage()
{
    if (!areValues({chainageInterval, stakeStartChainage})) {
        stakeChainage = kNoValue;
        chainageText = UIStringC();
        return;
    }
    // With a first stake chainage of 1010, an interval of 20 and index 3 this gives 1070 and the
    // text "1070.000". The number and its text are set or cleared together, so a filled text means
    // a usable chainage.
    stakeChainage = static_cast<double>(stakeIndex) * chainageInterval + stakeStartChainage;
    if (!isValue(stakeChainage) || chainageText.format("%.3f", stakeChainage) < 0) {
        stakeChainage = kNoValue;
        chainageText = UIStringC();
    }
}

bool RoadStoDataC::isCurrentPointOutsideElement() const
{
    // An unknown position counts as inside, so a caller that wants to tell the two apart has to
    // test currentChainage itself.
    if (!areValues({currentChainage, startChainage, elementLength})) {
        return false;
    }
    return currentChainage - startChainage < -kRangeTolerance || currentChainage > startChainage + elementLength;
}

std::uint32_t RoadStoDataC::countChainageSteps() const
{
    if (!areValues({elementLength, stakeStartChainage, startChainage, chainageInterval}) || chainageInterval <= 0.0) {
        return 0;
    }
    // The distance from the first stake to the element's end, in intervals. Start 1000, length 95,
    // first stake 1010 and interval 20 give 85 / 20 = 4.25, so 4 steps: index 4 lies at 1090, and
    // 1110 would pass the end at 1095.
    const double quotient = (elementLength - stakeStartChainage + startChainage) / chainageInterval;
    if (!isValue(quotient) || quotient < 0.0) {
        return 0;
    }
    // The limit is applied while the number is still a double, because converting one too large
    // for the integer type is undefined.
    return quotient >= kMaxChainageSteps ? kMaxChainageSteps : static_cast<std::uint32_t>(quotient);
}

bool RoadStoDataC::buildDesignPointId(std::int32_t stakeSide, char (&id)[17]) const
{
    id[0] = '\0';
    char chainage[kRecordTextSize] = {};
    if (chainageText.isEmpty() || !toRecordText(chainageText, chainage)) {
        return false;
    }
    const bool offsetSide = stakeSide == kLeftSide || stakeSide == kRightSide;
    // Whatever is neither left nor right is named like the centre line, by the chainage alone.
    if (!offsetSide) {
        std::snprintf(id, sizeof id, "%s", chainage);
        return true;
    }
    const double offset = stakeSide == kLeftSide ? leftOffset : rightOffset;
    if (!isValue(offset)) {
        return false;
    }
    const char mark = stakeSide == kLeftSide ? 'L' : 'R';
    // A long chainage gives up offset decimals rather than the end of the id.
    for (int decimals = 3; decimals >= 0; --decimals) {
        char composed[64] = {};
        const int length = std::snprintf(composed, sizeof composed, "%s+%c%.*f", chainage, mark, decimals, offset);
        // The text is composed in a larger buffer to learn its full length. "12345.678" with a
        // left offset of 12.5 gives "12345.678+L12.500", 17 characters and one too many, so the
        // next round delivers "12345.678+L12.50".
        if (length > 0 && static_cast<std::size_t>(length) < sizeof id) {
            std::snprintf(id, sizeof id, "%s", composed);
            return true;
        }
    }
    return false;
}

bool RoadStoDataC::recordsGoToJob() const
{
    short target = 0;
    // A status that cannot be read counts as the job, so a record is not dropped silently.
    return teskGetStatus(status::recordTarget, target) != 0 || target == 0;
}

// Callers set the values particular to their record type first, since the record is written in
// here. The message box has already been shown when this answers 0, so callers only pass the
// result on.
template <class Record> int RoadStoDataC::storeRecord(Record& record)
{
    char job[kRecordTextSize] = {};
    readJobName(job);
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(kProgramId);
    record.setApplicationSubId(0);
    record.setFlag(false);
    record.setJobName(job);
    if (!record.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return 0;
    }
    return 1;
}

bool RoadStoDataC::directionTextOf(char (&text)[17])
{
    // Loading goes into the member, so storing a curve or spiral record also refreshes
    // directionText. Any direction other than 0 reads as a right turn.
    directionText.loadText(direction != 0 ? kRightTurnText : kLeftTurnText);
    return toRecordText(directionText, text);
}

int RoadStoDataC::storeChainageRecord()
{
    // This test comes before the ids are converted, so an unsuitable id raises the box only when a
    // record is really to be written.
    if (!recordsGoToJob()) {
        return 1;
    }
    char start[kRecordTextSize] = {};
    char end[kRecordTextSize] = {};
    if (!toRecordText(startId, start) || !toRecordText(endId, end)) {
        ErrPtnInvDlgC box;
        box.doModal();
        return 0;
    }
    FSR2dChainEnterC record;
    record.setStartChainage(startChainage);
    record.setPointId1(start);
    record.setPointId2(end);
    return storeRecord(record);
}

int RoadStoDataC::storeMeasuredRecord()
{
    if (!recordsGoToJob()) {
        return 1;
    }
    char id[kRecordTextSize] = {};
    if (!toRecordText(currentId, id)) {
        ErrPtnInvDlgC box;
        box.doModal();
        return 0;
    }
    FSR2dMerEnterC record;
    record.setPointId(id);
    record.setValue1(measuredRecordValue);
    record.setValue2(currentChainage);
    record.setValue3(currentOffset);
    record.setValue4(currentAlong);
    record.setValue5(currentHeight);
    return storeRecord(record);
}

int RoadStoDataC::storeStakeRecord()
{
    if (!recordsGoToJob()) {
        return 1;
    }
    FSR2dStakeEnterC record;
    record.setValue1(stakeStartChainage);
    record.setValue2(leftOffset);
    record.setValue3(rightOffset);
    record.setValue4(chainageInterval);
    record.setValue5(designHeight);
    return storeRecord(record);
}

int RoadStoDataC::storeCurveRecord()
{
    if (!recordsGoToJob()) {
        return 1;
    }
    char text[kRecordTextSize] = {};
    directionTextOf(text);
    FSR2dCurveEnterC record;
    record.setRadius(radius);
    record.setDirectionText(text);
    return storeRecord(record);
}

int RoadStoDataC::storeSpiralRecord()
{
    if (!recordsGoToJob()) {
        return 1;
    }
    char text[kRecordTextSize] = {};
    directionTextOf(text);
    FSR2dSpiralEnterC record;
    record.setValue1(radius);
    record.setValue2(spiralParameter);
    // The length goes into the record because it is an input of the spiral, while a curve's length
    // follows from its end points and radius.
    record.setValue3(elementLength);
    record.setDirectionText(text);
    return storeRecord(record);
}
