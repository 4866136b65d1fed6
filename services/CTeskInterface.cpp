#include "services/CTeskInterface.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/Debug.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/DataLineC.h"
#include "services/EDMCtrlC.h"
#include "services/EventMgrC.h"
#include "services/FSMgr/FSMgrC.h"
#include "services/KLVMgr/CalibrationMgrC.h"
#include "services/KLVMgr/KLVConvertC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/KLVMgr/TPLMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemMgr/DestroyAll.h"
#include "services/SystemMgr/KeyMonitorC.h"
#include "services/SystemMgr/SystemMgrC.h"
#include "services/SystemUtility/PinProtection.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/LDR/UploadManagerC.h"
#include "services/SystemValueIds.h"
#include "services/remote/AccessLockC.h"
#include "services/remote/RemoteLinkC.h"

CTeskInterface* CTeskInterface::s_poTesk = nullptr;

CTeskInterface* CTeskInterface::GetInstance()
{
    if (s_poTesk == nullptr) {
        s_poTesk = new CTeskInterface();
    }
    return s_poTesk;
}

void CTeskInterface::DestroyInstance()
{
    DestroyAll();
    delete s_poTesk;
    s_poTesk = nullptr;
}

bool CTeskInterface::Init() { return SystemMgrC::getInstance()->Init(); }
bool CTeskInterface::Start() { return SystemMgrC::getInstance()->Start(); }
bool CTeskInterface::Run() { return true; }
bool CTeskInterface::Stop() { return SystemMgrC::getInstance()->Stop(); }
bool CTeskInterface::Cleanup()
{
    EventMgrC::getInstance()->cleanup();
    return true;
}

namespace {
wchar_t rootPath[] = L"\\";
wchar_t internalMemoryPath[] = L"\\Internal Memory";
wchar_t removableMemoryPath[] = L"\\Hard Disk";
wchar_t ramDiskPath[] = L"\\Internal Memory\\Temp";
wchar_t workingPath[] = L"\\Working";
wchar_t systemPath[] = L"\\Internal Memory\\System";
wchar_t formatsPath[] = L"\\Internal Memory\\Formats";
wchar_t databasePath[] = L"\\Internal Memory\\DB";
wchar_t applicationDataPath[] = L"\\Application Data";
} // namespace

wchar_t* CTeskInterface::getRootPath() { return rootPath; }
wchar_t* CTeskInterface::getInternalMemoryPath() { return internalMemoryPath; }
wchar_t* CTeskInterface::getRemovableMemoryPath() { return removableMemoryPath; }
wchar_t* CTeskInterface::getRamDiskPath() { return ramDiskPath; }
wchar_t* CTeskInterface::getWorkingPath() { return workingPath; }
wchar_t* CTeskInterface::getSystemPath() { return systemPath; }
wchar_t* CTeskInterface::getLanguagePath() { return systemPath; }
wchar_t* CTeskInterface::getFormatsFilePath() { return formatsPath; }
wchar_t* CTeskInterface::getDatabasePath() { return databasePath; }
wchar_t* CTeskInterface::getApplDataPath() { return applicationDataPath; }

short CTeskInterface::DbgLogPrintf(const char* category, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    platform::Debug::vprint(category, format, args);
    va_end(args);
    return 0;
}

short CTeskInterface::WriteDisplay(const char* frame)
{
    SystemUtilityC* utility = SystemUtilityC::getInstance();
    const short result = utility->writeDisplay(frame);
    // Before the services are initialised (the shell run on its own) the utility
    // has no display context yet: the frame goes to the driver directly.
    if (result == 0 && !SystemMgrC::isInitialised()) {
        static std::uint8_t rows[SystemUtilityC::kFrameBytes];
        static std::mutex rowsLock;
        std::lock_guard<std::mutex> guard(rowsLock);
        utility->getDisplayMemory(reinterpret_cast<char*>(rows), sizeof rows);
        if (auto display = platform::Devices::open(L"DISPLAY")) {
            const platform::DisplayFrameDescriptor descriptor{rows, 160, 96, 1};
            std::size_t returned = 0;
            display->ioControl(platform::kDisplayFrameEscape, &descriptor, sizeof descriptor, nullptr, 0, &returned);
        }
    }
    return result;
}
short CTeskInterface::WriteDisplay(long, long, const char*) { return 0; }
short CTeskInterface::ClearDisplay() { return 0; }

short CTeskInterface::GetSystemLanguage(char* name) { return SystemUtilityC::getInstance()->getSystemLanguage(name); }
short CTeskInterface::SetSystemLanguage(char* name) { return SystemUtilityC::getInstance()->setSystemLanguage(name); }

short CTeskInterface::deleteFile(const wchar_t* path, bool force) { return FSMgrC::getInstance()->deleteFile(path, force); }

void CTeskInterface::AsciiToWChar(wchar_t* wide, const char* text, unsigned short size)
{
    if (text == nullptr) {
        if (wide != nullptr && size != 0) {
            wide[0] = 0;
        }
        return;
    }
    SystemUtilityC::getInstance()->ansiToWide(text, wide, size);
}

// Members the application shell calls.
short CTeskInterface::WaitOnEvent(long timeoutMs, bool reportAll, short& keys, short& serialStrings, short& queue2,
                                  short& poolChanges, short& systemMessages, short& angleFlag, short& timers)
{
    return EventMgrC::getInstance()->waitOnEvent(timeoutMs, reportAll, keys, serialStrings, queue2, poolChanges,
                                                 systemMessages, angleFlag, timers);
}

short CTeskInterface::GetKey(long timeoutMs, unsigned short& key) { return EventMgrC::getInstance()->getKey(timeoutMs, key); }
short CTeskInterface::GetHarlMsg(EVENT_TYPE& code) { return EventMgrC::getInstance()->getHarlMsg(code); }
short CTeskInterface::getPoolMessage(SPL_POOL_SELECT& pool, unsigned short& entry)
{
    return EventMgrC::getInstance()->getPoolMessage(pool, entry);
}
short CTeskInterface::receiveRS232Message(char* buffer, unsigned short size)
{
    return EventMgrC::getInstance()->receiveRS232Message(buffer, size);
}
short CTeskInterface::sendRS232Message(const char* const text) { return RemoteLinkC::getInstance()->send(text); }
short CTeskInterface::sendMessage(const char* const text) { return RemoteLinkC::getInstance()->send(text); }
void CTeskInterface::NoteAccessLocked() { AccessLockC::lock(); }
void CTeskInterface::NoteAccessUnlocked() { AccessLockC::unlock(); }

namespace {
// The salt of the PINs' protected form: this instrument's serial number.
bool readSerialNumber(double& serialNumber)
{
    double display = 0.0;
    return SPLMgrC::getInstance()->getSysValue(systemValue::serialNumber, kRelationCurrent, display, serialNumber,
                                               kSplCallInternal) == 0;
}
} // namespace

short CTeskInterface::protectPinCode(unsigned long pin, double& stored)
{
    double serialNumber = 0.0;
    if (pin > pin_protection::kLargestPin || !readSerialNumber(serialNumber)) {
        return 5;
    }
    stored = pin_protection::protect(pin, serialNumber);
    return 0;
}

short CTeskInterface::matchPinCode(double stored, unsigned long pin)
{
    double serialNumber = 0.0;
    return readSerialNumber(serialNumber) ? pin_protection::match(stored, pin, serialNumber) : pin_code::kWrong;
}
short CTeskInterface::SetEventTimer(long delayMs, bool periodic, char& timerId)
{
    return EventMgrC::getInstance()->setEventTimer(delayMs, periodic, timerId);
}
short CTeskInterface::GetEventTimer(char& timerId) { return EventMgrC::getInstance()->getEventTimer(timerId); }
short CTeskInterface::ResetEventTimer(char timerId) { return EventMgrC::getInstance()->resetEventTimer(timerId); }

short CTeskInterface::getStatus(unsigned short id, short& value) { return CPLMgr::getInstance()->getStatus(id, value); }
short CTeskInterface::setStatus(unsigned short id, short value) { return CPLMgr::getInstance()->setStatus(id, value); }
std::uint64_t CTeskInterface::getPoolChangeCount() { return CPLMgr::changeCount() + SPLMgrC::changeCount(); }
short CTeskInterface::savePools()
{
    // Both are written even when the first fails.
    const bool statusSaved = CPLMgr::getInstance()->save() == 0;
    const bool systemSaved = SPLMgrC::getInstance()->save() == 0;
    return statusSaved && systemSaved ? 0 : 26;
}
short CTeskInterface::getStatusInfo(unsigned short id, unsigned short& limit, bool& defined, bool& writable, bool& locked)
{
    return CPLMgr::getInstance()->getStatusInfo(id, limit, defined, writable, locked);
}

short CTeskInterface::getSysValue(unsigned short id, VALUE_RELATION relation, double& display, double& system)
{
    return SPLMgrC::getInstance()->getSysValue(id, relation, display, system, kSplCallFacade);
}
short CTeskInterface::setSysValue(unsigned short id, double value, bool fromDisplay)
{
    // The horizontal angle is not stored: it sets the orientation offset.
    if (id == systemValue::horizontalAngle) {
        double angle = value;
        // An angle that cannot be converted must not move the orientation.
        if (fromDisplay) {
            const short converted = KLVConvertC::convertMmiToSystem(id, value, SPL_UNIT_HZ_ANGLE, angle);
            if (converted != 0) {
                return converted;
            }
        }
        KLVMgrC::getInstance()->setHz(angle);
        return 0;
    }
    return SPLMgrC::getInstance()->setSysValue(id, value, fromDisplay, kRelationCurrent, kSplCallFacade);
}short CTeskInterface::getSysAscii(unsigned short id, char* text) { return SPLMgrC::getInstance()->getSysAscii(id, text); }
short CTeskInterface::setSysAscii(unsigned short id, const char* text) { return SPLMgrC::getInstance()->setSysAscii(id, text); }

short CTeskInterface::getTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit,
                                      char& flag)
{
    return TPLMgrC::getInstance()->getEntry(id, text, display, system, unit, flag);
}
short CTeskInterface::setTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char flag,
                                      bool convert)
{
    return TPLMgrC::getInstance()->setEntry(id, text, value, unit, flag, convert);
}
short CTeskInterface::cleanTempPool() { return TPLMgrC::getInstance()->clear(); }

short CTeskInterface::measDist(KLV_MEASURE_PRG program, bool wait) { return KLVMgrC::getInstance()->measDist(program, wait); }

short CTeskInterface::GetHarlTime(char& hour, char& minute, char& second)
{
    return SystemUtilityC::getInstance()->getTime(hour, minute, second);
}
short CTeskInterface::BeepShort() { return SystemUtilityC::getInstance()->beepShort(); }
short CTeskInterface::BeepNormal() { return SystemUtilityC::getInstance()->beepNormal(); }
short CTeskInterface::BeepLong() { return SystemUtilityC::getInstance()->beepLong(); }
short CTeskInterface::BeepAlarm() { return SystemUtilityC::getInstance()->beepAlarm(); }
bool CTeskInterface::HasProperty(CSV::SensorTypePropertyT property) { return SystemUtilityC::getInstance()->hasProperty(property); }
short CTeskInterface::SetApplicationStatus(bool running)
{
    if (running) {
        KeyMonitorC::getInstance()->resume();
    }
    return 0;
}
short CTeskInterface::IsAbnormalShutdown(bool& abnormal) { return SystemUtilityC::getInstance()->isAbnormalShutdown(abnormal); }
short CTeskInterface::IsSystemTimeValid(bool& valid) { return SystemUtilityC::getInstance()->isSystemTimeValid(valid); }

short CTeskInterface::makeDir(const wchar_t* path) { return FSMgrC::getInstance()->makeDir(path); }
short CTeskInterface::copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists, bool)
{
    return DataLineC::copyFile(from, to, failIfExists);
}short CTeskInterface::removeDirectory(const wchar_t* path, bool onlyEmpty)
{
    return FSMgrC::getInstance()->removeDirectory(path, onlyEmpty);
}
short CTeskInterface::fileExist(const wchar_t* folder, const wchar_t* fileName)
{
    return FSMgrC::getInstance()->fileExist(folder, fileName);
}
short CTeskInterface::fileSize(const wchar_t* path, long* sizeBytes)
{
    std::uint32_t size = 0;
    const short result = FSMgrC::getInstance()->fileSize(path, size);
    if (sizeBytes != nullptr) {
        *sizeBytes = static_cast<long>(size);
    }
    return result;
}
short CTeskInterface::hasExtMemFolder() { return FSMgrC::getInstance()->hasExtMemFolder(); }
bool CTeskInterface::WCharToAscii(const wchar_t* text, char* out, unsigned short size)
{
    return SystemUtilityC::getInstance()->wideToAnsi(text, out, size);
}

short CTeskInterface::DbgLogPrintf(const char* category, const char*, const char* format, va_list args)
{
    platform::Debug::vprint(category, format, args);
    return 0;
}

// The PUK of this instrument is a services-only system text; the entered one is
// compared over all its characters whatever they hold, so that the time taken
// tells nothing about how much of it was right. 1 when it matches, else 0.
short CTeskInterface::isValidPUK(char* puk)
{
    constexpr std::size_t kPukChars = SplItemC::kTextChars;
    char stored[SplItemC::kTextBufferBytes] = {};
    if (puk == nullptr || SPLMgrC::getInstance()->getSysAscii(systemText::instrumentPuk, stored, kSplCallInternal) != 0) {
        return 0;
    }
    stored[kPukChars] = 0;
    const std::size_t storedLength = std::strlen(stored);
    std::size_t enteredLength = 0;
    while (enteredLength <= kPukChars && puk[enteredLength] != 0) {
        ++enteredLength;
    }
    unsigned difference = storedLength == 0 || enteredLength != storedLength ? 1U : 0U;
    bool ended = false;
    for (std::size_t i = 0; i < kPukChars; ++i) {
        ended = ended || puk[i] == 0;
        const auto entered = static_cast<unsigned char>(ended ? 0 : puk[i]);
        difference |= static_cast<unsigned>(entered ^ static_cast<unsigned char>(stored[i]));
    }
    return difference == 0 ? 1 : 0;
}

// Events and listeners.
short CTeskInterface::SendEvent(TSEventC& event) { return EventMgrC::getInstance()->addEvent(event); }
void CTeskInterface::AddEvent(TSEventC::TypeT type, double a, double b, double c)
{
    EventMgrC::getInstance()->addEvent(type, a, b, c);
    if (type != TSEventC::ShutdownRequest) {
        return;
    }
    // The application takes no event while it waits for a distance, which a silent
    // meter holds back for half a minute and a silent board for five: the shutdown
    // ends the measurement, as a key does, and the wait.
    std::int16_t measuring = 0;
    if (CPLMgr::getInstance()->getStatus(status::measurementState, measuring) == 0 && measuring != 0) {
        KLVMgrC::getInstance()->abortRequest();
    }
    KLVMgrC::getInstance()->cancelWaits();
}
void CTeskInterface::Register(CMN::IEvent* listener) { SystemUtilityC::getInstance()->registerListener(listener); }
void CTeskInterface::Unregister(CMN::IEvent*) {}
void CTeskInterface::Reset(CMN::IAppEvent::TypeT) {}

// Pools.
short CTeskInterface::getDeviceError(KLV_SENSOR_DEVICE device, unsigned short& code)
{
    return CPLMgr::getInstance()->getDeviceError(device, code);
}
short CTeskInterface::getSysInfo(unsigned short id, SPL_UNIT& unit, bool& measured, bool& readable, bool& writable,
                                 char& format)
{
    return SPLMgrC::getInstance()->getSysInfo(id, unit, measured, readable, writable, format, kSplCallFacade);
}

// Measurements.
short CTeskInterface::waitOnDist(long timeoutMs)
{
    return KLVMgrC::getInstance()->waitOnDist(timeoutMs < 0 ? 0u : static_cast<std::uint32_t>(timeoutMs));
}
short CTeskInterface::measAngle() { return KLVMgrC::getInstance()->measAngle(); }
short CTeskInterface::measIncl(KLV_INCLINE_MODE mode, double& a, double& b)
{
    return KLVMgrC::getInstance()->measIncl(mode, a, b, false);
}
short CTeskInterface::offsetDist(bool set, double a, double b, double c)
{
    return KLVMgrC::getInstance()->offsetDist(set, a, b, c);
}
short CTeskInterface::GetEDMVersion()
{
    EDMCtrlC::getInstance()->getVersion();
    return 0;
}

// Calibration sets.
short CTeskInterface::savePointSets(bool firstFace, short set, long& waitMs)
{
    return CalibrationMgrC::getInstance()->savePointSets(firstFace, set, waitMs);
}
short CTeskInterface::getPointSets(bool firstFace, short set, double& hz, double& v)
{
    return CalibrationMgrC::getInstance()->getPointSets(firstFace, set, hz, v);
}
short CTeskInterface::hzCollimationSets(bool store, double& a, double& b)
{
    return CalibrationMgrC::getInstance()->hzCollimationSets(store, a, b);
}
short CTeskInterface::tiltAxisSets(bool store, double& a, double& b)
{
    return CalibrationMgrC::getInstance()->tiltAxisSets(store, a, b);
}
short CTeskInterface::verticalIndexSets(bool store, double& a, double& b)
{
    return CalibrationMgrC::getInstance()->verticalIndexSets(store, a, b);
}
short CTeskInterface::inclineIndexSets(bool store, double& a, double& b)
{
    return CalibrationMgrC::getInstance()->inclineIndexSets(store, a, b);
}

// Unit conversions and corrections.
short CTeskInterface::convertMmiToSystem(unsigned short id, double value, SPL_UNIT unit, double& out)
{
    return KLVConvertC::convertMmiToSystem(id, value, unit, out);
}
short CTeskInterface::convertSystemToMmi(unsigned short id, double value, SPL_UNIT unit, double& out)
{
    return KLVConvertC::convertSystemToMmi(id, value, unit, out);
}
short CTeskInterface::convertSystemToUnit(unsigned short id, double value, SPL_UNIT unit, short target, double& out)
{
    return KLVConvertC::convertSystemToUnit(id, value, unit, target, out);
}
short CTeskInterface::convertUnitToSystem(double value, SPL_UNIT unit, short source, double& out)
{
    return KLVConvertC::convertUnitToSystem(value, unit, source, out);
}
short CTeskInterface::convertHgt2Press(double heightM, double& pressureHpa)
{
    return KLVConvertC::convertHgt2Press(heightM, pressureHpa);
}
short CTeskInterface::convertPress2Hgt(double pressureHpa, double& heightM)
{
    return KLVConvertC::convertPress2Hgt(pressureHpa, heightM);
}
short CTeskInterface::atmCorr(bool store, double pressureHpa, double temperatureC, double wetTemperatureC, double& ppm)
{
    return KLVConvertC::atmCorr(store, pressureHpa, temperatureC, wetTemperatureC, ppm);
}
short CTeskInterface::geomReduction(bool store, double a, double b, double& out)
{
    return KLVConvertC::geomReduction(store, a, b, out);
}
short CTeskInterface::geomProjection(bool store, double a, double b, double c, double& out)
{
    return KLVConvertC::geomProjection(store, a, b, c, out);
}
short CTeskInterface::refractiveCorr(bool store, double a, double b, unsigned short n, double& out)
{
    return KLVConvertC::refractiveCorr(store, a, b, n, out);
}
short CTeskInterface::convertDryRel2Wet(double pressureHpa, double dryC, double humidityPercent, double& wetC)
{
    return KLVConvertC::convertDryRel2Wet(pressureHpa, dryC, humidityPercent, wetC);
}
short CTeskInterface::convertWetDry2Rel(double pressureHpa, double wetC, double dryC, double& humidityPercent)
{
    return KLVConvertC::convertWetDry2Rel(pressureHpa, wetC, dryC, humidityPercent);
}

// Display, device and versions.
long CTeskInterface::GetDisplayMemory(char* buffer, long size)
{
    return size < 0 ? 0 : SystemUtilityC::getInstance()->getDisplayMemory(buffer, static_cast<std::size_t>(size));
}
short CTeskInterface::GetDeviceName(char* name) { return SystemUtilityC::getInstance()->getDeviceName(name); }
short CTeskInterface::GetFwVersion(FwVersionT& version) { return SystemUtilityC::getInstance()->readFwVersion(0, version); }
short CTeskInterface::GetEBootVersion(FwVersionT& version)
{
    return SystemUtilityC::getInstance()->readFwVersion(1, version);
}
short CTeskInterface::GetFirstBootVersion(FwVersionT& version)
{
    return SystemUtilityC::getInstance()->readFwVersion(2, version);
}
short CTeskInterface::GetQuarnVersion(FwVersionT&) { return 0; }
short CTeskInterface::GetHarlVersion(FwVersionT&) { return 0; }
short CTeskInterface::SignalRestart() { return SystemUtilityC::getInstance()->signalRestart(); }

// Folders and files.
void CTeskInterface::setWorkingPath(wchar_t*) {}
void CTeskInterface::resetPath() {}
void CTeskInterface::makeDirStructure(const wchar_t*) {}
short CTeskInterface::SetExpInternal(int mode)
{
    FSMgrC::getInstance()->setInternalOnly(static_cast<std::uint32_t>(mode));
    return 0;
}
short CTeskInterface::GetFreeUsbStickStorage(unsigned long& bytes)
{
    constexpr std::uint64_t kCapBytes = 4000000000u;
    if (FSMgrC::getInstance()->isInternalOnly() == 1) {
        bytes = kCapBytes;
        return 0;
    }
    // Without a stick the query fails; the host's free space would be the wrong answer.
    const std::uint64_t free =
        platform::FileSystem::isDirectory(L"\\Hard Disk") ? platform::FileSystem::freeBytes(L"\\Hard Disk") : 0;
    bytes = static_cast<unsigned long>(free < kCapBytes ? free : kCapBytes);
    return 0;
}

// Data lines and short texts.
short CTeskInterface::scanPrintFormat(char* wordTemplate, unsigned short, char* output)
{
    return DataLineC::scanPrintFormat(wordTemplate, output);
}
short CTeskInterface::printFormat(char* text) { return DataLineC::printFormat(text); }
short CTeskInterface::printDefinedFormat(char*) { return DataLineC::printDefinedFormat(); }
short CTeskInterface::VSFWordToSystem(const char* word, unsigned short& wordNumber, char* text, double& value,
                                      SPL_UNIT& unit)
{
    return DataLineC::VSFWordToSystem(word, wordNumber, text, value, unit);
}
wchar_t* CTeskInterface::ModifyStringLen(const wchar_t* text, unsigned short maxLength, bool keepExtension)
{
    return DataLineC::ModifyStringLen(text, maxLength, keepExtension);
}

// Firmware and file loader.
// The device type and the flag are not used: the path is taken as given.
short CTeskInterface::uploadFromFile(const char* path, CMN::DeviceType, bool)
{
    return LDR::getUploadManager(true)->uploadFromFile(path);
}
short CTeskInterface::getHeaderData(char* path, LDR::LogObjHdrT& header, std::vector<LDR::CommonPhyHdrT>* physical)
{
    return LDR::getUploadManager(true)->getHeaderData(path, header, physical);
}

// Members that answer a constant.
short CTeskInterface::SwitchKeyLongPressed(bool, unsigned short) { return 0; }
short CTeskInterface::mainParser(char*) { return 0; }
short CTeskInterface::ScreenSaver(long, char*) { return 0; }
short CTeskInterface::SetDisplayMemory(const char*, long) { return 0; }
short CTeskInterface::SignalStop(bool) { return 0; }
// The lines go to the platform's debug output (the log file, and the host when it listens); still 0.
short CTeskInterface::DbgLogWrite(const char* text)
{
    if (text != nullptr) {
        platform::Debug::print("", "%s", text);
    }
    return 0;
}
short CTeskInterface::DbgLogWrite(const char* category, const char* text)
{
    if (text != nullptr) {
        platform::Debug::print(category != nullptr ? category : "", "%s", text);
    }
    return 0;
}
short CTeskInterface::GetFreeFlashFileSystemStorage(unsigned long&) { return 0; }
short CTeskInterface::FormatFlashFileSystem(bool) { return 0; }
short CTeskInterface::FormatUsbStick(bool) { return 0; }
short CTeskInterface::MountFlashFileSystem() { return 0; }
short CTeskInterface::MountUsbStick() { return 0; }
short CTeskInterface::DismountFlashFileSystem() { return 0; }
short CTeskInterface::DismountUsbStick() { return 0; }
short CTeskInterface::DefragFlashFileSystem() { return 0; }
short CTeskInterface::DefragUsbStick() { return 0; }
short CTeskInterface::ScandiskFlashFileSystem() { return 0; }
short CTeskInterface::ScandiskUsbStick() { return 0; }
short CTeskInterface::EnableUsbStick() { return 0; }
short CTeskInterface::DisableUsbStick() { return 0; }
short CTeskInterface::EnableUsbDevicePort() { return 0; }
short CTeskInterface::DisableUsbDevicePort() { return 0; }
short CTeskInterface::ForcePowerOff() { return 0; }
namespace {
// The 8-bit instrument path of an export as wide text; empty when there is none.
std::wstring exportPath(const char* path)
{
    std::wstring wide;
    for (const char* at = path; at != nullptr && *at != '\0'; ++at) {
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*at));
    }
    return wide;
}
} // namespace

// The calibration sets in their own file: the sets and a checksum trailer.
short CTeskInterface::ExportCaldata(char* path)
{
    const std::wstring wide = exportPath(path);
    return wide.empty() ? 1 : CalibrationMgrC::getInstance()->exportSets(wide.c_str());
}
namespace {
// A file of ExportConfig (the system values) or of ExportCaldata (the calibration sets) read back whole,
// taken with apply set; 26 without a path.
short readExportedFile(const char* path, bool values, bool apply)
{
    const std::wstring wide = exportPath(path);
    if (wide.empty()) {
        return 26;
    }
    return values ? SPLMgrC::getInstance()->importUserImage(wide.c_str(), apply)
                  : CalibrationMgrC::getInstance()->importSets(wide.c_str(), apply);
}
} // namespace
short CTeskInterface::ImportCaldata(const char* path) { return readExportedFile(path, false, true); }
short CTeskInterface::CheckCaldata(const char* path) { return readExportedFile(path, false, false); }
short CTeskInterface::ImportConfig(const char* path) { return readExportedFile(path, true, true); }
short CTeskInterface::CheckConfig(const char* path) { return readExportedFile(path, true, false); }
// The system pool's user image, as its user copies hold it.
short CTeskInterface::ExportConfig(char* path)
{
    const std::wstring wide = exportPath(path);
    return wide.empty() ? 1 : SPLMgrC::getInstance()->exportUserImage(wide.c_str());
}
short CTeskInterface::IsFfsFormatedFreshly(bool&) { return 0; }
short CTeskInterface::GetEfiSwVersion(short&, short&, short&) { return 0; }
short CTeskInterface::GetKbdSwVersion(short&, short&, short&) { return 0; }
short CTeskInterface::IsFirmwareOk(bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&, bool&) { return 0; }
short CTeskInterface::findFirstFile(const char*, void*&, void*) { return 0; }
short CTeskInterface::findNextFile(void*&, void*) { return 0; }
short CTeskInterface::findClose(void*&) { return 0; }
short CTeskInterface::renameFile(const wchar_t* from, const wchar_t* to, bool replace)
{
    if (from == nullptr || to == nullptr) {
        return 1;
    }
    const auto source = platform::FileSystem::toHostPath(from);
    const auto target = platform::FileSystem::toHostPath(to);
    std::error_code error;
    // A folder is renamed too, but never over an existing entry.
    const bool folder = source && std::filesystem::is_directory(*source, error);
    if (!source || !target || (!folder && !std::filesystem::is_regular_file(*source, error)) ||
        ((!replace || folder) && std::filesystem::exists(*target, error))) {
        return 1;
    }
    std::filesystem::rename(*source, *target, error);
    return error ? 1 : 0;
}
short CTeskInterface::parseFilePath(const char*, const char*, const char*, char*, char*, char*) { return 0; }
bool CTeskInterface::GetInstAccuracy(unsigned short&) { return false; }
bool CTeskInterface::GetEDMMode(unsigned short&) { return false; }
bool CTeskInterface::isUploadInProgress() { return true; }
bool CTeskInterface::isRestartRequired() { return true; }
bool CTeskInterface::validFileType(unsigned short) { return true; }
bool CTeskInterface::IsAscii(const wchar_t*) { return true; }
short CTeskInterface::IsVeskoStickAttached(bool& attached)
{
    attached = true;
    return 0;
}
short CTeskInterface::IsNoneVeskoStickAttached(bool& attached)
{
    attached = false;
    return 0;
}
long CTeskInterface::GetDisplayResolution(long& width, long& height)
{
    width = 160;
    height = 96;
    return 160 * 96;
}
