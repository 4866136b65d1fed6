#pragma once
// Conversions between system units (metres, radians, degrees Celsius, hPa) and
// the user's display units, the packed sexagesimal and feet-inch notations, the
// rounding of displayed angles, and the corrections that go to the calculation
// library with their inputs and results recorded in the system pool. Every
// conversion passes the "no value" double (HUGE_VAL) unchanged and leaves it in
// the output when it fails.
#include <cstdint>

#include "services/SPLMgr/SPLTypes.h"

class KLVConvertC {
public:
    // 0, or 1 for a unit code outside the tables, a value out of range or a
    // status setting that cannot be read.
    static short convertUnitToSystem(double value, SPL_UNIT kind, short unit, double& out);
    static short convertSystemToUnit(std::uint16_t id, double value, SPL_UNIT kind, short unit, double& out);
    static short convertSystemToMmi(std::uint16_t id, double value, SPL_UNIT kind, double& out);
    static short convertMmiToSystem(std::uint16_t id, double value, SPL_UNIT kind, double& out);

    // The corrections return the calculation library's code.
    static short convertHgt2Press(double heightM, double& pressureHpa);
    static short convertPress2Hgt(double pressureHpa, double& heightM);
    // The atmospheric ppm of a dry and a wet temperature; with store set, its inputs and
    // the ppm are kept as system values 531, 532, 533 and 522.
    static short atmCorr(bool store, double pressureHpa, double temperatureC, double wetTemperatureC, double& ppm);
    static short geomReduction(bool store, double a, double b, double& out);
    static short geomProjection(bool store, double a, double b, double c, double& out);
    static short refractiveCorr(bool store, double a, double b, std::uint16_t n, double& out);
    // The psychrometer: the wet temperature of a relative humidity in percent, and the
    // humidity of a wet temperature, both at a pressure and a dry temperature.
    static short convertDryRel2Wet(double pressureHpa, double dryC, double humidityPercent, double& wetC);
    static short convertWetDry2Rel(double pressureHpa, double wetC, double dryC, double& humidityPercent);

    // The packed notation: |a| + b * 0.01 + c * 0.0001 (+ 1e-6), with the sign.
    // Unpacking fails for values whose parts do not fit the pattern.
    static bool unpack(double value, bool tenths, bool& negative, double& a, double& b, double& c);
    static double pack(bool negative, double a, double b, double c);
};
