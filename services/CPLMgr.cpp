#include "services/CPLMgr.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Registry.h"
#include "services/EDMCtrlC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SMMCtrlC.h"
#include "services/StatusIds.h"
#include "services/SystemUtility/SystemUtilityC.h"

std::atomic<CPLMgr*> CPLMgr::s_instance{nullptr};

namespace {
std::mutex instanceLock;
constexpr const char* kCategory = "CPLMgr";
constexpr std::uint32_t kBoardTimeoutMs = 1000;

constexpr std::int16_t kNoOverride = 8;

short refuseWrite(std::int16_t) { return 3; }
short readAsStored(std::int16_t) { return 0; }

short displayLevelHook(std::int16_t value)
{
    SystemUtilityC::getInstance()->setDisplayLevel(value / 10);
    return 0;
}

short displayOnOffHook(std::int16_t value)
{
    SystemUtilityC::getInstance()->setDisplayOnOff(value / 10);
    return 0;
}

void sendBoardCommand(const char* text, std::uint32_t timeoutMs)
{
    BoardCommandT record;
    record.command = text;
    SMMCtrlC::getInstance()->sendBoardCommand(record, timeoutMs);
}

void sendEdm(const char* format, int value)
{
    char command[32];
    std::snprintf(command, sizeof command, format, value);
    KLVMgrC::getInstance()->sendEdmCommand(command, KLVMgrC::kInstrumentChannel);
}

short laserPointerHook(std::int16_t value)
{
    EDMCtrlC::getInstance()->setMode(0);
    sendEdm("PL:%d\r\n", value);
    if (value == 1) {
        platform::Clock::sleepMs(500);
        KLVMgrC::getInstance()->sendEdmCommand("AT-0\r\n", KLVMgrC::kInstrumentChannel);
    }
    return 0;
}

short edmLaserHook(std::int16_t value)
{
    EDMCtrlC::getInstance()->setMode(0);
    sendEdm("CL:%d\r\n", value > 0 ? 1 : 0);
    return 0;
}

short plummetOnOffHook(std::int16_t value)
{
    if (value == 0) {
        sendBoardCommand("LP:0\r\n", kBoardTimeoutMs);
        return 0;
    }
    if (value == 1) {
        sendBoardCommand("LP:1\r\n", kBoardTimeoutMs);
        return 0;
    }
    return 2;
}

short plummetLevelHook(std::int16_t value)
{
    const char* command = nullptr;
    switch (value) {
    case 5:
    case 15: command = "LP:1\r\n"; break;
    case 30: command = "LP:2\r\n"; break;
    case 65: command = "LP:3\r\n"; break;
    case 100: command = "LP:4\r\n"; break;
    default: return 2;
    }
    sendBoardCommand(command, kBoardTimeoutMs);
    return 0;
}

bool notSaved(std::uint16_t id, bool overrideActive)
{
    if (id == status::batteryLevel || id == status::instrumentTemperature) {
        return true;
    }
    return overrideActive && (id == status::angleUnit || id == status::angleDecimals || id == status::angleStep);
}
} // namespace

CPLMgr::CPLMgr()
    : m_store(L"\\Internal Memory\\System\\CPLUSER1.conf", L"\\Internal Memory\\System\\CPLUSER2.conf",
              L"\\Windows\\CPLDEFAULT.conf")
{
    m_getHooks[status::writeProtectedEntry] = readAsStored;
    m_setHooks[status::writeProtectedEntry] = refuseWrite;
    m_setHooks[status::displayContrast] = displayLevelHook;
    m_setHooks[status::displayIllumination] = displayOnOffHook;
    m_setHooks[status::laserPointerOn] = laserPointerHook;
    m_setHooks[status::secondIllumination] = edmLaserHook;
    m_setHooks[status::laserPlummetOn] = plummetOnOffHook;
    m_setHooks[status::laserPlummetIntensity] = plummetLevelHook;
}

CPLMgr::~CPLMgr() { m_store.close(); }

CPLMgr* CPLMgr::getInstance()
{
    // Every status read asks for the pool: once it exists, without the lock.
    CPLMgr* instance = s_instance.load(std::memory_order_acquire);
    if (instance != nullptr) {
        return instance;
    }
    std::lock_guard<std::mutex> guard(instanceLock);
    instance = s_instance.load(std::memory_order_relaxed);
    if (instance == nullptr) {
        instance = new CPLMgr();
        s_instance.store(instance, std::memory_order_release);
    }
    return instance;
}

void CPLMgr::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

int CPLMgr::load()
{
    int result = 0;
    {
        std::lock_guard<std::mutex> fileGuard(m_fileLock);
        result = m_store.load(m_image.data(), m_image.size(), kTailBytes);
        std::lock_guard<std::mutex> valueGuard(m_valueLock);
        std::memcpy(m_table.data(), m_image.data(), m_image.size());
        for (std::uint16_t id : {status::laserPointerOn, status::displayIllumination, status::secondIllumination,
                                 status::guideLightMemory, status::illuminationMemory, status::exportScope,
                                 status::savedAngleUnit, status::savedAngleDecimals}) {
            m_table[id].value = 0;
        }
        m_table[status::batteryLevel].value = 10;
        m_table[status::distanceReading].value = 1;
        m_table[status::unitOverride].value = kNoOverride;
        m_table[status::outputContent].value = 2;
        ++s_changeCount;
    }
    platform::Registry::setString(L"Time Zones", L"", L"China Standard Time");
    m_unitOverride = false;
    m_backupEnabled = true;
    return result;
}

short CPLMgr::getStatus(std::uint16_t id, std::int16_t& value)
{
    if (id > kLastId) {
        return 3;
    }
    // The hooks are set when the pool is made; a status without one, the most
    // read, is checked and read under one lock.
    const Hook hook = m_getHooks[id];
    {
        std::lock_guard<std::mutex> guard(m_valueLock);
        if (m_table[id].defined == 0) {
            return 3;
        }
        if (hook == nullptr) {
            value = m_table[id].value;
            return 0;
        }
    }
    const short result = hook(0);
    if (result != 0 && result != 5) {
        return result;
    }
    std::lock_guard<std::mutex> guard(m_valueLock);
    value = m_table[id].value;
    return 0;
}

short CPLMgr::setStatus(std::uint16_t id, std::int16_t value)
{
    if (id > kLastId) {
        return 3;
    }
    if (id == status::outputContent) {
        return 0;
    }
    short result = 3;
    bool allowed = false;
    {
        std::lock_guard<std::mutex> guard(m_valueLock);
        const StatusEntry& entry = m_table[id];
        allowed = entry.locked == 0 && entry.writable != 0 && entry.limit >= value;
    }
    if (allowed) {
        const auto hook = m_setHooks.find(id);
        const short hookResult = hook != m_setHooks.end() ? hook->second(value) : 5;
        if (hookResult == 0 || hookResult == 5) {
            std::lock_guard<std::mutex> guard(m_valueLock);
            if (m_table[id].value != value && !notSaved(id, m_unitOverride)) {
                std::lock_guard<std::mutex> changeGuard(m_changeLock);
                m_changes[id] = value;
            }
            if (m_table[id].value != value) {
                ++s_changeCount;
            }
            m_table[id].value = value;
            result = 0;
        } else {
            result = hookResult;
        }
    }
    if (id == status::unitOverride) {
        m_unitOverride = value != kNoOverride;
    }
    return result;
}

short CPLMgr::getStatusInfo(std::uint16_t id, std::uint16_t& limit, bool& defined, bool& writable, bool& locked)
{
    if (id > kLastId) {
        limit = 0;
        defined = writable = locked = false;
        return 3;
    }
    std::lock_guard<std::mutex> guard(m_valueLock);
    const StatusEntry& entry = m_table[id];
    limit = static_cast<std::uint16_t>(entry.limit);
    defined = entry.defined != 0;
    writable = entry.writable != 0;
    locked = entry.locked != 0;
    return 0;
}

short CPLMgr::save()
{
    if (!m_backupEnabled) {
        return 0;
    }
    std::lock_guard<std::mutex> fileGuard(m_fileLock);
    {
        std::lock_guard<std::mutex> changeGuard(m_changeLock);
        if (m_changes.empty() && !m_imageUnsaved) {
            return 0;
        }
        for (const auto& [id, value] : m_changes) {
            std::memcpy(m_image.data() + id * sizeof(StatusEntry) + offsetof(StatusEntry, value), &value,
                        sizeof value);
        }
        m_changes.clear();
    }
    // Changes that a failed write left in the image alone go out with the next save, which
    // until then answers as failed.
    m_imageUnsaved = m_store.save(m_image.data(), m_image.size(), kTailBytes) == 0;
    return m_imageUnsaved ? 26 : 0;
}

void CPLMgr::stopBackup()
{
    m_backupEnabled = false;
    std::lock_guard<std::mutex> fileGuard(m_fileLock);
    const int deleted = m_store.closeAndDelete();
    platform::Debug::print(kCategory, "stop pool backup:%d\n", deleted);
}

void CPLMgr::restartBackup()
{
    int result = 0;
    {
        std::lock_guard<std::mutex> fileGuard(m_fileLock);
        result = m_store.recreate(m_image.data(), m_image.size(), kTailBytes);
        m_imageUnsaved = result == 0;
    }
    m_backupEnabled = true;
    platform::Debug::print(kCategory, "restart pool backup:%d\n", result);
}

void CPLMgr::restoreUnits()
{
    std::int16_t overrideValue = 0;
    if (getStatus(status::unitOverride, overrideValue) != 0 || overrideValue == kNoOverride) {
        return;
    }
    std::int16_t angleUnit = 0;
    std::int16_t resolution = 0;
    setStatus(status::unitOverride, kNoOverride);
    if (getStatus(status::savedAngleUnit, angleUnit) == 0) {
        setStatus(status::angleUnit, angleUnit);
    }
    if (getStatus(status::savedAngleDecimals, resolution) == 0) {
        setStatus(status::angleDecimals, resolution);
    }
    setStatus(status::angleStep, overrideValue);
    save();
}

short CPLMgr::getDeviceError(KLV_SENSOR_DEVICE device, std::uint16_t& code)
{
    if (device >= kDeviceCount) {
        return 2;
    }
    code = m_deviceErrors[device];
    platform::Debug::print(kCategory, "Device error code is: %d\r\n", code);
    return 0;
}

short CPLMgr::setDeviceError(KLV_SENSOR_DEVICE device, std::uint16_t code)
{
    if (device >= kDeviceCount) {
        return 2;
    }
    m_deviceErrors[device] = code;
    platform::Debug::print(kCategory, "Device error code is: %d\r\n", code);
    return 0;
}
