#pragma once
// The record key: job id in bits 23 to 30 of the word, the record id fs_recid
// in bits 0 to 22, and the item type in the byte. Unset: word -1, byte 0.
#include <cstdint>

struct FSRecordKeyT {
    std::int32_t word = -1;
    std::int8_t type = 0;
};
