/*
 * Stores and reads back the records of a road alignment. Each write and read runs its base class's
 * part first and then its own fields, in the one order that describe gives for both directions.
 * The database name stays out of the stream: store() inserts under the name held in the object, so
 * setJobName() comes first, and read() finds the name again through the record's key.
 */
#include "jobdb/FSR3dAlignmentRecords.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSOStrStreamC.h"
#include "jobdb/FSStorageManagerC.h"

FSR3dItemC::FSR3dItemC(int itemType) : FSItemC(itemType) {}

FSR3dItemC::~FSR3dItemC() = default;

bool FSR3dItemC::setJobName(const char* name)
{
    markChanged();
    fsCopyText(databaseName_, name);
    return databaseName_[0] != '\0';
}

void FSR3dItemC::setFlag(bool flag)
{
    markChanged();
    recordFlag_ = flag ? 1 : 0;
    if (flag) {
        updateFlags();
    }
}

bool FSR3dItemC::store()
{
    return insert(databaseName_, FSStorageManagerC::kRoadAlignments);
}

bool FSR3dItemC::storeIfModified()
{
    // A loaded record gives true without being inserted again; any other goes through store().
    return isLoaded() || store();
}

bool FSR3dItemC::write(FSOStrStreamC& stream) const
{
    return FSItemC::write(stream) && !stream.isFailed();
}

bool FSR3dItemC::read(FSIStrStreamC& stream)
{
    if (!FSItemC::read(stream) || stream.isFailed()) {
        return false;
    }
    recordFlag_ = (getFlags() & 1U) != 0 ? 1 : 0;
    // The lookup goes by the record's key, which must therefore be set before read(). When no name
    // is found, databaseName_ becomes empty instead of keeping an earlier one.
    const auto jobName = FSStorageManagerC::getInstance()->getJobNameOfKey(getKey());
    fsCopyText(databaseName_, jobName != nullptr ? jobName.get() : nullptr);
    return true;
}

void FSR3dItemC::updateFlags()
{
    // Bit 0 carries the record flag through storage, where read() picks it up; the other bits are
    // kept, so flags of 4 become 5.
    if (recordFlag_ != 0) {
        setFlags(static_cast<std::uint16_t>(getFlags() | 1U));
    }
    FSItemC::updateFlags();
}

FSR3dPointC::FSR3dPointC() : x_(kFSNoValue), y_(kFSNoValue) {}

FSR3dPointC::FSR3dPointC(const char* name, double x, double y) : x_(x), y_(y)
{
    setName(name);
}

FSR3dPointC::~FSR3dPointC() = default;

void FSR3dPointC::setName(const char* name)
{
    std::memset(name_, 0, sizeof name_);
    if (name == nullptr) {
        return;
    }
    // Of a 16-character name the last character is dropped here, so the name in memory equals the
    // one read back later.
    for (int i = 0; i < kMaxNameLength && name[i] != '\0'; ++i) {
        name_[i] = name[i];
    }
}

bool FSR3dPointC::write(FSOStrStreamC& stream) const
{
    stream.putText(name_);
    stream.putDouble(x_);
    stream.putDouble(y_);
    return true;
}

bool FSR3dPointC::read(FSIStrStreamC& stream)
{
    // The order name, x, y must match write(), as nothing in the stream marks the fields.
    stream.getText(name_, kNameSize);
    x_ = stream.getDouble();
    y_ = stream.getDouble();
    return true;
}

FSR3dSegmentC::FSR3dSegmentC(int itemType) : FSR3dItemC(itemType), length_(kFSNoValue) {}

FSR3dSegmentC::~FSR3dSegmentC() = default;

// The base part comes first at each level: a curve is stored as item part, start point, end point,
// length, radius. FSR3dLineC adds no field and uses the segment's pair as it is.
FS_DEFINE_RECORD_STREAM(FSR3dSegmentC, FSR3dItemC)
FS_DEFINE_RECORD_STREAM(FSR3dCurveC, FSR3dSegmentC)
FS_DEFINE_RECORD_STREAM(FSR3dSpiralC, FSR3dSegmentC)
FS_DEFINE_RECORD_STREAM(FSParabolaC, FSR3dSegmentC)

void FSR3dSegmentC::setStartPoint(const FSR3dPointC& point)
{
    markChanged();
    start_ = point;
}

FSR3dPointC FSR3dSegmentC::getStartPoint() const
{
    return start_;
}

void FSR3dSegmentC::setEndPoint(const FSR3dPointC& point)
{
    markChanged();
    end_ = point;
}

FSR3dPointC FSR3dSegmentC::getEndPoint() const
{
    return end_;
}

void FSR3dSegmentC::setLength(double length)
{
    length_ = length;
}

double FSR3dSegmentC::getLength() const
{
    return length_;
}

FSR3dSpiralC::FSR3dSpiralC(const FSR3dPointC& start, const FSR3dPointC& end, double length, double startRadius,
                           double endRadius)
    : FSR3dSegmentC(kItemType), startRadius_(startRadius), endRadius_(endRadius)
{
    // Points and length are private to the segment, so they go in through its setters.
    setStartPoint(start);
    setEndPoint(end);
    setLength(length);
}

bool FSR3dEndC::write(FSOStrStreamC& stream) const
{
    // Steps over FSR3dSegmentC::write, which would add two points and a length to the nine bytes.
    if (!FSR3dItemC::write(stream)) {
        return false;
    }
    stream.putDouble(kMarker);
    return true;
}

bool FSR3dEndC::read(FSIStrStreamC& stream)
{
    // Steps over the segment's read as well, or the marker's bytes would be taken for the start
    // point's name.
    if (!FSR3dItemC::read(stream)) {
        return false;
    }
    // The marker is skipped, not checked: the points and length stay as the object held them.
    stream.getDouble();
    return true;
}

FSR3dAlignmentC::FSR3dAlignmentC() : FSR3dItemC(kItemType) {}

FSR3dAlignmentC::~FSR3dAlignmentC() = default;

bool FSR3dAlignmentC::write(FSOStrStreamC& stream) const
{
    if (!FSR3dItemC::write(stream)) {
        return false;
    }
    // The common field writer has no dateTime, which describe calls for the header, so the stream
    // macro cannot serve here. The kind takes 16 bits, followed by start chainage and date.
    FSRoadFieldWriterC fields(stream);
    describe(*this, fields);
    return true;
}

bool FSR3dAlignmentC::read(FSIStrStreamC& stream)
{
    if (!FSR3dItemC::read(stream)) {
        return false;
    }
    FSRoadFieldReaderC fields(stream);
    describe(*this, fields);
    return true;
}

void FSR3dAlignmentC::getTextId(char* textId) const
{
    if (textId == nullptr) {
        return;
    }
    // The caller's buffer must hold kTextSize bytes. The format has to stay the same as in
    // FSR3dAlignmentIteratorC::setAttributeFilter, which selects vertical alignments by the text
    // "1".
    std::snprintf(textId, kTextSize, "%d", static_cast<int>(kind_));
}

int FSR3dAlignmentC::getRecordCount(const char* name)
{
    // Header and end record count too, so an alignment of three elements gives 5. The name is used
    // as given, without databaseNameOf.
    return FSStorageManagerC::getInstance()->getNumOfRecords(name, FSStorageManagerC::kRoadAlignments, 0);
}

std::string FSR3dAlignmentC::databaseNameOf(const char* name)
{
    std::string databaseName(name != nullptr ? name : "");
    // Names that contain "_" or have fewer than three characters stay as they are: "AL" is
    // unchanged, while "ALN" becomes "ALN_".
    if (databaseName.find('_') == std::string::npos && databaseName.size() >= 3) {
        databaseName = databaseName.substr(0, 3) + "_" + databaseName.substr(3);
    }
    return databaseName;
}

bool FSR3dAlignmentC::deleteAlignmentJob(const char* name)
{
    // Tested before the conversion, because databaseNameOf turns null into an empty name.
    if (name == nullptr) {
        return false;
    }
    return FSStorageManagerC::getInstance()->deleteJobs(databaseNameOf(name).c_str(), FSStorageManagerC::kRoadAlignments);
}

bool FSR3dAlignmentC::emptyForReplacement(const char* name, const char* newName)
{
    // A null in either place gives false before the storage is asked. Both names are passed on
    // unconverted, unlike in deleteAlignmentJob, so the caller gives the full database names.
    return name != nullptr && newName != nullptr &&
           FSStorageManagerC::getInstance()->emptyJobForReplacement(name, FSStorageManagerC::kRoadAlignments, newName);
}
