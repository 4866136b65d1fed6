#include "programs/setup/HRLStationAdapterC.h"

#include <cstring>

#include "programs/setup/SetupTexts.h"
#include "services/SPLMgr/SPLTypes.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
constexpr unsigned short kValueStationEast = 84;
constexpr unsigned short kValueStationNorth = 85;
constexpr unsigned short kValueStationHeight = 86;
constexpr unsigned short kValueInstrumentHeight = 88;
constexpr unsigned short kTextStationId = 912;

// The station-id buffer that every instance shares.
char stationIdBuffer[kSetupTextSize];

double readCurrentValue(unsigned short id)
{
    double display = field_units::kNoValue;
    double value = field_units::kNoValue;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : field_units::kNoValue;
}
} // namespace

HRLStationAdapterC::HRLStationAdapterC() { resetBuffers(); }

void HRLStationAdapterC::resetBuffers() { std::memset(stationIdBuffer, 0, sizeof stationIdBuffer); }

double HRLStationAdapterC::getEast() const { return readCurrentValue(kValueStationEast); }
double HRLStationAdapterC::getNorth() const { return readCurrentValue(kValueStationNorth); }
double HRLStationAdapterC::getHeight() const { return readCurrentValue(kValueStationHeight); }
const char* HRLStationAdapterC::getPointId() const { return readSetupSystemText(kTextStationId, stationIdBuffer); }
void HRLStationAdapterC::setEast(double east) { teskSetSysValue(kValueStationEast, east, false); }
void HRLStationAdapterC::setNorth(double north) { teskSetSysValue(kValueStationNorth, north, false); }
void HRLStationAdapterC::setHeight(double height) { teskSetSysValue(kValueStationHeight, height, false); }

void HRLStationAdapterC::setPointId(const char* pointId)
{
    if (pointId != nullptr) {
        teskSetSysAscii(kTextStationId, pointId);
    }
}

bool HRLStationAdapterC::isSet() const { return StationIC::isSet() && holdsSetupText(stationIdBuffer); }
double HRLStationAdapterC::getInstrumentHeight() const { return readCurrentValue(kValueInstrumentHeight); }
void HRLStationAdapterC::setInstrumentHeight(double height) { teskSetSysValue(kValueInstrumentHeight, height, false); }
