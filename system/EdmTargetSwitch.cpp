// Stand-in for the EDM settings program's target switch; see the header.
#include "system/EdmTargetSwitch.h"

#include "appsvc/InstrumentSettings.h"
#include "shell/TeskWrappers.h"

void switchEdmTarget(int, bool, bool)
{
    teskMeasDist(3, true);
    short mode = 0;
    short other = 0;
    if (teskGetStatus(161, mode) != 0 || teskGetStatus(201, other) != 0) {
        return;
    }
    teskSetStatus(161, other);
    teskSetStatus(201, mode);
    matchReflectorTypeToEdmMode();
    applyPrismConstant(isReflectorlessMode(-1));
}
