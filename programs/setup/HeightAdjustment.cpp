/*
 * Solves the station height by iterated weighted least squares with a single unknown.
 * computeStationHeight is the full path: it reduces the raw observations, finds the plan position
 * if the caller has none, turns zeniths and distances into height differences, counts the usable
 * ones and passes them to adjustStationHeight. That function picks a start height that tolerates
 * gross errors and corrects it until the change is negligible. Targets without a usable height
 * difference stay in the arrays, marked kMissing, so an index means the same target everywhere.
 * The scratch arrays are shared, so two adjustments must not run at once.
 */
#include "programs/setup/HeightAdjustment.h"

#include <climits>
#include <cmath>

#include "platform/SightReduction.h"
#include "programs/setup/LeastSquaresRoutines.h"
#include "programs/setup/PlanAdjustment.h"

using namespace station_adjustment;

namespace {
constexpr double kTiny = 1e-12;
// The height difference's own accuracy, 8 mm, squared.
constexpr double kHeightSigmaInstrumentSquared = 6.4e-5;
// A candidate start height rejects a target whose height difference is more than 0.5 m off.
constexpr double kStartRejectionM = 0.5;
// A correction of half a millimetre or less ends the iteration.
constexpr double kConvergedHeightM = 0.0005;

// Scratch space for one adjustment. computed runs parallel to the targets, but candidates and tied
// are packed without gaps, so their indices do not identify a target.
struct HeightStorageT {
    double stationEast = kMissing;
    double stationNorth = kMissing;
    double computed[kMaxTargets];
    double candidates[kMaxTargets];
    double tied[kMaxTargets + 1]; // one-based for the median
    ResidualT planDirectionResiduals[kMaxTargets];
    ResidualT planDistanceResiduals[kMaxTargets];
};

HeightStorageT heights;

// Keeps every loop inside the fixed arrays, whatever count a caller passes; a negative count
// becomes an empty run.
int boundedCount(int count) { return count < 0 ? 0 : (count > kMaxTargets ? kMaxTargets : count); }

bool hasHeightObservation(const ReducedObservationT& observation, const TargetPointT& target)
{
    return isPresent(observation.heightDifference) && isPresent(target.height);
}

// In robust mode a misclosure of sigma or more is weighted by its own size, which limits its pull.
// With sigma 0.010 and a misclosure of 0.020 the weight is 2500 instead of 10000. At exactly sigma
// both formulas agree, so the weight does not jump.
double heightWeight(double misclosure, double sigma, bool robust)
{
    return robust && std::fabs(misclosure) >= sigma ? 1.0 / (misclosure * misclosure) : 1.0 / (sigma * sigma);
}

// The start: the candidate height (target Height − height difference) that
// rejects the fewest targets; the median of those that tie.
bool startingHeight(const ReducedObservationT* reduced, const TargetPointT* targets, int n, double& start)
{
    int candidateCount = 0;
    for (int j = 0; j < n; ++j) {
        if (hasHeightObservation(reduced[j], targets[j])) {
            heights.candidates[candidateCount++] = targets[j].height - reduced[j].heightDifference;
        }
    }
    if (candidateCount == 0) {
        return false;
    }
    int rejections[kMaxTargets] = {};
    int fewest = INT_MAX;
    for (int c = 0; c < candidateCount; ++c) {
        for (int j = 0; j < n; ++j) {
            // The tested difference equals the candidate minus the height that target j gives by
            // itself. For candidates 100.00, 100.02 and 103.00 the rejections are 1, 1 and 2, so
            // the first two tie and the outlier has no part in the median.
            if (hasHeightObservation(reduced[j], targets[j]) &&
                std::fabs(reduced[j].heightDifference - (targets[j].height - heights.candidates[c])) >
                    kStartRejectionM) {
                ++rejections[c];
            }
        }
        if (rejections[c] < fewest) {
            fewest = rejections[c];
        }
    }
    int tiedCount = 0;
    for (int c = 0; c < candidateCount; ++c) {
        if (rejections[c] == fewest) {
            heights.tied[++tiedCount] = heights.candidates[c];
        }
    }
    start = tiedCount == 1 ? heights.tied[1] : median(heights.tied, tiedCount);
    return true;
}

void computeHeightDifferences(const TargetPointT* targets, const ReducedObservationT* reduced, int n, double height)
{
    for (int j = 0; j < n; ++j) {
        heights.computed[j] = hasHeightObservation(reduced[j], targets[j]) ? targets[j].height - height : kMissing;
    }
}
} // namespace

void fillHeightDifferences(ReducedObservationT* reduced, const RawObservationT* raw, int count,
                           const TargetPointT* targets, double stationEast, double stationNorth)
{
    const int n = boundedCount(count);
    for (int j = 0; j < n; ++j) {
        ReducedObservationT& r = reduced[j];
        const RawObservationT& o = raw[j];
        // Only a gap is filled; a measured distance stays. The result is written back to the
        // reduced observation, so a second call with other station coordinates would keep the
        // first filled distance.
        if (isMissing(r.horizontalDistance) && isPresent(targets[j].east) && isPresent(targets[j].north)) {
            const double dE = targets[j].east - stationEast;
            const double dN = targets[j].north - stationNorth;
            r.horizontalDistance = std::sqrt(dE * dE + dN * dN);
        }
        if (isPresent(r.horizontalDistance) && isPresent(o.v) && isPresent(o.instrumentHeight) &&
            isPresent(o.targetHeight)) {
            // The grid distance back on the ground, where the sight to the target is held.
            const double unscaled =
                r.horizontalDistance / sight_reduction::gridScale(o.secondDistancePpm, o.firstDistancePpm);
            // The rise of the sight runs from instrument to target point, so both heights are
            // needed to get from ground mark to ground mark: a rise of 2.000 with instrument 1.600
            // and target 1.500 gives 2.100.
            r.heightDifference =
                sight_reduction::reduceHeldSight(unscaled, o.v, o.refraction, sight_reduction::kEarthRadiusM)
                    .heightDifferenceM +
                o.instrumentHeight - o.targetHeight;
        } else {
            r.heightDifference = kMissing;
        }
    }
}

// The result must come from the same arrays that go to adjustStationHeight, which derives its
// degrees of freedom from it.
int countHeightObservations(const ReducedObservationT* reduced, const TargetPointT* targets, int count)
{
    const int n = boundedCount(count);
    int observations = 0;
    for (int j = 0; j < n; ++j) {
        observations += hasHeightObservation(reduced[j], targets[j]) ? 1 : 0;
    }
    return observations;
}

int adjustStationHeight(const ReducedObservationT* reduced, const TargetPointT* targets, int count, EstimateT& height,
                        ResidualT* residuals, int heightObservations, double heightSigmaM, bool robust)
{
    const int n = boundedCount(count);
    // Cleared first, so every early return leaves the height missing rather than holding an old
    // solution.
    height.value = kMissing;
    height.sigma = kMissing;
    if (heightObservations < 1) {
        return kStationTooFewObservations;
    }
    double h = 0.0;
    if (!startingHeight(reduced, targets, n, h)) {
        return kStationNoStartingValues;
    }
    // Robust weights depend on the misclosures and change with each new height, so that mode has
    // its own iteration limit. With plain weights the first correction already reaches the
    // solution and the next pass confirms it.
    const int iterationLimit = robust ? kRobustIterations : kPlainIterations;
    double normal = 0.0;
    computeHeightDifferences(targets, reduced, n, h);
    for (int iteration = 0;;) {
        normal = 0.0;
        double rhs = 0.0;
        for (int j = 0; j < n; ++j) {
            if (isMissing(heights.computed[j])) {
                continue;
            }
            // Raising the station lowers the computed difference, hence the minus sign in the
            // right-hand side. With target height 105.0, measured difference 4.9 and h 100.0, the
            // misclosure is -0.1 and the correction +0.1, which gives 100.1.
            const double misclosure = reduced[j].heightDifference - heights.computed[j];
            const double weight = heightWeight(misclosure, heightSigmaM, robust);
            normal += weight;
            // The design row of every height difference is -1.
            rhs -= weight * misclosure;
        }
        if (std::fabs(normal) < kTiny) {
            return kStationSingular;
        }
        const double correction = rhs / normal;
        if (!std::isfinite(correction)) {
            return kStationSingular;
        }
        h += correction;
        // The computed differences must follow h at once, because both the next pass and the final
        // residuals are taken from them.
        computeHeightDifferences(targets, reduced, n, h);
        if (++iteration >= iterationLimit) {
            return kStationNoConvergence;
        }
        if (std::fabs(correction) <= kConvergedHeightM) {
            break;
        }
    }

    // One unknown uses up one observation. A single target therefore leaves no redundancy, and its
    // sigma comes out as 0, which says nothing about accuracy.
    const int degreesOfFreedom = heightObservations - 1;
    double apriori = 0.0;
    double weighted = 0.0;
    for (int j = 0; j < n; ++j) {
        if (isMissing(heights.computed[j])) {
            residuals[j].residual = kMissing;
            continue;
        }
        const double v = reduced[j].heightDifference - heights.computed[j];
        residuals[j].residual = v;
        // Both sums are free of units: apriori scales each squared residual by the fixed sigma,
        // while weighted uses the robust weight, so a residual of sigma or more adds exactly 1 to
        // it.
        apriori += v * v / (heightSigmaM * heightSigmaM);
        weighted += heightWeight(v, heightSigmaM, robust) * v * v;
    }
    const int flagged = flagOutliers(residuals, heightSigmaM, n, nullptr, false);
    // The robust sum counts only while unflagged redundancy remains and the flagged share is under
    // the limit; otherwise the variance comes from the full residuals, which makes a doubtful
    // solution show a larger sigma.
    const bool weightedSum = robust && degreesOfFreedom - flagged > 0 &&
                             static_cast<double>(flagged) / heightObservations < kFlaggedShareLimit;
    const double variance = degreesOfFreedom > 0 ? (weightedSum ? weighted : apriori) / degreesOfFreedom : 0.0;
    height.value = h;
    height.sigma = std::sqrt(variance / normal);
    return kStationSolved;
}

int computeStationHeight(int reducedFlag, RawObservationT* raw, ReducedObservationT* reduced,
                         const TargetPointT* targets, int count, double stationEast, double stationNorth,
                         EstimateT& height, ResidualT* heightResiduals, double inputSigmaM, int mode)
{
    if (count < 1) {
        return kStationTooFewObservations;
    }
    // Refused outright, because cutting the list short would silently leave targets out of the
    // solution.
    if (count > kMaxTargets) {
        return kStationUnusableGeometry;
    }
    // The distance input and the fixed part add as squares: an input sigma of 0.006 gives
    // sqrt(0.000036 + 0.000064) = 0.010.
    const double heightSigma = std::sqrt(inputSigmaM * inputSigmaM + kHeightSigmaInstrumentSquared);
    // Two targets disagree by equal and opposite residuals, so nothing shows which one is wrong,
    // and plain weights are used.
    const bool robust = mode != 0 && count != 2;
    heights.stationEast = stationEast;
    heights.stationNorth = stationNorth;
    if (reducedFlag == 0) {
        // Must come before the filling, which looks at the reduced distances to see which are
        // missing.
        reduceObservations(reduced, raw, count);
        if (isPresent(stationEast) && isPresent(stationNorth)) {
            fillHeightDifferences(reduced, raw, count, targets, stationEast, stationNorth);
        } else {
            // The plan position first; without it the measured distances serve as they are.
            EstimateT east{stationEast, kMissing};
            EstimateT north{stationNorth, kMissing};
            EstimateT orientation{kMissing, kMissing};
            EstimateT scale{1.0, kMissing};
            double secondEast = kMissing;
            double secondNorth = kMissing;
            double secondOrientation = kMissing;
            if (computePlanPosition(0, raw, reduced, targets, count, east, north, orientation, secondEast,
                                    secondNorth, secondOrientation, scale, heights.planDirectionResiduals,
                                    heights.planDistanceResiduals, 0.0, robust ? 1 : 0) == kStationSolved) {
                heights.stationEast = east.value;
                heights.stationNorth = north.value;
                fillHeightDifferences(reduced, raw, count, targets, east.value, north.value);
            }
        }
    }
    const int observations = countHeightObservations(reduced, targets, count);
    const int result = adjustStationHeight(reduced, targets, count, height, heightResiduals, observations,
                                           heightSigma, robust);
    heights.stationEast = kMissing;
    heights.stationNorth = kMissing;
    return result;
}

void resetHeightAdjustmentStorage() { heights = HeightStorageT(); }
