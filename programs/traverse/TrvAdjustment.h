#pragma once
// The traverse adjustment on numbers: from the averaged sets-of-angles
// results of a job (one observation per station and target) it follows the
// traverse from the first station, reached from its backsight point, to the
// closing point, computes the angular and coordinate misclosures, spreads
// them over the measured angles and the legs in proportion to their
// horizontal lengths (the compass rule), and places the side shots observed
// from the stations. North before East throughout; angles in radians,
// azimuths from North towards East; the no-value double is HUGE_VAL.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// One averaged result: the mean direction (only differences at one station
// are used), the sight reduced as the instrument reduces it live (the
// horizontal distance in the grid of the coordinates, the height difference
// from the telescope to the target, both on the curved earth), and the
// instrument and target heights.
struct TrvObservationT {
    std::string station;
    std::string target;
    double direction = 0.0;
    double horizontalDistance = 0.0;
    double heightDifference = 0.0;
    double instrumentHeight = 0.0;
    double targetHeight = 0.0;
};

struct TrvKnownPointT {
    std::string id;
    double north = HUGE_VAL;
    double east = HUGE_VAL;
    double height = HUGE_VAL;
};

struct TrvTraverseT {
    TrvKnownPointT firstStation;
    std::string backsightId;
    double startAzimuth = HUGE_VAL;
    TrvKnownPointT lastStation;
    std::string closingId;
    // No value when the last station or the closing point is no fixed point.
    double closingAzimuth = HUGE_VAL;
    // The closing point as a fixed point of the job, when it is one.
    bool closingPointKnown = false;
    TrvKnownPointT closingPoint;
};

struct TrvAdjustedPointT {
    enum NumberT : int { kKnownPoint = 1, kTraversePoint = 2, kSideShot = 3 };
    std::string id;
    int number = kKnownPoint;
    double north = HUGE_VAL;
    double east = HUGE_VAL;
    double height = HUGE_VAL;
    double angleCorrection = HUGE_VAL;
    double correctionNorth = HUGE_VAL;
    double correctionEast = HUGE_VAL;
    double correctionHeight = HUGE_VAL;
};

struct TrvAdjustmentT {
    enum KindT : int {
        kNone = 0,
        kClosedBetweenKnownPoints = 1,
        kClosedLoop = 2,
        kOpen = 3,
        kClosedWithoutAzimuth = 4,
    };
    // False: the traverse does not end on the closing point, and nothing else is filled.
    bool found = false;
    int kind = kNone;
    int stationCount = 0;
    // Computed minus known.
    double misclosureNorth = HUGE_VAL;
    double misclosureEast = HUGE_VAL;
    double misclosureHeight = HUGE_VAL;
    // Reduced into (-pi, pi].
    double angularMisclosure = HUGE_VAL;
    double length = HUGE_VAL;
    // In the order they are stored: the first station; station by station its
    // side shots and the traverse point it leads to; the known end point.
    std::vector<TrvAdjustedPointT> points;
};

// The azimuth from point 1 to point 2 in [0, 2 pi), 0 for one point.
double trvAzimuth(double north1, double east1, double north2, double east2);
double trvDistance(double north1, double east1, double north2, double east2);

// At station current, reached from previous: the indexes of the backsight and
// the foresight observation; false when either is missing.
bool findTrvLeg(const std::vector<TrvObservationT>& observations, const TrvTraverseT& traverse,
                const std::string& previous, const std::string& current, int& backsight, int& foresight);
bool isTrvStation(const std::vector<TrvObservationT>& observations, const std::string& id);

TrvAdjustmentT adjustTraverse(const std::vector<TrvObservationT>& observations, const TrvTraverseT& traverse);
