#pragma once
// The check-tie slots: the last two points measured in the basic survey
// program, kept in temporary-pool entries 1002 to 1009 (East, North, height
// and point id of the latest point, then of the one before it). The measure
// service shifts them after every distance and clears them after a failed
// one; deleting the last record clears them too.

// Writes 1006 to 1009, then 1002 to 1005; false at the first write that fails.
bool writeCheckTieSlots(double latestEast, double latestNorth, double latestHeight, const char* latestId,
                        double earlierEast, double earlierNorth, double earlierHeight, const char* earlierId);
// Both points no-value with empty ids; tried up to five times. The last result.
bool clearCheckTieSlots();
// For the basic survey program (100 and 107) the latest point becomes the
// earlier one and the measured point with the current point id the latest;
// for any other program both are cleared. Tried up to twice; the last result.
bool shiftCheckTieSlots(int programNumber);

// One point of the slots as read back: a slot that cannot be read is no-value (or empty).
struct CheckTiePointT {
    double east;
    double north;
    double height;
    char id[18];
    // False when one of the three values could not be read.
    bool valuesRead;
    bool idRead;
};
CheckTiePointT readLatestCheckTiePoint();
CheckTiePointT readEarlierCheckTiePoint();
