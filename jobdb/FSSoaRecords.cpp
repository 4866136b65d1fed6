/*
 * Stores and resets the sets-of-angles records. store() passes the record to insert() with the
 * record's own job name and the program-data content type, so setJobName() has to come before it:
 * the name starts out empty. setJobName() and clear() call markChanged() before they touch a
 * field. The values that clear() sets must stay equal to the initial values in the header's field
 * tables; the job name is not reset.
 */
#include "jobdb/FSSoaRecords.h"

#include <algorithm>
#include <iterator>

#include "jobdb/FSStorageManagerC.h"

FS_DEFINE_RECORD_STREAM(FSSoaStnInfoC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSSoaTgInfoC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSSoaMeasC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSSoaResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSSoaResultForCycleC, FSFieldbookItemC)

bool FSSoaStnInfoC::store()
{
    return insert(ownJobName_, FSStorageManagerC::kProgramData);
}

// An empty name is copied too and makes the result false; the earlier name is then gone.
bool FSSoaStnInfoC::setJobName(const char* name)
{
    markChanged();
    fsCopyText(ownJobName_, name);
    return ownJobName_[0] != '\0';
}

void FSSoaStnInfoC::clear()
{
    markChanged();
    fsCopyText(stationId_, nullptr);
    values_[0] = kFSNoValue;
    count1_ = kFSNoValueInt32;
    count2_ = kFSNoValueInt32;
    count3_ = kFSNoValueInt16;
    values_[1] = kFSNoValue;
    fsCopyText(extraText1_, nullptr);
    fsCopyText(extraText2_, nullptr);
}

bool FSSoaTgInfoC::store()
{
    return insert(ownJobName_, FSStorageManagerC::kProgramData);
}

bool FSSoaTgInfoC::setJobName(const char* name)
{
    markChanged();
    fsCopyText(ownJobName_, name);
    return ownJobName_[0] != '\0';
}

void FSSoaTgInfoC::clear()
{
    markChanged();
    fsCopyText(texts_[0], nullptr);
    fsCopyText(texts_[1], nullptr);
    values_[0] = kFSNoValue;
    number_ = kFSNoValueInt32;
    fsCopyText(extraText1_, nullptr);
    fsCopyText(extraText2_, nullptr);
}

bool FSSoaMeasC::store()
{
    return insert(ownJobName_, FSStorageManagerC::kProgramData);
}

bool FSSoaMeasC::setJobName(const char* name)
{
    markChanged();
    fsCopyText(ownJobName_, name);
    return ownJobName_[0] != '\0';
}

void FSSoaMeasC::clear()
{
    markChanged();
    fsCopyText(texts_[0], nullptr);
    fsCopyText(texts_[1], nullptr);
    number1_ = kFSNoValueInt32;
    number2_ = kFSNoValueInt16;
    // 1 is this field's initial value in the header, unlike the no-value constants of its
    // neighbours.
    number3_ = 1;
    std::fill(std::begin(values_), std::end(values_), kFSNoValue);
    fsCopyText(extraText1_, nullptr);
    fsCopyText(extraText2_, nullptr);
}

bool FSSoaResultC::store()
{
    return insert(ownJobName_, FSStorageManagerC::kProgramData);
}

bool FSSoaResultC::setJobName(const char* name)
{
    markChanged();
    fsCopyText(ownJobName_, name);
    return ownJobName_[0] != '\0';
}

bool FSSoaResultForCycleC::store()
{
    return insert(ownJobName_, FSStorageManagerC::kProgramData);
}

bool FSSoaResultForCycleC::setJobName(const char* name)
{
    markChanged();
    fsCopyText(ownJobName_, name);
    return ownJobName_[0] != '\0';
}

// std::fill covers the twelve numbered values at once, whatever their order in the stream.
void FSSoaResultForCycleC::clear()
{
    markChanged();
    fsCopyText(id_, nullptr);
    number1_ = kFSNoValueInt32;
    number2_ = kFSNoValueInt32;
    std::fill(std::begin(values_), std::end(values_), kFSNoValue);
}
