/*
 * Stores each of the three record kinds through the inherited insert, under the job name the
 * record holds and always as fixed points, so setJobName has to come before store.
 */
#include "jobdb/FSTrvAdjustmentRecords.h"

#include "jobdb/FSStorageManagerC.h"

FS_DEFINE_RECORD_STREAM(FSTrvInfoC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSTrvAdjustmentC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSTrvResultC, FSFieldbookItemC)

bool FSTrvInfoC::store()
{
    return insert(ownJobName_, FSStorageManagerC::kFixedPoints);
}

bool FSTrvInfoC::setJobName(const char* name)
{
    fsCopyText(ownJobName_, name);
    // The test reads the copied member, not the argument, so the result tells whether the record
    // now holds a name.
    return ownJobName_[0] != '\0';
}

bool FSTrvAdjustmentC::store()
{
    return insert(ownJobName_, FSStorageManagerC::kFixedPoints);
}

bool FSTrvAdjustmentC::setJobName(const char* name)
{
    fsCopyText(ownJobName_, name);
    return ownJobName_[0] != '\0';
}

bool FSTrvResultC::store()
{
    return insert(ownJobName_, FSStorageManagerC::kFixedPoints);
}

bool FSTrvResultC::setJobName(const char* name)
{
    fsCopyText(ownJobName_, name);
    return ownJobName_[0] != '\0';
}
