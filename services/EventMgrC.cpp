#include "services/EventMgrC.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/Timers.h"

EventMgrC* EventMgrC::s_instance = nullptr;

namespace {
std::mutex instanceLock;

constexpr int kKeyQueue = 0;
constexpr int kSerialQueue = 1;
constexpr int kPoolQueue = 3;
constexpr int kMessageQueue = 4;
constexpr int kTimerQueue = 5;
constexpr short kPending = 0;
constexpr short kNothing = 20;
} // namespace

EventMgrC* EventMgrC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (s_instance == nullptr) {
        s_instance = new EventMgrC();
    }
    return s_instance;
}

void EventMgrC::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete s_instance;
    s_instance = nullptr;
}

EventMgrC::~EventMgrC()
{
    // A timer callback may still be about to post; no timer may outlive the queues.
    m_closed = true;
    std::lock_guard<std::mutex> guard(m_timerLock);
    killAllTimers();
}

bool EventMgrC::init()
{
    {
        std::lock_guard<std::mutex> guard(m_timerLock);
        killAllTimers();
        const std::uint32_t minimum = std::max<std::uint32_t>(platform::Timers::minPeriodMs(), 1);
        const std::uint32_t maximum = platform::Timers::maxPeriodMs();
        m_resolutionMs = static_cast<std::uint16_t>(
            std::min<std::uint32_t>({minimum, maximum, std::numeric_limits<std::uint16_t>::max()}));
    }
    {
        std::lock_guard<std::mutex> guard(m_flagLock);
        m_angleFlag = false;
        m_flagEvent.reset();
    }
    for (LockedEventQueueC& queue : m_queues) {
        queue.reopen();
    }
    m_closed = false;
    return true;
}

bool EventMgrC::cleanup()
{
    m_closed = true;
    {
        std::lock_guard<std::mutex> guard(m_timerLock);
        killAllTimers();
    }
    for (LockedEventQueueC& queue : m_queues) {
        queue.close();
    }
    {
        std::lock_guard<std::mutex> guard(m_flagLock);
        m_angleFlag = false;
        m_flagEvent.reset();
    }
    return true;
}

// Called with the timer lock held (or from the destructor, when nothing else runs).
void EventMgrC::killAllTimers()
{
    for (std::size_t index = 0; index < m_timerHandles.size(); ++index) {
        if (m_timerHandles[index] != 0) {
            platform::Timers::killEvent(m_timerHandles[index]);
            m_timerHandles[index] = 0;
        }
    }
    m_activeTimers = 0;
}

short EventMgrC::addEvent(const TSEventC& event)
{
    const TSEventC::TypeT type = event.GetEventType();
    if (type == TSEventC::NoTypeEvent) {
        return -1;
    }
    if (type > TSEventC::AngleMeasEvent || type == TSEventC::UnusedEvent2 || type == TSEventC::ShutdownRequest) {
        return 2;
    }
    if (m_closed) {
        return 20;
    }
    if (type == TSEventC::AngleMeasEvent) {
        std::lock_guard<std::mutex> guard(m_flagLock);
        if (m_closed) {
            return 20;
        }
        m_flagEvent.set();
        m_angleFlag = true;
        return 1;
    }
    TSEventC* clone = event.Clone();
    LockedEventQueueC& queue = m_queues[type];
    if (type == TSEventC::TimerEvent) {
        if (queue.appendUnlessTimerQueued(clone)) {
            return 1;
        }
        return m_closed ? 20 : 0;
    }
    if (type == TSEventC::KeyEvent) {
        switch (queue.appendBelow(clone, kWaitingKeyLimit)) {
        case LockedEventQueueC::Added::Queued: return 1;
        case LockedEventQueueC::Added::Full: return 0;
        case LockedEventQueueC::Added::Closed: return 20;
        }
    }
    return queue.append(clone) ? 1 : 20;
}

void EventMgrC::addEvent(TSEventC::TypeT type, double a, double, double)
{
    if (type == TSEventC::KeyEvent) {
        // Only the low byte counts; a value that has no integer form posts key 0.
        std::uint64_t whole = 0;
        if (std::isfinite(a) && std::fabs(a) < 9.0e18) {
            whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(a));
        }
        addEvent(TSKeyEventC(static_cast<std::uint16_t>(whole & 0xFFu)));
    } else if (type == TSEventC::ShutdownRequest) {
        addEvent(TSHarlMsgEventC(6));
    }
}

std::uint32_t EventMgrC::toWaitMs(long timeoutMs)
{
    if (timeoutMs < 0) {
        return platform::kInfinite;
    }
    const long longest = static_cast<long>(platform::kInfinite - 1);
    return static_cast<std::uint32_t>(std::min(timeoutMs, longest));
}

short EventMgrC::waitOnEvent(long timeoutMs, bool reportAll, short& keys, short& serialStrings, short& queue2,
                             short& poolChanges, short& systemMessages, short& angleFlag, short& timers)
{
    // Queue index of each word; the angle flag has none.
    short* queueWords[6] = {&keys, &serialStrings, &queue2, &poolChanges, &systemMessages, &timers};
    std::vector<platform::Waitable*> handles;
    for (int queue = 0; queue < 6; ++queue) {
        if (*queueWords[queue] == kWaitOnSource) {
            handles.push_back(&m_queues[queue].event());
        }
    }
    if (angleFlag == kWaitOnSource) {
        handles.push_back(&m_flagEvent);
    }
    if (handles.empty()) {
        return kNothing;
    }
    const std::uint32_t woken = platform::waitForAny(handles, toWaitMs(timeoutMs));
    if (woken >= handles.size()) {
        return kNothing;
    }

    for (int queue = 0; queue < 6; ++queue) {
        const short state = m_queues[queue].isEmpty() ? kNothing : kPending;
        if (reportAll || *queueWords[queue] != kIgnoreSource) {
            *queueWords[queue] = state;
        }
    }
    if (!reportAll && angleFlag == kIgnoreSource) {
        return 0;
    }
    std::lock_guard<std::mutex> guard(m_flagLock);
    if (m_angleFlag) {
        m_angleFlag = false;
        m_flagEvent.reset();
        angleFlag = kPending;
    } else {
        angleFlag = kNothing;
    }
    return 0;
}

short EventMgrC::getKey(long timeoutMs, unsigned short& key)
{
    TSEventC* event = m_queues[kKeyQueue].take(toWaitMs(timeoutMs));
    if (event == nullptr) {
        key = 0;
        return 6;
    }
    key = event->GetKeyCode();
    delete event;
    return 0;
}

platform::Waitable& EventMgrC::keyWaiting() { return m_queues[kKeyQueue].event(); }

short EventMgrC::getHarlMsg(EVENT_TYPE& code)
{
    TSEventC* event = m_queues[kMessageQueue].take(0);
    if (event == nullptr) {
        return 20;
    }
    code = event->GetMessageCode();
    delete event;
    return 0;
}

short EventMgrC::getPoolMessage(SPL_POOL_SELECT& pool, unsigned short& entry)
{
    TSEventC* event = m_queues[kPoolQueue].take(0);
    if (event == nullptr) {
        return 20;
    }
    pool = event->GetPoolID();
    entry = event->GetPoolEntryID();
    delete event;
    return 0;
}

short EventMgrC::getEventTimer(char& timerId)
{
    TSEventC* event = m_queues[kTimerQueue].take(0);
    if (event == nullptr) {
        return 20;
    }
    timerId = static_cast<char>(event->GetTimerId());
    delete event;
    return 0;
}

short EventMgrC::receiveRS232Message(char* buffer, unsigned short size)
{
    if (buffer == nullptr) {
        return 2;
    }
    TSEventC* event = m_queues[kSerialQueue].take(0);
    if (event == nullptr) {
        return 20;
    }
    unsigned needed = 0;
    const bool copied = event->GetStrLength() + 1 <= size && event->CopyCOMString(buffer, size, needed);
    delete event;
    return copied ? 0 : 2;
}

short EventMgrC::setEventTimer(long delayMs, bool periodic, char& timerId)
{
    if (delayMs < 1) {
        return 2;
    }
    timerId = 0;
    if (static_cast<unsigned long>(delayMs) > platform::kInfinite - 1) {
        return 20;
    }
    std::lock_guard<std::mutex> guard(m_timerLock);
    if (m_closed) {
        return 20;
    }
    for (int index = 0; index < kTimerCount; ++index) {
        if (m_timerHandles[index] != 0) {
            continue;
        }
        const std::uint16_t id = static_cast<std::uint16_t>(index + 1);
        const std::uint32_t handle = platform::Timers::setEvent(
            static_cast<std::uint32_t>(delayMs), m_resolutionMs,
            [this, id](std::uint32_t) { addEvent(TSTimerEventC(id)); },
            periodic ? platform::TimerKind::Periodic : platform::TimerKind::OneShot);
        if (handle == 0) {
            return 20;
        }
        m_timerHandles[index] = handle;
        m_timerPeriodic[index] = periodic;
        ++m_activeTimers;
        timerId = static_cast<char>(id);
        return 0;
    }
    return 20;
}

short EventMgrC::resetEventTimer(char timerId)
{
    const int id = static_cast<unsigned char>(timerId);
    if (id < 1 || id > kTimerCount) {
        return 5;
    }
    std::lock_guard<std::mutex> guard(m_timerLock);
    const int index = id - 1;
    if (m_timerHandles[index] == 0) {
        return 5;
    }
    const bool killed = platform::Timers::killEvent(m_timerHandles[index]);
    // A one-shot timer that has fired is gone from the platform but still holds
    // its id here; freeing it is what the caller asked for.
    const bool expiredOneShot = !killed && !m_timerPeriodic[index];
    m_timerHandles[index] = 0;
    --m_activeTimers;
    return killed || expiredOneShot ? 0 : 5;
}

std::uint32_t EventMgrC::activeTimerCount() const
{
    std::lock_guard<std::mutex> guard(m_timerLock);
    return m_activeTimers;
}
