#include "ui/adapters/RowWindow.h"

#include <gtest/gtest.h>

#include <cstdint>

#if defined(STATION_CHECKS)
// A cursor whose row stands below its entry would show rows before the list's first entry.
TEST(RowWindowDeathTest, CursorRowBelowItsEntryStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::uint16_t index = 0;
    std::uint16_t row = 1;
    EXPECT_DEATH(row_window::moveDown(index, row, 5, 3), "check failed: isConsistent");
    EXPECT_DEATH(row_window::moveUp(index, row), "check failed: row <= index");
    std::uint16_t pastTheList = 7;
    std::uint16_t firstRow = 0;
    EXPECT_DEATH(row_window::nextPage(pastTheList, firstRow, 5, 3), "check failed: isConsistent");
}
#endif
