// Stand-in for the settings record operations; see the header.
#include "system/UserSettings.h"

#include <cmath>
#include <cstdio>

#include "shell/TeskWrappers.h"

void UserSettingsC::destroy() {}

bool saveHipRodLengths(double first, double second, double third)
{
    char text[32];
    // Metres are rounded to whole millimetres and padded to five digits: 1.5, 0.3 and 2.0 give
    // "015000030002000".
    std::snprintf(text, sizeof text, "%05ld%05ld%05ld", std::lround(first * 1000.0), std::lround(second * 1000.0),
                  std::lround(third * 1000.0));
    return teskSetSysAscii(76, text) == 0;
}

bool getEdmSettings(EdmSettingsT& settings)
{
    double display = 0.0;
    double system = 0.0;
    // The chain stops at the first failed read, so the fields after it are not read; the prism
    // constant then becomes 0.0.
    const bool read = teskGetStatus(161, settings.edmMode) == 0 && teskGetStatus(130, settings.reflectorType) == 0 &&
                      teskGetSysValue(58, kRelationCurrent, display, system) == 0;
    settings.prismConstantM = system;
    return read;
}

bool saveHipRodOptions(const EdmSettingsT& settings)
{
    char text[32];
    // The remainders keep the fields at their widths: mode 2, reflector 1 and 0.034 m give
    // "0201000034".
    std::snprintf(text, sizeof text, "%02d%02d%06ld", settings.edmMode % 100, settings.reflectorType % 100,
                  std::lround(settings.prismConstantM * 1000.0) % 1000000);
    return teskSetSysAscii(77, text) == 0;
}
