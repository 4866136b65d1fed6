#pragma once
// The numbers behind the stake-out of segments, grids and arc points: how a
// line divides into segments and where each segment point lies, the labels
// under which segment and grid targets are stored, and how an arc divides
// into equal steps by angle, chord or arc length with the remainder placed by
// one of four choices. Lengths are metres, angles radians; a value that
// cannot be computed is the no-value double.
#include <cstddef>
#include <cstdint>

// Where the remainder of a line goes; the values are the model's segment modes.
enum RefLineSegmentModeT : std::int32_t {
    kSegmentRemainderAtEnd = 0,
    kSegmentRemainderAtStart = 1,
    kSegmentEqual = 2,
    kSegmentHalfAtEachEnd = 3,
};

// Lengths within this of each other count as equal in the distance unit (status 51): feet and inches need less.
double refLineSegmentTolerance(short distanceUnit);

struct RefLineSegmentsT {
    double count;
    double remainder;
};
// The segments of length s on a line of length L; a remainder of at least the tolerance is a segment of its own
// unless the segments are to be equal.
RefLineSegmentsT refLineSegmentsFromLength(double lineLength, double segmentLength, bool equalSegments,
                                           double tolerance);
// The chainage of segment point k; the previous chainage when k is no point of the mode.
double refLineSegmentChainage(std::int32_t mode, double k, double lineLength, double segmentLength, double count,
                              double previous);

// A stored target's label is at most 16 characters.
constexpr std::size_t kRefLineLabelSize = 17;
// "%05.0f,%010.3f" of the segment number and chainage; false when they do not fit the fields.
bool formatRefLineSegmentLabel(double segment, double chainage, char (&label)[kRefLineLabelSize]);
// "%+07.0f%+07.0f" of chainage and offset in hundredths, each taken modulo 100000; false when they do not fit.
bool formatRefGridLabel(double chainage, double offset, char (&label)[kRefLineLabelSize]);

// The arc's remainder choices by their index (texts 174, 175, 176, 287).
enum RefArcChoiceT : std::int32_t {
    kArcRemainderAtEnd = 0,
    kArcRemainderAtStart = 1,
    kArcRemainderSpread = 2,
    kArcRemainderHalfAtEachEnd = 3,
};
constexpr int kArcChoiceTextIds[4] = {174, 175, 176, 287};
// The index of a choice text; -1 for another text.
int refArcChoiceOfText(int textId);
// The choice after (before) the one in the cycle 174, 176, 175, 287.
int refArcNextChoice(int choice, bool forward);

// What the increment dialogs divide by: angle, chord or arc length.
enum RefArcIncrementKindT : std::int32_t { kArcByAngle = 0, kArcByChord = 1, kArcByLength = 2 };

// The angle of the arc that is divided, clockwise from the start point: a full circle (truncated 2 pi) for the
// centre method, to the end point for the radius method, through the middle to the end point for three points.
// No value when a point is missing or the middle point does not lie on the clockwise way to the end.
double refArcAngle(std::int32_t method, double centreEast, double centreNorth, double startEast, double startNorth,
                   double endEast, double endNorth, double middleEast, double middleNorth);

// An accepted increment: the step as an angle, the whole steps and the angle left over.
struct RefArcDivisionT {
    bool accepted;
    double stepAngle;
    double stepLength;
    double arcLength;
    std::int32_t stepCount;
    double remainder;
};
// Refused: a step that is not a number, 1 mm or less, longer than the arc, or more than 10000 steps.
RefArcDivisionT divideRefArc(std::int32_t kind, double increment, double radius, double arcAngle);

// The stepping of one division; for the arc-length kind the step length is the increment itself.
struct RefArcStepsT {
    std::int32_t kind;
    double radius;
    double stepAngle;
    double stepLength;
    double remainderShare;
    std::int32_t stepCount;
    double arcLength;
};
double refArcFirstPoint(const RefArcStepsT& steps, int choice);
double refArcStep(const RefArcStepsT& steps, int choice);
// The next point, the end of the arc at the latest (remembering the point before it); unchanged at the end.
double refArcNextPoint(const RefArcStepsT& steps, int choice, double along, double& lastStepAlong);
// The point before, never before the first; from the end of the arc back to the last regular point.
double refArcPreviousPoint(const RefArcStepsT& steps, int choice, double along, double lastStepAlong);
