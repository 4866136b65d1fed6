#include "services/SystemMgr/SystemMgrC.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Timers.h"
#include "services/CPLMgr.h"
#include "services/EDMCtrlC.h"
#include "services/EventMgrC.h"
#include "services/FSMgr/FSMgrC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/KLVMgr/TPLMgrC.h"
#include "services/SMMCtrlC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/StatusIds.h"
#include "services/SystemMgr/KeyMonitorC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/remote/AccessLockC.h"
#include "services/remote/FComC.h"
#include "services/remote/FComUSBC.h"

SystemMgrC* SystemMgrC::s_instance = nullptr;

namespace {
std::mutex instanceLock;

const char* const kCategory = "SystemMgr";
const wchar_t* const kStopEventName = L"StopSystemMgrThreadEvent";
const wchar_t* const kBatteryEventName = L"BAT_QUERY_EVENT";
const wchar_t* const kTemperatureEventName = L"TEMP_EVENT";
const wchar_t* const kMessageQueueName = L"SYSTEMMGR_MSG_QUEUE";

constexpr std::int16_t kMeasuringTracking = 2;

const wchar_t* const kFolders[] = {
    L"\\Internal Memory\\Formats",
    L"\\Internal Memory\\DB",
    L"\\Internal Memory\\System",
    L"\\Internal Memory\\Jobs",
};

std::int16_t statusOr(std::uint16_t id, std::int16_t fallback)
{
    std::int16_t value = 0;
    return CPLMgr::getInstance()->getStatus(id, value) == 0 ? value : fallback;
}

std::uint32_t sendToBoard(const std::string& text)
{
    BoardCommandT record;
    record.command = text;
    return SMMCtrlC::getInstance()->sendBoardCommand(record, SystemMgrC::kBoardTimeoutMs);
}
} // namespace

SystemMgrC* SystemMgrC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (s_instance == nullptr) {
        s_instance = new SystemMgrC();
    }
    return s_instance;
}

void SystemMgrC::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete s_instance;
    s_instance = nullptr;
}

bool SystemMgrC::exists()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    return s_instance != nullptr;
}

bool SystemMgrC::isInitialised()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    return s_instance != nullptr && s_instance->m_initialised.load();
}

SystemMgrC::~SystemMgrC()
{
    // A manager torn down while running must not leave its timer calling into freed memory.
    SysMgrStop();
}

bool SystemMgrC::Init()
{
    for (const wchar_t* folder : kFolders) {
        if (FSMgrC::getInstance()->makeDir(folder) != 0) {
            platform::Debug::print(kCategory, "SystemMgrC::Init failed with makeDir!\n");
            return false;
        }
    }
    FSMgrC::getInstance()->setInternalOnly(0);
    if (CPLMgr::getInstance()->load() != 1) {
        platform::Debug::print(kCategory, "CPLMgr init failed!\n");
        return false;
    }
    if (!SystemUtilityC::getInstance()->init()) {
        platform::Debug::print(kCategory, "SystemUtilityC init failed!\n");
        return false;
    }
    if (!SPLMgrC::getInstance()->init()) {
        platform::Debug::print(kCategory, "SPLMgrC init failed!\n");
        return false;
    }
    // The remote channels start locked on an instrument that will ask for its PIN or PUK.
    AccessLockC::reset();
    if (KLVMgrC::getInstance()->init() == 0) {
        platform::Debug::print(kCategory, "KLVMgrC init failed!\n");
        return false;
    }
    if (!EDMCtrlC::getInstance()->open()) {
        platform::Debug::print(kCategory, "EDMCtrlC init failed,but system continue.\n");
    }
    TPLMgrC::getInstance()->init();
    if (!SMMCtrlC::getInstance()->open()) {
        platform::Debug::print(kCategory, "SMMCtrlC init failed,but system continue.\n");
    }
    if (!EventMgrC::getInstance()->init()) {
        platform::Debug::print(kCategory, "EventMgrC init failed!\n");
        return false;
    }
    if (!KeyMonitorC::getInstance()->init()) {
        platform::Debug::print(kCategory, "KeyMonitorC init failed!\n");
        return false;
    }
    if (!FComC::getInstance()->init()) {
        platform::Debug::print(kCategory, "FComC init failed,but system continue.\n");
    }
    if (!FComUSBC::getInstance()->init()) {
        platform::Debug::print(kCategory, "FComUSBC init failed,but system continue.\n");
    }
    m_initialised = true;
    return true;
}

bool SystemMgrC::Start()
{
    return EDMCtrlC::getInstance()->startThread() && SMMCtrlC::getInstance()->startReader() &&
           KeyMonitorC::getInstance()->start() && FComC::getInstance()->start() &&
           FComUSBC::getInstance()->start() && SysMgrStart();
}

bool SystemMgrC::Run() { return true; }

bool SystemMgrC::Stop()
{
    // A remote reader may wait for a distance, a meter's answer or a board's
    // answer that a silent device holds back for seconds or minutes: those waits
    // end before the readers are joined.
    KLVMgrC::getInstance()->cancelWaits();
    SMMCtrlC::getInstance()->cancelWaits();
    if (!FComC::getInstance()->stop() || !FComUSBC::getInstance()->stop()) {
        return false;
    }
    EDMCtrlC::getInstance()->stopThread();
    SMMCtrlC::getInstance()->stop();
    return KeyMonitorC::getInstance()->stop() && SysMgrStop();
}

bool SystemMgrC::Cleanup()
{
    EventMgrC::getInstance()->cleanup();
    return true;
}

bool SystemMgrC::threadRunning() const { return m_thread && m_thread->running(); }

bool SystemMgrC::SysMgrStart()
{
    if (m_thread) {
        return true;
    }
    m_messageQueue = platform::MessageQueue::open(kMessageQueueName, kNotificationBytes);
    if (!m_messageQueue) {
        return false;
    }
    m_messageQueue->requestMountNotifications();
    m_stopEvent = platform::Event::openNamed(kStopEventName, platform::Event::Reset::Manual);
    if (!m_stopEvent) {
        return false;
    }
    // A stop signal left from the previous run would end the new thread at once.
    m_stopEvent->reset();
    m_batteryEvent = platform::Event::openNamed(kBatteryEventName, platform::Event::Reset::Auto);
    if (!m_batteryEvent) {
        platform::Debug::print(kCategory, "SystemMgrC::SysMgrStart,Cannot open BAT_EVENT.\n");
        return false;
    }
    m_temperatureEvent = platform::Event::openNamed(kTemperatureEventName, platform::Event::Reset::Auto);
    if (!m_temperatureEvent) {
        platform::Debug::print(kCategory, "SystemMgrC::SysMgrStart,Cannot open TEMP_EVENT.\n");
        return false;
    }
    auto thread = std::make_unique<platform::Thread>();
    if (!thread->start([this] { SysMgrThreadProc(); }, false)) {
        platform::Debug::print(kCategory, "SystemMgrC::SysMgrStart,create SystemMgrThread faild!\n");
        return false;
    }
    m_thread = std::move(thread);
    const std::uint32_t timer = platform::Timers::setEvent(
        kTimerPeriodMs, kTimerResolutionMs, [this](std::uint32_t) { systemTimer(); }, platform::TimerKind::Periodic);
    if (timer == 0) {
        platform::Debug::print(kCategory, "SystemMgrC::SysMgrStart,setup timer faild!\n");
        return false;
    }
    m_timerId = timer;
    return true;
}

bool SystemMgrC::SysMgrStop()
{
    const std::uint32_t timer = m_timerId.exchange(0);
    if (timer != 0) {
        platform::Timers::killEvent(timer);
    }
    if (m_thread) {
        m_stopEvent->set();
        // A thread that does not end in time is left to finish on its own: the
        // platform cannot terminate it, and its destructor waits for it.
        m_thread->join(kStopWaitMs);
        m_thread.reset();
    }
    m_messageQueue.reset();
    m_stopEvent.reset();
    m_batteryEvent.reset();
    m_temperatureEvent.reset();
    return true;
}

void SystemMgrC::SysMgrThreadProc()
{
    std::vector<platform::Waitable*> objects = {m_stopEvent.get(), m_messageQueue.get(), m_batteryEvent.get(),
                                                m_temperatureEvent.get()};
    for (;;) {
        switch (platform::waitForAny(objects, platform::kInfinite)) {
        case 0:
            return;
        case 1:
            readMountNotice();
            break;
        case 2:
            sendToBoard("BM:0\r\n");
            break;
        case 3:
            queryTemperature();
            break;
        default:
            platform::Debug::print(kCategory, "Error in SystemMgr thread!");
            break;
        }
    }
}

void SystemMgrC::readMountNotice()
{
    std::uint8_t record[kNotificationBytes] = {};
    std::size_t count = 0;
    if (!m_messageQueue->read(record, sizeof record, count, 0)) {
        platform::Debug::print(kCategory, "SystemMgrC::SysMgrThreadProc,ReadMsgQueue error!\n");
        return;
    }
    std::wstring name;
    bool attached = false;
    if (!platform::MessageQueue::decodeDeviceDetail(record, count, name, attached)) {
        platform::Debug::print(kCategory, "SystemMgrC::SysMgrThreadProc,ReadMsgQueue error!\n");
        return;
    }
    if (!attached) {
        EventMgrC::getInstance()->addEvent(TSHarlMsgEventC(kVolumeDetached));
    } else if (name.empty() || name[0] != L'I') {
        // Names beginning with "I" are the internal memory, which is always there.
        EventMgrC::getInstance()->addEvent(TSHarlMsgEventC(kVolumeAttached));
    }
}

void SystemMgrC::queryTemperature()
{
    signed char first = -128;
    signed char second = -128;
    if (SystemUtilityC::getInstance()->readTemperature(first, second) != 0) {
        platform::Debug::print(kCategory, "SystemMgrC::SysMgrThreadProc, get temperature failed!\n");
        return;
    }
    CPLMgr::getInstance()->setStatus(status::instrumentTemperature, first);
    char command[32];
    std::snprintf(command, sizeof command, "TT:%03d,%03d\r\n", static_cast<unsigned char>(first),
                  static_cast<unsigned char>(second));
    sendToBoard(command);
}

void SystemMgrC::systemTimer()
{
    if (CPLMgr::getInstance()->save() != 0) {
        platform::Debug::print(kCategory, "FAIL:%s,%d\n", ".\\SystemMgr\\SystemMgr", 951);
    }
    if (SPLMgrC::getInstance()->save() != 0) {
        platform::Debug::print(kCategory, "FAIL:%s,%d\n", ".\\SystemMgr\\SystemMgr", 956);
    }
    m_idleSeconds += kTimerPeriodMs / 1000;
    if (statusOr(status::autoPowerOff, 1) != 1) {
        return;
    }
    if (SystemUtilityC::getInstance()->takeIdleFlag() == 0) {
        m_idleSeconds = 0; // a key arrived since the last tick
        return;
    }
    if (m_idleSeconds > kIdleLimitSeconds) {
        m_idleSeconds = 0;
        if (statusOr(status::measurementState, 0) != kMeasuringTracking) {
            SystemUtilityC::getInstance()->powerDown();
        }
    }
}

bool SystemMgrC::postThrottled(std::uint32_t code)
{
    if (code >= kMessageCodes) {
        return false;
    }
    const std::uint32_t now = platform::Clock::tickCountMs();
    {
        std::lock_guard<std::mutex> guard(m_postLock);
        const std::uint32_t last = m_lastPostedMs[code];
        if (last != 0 && now - last <= kThrottleMs) {
            return false;
        }
        m_lastPostedMs[code] = now;
    }
    return EventMgrC::getInstance()->addEvent(TSHarlMsgEventC(code)) == 1;
}
