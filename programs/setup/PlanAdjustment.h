#pragma once
// The free-station plan adjustment: from horizontal directions and, where
// measured, distances to one to ten targets of known coordinates, the
// station's East and North, the orientation of the horizontal circle and a
// distance scale, by an iterated weighted least-squares adjustment whose
// starting values come from a robust search over closed-form resections. It
// reports standard deviations, residuals and suspected outliers through one
// result code (StationResultT). Missing values are -9999.0.
//
// The working storage (normal matrix, design rows, per-target arrays, the
// candidate bins) is process-wide: one computation at a time.
#include "programs/setup/StationAdjustmentTypes.h"

struct ObservationCountsT {
    int directions = 0;
    int distances = 0;
    int both = 0; // targets with a direction and a distance
    double longestDistanceM = 0.0;
};

// What the adjustment holds fixed and the constants of its weights.
struct PlanAdjustmentSettingsT {
    ObservationCountsT counts;
    bool eastGiven = false;
    bool northGiven = false;
    bool orientationGiven = false;
    bool scaleGiven = false;
    double centeringM = 0.0;
    double scaleThreshold = 1e-6;
    double distanceSigmaM = 0.0;
    bool robust = false;
};

// East, North, orientation and scale are in-out: a missing value is to be
// determined (orientation and scale start at 0 and 1), a present one is held
// fixed. reducedFlag 1: the reduced observations are already filled; 0: the
// raw ones are reduced first (and marked, so that reducing twice changes
// nothing). mode 1 weights robustly; mode 0 runs a robust pass first (three
// targets or more) and keeps its scale as the starting scale. The residual
// arrays hold one record per target.
int computePlanPosition(int reducedFlag, RawObservationT* raw, ReducedObservationT* reduced,
                        const TargetPointT* targets, int count, EstimateT& east, EstimateT& north,
                        EstimateT& orientation, double& secondEast, double& secondNorth, double& secondOrientation,
                        EstimateT& scale, ResidualT* directionResiduals, ResidualT* distanceResiduals,
                        double centeringM, int mode);

// Horizontal distance and height difference from slope distance and zenith,
// with the ppm scale, refraction and earth curvature. A zenith above π is a
// face II reading and is turned to face I in the raw record.
void reduceObservations(ReducedObservationT* reduced, RawObservationT* raw, int count);
// 1046 when the given station lies on a target, 1045 when two targets share
// their plan position, else 0. Targets without plan coordinates take no part.
int checkCoincidence(const TargetPointT* targets, double stationEast, double stationNorth, int count);
ObservationCountsT countObservations(const ReducedObservationT* reduced, const TargetPointT* targets, int count);
// The adjustment proper, for computePlanPosition.
int adjustPlanPosition(const ReducedObservationT* reduced, const TargetPointT* targets, int count,
                       const PlanAdjustmentSettingsT& settings, EstimateT& east, EstimateT& north,
                       EstimateT& orientation, EstimateT& scale, double& secondEast, double& secondNorth,
                       double& secondOrientation, ResidualT* directionResiduals, ResidualT* distanceResiduals);

// Clears the process-wide working storage.
void resetPlanAdjustmentStorage();
