#pragma once
// The working memory of the construction program and all its computations:
// the two base points with their given and measured values, the instrument
// station, the base-line system (start point at the origin, base line along
// North, heights relative to the start point), the design point of a layout
// with its differences, the as-built values and the line shift. Angles are
// radians, lengths metres, the no-value double where a value is not set.
#include <cmath>
#include <cstdint>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "jobdb/FSRecordKeyT.h"
#include "jobdb/ProgramIds.h"
#include "shell/resources/UIStringC.h"

struct ReducedObservationT;
struct TargetPointT;

class CnsDataC {
public:
    static constexpr std::uint8_t kApplicationId = program_id::kConstruction;
    static constexpr std::uint8_t kApplicationSubId = 92;
    static constexpr std::size_t kStationIdSize = 17;
    static constexpr double kMinBaseLength = 0.01;

    CnsDataC();

    void reset();
    void setState(std::int32_t newState);

    // The base line kept in the system pool, in the job coordinate system.
    void saveBaseLine();
    // False when nothing is stored (all six coordinates exactly 0.0).
    bool loadBaseLine();

    bool readTargetHeight();
    bool readMeasurement();
    void takeStartMeasurement();
    void takeEndMeasurement();
    void saveInstrumentStation();
    void zeroInstrumentStation();
    void restoreInstrumentStation();
    void suspendInstrumentHeight();
    void restoreInstrumentHeight();
    void resetBasePoints();
    void restoreJobSystemStation();

    bool isStartIdValid() const { return isIdValid(startId); }
    bool isEndIdValid() const { return isIdValid(endId); }
    bool isAsBuiltIdValid() const { return isIdValid(asBuiltId); }
    bool isLayoutIdValid() const { return isIdValid(layoutId); }
    static bool isIdValid(const UIStringC& id);
    bool areBothPointsEntered() const { return startEntered && endEntered; }
    bool isBaseLineLongEnough() const;

    static double horizontalDistance(double e1, double n1, double e2, double n2);
    static double bearing(double e1, double n1, double e2, double n2);
    static double angleDifference(double a, double b);
    double orientedHz(double orientationCorrection);
    // Line values relative to the start point, along the current base line.
    void pointToLine(double e, double n, double h, double& along, double& offset, double& dH);
    void pointFromLine(double offset, double along, double dH, double& e, double& n, double& h);
    // The same on the reference copy of the base line.
    void pointFromReferenceLine(double offset, double along, double dH, double& e, double& n, double& h);

    // Base-line set-up.
    void computeMeasuredBaseLine();
    void computeDesignBaseLine();
    void computeLengthDifference();
    void completePlanCoordinates();
    void completeHeights();
    bool computeStationPlan();
    bool computeStationHeight();
    void makeStationName();
    // The station id for a running point id, at most 16 characters.
    static void stationNameFor(const char* pointId, char (&stationId)[kStationIdSize]);
    void transformToLineSystem();
    bool applyStationToInstrument();
    bool storeStation();
    bool storeOrientation();
    // The station and its orientation in one transaction; false when either is not stored.
    bool storeStationAndOrientation();
    // False when a station solver fails (then nothing else changes) or the station could not be set on the
    // instrument (then nothing is recorded); recordsStored tells whether both records went in.
    bool computeStationAndLine(bool* recordsStored = nullptr);
    // Continuing with the stored base line: the instrument's station and Hz are taken as the job system's.
    bool continueWithStoredBaseLine(bool* recordsStored = nullptr);
    void computeStationInLine();

    // Layout, as-built and shift.
    void computeDesignPoint();
    // mode 1: no distance measured yet (turn angle only); mode 0: with the three differences.
    void computeLayout(int mode);
    void computeAsBuilt();
    void shiftBaseLine();
    bool findFixedPoint(const UIStringC& id);
    bool findMeasuredPoint(const UIStringC& id);
    void defineSightLine();
    double bearingToDesignPoint() const;
    static bool isUsablePointRecord(const FSRecordKeyT& key);

    UIStringC startId;
    // The horizontal distance on the ground as the instrument shows it, and the same in the grid of the
    // coordinates, scaled as the measurement was.
    double startHd = HUGE_VAL, startGridHd = HUGE_VAL, startDh = HUGE_VAL;
    double startE = HUGE_VAL, startN = HUGE_VAL, startH = HUGE_VAL;
    double startRefE = HUGE_VAL, startRefN = HUGE_VAL, startRefH = HUGE_VAL;
    double startMeasE = HUGE_VAL, startMeasN = HUGE_VAL, startMeasH = HUGE_VAL;
    double startHz = HUGE_VAL;
    UIStringC endId;
    double endHd = HUGE_VAL, endGridHd = HUGE_VAL, endDh = HUGE_VAL;
    double endE = HUGE_VAL, endN = HUGE_VAL, endH = HUGE_VAL;
    double endRefE = HUGE_VAL, endRefN = HUGE_VAL, endRefH = HUGE_VAL;
    double endMeasE = HUGE_VAL, endMeasN = HUGE_VAL, endMeasH = HUGE_VAL;
    double endHz = HUGE_VAL;
    double measuredLength = HUGE_VAL;
    double givenLength = HUGE_VAL;
    double measuredHeightDifference = HUGE_VAL;
    double lengthDifference = HUGE_VAL;
    double stationE = HUGE_VAL, stationN = HUGE_VAL, stationH = HUGE_VAL;
    double keptStationE = HUGE_VAL, keptStationN = HUGE_VAL, keptStationH = HUGE_VAL;
    double orientation = 0.0;
    double lineBearing = 0.0;
    double stationAlong = HUGE_VAL, stationOffset = HUGE_VAL, stationDh = HUGE_VAL;
    UIStringC asBuiltId;
    double asBuiltAlong = HUGE_VAL, asBuiltOffset = HUGE_VAL, asBuiltDh = HUGE_VAL;
    double shiftOffset = HUGE_VAL, shiftAlong = HUGE_VAL, shiftHeight = HUGE_VAL;
    UIStringC layoutId;
    double designAlong = HUGE_VAL, designOffset = HUGE_VAL, designDh = HUGE_VAL;
    double longitudinal = HUGE_VAL, lateral = HUGE_VAL, heightDiff = HUGE_VAL;
    double designE = HUGE_VAL, designN = HUGE_VAL, designH = HUGE_VAL;
    double turnAngle = HUGE_VAL;
    double horizontalDistanceSecond = HUGE_VAL;
    double horizontalDist = HUGE_VAL;
    // The factor from the ground to the grid of the last measurement read (sea-level and projection ppm).
    double gridScale = 1.0;
    double instrumentHeight = HUGE_VAL;
    double keptInstrumentHeight = HUGE_VAL;
    double targetHeight = HUGE_VAL;
    double hz = HUGE_VAL, v = HUGE_VAL;
    double heightDifference = HUGE_VAL;
    double measE = HUGE_VAL, measN = HUGE_VAL, measH = HUGE_VAL;
    double foundFixedE = HUGE_VAL, foundFixedN = HUGE_VAL, foundFixedH = HUGE_VAL;
    double foundMeasE = HUGE_VAL, foundMeasN = HUGE_VAL, foundMeasH = HUGE_VAL;
    bool keepIds = false;
    PointSearchRequestC pointSearch;
    std::int32_t state = 0;
    // 0 none, 1 job selection, 2 EDM settings.
    std::int32_t subApplicationRequest = 0;
    bool endEntered = false;
    bool startEntered = false;
    std::int32_t previousState = 0;
    char stationId[kStationIdSize] = {};

private:
    bool transformAndRecord(bool* recordsStored);
    // The two base points, start first, as the station solvers take them.
    void fillSolverTargets(ReducedObservationT (&reduced)[2], TargetPointT (&targets)[2]) const;
};
