#include "appsvc/InstrumentSettings.h"

#include <cmath>

#include "formats/VsfWordValue.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr unsigned short kEastEntry = 423;
constexpr int kUnitCode = 4;
constexpr int kFormat = 5;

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
    setVsfWordValue(kEastEntry, east, kUnitCode, kFormat, 0);
    setVsfWordValue(kEastEntry + 1, north, kUnitCode, kFormat, 0);
    setVsfWordValue(kEastEntry + 2, height, kUnitCode, kFormat, 0);
}
