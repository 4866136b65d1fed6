// The angle, sensor and calibration requests: angle and compensator values
// with the time of reading, status and system values, the calibration values,
// the horizontal direction, the display's identification and saving the
// system pool.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/Clock.h"
#include "platform/Angles.h"
#include "services/CPLMgr.h"
#include "services/KLVMgr/CalibrationMgrC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/remote/RemoteText.h"
#include "services/remote/SensorState.h"
#include "services/remote/ServiceReplies.h"
#include "services/remote/ServiceRequestTableC.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"

namespace {

using remote::allFinite;
using remote::format;

short readValue(std::uint16_t id, double& value)
{
    double display = 0.0;
    return SPLMgrC::getInstance()->getSysValue(id, kRelationCurrent, display, value, kSplCallInternal);
}

short writeValue(std::uint16_t id, double value)
{
    return SPLMgrC::getInstance()->setSysValue(id, value, false, kRelationCurrent, kSplCallInternal);
}

std::string timeOfReading()
{
    const platform::LocalTime now = platform::Clock::localTime();
    return format("%02d%02d%02d", now.hour, now.minute, now.second);
}

int rounded(double value) { return static_cast<int>(value + 0.5); }

// Numbers of the parameters, read from their leading numeric characters.
bool numbers(const ParameterList& parameters, std::size_t count, double* values)
{
    if (parameters.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        values[i] = remote::leadingDouble(parameters[i]);
    }
    return true;
}

bool anglesWithTilt(ServiceRequestTableC& table, bool fromReading, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    double hz = 0.0, v = 0.0, tilt1 = 0.0, tilt2 = 0.0;
    short code = 0;
    if (fromReading) {
        hz = KLVMgrC::getInstance()->getCurrentHz();
    } else {
        code = readValue(systemValue::horizontalAngle, hz);
    }
    code = std::max({code, readValue(systemValue::verticalAngle, v), readValue(systemValue::inclinationTransversal, tilt1), readValue(systemValue::inclinationLongitudinal, tilt2)});
    // A value the pool holds no value for is one the request cannot read.
    if (!allFinite({hz, v, tilt1, tilt2})) {
        return remote::replyUnreadable(table);
    }
    const remote::SensorStateT state = remote::readSensorState();
    return table.send(format("%%F1P,0,0:%d,%.6f,%.6f,%.6f,%.6f,%d,%s\r\n", code, hz, v, tilt1, tilt2, state.status,
                             timeOfReading().c_str()));
}

bool readAngles(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    return anglesWithTilt(table, false, parameters);
}

bool readCircle(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    return anglesWithTilt(table, true, parameters);
}

bool sensorValues(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    const remote::SensorStateT state = remote::readSensorState();
    const double* values = state.values;
    if (!allFinite({values[0], values[1], values[2], values[3], values[4], values[5], values[6]})) {
        return remote::replyUnreadable(table);
    }
    unsigned cut[5] = {};
    for (int i = 0; i < 5; ++i) {
        cut[i] = static_cast<std::uint16_t>(static_cast<std::int64_t>(state.values[2 + i] + 0.5));
    }
    return table.send(format("%%F1P,0,0:0,%.6f,%.6f,%d,%04d,%04d,%04d,%d,%d,%s\r\n", state.values[0], state.values[1],
                             cut[0], cut[1], cut[2], cut[3], cut[4], state.status, timeOfReading().c_str()));
}

bool tilts(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    double tilt1 = 0.0;
    double tilt2 = 0.0;
    const short code = std::max(readValue(systemValue::inclinationTransversal, tilt1), readValue(systemValue::inclinationLongitudinal, tilt2));
    if (!allFinite({tilt1, tilt2})) {
        return remote::replyUnreadable(table);
    }
    const remote::SensorStateT state = remote::readSensorState();
    return table.send(format("%%F1P,0,0:%d,%.6f,%.6f,%d,%s\r\n", code, tilt1, tilt2, state.status, timeOfReading().c_str()));
}

bool face(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    std::int16_t value = 0;
    if (CPLMgr::getInstance()->getStatus(status::telescopeFace, value) != 0) {
        return remote::replyUnreadable(table);
    }
    return table.send(format("%%F1P,0,0:0,%d\r\n", value));
}

const std::uint16_t compensatorStatuses[] = {status::compensatorOn, status::standingAxisCorrection, status::secondCorrection, status::hzCorrection};

bool compensatorSwitches(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    std::int16_t values[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (CPLMgr::getInstance()->getStatus(compensatorStatuses[i], values[i]) != 0) {
            return remote::replyUnreadable(table);
        }
    }
    return table.send(format("%%F1P,0,0:0,%d,%d,%d,%d\r\n", values[0], values[1], values[2], values[3]));
}

bool setCompensatorSwitches(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (parameters.size() != 4) {
        return remote::replyWrongParameters(table);
    }
    short code = 0;
    for (int i = 0; i < 4; ++i) {
        const short written = CPLMgr::getInstance()->setStatus(compensatorStatuses[i], remote::leadingShort(parameters[i]));
        code = std::max(code, written);
    }
    return table.send(format("%%F1P,0,0:%d\r\n", code));
}

bool hzOffset(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    const double offset = KLVMgrC::getInstance()->getHzOffset();
    if (!allFinite({offset})) {
        return remote::replyUnreadable(table);
    }
    return table.send(format("%%F1P,0,0:0,%.6f\r\n", offset));
}

bool setHzDirection(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    double x = 0.0;
    if (!numbers(parameters, 1, &x)) {
        return remote::replyWrongParameters(table);
    }
    KLVMgrC::getInstance()->setHz(x);
    return remote::replyDone(table);
}

template <std::uint16_t Id>
bool readSystemValue(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    double value = 0.0;
    const short code = readValue(Id, value);
    if (!allFinite({value})) {
        return remote::replyUnreadable(table);
    }
    return table.send(format("%%F1P,0,0:%d,%.6f\r\n", code, value));
}

template <std::uint16_t Id>
bool writeSystemValue(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    double value = 0.0;
    if (!numbers(parameters, 1, &value)) {
        return remote::replyWrongParameters(table);
    }
    return table.send(format("%%F1P,0,0:%d\r\n", writeValue(Id, value)));
}

bool calibration4000(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    double value = 0.0;
    if (CalibrationMgrC::getInstance()->getConstant4000(value) != 0 || !allFinite({value})) {
        return remote::replyUnreadable(table);
    }
    return table.send(format("%%F1P,0,0:0,%.6f\r\n", value));
}

bool setCalibration4000(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    double x = 0.0;
    if (!numbers(parameters, 1, &x)) {
        return remote::replyWrongParameters(table);
    }
    // The remainder keeps the sign of the value sent.
    if (writeValue(systemValue::instrumentConstant, std::fmod(x, angles::kTruncatedTwoPi)) != 0) {
        return remote::replyUnreadable(table);
    }
    double cached = 0.0;
    CalibrationMgrC::getInstance()->getConstant4000(cached);
    return remote::replyDone(table);
}

bool inclineIndex(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    double longitudinal = 0.0;
    double transversal = 0.0;
    if (readValue(systemValue::compensatorIndexLongitudinal, longitudinal) != 0 ||
        readValue(systemValue::compensatorIndexTransversal, transversal) != 0 || !allFinite({longitudinal, transversal})) {
        return remote::replyUnreadable(table);
    }
    return table.send(format("%%F1P,0,0:0,%.6f,%.6f\r\n", longitudinal, transversal));
}

bool setInclineIndex(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    double values[2] = {};
    if (!numbers(parameters, 2, values)) {
        return remote::replyWrongParameters(table);
    }
    if (writeValue(systemValue::compensatorIndexLongitudinal, values[0]) != 0 ||
        writeValue(systemValue::compensatorIndexTransversal, values[1]) != 0) {
        return remote::replyUnreadable(table);
    }
    return remote::replyDone(table);
}

bool calibration4001(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    double values[2] = {}; // 4001, 4002
    if (CalibrationMgrC::getInstance()->getConstants4001(values) != 0 || !allFinite({values[0], values[1]})) {
        return remote::replyUnreadable(table);
    }
    return table.send(format("%%F1P,0,0:0,%04d,%04d\r\n", rounded(values[1]), rounded(values[0])));
}

bool setCalibration4001(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (parameters.size() != 2) {
        return remote::replyWrongParameters(table);
    }
    // Sent as 4002, then 4001.
    const double values[2] = {static_cast<double>(remote::leadingInteger(parameters[1])),
                              static_cast<double>(remote::leadingInteger(parameters[0]))};
    CalibrationMgrC::getInstance()->setConstants4001(values);
    return remote::replyDone(table);
}

bool calibration4003(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    double values[4] = {}; // 4003 to 4006
    if (CalibrationMgrC::getInstance()->getConstants4003(values) != 0 ||
        !allFinite({values[0], values[1], values[2], values[3]})) {
        return remote::replyUnreadable(table);
    }
    return table.send(format("%%F1P,0,0:0,%.10f,%.10f,%.10f,%.10f\r\n", values[1], values[0], values[2], values[3]));
}

bool setCalibration4003(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    double sent[4] = {};
    if (!numbers(parameters, 4, sent)) {
        return remote::replyWrongParameters(table);
    }
    // Sent as 4004, 4003, 4005, 4006.
    const double values[4] = {sent[1], sent[0], sent[2], sent[3]};
    CalibrationMgrC::getInstance()->setConstants4003(values);
    return remote::replyDone(table);
}

bool displayIdentification(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    char first[33] = {};
    char second[33] = {};
    SystemUtilityC::getInstance()->getHardwareStrings(first, second);
    return table.send(format("%%F1P,0,0:%s,%s\r\n", remote::printablePrefix(first).c_str(),
                             remote::printablePrefix(second).c_str()));
}

// The access lock's code: the system PIN's stored value, kept apart from the
// distance meter's addition constant. It is the PIN's protected form, which
// gives no digits back, and a service tool that keeps it can write it back with
// 12027; a plain number written there is taken as the PIN itself until the
// surveyor types it (services/SystemUtility/PinProtection.h). A locked
// instrument's dispatcher refuses both requests before they come here, so
// that a cable alone cannot defeat the lock.
bool accessCode(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    double value = 0.0;
    if (readValue(systemValue::systemLockPin, value) != 0 || !allFinite({value})) {
        return remote::replyUnreadable(table);
    }
    return table.send(format("%%F1P,0,0:0,%.6f\r\n", value));
}

bool setAccessCode(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    double value = 0.0;
    if (!numbers(parameters, 1, &value)) {
        return remote::replyWrongParameters(table);
    }
    if (writeValue(systemValue::systemLockPin, value) != 0) {
        return remote::replyUnreadable(table);
    }
    return remote::replyDone(table);
}

// The distance meter's scale correction (ppm), which every distance it answers carries; the wet
// temperature of the atmospheric correction keeps its own value.
bool scaleCorrection(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    double value = 0.0;
    if (readValue(systemValue::edmScaleCorrectionPpm, value) != 0 || !allFinite({value})) {
        return remote::replyUnreadable(table);
    }
    return table.send(format("%%F1P,0,0:0,%.6f\r\n", value));
}

bool setScaleCorrection(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    double value = 0.0;
    if (!numbers(parameters, 1, &value)) {
        return remote::replyWrongParameters(table);
    }
    if (writeValue(systemValue::edmScaleCorrectionPpm, value) != 0) {
        return remote::replyUnreadable(table);
    }
    return remote::replyDone(table);
}

bool savePool(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    if (SPLMgrC::getInstance()->save() != 0) {
        return remote::replyUnreadable(table);
    }
    return table.send("%F1P,0," + transaction + ":0\r\n");
}

} // namespace

void ServiceRequestTableC::addSensorRequests()
{
    add(12000, readCircle);
    add(12001, sensorValues);
    add(12002, tilts);
    add(12003, face);
    add(12004, compensatorSwitches);
    add(12005, setCompensatorSwitches);
    add(12006, hzOffset);
    add(12007, setHzDirection);
    add(12008, readSystemValue<systemValue::verticalIndexError>);
    add(12009, writeSystemValue<systemValue::verticalIndexError>);
    add(12010, calibration4000);
    add(12011, setCalibration4000);
    add(12012, readSystemValue<systemValue::collimationError>);
    add(12013, writeSystemValue<systemValue::collimationError>);
    add(12014, readSystemValue<systemValue::tiltingAxisError>);
    add(12015, writeSystemValue<systemValue::tiltingAxisError>);
    add(12016, inclineIndex);
    add(12017, setInclineIndex);
    add(12018, calibration4001);
    add(12019, setCalibration4001);
    add(12020, calibration4003);
    add(12021, setCalibration4003);
    add(12022, setHzDirection);
    add(12023, displayIdentification);
    add(12024, readAngles);
    add(12026, accessCode);
    add(12027, setAccessCode);
    add(12028, scaleCorrection);
    add(12029, setScaleCorrection);
    add(12030, savePool);
}
