// Stand-in for the services facade; see the header.
#include "services/CTeskInterface.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/Debug.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/EventMgrC.h"
#include "services/FSMgr/FSMgrC.h"
#include "services/KLVMgr/TPLMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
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
    delete s_poTesk;
    s_poTesk = nullptr;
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

// Stand-in: converts the page image to the display driver's row frame and hands it over.
short CTeskInterface::WriteDisplay(const char* frame)
{
    if (frame == nullptr) {
        return 2;
    }
    static std::mutex frameLock;
    static std::uint8_t rows[platform::DisplaySink::kFrameBytes];
    std::lock_guard<std::mutex> guard(frameLock);
    const auto* pages = reinterpret_cast<const std::uint8_t*>(frame);
    for (int row = 0; row < 96; ++row) {
        const std::uint8_t* page = pages + (row / 8) * 160;
        for (int group = 0; group < 20; ++group) {
            std::uint8_t out = 0;
            for (int column = 0; column < 8; ++column) {
                if ((page[group * 8 + column] >> (row % 8)) & 1u) {
                    out |= static_cast<std::uint8_t>(0x80u >> column);
                }
            }
            rows[row * 20 + group] = out;
        }
    }
    struct {
        const std::uint8_t* frame;
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t bitsPerPixel;
    } descriptor{rows, 160, 96, 1};
    if (auto display = platform::Devices::open(L"DISPLAY")) {
        std::size_t returned = 0;
        display->ioControl(0x1C2004, &descriptor, sizeof descriptor, nullptr, 0, &returned);
    }
    return 0;
}

short CTeskInterface::WriteDisplay(long, long, const char*) { return 0; }
short CTeskInterface::ClearDisplay() { return 0; }

namespace {
// Stand-in for the system utility's remembered language name.
std::mutex languageLock;
char systemLanguage[261] = "Qz_Lang_ZH.lay";
} // namespace

short CTeskInterface::GetSystemLanguage(char* name)
{
    if (name == nullptr) {
        return 2;
    }
    std::lock_guard<std::mutex> guard(languageLock);
    std::memcpy(name, systemLanguage, sizeof systemLanguage);
    return 0;
}

short CTeskInterface::SetSystemLanguage(char* name)
{
    if (name == nullptr || std::strlen(name) >= sizeof systemLanguage) {
        return 2;
    }
    std::lock_guard<std::mutex> guard(languageLock);
    std::strcpy(systemLanguage, name);
    return 0;
}

// Stand-in: a forced delete clears the read-only attribute first.
short CTeskInterface::deleteFile(const wchar_t* path, bool force)
{
    if (path == nullptr) {
        return 2;
    }
    if (force) {
        if (auto attributes = platform::FileSystem::attributes(path)) {
            platform::FileSystem::setAttributes(path, *attributes & ~std::uint32_t(platform::kAttributeReadOnly));
        }
    }
    return platform::FileSystem::deleteFile(path) ? 0 : 26;
}

// Stand-in: widens byte for byte, at most size - 1 characters and the terminator.
void CTeskInterface::AsciiToWChar(wchar_t* wide, const char* text, unsigned short size)
{
    if (wide == nullptr || size == 0) {
        return;
    }
    unsigned short i = 0;
    for (; text != nullptr && text[i] != 0 && i + 1 < size; ++i) {
        wide[i] = static_cast<unsigned char>(text[i]);
    }
    wide[i] = 0;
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
short CTeskInterface::SetEventTimer(long delayMs, bool periodic, char& timerId)
{
    return EventMgrC::getInstance()->setEventTimer(delayMs, periodic, timerId);
}
short CTeskInterface::GetEventTimer(char& timerId) { return EventMgrC::getInstance()->getEventTimer(timerId); }
short CTeskInterface::ResetEventTimer(char timerId) { return EventMgrC::getInstance()->resetEventTimer(timerId); }

short CTeskInterface::getStatus(unsigned short id, short& value) { return CPLMgr::getInstance()->getStatus(id, value); }
short CTeskInterface::setStatus(unsigned short id, short value) { return CPLMgr::getInstance()->setStatus(id, value); }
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
    return SPLMgrC::getInstance()->setSysValue(id, value, fromDisplay, kRelationCurrent, kSplCallFacade);
}
short CTeskInterface::getSysAscii(unsigned short id, char* text) { return SPLMgrC::getInstance()->getSysAscii(id, text); }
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

// Stand-in until the measurement manager queues distance requests.
short CTeskInterface::measDist(KLV_MEASURE_PRG, bool) { return 0; }

short CTeskInterface::GetHarlTime(char& hour, char& minute, char& second)
{
    return SystemUtilityC::getInstance()->getTime(hour, minute, second);
}
short CTeskInterface::BeepShort() { return SystemUtilityC::getInstance()->beepShort(); }
short CTeskInterface::BeepNormal() { return SystemUtilityC::getInstance()->beepNormal(); }
short CTeskInterface::BeepLong() { return SystemUtilityC::getInstance()->beepLong(); }
short CTeskInterface::BeepAlarm() { return SystemUtilityC::getInstance()->beepAlarm(); }
bool CTeskInterface::HasProperty(CSV::SensorTypePropertyT property) { return SystemUtilityC::getInstance()->hasProperty(property); }
// Stand-in until the system manager resumes its key thread.
short CTeskInterface::SetApplicationStatus(bool) { return 0; }
short CTeskInterface::IsAbnormalShutdown(bool& abnormal) { return SystemUtilityC::getInstance()->isAbnormalShutdown(abnormal); }
short CTeskInterface::IsSystemTimeValid(bool& valid) { return SystemUtilityC::getInstance()->isSystemTimeValid(valid); }

short CTeskInterface::makeDir(const wchar_t* path) { return FSMgrC::getInstance()->makeDir(path); }
short CTeskInterface::copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists, bool)
{
    return FSMgrC::getInstance()->copyFile(from, to, failIfExists);
}
short CTeskInterface::removeDirectory(const wchar_t* path, bool onlyEmpty)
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
