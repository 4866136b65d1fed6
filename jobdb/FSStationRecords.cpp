/*
 * Expands the stream functions of the setup records and copies out the station number or the point
 * id as the text id of a station or target record.
 */
#include "jobdb/FSStationRecords.h"

FS_DEFINE_RECORD_STREAM(FSStationC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSSetupTargetPointC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSStationResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSStationResidualC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSHeightTransferResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSHeightTransferResidualC, FSFieldbookItemC)

void FSStationC::getTextId(char* textId) const
{
    fsCopyTextOut(textId, stationNr_);
}

void FSSetupTargetPointC::getTextId(char* textId) const
{
    fsCopyTextOut(textId, pointId_);
}
