#pragma once
// One queue of the event manager: a lock, a manual-reset event that is set
// exactly while the queue holds events, and the events themselves, oldest first.
#include <cstdint>
#include <list>
#include <mutex>

#include "platform/Sync.h"

class TSEventC;

class LockedEventQueueC {
public:
    LockedEventQueueC();
    ~LockedEventQueueC(); // deletes what is still queued
    LockedEventQueueC(const LockedEventQueueC&) = delete;
    LockedEventQueueC& operator=(const LockedEventQueueC&) = delete;

    // Takes ownership; false (and the event deleted) once the queue is closed.
    bool append(TSEventC* event);
    // As append, unless a timer event with the same timer id is already queued:
    // then the event is deleted and false returned.
    bool appendUnlessTimerQueued(TSEventC* event);
    enum class Added { Queued, Full, Closed };
    // As append while fewer than limit events wait; a full queue deletes the event.
    Added appendBelow(TSEventC* event, std::uint32_t limit);
    // The oldest event (the caller deletes it), or null when none came in time.
    TSEventC* take(std::uint32_t timeoutMs);
    bool isEmpty() const;
    std::uint32_t count() const;
    // Deletes every queued event and refuses all later appends.
    void close();
    // Accepts appends again after close.
    void reopen();

    platform::Event& event() { return m_notEmpty; }

private:
    bool appendLocked(TSEventC* event);
    void deleteAllLocked();

    mutable std::mutex m_lock;
    platform::Event m_notEmpty;
    std::list<TSEventC*> m_events;
    std::uint32_t m_count = 0;
    bool m_closed = false;
};
