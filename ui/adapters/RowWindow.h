#pragma once
// The cursor of a list that a dialog shows a fixed number of rows at a time:
// the entry it stands on and the row of the window that shows that entry.
// The steps answer true when the window must be filled anew.
#include <cstdint>

#include "platform/Check.h"

namespace row_window {

// The cursor's row stands in the window and never below its entry (the rows
// above it show the entries before it); the entry is one of the list's.
inline bool isConsistent(std::uint16_t index, std::uint16_t row, int count, int rows)
{
    return row < rows && row <= index && (count == 0 || index < count);
}

// One entry on; past the window's last row the window moves with the cursor.
inline bool moveDown(std::uint16_t& index, std::uint16_t& row, int count, int rows)
{
    STATION_CHECK(isConsistent(index, row, count, rows));
    if (index + 1 < count) {
        ++index;
    }
    if (row < rows - 1 && row + 1 < count) {
        ++row;
        return false;
    }
    return true;
}

// One entry back; above the window's first row the window moves with the cursor.
inline bool moveUp(std::uint16_t& index, std::uint16_t& row)
{
    STATION_CHECK(row <= index);
    if (index > 0) {
        --index;
    }
    if (row == 0) {
        return true;
    }
    --row;
    return false;
}

// A page on, the cursor keeping its row: the last page ends at the last entry,
// and from the last page the cursor goes back to the first.
inline void nextPage(std::uint16_t& index, std::uint16_t row, int count, int rows)
{
    STATION_CHECK(isConsistent(index, row, count, rows));
    if (count <= rows) {
        return;
    }
    const int last = count - 1;
    if (index + rows < (last / rows) * rows) {
        index = static_cast<std::uint16_t>(index + rows);
    } else if (last < index + rows - row) {
        index = row;
    } else {
        index = static_cast<std::uint16_t>(last + row - (rows - 1));
    }
}

} // namespace row_window
