#pragma once
// The hidden-point program's view of the two-prism rod: the rod record of
// system text 76 and the computation of the point under the tip.
#include "system/HiddenPointSettings.h"

using HipRodSettingsT = HipRodLengthsC;

// False when the text cannot be read; contents that make no rod give the defaults.
inline bool checkHipRodTolerance(HipRodSettingsT& rod) { return loadHipRodLengths(rod); }

class HipDataC : public HipRodModelC {
public:
    // The prisms lie more than 3 cm apart.
    bool isSpacingMeasurable() const { return hasValidSpacing(); }
    bool isComputed() const { return getHiddenPoint().isComplete(); }
    // Entered spacing minus measured spacing; HUGE_VAL before a computation.
    double getDeviation() const { return getSpacingDifference(); }
};
