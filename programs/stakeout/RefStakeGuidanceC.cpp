/*
 * Turns a measurement into the hints that lead to a stake-out target, and records it. The
 * measuring calls set distanceMeasured, complete() works out the differences and then the texts
 * that match their signs, and recordMeasurementAndResult stores the measurement followed by a
 * result record with those differences. The steps share targetChanged: a measuring call clears it,
 * and while it is set complete() gives no height difference.
 */
#include "programs/stakeout/RefStakeGuidanceC.h"

#include <cmath>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSRefLineRecords.h"
#include "platform/SightReduction.h"
#include "programs/stakeout/RLiMessageBoxes.h"
#include "programs/stakeout/RefLineApplC.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/RefLineModelC.h"
#include "programs/stakeout/StoDisplayTexts.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {

// The grid scale in force (system values 523 and 524): the target's distance from the station comes from grid
// coordinates, the measured horizontal distance is on the ground. 1 when the scale cannot be read.
double gridScaleInForce()
{
    double display = HUGE_VAL;
    double seaLevelPpm = HUGE_VAL;
    double projectionPpm = HUGE_VAL;
    if (readMeasurementValue(systemValue::seaLevelPpm, kRelationCurrent, display, seaLevelPpm) != 1 ||
        readMeasurementValue(systemValue::projectionPpm, kRelationCurrent, display, projectionPpm) != 1) {
        return 1.0;
    }
    return sight_reduction::gridScale(seaLevelPpm, projectionPpm);
}

} // namespace

// The angle, the distance to go and the label texts stay as they are; the texts follow only when
// complete() runs.
void RefStakeGuidanceC::clearDifferences() { acrossDifference = alongDifference = heightDifference = HUGE_VAL; }

void RefStakeGuidanceC::measureDistanceOnly()
{
    targetChanged = false;
    // A failed measurement clears the flag here, whereas measureDistanceToRecord keeps one that
    // was set earlier.
    distanceMeasured = measureDistance(0) == 1;
}

void RefStakeGuidanceC::measureDistanceToRecord()
{
    targetChanged = false;
    if (measureDistance(0) == 1) {
        distanceMeasured = true;
    }
}

void RefStakeGuidanceC::complete(double horizontalDistance, double hz, bool measured)
{
    using namespace sto_texts;
    const double gridDistance = horizontalDistance != HUGE_VAL ? horizontalDistance * gridScaleInForce() : HUGE_VAL;
    computeRefLineStakeDifferences(angleToTurn, distanceToGo, gridDistance, hz, measured);
    // Has to come before the labels, which are chosen from the values replaced here.
    if (targetChanged) {
        computeRefLineTargetDistance(distanceToGo);
        heightDifference = HUGE_VAL;
    }
    labels[kAngleLabel] = bySign(angleToTurn, kRight, kLeft, false);
    labels[kDistanceLabel] = bySign(distanceToGo, kUp, kDown, true);
    labels[kAlongLabel] = bySign(alongDifference, kUp, kDown, true);
    labels[kAcrossLabel] = bySign(acrossDifference, kRight, kLeft, true);
    labels[kHeightLabel] = bySign(heightDifference, kUp, kDown, true);
}

void RefStakeGuidanceC::recordMeasurementAndResult(UIStringC& pointId, double reflectorHeight,
                                                   const std::function<void()>& update)
{
    // Copied first because recordMeasurement can change pointId; the result record below is stored
    // under this copy, so that it carries the id the measurement was given.
    const UIStringC recordedId = pointId;
    recordMeasurement(RefLineApplC::kProgramId, 0, false, pointId, nullptr, distanceMeasured, false);
    // A changed id is the sign that the measurement was stored. The comparison stands before
    // checkDoublePointId, which also receives pointId, so that only the recording can decide it.
    bool everyRecordStored = pointId != recordedId;
    recorded = everyRecordStored;
    checkDoublePointId(pointId, 0, true, false);
    update();

    FSRefLineResultC result;
    RefLineModelC::stampRecord(result);
    char id[RefLineModelC::kJobNameSize] = {};
    if (!recordedId.toAscii(id, sizeof id)) {
        id[0] = '\0';
    }
    result.setPointId(id);
    result.setValue1(reflectorHeight);
    result.setValue2(alongDifference);
    result.setValue3(acrossDifference);
    result.setValue4(heightDifference);
    result.setValue5(angleToTurn);
    result.setValue6(distanceToGo);
    // The result is tried even when the measurement was not stored; one failure of the two is
    // enough to clear recorded.
    if (!result.store()) {
        recorded = false;
        everyRecordStored = false;
    }
    // The notice says only what is true: a record that did not go in is reported instead.
    if (everyRecordStored) {
        RLiMsgStoreResDlgC box;
        box.doModal();
    } else {
        ErrNoInsertInFldDlgC box;
        box.doModal();
    }
    // After a failure distanceMeasured is left alone, so the measured distance still counts for
    // another attempt at recording.
    if (readStatus(status::measurementState, 0) == 0 && recorded) {
        distanceMeasured = false;
    }
    update();
}
