#include "jobdb/FSFixedPointC.h"

#include "jobdb/FSStorageManagerC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kFixedPoints = 2;
} // namespace

bool FSFixedPointC::store()
{
    return insert(jobName_, kFixedPoints);
}

bool FSFixedPointC::replace()
{
    return FSItemC::replace(jobName_, kFixedPoints);
}

bool FSFixedPointC::write(FSOStrStreamC& stream) const
{
    if (!FSItemC::write(stream) || stream.isFailed()) {
        return false;
    }
    FSFieldWriterC fields(stream);
    describe(*this, fields);
    return true;
}

bool FSFixedPointC::readOwnFields(FSIStrStreamC& stream)
{
    if (!FSItemC::read(stream) || stream.isFailed()) {
        return false;
    }
    FSFieldReaderC fields(stream);
    describe(*this, fields);
    const std::string* jobName = FSStorageManagerC::getInstance()->jobNameOfKey(getKey());
    fsCopyText(jobName_, jobName != nullptr ? jobName->c_str() : nullptr);
    return true;
}

bool FSFixedPointC::read(FSIStrStreamC& stream)
{
    return readOwnFields(stream);
}

void FSFixedPointC::getTextId(char* textId) const
{
    fsCopyTextOut(textId, pointId_);
}

bool FSFixedPointC::setJobName(const char* name)
{
    markChanged();
    fsCopyText(jobName_, name);
    return jobName_[0] != '\0';
}

bool FSFixedPointC::validate()
{
    if (jobName_[0] == '\0' || pointId_[0] == '\0') {
        return false;
    }
    const bool hasEast = east_ != kFSNoValue;
    const bool hasNorth = north_ != kFSNoValue;
    const bool hasHeight = height_ != kFSNoValue;
    if (hasEast && hasNorth && hasHeight) {
        return true;
    }
    if ((!hasEast || !hasNorth) && hasHeight) {
        setEast(kFSNoValue);
        setNorth(kFSNoValue);
        return true;
    }
    if (hasEast && hasNorth) {
        setHeight(kFSNoValue);
        return true;
    }
    return false;
}

void FSFixedPointC::copyWide(char (&field)[kTextSize], const wchar_t* text)
{
    // Cut to 16 characters before converting, so that the conversion can never
    // write past the field whatever its own limit is.
    wchar_t cut[kTextSize] = {};
    for (int i = 0; text != nullptr && i < kTextSize - 1 && text[i] != L'\0'; ++i) {
        cut[i] = text[i];
    }
    char narrow[kTextSize] = {};
    if (!teskWCharToAscii(cut, narrow, kTextSize)) {
        narrow[0] = '\0';
    }
    narrow[kTextSize - 1] = '\0';
    fsCopyText(field, narrow);
}

bool FSUgtFixedPointC::write(FSOStrStreamC& stream) const
{
    if (!FSFixedPointC::write(stream)) {
        return false;
    }
    FSFieldWriterC fields(stream);
    describe(*this, fields);
    return true;
}

bool FSUgtFixedPointC::read(FSIStrStreamC& stream)
{
    if (!readOwnFields(stream)) {
        return false;
    }
    FSFieldReaderC fields(stream);
    describe(*this, fields);
    return true;
}
