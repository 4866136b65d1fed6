#pragma once
// The record key: job id in bits 23 to 30 of the word, the record id fs_recid
// in bits 0 to 22, and the item type in the byte. Unset: word -1, byte 0.
// Job ids are given out anew at every open of the storage, so a key is only
// meaningful until the storage is opened again.
#include <cstdint>

struct FSRecordKeyT {
    static constexpr int kJobIdShift = 23;
    static constexpr std::int32_t kRecordIdMask = 0x7FFFFF;

    std::int32_t word = -1;
    std::int8_t type = 0;

    bool isValid() const { return word >= 0 && type >= 1; }
    bool isUnset() const { return word == -1 && type == 0; }
    int jobId() const { return word >> kJobIdShift; }
    std::int32_t recordId() const { return word & kRecordIdMask; }
    void unset()
    {
        word = -1;
        type = 0;
    }
    friend bool operator==(const FSRecordKeyT& a, const FSRecordKeyT& b)
    {
        return a.word == b.word && a.type == b.type;
    }
};
