/*
 * Measures and records the end point of the element, then moves on to what follows it; a failed
 * step reads the values again and returns.
 */
#include "programs/road/RoadMer2DlgC.h"

#include "appsvc/PointIds.h"
#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"

RoadMer2DlgC::RoadMer2DlgC(RoadApplC& program) : RoadBaseMeaDlgC(kDialogId, program)
{
    data_.pointRole = RoadStoDataC::kEndPoint;
    getNextFreePointId(data_.endId, 0, false);
}

// The entry dialogs that follow start from a radius and a start chainage of 0.
RoadMer2DlgC::~RoadMer2DlgC()
{
    data_.radius = 0.0;
    data_.startChainage = 0.0;
}

void RoadMer2DlgC::measureAndRecord(CommandC** command)
{
    UIStringC next = data_.endId;
    // Recording is tried only after a successful measurement; it advances next, while endId keeps
    // the recorded point's id.
    if (!measureRolePoint() || !recordUnder(next)) {
        consumeKey(command);
        readLiveValues();
        readHeldValues(false);
        return;
    }
    data_.currentId = next;
    checkDoublePointId(data_.currentId, 0, true, false);
    forgetDistance();
    moveOnAfterEndPoint(command);
}
