#pragma once
// The EDM settings as the EDM settings program edits them: measuring mode,
// reflector and its prism constant, the user constants of the two
// user-defined reflectors, the target heights of both target kinds, laser
// pointer and guide light, and the correction values. Loaded from the
// instrument, compared with the copy taken at load, and written back.
#include <cmath>
#include <cstdint>

// The values of the record; the record keeps a second copy as load found them.
struct EdmValuesT {
    std::int16_t edmMode = -1;
    std::int16_t reflectorType = 1;
    double prismConstant = HUGE_VAL;
    double userConstType0Prism = HUGE_VAL;
    double userConstType0Rl = HUGE_VAL;
    double userConstType8Prism = HUGE_VAL;
    double userConstType8Rl = HUGE_VAL;
    double targetHeight = HUGE_VAL;
    double otherTargetHeight = HUGE_VAL;
    std::int16_t laserPointer = 0;
    std::int16_t guideLight = 0;
    double projectionHeight = HUGE_VAL;
    double centralMeridianOffset = HUGE_VAL;
    double scaleFactor = HUGE_VAL;
    double pressure = HUGE_VAL;
    double dryTemperature = HUGE_VAL;
    double wetTemperature = HUGE_VAL;
    double refractionCoefficient = HUGE_VAL;
    double individualPpm = HUGE_VAL;
};

class EdmSettingsC : public EdmValuesT {
public:
    EdmSettingsC() = default;

    void load();
    // Writes the record to the instrument; false when a status or value write was refused.
    bool store();
    // The corrections record of the values just stored, into the current job or to the interface.
    bool storeCorrections();
    bool isChanged() const;
    // The instrument's defaults; stored when they differ from the record at load.
    bool resetToDefaults();

    // Mode code to the mode kept: 4 and 8 are stored as 5, codes outside the list as 0.
    static std::int16_t normalisedMode(int mode);

    // The user constant of reflector type 0 or 8 for the target kind of the mode; null for other types.
    double* userConstant(int type, int mode);

    // The values as load found them, the mode before it was normalised.
    EdmValuesT loaded;
    // The application id of the corrections record.
    std::uint8_t programNumber = 100;
};

// Whether the instrument has a laser pointer: by the reflectorless range
// limit (status 110): 0 asks the instrument's property 10, 1 has none, any
// other value has one.
bool isLaserPointerAvailable();
