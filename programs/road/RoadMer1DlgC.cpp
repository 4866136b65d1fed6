#include "programs/road/RoadMer1DlgC.h"

#include "appsvc/PointIds.h"
#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMer2DlgC.h"

RoadMer1DlgC::RoadMer1DlgC(RoadApplC& program) : RoadBaseMeaDlgC(kDialogId, program)
{
    data_.pointRole = RoadStoDataC::kStartPoint;
    getNextFreePointId(data_.startId, 0, false);
    // A new element: a point outside it asks again.
    data_.outOfRangeDialogFlag = 1;
}

RoadMer1DlgC::~RoadMer1DlgC() = default;

void RoadMer1DlgC::measureAndRecord(CommandC** command)
{
    UIStringC next = data_.startId;
    if (!measureRolePoint() || !recordUnder(next)) {
        consumeKey(command);
        readLiveValues();
        readHeldValues(false);
        return;
    }
    // The recording advanced the id: the end point proposes the next one.
    data_.endId = next;
    checkDoublePointId(data_.endId, 0, true, false);
    forgetDistance();
    replaceDialogBy(command, new RoadMer2DlgC(program_));
}
