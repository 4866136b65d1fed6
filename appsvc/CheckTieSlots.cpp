/*
 * Keeps two measured points in eight pool slots, four to a point, so that one writer and one
 * reader serve both points, given the id of a point's first slot. A shift reads the latest point
 * back, takes the new one from the system values and writes both in one go; a clear sends
 * no-values down the same path. The pool entries are the only state kept between calls, so a write
 * that fails partway can leave old and new slots side by side until a later write succeeds.
 */
#include "appsvc/CheckTieSlots.h"

#include <cmath>
#include <cstdio>

#include "appsvc/PointIds.h"
#include "jobdb/ProgramIds.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"
#include "shell/TeskWrappers.h"

namespace {
// The slots hold lengths in system units.
constexpr SPL_UNIT kLengthUnit = static_cast<SPL_UNIT>(5);
// A point is four entries from its first: East, North, height, then the point id.
static_assert(tempEntry::lastPointId == tempEntry::lastPointEast + 3);
// The helpers below reach a point's slots as first + 0 to first + 3, so ids numbered otherwise
// must stop the build.
static_assert(tempEntry::previousPointId == tempEntry::previousPointEast + 3);

bool writeValue(unsigned short id, double value) { return teskSetTempPoolData(id, nullptr, value, kLengthUnit, 0, false) == 0; }
bool writeText(unsigned short id, const char* text)
{
    // 17 characters and the terminator fill the buffer, the same size as the id in CheckTiePointT;
    // a null id is stored as an empty text.
    char bounded[18] = {};
    std::snprintf(bounded, sizeof bounded, "%.17s", text != nullptr ? text : "");
    return teskSetTempPoolData(id, bounded, 0.0, SPL_UNIT_TEXT, 0, false) == 0;
}

bool writePoint(unsigned short first, double east, double north, double height, const char* id)
{
    return writeValue(first, east) && writeValue(static_cast<unsigned short>(first + 1), north) &&
           writeValue(static_cast<unsigned short>(first + 2), height) &&
           writeText(static_cast<unsigned short>(first + 3), id);
}

CheckTiePointT readPoint(unsigned short first)
{
    CheckTiePointT point{HUGE_VAL, HUGE_VAL, HUGE_VAL, {}, true, false};
    double* values[] = {&point.east, &point.north, &point.height};
    for (int i = 0; i < 3; ++i) {
        char* text = nullptr;
        double display = 0.0;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        char flag = 0;
        // The three reads are independent: a failed one turns its value into HUGE_VAL and clears
        // valuesRead, while the others still arrive.
        if (teskGetTempPoolData(static_cast<unsigned short>(first + i), text, display, *values[i], unit, flag) != 0) {
            *values[i] = HUGE_VAL;
            point.valuesRead = false;
        }
    }
    char* text = nullptr;
    double display = 0.0;
    double value = 0.0;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    char flag = 0;
    if (teskGetTempPoolData(static_cast<unsigned short>(first + 3), text, display, value, unit, flag) == 0) {
        point.idRead = true;
        // A non-zero flag leaves the id empty although idRead is true, so idRead tells that the
        // slot answered, not that it holds an id.
        if (text != nullptr && flag == 0) {
            std::snprintf(point.id, sizeof point.id, "%.17s", text);
        }
    }
    return point;
}
} // namespace

bool writeCheckTieSlots(double latestEast, double latestNorth, double latestHeight, const char* latestId,
                        double earlierEast, double earlierNorth, double earlierHeight, const char* earlierId)
{
    return writePoint(tempEntry::previousPointEast, earlierEast, earlierNorth, earlierHeight, earlierId) &&
           writePoint(tempEntry::lastPointEast, latestEast, latestNorth, latestHeight, latestId);
}

// A failed write is tried again on the slots alone: cleaning the whole pool
// would take the entries of other programs with it.
bool clearCheckTieSlots()
{
    bool written = false;
    for (int attempt = 0; attempt < 5 && !written; ++attempt) {
        // A new round writes all eight slots again, which also completes a round that stopped
        // halfway.
        written = writeCheckTieSlots(HUGE_VAL, HUGE_VAL, HUGE_VAL, "", HUGE_VAL, HUGE_VAL, HUGE_VAL, "");
    }
    return written;
}

bool shiftCheckTieSlots(int programNumber)
{
    // Both points start as no-value, so for any other program the write at the end is a clear.
    CheckTiePointT earlier{HUGE_VAL, HUGE_VAL, HUGE_VAL, {}, true, true};
    CheckTiePointT latest{HUGE_VAL, HUGE_VAL, HUGE_VAL, {}, true, true};
    if (programNumber == program_id::kNone || programNumber == program_id::kBasicSurvey) {
        // The latest point has to be read before the write below replaces it. Held in a local, it
        // also lets the second attempt write the same pair instead of shifting twice.
        earlier = readLatestCheckTiePoint();
        double display = 0.0;
        double* values[] = {&latest.east, &latest.north, &latest.height};
        const unsigned short ids[] = {systemValue::pointEast, systemValue::pointNorth, systemValue::pointHeight};
        for (int i = 0; i < 3; ++i) {
            if (teskGetSysValue(ids[i], kRelationLastDistance, display, *values[i]) != 0) {
                *values[i] = HUGE_VAL;
            }
        }
        UIStringC current;
        getCurrentPointIdText(current);
        if (!current.toAscii(latest.id, sizeof latest.id)) {
            latest.id[0] = '\0';
        }
    }
    bool written = false;
    for (int attempt = 0; attempt < 2 && !written; ++attempt) {
        written = writeCheckTieSlots(latest.east, latest.north, latest.height, latest.id, earlier.east, earlier.north,
                                     earlier.height, earlier.id);
    }
    return written;
}

CheckTiePointT readLatestCheckTiePoint() { return readPoint(tempEntry::lastPointEast); }
CheckTiePointT readEarlierCheckTiePoint() { return readPoint(tempEntry::previousPointEast); }
