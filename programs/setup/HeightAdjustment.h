#pragma once
// The height-transfer adjustment: the height of the station point from
// zenith angles and distances to up to ten targets of known height, one
// unknown, the weighting and result codes of the plan adjustment. Where the
// station's plan position is unknown it is computed first, so that targets
// without a measured distance take their distance from coordinates. Missing
// values are -9999.0; the working storage is process-wide.
#include "programs/setup/StationAdjustmentTypes.h"

// reducedFlag 1: the reduced observations already hold the height
// differences and nothing is reduced or filled. height receives the station
// height and its standard deviation (both missing until solved).
int computeStationHeight(int reducedFlag, RawObservationT* raw, ReducedObservationT* reduced,
                         const TargetPointT* targets, int count, double stationEast, double stationNorth,
                         EstimateT& height, ResidualT* heightResiduals, double inputSigmaM, int mode);
// The height differences from the reduced horizontal distances (filled from
// the station's coordinates where none was measured) and the raw zeniths.
void fillHeightDifferences(ReducedObservationT* reduced, const RawObservationT* raw, int count,
                           const TargetPointT* targets, double stationEast, double stationNorth);
// Targets with a height difference and a known Height.
int countHeightObservations(const ReducedObservationT* reduced, const TargetPointT* targets, int count);
int adjustStationHeight(const ReducedObservationT* reduced, const TargetPointT* targets, int count, EstimateT& height,
                        ResidualT* residuals, int heightObservations, double heightSigmaM, bool robust);

void resetHeightAdjustmentStorage();
