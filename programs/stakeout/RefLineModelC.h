#pragma once
// The data that the reference-line program and every one of its dialogs
// share: the points that define the line or the arc, the station, the line
// definition and the values of the current point or target, the definitions
// of segments, grid and arc stake-out, and the program's own step and method
// numbers. One instance exists while the program runs. Its operations store a
// defining point in the job and read one back, find the last line definition
// of the job, test that points are usable and derive an arc's radius and
// centre; the geometry itself is the computation state's.
#include <cstdint>

#include "jobdb/FSRecordKeyT.h"
#include "jobdb/ProgramIds.h"
#include "programs/cogo/RLIStationC.h"
#include "programs/stakeout/RLICoordPointC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class FSFieldbookItemC;

class RefLineModelC {
public:
    static constexpr int kPointCount = 4;
    // Line slots.
    static constexpr int kBasePoint1 = 0;
    static constexpr int kBasePoint2 = 1;
    // Arc slots.
    static constexpr int kCentre = 0;
    static constexpr int kStartPoint = 1;
    static constexpr int kEndPoint = 2;
    static constexpr int kMiddlePoint = 3;
    static constexpr std::uint8_t kProgramId = program_id::kReferenceLine;
    static constexpr std::size_t kJobNameSize = 18;

    // The one model, created on first use.
    static RefLineModelC& getInstance();
    static void releaseInstance();
    static bool hasInstance();

    RefLineModelC();
    RefLineModelC(const RefLineModelC&) = delete;
    RefLineModelC& operator=(const RefLineModelC&) = delete;

    std::int32_t getStep() const { return step; }
    void setStep(std::int32_t value) { step = value; }
    std::int32_t getCurrentPoint() const { return currentPoint; }

    // When the program leaves its begin panel: the job name taken anew, the station cleared.
    void beginSession();
    // The slot from a record that a point search chose; true when the slot got a position.
    bool loadPointFromRecord(int index, const FSRecordKeyT& key, bool use);
    // The slot as a defining-point record of the current job; true when stored.
    bool storePoint(int index);
    bool setPointAndStore(int index, const UIStringC& pointId, double east, double north, double height);
    // The base point of the job's last line definition; true when found.
    bool restoreBasePointFromJob(int index);
    // The line values of a stored point into the stake values; true when they are consistent.
    bool computeLineResultsOfPoint(const FSRecordKeyT& key, bool use);

    // Slots 0 and 1 at least 0.01 m apart in plan; false when a position is missing.
    bool basePointsDistinct() const;
    // More than 0.01 m apart in plan; false when a position is missing.
    bool pointsApart(int i, int j) const;
    bool threePointsApart(int i, int j, int k) const;
    // The radius from the centre to start and end point; true when both agree within 2 mm.
    bool computeArcRadiusFromPoints();
    void radiusFromCentre(int index);

    // The centre of the circle of that radius through A and B: right of A to B for a positive radius.
    static void arcCentreFromChord(RLICoordPointC& centre, const RLICoordPointC& a, const RLICoordPointC& b,
                                   double signedRadius);
    // 0, -1 when a coordinate is missing, -2 when the points are collinear (the centre is then unchanged).
    static int circleCentreFromThreePoints(RLICoordPointC& centre, const RLICoordPointC& p1, const RLICoordPointC& p2,
                                           const RLICoordPointC& p3);
    // The angles are mathematical (counter-clockwise from East); 0, -1 or -2 as above. Either distance may be null.
    static int intersectLines(RLICoordPointC& point, const RLICoordPointC& a, double angleA, const RLICoordPointC& b,
                              double angleB, double* distanceA, double* distanceB);
    // The mathematical angle from the second point to the first; returns the plan distance.
    static double directionAndDistance(const RLICoordPointC& to, const RLICoordPointC& from, double& angle,
                                       double& distance);

    // The instrument's date and time, application id 115 and the current job's name into a record.
    static void stampRecord(FSFieldbookItemC& record);
    // A line or arc result of a point: the reflector height and three line values; false when not stored.
    static bool storeResult(const UIStringC& pointId, double reflectorHeight, double along, double offset,
                            double heightDifference);

    // The running point id past the id, made unique in the job without messages.
    static void advancePointId(const UIStringC& pointId);
    // The point gets the next free id after the id; the running id moves past that.
    static void assignNextPointId(const UIStringC& pointId, RLICoordPointC& point);

    RLICoordPointC points[kPointCount];
    RLIStationC station;
    double rotation = 0.0;
    double shiftAlong = 0.0;
    double shiftAcross = 0.0;
    double heightShift = 0.0;
    double stakeAlong = 0.0;
    double stakeOffset = 0.0;
    double stakeHeightDifference = 0.0;
    bool keepStakeValues = false;
    bool arcResultPending = true;
    double gridStartChainage = HUGE_VAL;
    double gridChainageIncrement = HUGE_VAL;
    double gridOffsetIncrement = HUGE_VAL;
    double lineLength = HUGE_VAL;
    double segmentLength = HUGE_VAL;
    double segmentCount = HUGE_VAL;
    double segmentRemainder = HUGE_VAL;
    std::int32_t segmentMode = 0;
    double currentSegment = 1.0;
    double arcRadius = 0.0;
    double arcSignedRadius = 0.0;
    double pointReflectorHeight = 0.0;
    double arcIncrement = 0.0;
    double chordIncrement = 0.0;
    double angleIncrement = 0.0;
    double arcLength = 0.0;
    double stepAngle = 0.0;
    double lastStepAlong = 0.0;
    double remainderShare = 0.0;
    UIStringC distributionText;
    std::int32_t stepCount = 0;
    bool inclinedEntry = false;
    double slopeAlongEntry = 0.0;
    double slopeOffsetEntry = 0.0;
    std::int16_t searchMarker = 0;
    char jobName[kJobNameSize] = {};
    std::int32_t currentPoint = 0;
    char recordApplicationId = static_cast<char>(kProgramId);
    std::int32_t step = 0;
    std::int32_t builder = 0;
    std::int32_t arcMethod = 0;
    std::int32_t arcStakeMethod = 0;

private:
    bool isSlot(int index) const { return index >= 0 && index < kPointCount; }
};

// The user command of the arc stake-out dialogs' fields and soft keys; a clone is a plain user command.
class StoREFCmdC : public UserCmdC {
public:
    StoREFCmdC(std::uint16_t type, std::uint16_t id) : UserCmdC(type, id) {}
    CommandC* clone() const override { return new UserCmdC(getType(), getId()); }
};
