#pragma once
// The event manager: seven locked queues sorted by event type, the angle flag,
// the wait on any chosen subset of them, the typed take operations and the ten
// application timers whose expiries arrive as timer events.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Sync.h"
#include "services/LockedEventQueueC.h"
#include "services/TSEventC.h"

class EventMgrC {
public:
    static constexpr int kQueueCount = 7;
    static constexpr int kTimerCount = 10;
    // Source words of waitOnEvent: 20 wait on this source, 24 leave the word alone.
    static constexpr short kWaitOnSource = 20;
    static constexpr short kIgnoreSource = 24;
    // Keys typed ahead of a slow step (a measurement, say) wait in the key queue. Beyond this many
    // further keys are dropped, as a keypad's buffer drops them, so that keys pressed while the
    // application is held up cannot pile up without end.
    static constexpr std::uint32_t kWaitingKeyLimit = 64;

    static EventMgrC* getInstance();
    // The global teardown: kills the timers, deletes what is queued, frees the manager.
    static void destroyInstance();

    bool init();
    // Deletes every queued event and kills the timers; later posts are refused.
    bool cleanup();

    // -1 for a default-constructed event, 2 for a type without a queue, 20 after
    // cleanup, 0 for a timer expiry already pending or a key beyond the keys that
    // may wait (the key is dropped), 1 when queued.
    short addEvent(const TSEventC& event);
    // Type 0 posts the key a (low 8 bits), type 6 the shutdown message; b and c are unused.
    void addEvent(TSEventC::TypeT type, double a, double b, double c);

    // Timeout in ms, negative = for ever. Words in argument order: keys, serial
    // strings, queue 2, pool changes, system messages, angle flag, timers.
    short waitOnEvent(long timeoutMs, bool reportAll, short& keys, short& serialStrings, short& queue2,
                      short& poolChanges, short& systemMessages, short& angleFlag, short& timers);

    short getKey(long timeoutMs, unsigned short& key);
    // The key queue's event, set exactly while a key waits to be taken.
    platform::Waitable& keyWaiting();
    short getHarlMsg(EVENT_TYPE& code);
    short getPoolMessage(SPL_POOL_SELECT& pool, unsigned short& entry);
    short getEventTimer(char& timerId);
    short receiveRS232Message(char* buffer, unsigned short size);

    short setEventTimer(long delayMs, bool periodic, char& timerId);
    short resetEventTimer(char timerId);

    std::uint32_t activeTimerCount() const;

private:
    EventMgrC() = default;
    ~EventMgrC();
    void killAllTimers();
    static std::uint32_t toWaitMs(long timeoutMs);

    static EventMgrC* s_instance;

    mutable std::mutex m_timerLock;
    std::mutex m_flagLock;
    std::atomic<bool> m_angleFlag{false};
    platform::Event m_flagEvent{platform::Event::Reset::Manual, false};
    std::array<LockedEventQueueC, kQueueCount> m_queues;
    std::uint32_t m_activeTimers = 0;              // under m_timerLock
    std::array<std::uint32_t, kTimerCount> m_timerHandles{}; // under m_timerLock; 0 = free
    std::array<bool, kTimerCount> m_timerPeriodic{};         // under m_timerLock
    std::uint16_t m_resolutionMs = 0;
    // Cleared by init, set by cleanup; refuses posts and timers in between.
    std::atomic<bool> m_closed{false};
};
