#include "appsvc/InstrumentSettings.h"

#include <cmath>

#include "formats/vsf/VsfWords.h"
#include "services/TempEntryIds.h"
#include "shell/TeskWrappers.h"

namespace {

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
    setVsfWordValue(tempEntry::stationEast, east, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, kVsfUserFormatMode);
    setVsfWordValue(tempEntry::stationNorth, north, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, kVsfUserFormatMode);
    setVsfWordValue(tempEntry::stationHeight, height, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, kVsfUserFormatMode);
}
