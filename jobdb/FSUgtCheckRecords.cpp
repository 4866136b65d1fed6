/*
 * Supplies the stream functions of the five check records by macro and gives target points and
 * offsets their point id as text id.
 */
#include "jobdb/FSUgtCheckRecords.h"

FS_DEFINE_RECORD_STREAM(FSUgtTargetPointC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSUgtResidualC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSUgtResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSGradeResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSUgtOffsetC, FSFieldbookItemC)

void FSUgtTargetPointC::getTextId(char* textId) const
{
    fsCopyTextOut(textId, pointId_);
}

void FSUgtOffsetC::getTextId(char* textId) const
{
    fsCopyTextOut(textId, pointId_);
}
