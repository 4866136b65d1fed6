/*
 * Defines the stream functions of the eight program result records. Only the hidden-point target
 * overrides the text id, returning its point id; the other seven keep the base class's behaviour.
 */
#include "jobdb/FSProgramResultRecords.h"

FS_DEFINE_RECORD_STREAM(FSStakeoutGivenPointC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSStakeoutResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSAreaResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSRemoteHeightResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSTieDistanceResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSHipTarget, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSRefPlaneResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSDistanceOffsetPointC, FSFieldbookItemC)

void FSHipTarget::getTextId(char* textId) const
{
    fsCopyTextOut(textId, pointId_);
}
