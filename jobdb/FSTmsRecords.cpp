/*
 * Drives the Tms record types from one base class and a layout string: write and read walk its
 * letters in order, and the numbered accessors take their upper limit from it. A derived class
 * passes in its item type, its layout and whether read refreshes the record's own job name. That
 * own name is what store hands to insert, so setJobName or such a read has to fill it first. The
 * iterators set job, content type, item type and flag filter anew at each start.
 */
#include "jobdb/FSTmsRecords.h"

#include <cmath>
#include <cstring>

#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSOStrStreamC.h"
#include "jobdb/FSStorageManagerC.h"

namespace {
constexpr int kProgramData = FSStorageManagerC::kProgramData;
}

// The layout pointer is kept, not copied, so the string must outlive the record; the derived
// classes pass literals. It may hold at most three T and ten D, the sizes of the arrays it
// indexes.
FSTmsRecordC::FSTmsRecordC(int itemType, const char* layout, bool jobNameFromKey)
    : FSFieldbookItemC(itemType), layout_(layout), jobNameFromKey_(jobNameFromKey)
{
    for (double& value : doubles_) {
        value = HUGE_VAL;
    }
}

FSTmsRecordC::~FSTmsRecordC() = default;

int FSTmsRecordC::textCount() const
{
    int count = 0;
    for (const char* c = layout_; *c != '\0'; ++c) {
        count += *c == 'T' ? 1 : 0;
    }
    return count;
}

int FSTmsRecordC::doubleCount() const
{
    int count = 0;
    for (const char* c = layout_; *c != '\0'; ++c) {
        count += *c == 'D' ? 1 : 0;
    }
    return count;
}

bool FSTmsRecordC::store()
{
    return insert(ownJobName_, kProgramData);
}

bool FSTmsRecordC::write(FSOStrStreamC& stream) const
{
    if (!FSFieldbookItemC::write(stream) || stream.isFailed()) {
        return false;
    }
    int text = 0;
    int number = 0;
    for (const char* c = layout_; *c != '\0'; ++c) {
        switch (*c) {
        case 'T':
            stream.putText(texts_[text++]);
            break;
        case 'D':
            stream.putDouble(doubles_[number++]);
            break;
        default:
            // -5 & 0xFFFF is 65531, which goes out as int16 -5 and reads back as -5; 70000 keeps
            // only its low 16 bits and reads back as 4464.
            stream.putInt16(static_cast<std::int16_t>(integer_ & 0xFFFF));
            break;
        }
    }
    return true;
}

bool FSTmsRecordC::read(FSIStrStreamC& stream)
{
    if (!FSFieldbookItemC::read(stream) || stream.isFailed()) {
        return false;
    }
    int text = 0;
    int number = 0;
    for (const char* c = layout_; *c != '\0'; ++c) {
        switch (*c) {
        case 'T':
            stream.getText(texts_[text], sizeof texts_[text]);
            ++text;
            break;
        case 'D':
            doubles_[number++] = stream.getDouble();
            break;
        default:
            integer_ = stream.getInt16();
            break;
        }
    }
    // The base's getJobName is named explicitly, since this class's own would copy the name onto
    // itself. Types built with false keep their own name across a read.
    if (jobNameFromKey_) {
        copyText(ownJobName_, FSFieldbookItemC::getJobName());
    }
    return true;
}

// A false result still means that the former name has been replaced by an empty one.
bool FSTmsRecordC::setJobName(const char* name)
{
    markChanged();
    copyText(ownJobName_, name);
    return ownJobName_[0] != '\0';
}

void FSTmsRecordC::setText(int number, const char* text)
{
    if (number < 1 || number > textCount()) {
        return;
    }
    markChanged();
    copyText(texts_[number - 1], text);
}

const char* FSTmsRecordC::getText(int number) const
{
    return number >= 1 && number <= textCount() ? texts_[number - 1] : nullptr;
}

void FSTmsRecordC::setDouble(int number, double value)
{
    if (number < 1 || number > doubleCount()) {
        return;
    }
    markChanged();
    doubles_[number - 1] = value;
}

double FSTmsRecordC::getDouble(int number) const
{
    return number >= 1 && number <= doubleCount() ? doubles_[number - 1] : HUGE_VAL;
}

FSTmsVerticalC::FSTmsVerticalC() : FSTmsRecordC(kItemType, "TDDD", true) {}

FSTmsTransectC::FSTmsTransectC() : FSTmsRecordC(kItemType, "TTDDITDDDD", true) {}

void FSTmsTransectC::setInteger(std::int32_t value)
{
    markChanged();
    integer_ = value;
}

FSTmsVCResultC::FSTmsVCResultC() : FSTmsRecordC(kItemType, "TDDDDDDDT", true) {}

FSTmsOSResultC::FSTmsOSResultC() : FSTmsRecordC(kItemType, "TTDDDDD", false) {}

FSTmsVTResultC::FSTmsVTResultC() : FSTmsRecordC(kItemType, "TDDDDDDDDDDT", false) {}

FSTmsCSResultC::FSTmsCSResultC() : FSTmsRecordC(kItemType, "TDDDDDDT", false) {}

FSTmsIteratorC::FSTmsIteratorC(int itemType) : itemType_(itemType) {}

FSTmsIteratorC::~FSTmsIteratorC() = default;

bool FSTmsIteratorC::start(const char* jobName, bool goToLast)
{
    markCountUnknown();
    leaveRecord();
    if (jobName != nullptr) {
        queryBuilder().setJobName(jobName);
    } else {
        queryBuilder().clearJobName();
    }
    queryBuilder().setContentType(kProgramData);
    clearItemTypes();
    addItemType(itemType_);
    setFlagFilter(1);
    // Qualified to bypass virtual dispatch: a plain first(goToLast) would come back here through
    // the override and never end.
    return FSItemIteratorC::first(goToLast);
}

bool FSTmsIteratorC::first(bool goToLast)
{
    return start(nullptr, goToLast);
}

bool FSTmsIteratorC::firstOfJob(const char* jobName, bool goToLast)
{
    // A null name would widen the walk to every job.
    if (jobName == nullptr) {
        return false;
    }
    return start(jobName, goToLast);
}
