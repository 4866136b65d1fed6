#include "jobdb/FSSoaRecords.h"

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
    value1_ = kFSNoValue;
    count1_ = kFSNoValueInt32;
    count2_ = kFSNoValueInt32;
    count3_ = kFSNoValueInt16;
    value2_ = kFSNoValue;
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
    fsCopyText(text1_, nullptr);
    fsCopyText(text2_, nullptr);
    value1_ = kFSNoValue;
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
    fsCopyText(text1_, nullptr);
    fsCopyText(text2_, nullptr);
    number1_ = kFSNoValueInt32;
    number2_ = kFSNoValueInt16;
    number3_ = 1;
    value1_ = kFSNoValue;
    value2_ = kFSNoValue;
    value3_ = kFSNoValue;
    value4_ = kFSNoValue;
    value5_ = kFSNoValue;
    value6_ = kFSNoValue;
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

void FSSoaResultForCycleC::clear()
{
    markChanged();
    fsCopyText(id_, nullptr);
    number1_ = kFSNoValueInt32;
    number2_ = kFSNoValueInt32;
    value3_ = kFSNoValue;
    value1_ = kFSNoValue;
    value2_ = kFSNoValue;
    value4_ = kFSNoValue;
    value7_ = kFSNoValue;
    value5_ = kFSNoValue;
    value6_ = kFSNoValue;
    value10_ = kFSNoValue;
    value8_ = kFSNoValue;
    value9_ = kFSNoValue;
    value11_ = kFSNoValue;
    value12_ = kFSNoValue;
}
