/*
 * Produces trial stations one at a time by closed-form resection. nextCandidateStation works
 * through three stages: pairs with two distances, pairs with one, then triples of directions. In
 * each, an enumeration copies the next targets into the shared combination and a solver turns them
 * into East and North, until one succeeds. The place reached is kept in static storage between
 * calls, so a run starts with the restart flags set and then keeps passing the same arrays. The
 * solvers themselves hold no state.
 */
#include "programs/setup/Resections.h"

#include <cmath>

#include "programs/setup/LeastSquaresRoutines.h"

using namespace station_adjustment;

namespace {
// Serves lengths, angles in radians and quarter turns alike, as a guard against dividing by nearly
// nothing.
constexpr double kTiny = 1e-12;
// Below these differences the three-point solution is not unique.
constexpr double kThreePointLimit = 0.01;
// Moves the middle direction off a multiple of 90°, where a cotangent is infinite.
constexpr double kDirectionNudge = 5e-8;

// The values index stageActive and the caller's restart flags, and their order is the order in
// which the stages are tried.
enum StageT { kTwoDistances = 0, kOneDistance = 1, kThreeDirections = 2, kStages = 3 };

// first and second are positions in the list, not target indexes. With distances to targets 0 and
// 2 and only a direction to 1, the list is 0, 2, 1 and withDistance is 2.
struct PairEnumerationT {
    int list[kMaxTargets] = {};
    int withDistance = 0; // the first entries of the list: the targets with a distance
    int total = 0;
    int first = 0;
    int second = 0;
    bool exhausted = true;
};

// a < b < c are positions in the list, so no triple comes twice in another order.
struct TripleEnumerationT {
    int list[kMaxTargets] = {};
    int total = 0;
    int a = 0;
    int b = 1;
    int c = 2;
    bool exhausted = true;
};

// The two stages that use pairs share one enumeration. This works because the one-distance stage
// is reached only when the two-distance stage has nothing left to give, and it then restarts the
// enumeration for itself.
struct CandidateStorageT {
    PairEnumerationT pairs;
    TripleEnumerationT triples;
    bool stageActive[kStages] = {};
    TargetCombinationT combination;
};

CandidateStorageT storage;

// Keeps the index lists within their kMaxTargets entries; a negative count becomes an empty list.
int boundedCount(int count) { return count < 0 ? 0 : (count > kMaxTargets ? kMaxTargets : count); }

bool hasPlanPosition(const TargetPointT& target) { return isPresent(target.east) && isPresent(target.north); }

// Writes only the first n entries, so after a pair the third entry still holds whatever was there
// before.
void copyOut(const ReducedObservationT* observations, const TargetPointT* targets, const int* indexes, int n)
{
    for (int k = 0; k < n; ++k) {
        storage.combination.observations[k] = observations[indexes[k]];
        storage.combination.targets[k] = targets[indexes[k]];
    }
}

// ceil catches an angle just below a multiple, floor one just above. Zero counts as a multiple
// too.
bool isMultipleOfRightAngle(double angle)
{
    const double quarters = angle * kTwoOverPi;
    return std::fabs(std::ceil(quarters) - quarters) < kTiny || std::fabs(quarters - std::floor(quarters)) < kTiny;
}

// With E and N counted from the middle target, each a, b pair describes a circle E² + N² = b·E +
// a·N. It passes through the middle target, one outer target and the station.
struct ThreePointTermsT {
    double a1 = 0.0;
    double b1 = 0.0;
    double a2 = 0.0;
    double b2 = 0.0;
};

// Entry 1 is the middle target, to which both angles and all coordinate differences refer. Terms 1
// belong to target 2, terms 2 to target 0.
ThreePointTermsT threePointTerms(const ReducedObservationT* o, const TargetPointT* t)
{
    const double alpha = o[2].hz - o[1].hz;
    const double beta = o[0].hz - o[1].hz;
    const double cotAlpha = 1.0 / std::tan(alpha);
    const double cotBeta = 1.0 / std::tan(beta);
    ThreePointTermsT terms;
    terms.a1 = (t[2].north - t[1].north) - cotAlpha * (t[2].east - t[1].east);
    terms.b1 = cotAlpha * (t[2].north - t[1].north) + (t[2].east - t[1].east);
    terms.a2 = (t[0].north - t[1].north) - cotBeta * (t[0].east - t[1].east);
    terms.b2 = cotBeta * (t[0].north - t[1].north) + (t[0].east - t[1].east);
    return terms;
}
} // namespace

// Lays out both targets around the station in the circle's own frame, then scales and turns that
// figure onto the known coordinates. Targets at East 0, North 100 and East 100, North 0, seen at
// 0° and 90° with both distances 50, give scale 2, reach 100 and the station 0, 0.
bool solveTwoPointsTwoDistances(const ReducedObservationT* observations, const TargetPointT* targets, double& east,
                                double& north)
{
    const double u1 = observations[0].horizontalDistance * std::sin(observations[0].hz);
    const double v1 = observations[0].horizontalDistance * std::cos(observations[0].hz);
    const double u2 = observations[1].horizontalDistance * std::sin(observations[1].hz);
    const double v2 = observations[1].horizontalDistance * std::cos(observations[1].hz);
    const double dE = targets[1].east - targets[0].east;
    const double dN = targets[1].north - targets[0].north;
    const double known = std::sqrt(dE * dE + dN * dN);
    const double du = u2 - u1;
    const double dv = v2 - v1;
    const double measured = std::sqrt(du * du + dv * dv);
    // The two measured points coincide: there is neither a length to scale by nor a bearing to
    // turn.
    if (measured < kTiny) {
        return false;
    }
    const double scale = known / measured;
    const double rotation = std::atan2(dE, dN) - std::atan2(du, dv);
    const double reach = scale * observations[0].horizontalDistance;
    east = targets[0].east - reach * std::sin(observations[0].hz + rotation);
    north = targets[0].north - reach * std::cos(observations[0].hz + rotation);
    return true;
}

// Returns the number of stations found, 0 to 2; the second entries stay missing unless it is 2.
// The triangle is solved by the sine rule from the distance to the first target, which must be
// present, and the angle at the station.
int solveTwoPointsOneDistance(const ReducedObservationT* observations, const TargetPointT* targets, double* east,
                              double* north)
{
    east[1] = kMissing;
    north[1] = kMissing;
    const double distance = observations[0].horizontalDistance;
    const double angle0 = observations[1].hz - observations[0].hz;
    const double dE = targets[1].east - targets[0].east;
    const double dN = targets[1].north - targets[0].north;
    const double baselineBearing = std::atan2(dE, dN);
    const double baseline = std::sqrt(dE * dE + dN * dN);
    // The second target lies clockwise of the first (A) or counter-clockwise (B), seen from the station.
    const bool caseA = (angle0 > -kTwoPi && angle0 < -kPi) || (angle0 > 0.0 && angle0 < kPi);
    // Folds the difference into 0 to π. Directions 350° and 20° differ by -330°, which becomes 30°
    // and falls under case A.
    double angle = std::fabs(angle0);
    if (angle > kPi) {
        angle = kTwoPi - angle;
    }
    // An angle over 90° at the station faces the longest side, so the baseline must exceed the
    // distance.
    if (distance >= baseline && angle > kHalfPi) {
        return 0;
    }
    auto place = [&](int k, double bearing) {
        east[k] = targets[0].east + distance * std::sin(bearing);
        north[k] = targets[0].north + distance * std::cos(bearing);
    };
    if (isNearZero(angle)) {
        // Both targets in one line of sight: the second distance tells which is nearer.
        const double secondDistance = observations[1].horizontalDistance;
        if (isMissing(secondDistance)) {
            return 0;
        }
        // If the second target is farther, the station lies beyond the first on the side away from
        // it; otherwise it lies on the second target's side.
        place(0, secondDistance > distance ? baselineBearing + kPi : baselineBearing);
        return 1;
    }
    // The station stands between the two targets, on the baseline.
    if (std::fabs(angle - kPi) < kTiny) {
        place(0, baselineBearing);
        return 1;
    }
    // No triangle closes, and asin would get an argument above 1.
    if (distance * std::sin(angle) > baseline) {
        return 0;
    }
    // psi is the angle at the second target, phi the one at the first, which is turned off the
    // baseline to point at the station.
    const double psi = std::asin(distance * std::sin(angle) / baseline);
    const double phi = kPi - (angle + psi);
    place(0, caseA ? baselineBearing + phi : baselineBearing - phi);
    // The sine also fits π - psi. Distance 100, angle 30° and baseline 60 give psi 56.4° and phi
    // 93.6°, or 123.6° and 26.4°. With a distance no longer than the baseline the second triangle
    // does not exist.
    if (distance > baseline) {
        const double phi2 = kPi - ((kPi - psi) + angle);
        place(1, caseA ? baselineBearing + phi2 : baselineBearing - phi2);
        return 2;
    }
    return 1;
}

// Intersects the two circles of threePointTerms. Their common chord runs through the middle target
// and the station, which gives N = -k·E from that target.
bool solveThreePoints(const ReducedObservationT* observations, const TargetPointT* targets, double& east,
                      double& north)
{
    // Works on copies, because the nudge and the reordering must not reach the combination from
    // which the caller takes the orientation.
    ReducedObservationT o[3] = {observations[0], observations[1], observations[2]};
    TargetPointT t[3] = {targets[0], targets[1], targets[2]};
    if (isMultipleOfRightAngle(o[2].hz - o[1].hz) || isMultipleOfRightAngle(o[0].hz - o[1].hz)) {
        o[1].hz += kDirectionNudge;
    }
    ThreePointTermsT terms = threePointTerms(o, t);
    // Equal a terms mean a chord running due north, for which k would be infinite. Another middle
    // target gives other circles.
    if (std::fabs(terms.a2 - terms.a1) < kTiny) {
        // Once more with the targets turned round: the third first.
        const ReducedObservationT firstObservation = o[0];
        const TargetPointT firstTarget = t[0];
        o[0] = o[2];
        t[0] = t[2];
        o[2] = o[1];
        t[2] = t[1];
        o[1] = firstObservation;
        t[1] = firstTarget;
        terms = threePointTerms(o, t);
        if (std::fabs(terms.a2 - terms.a1) < kTiny) {
            return false;
        }
    }
    // Both differences small means that the circles nearly coincide: the station is near the
    // circle through all three targets, where every point sees them under the same angles. One
    // small difference alone is harmless.
    if (std::fabs(terms.b2 - terms.b1) < kThreePointLimit && std::fabs(terms.a2 - terms.a1) < kThreePointLimit) {
        return false;
    }
    const double k = (terms.b2 - terms.b1) / (terms.a2 - terms.a1);
    east = t[1].east + (terms.b1 - k * terms.a1) / (k * k + 1.0);
    north = t[1].north - k * (east - t[1].east);
    return true;
}

// Returns 1 with a new pair copied out, 2 for a pair to be passed over, with the combination
// untouched, and 0 at the end. Without restart, count is ignored and the stored indexes are
// applied to the arrays passed in.
int nextTargetPair(const ReducedObservationT* observations, const TargetPointT* targets, int count,
                   int minimumDistances, bool restart)
{
    PairEnumerationT& pairs = storage.pairs;
    if (restart) {
        const int n = boundedCount(count);
        pairs = PairEnumerationT();
        for (int i = 0; i < n; ++i) {
            if (isPresent(observations[i].hz) && isPresent(observations[i].horizontalDistance) &&
                hasPlanPosition(targets[i])) {
                pairs.list[pairs.total++] = i;
            }
        }
        pairs.withDistance = pairs.total;
        for (int i = 0; i < n; ++i) {
            if (isPresent(observations[i].hz) && isMissing(observations[i].horizontalDistance) &&
                hasPlanPosition(targets[i])) {
                pairs.list[pairs.total++] = i;
            }
        }
        // exhausted is still true from the fresh enumeration, so later calls also return 0.
        if (pairs.withDistance < minimumDistances) {
            return 0;
        }
        pairs.exhausted = false;
        pairs.first = 0;
        pairs.second = 1;
    } else {
        if (pairs.exhausted) {
            return 0;
        }
        // The second runs over all others, the first over the targets with a distance.
        ++pairs.second;
        if (pairs.second == pairs.first) {
            ++pairs.second;
        }
        // With three targets, two of them with distances, and a minimum of 1, the positions run
        // (0,1), (0,2), (1,0), (1,2). Both orders count there, since the solver uses the distance
        // of the first.
        if (pairs.second >= pairs.total) {
            ++pairs.first;
            pairs.second = pairs.first == 0 ? 1 : 0;
            if (pairs.first >= pairs.withDistance) {
                pairs.exhausted = true;
                return 0;
            }
        }
    }
    if (pairs.second >= pairs.total) {
        pairs.exhausted = true;
        return 0;
    }
    if (minimumDistances >= 2) {
        if (pairs.second >= pairs.withDistance) {
            pairs.exhausted = true;
            return 0;
        }
        // With two distances the order does not matter, and this pair already came the other way
        // round.
        if (pairs.first > pairs.second) {
            return 2;
        }
    }
    const int indexes[2] = {pairs.list[pairs.first], pairs.list[pairs.second]};
    copyOut(observations, targets, indexes, 2);
    return 1;
}

// Four targets give 012, 013, 023, 123, then 0. A restart delivers the first triple itself; later
// calls advance before copying.
int nextTargetTriple(const ReducedObservationT* observations, const TargetPointT* targets, int count, bool restart)
{
    TripleEnumerationT& triples = storage.triples;
    if (restart) {
        const int n = boundedCount(count);
        triples = TripleEnumerationT();
        for (int i = 0; i < n; ++i) {
            if (isPresent(observations[i].hz) && hasPlanPosition(targets[i])) {
                triples.list[triples.total++] = i;
            }
        }
        if (triples.total < 3) {
            return 0;
        }
        triples.exhausted = false;
    } else {
        if (triples.exhausted) {
            return 0;
        }
        ++triples.c;
        if (triples.c >= triples.total) {
            ++triples.b;
            triples.c = triples.b + 1;
            if (triples.c >= triples.total) {
                ++triples.a;
                triples.b = triples.a + 1;
                triples.c = triples.b + 1;
                if (triples.c >= triples.total) {
                    triples.exhausted = true;
                    return 0;
                }
            }
        }
    }
    const int indexes[3] = {triples.list[triples.a], triples.list[triples.b], triples.list[triples.c]};
    copyOut(observations, targets, indexes, 3);
    return 1;
}

// Returns 1 with a station and its orientation, or 0 when the stages are used up, leaving the
// outputs unchanged. restartFlags needs three entries; a flag is cleared when its stage first uses
// it, so the caller can pass the same array again to continue.
int nextCandidateStation(const ReducedObservationT* observations, const TargetPointT* targets, int count,
                         double& east, double& north, double& orientation, int directions, int distances,
                         std::uint8_t* restartFlags)
{
    for (int stage = 0; stage < kStages; ++stage) {
        if (restartFlags[stage] != 0) {
            storage.stageActive[stage] = true;
        }
    }
    // Each stage asks its enumeration until it gives a station; the flag restarts it once.
    auto take = [&](int stage) {
        const bool restart = restartFlags[stage] != 0;
        restartFlags[stage] = 0;
        return restart;
    };
    const TargetCombinationT& combination = storage.combination;
    bool found = false;
    if (distances >= 2 && storage.stageActive[kTwoDistances]) {
        while (!found) {
            const int result = nextTargetPair(observations, targets, count, 2, take(kTwoDistances));
            if (result == 0) {
                storage.stageActive[kTwoDistances] = false;
                break;
            }
            // Result 2 and an unsolvable pair both leave found false, and the loop asks for the
            // next pair.
            found = result == 1 &&
                    solveTwoPointsTwoDistances(combination.observations, combination.targets, east, north);
        }
    }
    if (!found && distances >= 1 && storage.stageActive[kOneDistance]) {
        while (!found) {
            if (nextTargetPair(observations, targets, count, 1, take(kOneDistance)) == 0) {
                storage.stageActive[kOneDistance] = false;
                break;
            }
            double eastSolutions[2] = {};
            double northSolutions[2] = {};
            // Two stations would be a guess: the pair is passed over.
            if (solveTwoPointsOneDistance(combination.observations, combination.targets, eastSolutions,
                                          northSolutions) == 1) {
                east = eastSolutions[0];
                north = northSolutions[0];
                found = true;
            }
        }
    }
    if (!found && directions > 2 && storage.stageActive[kThreeDirections]) {
        while (!found) {
            if (nextTargetTriple(observations, targets, count, take(kThreeDirections)) == 0) {
                storage.stageActive[kThreeDirections] = false;
                break;
            }
            found = solveThreePoints(combination.observations, combination.targets, east, north);
        }
    }
    if (!found) {
        return 0;
    }
    // Only the first target of the combination fixes the orientation, so the combination must
    // still be the one that gave the station.
    orientation = directionFromDifferences(combination.targets[0].east - east, combination.targets[0].north - north,
                                           combination.observations[0].hz);
    return 1;
}

// The reference points into the shared storage: the next search or a reset changes what it shows.
const TargetCombinationT& currentTargetCombination() { return storage.combination; }

// Also makes every stage inactive, so no candidate comes until a restart flag is set.
void resetCandidateStations() { storage = CandidateStorageT(); }
