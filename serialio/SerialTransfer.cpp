// Stand-in for the set-out output; see the header.
#include "serialio/SerialTransfer.h"

#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

// Stand-in: the output layouts come with the set-out output.
void outputSetoutData(int, int, int) {}

bool enforceSetoutUnits()
{
    const bool angle = teskSetStatus(status::angleUnit, 2) == 0;
    const bool distance = teskSetStatus(status::distanceUnit, 0) == 0;
    return angle && distance;
}
