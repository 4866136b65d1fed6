#include "jobdb/FSCodingRecords.h"

#include "jobdb/FSStorageManagerC.h"

FS_DEFINE_RECORD_STREAM(FSCodingSchemeC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSCodingValueC, FSFieldbookItemC)

// The thematic coding continues the shared coding part, whose write and read
// already check the stream after the fieldbook part.
bool FSThematicCodingValueC::write(FSOStrStreamC& stream) const
{
    if (!FSCodingValueC::write(stream)) {
        return false;
    }
    FSFieldWriterC fields(stream);
    describe(*this, fields);
    return true;
}

bool FSThematicCodingValueC::read(FSIStrStreamC& stream)
{
    if (!FSCodingValueC::read(stream)) {
        return false;
    }
    FSFieldReaderC fields(stream);
    describe(*this, fields);
    return true;
}

void FSCodingSchemeC::setText(int index, const char* text)
{
    if (index >= 0 && index < kAttributeCount) {
        markChanged();
        fsCopyText(names_[index], text);
    }
}

const char* FSCodingSchemeC::getText(int index) const
{
    return index >= 0 && index < kAttributeCount ? names_[index] : nullptr;
}

void FSCodingValueC::getTextId(char* textId) const
{
    fsCopyTextOut(textId, code_);
}

bool FSCodingValueC::replace()
{
    return FSItemC::replace(getJobName(), FSStorageManagerC::kMeasurementData);
}

void FSCodingValueC::setAttributeValue(int index, const char* text)
{
    if (isAttribute(index)) {
        markChanged();
        fsCopyText(attributes_[index].value, text);
    }
}

void FSCodingValueC::setAttributeType(int index, int type)
{
    if (isAttribute(index)) {
        markChanged();
        attributes_[index].type = type;
    }
}

bool FSCodingValueC::setCodedKey(const FSRecordKeyT& key)
{
    codedKey_ = key;
    return key.isValid();
}

const char* FSCodingValueC::getAttributeValue(int index) const
{
    return isAttribute(index) ? attributes_[index].value : nullptr;
}

int FSCodingValueC::getAttributeType(int index) const
{
    return isAttribute(index) ? attributes_[index].type : 0;
}
