/*
 * Defines the stream functions of the orientation records and gives the target's point id as its
 * text id.
 */
#include "jobdb/FSOrientationRecords.h"

FS_DEFINE_RECORD_STREAM(FSOrientationTargetPointC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSOrientationResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSOrientationResidualC, FSFieldbookItemC)

void FSOrientationTargetPointC::getTextId(char* textId) const
{
    fsCopyTextOut(textId, pointId_);
}
