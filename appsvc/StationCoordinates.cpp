#include "appsvc/InstrumentSettings.h"

#include <cmath>

#include "formats/vsf/VsfWords.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr unsigned short kEastEntry = 423;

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
    east = readEntry(kEastEntry);
    north = readEntry(kEastEntry + 1);
    height = readEntry(kEastEntry + 2);
}

void setStationCoordinates(double east, double north, double height)
{
    // Kept in system units, as a user format would read coordinates.
    setVsfWordValue(kEastEntry, east, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, kVsfUserFormatMode);
    setVsfWordValue(kEastEntry + 1, north, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, kVsfUserFormatMode);
    setVsfWordValue(kEastEntry + 2, height, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, kVsfUserFormatMode);
}
