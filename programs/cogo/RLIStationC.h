#pragma once
// The station of the reference-line geometry: a point that loads itself from
// the instrument's station (system values 84 to 86).
#include "programs/stakeout/RLICoordPointC.h"

class RLIStationC : public RLICoordPointC {
public:
    RLIStationC() = default;

    // Empties the point, then takes East, North and Height of the station; a value that cannot be read stays unset.
    virtual void loadStation();
    void refresh() override { loadStation(); }
};
