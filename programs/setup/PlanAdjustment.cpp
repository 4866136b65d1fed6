/*
 * Computes a station's East, North, orientation and scale from directions and distances to known
 * targets by iterated least squares. computePlanPosition is the entry: it checks for coinciding
 * points, reduces the raw observations, notes which unknowns were given and calls
 * adjustPlanPosition, twice for three or more targets in mode 0. adjustPlanPosition takes starting
 * values from a candidate search or a known station, corrects them until the corrections are small
 * and then derives residuals and sigmas. The working arrays sit in one static storage that calls
 * overwrite, so two calls must not overlap.
 */
#include "programs/setup/PlanAdjustment.h"

#include <climits>
#include <cmath>
#include <limits>

#include "platform/SightReduction.h"
#include "programs/setup/LeastSquaresRoutines.h"
#include "programs/setup/Resections.h"

using namespace station_adjustment;

namespace {
constexpr double kTiny = 1e-12;
// A-priori accuracy of the instrument: distances 5 mm, directions 7.9e-5 rad.
constexpr double kDistanceSigmaInstrumentM = 0.005;
constexpr double kDirectionSigmaInstrument = 7.9e-5;
constexpr double kMinimumScaleThreshold = 1e-6;
constexpr double kSearchOutlierFactor = 3.0;
// Bin b takes the search candidates with b outliers, from 0 to 9; a candidate with ten or more
// goes into no bin.
constexpr int kBins = 10;
constexpr int kBinCapacity = 40;
// Two targets with flagged residuals: the position must be better than 50 × (centering + 0.1 mm).
constexpr double kTwoTargetLimitFactor = 50.0;
constexpr double kTwoTargetLimitOffsetM = 0.0001;

enum UnknownT { kEast = 0, kNorth = 1, kOrientation = 2, kScale = 3 };

struct CandidateT {
    double east = 0.0;
    double north = 0.0;
    double orientation = 0.0;
};

// The geometry from a station estimate to every target with plan coordinates.
struct GeometryT {
    double dE[kMaxTargets];
    double dN[kMaxTargets];
    double distance[kMaxTargets];
    double direction[kMaxTargets]; // computed direction, -9999.0 without an observed one
    // Computed only on request: in the adjustment the values belong to the starting station and
    // stay as they are while the iteration moves it.
    double directionSigma[kMaxTargets];
};

// Rows, misclosures and weights serve the directions first and the distances after them, so one
// kind has to be added to normal and rhs before the next is built.
struct PlanStorageT {
    GeometryT geometry;
    // Holds its own inverse after invertNormalMatrix; adjustPlanPosition reads the sigmas of the
    // unknowns from that.
    NormalMatrixT normal;
    double rhs[kUnknowns];
    double solution[kUnknowns];
    DesignRowT rows[kMaxTargets];
    DesignRowT weightedRows[kMaxTargets];
    double misclosures[kMaxTargets];
    double weights[kMaxTargets];
    double rowSigmas[kMaxTargets];
    CandidateT bins[kBins][kBinCapacity];
    int binSizes[kBins];
    // One-based lists for the medians.
    double sortEast[kBinCapacity + 1];
    double sortNorth[kBinCapacity + 1];
    double sortOrientation[kBinCapacity + 1];
    // The robust pass before a plain one writes its residuals here, so the caller's arrays are
    // filled by the last pass alone.
    ReducedObservationT robustCopy[kMaxTargets];
    ResidualT robustDirectionResiduals[kMaxTargets];
    ResidualT robustDistanceResiduals[kMaxTargets];
};

PlanStorageT plan;

int boundedCount(int count) { return count < 0 ? 0 : (count > kMaxTargets ? kMaxTargets : count); }

bool hasPlanPosition(const TargetPointT& target) { return isPresent(target.east) && isPresent(target.north); }

// Moves an angle by one turn towards the reference, so that it lies within π of it.
double nearTo(double angle, double reference)
{
    // One turn is enough as long as the two lie at most 3π apart. With 6.2 and a reference of 0.1
    // the difference 6.1 exceeds π, and the result is -0.083.
    const double difference = angle - reference;
    if (difference > kPi) {
        return angle - kTwoPi;
    }
    if (difference < -kPi) {
        return angle + kTwoPi;
    }
    return angle;
}

// The centring error seen as an angle, joined with the instrument's own accuracy. With 0.025 m the
// sigma is about 2.5e-3 rad at 10 m, 2.6e-4 at 100 m and 8.3e-5 at 1000 m, where the instrument's
// part prevails.
double directionSigma(double centeringM, double distanceM)
{
    if (distanceM < kTiny) {
        // No direction to a point at the station carries any weight.
        return centeringM > 0.0 ? std::numeric_limits<double>::infinity() : kDirectionSigmaInstrument;
    }
    const double centering = centeringM / distanceM;
    return std::sqrt(centering * centering + kDirectionSigmaInstrument * kDirectionSigmaInstrument);
}

// Has to run again after a change of the station or the orientation, since design rows and
// residuals read plan.geometry and not the estimates. Targets without plan coordinates are marked
// with kMissing for the later steps.
void computeGeometry(const ReducedObservationT* reduced, const TargetPointT* targets, int n, double east,
                     double north, double orientation, bool withSigmas, double centeringM)
{
    GeometryT& g = plan.geometry;
    for (int j = 0; j < n; ++j) {
        if (!hasPlanPosition(targets[j])) {
            g.dE[j] = g.dN[j] = g.distance[j] = g.direction[j] = kMissing;
            continue;
        }
        g.dE[j] = targets[j].east - east;
        g.dN[j] = targets[j].north - north;
        g.distance[j] = std::sqrt(g.dE[j] * g.dE[j] + g.dN[j] * g.dN[j]);
        // Brings the computed direction to the same side of zero as the observed one. For an
        // observed 0.001 and a computed 6.2822 nearTo gives -0.001, so the two differ by 0.002 and
        // not by a whole turn.
        g.direction[j] = isPresent(reduced[j].hz)
                             ? nearTo(directionFromDifferences(g.dE[j], g.dN[j], orientation), reduced[j].hz)
                             : kMissing;
        if (withSigmas) {
            g.directionSigma[j] = directionSigma(centeringM, g.distance[j]);
        }
    }
}

bool hasDistanceObservation(const ReducedObservationT& observation, const TargetPointT& target)
{
    return isPresent(observation.horizontalDistance) && hasPlanPosition(target);
}

// One target can count twice, for its direction and for its distance. With a centring of 0.025 m
// the limits are about 7.9e-4 rad for a target at 100 m and 0.076 m for a distance.
int countCandidateOutliers(const ReducedObservationT* reduced, const TargetPointT* targets, int n, double scale,
                           double distanceSigmaM)
{
    const GeometryT& g = plan.geometry;
    int outliers = 0;
    for (int j = 0; j < n; ++j) {
        if (isPresent(g.direction[j]) &&
            std::fabs(reduced[j].hz - g.direction[j]) > kSearchOutlierFactor * g.directionSigma[j]) {
            ++outliers;
        }
        if (hasDistanceObservation(reduced[j], targets[j]) &&
            std::fabs(reduced[j].horizontalDistance - scale * g.distance[j]) > kSearchOutlierFactor * distanceSigmaM) {
            ++outliers;
        }
    }
    return outliers;
}

// The robust search for a starting station; false when no candidate came.
bool searchStartingStation(const ReducedObservationT* reduced, const TargetPointT* targets, int n,
                           const PlanAdjustmentSettingsT& settings, double scale, int half, CandidateT& start)
{
    // Each candidate is judged by the number of observations that disagree with it and binned by
    // that number. The medians over one chosen bin give the start, so a single stray candidate
    // cannot pull it away.
    for (int& size : plan.binSizes) {
        size = 0;
    }
    for (int j = 0; j < n; ++j) {
        plan.geometry.directionSigma[j] = 0.0;
    }
    std::uint8_t restart[3] = {1, 1, 1};
    bool sigmasKnown = false;
    int produced = 0;
    int bestOutliers = INT_MAX;
    CandidateT best;
    CandidateT candidate;
    while (nextCandidateStation(reduced, targets, n, candidate.east, candidate.north, candidate.orientation,
                                settings.counts.directions, settings.counts.distances, restart) == 1) {
        ++produced;
        computeGeometry(reduced, targets, n, candidate.east, candidate.north, candidate.orientation, false, 0.0);
        // The sigmas come from the first candidate whose distances are not all zero and are kept
        // from then on, so the later candidates are judged by the same limits.
        if (!sigmasKnown) {
            double sum = 0.0;
            int with = 0;
            for (int j = 0; j < n; ++j) {
                if (isPresent(plan.geometry.distance[j])) {
                    sum += plan.geometry.distance[j];
                    ++with;
                }
            }
            if (with > 0 && sum / with != 0.0) {
                for (int j = 0; j < n; ++j) {
                    if (isPresent(plan.geometry.distance[j])) {
                        plan.geometry.directionSigma[j] = directionSigma(settings.centeringM, plan.geometry.distance[j]);
                    }
                }
                sigmasKnown = true;
            }
        }
        const int outliers = countCandidateOutliers(reduced, targets, n, scale, settings.distanceSigmaM);
        if (outliers < bestOutliers) {
            bestOutliers = outliers;
            best = candidate;
        }
        // With 7 observations half is 3: a candidate that 4 of them contradict is against the
        // majority and goes into no bin.
        if (outliers > half || outliers >= kBins) {
            continue;
        }
        plan.bins[outliers][plan.binSizes[outliers]++] = candidate;
        // Ends the whole search as soon as one bin is full, which also keeps the line above from
        // writing past its end.
        if (plan.binSizes[outliers] == kBinCapacity) {
            break;
        }
    }
    if (produced == 0) {
        return false;
    }
    // With one candidate there is nothing to choose from, and with bestOutliers above half the
    // bins are empty, so the best candidate is taken as it is.
    if (produced == 1 || bestOutliers > half) {
        start = best;
        return true;
    }
    const int lastBin = half < kBins - 1 ? half : kBins - 1;
    int most = 0;
    for (int bin = 1; bin <= lastBin; ++bin) {
        // A tie keeps the bin with fewer outliers.
        if (plan.binSizes[bin] > plan.binSizes[most]) {
            most = bin;
        }
    }
    // The ratio is compared in single precision, as the stored results were computed.
    const float ratio = static_cast<float>(plan.binSizes[bestOutliers]) / static_cast<float>(plan.binSizes[most]);
    // The bin with the fewest outliers wins unless it is thinly filled: 4 members against 7 in the
    // fullest bin give 0.57 and keep it, 3 against 7 give 0.43 and the fullest bin is used.
    const int chosen = ratio >= 0.5f ? bestOutliers : most;
    const int size = plan.binSizes[chosen];
    const CandidateT* members = plan.bins[chosen];
    if (size == 1) {
        start = members[0];
        return true;
    }
    for (int k = 0; k < size; ++k) {
        plan.sortEast[k + 1] = members[k].east;
        plan.sortNorth[k + 1] = members[k].north;
        // Orientations on both sides of zero would spoil the median: next to a first member of
        // 0.01, a value of 6.27 is stored as -0.013.
        plan.sortOrientation[k + 1] = nearTo(members[k].orientation, members[0].orientation);
    }
    start.east = median(plan.sortEast, size);
    start.north = median(plan.sortNorth, size);
    start.orientation = median(plan.sortOrientation, size);
    return true;
}

// The orientation from a known station: the median of the targets' orientations; false when none gives one.
bool orientationFromStation(const ReducedObservationT* reduced, const TargetPointT* targets, int n, double east,
                            double north, double& orientation)
{
    // sortOrientation has 41 places and is filled from 1, so this loop needs kMaxTargets to be no
    // more than 40.
    int found = 0;
    double first = 0.0;
    for (int j = 0; j < n; ++j) {
        if (!isPresent(reduced[j].hz) || !hasPlanPosition(targets[j])) {
            continue;
        }
        // The helper that turns an orientation into a direction works the other way round here:
        // given the observed hz, it yields the orientation.
        double value = directionFromDifferences(targets[j].east - east, targets[j].north - north, reduced[j].hz);
        if (found == 0) {
            first = value;
        } else {
            value = nearTo(value, first);
        }
        plan.sortOrientation[++found] = value;
    }
    if (found == 0) {
        return false;
    }
    orientation = found == 1 ? plan.sortOrientation[1] : median(plan.sortOrientation, found);
    return true;
}

// Two directions and one distance: the triangle gives the station, without redundancy.
int solveTriangle(const ReducedObservationT* reduced, const TargetPointT* targets, int n,
                  const PlanAdjustmentSettingsT& settings, EstimateT& east, EstimateT& north, EstimateT& orientation,
                  double& secondEast, double& secondNorth, double& secondOrientation, ResidualT* directionResiduals,
                  ResidualT* distanceResiduals)
{
    // Selects the pair that currentTargetCombination returns below, so the two calls have to stay
    // in this order.
    if (nextTargetPair(reduced, targets, n, 1, true) != 1) {
        return kStationUnusableGeometry;
    }
    const TargetCombinationT& pair = currentTargetCombination();
    double stationEast[2] = {};
    double stationNorth[2] = {};
    const int solutions = solveTwoPointsOneDistance(pair.observations, pair.targets, stationEast, stationNorth);
    if (solutions == 0) {
        return kStationTooFewObservations;
    }
    for (int j = 0; j < n; ++j) {
        const bool coordinates = hasPlanPosition(targets[j]);
        directionResiduals[j].residual = coordinates && isPresent(reduced[j].hz) ? 0.0 : kMissing;
        directionResiduals[j].outlier = 0;
        distanceResiduals[j].residual = hasDistanceObservation(reduced[j], targets[j]) ? 0.0 : kMissing;
        distanceResiduals[j].outlier = 0;
    }
    auto orientationAt = [&](int k) {
        return directionFromDifferences(pair.targets[0].east - stationEast[k], pair.targets[0].north - stationNorth[k],
                                        pair.observations[0].hz);
    };
    // A value the caller gave is left alone; only missing ones are taken from the triangle.
    if (!settings.eastGiven) {
        east.value = stationEast[0];
    }
    if (!settings.northGiven) {
        north.value = stationNorth[0];
    }
    if (!settings.orientationGiven) {
        orientation.value = orientationAt(0);
    }
    if (solutions == 1) {
        return kStationSolved;
    }
    // The first solution stays in the estimates and the second goes out beside it. Nothing here
    // decides between them; the return code tells the caller that there is a choice.
    secondEast = stationEast[1];
    secondNorth = stationNorth[1];
    secondOrientation = orientationAt(1);
    return kStationTwoSolutions;
}

// Builds the rows of one observation kind and adds them to the normal equations; false for a target at the station.
bool addDirections(const ReducedObservationT* reduced, int n, bool robust)
{
    const GeometryT& g = plan.geometry;
    int rows = 0;
    for (int j = 0; j < n; ++j) {
        if (isMissing(g.direction[j])) {
            continue;
        }
        const double squared = g.distance[j] * g.distance[j];
        // Guards the divisions below. As the square is compared, the limit for the distance itself
        // is 1e-6 m.
        if (squared < kTiny) {
            return false;
        }
        DesignRowT& row = plan.rows[rows];
        // How the direction turns when the station moves. For a target 100 m due north the East
        // term is -0.01, so 1 cm to the east turns it by -0.0001 rad, and the North term is 0.
        row[kEast] = -g.dN[j] / squared;
        row[kNorth] = g.dE[j] / squared;
        row[kOrientation] = -1.0;
        row[kScale] = 0.0;
        plan.misclosures[rows] = reduced[j].hz - g.direction[j];
        plan.rowSigmas[rows] = g.directionSigma[j];
        ++rows;
    }
    // Directions carry a sigma per row, as theirs depends on the distance; addDistances passes one
    // sigma for its rows and no array.
    computeWeights(rows, robust, plan.weights, 0.0, plan.rowSigmas, plan.misclosures, true);
    weightRows(rows, plan.rows, plan.weights, plan.weightedRows);
    addNormalMatrix(rows, plan.rows, plan.weightedRows, plan.normal);
    addRightHandSide(rows, plan.weights, plan.misclosures, plan.rows, plan.rhs);
    return true;
}

bool addDistances(const ReducedObservationT* reduced, const TargetPointT* targets, int n, double scale,
                  double distanceSigmaM, bool robust)
{
    const GeometryT& g = plan.geometry;
    int rows = 0;
    for (int j = 0; j < n; ++j) {
        if (!hasDistanceObservation(reduced[j], targets[j])) {
            continue;
        }
        const double d = g.distance[j];
        if (d < kTiny) {
            return false;
        }
        DesignRowT& row = plan.rows[rows];
        row[kEast] = -g.dE[j] / (d * scale);
        row[kNorth] = -g.dN[j] / (d * scale);
        row[kOrientation] = 0.0;
        row[kScale] = d / (scale * scale);
        plan.misclosures[rows] = reduced[j].horizontalDistance - scale * d;
        ++rows;
    }
    computeWeights(rows, robust, plan.weights, distanceSigmaM, nullptr, plan.misclosures, false);
    weightRows(rows, plan.rows, plan.weights, plan.weightedRows);
    addNormalMatrix(rows, plan.rows, plan.weightedRows, plan.normal);
    addRightHandSide(rows, plan.weights, plan.misclosures, plan.rows, plan.rhs);
    return true;
}

void clearNormalEquations()
{
    // The two add functions sum into normal and rhs, so without this a pass would pile its
    // equations on the inverse left by the one before.
    for (auto& row : plan.normal) {
        fillArray(row, kUnknowns, 0.0);
    }
    fillArray(plan.rhs, kUnknowns, 0.0);
}

bool isFinite(const double* values, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(values[i])) {
            return false;
        }
    }
    return true;
}

// The direction parts are also kept apart, because the orientation's sigma is computed from them
// alone.
struct SumsT {
    double apriori = 0.0; // Σ v²/σ²
    double weighted = 0.0; // Σ w·v² with the weights of the final residuals
    double aprioriDirections = 0.0;
    double weightedDirections = 0.0;
};

// The final residuals per target and their sums; the number flagged.
int finalResiduals(const ReducedObservationT* reduced, const TargetPointT* targets, int n, double scale,
                   const PlanAdjustmentSettingsT& settings, ResidualT* directionResiduals,
                   ResidualT* distanceResiduals, SumsT& sums)
{
    const GeometryT& g = plan.geometry;
    double sigmas[kMaxTargets] = {};
    for (int j = 0; j < n; ++j) {
        directionResiduals[j].residual = isPresent(g.direction[j]) ? reduced[j].hz - g.direction[j] : kMissing;
        distanceResiduals[j].residual = hasDistanceObservation(reduced[j], targets[j])
                                            ? reduced[j].horizontalDistance - scale * g.distance[j]
                                            : kMissing;
        // Kept by target for flagOutliers, while rowSigmas closes the gaps: with directions to
        // targets 0 and 2 only, its rows 0 and 1 hold the sigmas of targets 0 and 2.
        sigmas[j] = g.directionSigma[j];
    }
    // The sums over the present residuals, each kind with its σ.
    double values[kMaxTargets] = {};
    double rowSigmas[kMaxTargets] = {};
    double weights[kMaxTargets] = {};
    int rows = 0;
    for (int j = 0; j < n; ++j) {
        if (isPresent(directionResiduals[j].residual)) {
            values[rows] = directionResiduals[j].residual;
            rowSigmas[rows] = sigmas[j];
            ++rows;
        }
    }
    computeWeights(rows, settings.robust, weights, 0.0, rowSigmas, values, true);
    sumWeightedSquares(sums.aprioriDirections, rows, weights, 0.0, values, 0, rowSigmas, true);
    sumWeightedSquares(sums.weightedDirections, rows, weights, 0.0, values, 1, rowSigmas, true);
    rows = 0;
    for (int j = 0; j < n; ++j) {
        if (isPresent(distanceResiduals[j].residual)) {
            values[rows++] = distanceResiduals[j].residual;
        }
    }
    const double distanceWeight = 1.0 / (settings.distanceSigmaM * settings.distanceSigmaM);
    computeWeights(rows, settings.robust, weights, settings.distanceSigmaM, nullptr, values, false);
    double aprioriDistances = 0.0;
    double weightedDistances = 0.0;
    sumWeightedSquares(aprioriDistances, rows, weights, distanceWeight, values, 0, nullptr, false);
    sumWeightedSquares(weightedDistances, rows, weights, distanceWeight, values, 1, nullptr, false);
    sums.apriori = sums.aprioriDirections + aprioriDistances;
    sums.weighted = sums.weightedDirections + weightedDistances;
    return flagOutliers(directionResiduals, 0.0, n, sigmas, true) +
           flagOutliers(distanceResiduals, settings.distanceSigmaM, n, nullptr, false);
}
} // namespace

void reduceObservations(ReducedObservationT* reduced, RawObservationT* raw, int count)
{
    const int n = boundedCount(count);
    for (int j = 0; j < n; ++j) {
        RawObservationT& o = raw[j];
        if (isPresent(o.v) && o.v > kPi) {
            // A face II reading: the zenith and the direction of face I.
            o.v = kTwoPi - o.v;
            if (isPresent(o.hz)) {
                o.hz = std::fmod(o.hz + kPi, kTwoPi);
            }
        }
        // The first is the projection ppm, the second the sea-level ppm.
        const double ppmFactor = sight_reduction::gridScale(o.secondDistancePpm, o.firstDistancePpm);
        double unscaled = o.slopeDistance;
        // The reduction needs the ground length beside the scaled one: with a factor of 0.9998,
        // 100 m goes back into raw as 99.98 while unscaled stays 100, and a distance that comes in
        // as scaled is divided back.
        if (o.distanceScaled != 0) {
            if (isPresent(o.slopeDistance)) {
                unscaled = o.slopeDistance / ppmFactor;
            }
        } else if (isPresent(o.slopeDistance)) {
            o.slopeDistance *= ppmFactor;
            o.distanceScaled = 1;
        }
        const bool horizontalSight = isPresent(o.v) && (std::fabs(o.v) < kTiny || std::fabs(o.v - kPi) < kTiny);
        // A zenith of 0 or π points along the vertical and fixes no direction, so the whole
        // observation is dropped, as for a zero length. This has to happen before hz is copied
        // into reduced.
        if (horizontalSight || (isPresent(o.slopeDistance) && std::fabs(o.slopeDistance) < kTiny)) {
            o.hz = o.v = o.slopeDistance = kMissing;
        }
        ReducedObservationT& r = reduced[j];
        r.hz = o.hz;
        if (isMissing(o.slopeDistance) || isMissing(o.v)) {
            r.horizontalDistance = r.heightDifference = kMissing;
            continue;
        }
        const double zenith = o.v;
        // The horizontal distance on the ground and the height difference as the instrument measures them live,
        // the distance scaled to the grid of the targets' coordinates.
        const sight_reduction::ReducedSightT sight = sight_reduction::reduceSight(unscaled, zenith, o.refraction);
        r.horizontalDistance = sight.horizontalDistanceM * ppmFactor;
        // Only the height difference needs these two heights; the horizontal distance stays, so a
        // plan position can be computed without them.
        if (isMissing(o.instrumentHeight) || isMissing(o.targetHeight)) {
            r.heightDifference = kMissing;
            continue;
        }
        r.heightDifference = sight.heightDifferenceM + o.instrumentHeight - o.targetHeight;
    }
}

// A station at a target is reported before two coinciding targets. With a station coordinate
// missing just the targets are compared, and they are compared whether or not they were observed.
int checkCoincidence(const TargetPointT* targets, double stationEast, double stationNorth, int count)
{
    const int n = boundedCount(count);
    auto same = [](double a, double b) { return std::fabs(a - b) < kTiny; };
    if (isPresent(stationEast) && isPresent(stationNorth)) {
        for (int j = 0; j < n; ++j) {
            if (hasPlanPosition(targets[j]) && same(targets[j].east, stationEast) &&
                same(targets[j].north, stationNorth)) {
                return kStationAtTarget;
            }
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int k = j + 1; k < n; ++k) {
            if (hasPlanPosition(targets[j]) && hasPlanPosition(targets[k]) && same(targets[j].east, targets[k].east) &&
                same(targets[j].north, targets[k].north)) {
                return kStationTargetsCoincide;
            }
        }
    }
    return 0;
}

// Counts under the same conditions as the design rows are built, so directions and distances equal
// the numbers of rows in the adjustment.
ObservationCountsT countObservations(const ReducedObservationT* reduced, const TargetPointT* targets, int count)
{
    ObservationCountsT counts;
    const int n = boundedCount(count);
    for (int j = 0; j < n; ++j) {
        if (!hasPlanPosition(targets[j])) {
            continue;
        }
        const bool direction = isPresent(reduced[j].hz);
        const bool distance = isPresent(reduced[j].horizontalDistance);
        counts.directions += direction ? 1 : 0;
        counts.distances += distance ? 1 : 0;
        counts.both += direction && distance ? 1 : 0;
        if (distance && reduced[j].horizontalDistance > counts.longestDistanceM) {
            counts.longestDistanceM = reduced[j].horizontalDistance;
        }
    }
    return counts;
}

// The estimates are input and output at once. Scale has to hold a number even when it is not
// given, since it multiplies the computed distances from the start. A failure during the iteration
// leaves the estimates partly corrected, so the return code comes before their use.
int adjustPlanPosition(const ReducedObservationT* reduced, const TargetPointT* targets, int count,
                       const PlanAdjustmentSettingsT& settings, EstimateT& east, EstimateT& north,
                       EstimateT& orientation, EstimateT& scale, double& secondEast, double& secondNorth,
                       double& secondOrientation, ResidualT* directionResiduals, ResidualT* distanceResiduals)
{
    const int n = boundedCount(count);
    const ObservationCountsT& counts = settings.counts;
    const int observations = counts.directions + counts.distances;
    const int half = (observations - 1) / 2;
    const int iterationLimit = settings.robust ? kRobustIterations : kPlainIterations;
    east.sigma = north.sigma = orientation.sigma = scale.sigma = 0.0;
    // East or North given alone does not make the station known: the search still runs, and only
    // the missing coordinate is taken from it.
    const bool stationGiven = settings.eastGiven && settings.northGiven;

    if (!stationGiven) {
        // Three directions pass by themselves. Two need a distance to one of the same targets:
        // with one such target the triangle solves the station, with two there are four
        // observations and the adjustment goes on.
        if (counts.directions < 2 || (counts.directions == 2 && counts.both < 1)) {
            return kStationTooFewObservations;
        }
        if (counts.directions == 2 && counts.both == 1) {
            return solveTriangle(reduced, targets, n, settings, east, north, orientation, secondEast, secondNorth,
                                 secondOrientation, directionResiduals, distanceResiduals);
        }
    }
    if (!settings.orientationGiven && counts.directions < 1) {
        return kStationTooFewObservations;
    }

    if (stationGiven) {
        if (!settings.orientationGiven &&
            !orientationFromStation(reduced, targets, n, east.value, north.value, orientation.value)) {
            return kStationNoStartingValues;
        }
    } else {
        CandidateT start;
        if (!searchStartingStation(reduced, targets, n, settings, scale.value, half, start)) {
            return kStationNoStartingValues;
        }
        if (!settings.eastGiven) {
            east.value = start.east;
        }
        if (!settings.northGiven) {
            north.value = start.north;
        }
        if (!settings.orientationGiven) {
            orientation.value = start.orientation;
        }
    }

    // Sets the direction sigmas for the starting station; after a search the array still holds
    // those of an early candidate.
    computeGeometry(reduced, targets, n, east.value, north.value, orientation.value, true, settings.centeringM);
    // An unknown that no observation touches has to be fixed, or its empty column would make the
    // normal matrix singular: the orientation without directions, the scale without distances.
    const bool fixed[kUnknowns] = {settings.eastGiven, settings.northGiven,
                                   settings.orientationGiven || counts.directions == 0,
                                   settings.scaleGiven || counts.distances == 0};
    int unknowns = kUnknowns;
    for (const bool f : fixed) {
        unknowns -= f ? 1 : 0;
    }

    for (int iteration = 0;;) {
        clearNormalEquations();
        if (counts.directions > 0 && !addDirections(reduced, n, settings.robust)) {
            return kStationUnusableGeometry;
        }
        if (counts.distances > 0 &&
            !addDistances(reduced, targets, n, scale.value, settings.distanceSigmaM, settings.robust)) {
            return kStationUnusableGeometry;
        }
        // Has to stand between the summing and the inversion, because the rows fill the columns of
        // fixed unknowns too.
        fixUnknowns(fixed, plan.rhs, plan.normal);
        if (invertNormalMatrix(plan.normal) != 0) {
            return kStationSingular;
        }
        solveNormalEquations(plan.solution, plan.rhs, plan.normal);
        // A solution that is not a number (degenerate input) is not reported as one.
        if (!isFinite(plan.solution, kUnknowns)) {
            return kStationSingular;
        }
        east.value += plan.solution[kEast];
        north.value += plan.solution[kNorth];
        orientation.value += plan.solution[kOrientation];
        scale.value += plan.solution[kScale];
        computeGeometry(reduced, targets, n, east.value, north.value, orientation.value, false, 0.0);
        // The limit is tested before convergence, so the pass that reaches it is reported as not
        // converged whatever the size of its corrections.
        if (++iteration >= iterationLimit) {
            return kStationNoConvergence;
        }
        if (!isNotConverged(plan.solution, settings.scaleThreshold)) {
            break;
        }
    }

    // Brings a result from just outside the circle back into it: -0.1 becomes 6.183 and 6.5
    // becomes 0.217.
    if (orientation.value >= kTwoPi) {
        orientation.value -= kTwoPi;
    } else if (orientation.value < 0.0) {
        orientation.value += kTwoPi;
    }
    computeGeometry(reduced, targets, n, east.value, north.value, orientation.value, false, 0.0);
    const int degreesOfFreedom = observations - unknowns;
    SumsT sums;
    const int flagged = finalResiduals(reduced, targets, n, scale.value, settings, directionResiduals,
                                       distanceResiduals, sums);

    const int minimumRedundancy = fixed[kScale] ? 1 : 0;
    // The robust weights enter the variance only while enough observations are left without the
    // flagged ones. With 8 observations, 3 unknowns and 1 flagged, 5 - 1 = 4 meets the redundancy
    // and the share is 0.125. Otherwise the a-priori sums are used.
    const bool weightedSums = settings.robust && degreesOfFreedom - flagged >= minimumRedundancy &&
                              observations > 0 &&
                              static_cast<double>(flagged) / observations < kFlaggedShareLimit;
    const double sum = weightedSums ? sums.weighted : sums.apriori;
    const double directionSum = weightedSums ? sums.weightedDirections : sums.aprioriDirections;
    // Without redundancy nothing tells how good the fit is: the sigmas then come out as 0.0, which
    // does not stand for a perfect result.
    const double variance = degreesOfFreedom >= 1 ? sum / degreesOfFreedom : 0.0;
    const double directionVariance = degreesOfFreedom >= 1 ? directionSum / degreesOfFreedom : 0.0;
    // The inverse from the last pass; its diagonal times the variance gives the squared sigmas.
    // The orientation takes the variance of the direction residuals.
    const NormalMatrixT& q = plan.normal;
    east.sigma = fixed[kEast] ? 0.0 : std::sqrt(variance * q[kEast][kEast]);
    north.sigma = fixed[kNorth] ? 0.0 : std::sqrt(variance * q[kNorth][kNorth]);
    orientation.sigma = fixed[kOrientation] ? 0.0 : std::sqrt(directionVariance * q[kOrientation][kOrientation]);
    scale.sigma = fixed[kScale] ? 0.0 : std::sqrt(variance * q[kScale][kScale]);

    // With a centring of 0.025 m the limit is 50 × 0.0251 = 1.255 m. A given station is not
    // tested, as its sigmas are 0.
    if (n == 2 && flagged >= 2 && !stationGiven &&
        std::sqrt(east.sigma * east.sigma + north.sigma * north.sigma) >
            kTwoTargetLimitFactor * (settings.centeringM + kTwoTargetLimitOffsetM)) {
        return kStationUnusableGeometry;
    }
    return kStationSolved;
}

int computePlanPosition(int reducedFlag, RawObservationT* raw, ReducedObservationT* reduced,
                        const TargetPointT* targets, int count, EstimateT& east, EstimateT& north,
                        EstimateT& orientation, double& secondEast, double& secondNorth, double& secondOrientation,
                        EstimateT& scale, ResidualT* directionResiduals, ResidualT* distanceResiduals,
                        double centeringM, int mode)
{
    if (count < 1) {
        return kStationTooFewObservations;
    }
    if (count > kMaxTargets) {
        return kStationUnusableGeometry;
    }
    const int coincidence = checkCoincidence(targets, east.value, north.value, count);
    if (coincidence != 0) {
        return coincidence;
    }
    const bool robust = mode != 0 && count != 2;
    // With reducedFlag 1 the caller has filled reduced already, and raw is neither read nor
    // changed.
    if (reducedFlag != 1) {
        reduceObservations(reduced, raw, count);
    }
    PlanAdjustmentSettingsT settings;
    settings.counts = countObservations(reduced, targets, count);
    settings.centeringM = centeringM;
    settings.scaleThreshold = kMinimumScaleThreshold;
    if (settings.counts.longestDistanceM > 0.0) {
        // A scale error times the longest distance should stay within the centring: 0.025 m over
        // 500 m gives 5e-5, while over 50 km the 5e-7 is lifted to the floor of 1e-6.
        const double threshold = centeringM / settings.counts.longestDistanceM;
        settings.scaleThreshold = threshold < kMinimumScaleThreshold ? kMinimumScaleThreshold : threshold;
    }
    settings.distanceSigmaM = std::sqrt(centeringM * centeringM + kDistanceSigmaInstrumentM * kDistanceSigmaInstrumentM);
    // A value present on entry is taken as given and held fixed. These flags have to be read
    // before the defaults below go in, or a missing scale or orientation would count as given.
    settings.eastGiven = isPresent(east.value);
    settings.northGiven = isPresent(north.value);
    settings.orientationGiven = isPresent(orientation.value);
    settings.scaleGiven = isPresent(scale.value);
    if (!settings.scaleGiven) {
        scale.value = 1.0;
    }
    if (!settings.orientationGiven) {
        orientation.value = 0.0;
    }

    if (mode == 0 && count >= 3) {
        // A robust pass on a copy first: its scale becomes the starting scale of the plain pass.
        for (int j = 0; j < count; ++j) {
            plan.robustCopy[j] = reduced[j];
        }
        PlanAdjustmentSettingsT robustSettings = settings;
        robustSettings.robust = true;
        double unusedEast = kMissing;
        double unusedNorth = kMissing;
        double unusedOrientation = kMissing;
        // This pass also writes into east, north and orientation, but the given flags were read
        // before it, so the plain pass still finds its own start for those that were missing.
        adjustPlanPosition(plan.robustCopy, targets, count, robustSettings, east, north, orientation, scale,
                           unusedEast, unusedNorth, unusedOrientation, plan.robustDirectionResiduals,
                           plan.robustDistanceResiduals);
    }
    settings.robust = robust;
    return adjustPlanPosition(reduced, targets, count, settings, east, north, orientation, scale, secondEast,
                              secondNorth, secondOrientation, directionResiduals, distanceResiduals);
}

void resetPlanAdjustmentStorage()
{
    // Assigning a fresh value zeroes the working arrays; the candidate search keeps state of its
    // own outside them and is reset beside them.
    plan = PlanStorageT();
    resetCandidateStations();
}
