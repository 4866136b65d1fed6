/*
 * Moves a record between its object and its row in the storage manager. insert and replace
 * serialise the object through the virtual write into a stack buffer and pass the bytes on with
 * the text id; load fetches the bytes and hands them to the virtual read. The key ties the object
 * to its row: insert and load set it, while replace, remove and updateFlags need it to be valid.
 */
#include "jobdb/FSItemC.h"

#include <cstring>
#include <vector>

#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSOStrStreamC.h"
#include "jobdb/FSStorageManagerC.h"

namespace {
// Process-wide, user-interface thread only.
FSRecordKeyT g_lastInsertedKey;
} // namespace

FSItemC::FSItemC(int itemType) : itemType_(static_cast<std::int8_t>(itemType)) {}

FSItemC::~FSItemC() = default;

bool FSItemC::write(FSOStrStreamC& stream) const
{
    stream.putU8(static_cast<std::uint8_t>(itemType_));
    return true;
}

bool FSItemC::read(FSIStrStreamC& stream)
{
    // The type byte always equals the object's type in rows this system wrote;
    // taking another one would turn the object into a record of another class.
    const std::int8_t stored = stream.getI8();
    return !stream.isFailed() && stored == itemType_;
}

void FSItemC::updateFlags()
{
    if (!key_.isValid()) {
        return;
    }
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    int stored = 0;
    if (!manager->readFlag(key_, stored)) {
        return;
    }
    // The stored bits are kept and ours added: a stored 2 with flags 1 is written back as 3.
    manager->writeFlag(key_, stored | flags_);
}

void FSItemC::getTextId(char* textId) const
{
    if (textId != nullptr) {
        textId[0] = '\0';
    }
}

void FSItemC::copyText(char* field, const char* text)
{
    // The whole field is zeroed first, so no old characters stay behind the terminator. For the
    // same reason text must not point into field.
    std::memset(field, 0, kTextSize);
    if (text != nullptr) {
        std::memcpy(field, text, strnlen(text, kTextSize - 1));
    }
}

bool FSItemC::serialise(unsigned char* buffer, int& length) const
{
    FSOStrStreamC stream(reinterpret_cast<char*>(buffer), kObjectBufferSize);
    if (!write(stream) || stream.isFailed()) {
        return false;
    }
    length = static_cast<int>(stream.getWrittenCount());
    return true;
}

bool FSItemC::insert(const char* jobName, int contentType)
{
    // Unset before any check, so after a failed insert getLastInsertedKey gives an unset key and
    // not that of an earlier record.
    g_lastInsertedKey.unset();
    if (jobName == nullptr || jobName[0] == '\0') {
        return false;
    }
    unsigned char buffer[kObjectBufferSize];
    int length = 0;
    if (!serialise(buffer, length)) {
        return false;
    }
    char textId[kTextSize] = {};
    getTextId(textId);
    // getTextId is virtual; the last byte is forced to zero in case an override fills all 17.
    textId[kTextSize - 1] = '\0';
    FSRecordKeyT key;
    if (!FSStorageManagerC::getInstance()->insertRecord(jobName, contentType, itemType_, textId, buffer, length,
                                                        key)) {
        return false;
    }
    g_lastInsertedKey = key;
    key_ = key;
    loaded_ = 1;
    return true;
}

bool FSItemC::replace(const char* jobName, int contentType)
{
    if (!key_.isValid() || jobName == nullptr || jobName[0] == '\0') {
        return false;
    }
    unsigned char buffer[kObjectBufferSize];
    int length = 0;
    if (!serialise(buffer, length)) {
        return false;
    }
    char textId[kTextSize] = {};
    getTextId(textId);
    textId[kTextSize - 1] = '\0';
    if (!FSStorageManagerC::getInstance()->updateRecord(jobName, contentType, itemType_, textId, buffer, length,
                                                        key_)) {
        return false;
    }
    loaded_ = 1;
    return true;
}

bool FSItemC::load(const FSRecordKeyT& key)
{
    int storedType = 0;
    int flag = 0;
    std::vector<std::uint8_t> storage;
    const std::uint8_t* bytes = nullptr;
    std::size_t count = 0;
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    // A row of another type is refused before anything in the object changes.
    if (!manager->readRecordBytes(key, storedType, flag, bytes, count, storage) || storedType != itemType_) {
        return false;
    }
    // Set before reading, so that a record's read can resolve its job from it.
    const FSRecordKeyT previousKey = key_;
    const std::uint16_t previousFlags = flags_;
    key_ = key;
    // Only the lowest bit of the stored flag is taken over, so a stored 3 gives flags of 1.
    flags_ = static_cast<std::uint16_t>(flag & 1);
    // The stream reads straight from bytes without copying them, so the pin is held until read has
    // returned, whether it succeeded or not.
    manager->pinReadAhead();
    FSIStrStreamC stream(bytes, count);
    const bool read = this->read(stream) && !stream.isFailed();
    manager->unpinReadAhead();
    if (!read) {
        // The object goes back to naming the row it named before the attempt.
        key_ = previousKey;
        flags_ = previousFlags;
        return false;
    }
    loaded_ = 1;
    return true;
}

bool FSItemC::remove()
{
    if (!key_.isValid()) {
        return false;
    }
    const bool deleted = FSStorageManagerC::getInstance()->deleteRecord(key_, itemType_);
    key_.unset();
    return deleted;
}

bool FSItemC::removeAllOfType()
{
    return FSStorageManagerC::getInstance()->deleteRecordsOfType(itemType_);
}

int FSItemC::getItemTypeOfKey(const FSRecordKeyT& key)
{
    // A type carried by the key is returned as it is, without a query or a range check; only a
    // type looked up in storage is checked against 1 to kMaxItemType, with 0 for unknown.
    if (key.type != 0) {
        return key.type;
    }
    int itemType = 0;
    if (!FSStorageManagerC::getInstance()->getItemType(key, itemType)) {
        return 0;
    }
    return itemType >= 1 && itemType <= kMaxItemType ? itemType : 0;
}

FSRecordKeyT FSItemC::getLastInsertedKey()
{
    return g_lastInsertedKey;
}
