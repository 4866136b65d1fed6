#pragma once
// Base of every stored record. A record writes its fields into an output
// stream over a 400-byte buffer; the storage manager keeps the bytes as the
// row's fs_object beside the item type and the record's text id. Loading
// reads the bytes back through an input stream.
#include <cstdint>
#include <memory>

#include "jobdb/FSRecordKeyT.h"

class FSIStrStreamC;
class FSOStrStreamC;

class FSItemC {
public:
    static constexpr int kMaxItemType = 116;
    static constexpr int kObjectBufferSize = 400;
    static constexpr int kTextSize = 17; // 16 characters and a terminator

    explicit FSItemC(int itemType);
    virtual ~FSItemC();

    // Each record class stores itself into the job database of its kind.
    virtual bool store() = 0;
    virtual bool write(FSOStrStreamC& stream) const;
    virtual bool read(FSIStrStreamC& stream);
    // ORs the flags into the stored row's fs_flag1 (only ever sets the bit).
    virtual void updateFlags();
    // The text kept in fs_textid; textId has room for kTextSize bytes.
    virtual void getTextId(char* textId) const;

    bool insert(const char* jobName, int contentType);
    bool replace(const char* jobName, int contentType);
    bool load(const FSRecordKeyT& key);
    // True when the record was deleted; the key is unset either way.
    bool remove();
    bool removeAllOfType();

    static int getItemTypeOfKey(const FSRecordKeyT& key);
    static FSRecordKeyT getLastInsertedKey();
    // A new object of the class the key's item type names, loaded from the key; null when that fails.
    static std::unique_ptr<FSItemC> createByKey(const FSRecordKeyT& key);

    int getItemType() const { return itemType_; }
    const FSRecordKeyT& getKey() const { return key_; }
    bool isLoaded() const { return loaded_ != 0; }
    std::uint16_t getFlags() const { return flags_; }

protected:
    // Every setter of a stored field calls this: the object no longer equals its row.
    void markChanged() { loaded_ = 0; }
    void setFlags(std::uint16_t flags) { flags_ = flags; }
    // Copies at most 16 characters and terminates; null gives an empty text.
    static void copyText(char* field, const char* text);
    // Serialises the record; false when write fails or the record needs more than the buffer.
    bool serialise(unsigned char* buffer, int& length) const;

private:
    std::int8_t itemType_;
    std::uint8_t loaded_ = 0;
    FSRecordKeyT key_;
    std::uint16_t flags_ = 0;
};
