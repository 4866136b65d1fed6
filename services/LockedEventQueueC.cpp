#include "services/LockedEventQueueC.h"

#include "services/TSEventC.h"

LockedEventQueueC::LockedEventQueueC() : m_notEmpty(platform::Event::Reset::Manual, false) {}

LockedEventQueueC::~LockedEventQueueC()
{
    std::lock_guard<std::mutex> guard(m_lock);
    deleteAllLocked();
}

bool LockedEventQueueC::appendLocked(TSEventC* event)
{
    if (m_closed) {
        delete event;
        return false;
    }
    m_events.push_back(event);
    ++m_count;
    m_notEmpty.set();
    return true;
}

bool LockedEventQueueC::append(TSEventC* event)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return appendLocked(event);
}

bool LockedEventQueueC::appendUnlessTimerQueued(TSEventC* event)
{
    // The look and the append happen under one hold of the lock so that two
    // expiries arriving together cannot both be queued.
    std::lock_guard<std::mutex> guard(m_lock);
    for (const TSEventC* queued : m_events) {
        if (queued->GetTimerId() == event->GetTimerId()) {
            delete event;
            return false;
        }
    }
    return appendLocked(event);
}

LockedEventQueueC::Added LockedEventQueueC::appendBelow(TSEventC* event, std::uint32_t limit)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_closed && m_count >= limit) {
        delete event;
        return Added::Full;
    }
    return appendLocked(event) ? Added::Queued : Added::Closed;
}

TSEventC* LockedEventQueueC::take(std::uint32_t timeoutMs)
{
    if (m_notEmpty.wait(timeoutMs) != 0) {
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    TSEventC* oldest = nullptr;
    if (!m_events.empty()) {
        oldest = m_events.front();
        m_events.pop_front();
        --m_count;
    }
    if (m_events.empty()) {
        m_notEmpty.reset();
    } else {
        m_notEmpty.set();
    }
    return oldest;
}

bool LockedEventQueueC::isEmpty() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_events.empty();
}

std::uint32_t LockedEventQueueC::count() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_count;
}

void LockedEventQueueC::deleteAllLocked()
{
    for (TSEventC* event : m_events) {
        delete event;
    }
    m_events.clear();
    m_count = 0;
    m_notEmpty.reset();
}

void LockedEventQueueC::close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    deleteAllLocked();
    m_closed = true;
}

void LockedEventQueueC::reopen()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_closed = false;
}
