/*
 * Measures current points one after another, computing each one's station against the element
 * before it is recorded and stored.
 */
#include "programs/road/RoadMerEnterDlgC.h"

#include "appsvc/PointIds.h"
#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"

RoadMerEnterDlgC::RoadMerEnterDlgC(RoadApplC& program) : RoadBaseMeaDlgC(kDialogId, program)
{
    data_.pointRole = RoadStoDataC::kCurrentPoint;
    getNextFreePointId(data_.currentId, 0, false);
}

RoadMerEnterDlgC::~RoadMerEnterDlgC() = default;

void RoadMerEnterDlgC::measureAndRecord(CommandC** command)
{
    consumeKey(command);
    if (!measureRolePoint()) {
        readLiveValues();
        readHeldValues(false);
        return;
    }
    computeStationAndReport(data_);
    UIStringC next = data_.currentId;
    if (!recordUnder(next)) {
        readLiveValues();
        readHeldValues(false);
        return;
    }
    // Runs while currentId still holds the id from before the recording; the advanced id is taken
    // over only afterwards.
    data_.storeMeasuredRecord();
    data_.currentId = next;
    checkDoublePointId(data_.currentId, 0, true, false);
    forgetDistance();
}
