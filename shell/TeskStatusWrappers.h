#pragma once
// Status wrappers with the value as an unsigned 16-bit word, for callers that
// keep status words unsigned; the same status pool as teskGetStatus.
#include <cstdint>

// 0 when the value was read, else the status pool's failure code.
short teskGetStatus(int statusId, std::uint16_t& value);
short teskSetStatus(int statusId, std::uint16_t value);
