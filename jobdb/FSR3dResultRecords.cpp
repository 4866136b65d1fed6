#include "jobdb/FSR3dResultRecords.h"

FS_DEFINE_RECORD_STREAM(FSR3dEnterC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSR3dStakeCheckResultC, FSFieldbookItemC)
// Its own layout follows the fieldbook part directly, not its base's fields.
FS_DEFINE_RECORD_STREAM(FSR3dSlopeResultC, FSFieldbookItemC)

double FSR3dStakeCheckResultC::getValue(int number) const
{
    return number >= 1 && number <= kValueCount ? values_[number - 1] : kFSNoValue;
}

double FSR3dSlopeResultC::getSlopeValue(int number) const
{
    return number >= 1 && number <= kSlopeValueCount ? slopeValues_[number - 1] : kFSNoValue;
}
