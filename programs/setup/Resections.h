#pragma once
// Closed-form resections on small combinations of targets (two targets with
// two distances, two targets with one distance, three targets with directions
// only) and the candidate generator that enumerates the combinations and
// hands out one candidate station with its orientation per call: the starting
// values of the plan adjustment. Missing values are -9999.0.
//
// The enumerators keep their position, the combination they copied out and
// the stages still active in process-wide storage between calls: one
// computation at a time, in the application's thread.
#include <cstdint>

#include "programs/setup/StationAdjustmentTypes.h"

// The targets and observations that an enumeration copied out last, in the
// order of the combination (two for a pair, three for a triple).
struct TargetCombinationT {
    ReducedObservationT observations[3];
    TargetPointT targets[3];
};

// A similarity fit of the measured figure onto the two known points; false
// when the measured baseline has no length.
bool solveTwoPointsTwoDistances(const ReducedObservationT* observations, const TargetPointT* targets, double& east,
                                double& north);
// The triangle of the baseline and the first target's distance: 0 (no
// solution), 1 or 2 stations in east[] and north[] (with one, the second is
// -9999.0). The second distance is consulted only when both directions coincide.
int solveTwoPointsOneDistance(const ReducedObservationT* observations, const TargetPointT* targets, double* east,
                              double* north);
// From the three directions alone; false for the danger circle and other
// configurations without a unique station.
bool solveThreePoints(const ReducedObservationT* observations, const TargetPointT* targets, double& east,
                      double& north);

// The next pair of usable targets, the first of each with a distance: 0 no
// more pairs, 1 pair copied out, 2 combination skipped (ask again). With
// minimumDistances 2 both targets of a pair need a distance.
int nextTargetPair(const ReducedObservationT* observations, const TargetPointT* targets, int count,
                   int minimumDistances, bool restart);
// The next triple of targets with a direction, in lexicographic order: 0 or 1.
int nextTargetTriple(const ReducedObservationT* observations, const TargetPointT* targets, int count, bool restart);
// 1 with a candidate station and its orientation, 0 when every stage is
// exhausted. The caller sets the three restart flags to 1 before the first
// call; each is cleared when its stage has used it.
int nextCandidateStation(const ReducedObservationT* observations, const TargetPointT* targets, int count,
                         double& east, double& north, double& orientation, int directions, int distances,
                         std::uint8_t* restartFlags);

const TargetCombinationT& currentTargetCombination();
// Forgets the enumeration positions, the combination and the active stages.
void resetCandidateStations();
