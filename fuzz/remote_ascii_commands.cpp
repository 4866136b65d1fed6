// The ASCII commands with any parameter text: the first byte picks one of the
// command names (in any case), the rest follows its slash, and the dispatcher
// parses and runs the line over in-memory pools. The name before the last
// slash is what the line begins with, so the commands that measure or stop the
// distance meter to set the angle, which wait for the instrument, stay out.
#include <cctype>
#include <cstdint>
#include <string>

#include "fuzz/RemoteFuzzChannel.h"
#include "services/remote/RequestDispatcherC.h"

namespace {

const char* const kNames[] = {
    "GET/ANGLE_UNIT", "GET/BATTERY_LEVEL", "GET/COMPENSATOR", "GET/CURRENT_FACE", "GET/DISPLAY_CONTRAST_ILLU",
    "GET/DISTANCE_UNIT", "GET/EDM_MODE", "GET/HZ_CORRECTION", "GET/HZ_DIRECTION", "GET/INSTRUMENT_H",
    "GET/INSTRUMENT_MODEL", "GET/LASER_PLUMB", "GET/LASER_PL_INTENSITY", "GET/LASER_POINTER", "GET/POINT_COOR",
    "GET/PPM", "GET/PRESSURE_UNIT", "GET/PRISM_TYPECONS", "GET/REFRACTION_COEFF", "GET/STATION_COOR",
    "GET/TARGET_H", "GET/TEMP_PRESSURE", "GET/TEMP_UNIT", "MEAS/ANGLE_DEGREE", "MEAS/ANGLE_GON", "MEAS/TILT_ALL",
    "SET/ANGLE_UNIT", "SET/COMPENSATOR", "SET/DISPLAY_CONTRAST_ILLU", "SET/DISTANCE_UNIT", "SET/EDM_MODE",
    "SET/HZ_CORRECTION", "SET/HZ_DIRECTION", "SET/INSTRUMENT_H", "SET/LASER_PLUMB", "SET/LASER_PL_INTENSITY",
    "SET/LASER_POINTER", "SET/PPM", "SET/PRESSURE_UNIT", "SET/PRISM_CONS", "SET/PRISM_TYPE", "SET/REFRACTION_COEFF",
    "SET/STATION_COOR", "SET/TARGET_H", "SET/TEMP_PRESSURE", "SET/TEMP_UNIT", "SET/TILT_CORRECTION",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    static DiscardChannel channel;
    const std::uint8_t pick = data[0];
    std::string line = kNames[(pick & 0x7F) % (sizeof kNames / sizeof kNames[0])];
    if ((pick & 0x80) != 0) {
        for (char& c : line) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    line += "/" + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    if (line.find('\r') == std::string::npos) {
        line += "\r\n";
    }
    channel.dispatcher().dispatch(line);
    return 0;
}
