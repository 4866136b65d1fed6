#pragma once
// The working record of a stake-out: the target (a point with coordinates, or
// a bearing and a horizontal distance from the station), the station, the
// current measurement, the instrument settings that enter the computation,
// the codes of the point to be recorded, a point search over the job, and the
// differences between target and measurement. Every stake-out program holds
// one by value; its dialogs bind their fields straight to the members below
// and call the refresh and compute operations after each change.
//
// Angles are radians, Hz clockwise (as the system pool keeps it); lengths are
// metres; a missing value is HUGE_VAL. Bearings, typed or received, are grid
// bearings clockwise from North whatever the Hz counting direction.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "jobdb/FSRecordKeyT.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"

class StakeoutCalcC {
public:
    static constexpr int kAttributeCount = 8;
    // The search kind of the job's points: measurements and fixed points.
    static constexpr int kSearchKind = 2;

    // Every text empty, the time and the list position unset, no coordinates entered yet.
    StakeoutCalcC();
    ~StakeoutCalcC();
    StakeoutCalcC(const StakeoutCalcC&) = delete;
    StakeoutCalcC& operator=(const StakeoutCalcC&) = delete;

    // A new stake-out: targets and results cleared, station, angles and
    // settings read, the job's points searched and the newest taken as target.
    void reset();
    // The current and the latched measurement; false when any value could not be read.
    bool readMeasurement();
    bool readInstrumentSettings();
    bool readStation();
    bool readCodes();
    // The job name, then measurement, settings, station and codes, ending at the first failure.
    bool refreshAll();
    // The point that the search found becomes the target; false (target cleared) when it cannot be read.
    bool loadFoundTarget();

    bool computeDifferences();
    void computePolarDifferences();
    bool updateFromMeasurement();
    void updatePolarFromMeasurement();
    bool refreshAllAndCompute();
    bool refreshAllAndComputePolar();
    void refreshAllAndComputeBoth();
    bool loadFoundTargetAndCompute();

    // A point id that may be recorded and coordinates (or a height alone) to stake out.
    bool isTargetValid() const;
    // A point id that may be recorded, a bearing and a distance.
    bool isPolarTargetValid() const;

    // The helpers of the compute operations, each HUGE_VAL when an operand is missing.
    double computeTargetAzimuth() const;
    static double normaliseAngleDifference(double a, double b);
    static double planeDistance(double east1, double north1, double east2, double north2);
    // Not empty, at most 17 characters of 8-bit text, no wildcard.
    static bool isRecordablePointId(const UIStringC& pointId);

    UIStringC jobName;
    UIStringC polarPointId;
    UIStringC searchPattern;
    UIStringC targetId;
    UIStringC targetCode;
    UIStringC targetSource;
    double reflectorHeight;
    double instrumentHeight;
    double targetDistance;
    double directionDifference;
    double distanceDifference;
    double heightDifference;
    double alongOffset;
    double acrossOffset;
    double eastDifference;
    double northDifference;
    double hz;
    double hzAtDistance;
    double targetAzimuth;
    double polarBearing;
    double v;
    double vAtDistance;
    double horizontalDistance;
    double horizontalDistanceAtDistance;
    double horizontalDistanceCopy;
    double scaledDistance;
    double targetDistanceFromCoordinates;
    double polarDistance;
    double slopeDistanceAtDistance;
    double slopeDistanceCopy;
    double slopeDistance;
    double measuredHeightDifference;
    double measuredHeightDifferenceAtDistance;
    double measuredHeightDifferenceCopy;
    UIStringC code;
    UIStringC attributeValues[kAttributeCount];
    UIStringC stationId;
    double stationEast;
    double stationNorth;
    double stationHeight;
    double targetEast;
    double targetNorth;
    double targetHeight;
    DateTimeC targetTime;
    double polarEast;
    double polarNorth;
    double polarHeight;
    double measuredEast;
    double measuredNorth;
    double measuredHeight;
    double heightOffset;
    double atmosphericPpm;
    double heightReductionPpm;
    double projectionPpm;
    double prismConstant;
    double refractionCoefficient;
    std::int16_t reflectorType = -1;
    UIStringC reflectorText;
    std::uint8_t faceOne = 1;
    std::uint8_t orientationFaceOne = 1;
    std::uint8_t targetFound = 0;
    std::uint8_t coordinatesNeverEntered = 1;
    PointSearchRequestC pointSearch;
    std::int8_t listPositionType = 0;
    FSRecordKeyT listPositionKey;
    std::uint32_t programState = 0;

private:
    // The scaled distance and the pointing direction, shared by both kinds of target.
    void computeScaledDistance();
    double pointingDirection() const;
    // Height, offsets and East and North differences towards the given target position.
    void computeDifferencesTowards(double east, double north, double height);
};
