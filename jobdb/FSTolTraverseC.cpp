/*
 * Stores a tolerance set under the fixed tolerance job and deletes that job; both must use the
 * same job name and content type.
 */
#include "jobdb/FSTolTraverseC.h"

#include "jobdb/FSStorageManagerC.h"

FS_DEFINE_RECORD_STREAM(FSTolTraverseC, FSFieldbookItemC)

void FSTolTraverseC::getTextId(char* textId) const
{
    fsCopyTextOut(textId, name_);
}

bool FSTolTraverseC::storeTolerance()
{
    return insert(kFSToleranceJobName, FSStorageManagerC::kToleranceSets);
}

bool FSTolTraverseC::deleteAll()
{
    return FSStorageManagerC::getInstance()->deleteJobs(kFSToleranceJobName, FSStorageManagerC::kToleranceSets);
}
