// Forwards each member unchanged to the services facade.
#include "shell/TeskServicesC.h"

namespace {
TeskServicesC facadeForwarder;
} // namespace

// Set before any constructor runs: an address needs no construction.
constinit TeskServicesC* TeskServicesC::current_ = &facadeForwarder;

void TeskServicesC::install(TeskServicesC* services) { current_ = services != nullptr ? services : &facadeForwarder; }

namespace {
CTeskInterface* facade() { return CTeskInterface::GetInstance(); }
} // namespace
short TeskServicesC::WaitOnEvent(long timeoutMs, bool reportAll, short& keys, short& serialStrings, short& queue2,
                                 short& poolChanges, short& systemMessages, short& angleFlag, short& timers)
{
    return facade()->WaitOnEvent(timeoutMs, reportAll, keys, serialStrings, queue2, poolChanges, systemMessages,
                                 angleFlag, timers);
}
short TeskServicesC::GetKey(long timeoutMs, unsigned short& key) { return facade()->GetKey(timeoutMs, key); }
short TeskServicesC::GetHarlMsg(EVENT_TYPE& code) { return facade()->GetHarlMsg(code); }
short TeskServicesC::getPoolMessage(SPL_POOL_SELECT& pool, unsigned short& entry)
{
    return facade()->getPoolMessage(pool, entry);
}
short TeskServicesC::receiveRS232Message(char* buffer, unsigned short size)
{
    return facade()->receiveRS232Message(buffer, size);
}
short TeskServicesC::sendRS232Message(const char* text) { return facade()->sendRS232Message(text); }
short TeskServicesC::sendMessage(const char* text) { return facade()->sendMessage(text); }
short TeskServicesC::SetEventTimer(long delayMs, bool periodic, char& timerId)
{
    return facade()->SetEventTimer(delayMs, periodic, timerId);
}
short TeskServicesC::GetEventTimer(char& timerId) { return facade()->GetEventTimer(timerId); }
short TeskServicesC::ResetEventTimer(char timerId) { return facade()->ResetEventTimer(timerId); }
short TeskServicesC::notifyHarlEventProcessed() { return facade()->notifyHarlEventProcessed(); }
short TeskServicesC::getStatus(unsigned short id, short& value) { return facade()->getStatus(id, value); }
std::uint64_t TeskServicesC::getPoolChangeCount() { return facade()->getPoolChangeCount(); }
short TeskServicesC::savePools() { return facade()->savePools(); }
short TeskServicesC::setStatus(unsigned short id, short value) { return facade()->setStatus(id, value); }
short TeskServicesC::getStatusInfo(unsigned short id, unsigned short& limit, bool& defined, bool& writable,
                                   bool& locked)
{
    return facade()->getStatusInfo(id, limit, defined, writable, locked);
}
short TeskServicesC::getSysValue(unsigned short id, VALUE_RELATION relation, double& display, double& system)
{
    return facade()->getSysValue(id, relation, display, system);
}
short TeskServicesC::setSysValue(unsigned short id, double value, bool fromDisplay)
{
    return facade()->setSysValue(id, value, fromDisplay);
}
short TeskServicesC::getSysAscii(unsigned short id, char* text) { return facade()->getSysAscii(id, text); }
short TeskServicesC::setSysAscii(unsigned short id, const char* text) { return facade()->setSysAscii(id, text); }
short TeskServicesC::getTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit,
                                     char& flag)
{
    return facade()->getTempPoolData(id, text, display, system, unit, flag);
}
short TeskServicesC::setTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char flag,
                                     bool convert)
{
    return facade()->setTempPoolData(id, text, value, unit, flag, convert);
}
short TeskServicesC::cleanTempPool() { return facade()->cleanTempPool(); }
short TeskServicesC::measDist(KLV_MEASURE_PRG program, bool wait) { return facade()->measDist(program, wait); }
short TeskServicesC::WriteDisplay(const char* frame) { return facade()->WriteDisplay(frame); }
short TeskServicesC::GetHarlTime(char& hour, char& minute, char& second)
{
    return facade()->GetHarlTime(hour, minute, second);
}
short TeskServicesC::BeepShort() { return facade()->BeepShort(); }
short TeskServicesC::BeepNormal() { return facade()->BeepNormal(); }
short TeskServicesC::BeepLong() { return facade()->BeepLong(); }
short TeskServicesC::BeepAlarm() { return facade()->BeepAlarm(); }
bool TeskServicesC::HasProperty(CSV::SensorTypePropertyT property) { return facade()->HasProperty(property); }
short TeskServicesC::SetApplicationStatus(bool running) { return CTeskInterface::SetApplicationStatus(running); }
short TeskServicesC::IsAbnormalShutdown(bool& abnormal) { return facade()->IsAbnormalShutdown(abnormal); }
short TeskServicesC::IsSystemTimeValid(bool& valid) { return facade()->IsSystemTimeValid(valid); }
short TeskServicesC::GetSystemLanguage(char* name) { return facade()->GetSystemLanguage(name); }
short TeskServicesC::SetSystemLanguage(char* name) { return facade()->SetSystemLanguage(name); }
short TeskServicesC::isValidPUK(char* puk) { return facade()->isValidPUK(puk); }
void TeskServicesC::NoteAccessLocked() { facade()->NoteAccessLocked(); }
void TeskServicesC::NoteAccessUnlocked() { facade()->NoteAccessUnlocked(); }
short TeskServicesC::protectPinCode(unsigned long pin, double& stored) { return facade()->protectPinCode(pin, stored); }
short TeskServicesC::matchPinCode(double stored, unsigned long pin) { return facade()->matchPinCode(stored, pin); }
wchar_t* TeskServicesC::getRootPath() { return facade()->getRootPath(); }
wchar_t* TeskServicesC::getInternalMemoryPath() { return facade()->getInternalMemoryPath(); }
wchar_t* TeskServicesC::getRemovableMemoryPath() { return facade()->getRemovableMemoryPath(); }
wchar_t* TeskServicesC::getRamDiskPath() { return facade()->getRamDiskPath(); }
wchar_t* TeskServicesC::getLanguagePath() { return facade()->getLanguagePath(); }
wchar_t* TeskServicesC::getFormatsFilePath() { return facade()->getFormatsFilePath(); }
wchar_t* TeskServicesC::getDatabasePath() { return facade()->getDatabasePath(); }
wchar_t* TeskServicesC::getApplDataPath() { return facade()->getApplDataPath(); }
short TeskServicesC::makeDir(const wchar_t* path) { return facade()->makeDir(path); }
short TeskServicesC::copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists, bool flag)
{
    return facade()->copyFile(from, to, failIfExists, flag);
}
short TeskServicesC::deleteFile(const wchar_t* path, bool force) { return facade()->deleteFile(path, force); }
short TeskServicesC::renameFile(const wchar_t* from, const wchar_t* to, bool replace)
{
    return facade()->renameFile(from, to, replace);
}
short TeskServicesC::exportConfig(char* path) { return facade()->ExportConfig(path); }
short TeskServicesC::exportCaldata(char* path) { return facade()->ExportCaldata(path); }
short TeskServicesC::importConfig(const char* path) { return facade()->ImportConfig(path); }
short TeskServicesC::checkConfig(const char* path) { return facade()->CheckConfig(path); }
short TeskServicesC::importCaldata(const char* path) { return facade()->ImportCaldata(path); }
short TeskServicesC::checkCaldata(const char* path) { return facade()->CheckCaldata(path); }
short TeskServicesC::removeDirectory(const wchar_t* path, bool onlyEmpty)
{
    return facade()->removeDirectory(path, onlyEmpty);
}
short TeskServicesC::fileExist(const wchar_t* folder, const wchar_t* fileName)
{
    return facade()->fileExist(folder, fileName);
}
short TeskServicesC::fileSize(const wchar_t* path, long* sizeBytes) { return facade()->fileSize(path, sizeBytes); }
short TeskServicesC::hasExtMemFolder() { return facade()->hasExtMemFolder(); }
void TeskServicesC::AsciiToWChar(wchar_t* wide, const char* text, unsigned short size)
{
    facade()->AsciiToWChar(wide, text, size);
}
bool TeskServicesC::WCharToAscii(const wchar_t* text, char* out, unsigned short size)
{
    return facade()->WCharToAscii(text, out, size);
}
short TeskServicesC::DbgLogPrintf(const char* category, const char* tag, const char* format, va_list args)
{
    return facade()->DbgLogPrintf(category, tag, format, args);
}
short TeskServicesC::getDeviceError(KLV_SENSOR_DEVICE device, unsigned short& code)
{
    return facade()->getDeviceError(device, code);
}
short TeskServicesC::waitOnDist(long timeoutMs) { return facade()->waitOnDist(timeoutMs); }
short TeskServicesC::measAngle() { return facade()->measAngle(); }
short TeskServicesC::measIncl(KLV_INCLINE_MODE mode, double& a, double& b) { return facade()->measIncl(mode, a, b); }
short TeskServicesC::offsetDist(bool set, double a, double b, double c) { return facade()->offsetDist(set, a, b, c); }
short TeskServicesC::savePointSets(bool firstFace, short set, long& waitMs)
{
    return facade()->savePointSets(firstFace, set, waitMs);
}
short TeskServicesC::getPointSets(bool firstFace, short set, double& hz, double& v)
{
    return facade()->getPointSets(firstFace, set, hz, v);
}
short TeskServicesC::hzCollimationSets(bool store, double& a, double& b)
{
    return facade()->hzCollimationSets(store, a, b);
}
short TeskServicesC::tiltAxisSets(bool store, double& a, double& b) { return facade()->tiltAxisSets(store, a, b); }
short TeskServicesC::verticalIndexSets(bool store, double& a, double& b)
{
    return facade()->verticalIndexSets(store, a, b);
}
short TeskServicesC::inclineIndexSets(bool store, double& a, double& b)
{
    return facade()->inclineIndexSets(store, a, b);
}
short TeskServicesC::convertMmiToSystem(unsigned short id, double value, SPL_UNIT unit, double& out)
{
    return facade()->convertMmiToSystem(id, value, unit, out);
}
short TeskServicesC::convertSystemToMmi(unsigned short id, double value, SPL_UNIT unit, double& out)
{
    return facade()->convertSystemToMmi(id, value, unit, out);
}
short TeskServicesC::convertSystemToUnit(unsigned short id, double value, SPL_UNIT unit, short target, double& out)
{
    return facade()->convertSystemToUnit(id, value, unit, target, out);
}
short TeskServicesC::convertUnitToSystem(double value, SPL_UNIT unit, short source, double& out)
{
    return facade()->convertUnitToSystem(value, unit, source, out);
}
short TeskServicesC::convertHgt2Press(double heightM, double& pressureHpa)
{
    return facade()->convertHgt2Press(heightM, pressureHpa);
}
short TeskServicesC::convertPress2Hgt(double pressureHpa, double& heightM)
{
    return facade()->convertPress2Hgt(pressureHpa, heightM);
}
short TeskServicesC::convertDryRel2Wet(double a, double b, double c, double& out)
{
    return facade()->convertDryRel2Wet(a, b, c, out);
}
short TeskServicesC::convertWetDry2Rel(double a, double b, double c, double& out)
{
    return facade()->convertWetDry2Rel(a, b, c, out);
}
short TeskServicesC::atmCorr(bool store, double pressureHpa, double temperatureC, double third, double& ppm)
{
    return facade()->atmCorr(store, pressureHpa, temperatureC, third, ppm);
}
short TeskServicesC::geomReduction(bool store, double a, double b, double& out)
{
    return facade()->geomReduction(store, a, b, out);
}
short TeskServicesC::geomProjection(bool store, double a, double b, double c, double& out)
{
    return facade()->geomProjection(store, a, b, c, out);
}
short TeskServicesC::refractiveCorr(bool store, double a, double b, unsigned short n, double& out)
{
    return facade()->refractiveCorr(store, a, b, n, out);
}
short TeskServicesC::VSFWordToSystem(const char* word, unsigned short& wordNumber, char* text, double& value,
                                     SPL_UNIT& unit)
{
    return facade()->VSFWordToSystem(word, wordNumber, text, value, unit);
}
short TeskServicesC::scanPrintFormat(char* wordTemplate, unsigned short unused, char* output)
{
    return facade()->scanPrintFormat(wordTemplate, unused, output);
}
short TeskServicesC::printFormat(char* text) { return facade()->printFormat(text); }
short TeskServicesC::printDefinedFormat(char* text) { return facade()->printDefinedFormat(text); }
short TeskServicesC::GetFwVersion(FwVersionT& version) { return facade()->GetFwVersion(version); }
short TeskServicesC::GetFirstBootVersion(FwVersionT& version) { return facade()->GetFirstBootVersion(version); }
short TeskServicesC::SignalRestart() { return CTeskInterface::SignalRestart(); }
short TeskServicesC::SetExpInternal(int mode) { return facade()->SetExpInternal(mode); }
short TeskServicesC::GetFreeUsbStickStorage(unsigned long& bytes) { return facade()->GetFreeUsbStickStorage(bytes); }
short TeskServicesC::getHeaderData(char* path, LDR::LogObjHdrT& header, std::vector<LDR::CommonPhyHdrT>* physical)
{
    return facade()->getHeaderData(path, header, physical);
}
short TeskServicesC::uploadFromFile(const char* path, CMN::DeviceType device, bool flag)
{
    return facade()->uploadFromFile(path, device, flag);
}
wchar_t* TeskServicesC::ModifyStringLen(const wchar_t* text, unsigned short maxLength, bool keepExtension)
{
    return facade()->ModifyStringLen(text, maxLength, keepExtension);
}
