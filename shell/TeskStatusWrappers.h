#pragma once
// Stand-in for the status-pool wrappers until the facade reads the status pool: a small table here.
#include <cstdint>

// 0 when the value was read; 5 when the status id has never been set.
short teskGetStatus(int statusId, std::uint16_t& value);
// Stores the value; callers do not look at the result.
short teskSetStatus(int statusId, std::uint16_t value);
