#pragma once
// The hidden-point program's view of the two-prism rod: the rod record of
// system text 76, its own EDM settings of system text 77, and the computation
// of the point under the tip.
#include "instrument/HiddenPointSettings.h"

using HipRodSettingsT = HipRodLengthsC;

// A text counts only when it is whole: 15 digits for the rod, 10 characters
// for the EDM settings (digits, the prism constant's first one may be a minus).
bool isWholeHipRodText(const char* text);
bool isWholeHipEdmText(const char* text);

// False when the text cannot be read; a text that is not whole, or lengths that make no rod, give the defaults.
bool checkHipRodTolerance(HipRodSettingsT& rod);
// False, with the settings unchanged, when the text cannot be read; a text that is not whole gives the defaults.
bool loadHipRodSettings(HipEdmSettingsC& settings);

class HipDataC : public HipRodModelC {
public:
    // The prisms lie more than 3 cm apart.
    bool isSpacingMeasurable() const { return hasValidSpacing(); }
    bool isComputed() const { return getHiddenPoint().isComplete(); }
    // Entered spacing minus measured spacing; HUGE_VAL before a computation.
    double getDeviation() const { return getSpacingDifference(); }
};
