// Stand-in for the survey services; see the header.
#include "appsvc/EdmSettings.h"

#include "shell/TeskWrappers.h"

// Stand-in: the reflector type and prism constant are matched once the survey services exist.
void applyEdmModeChange(int) {}

void resetSetoutOutputMode()
{
    teskSetStatus(216, 0);
    teskSetStatus(217, 0);
}
