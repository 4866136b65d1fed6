// The service and factory requests: status settings, the key monitor's
// recording, temperatures, the clock, the display, the beeper, switching off
// and restarting, the identification block, the storage check, the flash disk
// and the serial format of the distance meter's port. Every number from the
// peer is checked before anything is changed.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/EDMCtrlC.h"
#include "services/FSMgr/FlashDiskC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemMgr/KeyMonitorC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/remote/FComChannelC.h"
#include "services/remote/RemoteText.h"
#include "services/remote/ServiceReplies.h"
#include "services/remote/ServiceRequestTableC.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"

namespace {

using remote::format;

constexpr const char* kCategory = "FCom";
constexpr std::uint32_t kDisplayBacklightEscape = 0x1C2020;
constexpr std::size_t kInfoBlockBytes = 512;
constexpr std::size_t kHardwareSerialOffset = 256;
constexpr unsigned kBlockUnreadable = 5;
constexpr std::uint32_t kPowerOffDelayMs = 150;
constexpr std::uint32_t kRestartDelayMs = 500;
constexpr std::uint32_t kBaudSwitchDelayMs = 1500;
constexpr std::uint16_t kLowBattery = 3;
constexpr unsigned kBatteryTooLow = 29960;
constexpr const wchar_t* kStorageCheckFile = L"\\Hard Disk\\USBCHECK.TXT";

// A whole decimal number, optionally signed, with nothing after it.
bool strictInteger(const std::string& text, long& value)
{
    if (text.empty() || text.size() > 10) {
        return false;
    }
    std::size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (at == text.size()) {
        return false;
    }
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    value = std::strtol(text.c_str(), nullptr, 10);
    return true;
}

bool oneInteger(const ParameterList& parameters, long& value)
{
    return parameters.size() == 1 && strictInteger(parameters[0], value);
}

std::string transactionNumber(const std::string& transaction)
{
    return std::to_string(remote::leadingShort(transaction));
}

// The instrument number as the identification block gives it, seven digits.
std::string instrumentNumber()
{
    double display = 0.0;
    double number = 0.0;
    SPLMgrC::getInstance()->getSysValue(systemValue::serialNumber, kRelationCurrent, display, number, kSplCallInternal);
    const double rounded = std::floor(number + 0.5);
    const unsigned value = rounded >= 0.0 && rounded < 4294967296.0 ? static_cast<unsigned>(rounded) : 0u;
    return format("%07u", value);
}

bool illumination(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    if (parameters.size() != 1 || (parameters[0] != "0" && parameters[0] != "1")) {
        return remote::replyWrongParameters(table);
    }
    const bool on = parameters[0] == "1";
    CPLMgr* pool = CPLMgr::getInstance();
    short code = pool->setStatus(status::displayIllumination, on ? 100 : 0);
    code = pool->setStatus(status::secondIllumination, on ? 66 : 0);
    code = pool->setStatus(status::illuminationMemory, on ? 100 : 0);
    code = pool->setStatus(status::guideLightMemory, on ? 66 : 0);
    return table.send(format("%%F1P,0,%s:%d\r\n", transactionNumber(transaction).c_str(), code));
}

bool contrast(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    long level = 0;
    if (!oneInteger(parameters, level) || level < 0 || level > 10) {
        return remote::replyWrongParameters(table);
    }
    const short code = CPLMgr::getInstance()->setStatus(status::displayContrast, static_cast<std::int16_t>(10 * level));
    return table.send(format("%%F1P,0,%s:%d\r\n", transactionNumber(transaction).c_str(), code));
}

bool keyMonitorMode(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters,
                    bool recording)
{
    long value = 0;
    if (!oneInteger(parameters, value) || (value != 0 && value != 1)) {
        return remote::replyWrongParameters(table);
    }
    KeyMonitorC* monitor = KeyMonitorC::getInstance();
    if (monitor == nullptr) {
        return table.send(format("%%F1P,0,%s:0,Key Monitor thread not ready yet\r\n", transaction.c_str()));
    }
    int result = 0;
    if (recording) {
        result = monitor->setMode(value == 1 ? 1 : 0);
        if (value == 0) {
            monitor->clearKeys();
        }
    } else {
        result = monitor->setMode(value == 0 ? 2 : 0);
    }
    return table.send(format("%%F1P,0,%s:%d\r\n", transaction.c_str(), result == 1 ? 0 : 26));
}

bool keyRecording(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    return keyMonitorMode(table, transaction, parameters, true);
}

bool keyPosting(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    return keyMonitorMode(table, transaction, parameters, false);
}

bool recordedKey(ServiceRequestTableC& table, const std::string& transaction, const ParameterList&)
{
    KeyMonitorC* monitor = KeyMonitorC::getInstance();
    if (monitor == nullptr) {
        return table.send(format("%%F1P,0,%s:0,Key Monitor thread not ready yet\r\n", transaction.c_str()));
    }
    std::uint16_t key = 0;
    monitor->takeKey(key);
    return table.send(format("%%F1P,0,%s:0,%d\r\n", transaction.c_str(), key));
}

bool temperatures(ServiceRequestTableC& table, const std::string& transaction, const ParameterList&)
{
    signed char first = 0;
    signed char second = 0;
    SystemUtilityC::getInstance()->readTemperature(first, second);
    // -128 is the utility's "no reading", which the protocol writes as 128.
    const int a = first == -128 ? 128 : first;
    const int b = second == -128 ? 128 : second;
    return table.send(format("%%F1P,0,%s:0,%d,%d\r\n", transaction.c_str(), a, b));
}

bool setInstrumentNumber(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    if (parameters.size() != 1 || !remote::isDecimalDigits(parameters[0], 7) || instrumentNumber() != "0000000") {
        return remote::replyWrongParameters(table);
    }
    const bool written = SystemUtilityC::getInstance()->writeInfoBlock(parameters[0].data(), 7);
    platform::Debug::print(kCategory, written ? "set device ID Success!\r\n" : "set device ID Failed!\r\n");
    return table.send(format("%%F1P,0,%s:%u\r\n", transaction.c_str(), written ? 0u : 3u));
}

bool readClock(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    const platform::LocalTime now = platform::Clock::localTime();
    return table.send(format("%%F1P,0,0:0,%04u,%02u,%02u,%02u,%02u,%02u\r\n", now.year, now.month, now.day, now.hour,
                             now.minute, now.second));
}

bool setClock(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    long fields[6] = {};
    if (parameters.size() != 6) {
        return remote::replyWrongParameters(table);
    }
    for (int i = 0; i < 6; ++i) {
        if (!strictInteger(parameters[i], fields[i])) {
            return remote::replyWrongParameters(table);
        }
    }
    // The instrument's dates run from 1992 to 2035.
    if (fields[0] < 1992 || fields[0] > 2035) {
        return remote::replyWrongParameters(table);
    }
    const platform::LocalTime time{static_cast<int>(fields[0]), static_cast<int>(fields[1]), static_cast<int>(fields[2]),
                                   static_cast<int>(fields[3]), static_cast<int>(fields[4]), static_cast<int>(fields[5]),
                                   0};
    if (!platform::Clock::setLocalTime(time)) {
        return remote::replyWrongParameters(table);
    }
    return remote::replyDone(table);
}

bool backlight(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    long value = 0;
    if (!oneInteger(parameters, value)) {
        return remote::replyWrongParameters(table);
    }
    const std::shared_ptr<platform::Device> display = platform::Devices::open(L"DISPLAY");
    if (!display) {
        return remote::replyNoAnswer(table);
    }
    const std::int32_t flag = value != 0 ? 1 : 0;
    std::size_t returned = 0;
    display->ioControl(kDisplayBacklightEscape, &flag, sizeof flag, nullptr, 0, &returned);
    return remote::replyDone(table);
}

bool beep(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    static const int kinds[] = {SystemUtilityC::BeepKindShort, SystemUtilityC::BeepKindNormal,
                                SystemUtilityC::BeepKindLong, SystemUtilityC::BeepKindAlarm};
    long value = 0;
    if (!oneInteger(parameters, value) || value < 1 || value > 4) {
        return remote::replyWrongParameters(table);
    }
    SystemUtilityC::getInstance()->beep(kinds[value - 1]);
    return remote::replyDone(table);
}

bool askBattery(std::uint32_t code, const char* failure)
{
    const std::shared_ptr<platform::Device> battery = platform::Devices::open(L"BAT1:");
    std::size_t returned = 0;
    if (!battery || !battery->ioControl(code, nullptr, 0, nullptr, 0, &returned)) {
        platform::Debug::print(kCategory, "%s", failure);
        return false;
    }
    return true;
}

bool powerOff(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    const bool sent = remote::replyDone(table);
    platform::Clock::sleepMs(kPowerOffDelayMs);
    askBattery(platform::kPowerDownCode, "IOCTL_HAL_OEM_POWERDOWN Failed!\r\n");
    return sent;
}

bool hardwareSerial(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    std::uint8_t block[kInfoBlockBytes] = {};
    std::string serial;
    // Erased flash, where no serial was written at manufacture, is no serial either.
    if (!SystemUtilityC::getInstance()->readInfoBlock(block) ||
        !remote::fieldText(block + kHardwareSerialOffset, kInfoBlockBytes - kHardwareSerialOffset, serial)) {
        return table.send(format("%%F1P,0,%s:%u\r\n", transaction.c_str(), kBlockUnreadable));
    }
    return table.send(format("%%F1P,0,%s:%u,%s\r\n", transaction.c_str(), 0u, serial.c_str()));
}

bool acknowledge(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    return table.send(format("%%F1P,0,%s:0\r\n", transaction.c_str()));
}

bool registryDeviceName(ServiceRequestTableC& table, const std::string&, const ParameterList&)
{
    char name[SystemUtilityC::kDeviceNameChars + 1] = {};
    SystemUtilityC::getInstance()->getDeviceName(name, sizeof name);
    return table.send(format("%%F1P,0,0:%s\r\n", remote::printablePrefix(name).c_str()));
}

bool storageCheck(ServiceRequestTableC& table, const std::string&, const ParameterList&)
{
    const std::string number = instrumentNumber();
    bool same = false;
    if (const auto path = platform::FileSystem::toHostPath(kStorageCheckFile)) {
        if (std::FILE* file = std::fopen(path->c_str(), "w")) {
            const bool written = std::fputs(number.c_str(), file) >= 0;
            std::fclose(file);
            if (written) {
                if (std::FILE* back = std::fopen(path->c_str(), "r")) {
                    char read[8] = {};
                    const std::size_t count = std::fread(read, 1, 7, back);
                    std::fclose(back);
                    same = count == 7 && number == read;
                }
            }
        }
    }
    // The channel adds the line end.
    return table.send(same ? "%F1P,0,0:0" : "%F1P,0,0:100");
}

bool exactlyOne(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (parameters.size() != 1) {
        return remote::replyWrongParameters(table);
    }
    return remote::replyDone(table);
}

bool tenDigits(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (parameters.size() != 1 || !remote::isDecimalDigits(parameters[0], 10)) {
        return remote::replyWrongParameters(table);
    }
    return remote::replyDone(table);
}

bool exactlyOneLogged(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    if (parameters.size() != 1) {
        platform::Debug::print(kCategory, "STR_FCOM_INVALID_PARAM\r\n");
    }
    return exactlyOne(table, transaction, parameters);
}

bool restart(ServiceRequestTableC& table, const std::string& transaction, const ParameterList&)
{
    CPLMgr::getInstance()->restoreUnits();
    const bool sent = table.send("%F1P,0," + transaction + ":0\r\n");
    platform::Clock::sleepMs(kRestartDelayMs);
    askBattery(platform::kRebootCode, "IOCTL_HAL_OEM_REBOOT Failed!\r\n");
    return sent;
}

bool batteryCheck(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    std::int16_t level = 0;
    const bool read = CPLMgr::getInstance()->getStatus(status::batteryLevel, level) == 0;
    return table.send(format("%%F1P,0,0:%u\r\n", read && level >= kLowBattery ? 0u : kBatteryTooLow));
}

bool eraseFlashDisk(ServiceRequestTableC& table, const std::string&, const ParameterList& parameters)
{
    if (!parameters.empty()) {
        return remote::replyWrongParameters(table);
    }
    short result = 0;
    {
        FlashDiskC disk;
        result = disk.eraseAll();
        disk.close();
    }
    return table.send(format("%%F1P,0,0:%u\r\n", result == 0 ? 0u : 29959u));
}

bool meterBaudRate(ServiceRequestTableC& table, const std::string& transaction, const ParameterList& parameters)
{
    if (parameters.size() != 1 || parameters[0].size() != 11) {
        return remote::replyWrongParameters(table);
    }
    const std::string& command = parameters[0];
    const std::string code = command.substr(5, 3);
    const char rate = command[9];
    if ((code != "670" && code != "671" && code != "672") || rate < '0' || rate > '2') {
        return remote::replyWrongParameters(table);
    }
    static const std::uint32_t rates[] = {19200, 38400, 57600};
    EDMCtrlC* meter = EDMCtrlC::getInstance();
    meter->setMode(0);
    KLVMgrC::getInstance()->sendEdmCommand((command + "\r\n").c_str(), table.passThroughChannel());
    platform::Clock::sleepMs(kBaudSwitchDelayMs);
    meter->setPortFormat(0, 8, rates[rate - '0']);
    return table.send("%F1P,0," + transaction + ":0\r\n");
}

bool meterDefaultFormat(ServiceRequestTableC& table, const std::string& transaction, const ParameterList&)
{
    EDMCtrlC::getInstance()->setPortFormat(2, 7, 19200);
    return table.send("%F1P,0," + transaction + ":0\r\n");
}

} // namespace

void ServiceRequestTableC::addInstrumentRequests()
{
    add(11000, illumination);
    add(11001, contrast);
    add(11002, keyRecording);
    add(11003, recordedKey);
    add(11004, temperatures);
    add(11005, setInstrumentNumber);
    add(11006, readClock);
    add(11007, setClock);
    add(11008, backlight);
    add(11011, beep);
    add(11015, powerOff);
    add(11016, keyPosting);
    add(11019, hardwareSerial);
    add(11024, acknowledge);
    add(11025, registryDeviceName);
    add(11026, storageCheck);
    add(30001, exactlyOne);
    add(30002, tenDigits);
    add(30004, restart);
    add(30005, batteryCheck);
    add(30006, eraseFlashDisk);
    add(30007, meterBaudRate);
    add(30008, meterDefaultFormat);
    for (const std::uint32_t id : {30009u, 30012u, 30018u, 30019u}) {
        add(id, exactlyOne);
    }
    add(30017, exactlyOneLogged);
}
