/*
 * Expands the macro-made part of the three road point records and sends each loadLast call to the
 * loadLastRecord template of that record's own cursor. The content type passed to a macro here
 * matches the one in the cursor's declaration.
 */
#include "jobdb/FSRoadPointRecords.h"

FS_DEFINE_ROAD_OWN_JOB_RECORD(FSPrincipalPTC, FSStorageManagerC::kProgramData)
FS_DEFINE_ROAD_OWN_JOB_RECORD(FSStoResultC, FSStorageManagerC::kMeasurementData)
FS_DEFINE_ROAD_OWN_JOB_RECORD(FSCssPTC, FSStorageManagerC::kMeasurementData)

std::unique_ptr<FSPrincipalPTC> FSPrincipalPTC::loadLast(const char* jobName, const char* text)
{
    return FSPrincipalPtIteratorC::loadLastRecord<FSPrincipalPTC>(jobName, text);
}

std::unique_ptr<FSStoResultC> FSStoResultC::loadLast(const char* jobName, const char* text)
{
    return FSStoResultIteratorC::loadLastRecord<FSStoResultC>(jobName, text);
}

std::unique_ptr<FSCssPTC> FSCssPTC::loadLast(const char* jobName, const char* text)
{
    return FSCssPTIteratorC::loadLastRecord<FSCssPTC>(jobName, text);
}
