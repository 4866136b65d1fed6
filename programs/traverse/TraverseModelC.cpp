/*
 * Computes, adjusts and stores a traverse from the station records of the current job and up to
 * four known points. computeClosure classifies the traverse, sums its legs and leaves misclosures,
 * counts and scale in result_; a traverse without start azimuth also fills transformation_.
 * computeAdjustedStations reads both members, so the closure has to be computed for the same
 * stations first. applyAdjustment loads the stations again, carries the corrections from leg to
 * leg and stores the new stations and the side shots as fixed points under prefixed ids. Angles
 * are radians, and HUGE_VAL marks a value that is not set.
 */
#include "programs/traverse/TraverseModelC.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSTraverseRecords.h"
#include "platform/SightReduction.h"
#include "platform/Angles.h"
#include "programs/traverse/TraverseJob.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"

namespace {

// Two positions closer than this in East and in North are one point.
constexpr double kSamePointM = 0.001;
constexpr int kFaceTwo = 2;
// Measurements of further points from a station.
constexpr int kSideShotCode = 4;

// Gives the place of a kind in points_. The rest of the class reads that array by literal index: 0
// start, 1 start azimuth, 2 closing point, 3 closing azimuth point. A change of order here has to
// be made in those places too.
int indexOfKind(int kind)
{
    switch (kind) {
    case TraverseModelC::kStartPoint: return 0;
    case TraverseModelC::kStartAzimuthPoint: return 1;
    case TraverseModelC::kClosingPoint: return 2;
    case TraverseModelC::kClosingAzimuthPoint: return 3;
    default: return -1;
    }
}

// The comparison is exact and only knows the positive no-value double. A negated one would count
// as set, so a value is tested before its sign is changed.
bool isSet(double value) { return value != HUGE_VAL; }

double normalized(double angle)
{
    normalizeAngle(angle);
    return angle;
}

// Into (-pi, pi]: a misclosure across North is a small angle, not nearly a turn.
double symmetric(double angle)
{
    // Example: a known bearing of 359.99 degrees against a computed 0.01 gives a difference of
    // 359.98, which becomes -0.02.
    double reduced = normalized(angle);
    return reduced > angles::kTruncatedPi ? reduced - angles::kTruncatedTwoPi : reduced;
}

bool samePosition(const TraPointC& a, const TraPointC& b)
{
    // The tolerance holds for each axis, not for the distance. A missing coordinate on either side
    // makes the points different, so the no-value double never enters the subtraction.
    return isSet(a.getEast()) && isSet(a.getNorth()) && isSet(b.getEast()) && isSet(b.getNorth()) &&
           std::fabs(a.getEast() - b.getEast()) < kSamePointM && std::fabs(a.getNorth() - b.getNorth()) < kSamePointM;
}

// The bearing from one point to the other; false when a coordinate is missing or they coincide.
bool bearingBetween(const TraPointC& from, const TraPointC& to, double& bearing)
{
    double distance = 0.0;
    return computeBearingAndDistance(from.getEast(), from.getNorth(), to.getEast(), to.getNorth(), bearing, distance);
}

double planDistance(const TraPointC& a, double east, double north)
{
    return std::hypot(east - a.getEast(), north - a.getNorth());
}

// The mean of what is set of two values; the no-value double when neither is.
double meanOfSet(double a, double b)
{
    if (isSet(a) && isSet(b)) {
        return (a + b) / 2.0;
    }
    return isSet(a) ? a : b;
}

// The first 16 characters of the text as a record text.
void cutToRecordText(const UIStringC& text, char (&out)[FSItemC::kTextSize])
{
    // The cut is made on a copy and leaves one place in the buffer for the terminator. A text
    // without an 8-bit form ends up as an empty record text, since the return value of
    // toRecordText is not used.
    UIStringC cut = text;
    if (cut.getLength() > FSItemC::kTextSize - 1) {
        cut.extract(0, FSItemC::kTextSize - 1);
    }
    traverse::toRecordText(cut, out);
}

} // namespace

// Writes result_-style values into one calculation record stamped with the job's name and time.
// Nothing is stored when the stamp fails. Texts longer than a record text are cut, not refused.
bool TraverseResultC::storeResult() const
{
    FSTraCalcResultC record;
    if (!traverse::stampRecord(record)) {
        return false;
    }
    // Only set values change sign: the no-value double stays what it is.
    auto negated = [](double value) { return isSet(value) ? -value : value; };
    // In memory a misclosure is known minus traversed, the amount to be added to the measured
    // values. The record holds traversed minus known: a misclosure of -0.03 m is stored as +0.03
    // m.
    const double east = negated(misclosureEast);
    const double north = negated(misclosureNorth);
    const double height = negated(heightMisclosure);
    record.setNumber(stationCount);
    record.setValue1(&totalLength);
    // The first precision ratio of the record is that of the height, the second that of the
    // position; loadLastResult reads them back in the same order.
    record.setPrecisionRatio(&heightPrecisionRatio);
    record.setPrecisionRatio2(&positionPrecisionRatio);
    record.setValue4(&linearMisclosure);
    record.setValue5(&angularMisclosure);
    record.setValue6(&east);
    record.setValue7(&north);
    record.setValue8(&height);
    record.setValue9(&scale);
    char text[FSItemC::kTextSize] = {};
    cutToRecordText(startPointId, text);
    record.setPointId1(text);
    cutToRecordText(endPointId, text);
    record.setPointId2(text);
    cutToRecordText(traverseName, text);
    record.setPointId3(text);
    return record.store();
}

// Fills the object from the newest calculation record. When there is none or it does not load, the
// object stays unchanged. Members that the record does not hold, such as the leg count and the
// sums of absolute coordinate differences, keep the values they had before the call.
bool TraverseResultC::loadLastResult()
{
    const FSRecordKeyT key = traverse::newestKeyOfType(FSTraCalcResultC::kItemType);
    FSTraCalcResultC record;
    if (!key.isValid() || !record.load(key)) {
        return false;
    }
    stationCount = record.getNumber();
    totalLength = record.getValue1();
    heightPrecisionRatio = record.getPrecisionRatio();
    positionPrecisionRatio = record.getPrecisionRatio2();
    linearMisclosure = record.getValue4();
    angularMisclosure = record.getValue5();
    // The three misclosures are taken over with the sign they have in the record.
    misclosureEast = record.getValue6();
    misclosureNorth = record.getValue7();
    heightMisclosure = record.getValue8();
    scale = record.getValue9();
    startPointId = UIStringC(record.getPointId1());
    endPointId = UIStringC(record.getPointId2());
    traverseName = UIStringC(record.getPointId3());
    return true;
}

// The one shared model is built at the first call, and its constructor runs reset, which reads the
// name of the job that is current at that moment.
TraverseModelC& TraverseModelC::getInstance()
{
    static TraverseModelC model;
    return model;
}

TraverseModelC::TraverseModelC() { reset(); }

// Returns points, result and choices to their defaults and takes the current job's name again.
// transformation_ is not touched; computeClosure fills it anew when a traverse without start
// azimuth needs it.
void TraverseModelC::reset()
{
    for (TraPointC& point : points_) {
        point.clear();
    }
    result_.reset();
    useStartAzimuth_ = 0;
    method_ = kCompass;
    scaleChoice_ = kApplyScale;
    traverseType_ = kConnected;
    heightDistribution_ = kEqually;
    char job[FSItemC::kTextSize] = {};
    traverse::readCurrentJobName(job);
    std::snprintf(jobName_, sizeof jobName_, "%s", job);
}

// The pointer leads into the model itself, so a change through it changes the stored point. An
// unknown kind gives nullptr, and setPoint then does nothing.
TraPointC* TraverseModelC::getPoint(int kind)
{
    const int index = indexOfKind(kind);
    return index >= 0 ? &points_[index] : nullptr;
}

void TraverseModelC::setPoint(const TraPointC& point, int kind)
{
    if (TraPointC* target = getPoint(kind)) {
        *target = point;
    }
}

// The storage order of the records is the order of the traverse: the computations take
// neighbouring entries as the two ends of a leg. A record that does not load is left out, which
// makes the stations around it neighbours.
std::vector<TraStationInfoC> TraverseModelC::loadStations()
{
    std::vector<TraStationInfoC> stations;
    for (const FSRecordKeyT& key : traverse::keysOfTypes({FSTraStationInfoC::kItemType})) {
        TraStationInfoC station;
        if (station.loadFromKey(key)) {
            stations.push_back(station);
        }
    }
    return stations;
}

// True when the last leg runs from the last station to a known point that was only sighted. That
// leg has a foresight but no backsight, so the computations add it after their loop over station
// pairs.
bool TraverseModelC::isClosingOnForesight() const { return !points_[2].isDefined() && points_[3].isDefined(); }

// The closing point takes precedence; the closing azimuth point is the end only when no closing
// point is defined. nullptr means the traverse is open.
const TraPointC* TraverseModelC::getEndPoint() const
{
    if (points_[2].isDefined()) {
        return &points_[2];
    }
    return points_[3].isDefined() ? &points_[3] : nullptr;
}

// Needs a direction at both ends: at the start an azimuth point or the recorded orientation, at
// the end both closing points, whose bearing is the known one to compare with.
bool TraverseModelC::isAngularClosurePossible() const
{
    return (points_[1].isDefined() || useStartAzimuth_ != 0) && points_[0].isDefined() && points_[2].isDefined() &&
           points_[3].isDefined();
}

bool TraverseModelC::startEqualsEnd() const
{
    const TraPointC* end = getEndPoint();
    return end != nullptr && samePosition(points_[0], *end);
}

// Start and end points decide the type, not the stations. With a start azimuth, an end within the
// tolerance of the start is a closed loop, and an end elsewhere is a connected traverse.
std::int32_t TraverseModelC::classify() const
{
    if (!points_[0].isDefined()) {
        return kNotClosable;
    }
    const bool withAzimuth = points_[1].isDefined() || useStartAzimuth_ != 0;
    if (getEndPoint() == nullptr) {
        return kNotClosable;
    }
    if (withAzimuth) {
        return startEqualsEnd() ? kClosedLoop : kConnected;
    }
    // Without a start azimuth a loop cannot be oriented.
    return startEqualsEnd() ? kNotClosable : kConnectedWithoutAzimuth;
}

// Takes the mean of the foresight distance from the previous station and the backsight distance
// from the current one. 100.002 and 100.004 give 100.003; when one is missing the other counts
// alone, and when both are missing the leg has no distance.
double TraverseModelC::getLegDistance(const TraStationInfoC& previous, const TraStationInfoC& current)
{
    return meanOfSet(previous.getGridDistance(false), current.getGridDistance(true));
}

double TraverseModelC::getLegHeightDifference(const TraStationInfoC& previous, const TraStationInfoC& current)
{
    // The backsight of the next station looks back along the leg: its height difference has the other sign.
    const double back = current.getHeightDifference(true);
    // Example: +1.250 forward and -1.254 back give (1.250 + 1.254) / 2 = 1.252. The sign is only
    // changed on a set value, so that a missing backsight is still recognised as missing.
    return meanOfSet(previous.getHeightDifference(false), isSet(back) ? -back : back);
}

// Gives the bearing that arrives at the start point, from the azimuth point towards it, not the
// one looking back. Each leg then adds its angle and half a turn to it. False leaves the traverse
// without orientation, for instance when there is no azimuth point and no first station with a leg
// angle.
bool TraverseModelC::computeStartAzimuth(const std::vector<TraStationInfoC>& stations, double& azimuth) const
{
    azimuth = HUGE_VAL;
    if (points_[0].isDefined() && points_[1].isDefined()) {
        return bearingBetween(points_[1], points_[0], azimuth);
    }
    if (stations.empty() || !isSet(stations.front().getLegAngle())) {
        return false;
    }
    // The first leg then runs exactly towards the foresight as it was recorded: the
    // instrument's orientation at the first station supplies the azimuth.
    double bearing = 0.0;
    if (!bearingBetween(points_[0], stations.front().getForesightPoint(), bearing)) {
        return false;
    }
    // This undoes the step that the first leg will make. With a bearing of 50 degrees and a leg
    // angle of 200 the azimuth is 50 - 200 + 180 = 30, and the first leg gets 30 + 200 + 180 =
    // 410, which is 50 again.
    azimuth = normalized(bearing - stations.front().getLegAngle() + angles::kTruncatedPi);
    return true;
}

// Runs through the traverse with uncorrected angles to find the angular misclosure and the scale
// between the known and the traversed distance from start to end. result_ is only written at the
// end, so a missing start azimuth leaves it as it was.
bool TraverseModelC::computeAngularMisclosureAndScale(const std::vector<TraStationInfoC>& stations)
{
    double startAzimuth = 0.0;
    if (!computeStartAzimuth(stations, startAzimuth)) {
        return false;
    }
    const std::size_t n = stations.size();
    double angleSum = 0.0;
    for (const TraStationInfoC& station : stations) {
        if (isSet(station.getLegAngle())) {
            angleSum += station.getLegAngle();
        }
    }
    double bearing = startAzimuth;
    double sumE = 0.0;
    double sumN = 0.0;
    auto addLeg = [&](double angle, double distance) {
        // The arriving bearing plus half a turn looks back along the leg, and the leg angle turns
        // from there to the next leg. Arriving at 0 degrees with an angle of 90 gives 270.
        bearing = normalized(bearing + angle + angles::kTruncatedPi);
        if (isSet(distance)) {
            sumE += std::sin(bearing) * distance;
            sumN += std::cos(bearing) * distance;
        }
    };
    for (std::size_t i = 1; i < n; ++i) {
        addLeg(stations[i - 1].getLegAngle(), getLegDistance(stations[i - 1], stations[i]));
    }
    if (n > 0 && isClosingOnForesight()) {
        // Only the foresight exists here, as no station stands on the end point to look back.
        addLeg(stations[n - 1].getLegAngle(), stations[n - 1].getGridDistance(false));
    }
    double misclosure = HUGE_VAL;
    double known = 0.0;
    if (isAngularClosurePossible() && bearingBetween(points_[2], points_[3], known)) {
        // Each of the n stations adds half a turn. Taking them off instead of adding them gives
        // the same direction, because the difference of n full turns disappears in the
        // normalization.
        const double computed = normalized(startAzimuth + angleSum - static_cast<double>(n) * angles::kTruncatedPi);
        // Known minus computed, so that a share of it can be added to each angle.
        misclosure = symmetric(known - computed);
    }
    const TraPointC& start = points_[0];
    const double rawEast = start.getEast() + sumE;
    const double rawNorth = start.getNorth() + sumN;
    double scale = 1.0;
    const TraPointC* end = getEndPoint();
    if (traverseType_ == kConnected && end != nullptr) {
        const double traversed = planDistance(start, rawEast, rawNorth);
        if (traversed > 0.0) {
            // Example: 1000.10 m between the known points against 1000.00 m traversed gives a
            // scale of 1.0001. A closed loop keeps the scale 1, since its start and end distance
            // says nothing about it.
            scale = planDistance(start, end->getEast(), end->getNorth()) / traversed;
        }
    } else if (traverseType_ == kConnectedWithoutAzimuth && end != nullptr) {
        // The start is mapped onto itself and the raw end onto the known end. The transformation
        // stays in the member because computeAdjustedStations and storeMeasuredPoints apply it
        // later; when it cannot be computed the scale remains 1.
        const GmpPointC source[2] = {GmpPointC(start.getEast(), start.getNorth()), GmpPointC(rawEast, rawNorth)};
        const GmpPointC target[2] = {GmpPointC(start.getEast(), start.getNorth()),
                                     GmpPointC(end->getEast(), end->getNorth())};
        if (transformation_.compute(source, target, 2, true)) {
            scale = transformation_.getScale();
        }
    }
    result_.stationCount = static_cast<std::int32_t>(n);
    result_.angularMisclosure = misclosure;
    result_.scale = scale;
    return true;
}

// The angular misclosure is shared equally by the stations: 0.0010 over 5 stations gives 0.0002 at
// each. It depends on result_.stationCount, which computeAngularMisclosureAndScale therefore sets
// before computeClosure asks for the correction.
double TraverseModelC::getAngleCorrection() const
{
    if (method_ == kHelmert2D || !isAngularClosurePossible() || !isSet(result_.angularMisclosure) ||
        result_.stationCount == 0) {
        return 0.0;
    }
    return result_.angularMisclosure / result_.stationCount;
}

// Gives the share of one leg in the misclosure, to be added to its coordinate differences. An
// unset input or a method other than the two below gives zero corrections.
void TraverseModelC::getCoordinateCorrection(double legDistance, double dE, double dN, double& corrE,
                                             double& corrN) const
{
    corrE = 0.0;
    corrN = 0.0;
    const TraverseResultC& r = result_;
    for (double input : {legDistance, dE, dN, r.misclosureEast, r.misclosureNorth, r.totalLength, r.sumAbsDE,
                         r.sumAbsDN}) {
        if (!isSet(input)) {
            return;
        }
    }
    // A zero divisor (no length, or a traverse along a grid axis) leaves that axis uncorrected.
    switch (method_) {
    case kCompass:
        if (r.totalLength != 0.0) {
            // By leg length: a misclosure of 0.05 m over 1000 m gives a leg of 200 m a correction
            // of 0.01 m, whatever its direction.
            corrE = r.misclosureEast / r.totalLength * legDistance;
            corrN = r.misclosureNorth / r.totalLength * legDistance;
        }
        return;
    case kTransit:
        if (r.sumAbsDE != 0.0) {
            // By coordinate difference: with a misclosure of 0.05 m and a sum of 500 m, a dE of
            // -100 m gets +0.01 m. The absolute value keeps the sign of the correction that of the
            // misclosure, so the shares add up to the whole.
            corrE = r.misclosureEast / r.sumAbsDE * std::fabs(dE);
        }
        if (r.sumAbsDN != 0.0) {
            corrN = r.misclosureNorth / r.sumAbsDN * std::fabs(dN);
        }
        return;
    default: return;
    }
}

double TraverseModelC::getHeightCorrection(double legDistance) const
{
    const TraverseResultC& r = result_;
    switch (heightDistribution_) {
    case kEqually: {
        const int divisor = method_ == kHelmert2D ? r.legCount - 1 : r.legCount;
        if (isSet(r.heightMisclosure) && r.legCount > 1 && divisor > 0) {
            return r.heightMisclosure / divisor;
        }
        return 0.0;
    }
    case kByDistance:
        if (isSet(r.heightMisclosure) && isSet(r.totalLength) && isSet(legDistance) && r.totalLength != 0.0) {
            // Example: 0.012 m over 600 m gives a leg of 150 m a height correction of 0.003 m.
            return legDistance / r.totalLength * r.heightMisclosure;
        }
        return 0.0;
    default: return 0.0;
    }
}

bool TraverseModelC::computeClosure() { return computeClosure(loadStations()); }

// Starts from a reset result and from then on only clears the two adjustable flags, for positions
// and for heights, so one reason is enough to rule an adjustment out. When the start azimuth is
// missing it returns false before counts, length and misclosures are set. A true return does not
// mean that the traverse can be adjusted; the flags tell that.
bool TraverseModelC::computeClosure(const std::vector<TraStationInfoC>& stations)
{
    result_.reset();
    traverseType_ = classify();
    TraverseResultC& r = result_;
    const TraPointC& start = points_[0];
    const TraPointC* end = getEndPoint();
    if (!isSet(start.getHeight()) || end == nullptr || !isSet(end->getHeight())) {
        r.heightsAdjustable = 0;
    }
    if (traverseType_ == kNotClosable) {
        r.coordinatesAdjustable = 0;
    }
    double angleCorrection = 0.0;
    double bearing = 0.0;
    if (r.coordinatesAdjustable != 0) {
        // This call comes first because it writes the angular misclosure and station count from
        // which the correction is made. The start azimuth is then fetched again for the run with
        // corrected angles.
        if (computeAngularMisclosureAndScale(stations)) {
            angleCorrection = getAngleCorrection();
        }
        if (!computeStartAzimuth(stations, bearing)) {
            return false;
        }
    }
    const auto n = static_cast<std::int32_t>(stations.size());
    r.stationCount = n;
    // With a closing point the last station stands on it: 5 stations make 4 legs and 3 new points.
    // Closing on a foresight, the same 5 stations make 5 legs and 4 new points.
    if (points_[2].isDefined()) {
        r.legCount = n - 1;
        r.newPointCount = n - 2;
    } else if (points_[3].isDefined()) {
        r.legCount = n;
        r.newPointCount = n - 1;
    } else {
        r.legCount = n;
        r.newPointCount = n;
    }
    double length = 0.0;
    double heights = 0.0;
    double sumE = 0.0;
    double sumN = 0.0;
    double sumAbsE = 0.0;
    double sumAbsN = 0.0;
    // A leg without a distance or a height difference cannot be closed.
    auto addLeg = [&](double angle, double distance, double heightDifference) {
        if (!isSet(distance)) {
            r.coordinatesAdjustable = 0;
            // The no-value double marks the total as unknown for good; later legs are not added to
            // it, so a partial length is never taken for the whole. The heights are handled the
            // same way, but independently.
            length = HUGE_VAL;
        } else if (isSet(length)) {
            length += distance;
        }
        if (!isSet(heightDifference)) {
            r.heightsAdjustable = 0;
            heights = HUGE_VAL;
        } else if (isSet(heights)) {
            heights += heightDifference;
        }
        if (r.coordinatesAdjustable != 0) {
            bearing = normalized(bearing + angle + angleCorrection + angles::kTruncatedPi);
            const double dE = std::sin(bearing) * distance;
            const double dN = std::cos(bearing) * distance;
            sumE += dE;
            sumN += dN;
            sumAbsE += std::fabs(dE);
            sumAbsN += std::fabs(dN);
        }
    };
    for (std::int32_t i = 1; i < n; ++i) {
        const TraStationInfoC& previous = stations[static_cast<std::size_t>(i - 1)];
        const TraStationInfoC& current = stations[static_cast<std::size_t>(i)];
        addLeg(previous.getLegAngle(), getLegDistance(previous, current), getLegHeightDifference(previous, current));
    }
    if (n > 0 && isClosingOnForesight()) {
        const TraStationInfoC& last = stations.back();
        if (!isSet(last.getGridDistance(false)) || !isSet(last.getHeightDifference(false))) {
            r.coordinatesAdjustable = 0;
            r.heightsAdjustable = 0;
            length = HUGE_VAL;
            heights = HUGE_VAL;
        } else {
            addLeg(last.getLegAngle(), last.getGridDistance(false), last.getHeightDifference(false));
        }
    }
    // Stored even when positions cannot be adjusted, since the length also serves the height
    // correction by distance.
    r.totalLength = length;
    if (r.coordinatesAdjustable != 0) {
        r.sumAbsDE = sumAbsE;
        r.sumAbsDN = sumAbsN;
        // Without a start azimuth the sums lie in an arbitrary orientation and cannot be compared
        // with the known coordinates; the transformation takes up the difference instead.
        if (traverseType_ != kConnectedWithoutAzimuth && end != nullptr) {
            // Known minus traversed: 500.00 m between the known points and a sum of 499.97 m give
            // +0.03 m to distribute.
            r.misclosureEast = (end->getEast() - start.getEast()) - sumE;
            r.misclosureNorth = (end->getNorth() - start.getNorth()) - sumN;
            r.linearMisclosure = std::hypot(r.misclosureEast, r.misclosureNorth);
            if (isSet(length) && r.linearMisclosure != 0.0) {
                // The length per unit of misclosure: 1500 m with 0.05 m gives 30000, read as
                // 1:30000. An exact closure skips the division and leaves the ratio as reset set
                // it.
                r.positionPrecisionRatio = std::fabs(length / r.linearMisclosure);
            }
        }
    }
    if (r.heightsAdjustable != 0 && isSet(heights)) {
        // end is not null here: the flag was cleared at the beginning when there was no end point
        // or one of the two heights was missing.
        r.heightMisclosure = (end->getHeight() - start.getHeight()) - heights;
        if (isSet(length) && r.heightMisclosure != 0.0) {
            r.heightPrecisionRatio = std::fabs(length / r.heightMisclosure);
        }
    }
    return true;
}

// Produces one entry per station in the same order, which applyAdjustment relies on to pair both
// lists by index. It works from result_, traverseType_ and transformation_ as computeClosure left
// them and does not check that they belong to these stations.
bool TraverseModelC::computeAdjustedStations(const std::vector<TraStationInfoC>& stations,
                                             std::vector<AdjustedStationT>& adjusted) const
{
    adjusted.clear();
    const double angleCorrection = getAngleCorrection();
    double bearing = 0.0;
    if (stations.empty() || !computeStartAzimuth(stations, bearing)) {
        return false;
    }
    const TraverseResultC& r = result_;
    const TraPointC& start = points_[0];
    AdjustedStationT first;
    first.point = start;
    first.backsightAzimuth = normalized(bearing + angleCorrection + angles::kTruncatedPi);
    // The first station is the known start point; it is listed for the measurements taken from it,
    // not to be stored.
    first.stored = false;
    adjusted.push_back(first);
    double east = start.getEast();
    double north = start.getNorth();
    double height = start.getHeight();
    const std::size_t n = stations.size();
    for (std::size_t i = 1; i < n; ++i) {
        const TraStationInfoC& previous = stations[i - 1];
        const TraStationInfoC& current = stations[i];
        const TraPointC& recorded = current.getStationPoint();
        AdjustedStationT station;
        station.point = TraPointC(recorded.getPointId(), HUGE_VAL, HUGE_VAL, HUGE_VAL,
                                  recorded.getInstrumentOrTargetHeight(), recorded.getText());
        const double distance = getLegDistance(previous, current);
        const double heightDifference = getLegHeightDifference(previous, current);
        bearing = normalized(bearing + previous.getLegAngle() + angles::kTruncatedPi + angleCorrection);
        // Once a leg has no distance the stations beyond it have no position.
        if (isSet(distance) && isSet(east) && isSet(north)) {
            const double dE = std::sin(bearing) * distance;
            const double dN = std::cos(bearing) * distance;
            east += dE;
            north += dN;
            if (r.coordinatesAdjustable != 0 && traverseType_ == kConnectedWithoutAzimuth) {
                // The running position stays raw; the station is the transformed one.
                GmpPointC mapped;
                transformation_.apply(GmpPointC(east, north), mapped);
                station.point.setEastNorth(mapped.getX(), mapped.getY());
            } else {
                if (r.coordinatesAdjustable != 0) {
                    double corrE = 0.0;
                    double corrN = 0.0;
                    getCoordinateCorrection(distance, dE, dN, corrE, corrN);
                    // The corrected position is the beginning of the next leg, so each leg adds
                    // only its own share and the shares pile up to the full misclosure at the end.
                    east += corrE;
                    north += corrN;
                }
                station.point.setEastNorth(east, north);
            }
        } else {
            east = HUGE_VAL;
            north = HUGE_VAL;
        }
        if (isSet(heightDifference) && isSet(height)) {
            // A missing height difference ends the heights for this and the later stations, while
            // their East and North go on.
            height += heightDifference + (r.heightsAdjustable != 0 ? getHeightCorrection(distance) : 0.0);
        } else {
            height = HUGE_VAL;
        }
        station.point.setHeight(height);
        station.backsightAzimuth = normalized(bearing + angles::kTruncatedPi);
        // The last station is the known closing point when the traverse closes on it.
        station.stored = !(i + 1 == n && !isClosingOnForesight() && r.coordinatesAdjustable != 0);
        adjusted.push_back(station);
    }
    return true;
}

// Stores the adjusted stations and then, for each station including the known ones, the side shots
// measured from it. The stations are read from the job again, so computeClosure must have run on
// the same records.
bool TraverseModelC::applyAdjustment()
{
    const std::vector<TraStationInfoC> stations = loadStations();
    std::vector<AdjustedStationT> adjusted;
    if (!computeAdjustedStations(stations, adjusted)) {
        return false;
    }
    for (std::size_t i = 0; i < adjusted.size(); ++i) {
        if (adjusted[i].stored) {
            storeAdjustedPoint(adjusted[i].point);
        }
        storeMeasuredPoints(stations[i], adjusted[i].point, adjusted[i].backsightAzimuth);
    }
    return true;
}

// Computes a side shot anew from the raw sight and the adjusted station. The returned point has no
// id; the caller sets it. Without a station, instrument or target height the point gets a position
// but no computed height.
TraPointC TraverseModelC::computeMeasuredPoint(const TraPointC& station, double orientationCorrection, double hz,
                                               double v, double slopeDistance, int face, double targetHeight,
                                               const traverse::SightCorrectionsT& corrections) const
{
    if (face == kFaceTwo) {
        // Turns a second-face reading into the first face: Hz 250 and V 275 degrees become 70 and
        // 85.
        hz = normalized(hz - angles::kTruncatedPi);
        v = normalized(angles::kTruncatedTwoPi - v);
    }
    // Reduced as the instrument reduced it when it was measured: on the curved earth, the
    // horizontal distance scaled from the ground to the grid.
    const sight_reduction::ReducedSightT sight = sight_reduction::reduceSight(slopeDistance, v, corrections.refraction);
    double distance = sight.horizontalDistanceM * corrections.gridScale;
    if (scaleChoice_ == kApplyScale && isSet(result_.scale)) {
        distance *= result_.scale;
    }
    TraPointC point;
    const double direction = hz + orientationCorrection;
    point.setEastNorth(station.getEast() + std::sin(direction) * distance,
                       station.getNorth() + std::cos(direction) * distance);
    if (isSet(station.getHeight()) && isSet(targetHeight) && isSet(station.getInstrumentOrTargetHeight())) {
        // Example: station 100.000, height difference 2.500, instrument 1.600 and target 1.800
        // give 102.300. The traverse scale acts on the distance only.
        point.setHeight(station.getHeight() + sight.heightDifferenceM + station.getInstrumentOrTargetHeight() -
                        targetHeight);
    }
    return point;
}

// Side shots carry no link to their station. They are matched through the orientation record: a
// measurement belongs to the station when the last orientation stored before it is also the last
// one before the station record. The storage order in the job is therefore essential.
void TraverseModelC::storeMeasuredPoints(const TraStationInfoC& station, const TraPointC& adjustedStation,
                                         double backsightAzimuth) const
{
    if (!isSet(adjustedStation.getEast()) || !isSet(adjustedStation.getNorth())) {
        return;
    }
    FSTraStationInfoC record;
    FSRecordKeyT orientationKey;
    if (!station.getKey().isValid() || !record.load(station.getKey()) ||
        !record.findPreviousOfType(FSOrientationResultC::kItemType, orientationKey)) {
        orientationKey.unset();
    }
    double correction = 0.0;
    FSOrientationResultC orientation;
    if (orientationKey.isValid() && orientation.load(orientationKey)) {
        // The recorded directions contain the orientation set in the field. Adding the difference
        // turns them to the adjusted one: 120.010 against 120.000 degrees turns each by 0.010.
        // Without an orientation record this part is zero.
        correction = backsightAzimuth - orientation.getOrientation();
    }
    if (traverseType_ == kConnectedWithoutAzimuth && isSet(transformation_.getRotation())) {
        // The backsight azimuth comes from the untransformed run while the station position is
        // already transformed, so the directions need the rotation as well.
        correction += transformation_.getRotation();
    }
    correction = normalized(correction);
    for (const FSRecordKeyT& key : traverse::keysOfTypes({FSMeasurementC::kItemType})) {
        FSMeasurementC measurement;
        if (!measurement.load(key) || measurement.getApplicationId() != traverse::kProgramId ||
            measurement.getMeasureCode() != kSideShotCode) {
            continue;
        }
        FSRecordKeyT own;
        if (!measurement.findPreviousOfType(FSOrientationResultC::kItemType, own)) {
            own.unset();
        }
        // A measurement without a distance, only angles, gives no point.
        if (!(own == orientationKey) || !isSet(measurement.getHorizontalDistance())) {
            continue;
        }
        TraPointC point = computeMeasuredPoint(adjustedStation, correction, measurement.getHz(), measurement.getV(),
                                               measurement.getSlopeDistance(), measurement.getFace(),
                                               measurement.getTargetHeight(),
                                               traverse::sightCorrectionsAt(measurement.getCorrectionsKey()));
        point.setPointId(UIStringC(measurement.getPointId()));
        storeAdjustedPoint(point);
    }
}

UIStringC TraverseModelC::makeAdjustedPointId(const UIStringC& pointId)
{
    char id[UIStringC::kCapacity + 1] = {};
    // The added 1 keeps a place for the prefix: an id of 15 characters still fits the 16 of a
    // record text, one of 16 does not. The empty result tells the caller that no id could be made.
    if (!pointId.toAscii(id, sizeof id) || std::strlen(id) + 1 > FSItemC::kTextSize - 1) {
        return {};
    }
    UIStringC adjusted;
    adjusted.format("%s%s", kAdjustedPrefix, id);
    return adjusted;
}

// The point is stored under its prefixed id, so the new record does not carry the id of the
// measured point. A point without a position is passed over without a message; an id that cannot
// be formed opens a box that waits for the user.
bool TraverseModelC::storeAdjustedPoint(const TraPointC& point) const
{
    if (!isSet(point.getEast()) || !isSet(point.getNorth())) {
        return false;
    }
    TraPointC copy = point;
    copy.setPointId(makeAdjustedPointId(point.getPointId()));
    if (copy.getPointId().isEmpty()) {
        // The id does not fit; the surveyor is told that this point was not stored.
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    return copy.storeAsFixedPoint();
}
