/*
 * Keeps the points, the station and the arc radius of a reference line or arc session in one
 * shared instance, and links them with the job's records. Points enter a slot from a record or
 * from typed values, are checked for spacing and, when stored, also move the running point id on.
 * Line values of a selected point come from the shared geometry state, so the line has to be
 * defined there first. The static helpers construct circle centres in plan, and a missing
 * coordinate is the no-value double here as well.
 */
#include "programs/stakeout/RefLineModelC.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "jobdb/FSItemC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSRefLineRecords.h"
#include "platform/Angles.h"
#include "programs/measure/AreaMessageBoxes.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {

constexpr double kNoValue = HUGE_VAL;
constexpr double kMinimumSpacingM = 0.01;
// Applied to the distance of one end from the mean radius, which is half the difference between
// the two distances.
constexpr double kRadiusAgreementM = 0.002;
constexpr std::int16_t kBusyIndicatorId = 21;
// The job's newest records first, of these two types only.
constexpr int kGivenPointType = FSRefLineGivenPointC::kItemType;
constexpr int kShiftType = FSRefLineShiftC::kItemType;
// The text of the distribution choice that a new model starts with.
constexpr int kRemainderAtEndTextId = 174;

// Created by the first getInstance. References obtained from it end with releaseInstance, and the
// next getInstance starts with a new model.
std::unique_ptr<RefLineModelC> instance;

double planDistance(const RLICoordPointC& a, const RLICoordPointC& b)
{
    const double dE = b.getEast() - a.getEast();
    const double dN = b.getNorth() - a.getNorth();
    return std::sqrt(dE * dE + dN * dN);
}

// The distance in space; a missing height is left out. Infinite without a position.
double spacing(const RLICoordPointC& a, const RLICoordPointC& b)
{
    if (!a.hasPosition() || !b.hasPosition()) {
        return kNoValue;
    }
    const double plan = planDistance(a, b);
    // With 3 m and 4 m in plan and 12 m in height the result is 13; if either height is missing it
    // is 5.
    if (!a.hasHeight() || !b.hasHeight()) {
        return plan;
    }
    const double dH = b.getHeight() - a.getHeight();
    return std::sqrt(plan * plan + dH * dH);
}

// At most 16 characters of the text as 8-bit text; false when it is no 8-bit text.
bool toIdText(const UIStringC& text, char (&out)[kPointIdBufferSize])
{
    UIStringC cut = text;
    if (cut.getLength() > kPointIdMaxLength) {
        cut.extract(0, kPointIdMaxLength);
    }
    // On failure the buffer holds an empty text. The callers below do not look at the return value
    // and go on with that text.
    if (!cut.toAscii(out, sizeof out)) {
        out[0] = '\0';
        return false;
    }
    return true;
}

void readCurrentJobName(char (&name)[RefLineModelC::kJobNameSize])
{
    char text[61] = {};
    // A failed read ends as an empty job name, not as an error.
    if (teskGetSysAscii(systemText::currentJob, text) != 0) {
        text[0] = '\0';
    }
    // Ends the text even if the call filled the whole buffer, since the copy below relies on a
    // terminator.
    text[sizeof text - 1] = '\0';
    // Job names of records are 16 characters.
    std::snprintf(name, sizeof name, "%.16s", text);
}

// The successor of the id, made unique in the job without messages; stored as the running id when asked.
void freeSuccessor(char (&id)[kPointIdBufferSize], bool store)
{
    // The increment comes first, so the given id itself is not handed out again. Both calls work
    // in place, and the caller finds the new id in its own buffer.
    incrementPointIdText(id, false);
    checkDoublePointIdText(id, 0, false, false);
    if (store) {
        setPointIdText(id, 0);
    }
}

} // namespace

RefLineModelC& RefLineModelC::getInstance()
{
    if (instance == nullptr) {
        instance = std::make_unique<RefLineModelC>();
    }
    return *instance;
}

void RefLineModelC::releaseInstance() { instance.reset(); }

bool RefLineModelC::hasInstance() { return instance != nullptr; }

RefLineModelC::RefLineModelC() : distributionText(kRemainderAtEndTextId) {}

// The points, the radius and the other values stay as they were; of the coordinates only the
// station is cleared.
void RefLineModelC::beginSession()
{
    readCurrentJobName(jobName);
    station.reset();
}

// Fills a slot from a job record. The slot is emptied before the attempt, so a declined, invalid
// or unreadable record leaves it empty rather than with its former point.
bool RefLineModelC::loadPointFromRecord(int index, const FSRecordKeyT& key, bool use)
{
    if (!isSlot(index)) {
        return false;
    }
    RLICoordPointC& slot = points[index];
    slot.reset();
    if (use && key.isValid()) {
        char id[kPointIdBufferSize] = {};
        char code[kPointIdBufferSize] = {};
        double east = kNoValue;
        double north = kNoValue;
        double height = kNoValue;
        if (getPointDataFromRecord(key, id, &east, &north, &height, nullptr, code, nullptr, false) != 0) {
            slot.setPointId(id);
            slot.setCode(code);
            slot.setPosition(east, north, height);
        }
    }
    if (!slot.hasPosition()) {
        // Also removes the id and code of a record that was read but has no coordinates.
        slot.reset();
        return false;
    }
    ArePointSelectedDlgC box;
    box.doModal();
    return true;
}

// The running id moves on before the record is written and stays there if storing fails. The
// result tells about the record alone.
bool RefLineModelC::storePoint(int index)
{
    if (!isSlot(index)) {
        return false;
    }
    const RLICoordPointC& slot = points[index];
    advancePointId(UIStringC(slot.getPointId()));
    FSRefLineGivenPointC record;
    stampRecord(record);
    record.setPointId(slot.getPointId());
    record.setEast(slot.getEast());
    record.setNorth(slot.getNorth());
    record.setHeight(slot.getHeight());
    record.setPointIndex(index);
    return record.store();
}

// For a point entered by value. The slot is filled before storing, so it holds the new point even
// when false is returned.
bool RefLineModelC::setPointAndStore(int index, const UIStringC& pointId, double east, double north, double height)
{
    if (!isSlot(index)) {
        return false;
    }
    RLICoordPointC& slot = points[index];
    slot.setPointId(pointId);
    // The code belonged to the point that was in the slot before.
    slot.setCode("");
    slot.setPosition(east, north, height);
    return storePoint(index);
}

// Walks the job's records backwards from the newest to find the base point of the last defined
// line. Whenever it returns false, the slot is unchanged.
bool RefLineModelC::restoreBasePointFromJob(int index)
{
    if (builder != 0 || (index != kBasePoint1 && index != kBasePoint2)) {
        return false;
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    char job[kJobNameSize] = {};
    readCurrentJobName(job);
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(kGivenPointType);
    cursor.addItemType(kShiftType);
    cursor.setFlagFilter(1);
    cursor.setWrapAround(false);
    // The search depends on this order: the loop below treats each further record as older than
    // the one before.
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, false);
    if (!cursor.firstInJob(job, false)) {
        return false;
    }
    // The stored records do not keep a point's index, so it follows from their order. Nothing is
    // stored between the acceptance of base point 2 and the line definition, so the newest point
    // older than the newest definition is base point 2. Older than it and up to base point 1 there
    // are only base points 2 that were refused for lying within 0.01 m of base point 1: base point 1
    // is the oldest of the points that follow base point 2 each within 0.01 m of the one before.
    bool definitionPassed = false;
    int pointsTaken = 0;
    RLICoordPointC found;
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i, cursor.next()) {
        const FSRecordKeyT key = cursor.getKey();
        if (FSItemC::getItemTypeOfKey(key) == kShiftType) {
            // A definition met after a point has been taken belongs to an earlier line, and so do
            // the points behind it. Definitions that follow each other without a point between
            // them are simply passed.
            if (pointsTaken > 0) {
                break;
            }
            definitionPassed = true;
            continue;
        }
        FSRefLineGivenPointC record;
        // Points newer than the newest definition belong to a line that was not defined yet, so
        // they are skipped.
        if (!definitionPassed || !record.load(key)) {
            continue;
        }
        RLICoordPointC point(record.getEast(), record.getNorth());
        point.setHeight(record.getHeight());
        point.setPointId(record.getPointId());
        // Newest first, with points at East 50, 0.004, 0 and 80 on one North: 50 is base point 2,
        // 0.004 is taken untested, 0 lies 4 mm from it and replaces it, and 80 is too far away and
        // ends the search. Base point 1 is the one at 0. A point without a position counts as
        // infinitely far.
        if (pointsTaken >= 2 && spacing(found, point) >= kMinimumSpacingM) {
            break;
        }
        // For base point 2 the first point is kept; for base point 1 each accepted point replaces
        // the newer one, which leaves the oldest.
        if (pointsTaken == 0 || index == kBasePoint1) {
            found = point;
        }
        ++pointsTaken;
        if (index == kBasePoint2) {
            break;
        }
    }
    // Base point 1 needs a second point, because the first one taken is base point 2.
    if (index == kBasePoint1 ? pointsTaken < 2 : pointsTaken < 1) {
        return false;
    }
    // The code is left as it was.
    RLICoordPointC& slot = points[index];
    slot.setPointId(found.getPointId());
    slot.setPosition(found.getEast(), found.getNorth(), found.getHeight());
    return true;
}

// Computes offset, distance along and height difference of a stored point against the line in the
// geometry state. defineRefLine must have been called with the same base points, as they are
// passed in again here.
bool RefLineModelC::computeLineResultsOfPoint(const FSRecordKeyT& key, bool use)
{
    // Cleared first, so that a declined or unreadable point does not keep the values of the
    // previous one.
    stakeAlong = stakeOffset = stakeHeightDifference = kNoValue;
    double east = kNoValue;
    double north = kNoValue;
    double height = kNoValue;
    if (!use || !key.isValid() ||
        getPointDataFromRecord(key, nullptr, &east, &north, &height, nullptr, nullptr, nullptr, false) == 0) {
        return false;
    }
    ArePointSelectedDlgC box;
    box.doModal();
    computeRefLineOffsets(points[kBasePoint1], east, north);
    // Follows the offsets because the inclined height mode uses the distance along they leave.
    computeRefLinePointOffsets(points[kBasePoint1], points[kBasePoint2], height);
    stakeOffset = getRefLineResult1();
    stakeAlong = getRefLineResult2();
    stakeHeightDifference = getRefLineResult3();
    const bool bothLineValues = stakeOffset != kNoValue && stakeAlong != kNoValue;
    const bool noLineValue = stakeOffset == kNoValue && stakeAlong == kNoValue;
    // A point with a height but no position is accepted too, when the height mode compares with a
    // base point and so needs no distance along.
    return bothLineValues || (noLineValue && stakeHeightDifference != kNoValue);
}

bool RefLineModelC::basePointsDistinct() const
{
    if (!points[kBasePoint1].hasPosition() || !points[kBasePoint2].hasPosition()) {
        return false;
    }
    // In plan: points one above the other give a line without a direction, however far apart in height.
    return planDistance(points[kBasePoint1], points[kBasePoint2]) >= kMinimumSpacingM;
}

// A distance of exactly 0.01 m is refused here, while basePointsDistinct accepts it.
bool RefLineModelC::pointsApart(int i, int j) const
{
    if (!isSlot(i) || !isSlot(j) || !points[i].hasPosition() || !points[j].hasPosition()) {
        return false;
    }
    return planDistance(points[i], points[j]) > kMinimumSpacingM;
}

// The third pair is needed as well: points at 0, 5 and 0.005 m on one line pass the first two
// tests, yet the outer ones nearly coincide.
bool RefLineModelC::threePointsApart(int i, int j, int k) const
{
    return pointsApart(i, j) && pointsApart(j, k) && pointsApart(i, k);
}

// Takes the mean of the two distances from the centre and reports whether they agree. The mean is
// stored even when they do not; with a position missing the radius is left alone.
bool RefLineModelC::computeArcRadiusFromPoints()
{
    const RLICoordPointC& centre = points[kCentre];
    if (!centre.hasPosition() || !points[kStartPoint].hasPosition() || !points[kEndPoint].hasPosition()) {
        return false;
    }
    const double toStart = planDistance(centre, points[kStartPoint]);
    const double toEnd = planDistance(centre, points[kEndPoint]);
    arcRadius = (toStart + toEnd) * 0.5;
    // Distances of 10.000 and 10.003 have the mean 10.0015 and pass with 0.0015; 10.000 and 10.005
    // fail with 0.0025.
    return std::fabs(arcRadius - toEnd) < kRadiusAgreementM;
}

// The radius from a single point, with nothing to check it against. Unlike
// computeArcRadiusFromPoints, missing input clears the radius.
void RefLineModelC::radiusFromCentre(int index)
{
    if (!isSlot(index) || !points[kCentre].hasPosition() || !points[index].hasPosition()) {
        arcRadius = kNoValue;
        return;
    }
    arcRadius = planDistance(points[kCentre], points[index]);
}

// Finds the centre of the arc from a to b. The sign of the radius picks the side: a positive one
// puts the centre to the right of the way from a to b, a negative one to the left.
void RefLineModelC::arcCentreFromChord(RLICoordPointC& centre, const RLICoordPointC& a, const RLICoordPointC& b,
                                       double signedRadius)
{
    if (!a.hasPosition() || !b.hasPosition() || signedRadius == kNoValue) {
        centre.reset();
        return;
    }
    const double radius = std::fabs(signedRadius);
    // Held within the sine's range, so that a radius a hair short of half the chord gives the chord's middle.
    const double sine = std::fmin(1.0, std::fmax(-1.0, planDistance(a, b) / (2.0 * radius + 1e-9)));
    // Half the angle that the chord spans at the centre; the angle at a between chord and radius
    // is 90 degrees less this.
    const double s = std::asin(sine);
    double beta = std::atan2(b.getEast() - a.getEast(), b.getNorth() - a.getNorth());
    if (beta < 0.0) {
        beta += angles::kTruncatedTwoPi;
    }
    // The bearing from a to the centre. For b 10 m North of a and radius 10, s is 30 degrees:
    // gamma is 60 and the centre lies 8.66 m East and 5 m North of a. With radius -10 gamma is
    // -60, and the centre lies as far to the West.
    double gamma = signedRadius > 0.0 ? (angles::kTruncatedHalfPi - s) + beta : (beta + s) - angles::kTruncatedHalfPi;
    if (gamma < 0.0) {
        gamma += angles::kTruncatedTwoPi;
    }
    centre.setEast(a.getEast() + radius * std::sin(gamma));
    centre.setNorth(a.getNorth() + radius * std::cos(gamma));
    centre.setHeight(a.getHeight());
}

// The centre is where the perpendicular bisectors of p1 p2 and p2 p3 cross. A result other than 0
// is -1 for a missing position or -2 for parallel bisectors, as with three points on a line, and
// leaves the centre unchanged.
int RefLineModelC::circleCentreFromThreePoints(RLICoordPointC& centre, const RLICoordPointC& p1,
                                               const RLICoordPointC& p2, const RLICoordPointC& p3)
{
    if (!p1.hasPosition() || !p2.hasPosition() || !p3.hasPosition()) {
        return -1;
    }
    const RLICoordPointC m1((p1.getEast() + p2.getEast()) * 0.5, (p1.getNorth() + p2.getNorth()) * 0.5);
    const RLICoordPointC m2((p2.getEast() + p3.getEast()) * 0.5, (p2.getNorth() + p3.getNorth()) * 0.5);
    double alpha1 = 0.0;
    double alpha2 = 0.0;
    double ignored = 0.0;
    directionAndDistance(p2, p1, alpha1, ignored);
    directionAndDistance(p3, p2, alpha2, ignored);
    RLICoordPointC crossing;
    // The half turn's half added to each chord direction makes it the bisector's. For 0/0, 10/0
    // and 10/10 (East/North), the bisectors run through 5/0 and 10/5 and cross at 5/5.
    const int result = intersectLines(crossing, m1, alpha1 + angles::kTruncatedHalfPi, m2,
                                      alpha2 + angles::kTruncatedHalfPi, nullptr, nullptr);
    if (result != 0) {
        return result;
    }
    centre.setEast(crossing.getEast());
    centre.setNorth(crossing.getNorth());
    centre.setHeight(p1.getHeight());
    return 0;
}

// Crosses two lines, each given by a point and an angle counted from East towards North, as
// directionAndDistance gives it and not as a bearing. The outputs are cleared first, so they hold
// no values after a failure.
int RefLineModelC::intersectLines(RLICoordPointC& point, const RLICoordPointC& a, double angleA,
                                  const RLICoordPointC& b, double angleB, double* distanceA, double* distanceB)
{
    point.reset();
    if (distanceA != nullptr) {
        *distanceA = kNoValue;
    }
    if (distanceB != nullptr) {
        *distanceB = kNoValue;
    }
    if (!a.hasPosition() || !b.hasPosition() || angleA == kNoValue || angleB == kNoValue) {
        return -1;
    }
    const auto slope = [](double angle) {
        // A line along North (or South) gets a steep slope of its own.
        if (std::fabs(angle - angles::kTruncatedHalfPi) < 1e-9 ||
            std::fabs(angle - angles::kTruncatedThreeHalfPi) < 1e-9) {
            return 1e20;
        }
        return std::tan(angle);
    };
    const double mA = slope(angleA);
    const double mB = slope(angleB);
    if (std::fabs(mA - mB) < 1e-9) {
        return -2;
    }
    double x = 0.0;
    double y = 0.0;
    const double steepA = std::atan(mA);
    // The crossing's North is found along line A, which fails when A itself is steep. In that case
    // its East is fixed, and North is read from line B.
    if (std::fabs(steepA - angles::kTruncatedHalfPi) > 1e-9 && std::fabs(steepA + angles::kTruncatedHalfPi) > 1e-9) {
        x = ((b.getNorth() - a.getNorth()) + mA * a.getEast() - mB * b.getEast()) / (mA - mB);
        y = (x - a.getEast()) * mA + a.getNorth();
    } else {
        x = a.getEast();
        y = (x - b.getEast()) * mB + b.getNorth();
    }
    point.setEast(x);
    point.setNorth(y);
    // Gives a signed distance: positive when the crossing lies ahead in the direction of the
    // angle, negative when it lies behind, as the cosine is then -1.
    const auto along = [&point](const RLICoordPointC& from, double angle, double* out) {
        if (out == nullptr) {
            return;
        }
        double direction = 0.0;
        double distance = 0.0;
        directionAndDistance(point, from, direction, distance);
        if (distance > 0.0) {
            *out = distance * std::cos(direction - angle);
        }
    };
    along(a, angleA, distanceA);
    along(b, angleB, distanceB);
    return 0;
}

// The angle runs from East towards North in [0, 2 pi), unlike the bearings in arcCentreFromChord:
// due North is 90 degrees here and due South 270.
double RefLineModelC::directionAndDistance(const RLICoordPointC& to, const RLICoordPointC& from, double& angle,
                                           double& distance)
{
    if (!to.hasPosition() || !from.hasPosition()) {
        angle = distance = kNoValue;
        return distance;
    }
    const double dE = to.getEast() - from.getEast();
    const double dN = to.getNorth() - from.getNorth();
    // Two points in the same place end here as well, with 270 degrees and distance 0, so the angle
    // has a meaning only together with a distance above 0.
    if (dE == 0.0) {
        angle = dN > 0.0 ? angles::kTruncatedHalfPi : angles::kTruncatedThreeHalfPi;
    } else {
        angle = std::atan2(dN, dE);
        if (angle < 0.0) {
            angle += angles::kTruncatedTwoPi;
        }
    }
    distance = std::sqrt(dE * dE + dN * dN);
    return distance;
}

// Sets the fields that the stored records have in common. The job name is read afresh, so a record
// goes to the job that is current when it is stored, not to the one noted by beginSession.
void RefLineModelC::stampRecord(FSFieldbookItemC& record)
{
    char job[kJobNameSize] = {};
    readCurrentJobName(job);
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(kProgramId);
    record.setJobName(job);
}

// The distance along is stored before the offset, the reverse of the numbered results in the
// geometry state; mixing up the two orders would swap them in the job.
bool RefLineModelC::storeResult(const UIStringC& pointId, double reflectorHeight, double along, double offset,
                                double heightDifference)
{
    char id[kPointIdBufferSize] = {};
    toIdText(pointId, id);
    FSRefLineResultC result;
    stampRecord(result);
    result.setPointId(id);
    result.setValue1(reflectorHeight);
    result.setValue2(along);
    result.setValue3(offset);
    result.setValue4(heightDifference);
    // The last two values are marked as missing instead of being left at whatever a new record
    // holds.
    result.setValue5(kNoValue);
    result.setValue6(kNoValue);
    return result.store();
}

// Makes the successor of the given id the running id; the id itself is not checked or changed.
void RefLineModelC::advancePointId(const UIStringC& pointId)
{
    char id[kPointIdBufferSize] = {};
    toIdText(pointId, id);
    freeSuccessor(id, true);
}

// Uses up two ids: the first free successor goes to the point, the one after it becomes the
// running id. Given 7, with 8 and 9 free in the job, the point gets 8 and the running id is 9.
void RefLineModelC::assignNextPointId(const UIStringC& pointId, RLICoordPointC& point)
{
    char id[kPointIdBufferSize] = {};
    toIdText(pointId, id);
    freeSuccessor(id, false);
    point.setPointId(id);
    freeSuccessor(id, true);
}
