/*
 * Reads each station coordinate on its own, so a failed read leaves just that one at HUGE_VAL and
 * the other two keep their values.
 */
#include "programs/cogo/RLIStationC.h"

#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
double readCurrent(unsigned short id)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : HUGE_VAL;
}
} // namespace

void RLIStationC::loadStation()
{
    reset();
    setPosition(readCurrent(systemValue::stationEast), readCurrent(systemValue::stationNorth),
                readCurrent(systemValue::stationHeight));
}
