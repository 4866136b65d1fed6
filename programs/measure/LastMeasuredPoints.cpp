// Stand-in for the measurement programs' last and previous measured points; see the header.
#include "programs/measure/LastMeasuredPoints.h"

#include <cmath>
#include <cstdio>

#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr SPL_UNIT kUnit = static_cast<SPL_UNIT>(5);
// A point is four entries from its first: East, North, height, then the point id.
static_assert(tempEntry::lastPointId == tempEntry::lastPointEast + 3);
// Readers and writers address the entries as first + 0 to first + 3. The checks tie only East and
// the point id together, so North and height must stay between them in that order.
static_assert(tempEntry::previousPointId == tempEntry::previousPointEast + 3);

// A default point has no coordinates and an empty id, so writing PointT{} clears an entry group.
struct PointT {
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    char id[18] = {};
};

// Each entry is read on its own: one that fails costs only its own value, and the rest of the
// point is kept.
PointT readPoint(unsigned short first)
{
    PointT point;
    double* values[] = {&point.east, &point.north, &point.height};
    for (int i = 0; i < 3; ++i) {
        char* text = nullptr;
        double display = 0.0;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        char flag = 0;
        if (teskGetTempPoolData(static_cast<unsigned short>(first + i), text, display, *values[i], unit, flag) != 0) {
            *values[i] = HUGE_VAL;
        }
    }
    char* text = nullptr;
    double display = 0.0;
    double value = 0.0;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    char flag = 0;
    if (teskGetTempPoolData(static_cast<unsigned short>(first + 3), text, display, value, unit, flag) == 0 &&
        text != nullptr) {
        // At most 16 characters are taken, so a text of 20 is cut to 16 and fits the 18 bytes with
        // its terminator.
        std::snprintf(point.id, sizeof point.id, "%.16s", text);
    }
    return point;
}

// The call stands before "&& ok", so all four entries are attempted even after one has failed; the
// result is true only when each was written.
bool writePoint(unsigned short first, const PointT& point)
{
    bool ok = teskSetTempPoolData(first, nullptr, point.east, kUnit, 0, false) == 0;
    ok = teskSetTempPoolData(static_cast<unsigned short>(first + 1), nullptr, point.north, kUnit, 0, false) == 0 && ok;
    ok = teskSetTempPoolData(static_cast<unsigned short>(first + 2), nullptr, point.height, kUnit, 0, false) == 0 && ok;
    ok = teskSetTempPoolData(static_cast<unsigned short>(first + 3), point.id, 0.0, SPL_UNIT_TEXT, 0, false) == 0 && ok;
    return ok;
}
} // namespace

void clearLastMeasuredPoints()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The previous point is attempted only once the last one is written. After a failure in
        // either, the pool is cleaned and both are written again, five rounds at most.
        if (writePoint(tempEntry::lastPointEast, PointT{}) && writePoint(tempEntry::previousPointEast, PointT{})) {
            return;
        }
        teskCleanTempPool();
    }
}

void storeLastMeasuredPoint(int applicationId)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        PointT last;
        PointT previous;
        // Any other application leaves both points at their defaults, and the write below then
        // clears them.
        if (applicationId == 100 || applicationId == 107) {
            // The old last point has to be in memory before the write below replaces it.
            previous = readPoint(tempEntry::lastPointEast);
            double display = 0.0;
            double* values[] = {&last.east, &last.north, &last.height};
            for (int i = 0; i < 3; ++i) {
                const auto id = static_cast<unsigned short>(systemValue::pointEast + i);
                if (teskGetSysValue(id, kRelationLastDistance, display, *values[i]) != 0) {
                    *values[i] = HUGE_VAL;
                }
            }
            char id[61] = {};
            if (teskGetSysAscii(systemText::pointId, id) == 0) {
                id[sizeof id - 1] = '\0';
                std::snprintf(last.id, sizeof last.id, "%.16s", id);
            }
        }
        if (writePoint(tempEntry::previousPointEast, previous) && writePoint(tempEntry::lastPointEast, last)) {
            return;
        }
        teskCleanTempPool();
    }
}
