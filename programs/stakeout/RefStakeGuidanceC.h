#pragma once
// The guidance to a stake-out target of the reference line or arc and the
// end of its recording, shared by the segment, grid and arc stake-out
// dialogs: the differences of the measured point (along, across, height),
// the angle still to turn and the distance to go, each with its direction
// label; the flags that say whether the target changed since the last
// distance, a distance was measured and the last recording moved on.
#include <cmath>
#include <functional>

#include "shell/resources/UIStringC.h"

class RefStakeGuidanceC {
public:
    enum LabelT { kAngleLabel = 0, kDistanceLabel, kAlongLabel, kAcrossLabel, kHeightLabel, kLabelCount };

    // After the caller set the three differences (no value without a measured point): the angle to turn and
    // the distance to go to the target of the last target computation, and the labels. While the target has
    // changed since the last distance, the distance is the station's to the target and the height is none.
    void complete(double horizontalDistance, double hz, bool measured);
    // The differences of no measured point.
    void clearDifferences();
    // A distance for the guidance alone: a distance counts as measured only when this one succeeded.
    void measureDistanceOnly();
    // A distance before a recording: a failed one leaves an earlier distance to record with.
    void measureDistanceToRecord();

    // After the target record went in: the measurement under the point id (which moves on), the result record
    // under the id recorded, the stored notice when both went in and the error box when not; the distance is
    // used up when no continuous measurement runs. The update runs once the measurement is recorded, so that
    // the result holds the differences of the point recorded.
    void recordMeasurementAndResult(UIStringC& pointId, double reflectorHeight, const std::function<void()>& update);

    double acrossDifference = HUGE_VAL;
    double alongDifference = HUGE_VAL;
    double heightDifference = HUGE_VAL;
    double angleToTurn = HUGE_VAL;
    double distanceToGo = HUGE_VAL;
    UIStringC labels[kLabelCount];
    bool targetChanged = true;
    bool distanceMeasured = false;
    bool recorded = false;
};
