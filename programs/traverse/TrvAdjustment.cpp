/*
 * Adjusts a traverse given as a list of reduced observations. A walk from the first station
 * collects a backsight and foresight pair for each leg, the total length and the final azimuth.
 * The closing data then choose the computation: closed with an azimuth, closed on a known point
 * without one, or open. The closed ones carry coordinates through twice, first to find the
 * misclosure and then to spread it over the legs by length, while the open one goes through once
 * without corrections. Side shots are computed on the way from the station's coordinates of that
 * last pass.
 */
#include "programs/traverse/TrvAdjustment.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "programs/traverse/ProgramAngles.h"

using namespace programAngle;

namespace {

bool given(double value) { return value != HUGE_VAL; }

// From a forward azimuth to the back azimuth at the point reached; there is no reduction from above.
double reverseAzimuth(double azimuth)
{
    // An azimuth of 1.0 gives 1.0 - 3.1416 = -2.1416 and so 4.1416. An azimuth of 10.0 gives
    // 6.8584, which stays above a full turn; sine and cosine do not mind, and closeWithAzimuth()
    // reduces the final azimuth before comparing it.
    const double back = azimuth - kPi;
    return back < 0.0 ? back + kTwoPi : back;
}

double horizontalDistance(const TrvObservationT& observation) { return observation.horizontalDistance; }

// The height difference from the station's ground mark to the target's; no value when a height is missing.
double heightStep(const TrvObservationT& observation)
{
    if (!given(observation.heightDifference) || !given(observation.instrumentHeight) ||
        !given(observation.targetHeight)) {
        return HUGE_VAL;
    }
    // With a measured difference of 2.00, an instrument height of 1.60 and a target height of
    // 1.50, the ground rises by 2.10.
    return observation.heightDifference + observation.instrumentHeight - observation.targetHeight;
}

double plus(double a, double b) { return given(a) && given(b) ? a + b : HUGE_VAL; }

// The test is needed because a finite number minus HUGE_VAL no longer equals HUGE_VAL, and given()
// would then take the result for a real value.
double minus(double a, double b) { return given(a) && given(b) ? a - b : HUGE_VAL; }

// A misclosure's share for a leg of horizontal length hd; none without a
// misclosure, nothing to spread over a traverse of no length.
double correctionFor(double misclosure, double hd, double length)
{
    if (!given(misclosure)) {
        return HUGE_VAL;
    }
    // The sign turns the misclosure (computed minus known) into a correction. A misclosure of 0.06
    // over a length of 300 gives a leg of 100 the share -0.06 * 100 / 300 = -0.02.
    return length != 0.0 ? -misclosure * hd / length : 0.0;
}

// The walk's position and the coordinates carried along in one pass.
struct PassT {
    // While the pass stands at current, azimuth is the direction from current back to previous.
    // This is why it starts as the azimuth from the first station to its backsight point, and why
    // adding the measured angle gives the forward azimuth.
    std::string previous;
    std::string current;
    double azimuth = 0.0;
    double north = 0.0;
    double east = 0.0;
    double height = 0.0;

    explicit PassT(const TrvTraverseT& traverse)
        : previous(traverse.backsightId), current(traverse.firstStation.id), azimuth(traverse.startAzimuth),
          north(traverse.firstStation.north), east(traverse.firstStation.east), height(traverse.firstStation.height)
    {
    }

    // Onto the leg's target at azimuth a, with the corrections added where they are given.
    void move(const TrvObservationT& foresight, double a, double cNorth, double cEast, double cHeight)
    {
        const double hd = horizontalDistance(foresight);
        north += hd * std::cos(a) + (given(cNorth) ? cNorth : 0.0);
        east += hd * std::sin(a) + (given(cEast) ? cEast : 0.0);
        // Once a height is missing, plus() keeps it missing for the rest of the pass, while North
        // and East go on.
        height = plus(height, heightStep(foresight));
        if (given(cHeight)) {
            height = plus(height, cHeight);
        }
        // The azimuth is turned round for the next station, where the point just left is the
        // backsight. A corrected azimuth handed in here therefore carries its correction on into
        // the following legs.
        azimuth = reverseAzimuth(a);
        previous = foresight.station;
        current = foresight.target;
    }
};

TrvAdjustedPointT knownPoint(const TrvKnownPointT& point)
{
    TrvAdjustedPointT adjusted;
    adjusted.id = point.id;
    adjusted.number = TrvAdjustedPointT::kKnownPoint;
    adjusted.north = point.north;
    adjusted.east = point.east;
    adjusted.height = point.height;
    return adjusted;
}

// Holds one traverse while it is computed. run() is meant for a single call on an object, since
// walk() adds to legs_ and length_ without clearing them; findLeg() and isStation() need only the
// constructor.
class AdjusterC {
public:
    AdjusterC(const std::vector<TrvObservationT>& observations, const TrvTraverseT& traverse)
        : observations_(observations), traverse_(traverse)
    {
        for (const TrvObservationT& observation : observations) {
            stations_.push_back(observation.station);
        }
        // Sorted and without duplicates, as binary_search in isStation() requires.
        std::sort(stations_.begin(), stations_.end());
        stations_.erase(std::unique(stations_.begin(), stations_.end()), stations_.end());
    }

    bool isStation(const std::string& id) const { return std::binary_search(stations_.begin(), stations_.end(), id); }

    // Looks for the two results at current that form a leg: one to the previous point and one
    // onwards. Which target counts as onwards depends on the station: at the last station only the
    // closing point, at the first one coming from the backsight any other target, elsewhere only a
    // target that is itself a station. On false the indices may be half filled and must not be
    // used.
    bool findLeg(const std::string& previous, const std::string& current, int& backsight, int& foresight) const
    {
        backsight = -1;
        foresight = -1;
        // In a closed loop the first station is occupied at the start and at the end. The point it
        // was reached from tells the two apart, so that only the second visit looks for the
        // closing point.
        const bool fromBacksight = previous == traverse_.backsightId;
        for (int i = 0; i < static_cast<int>(observations_.size()); ++i) {
            const TrvObservationT& observation = observations_[static_cast<std::size_t>(i)];
            if (observation.station != current) {
                continue;
            }
            if (observation.target == previous) {
                backsight = i;
            } else if (!fromBacksight && current == traverse_.lastStation.id) {
                if (observation.target == traverse_.closingId) {
                    foresight = i;
                }
            } else if (isStation(observation.target) || (fromBacksight && current == traverse_.firstStation.id)) {
                // A traverse of one station reaches its closing point through the first station's rule.
                foresight = i;
            }
            // The search ends at the first complete pair in list order. Until then a repeated
            // target overwrites its index, so of several backsights before the foresight the last
            // one is taken.
            if (backsight >= 0 && foresight >= 0) {
                return true;
            }
        }
        return false;
    }

    // The walk has to come first, because the closing computations read the legs, length and
    // azimuth it leaves behind.
    TrvAdjustmentT run()
    {
        TrvAdjustmentT result;
        if (!walk()) {
            return result;
        }
        result.found = true;
        result.stationCount = static_cast<int>(legs_.size());
        result.points.push_back(knownPoint(traverse_.firstStation));
        if (!given(traverse_.closingAzimuth)) {
            // walk() adds no length for a sight to a point that is not a station. Without a
            // closing azimuth this last sight is a measured leg to the closing point, so its
            // length is added here, before any share is computed from length_.
            if (!legs_.empty() && !isStation(foresightOf(legs_.size() - 1).target)) {
                length_ += horizontalDistance(foresightOf(legs_.size() - 1));
            }
            result.length = length_;
            if (traverse_.closingPointKnown) {
                closeWithoutAzimuth(result);
            } else {
                leaveOpen(result);
            }
        } else {
            result.length = length_;
            closeWithAzimuth(result);
        }
        return result;
    }

private:
    const TrvObservationT& backsightOf(std::size_t leg) const
    {
        return observations_[static_cast<std::size_t>(legs_[leg].first)];
    }
    const TrvObservationT& foresightOf(std::size_t leg) const
    {
        return observations_[static_cast<std::size_t>(legs_[leg].second)];
    }
    // The result can be negative or more than half a turn; it is not reduced, since it is only
    // added to an azimuth.
    double angleOf(std::size_t leg) const { return foresightOf(leg).direction - backsightOf(leg).direction; }

    // The legs from the first station on; false when the traverse does not end on the closing point.
    bool walk()
    {
        PassT pass(traverse_);
        int a = -1;
        int b = -1;
        // Each round enters with the azimuth to the backsight, adds the measured angle to get the
        // forward azimuth and, at a further station, turns it round again. The loop ends when the
        // point reached has no onward leg.
        while (findLeg(pass.previous, pass.current, a, b)) {
            // A leg met again would walk in a circle, and no traverse has more legs than results.
            if (std::find(legs_.begin(), legs_.end(), std::make_pair(a, b)) != legs_.end() ||
                legs_.size() >= observations_.size()) {
                return false;
            }
            legs_.emplace_back(a, b);
            const TrvObservationT& foresight = observations_[static_cast<std::size_t>(b)];
            pass.azimuth += foresight.direction - observations_[static_cast<std::size_t>(a)].direction;
            // A last station that is the first station's backsight point ends the walk on its closing sight.
            if (traverse_.lastStation.id == traverse_.backsightId && foresight.station == traverse_.lastStation.id &&
                foresight.target == traverse_.closingId) {
                // The closing point may itself be a station here, and going on would turn the
                // azimuth round and add the sight's length. Stopping now keeps the forward azimuth
                // that is compared with the closing azimuth.
                walkAzimuth_ = pass.azimuth;
                return true;
            }
            // A sight to a point that is no station (the closing point) keeps its forward azimuth and adds no length.
            if (isStation(foresight.target)) {
                pass.azimuth = reverseAzimuth(pass.azimuth);
                length_ += horizontalDistance(foresight);
            }
            pass.previous = foresight.station;
            pass.current = foresight.target;
        }
        walkAzimuth_ = pass.azimuth;
        // The walk may also have stopped early, at a station without a usable foresight; only
        // arrival at the closing point counts as a traverse.
        return pass.current == traverse_.closingId;
    }

    void addSideShots(const PassT& pass, std::size_t leg, std::vector<TrvAdjustedPointT>& points) const
    {
        const std::string& foresightTarget = foresightOf(leg).target;
        // This turns the circle readings of the station into azimuths. If the backsight lies at
        // azimuth 2.0 and was read as 0.5, the orientation is 1.5, and a sight read as 1.0 has
        // azimuth 2.5.
        const double orientation = pass.azimuth - backsightOf(leg).direction;
        for (const TrvObservationT& observation : observations_) {
            // The points of the traverse itself are left out: the backsight, the foresight and
            // every target that is also a station, as those get their coordinates from the legs.
            if (observation.station != pass.current || observation.target == pass.previous ||
                observation.target == foresightTarget || isStation(observation.target)) {
                continue;
            }
            const double a = observation.direction + orientation;
            const double hd = horizontalDistance(observation);
            TrvAdjustedPointT point;
            point.id = observation.target;
            point.number = TrvAdjustedPointT::kSideShot;
            point.north = pass.north + hd * std::cos(a);
            point.east = pass.east + hd * std::sin(a);
            point.height = plus(pass.height, heightStep(observation));
            points.push_back(point);
        }
    }

    static TrvAdjustedPointT traversePoint(const PassT& pass, const std::string& id)
    {
        TrvAdjustedPointT point;
        point.id = id;
        point.number = TrvAdjustedPointT::kTraversePoint;
        point.north = pass.north;
        point.east = pass.east;
        point.height = pass.height;
        return point;
    }

    void closeWithoutAzimuth(TrvAdjustmentT& result) const
    {
        result.kind = TrvAdjustmentT::kClosedWithoutAzimuth;
        // The first pass runs over all legs uncorrected, the last one ending on the closing point,
        // so the difference there is the whole misclosure.
        PassT computed(traverse_);
        for (std::size_t leg = 0; leg < legs_.size(); ++leg) {
            computed.move(foresightOf(leg), computed.azimuth + angleOf(leg), 0.0, 0.0, 0.0);
        }
        const TrvKnownPointT& closing = traverse_.closingPoint;
        result.misclosureNorth = minus(computed.north, closing.north);
        result.misclosureEast = minus(computed.east, closing.east);
        result.misclosureHeight = minus(computed.height, closing.height);

        PassT pass(traverse_);
        // The last leg is left out because its target is the closing point, which is added below
        // with its known coordinates. Writing leg + 1 < size also keeps the unsigned count from
        // wrapping when there are no legs.
        for (std::size_t leg = 0; leg + 1 < legs_.size(); ++leg) {
            // Must run before move(), while the pass still stands on this station with its azimuth
            // to the backsight.
            addSideShots(pass, leg, result.points);
            const double hd = horizontalDistance(foresightOf(leg));
            const double cNorth = correctionFor(result.misclosureNorth, hd, length_);
            const double cEast = correctionFor(result.misclosureEast, hd, length_);
            const double cHeight = correctionFor(result.misclosureHeight, hd, length_);
            pass.move(foresightOf(leg), pass.azimuth + angleOf(leg), cNorth, cEast, cHeight);
            TrvAdjustedPointT point = traversePoint(pass, foresightOf(leg).target);
            // The point records the share of its own leg only. Shares of earlier legs are already
            // in the carried coordinates: after two legs with -0.02 and -0.01 the point has moved
            // by -0.03 but shows -0.01.
            point.correctionNorth = cNorth;
            point.correctionEast = cEast;
            point.correctionHeight = cHeight;
            result.points.push_back(point);
        }
        result.points.push_back(knownPoint(closing));
    }

    void leaveOpen(TrvAdjustmentT& result) const
    {
        result.kind = TrvAdjustmentT::kOpen;
        PassT pass(traverse_);
        for (std::size_t leg = 0; leg < legs_.size(); ++leg) {
            addSideShots(pass, leg, result.points);
            // Without a known end there is no misclosure to spread; the unset corrections make
            // move() add nothing.
            pass.move(foresightOf(leg), pass.azimuth + angleOf(leg), HUGE_VAL, HUGE_VAL, HUGE_VAL);
            result.points.push_back(traversePoint(pass, foresightOf(leg).target));
        }
    }

    void closeWithAzimuth(TrvAdjustmentT& result) const
    {
        // The last of the n legs is the sight from the last station to the closing point. It
        // contributes an angle but no coordinates, so n angles share the angular misclosure while
        // the coordinates run over n - 1 legs.
        const std::size_t n = legs_.size();
        result.kind = traverse_.firstStation.id == traverse_.lastStation.id ? TrvAdjustmentT::kClosedLoop
                                                                            : TrvAdjustmentT::kClosedBetweenKnownPoints;
        double azimuth = walkAzimuth_;
        // Angles are summed without reduction, so the final azimuth can lie outside one turn; 7.0,
        // for example, becomes 0.7168.
        if (azimuth > kTwoPi) {
            azimuth -= kTwoPi;
        }
        if (azimuth < 0.0) {
            azimuth += kTwoPi;
        }
        // A computed azimuth just below a full turn against a closing azimuth just above 0 misses by seconds, not by a turn.
        result.angularMisclosure = n > 0 ? wrappedDifference(traverse_.closingAzimuth, azimuth) : 0.0;
        // Each angle gets the same share, whatever the length of its leg: a misclosure of 0.0004
        // over 4 legs gives -0.0001 each. The test for n avoids a division by zero when the walk
        // found no leg.
        const double angleCorrection = n > 0 ? -result.angularMisclosure / static_cast<double>(n) : 0.0;

        PassT computed(traverse_);
        for (std::size_t leg = 0; leg + 1 < n; ++leg) {
            // The corrections add up through the carried azimuth, so with -0.0001 per angle the
            // third leg is turned by -0.0003. The linear misclosure below is thus what remains
            // after the angles are adjusted.
            computed.move(foresightOf(leg), computed.azimuth + angleOf(leg) + angleCorrection, 0.0, 0.0, 0.0);
        }
        const TrvKnownPointT& last = traverse_.lastStation;
        result.misclosureNorth = minus(computed.north, last.north);
        result.misclosureEast = minus(computed.east, last.east);
        result.misclosureHeight = minus(computed.height, last.height);

        PassT pass(traverse_);
        for (std::size_t leg = 0; leg + 1 < n; ++leg) {
            addSideShots(pass, leg, result.points);
            // This leg arrives at the last station, which is known and added after the loop. With
            // n = 4, legs 0 and 1 give new points, leg 2 yields only the side shots of its
            // station, and leg 3 is the closing sight.
            if (leg + 2 >= n) {
                break;
            }
            const double hd = horizontalDistance(foresightOf(leg));
            const double cNorth = correctionFor(result.misclosureNorth, hd, length_);
            const double cEast = correctionFor(result.misclosureEast, hd, length_);
            const double cHeight = correctionFor(result.misclosureHeight, hd, length_);
            pass.move(foresightOf(leg), pass.azimuth + angleOf(leg) + angleCorrection, cNorth, cEast, cHeight);
            TrvAdjustedPointT point = traversePoint(pass, foresightOf(leg).target);
            point.angleCorrection = angleCorrection;
            point.correctionNorth = cNorth;
            point.correctionEast = cEast;
            point.correctionHeight = cHeight;
            result.points.push_back(point);
        }
        result.points.push_back(knownPoint(last));
    }

    // References, not copies: the caller's observations and traverse must outlive the object. The
    // functions below keep to this by using a temporary within one expression.
    const std::vector<TrvObservationT>& observations_;
    const TrvTraverseT& traverse_;
    std::vector<std::string> stations_;
    // Index pairs into observations_, backsight first and foresight second, in the order walked.
    std::vector<std::pair<int, int>> legs_;
    double walkAzimuth_ = 0.0;
    double length_ = 0.0;
};

} // namespace

double trvAzimuth(double north1, double east1, double north2, double east2)
{
    if (north1 != north2) {
        // The arc tangent of the absolute ratio gives an angle from 0 to a quarter turn, and the
        // signs of the differences then place it in its quadrant. From (0, 0) to North -1, East 1
        // it is 0.7854, and the azimuth becomes 3.1416 - 0.7854 = 2.3562.
        const double t = std::atan(std::fabs((east2 - east1) / (north2 - north1)));
        if (east2 >= east1 && north2 > north1) {
            return t;
        }
        if (east2 >= east1 && north2 < north1) {
            return kPi - t;
        }
        if (east2 < east1 && north2 < north1) {
            return t + kPi;
        }
        return kTwoPi - t;
    }
    // With equal North values the ratio would divide by zero, so due East and due West are set
    // directly; two identical points give 0.
    if (east1 == east2) {
        return 0.0;
    }
    return east2 > east1 ? kHalfPi : kThreeHalfPi;
}

double trvDistance(double north1, double east1, double north2, double east2)
{
    const double dn = north2 - north1;
    const double de = east2 - east1;
    return std::sqrt(dn * dn + de * de);
}

bool findTrvLeg(const std::vector<TrvObservationT>& observations, const TrvTraverseT& traverse,
                const std::string& previous, const std::string& current, int& backsight, int& foresight)
{
    return AdjusterC(observations, traverse).findLeg(previous, current, backsight, foresight);
}

bool isTrvStation(const std::vector<TrvObservationT>& observations, const std::string& id)
{
    return std::any_of(observations.begin(), observations.end(),
                       [&id](const TrvObservationT& observation) { return observation.station == id; });
}

TrvAdjustmentT adjustTraverse(const std::vector<TrvObservationT>& observations, const TrvTraverseT& traverse)
{
    // A traverse that does not end on the closing point comes back with found not set, and the
    // caller must check that before using anything else in the result.
    return AdjusterC(observations, traverse).run();
}
