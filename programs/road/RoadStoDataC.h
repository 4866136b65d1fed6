#pragma once
// The values of a road stake-out by entered elements: one element at a time
// (a straight line, a circular curve or a clothoid spiral) between a start and
// an end point, the chainage of its start, the current (measured or found)
// point with its chainage and offset against the element, the stake-out
// parameters, the point to stake and the differences of the last measurement
// to it. The road stake-out program holds one for its whole life; every
// dialog reaches it through the program, so values survive a dialog change.
//
// Coordinates are East, North and Height as system values 81 to 83 give them.
// Bearings count from North towards East (atan2 of the East and North
// differences); right and left are seen from the start towards the end;
// offsets are positive to the right for every element. Angles are radians; a
// missing value is the no-value double and stays missing through every
// computation.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "jobdb/ProgramIds.h"

class RoadStoDataC {
public:
    enum ElementTypeT : std::int32_t { kLine = 0, kCurve = 1, kSpiral = 2 };
    enum SideT : std::int32_t { kLeftSide = 0, kRightSide = 1, kCentreLine = 2 };
    enum PointRoleT : std::int32_t { kNoRole = 0, kStartPoint = 1, kEndPoint = 2, kCurrentPoint = 3, kStakeEntry = 4 };
    // The program number in every record of the road stake-out.
    static constexpr std::uint8_t kProgramId = program_id::kRoad;
    // Stake points beyond this many intervals are not offered.
    static constexpr std::uint32_t kMaxChainageSteps = 10000;

    RoadStoDataC();

    // The initial state: every value as after construction, the point ids the
    // next free id of the current job, the range question on.
    void reset();

    // The measured point (system values 81 to 83) as the start (1), end (2) or
    // current point (3). 1 when every value was read; a value that cannot be
    // read is missing and the answer 0, also for any other role.
    int readPointFromInstrument(int role);
    // Station id (system text 912) and coordinates (84 to 86); 1.
    int readStation();
    // The angles, distances and coordinates of the last measurement, current
    // and latched; 1 when every value was read, a missing one is no value.
    int readMeasurement();

    // Line: the plan chord; curve: the arc of the chord at the radius (a
    // chord up to 2.00002 radii gives the half circle, a longer one no value);
    // a spiral keeps its entered length. Stored and returned.
    double computeElementLength();
    // Line: longer than 0.01; curve and spiral: both points set and more than 0.01 apart.
    bool isElementValid();
    // stakeChainage := stakeStartChainage + stakeIndex * chainageInterval, and its text "%.3f".
    void formatStakeChainage();
    // The current point's chainage lies before the element's start (by more
    // than 1e-12) or after its end; false without a chainage.
    bool isCurrentPointOutsideElement() const;
    // The stake points offered: 0 without a positive interval or with the
    // first stake chainage beyond the element's end, else the whole number of
    // intervals to the end, at most 10000.
    std::uint32_t countChainageSteps() const;

    // The records of the stake-out, to the current job. 1 when stored or when
    // records go to the interface (status 76 not 0, nothing written); 0 when
    // the job refused it (the box told so) or a point id is no 8-bit text.
    int storeChainageRecord();
    int storeMeasuredRecord();
    int storeStakeRecord();
    int storeCurveRecord();
    int storeSpiralRecord();

    // The current point's chainage, offset and distance along the element:
    // lines and curves in closed form, a spiral through an alignment of lead
    // lines around it. False when the element cannot be computed (a spiral
    // that cannot be defined, a curve without a positive radius and a length);
    // the values are then missing, as they are for a point without position.
    bool computeStation();
    // The point to stake at stakeChainage on the side; 0 for an element type
    // or a spiral side other than 0, 1, 2 (the point then keeps its values).
    int computeDesignPoint();
    // Reads the instrument, computes the differences, the distance shown and the five direction words.
    void updateDifferences();
    // The differences of the last measurement to the point to stake; 1.
    int computeDifferences();

    // The stake point's id from the chainage text and the side: "%s+L%.3f"
    // with the left offset, "%s+R%.3f" with the right, the text alone on the
    // centre line. An id longer than 16 characters loses offset decimals
    // (three down to none) until it fits; false when it still does not.
    bool buildDesignPointId(std::int32_t stakeSide, char (&id)[17]) const;

    // The helpers of the computations, each no value when an operand is missing.
    static void normaliseAngle(double& angle);
    // 1 with the bearing and plan distance; 0 with both 0 when the points
    // coincide within 0.0001, 0 with both missing when a coordinate is.
    static int bearingAndDistance(double fromEast, double fromNorth, double toEast, double toNorth, double& bearing,
                                  double& distance);
    // b - a in [-pi, pi).
    static double angleDifference(double a, double b);
    // The angle at the centre from the start to the point; 0 and an angle of 0
    // when the centre coincides with either, 0 and no value when one is missing.
    static int signedCentreAngle(double centreEast, double centreNorth, double startEast, double startNorth,
                                 double pointEast, double pointNorth, double& angle);
    // The clothoid at arc length L from its origin with the signed square of
    // its parameter: x along the origin tangent, y to its left, and the turn;
    // false (all missing) when the series does not settle within 30 terms.
    static bool clothoidSeries(double length, double signedParameterSquared, double& x, double& y, double& turn);
    double spiralRotation(double length, double parameter) const;
    // The point at s - s0 from the origin with the origin tangent's bearing
    // (rotation), turning right for the turning direction 1, and its tangent.
    void spiralPointFromOrigin(double s0, double s, double originEast, double originNorth, double parameter,
                               double rotation, std::int32_t turning, double& east, double& north,
                               double& tangent) const;
    // The point at chainage s of the spiral starting at chainage s0 and its tangent bearing.
    void spiralPoint(double s0, double s, double spiralRadius, double parameter, double rotation, double& east,
                     double& north, double& tangent) const;
    double bearingToStakePoint() const;
    // The angle to turn from the direction a to the bearing b, in (-pi, pi].
    static double turnAngleTo(double a, double b);
    static double planDistance(double east1, double north1, double east2, double north2);
    void computeAlongAcross();

    std::int32_t direction = 0;
    std::int32_t spiralType = 0;
    UIStringC startId;
    UIStringC endId;
    UIStringC currentId;
    UIStringC stakePointId;
    UIStringC directionText;
    UIStringC chainageText;
    double elementLength;
    double startChainage;
    double currentChainage;
    double stakeStartChainage;
    double currentOffset;
    double currentAlong;
    double currentHeight;
    double designHeight;
    double leftOffset;
    double rightOffset;
    double chainageInterval;
    double stakeChainage;
    double radius;
    double spiralParameter;
    double alongDifference;
    double acrossDifference;
    double startEast;
    double startNorth;
    double startHeight;
    double endEast;
    double endNorth;
    double endHeight;
    double pointEast;
    double pointNorth;
    double pointHeight;
    double designEast;
    double designNorth;
    std::int32_t stakeIndex = 0;
    // The first value of the measured chainage record: no value.
    double measuredRecordValue;
    UIStringC turnLabel;
    UIStringC distanceLabel;
    UIStringC heightLabel;
    UIStringC acrossLabel;
    UIStringC alongLabel;
    double targetHeight;
    double stationDistance;
    double turnAngle;
    double distanceDifference;
    double heightDifference;
    double hzAngle;
    double hzAngle23;
    double bearingToStake;
    double vAngle;
    double vAngle23;
    double horizontalDistance;
    double horizontalDistance23;
    double horizontalDistance23Copy;
    double reducedDistance;
    double stakeDistance;
    double slopeDistance23;
    double slopeDistance23Copy;
    double slopeDistance;
    double heightDiff;
    double heightDiff23;
    double heightDiff23Copy;
    UIStringC stationId;
    double stationEast;
    double stationNorth;
    double stationHeight;
    double designHeightCopy;
    double measuredEast;
    double measuredNorth;
    double measuredHeight;
    double scalePpmA;
    double scalePpmB;
    // 1 when the orientation was set in face I (status 121 reads 0).
    std::uint8_t faceFlag = 1;
    // Until the first measurement the distance shown is the one to the stake point.
    std::uint8_t showStakeDistance = 0;
    double shownDistance;
    // A current point outside the element keeps its chainage once the surveyor accepted one.
    std::uint8_t keepChainageFlag = 0;
    // A current point outside the element asks the range question.
    std::uint8_t outOfRangeDialogFlag = 1;
    std::int32_t pointRole = kNoRole;
    std::int32_t elementType = kLine;
    std::int32_t side = kCentreLine;

private:
    void clearValues();
    bool computeLineStation();
    bool computeCurveStation();
    bool computeSpiralStation();
    // The curve's centre from its chord, radius, length and turning direction; false without one.
    bool curveCentre(double& east, double& north) const;
    // The record's common part and its store; the refused box shown here.
    template <class Record> int storeRecord(Record& record);
    // 0 when the records go to the interface.
    bool recordsGoToJob() const;
    // The language text of the turning direction, 8-bit.
    bool directionTextOf(char (&text)[17]);
};
