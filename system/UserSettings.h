#pragma once
// Stand-in for the settings record operations until the system programs are
// built: the hidden-point rod lengths and the EDM settings in system texts 76 and 77.
#include <cstdint>

struct EdmSettingsT {
    std::int16_t edmMode = 0;
    std::int16_t reflectorType = 0;
    double prismConstantM = 0.0;
};

class UserSettingsC {
public:
    // Frees the user settings record at shutdown.
    static void destroy();
};

// Stores the three lengths (metres) as millimetre fields "%05ld" in system text 76.
bool saveHipRodLengths(double first, double second, double third);
// Reads the EDM mode (status 161), the reflector type (status 130) and the prism constant (system value 58).
bool getEdmSettings(EdmSettingsT& settings);
// Stores the record as two two-digit fields and one six-digit field (millimetres) in system text 77.
bool saveHipRodOptions(const EdmSettingsT& settings);
