/*
 * Answers remote commands by name. The constructor fills a table of handlers: simple reads and
 * settings come from small tables turned into handlers by loops, while commands of several steps
 * have a handler of their own. execute finds the handler, which reads or writes the instrument's
 * pools or drives the distance meter through the helpers above the constructor, and answers
 * through reply. The result of a reply says whether the line was sent, not whether the command
 * worked.
 */
#include "services/remote/AsciiCommandMapC.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "platform/Angles.h"
#include "services/CPLMgr.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/KLVMgr/TPLMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SPLMgr/SplItemC.h"
#include "services/remote/FComChannelC.h"
#include "services/remote/RemoteText.h"
#include "services/StatusIds.h"
#include "services/TempEntryIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"

namespace {

using remote::allFinite;

// Pool entries of the commands.
// Temporary entries shared with the application's measuring service.

constexpr std::uint32_t kProgramMeasure = 14;
constexpr std::uint32_t kProgramStop = 3;
constexpr std::uint32_t kMeasureWaitMs = 90000;

const char* const kAccepted = "?\r\n";
// Stands for a wrong number of parameters, a value out of range and many refused pool reads and
// writes alike, so the answer does not tell them apart.
const char* const kBadValue = "@E103\r\n";
const char* const kUnknown = "@E114\r\n";
const char* const kMeasureFailed = "@E139\r\n";
const char* const kStationNotStored = "@E194\r\n";

// The pools return 0 for success. The helpers turn that into true, so that steps joined with &&
// stop at the first failure.
bool readStatus(std::uint16_t id, std::int16_t& value) { return CPLMgr::getInstance()->getStatus(id, value) == 0; }
bool writeStatus(std::uint16_t id, std::int16_t value) { return CPLMgr::getInstance()->setStatus(id, value) == 0; }

// Whether the pool would take the value, so that a command that sets several
// statuses sets all or none.
bool canWriteStatus(std::uint16_t id, std::int16_t value)
{
    std::uint16_t limit = 0;
    bool defined = false;
    bool writable = false;
    bool locked = false;
    // Only an upper bound is tested: against a limit of 100, 100 passes and 101 does not, while a
    // negative value passes.
    return CPLMgr::getInstance()->getStatusInfo(id, limit, defined, writable, locked) == 0 && defined && writable &&
           !locked && value <= static_cast<std::int32_t>(limit);
}

// A value in system units.
bool readValue(std::uint16_t id, double& value)
{
    double display = 0.0;
    return SPLMgrC::getInstance()->getSysValue(id, kRelationCurrent, display, value, kSplCallInternal) == 0;
}

// A value in its display unit, for the relation given.
bool readDisplayValue(std::uint16_t id, VALUE_RELATION relation, double& display)
{
    double system = 0.0;
    return SPLMgrC::getInstance()->getSysValue(id, relation, display, system, kSplCallFacade) == 0;
}

bool writeValue(std::uint16_t id, double value)
{
    return SPLMgrC::getInstance()->setSysValue(id, value, false, kRelationCurrent, kSplCallInternal) == 0;
}

bool oneOf(int value, std::initializer_list<int> allowed)
{
    for (const int candidate : allowed) {
        if (value == candidate) {
            return true;
        }
    }
    return false;
}

// The constant of the current reflector type, counted from the standard prism.
bool prismConstant(double& constant)
{
    std::int16_t type = 0;
    if (!readStatus(status::reflectorType, type)) {
        return false;
    }
    // Types 0 and 8 use the stored constant, types 1, 2, 3 and 7 a fixed one and others 0; then
    // 0.0344 m is taken off for every type. Type 3 gives -0.0113 - 0.0344 = -0.0457, and a stored
    // 0.0344 gives 0.
    switch (type) {
    case 0:
    case 8:
        if (!readValue(systemValue::prismConstant, constant)) {
            return false;
        }
        break;
    case 1: constant = -0.0344; break;
    case 2: constant = -0.0169; break;
    case 3: constant = -0.0113; break;
    case 7: constant = -0.0044; break;
    default: constant = 0.0; break;
    }
    constant -= 0.0344;
    return true;
}

// Two constants in one value: the prism constant as ten-thousandths in the
// whole part, the reflectorless one in the fraction.
double packConstants(double prism, double reflectorless)
{
    // A negative reflectorless constant is marked by adding 1 to its size before the shift. With a
    // prism constant of -0.0344, 0.002 gives -344.0002 and -0.002 gives -344.1002. The fraction
    // takes the sign of the whole part, so that it never changes the whole part by a borrow.
    const double x = prism * 10000.0;
    const double y = std::fabs((reflectorless < 0.0 ? reflectorless - 1.0 : reflectorless) * 0.1);
    return x < 0.0 ? x - y : x + y;
}

void unpackConstants(double stored, double& prism, double& reflectorless)
{
    double whole = 0.0;
    const double fraction = std::modf(stored, &whole);
    // Works on the size of the fraction, as its sign is that of the prism constant, and rounds to
    // four decimals to remove binary noise. From -344.1002 it gets 1.002, which is above 1 and so
    // means -0.002.
    reflectorless = std::floor(std::fabs(fraction) * 10.0 * 10000.0 + 0.5) / 10000.0;
    if (reflectorless > 1.0) {
        reflectorless = -(reflectorless - 1.0);
    }
    prism = std::round(whole) * 0.0001;
}

bool isReflectorlessMode(int mode) { return mode >= 6 && mode <= 9; }

// Sets the mode, then stores the current prismConstant under the current reflector type and mode.
// Four constants exist, a prism and a reflectorless one for each of types 0 and 8; one is replaced
// and the others keep their values. For another type none is replaced. The caller must have stored
// the new constant before, since it is read from the pool here.
bool updatePackedConstants(std::int16_t mode)
{
    std::int16_t type = 0;
    std::int16_t current = 0;
    double packed0 = 0.0;
    double packed8 = 0.0;
    double constant = 0.0;
    if (!writeStatus(status::edmMode, mode) || !readStatus(status::edmMode, current) ||
        !readStatus(status::reflectorType, type) || !readValue(systemValue::prismConstantsType0, packed0) ||
        !readValue(systemValue::prismConstantsType8, packed8) || !readValue(systemValue::prismConstant, constant)) {
        return false;
    }
    double p0 = 0.0, q0 = 0.0, p8 = 0.0, q8 = 0.0;
    unpackConstants(packed0, p0, q0);
    unpackConstants(packed8, p8, q8);
    if (type == 0 || type == 8) {
        if (!writeValue(systemValue::prismConstant, constant)) {
            return false;
        }
        // The references pick the slot: type 8 in mode 9 replaces q8 and leaves p0, q0 and p8
        // alone.
        double& prism = type == 0 ? p0 : p8;
        double& reflectorless = type == 0 ? q0 : q8;
        (isReflectorlessMode(current) ? reflectorless : prism) = constant;
    }
    return writeValue(systemValue::prismConstantsType0, packConstants(p0, q0)) && writeValue(systemValue::prismConstantsType8, packConstants(p8, q8));
}

// Marks the two remembered points as empty: infinity for the coordinates and an empty text for the
// ids. If an entry is refused, the pool is cleared and everything is tried again, five times at
// most; no failure is reported to the caller.
void clearMeasureEntries()
{
    TPLMgrC* pool = TPLMgrC::getInstance();
    for (int attempt = 0; attempt < 5; ++attempt) {
        bool ok = true;
        for (const std::uint16_t id : {tempEntry::previousPointEast, tempEntry::previousPointNorth,
                                        tempEntry::previousPointHeight}) {
            // The call stands before && ok so that it runs even after an earlier entry failed.
            ok = pool->setEntry(id, nullptr, HUGE_VAL, SPL_UNIT_DISTANCE_2, 0, false) == 0 && ok;
        }
        ok = pool->setEntry(tempEntry::previousPointId, "", 0.0, SPL_UNIT_TEXT, 0, false) == 0 && ok;
        for (const std::uint16_t id : {tempEntry::lastPointEast, tempEntry::lastPointNorth, tempEntry::lastPointHeight}) {
            ok = pool->setEntry(id, nullptr, HUGE_VAL, SPL_UNIT_DISTANCE_2, 0, false) == 0 && ok;
        }
        ok = pool->setEntry(tempEntry::lastPointId, "", 0.0, SPL_UNIT_TEXT, 0, false) == 0 && ok;
        if (ok) {
            return;
        }
        pool->clear();
    }
}

void stopMeter(std::uint32_t channel) { KLVMgrC::getInstance()->measDist(kProgramStop, false, channel); }

// Only ever sets offsetActive again; a kept 0 writes nothing, so this cannot switch the status
// off.
void restoreEdmState(std::int16_t kept)
{
    if (kept == 1) {
        writeStatus(status::offsetActive, 1);
    }
}

// One distance measurement as the remote controller asks for it, on the channel's own distance channel:
// its answer is never another waiter's, nor does its wait take another's answer.
bool measureDistance(std::uint32_t channel)
{
    // Remembered before anything is started, because each failing exit below puts offsetActive
    // back from it. It stays 0 when the read fails, and then there is nothing to put back.
    std::int16_t kept = 0;
    readStatus(status::offsetActive, kept);
    std::int16_t compensator = 0;
    // A compensator state of 2 or more refuses the measurement before the meter is started; a
    // state that cannot be read does not hold it up.
    if (readStatus(status::compensatorState, compensator) && compensator >= 2) {
        restoreEdmState(kept);
        return false;
    }
    KLVMgrC* manager = KLVMgrC::getInstance();
    manager->measDist(kProgramMeasure, false, channel);
    const std::int16_t code = manager->waitForAnswer(kMeasureWaitMs, channel);
    if (code == 0) {
        std::int16_t limit = 0;
        std::int16_t mode = 0;
        readStatus(status::reflectorlessRangeLimit, limit);
        readStatus(status::edmMode, mode);
        // The limits and the sign are those of the metres measured, whatever unit is shown.
        double slope = 0.0;
        // Limit 2 allows 30 m and limit 3 allows 400 m, in reflectorless modes only. In mode 7 a
        // slope of 35 m fails with limit 2 and passes with limit 3. Any other limit, or a slope
        // that cannot be read, skips the test.
        if ((limit == 2 || limit == 3) && isReflectorlessMode(mode) && readValue(systemValue::slopeDistance, slope) &&
            slope > (limit == 2 ? 30.0 : 400.0)) {
            restoreEdmState(kept);
            return false;
        }
        double horizontal = 0.0;
        readValue(systemValue::horizontalDistance, horizontal);
        readValue(systemValue::slopeDistance, slope);
        // A negative distance counts as a failed measurement. offsetActive is read again before
        // the stop and put back after it, then the value from the start is applied too, so the
        // status is written as 1 if either reading was 1.
        if (horizontal < 0.0 || slope < 0.0) {
            std::int16_t state = 0;
            readStatus(status::offsetActive, state);
            stopMeter(channel);
            restoreEdmState(state);
            TPLMgrC::getInstance()->setEntry(tempEntry::edmErrorShown, nullptr, 1.0, static_cast<SPL_UNIT>(3), 0, false);
            restoreEdmState(kept);
            return false;
        }
        clearMeasureEntries();
        return true;
    }
    // An aborted measurement leaves the meter and the remembered points alone. With the
    // compensator out the points are cleared but no stop is sent; every other failure does both.
    if (code != KLVMgrC::kStateAborted) {
        if (code != KLVMgrC::kStateCompensatorOut) {
            stopMeter(channel);
        }
        clearMeasureEntries();
    }
    restoreEdmState(kept);
    return false;
}

// Packs an angle in radians as degrees, minutes and seconds in the form D.MMSS: 12 degrees 30
// minutes 45.5 seconds becomes 12.3045. Fractions of a second are cut off, not rounded, and for a
// negative angle all three parts are negative or zero.
double degreesMinutesSeconds(double angle)
{
    const double degrees = std::trunc(angle * angles::kDegreesPerRadian);
    const double minutes = std::trunc(angle * angles::kArcMinutesPerRadian - 60.0 * degrees);
    const double seconds = std::trunc(angle * angles::kArcSecondsPerRadian - 3600.0 * degrees - 60.0 * minutes);
    return degrees + 0.01 * minutes + 0.0001 * seconds;
}

// A coordinate without a value is answered as a tilt without a reading is.
bool readTriple(const std::uint16_t ids[3], double values[3])
{
    return readValue(ids[0], values[0]) && readValue(ids[1], values[1]) && readValue(ids[2], values[2]) &&
           allFinite({values[0], values[1], values[2]});
}

const std::uint16_t stationIds[3] = {systemValue::stationEast, systemValue::stationNorth, systemValue::stationHeight};
const std::uint16_t pointIds[3] = {systemValue::pointEast, systemValue::pointNorth, systemValue::pointHeight};

std::string tripleReply(const double values[3])
{
    return remote::format("%.6f,%.6f,%.6f\r\n", values[0], values[1], values[2]);
}

// The slope distance of the last measurement in the current distance unit.
bool measuredDistance(double& distance)
{
    return readDisplayValue(systemValue::slopeDistance, kRelationLastDistance, distance) && allFinite({distance});
}

// Both angles in system units.
bool readAngles(double& hz, double& v)
{
    return readValue(systemValue::horizontalAngle, hz) && readValue(systemValue::verticalAngle, v) && allFinite({hz, v});
}

} // namespace

// The channel may be null: reply then returns false and distanceChannel falls back to a fixed
// channel. Handlers are given the map as an argument and capture no pointer to it, so they do not
// depend on which object built them.
AsciiCommandMapC::AsciiCommandMapC(FComChannelC* channel) : m_channel(channel)
{
    using Map = AsciiCommandMapC;
    using List = ParameterList;

    // Reads of one status, written as a whole number.
    const std::pair<const char*, std::uint16_t> statusReads[] = {
        {"GET/EDM_MODE", status::edmMode},         {"GET/LASER_POINTER", status::laserPointerOn},
        {"GET/LASER_PLUMB", status::laserPlummetOn}, {"GET/BATTERY_LEVEL", status::batteryLevel},
        {"GET/CURRENT_FACE", status::telescopeFace},        {"GET/ANGLE_UNIT", status::angleUnit},
        {"GET/DISTANCE_UNIT", status::distanceUnit}, {"GET/PRESSURE_UNIT", status::pressureUnit},
        {"GET/TEMP_UNIT", status::temperatureUnit}, {"GET/HZ_CORRECTION", status::hzCorrection},
        {"GET/HZ_DIRECTION", status::hzCounterClockwise},
    };
    for (const auto& [name, id] : statusReads) {
        // A lambda cannot portably capture a structured binding in C++17, so the id is copied to a
        // plain variable; it is then captured by value, as the table is gone once the constructor
        // returns.
        const std::uint16_t status = id;
        m_handlers[name] = [status](Map& map, const List&) {
            std::int16_t value = 0;
            return map.reply(readStatus(status, value) ? remote::format("%d\r\n", value) : kBadValue);
        };
    }
    // Reads of one value in system units.
    const std::tuple<const char*, std::uint16_t, const char*> valueReads[] = {
        {"GET/PPM", systemValue::individualPpm, "%.6f\r\n"},
        {"GET/TARGET_H", systemValue::targetHeight, "%.6f\r\n"},
        {"GET/INSTRUMENT_H", systemValue::instrumentHeight, "%.6f\r\n"},
        {"GET/REFRACTION_COEFF", systemValue::refractionCoefficient, "%f\r\n"},
    };
    for (const auto& [name, id, pattern] : valueReads) {
        const std::uint16_t valueId = id;
        const std::string text = pattern;
        m_handlers[name] = [valueId, text](Map& map, const List&) {
            double value = 0.0;
            // An entry holding no value reads as infinity, so it is answered with kBadValue and
            // never printed as a number.
            return map.reply(readValue(valueId, value) && allFinite({value}) ? remote::format(text.c_str(), value)
                                                                             : kBadValue);
        };
    }
    // Settings of one status from a set of allowed values.
    const std::tuple<const char*, std::uint16_t, std::vector<int>> statusSettings[] = {
        {"SET/EDM_MODE", status::edmMode, {0, 1, 5, 7, 9, 10}},
        {"SET/LASER_POINTER", status::laserPointerOn, {0, 1}},
        {"SET/LASER_PLUMB", status::laserPlummetOn, {0, 1}},
        {"SET/ANGLE_UNIT", status::angleUnit, {0, 1, 2, 3}},
        {"SET/DISTANCE_UNIT", status::distanceUnit, {0, 1, 2, 7}},
        {"SET/PRESSURE_UNIT", status::pressureUnit, {0, 1, 2, 4}},
        {"SET/TEMP_UNIT", status::temperatureUnit, {0, 1}},
        {"SET/HZ_CORRECTION", status::hzCorrection, {0, 1}},
        {"SET/HZ_DIRECTION", status::hzCounterClockwise, {0, 1}},
    };
    for (const auto& [name, id, allowed] : statusSettings) {
        const std::uint16_t status = id;
        const std::vector<int> values = allowed;
        m_handlers[name] = [status, values](Map& map, const List& parameters) {
            if (parameters.size() != 1) {
                return map.reply(kBadValue);
            }
            const std::int16_t value = remote::leadingShort(parameters[0]);
            bool allowedValue = false;
            for (const int candidate : values) {
                // The lists have gaps, so a range test would not do: SET/DISTANCE_UNIT takes 0, 1,
                // 2 and 7 and refuses 3 to 6. The pool may still refuse an allowed value.
                allowedValue = allowedValue || candidate == value;
            }
            return map.reply(allowedValue && writeStatus(status, value) ? kAccepted : kBadValue);
        };
    }
    // Settings of one value within inclusive bounds.
    const std::tuple<const char*, std::uint16_t, double, double> valueSettings[] = {
        {"SET/PPM", systemValue::individualPpm, -999.0, 999.0},
        {"SET/TARGET_H", systemValue::targetHeight, -99.999, 99.999},
        {"SET/INSTRUMENT_H", systemValue::instrumentHeight, -99.999, 99.999},
        {"SET/REFRACTION_COEFF", systemValue::refractionCoefficient, 0.06, 0.16},
    };
    for (const auto& [name, id, lowest, highest] : valueSettings) {
        const std::uint16_t valueId = id;
        const double low = lowest;
        const double high = highest;
        m_handlers[name] = [valueId, low, high](Map& map, const List& parameters) {
            if (parameters.size() != 1) {
                return map.reply(kBadValue);
            }
            const double value = remote::leadingDouble(parameters[0]);
            // Both bounds are allowed, so a refraction coefficient of 0.16 is in range and 0.17 is
            // refused. NaN fails the comparisons and is refused too.
            return map.reply(value >= low && value <= high && writeValue(valueId, value) ? kAccepted : kBadValue);
        };
    }

    m_handlers["GET/STATION_COOR"] = [](Map& map, const List&) {
        double values[3] = {};
        return map.reply(readTriple(stationIds, values) ? tripleReply(values) : kBadValue);
    };
    m_handlers["GET/POINT_COOR"] = [](Map& map, const List&) {
        double values[3] = {};
        return map.reply(readTriple(pointIds, values) ? tripleReply(values) : kBadValue);
    };
    m_handlers["GET/PRISM_TYPECONS"] = [](Map& map, const List&) {
        std::int16_t type = 0;
        double constant = 0.0;
        if (!readStatus(status::reflectorType, type) || !prismConstant(constant) || !allFinite({constant})) {
            return map.reply(kBadValue);
        }
        // The constant goes out in millimetres: type 3 with its -0.0457 m is answered as
        // 3,-45.700000.
        return map.reply(remote::format("%d,%f\r\n", type, constant * 1000.0));
    };
    m_handlers["GET/COMPENSATOR"] = [](Map& map, const List&) {
        std::int16_t first = 0;
        std::int16_t second = 0;
        if (!readStatus(status::compensatorOn, first) || !readStatus(status::secondCorrection, second)) {
            return map.reply(kBadValue);
        }
        // The sum is the level that SET/COMPENSATOR takes: 0 is both off, 1 the compensator alone,
        // 2 both on.
        return map.reply(remote::format("%d\r\n", first + second));
    };
    m_handlers["GET/LASER_PL_INTENSITY"] = [](Map& map, const List&) {
        std::int16_t value = 0;
        if (!readStatus(status::laserPlummetIntensity, value)) {
            return map.reply(kBadValue);
        }
        // Turns the stored intensity into the level that SET/LASER_PL_INTENSITY takes; a value
        // outside the four steps, such as 50, is answered as it is.
        const int level = value == 15 ? 1 : value == 30 ? 2 : value == 65 ? 3 : value == 100 ? 4 : value;
        return map.reply(remote::format("%d\r\n", level));
    };
    m_handlers["GET/TEMP_PRESSURE"] = [](Map& map, const List&) {
        double temperature = 0.0;
        double pressure = 0.0;
        if (!readValue(systemValue::temperature, temperature) || !readValue(systemValue::pressure, pressure) ||
            !allFinite({temperature, pressure})) {
            return map.reply(kBadValue);
        }
        return map.reply(remote::format("%f,%f\r\n", temperature, pressure));
    };
    m_handlers["GET/INSTRUMENT_MODEL"] = [](Map& map, const List&) {
        char text[SplItemC::kTextBufferBytes] = {};
        if (SPLMgrC::getInstance()->getSysAscii(systemText::instrumentName, text, kSplCallInternal) != 0) {
            return map.reply(kBadValue);
        }
        // The line sender ends the name's line, also an empty name's, with one CR LF.
        return map.reply(remote::printablePrefix(std::string(text, strnlen(text, 20))));
    };
    m_handlers["GET/DISPLAY_CONTRAST_ILLU"] = [](Map& map, const List&) {
        std::int16_t contrast = 0;
        std::int16_t first = 0;
        std::int16_t second = 0;
        if (!readStatus(status::displayContrast, contrast) || !readStatus(status::displayIllumination, first) ||
            !readStatus(status::secondIllumination, second)) {
            return map.reply(kBadValue);
        }
        // Contrast is stored in steps of ten, so 70 is answered as 7. The light counts as on only
        // when both illumination statuses are 100.
        const int level = static_cast<int>(contrast * 0.1);
        return map.reply(remote::format("%d,%d\r\n", level, first == 100 && second == 100 ? 1 : 0));
    };

    m_handlers["MEAS/ANGLE_DEGREE"] = [](Map& map, const List&) {
        double hz = 0.0;
        double v = 0.0;
        if (!readAngles(hz, v)) {
            return map.reply(kBadValue);
        }
        return map.reply(remote::format("%.4f,%.4f\r\n", degreesMinutesSeconds(hz), degreesMinutesSeconds(v)));
    };
    m_handlers["MEAS/ANGLE_GON"] = [](Map& map, const List&) {
        double hz = 0.0;
        double v = 0.0;
        if (!readAngles(hz, v)) {
            return map.reply(kBadValue);
        }
        return map.reply(
            remote::format("%.4f,%.4f\r\n", hz * angles::kRemoteGonPerRadian, v * angles::kRemoteGonPerRadian));
    };
    m_handlers["MEAS/TILT_ALL"] = [](Map& map, const List&) {
        double first = 0.0;
        double second = 0.0;
        // No value (infinity) or an undefined one is no tilt reading.
        if (!readValue(systemValue::inclinationTransversal, first) ||
            !readValue(systemValue::inclinationLongitudinal, second) || !allFinite({first, second})) {
            return map.reply(kBadValue);
        }
        return map.reply(remote::format("%f,%f\r\n", first, second));
    };
    m_handlers["MEAS/DISTANCE_S"] = [](Map& map, const List&) {
        double distance = 0.0;
        // The order matters: the distance is read only after a successful measurement, so an
        // earlier one is not sent as new.
        if (!measureDistance(map.distanceChannel()) || !measuredDistance(distance)) {
            return map.reply(kMeasureFailed);
        }
        return map.reply(remote::format("%.6f\r\n", distance));
    };
    m_handlers["MEAS/POINT_COOR"] = [](Map& map, const List&) {
        if (!measureDistance(map.distanceChannel())) {
            return map.reply(kMeasureFailed);
        }
        double values[3] = {};
        return map.reply(readTriple(pointIds, values) ? tripleReply(values) : kBadValue);
    };
    m_handlers["MEAS/ALL"] = [](Map& map, const List&) {
        double hz = 0.0;
        double v = 0.0;
        // The angles are read first, so unreadable ones are answered at once without a
        // measurement; those sent belong to the moment before the distance was measured.
        if (!readAngles(hz, v)) {
            return map.reply(kBadValue);
        }
        double distance = 0.0;
        if (!measureDistance(map.distanceChannel()) || !measuredDistance(distance)) {
            return map.reply(kMeasureFailed);
        }
        return map.reply(remote::format("%f,%f,%f\r\n", distance, hz * angles::kRemoteGonPerRadian,
                                        v * angles::kRemoteGonPerRadian));
    };

    m_handlers["SET/STATION_COOR"] = [](Map& map, const List& parameters) {
        if (parameters.size() != 3) {
            return map.reply(kBadValue);
        }
        const double east = remote::leadingDouble(parameters[0]);
        const double north = remote::leadingDouble(parameters[1]);
        const double height = remote::leadingDouble(parameters[2]);
        if (std::fabs(east) > 99999999.999 || std::fabs(north) > 99999999.999 || std::fabs(height) > 9999.999) {
            return map.reply(kBadValue);
        }
        const double values[3] = {east, north, height};
        // Stored in the order east, north, height. The loop ends at the first refusal, with the
        // coordinates before it already stored.
        for (int i = 0; i < 3; ++i) {
            if (!writeValue(stationIds[i], values[i])) {
                return map.reply(kStationNotStored);
            }
        }
        return map.reply(kAccepted);
    };
    m_handlers["SET/PRISM_CONS"] = [](Map& map, const List& parameters) {
        if (parameters.size() != 1) {
            return map.reply(kBadValue);
        }
        const double millimetres = remote::leadingDouble(parameters[0]);
        if (std::fabs(millimetres) > 999.0) {
            return map.reply(kBadValue);
        }
        // The constant must be in the pool first, because both calls read it there. Mode 1 fills
        // the prism slot and mode 9 the reflectorless one: -34.4 is stored as -0.0344, and for
        // type 0 the packed value becomes -344.10344.
        const bool ok = writeValue(systemValue::prismConstant, millimetres * 0.001) && updatePackedConstants(1) &&
                        updatePackedConstants(9);
        return map.reply(ok ? kAccepted : kBadValue);
    };
    m_handlers["SET/PRISM_TYPE"] = [](Map& map, const List& parameters) {
        std::int16_t mode = 0;
        if (parameters.size() != 1 || !readStatus(status::edmMode, mode)) {
            return map.reply(kBadValue);
        }
        const std::int16_t type = remote::leadingShort(parameters[0]);
        // No reflector type can be chosen in modes 7, 9 and 10. Type 8 is not accepted here,
        // though prismConstant knows it.
        if (!oneOf(type, {0, 1, 2, 3, 6, 7}) || oneOf(mode, {7, 9, 10})) {
            return map.reply(kBadValue);
        }
        return map.reply(writeStatus(status::reflectorType, type) ? kAccepted : kBadValue);
    };
    m_handlers["SET/COMPENSATOR"] = [](Map& map, const List& parameters) {
        if (parameters.size() != 1) {
            return map.reply(kBadValue);
        }
        const std::int16_t value = remote::leadingShort(parameters[0]);
        // Both statuses are checked before either is written, so a refused second one does not
        // leave the first changed. Value 1 asks for 1 and 0, value 2 for 1 and 1.
        if (!oneOf(value, {0, 1, 2}) || !canWriteStatus(status::compensatorOn, value >= 1 ? 1 : 0) ||
            !canWriteStatus(status::secondCorrection, value == 2 ? 1 : 0)) {
            return map.reply(kBadValue);
        }
        const bool ok = writeStatus(status::compensatorOn, value >= 1 ? 1 : 0) &&
                        writeStatus(status::secondCorrection, value == 2 ? 1 : 0);
        return map.reply(ok ? kAccepted : kBadValue);
    };
    m_handlers["SET/LASER_PL_INTENSITY"] = [](Map& map, const List& parameters) {
        static const std::int16_t intensities[] = {15, 30, 65, 100};
        if (parameters.size() != 1) {
            return map.reply(kBadValue);
        }
        const std::int16_t level = remote::leadingShort(parameters[0]);
        // The range check keeps the index below inside the array: level 3 takes intensities[2],
        // which is 65.
        if (level < 1 || level > 4) {
            return map.reply(kBadValue);
        }
        return map.reply(writeStatus(status::laserPlummetIntensity, intensities[level - 1]) ? kAccepted : kBadValue);
    };
    m_handlers["SET/TEMP_PRESSURE"] = [](Map& map, const List& parameters) {
        // Parameters after the second are ignored; the other settings that read parameters demand
        // an exact number.
        if (parameters.size() < 2) {
            return map.reply(kBadValue);
        }
        const double temperature = remote::leadingDouble(parameters[0]);
        const double pressure = remote::leadingDouble(parameters[1]);
        if (temperature < -50.0 || temperature > 70.0 || pressure < 300.0 || pressure > 1300.0) {
            return map.reply(kBadValue);
        }
        const bool ok = writeValue(systemValue::temperature, temperature) && writeValue(systemValue::pressure, pressure);
        return map.reply(ok ? kAccepted : kBadValue);
    };
    m_handlers["SET/HZ_ANGLE"] = [](Map& map, const List& parameters) {
        if (parameters.size() != 1) {
            return map.reply(kBadValue);
        }
        const double angle = remote::leadingDouble(parameters[0]);
        // The meter is stopped before the angle is set, and offsetActive is read ahead of the stop
        // so that a 1 can be put back after it.
        std::int16_t kept = 0;
        readStatus(status::offsetActive, kept);
        stopMeter(map.distanceChannel());
        restoreEdmState(kept);
        KLVMgrC::getInstance()->setHz(angle);
        std::int16_t source = 0;
        // Records which face the new orientation belongs to, copied from the face of the last
        // measurement, and then the angle itself, as sent and without conversion. A failed step
        // skips those after it.
        const bool ok = readStatus(status::lastMeasurementFace, source) && writeStatus(status::orientationFace, source) &&
                        writeValue(systemValue::orientationAngle, angle);
        return map.reply(ok ? kAccepted : kBadValue);
    };
    m_handlers["SET/DISPLAY_CONTRAST_ILLU"] = [](Map& map, const List& parameters) {
        if (parameters.size() != 2) {
            return map.reply(kBadValue);
        }
        const std::int16_t contrast = remote::leadingShort(parameters[0]);
        const std::int16_t illumination = remote::leadingShort(parameters[1]);
        // Contrast 0 to 10 is stored as 0 to 100: the parameters 7 and 1 store 70, 100 and 100,
        // which GET/DISPLAY_CONTRAST_ILLU answers as 7,1.
        if (contrast < 0 || contrast > 10 || !oneOf(illumination, {0, 1})) {
            return map.reply(kBadValue);
        }
        const std::int16_t level = illumination == 1 ? 100 : 0;
        if (!canWriteStatus(status::displayContrast, static_cast<std::int16_t>(contrast * 10)) ||
            !canWriteStatus(status::displayIllumination, level) || !canWriteStatus(status::secondIllumination, level)) {
            return map.reply(kBadValue);
        }
        const bool ok = writeStatus(status::displayContrast, static_cast<std::int16_t>(contrast * 10)) &&
                        writeStatus(status::displayIllumination, level) && writeStatus(status::secondIllumination, level);
        return map.reply(ok ? kAccepted : kBadValue);
    };
    // Accepted for compatibility; the compensator correction is not switched this way.
    m_handlers["SET/TILT_CORRECTION"] = [](Map&, const List&) { return true; };
}

bool AsciiCommandMapC::execute(const std::string& name, const ParameterList& parameters)
{
    const auto found = m_handlers.find(name);
    if (found == m_handlers.end()) {
        return reply(kUnknown);
    }
    return found->second(*this, parameters);
}

std::vector<std::string> AsciiCommandMapC::names() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_handlers) {
        names.push_back(entry.first);
    }
    return names;
}

std::uint32_t AsciiCommandMapC::distanceChannel() const
{
    // Without a channel object the number comes from kPassThroughChannel, so a measuring command
    // can run although its reply is not sent.
    return KLVMgrC::remoteDistanceChannel(m_channel != nullptr ? m_channel->passThroughChannel()
                                                                : KLVMgrC::kPassThroughChannel);
}

bool AsciiCommandMapC::reply(const std::string& text)
{
    return m_channel != nullptr && m_channel->sendLine(text.c_str()) == 0;
}
