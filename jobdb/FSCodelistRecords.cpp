#include "jobdb/FSCodelistRecords.h"

#include <vector>

#include "jobdb/FSStorageManagerC.h"
#include "jobdb/ISRecordIteratorC.h"

FS_DEFINE_RECORD_STREAM(FSCodelistNameC, FSItemC)
FS_DEFINE_RECORD_STREAM(FSCodelistC, FSItemC)

bool FSCodelistNameC::store()
{
    return insert(kFSCodeListJobName, FSStorageManagerC::kCodeLists);
}

bool FSCodelistC::store()
{
    return insert(kFSCodeListJobName, FSStorageManagerC::kCodeLists);
}

bool FSCodelistC::replace()
{
    return FSItemC::replace(kFSCodeListJobName, FSStorageManagerC::kCodeLists);
}

void FSCodelistC::getTextId(char* textId) const
{
    fsCopyTextOut(textId, code_);
}

void FSCodelistC::setAttributeName(int index, const char* text)
{
    if (isAttribute(index)) {
        markChanged();
        fsCopyText(attributes_[index].name, text);
    }
}

void FSCodelistC::setAttributeValue(int index, const char* text)
{
    if (isAttribute(index)) {
        markChanged();
        fsCopyText(attributes_[index].value, text);
    }
}

void FSCodelistC::setAttributeType(int index, int type)
{
    if (isAttribute(index)) {
        markChanged();
        attributes_[index].type = type;
    }
}

void FSCodelistC::setAttributeMode(int index, int mode)
{
    if (isAttribute(index)) {
        markChanged();
        attributes_[index].mode = mode;
    }
}

const char* FSCodelistC::getAttributeName(int index) const
{
    return isAttribute(index) ? attributes_[index].name : nullptr;
}

const char* FSCodelistC::getAttributeValue(int index) const
{
    return isAttribute(index) ? attributes_[index].value : nullptr;
}

int FSCodelistC::getAttributeType(int index) const
{
    return isAttribute(index) ? attributes_[index].type : 0;
}

int FSCodelistC::getAttributeMode(int index) const
{
    return isAttribute(index) ? attributes_[index].mode : 0;
}

bool FSCodelistC::hasAttributeMode2() const
{
    for (const AttributeT& attribute : attributes_) {
        if (attribute.mode == 2) {
            return true;
        }
    }
    return false;
}

std::int16_t FSCodelistC::getCodeIdOfKey(const FSRecordKeyT& key)
{
    int itemType = 0;
    int flag = 0;
    std::vector<std::uint8_t> bytes;
    // A stored record too short to hold the id counts as unreadable.
    if (!FSStorageManagerC::getInstance()->readRecord(key, itemType, flag, bytes) || bytes.size() < 3) {
        return -1;
    }
    return static_cast<std::int16_t>(bytes[1] | (bytes[2] << 8));
}

bool FSCodelistC::findKeyByCodeId(std::int16_t codeId, FSRecordKeyT& key)
{
    IndexedStorage::ISRecordIteratorC cursor;
    cursor.setJobName(kFSCodeListJobName);
    cursor.setContentType(FSStorageManagerC::kCodeLists);
    cursor.addItemType(kItemType);
    if (!cursor.execute()) {
        return false;
    }
    FSRecordKeyT candidate;
    for (bool on = cursor.first(candidate); on; on = cursor.next(candidate)) {
        if (getCodeIdOfKey(candidate) == codeId) {
            key = candidate;
            return true;
        }
    }
    return false;
}

std::unique_ptr<FSCodelistC> FSCodelistC::loadByCodeId(std::int16_t codeId)
{
    FSRecordKeyT key;
    if (!findKeyByCodeId(codeId, key)) {
        return nullptr;
    }
    auto code = std::make_unique<FSCodelistC>();
    if (!code->load(key)) {
        return nullptr;
    }
    return code;
}

bool FSCodelistC::deleteAllCodeLists()
{
    return FSStorageManagerC::getInstance()->deleteJobs(nullptr, FSStorageManagerC::kCodeLists);
}
