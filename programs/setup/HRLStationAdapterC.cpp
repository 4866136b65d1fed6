/*
 * Passes station values straight between callers and the system pool, so a setter acts on the
 * instrument's own station and a getter sees changes made elsewhere. Only the station id has
 * storage here, one buffer for the whole class, which reading the id fills and constructing any
 * instance clears. A pointer from getPointId therefore shows an empty text once another instance
 * is constructed.
 */
#include "programs/setup/HRLStationAdapterC.h"

#include <cstring>

#include "programs/setup/SetupTexts.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
// The station-id buffer that every instance shares.
char stationIdBuffer[kSetupTextSize];

// Gives the internal value and drops the display one. A failed read gives kNoValue, so callers
// must test for that before they calculate.
double readCurrentValue(unsigned short id)
{
    double display = field_units::kNoValue;
    double value = field_units::kNoValue;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : field_units::kNoValue;
}
} // namespace

HRLStationAdapterC::HRLStationAdapterC() { resetBuffers(); }

void HRLStationAdapterC::resetBuffers() { std::memset(stationIdBuffer, 0, sizeof stationIdBuffer); }

double HRLStationAdapterC::getEast() const { return readCurrentValue(systemValue::stationEast); }
double HRLStationAdapterC::getNorth() const { return readCurrentValue(systemValue::stationNorth); }
double HRLStationAdapterC::getHeight() const { return readCurrentValue(systemValue::stationHeight); }
const char* HRLStationAdapterC::getPointId() const { return readSetupSystemText(systemText::stationPointId, stationIdBuffer); }
void HRLStationAdapterC::setEast(double east) { teskSetSysValue(systemValue::stationEast, east, false); }
void HRLStationAdapterC::setNorth(double north) { teskSetSysValue(systemValue::stationNorth, north, false); }
void HRLStationAdapterC::setHeight(double height) { teskSetSysValue(systemValue::stationHeight, height, false); }

void HRLStationAdapterC::setPointId(const char* pointId)
{
    if (pointId != nullptr) {
        teskSetSysAscii(systemText::stationPointId, pointId);
    }
}

// The id test looks at the shared buffer, so its answer depends on the last read or clearing.
bool HRLStationAdapterC::isSet() const { return StationIC::isSet() && holdsSetupText(stationIdBuffer); }
double HRLStationAdapterC::getInstrumentHeight() const { return readCurrentValue(systemValue::instrumentHeight); }
void HRLStationAdapterC::setInstrumentHeight(double height) { teskSetSysValue(systemValue::instrumentHeight, height, false); }
