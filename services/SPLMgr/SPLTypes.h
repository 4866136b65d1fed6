#pragma once
// Types that cross the facade with system-pool values.
#include <cstdint>

// The kind of a value: 1 angle, 2 and 5 distance, 6 temperature, 7 pressure,
// 8 horizontal angle (display to system only), 0 a text; other kinds pass unconverted.
enum SPL_UNIT : std::uint32_t {
    SPL_UNIT_TEXT = 0,
    SPL_UNIT_ANGLE = 1,
    SPL_UNIT_DISTANCE = 2,
    SPL_UNIT_DISTANCE_2 = 5,
    SPL_UNIT_TEMPERATURE = 6,
    SPL_UNIT_PRESSURE = 7,
    SPL_UNIT_HZ_ANGLE = 8,
};

// Which parameter pool a pool-change event names.
enum SPL_POOL_SELECT : std::uint32_t {
    SPL_STATUS_POOL = 0,
    SPL_SYSTEM_POOL = 1,
};

// Which of a dual value is meant: 22 the current value, 23 that of the last distance measurement.
using VALUE_RELATION = std::int32_t;
constexpr VALUE_RELATION kRelationCurrent = 22;
constexpr VALUE_RELATION kRelationLastDistance = 23;

// Call flags of the system pool: facade calls are checked against the item's flags.
constexpr int kSplCallFacade = 1;
constexpr int kSplCallInternal = 2;
