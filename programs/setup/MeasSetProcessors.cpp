/*
 * Turns target measurement sets into input for the station adjustments and their results into
 * output records. For the plan position and the height, buildStationRows makes one averaged row
 * per target, solve runs the adjustment and stationResultFlags translates its code; apart from
 * those flags, results are stored only for a single solved station. The height takes East and
 * North from the same record, so they have to be there first. The face comparison stands apart: it
 * reads one entry and runs no adjustment. Missing values change their mark on the way in and out.
 */
#include "programs/setup/MeasSetProcessors.h"

#include <cstring>

#include "programs/setup/HeightAdjustment.h"
#include "programs/setup/PlanAdjustment.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;
using station_adjustment::kMissing;

// The accuracy of a target's centring that both adjustments weight with.
constexpr double kCentringM = 0.025;
constexpr int kPlainMode = 0;

// The program marks a missing value with kNoValue and the adjustments with kMissing, so a value
// has to pass through one of these two on its way across.
double toSolver(double value) { return value == kNoValue ? kMissing : value; }
double fromSolver(double value) { return station_adjustment::isMissing(value) ? kNoValue : value; }

// A point needs both plan coordinates and an id that is neither empty nor holds an asterisk. Its
// height is not looked at, so a point without one still passes.
bool isUsablePoint(const AppCoordPointAdapterC& point)
{
    const char* id = point.getPointId();
    return point.getEast() != kNoValue && point.getNorth() != kNoValue && id[0] != '\0' &&
           std::strchr(id, '*') == nullptr;
}
} // namespace

bool TargetMeasProcessorC::compute(const TargMeasSetC* set, std::uint16_t from, std::uint16_t, double, std::uint32_t)
{
    auto* result = static_cast<TargetMeasResultC*>(output_);
    if (result == nullptr || set == nullptr) {
        return false;
    }
    const TargetMeasEntryC& entry = *set->getEntry(from);
    // The record may still hold the bits of the target compared before, and the steps below only
    // add bits.
    result->status = 0;
    computeFaceDifferences(entry, *result);
    const bool faceI = entry.faceI.measured != 0;
    const bool faceII = entry.faceII.measured != 0;
    if (faceI != faceII) {
        result->setStatusBits(faceI ? TargetMeasResultC::kFaceIOnly : TargetMeasResultC::kFaceIIOnly, true);
    } else if (!faceI) {
        result->setStatusBits(TargetMeasResultC::kNotMeasured, true);
    }
    if (!isUsablePoint(entry.point)) {
        result->setStatusBits(TargetMeasResultC::kUnusablePoint, true);
    }
    // One face alone is no failure: kFaceIOnly gives 2 & 9 = 0 and true, while together with
    // kUnusablePoint it gives 3 & 9 = 1 and false.
    return (result->status & (TargetMeasResultC::kNotMeasured | TargetMeasResultC::kUnusablePoint)) == 0;
}

void buildStationRows(const TargMeasSetC& set, std::uint16_t from, std::uint16_t to, double instrumentHeight,
                      double heightOffset, std::uint32_t flags, StationRowsT& rows)
{
    rows = StationRowsT();
    // Entries beyond kMaxTargets are dropped without a sign. If from is not below to, no row comes
    // out and the plan adjustment answers with too few observations.
    for (int i = from; i < to && rows.count < station_adjustment::kMaxTargets; ++i) {
        const TargetMeasEntryC& entry = *set.getEntry(i);
        if (entry.excluded != 0) {
            continue;
        }
        const int k = rows.count++;
        TargetPointT& point = rows.points[k];
        point.east = toSolver(entry.point.getEast());
        point.north = toSolver(entry.point.getNorth());
        const double height = entry.point.getHeight();
        // The stored Height is tested before the offset goes on: with an offset of 100.0, a Height
        // of 12.5 becomes 112.5, while 0.0 is missing under kZeroHeightUnknown and 100.0 without
        // it.
        if (height == kNoValue || ((flags & kZeroHeightUnknown) != 0 && height == 0.0)) {
            point.height = kMissing;
        } else {
            point.height = height + heightOffset;
        }
        TargetFaceMeasC mean;
        computeFaceMean(entry, mean, 0);
        RawObservationT& raw = rows.raw[k];
        raw.hz = toSolver(mean.hz);
        raw.v = toSolver(mean.v);
        raw.slopeDistance = toSolver(mean.slopeDistance);
        raw.instrumentHeight = toSolver(instrumentHeight);
        raw.targetHeight = toSolver(mean.targetHeight);
        // Zero tells reduceObservations that the slope distance still lacks the ppm factor; with 1
        // it would divide the distance by that factor to get the ground length.
        raw.distanceScaled = 0;
        raw.refraction = toSolver(mean.refraction);
        raw.firstDistancePpm = toSolver(mean.projectionPpm);
        raw.secondDistancePpm = toSolver(mean.heightReductionPpm);
    }
}

std::uint16_t stationResultFlags(int code)
{
    using S = StationSolutionC;
    switch (code) {
    case kStationTooFewObservations: return S::kTooFewRows;
    case kStationUnusableGeometry: return S::kOtherFailure;
    case kStationSolved: return S::kSolved;
    case kStationTwoSolutions: return S::kTwoSolutions;
    case kStationNoStartingValues: return S::kNoStartingValues;
    case kStationSingular: return S::kSingular;
    case kStationNoConvergence: return S::kNoConvergence;
    case kStationTargetsCoincide: return S::kTargetsCoincide;
    case kStationAtTarget: return S::kStationAtTarget;
    default: return S::kOtherFailure;
    }
}

int PlanPositionProcessorC::solve(StationRowsT& rows, EstimateT& east, EstimateT& north, EstimateT& orientation,
                                  EstimateT& scale, ResidualT* directionResiduals, ResidualT* distanceResiduals)
{
    // The second station of a triangle with two solutions ends in these locals; compute refuses
    // kTwoSolutions anyway.
    double secondEast = kMissing;
    double secondNorth = kMissing;
    double secondOrientation = kMissing;
    return computePlanPosition(0, rows.raw, rows.reduced, rows.points, rows.count, east, north, orientation,
                               secondEast, secondNorth, secondOrientation, scale, directionResiduals,
                               distanceResiduals, kCentringM, kPlainMode);
}

bool PlanPositionProcessorC::compute(const TargMeasSetC* set, std::uint16_t from, std::uint16_t to, double,
                                     std::uint32_t)
{
    auto* solution = static_cast<StationSolutionC*>(output_);
    if (solution == nullptr || set == nullptr) {
        return false;
    }
    StationRowsT rows;
    buildStationRows(*set, from, to, solution->instrumentHeight, 0.0, 0, rows);
    EstimateT east;
    EstimateT north;
    EstimateT orientation;
    EstimateT scale;
    // A scale that is present counts as given, so the adjustment holds it at 1.0 and does not
    // estimate it.
    scale.value = 1.0;
    ResidualT directionResiduals[station_adjustment::kMaxTargets];
    ResidualT distanceResiduals[station_adjustment::kMaxTargets];
    const int code = solve(rows, east, north, orientation, scale, directionResiduals, distanceResiduals);
    solution->resultFlags = stationResultFlags(code);
    // The flags are written before this test, so the owner can read the reason of a failure from
    // the record; the other fields then keep what they held.
    if (solution->resultFlags != StationSolutionC::kSolved) {
        return false;
    }
    solution->east = fromSolver(east.value);
    solution->north = fromSolver(north.value);
    solution->orientation = fromSolver(orientation.value);
    solution->sigmaEast = fromSolver(east.sigma);
    solution->sigmaNorth = fromSolver(north.sigma);
    solution->sigmaOrientation = fromSolver(orientation.sigma);
    for (int k = 0; k < rows.count && k < StationSolutionC::kTargets; ++k) {
        StationResidualsT& residual = solution->residuals[k];
        residual.residualHz = fromSolver(directionResiduals[k].residual);
        residual.residualDist = fromSolver(distanceResiduals[k].residual);
        TargetFaceMeasC mean;
        computeFaceMean(*set->getEntry(from + k), mean, 0);
        // The direction residual as a sideways offset at the target: 0.0002 rad over 150 m is 0.03
        // m.
        residual.residualCross = mean.slopeDistance != kNoValue && residual.residualHz != kNoValue
                                     ? mean.slopeDistance * residual.residualHz
                                     : kNoValue;
    }
    return true;
}

int HeightTransferProcessorC::solve(StationRowsT& rows, double stationEast, double stationNorth, EstimateT& height,
                                    ResidualT* heightResiduals)
{
    return computeStationHeight(0, rows.raw, rows.reduced, rows.points, rows.count, stationEast, stationNorth, height,
                                heightResiduals, kCentringM, kPlainMode);
}

bool HeightTransferProcessorC::compute(const TargMeasSetC* set, std::uint16_t from, std::uint16_t to,
                                       double heightOffset, std::uint32_t flags)
{
    auto* solution = static_cast<StationSolutionC*>(output_);
    // Flags of 1 or 5 pass, 4 lacks kHeightCompute, and 3 is refused because kHeightRefused
    // outweighs it.
    if (set == nullptr || from >= 5 || (flags & kHeightCompute) == 0 || (flags & kHeightRefused) != 0 ||
        solution == nullptr) {
        return false;
    }
    StationRowsT rows;
    buildStationRows(*set, from, to, solution->instrumentHeight, heightOffset, flags, rows);
    bool anyDistance = false;
    for (int k = 0; k < rows.count; ++k) {
        anyDistance = anyDistance || station_adjustment::isPresent(rows.raw[k].slopeDistance);
    }
    for (int k = 0; anyDistance && k < rows.count; ++k) {
        if (station_adjustment::isMissing(rows.raw[k].slopeDistance)) {
            rows.raw[k].targetHeight = kMissing;
        }
    }
    EstimateT height;
    ResidualT heightResiduals[station_adjustment::kMaxTargets];
    // East and North are inputs here, read from the output record, so the plan position has to be
    // in it before this call.
    const int code = solve(rows, toSolver(solution->east), toSolver(solution->north), height, heightResiduals);
    solution->resultFlags = stationResultFlags(code);
    if (solution->resultFlags != StationSolutionC::kSolved) {
        return false;
    }
    // Takes back the offset the target heights were raised by: with 100.0, a solved 114.0 is
    // stored as 14.0.
    const double solved = height.value - heightOffset;
    solution->height = station_adjustment::isMissing(solved) ? kNoValue : solved;
    solution->sigmaHeight = fromSolver(height.sigma);
    for (int k = 0; k < rows.count && k < StationSolutionC::kTargets; ++k) {
        solution->residuals[k].residualHeight = fromSolver(heightResiduals[k].residual);
    }
    return true;
}
