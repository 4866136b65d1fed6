#include "appsvc/InstrumentSettings.h"

#include <cmath>

#include "services/TempEntryIds.h"
#include "shell/TeskWrappers.h"

namespace {

// The coordinates are plain numbers in system units (unit code 4), which a
// reader takes as they are, without decimals of their own.
constexpr SPL_UNIT kSystemUnitsNumber = static_cast<SPL_UNIT>(4);
constexpr char kNoDecimals = -1;

double readEntry(unsigned short id)
{
    char* text = nullptr;
    double display = 0.0;
    double value = 0.0;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    char flag = 0;
    return teskGetTempPoolData(id, text, display, value, unit, flag) == 0 ? value : HUGE_VAL;
}
} // namespace

void getStationCoordinates(double& east, double& north, double& height)
{
    east = readEntry(tempEntry::stationEast);
    north = readEntry(tempEntry::stationNorth);
    height = readEntry(tempEntry::stationHeight);
}

void setStationCoordinates(double east, double north, double height)
{
    // Kept in system units, as a user format would read coordinates.
    teskSetTempPoolData(tempEntry::stationEast, "", east, kSystemUnitsNumber, kNoDecimals, false);
    teskSetTempPoolData(tempEntry::stationNorth, "", north, kSystemUnitsNumber, kNoDecimals, false);
    teskSetTempPoolData(tempEntry::stationHeight, "", height, kSystemUnitsNumber, kNoDecimals, false);
}
