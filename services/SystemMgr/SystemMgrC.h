#pragma once
// The conductor of the services library: builds the folder structure and
// initialises every service manager in a fixed order, starts and stops their
// threads, and runs its own thread (volume mounts, battery and temperature
// signals turned into system messages and board commands) and the 10000 ms
// system timer that saves the pools and switches the instrument off after
// fifteen minutes without a key.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Devices.h"
#include "platform/Sync.h"

class SystemMgrC {
public:
    static constexpr std::uint32_t kThrottleMs = 60000;
    static constexpr std::size_t kMessageCodes = 28;
    static constexpr std::uint32_t kTimerPeriodMs = 10000;
    static constexpr std::uint32_t kTimerResolutionMs = 10;
    static constexpr std::uint32_t kIdleLimitSeconds = 900;
    static constexpr std::size_t kNotificationBytes = 292;
    static constexpr std::uint32_t kStopWaitMs = 2000;
    // How long the system thread waits for the board to take a command.
    static constexpr std::uint32_t kBoardTimeoutMs = 1000;
    // System messages posted for volume notices.
    static constexpr std::uint32_t kVolumeAttached = 16;
    static constexpr std::uint32_t kVolumeDetached = 18;

    static SystemMgrC* getInstance();
    static void destroyInstance();
    static bool exists();
    // Whether Init has succeeded since the manager was created.
    static bool isInitialised();

    bool Init();
    bool Start();
    bool Run();
    bool Stop();
    bool Cleanup();

    // The system thread with its notifications and the system timer; Start and
    // Stop call them last.
    bool SysMgrStart();
    bool SysMgrStop();

    // Posts system message code unless the same code was posted less than
    // 60000 ms ago; true when posted and accepted by the event manager.
    bool postThrottled(std::uint32_t code);

    // Seconds without keypad activity as the system timer counts them.
    std::uint32_t idleSeconds() const { return m_idleSeconds.load(); }
    bool threadRunning() const;
    bool timerRunning() const { return m_timerId.load() != 0; }

private:
    SystemMgrC() = default;
    ~SystemMgrC();

    void SysMgrThreadProc();
    void readMountNotice();
    void queryTemperature();
    void systemTimer();

    static SystemMgrC* s_instance;

    std::unique_ptr<platform::Thread> m_thread;
    std::shared_ptr<platform::Event> m_stopEvent;
    std::shared_ptr<platform::Event> m_batteryEvent;
    std::shared_ptr<platform::Event> m_temperatureEvent;
    std::shared_ptr<platform::MessageQueue> m_messageQueue;
    std::atomic<std::uint32_t> m_timerId{0};
    std::mutex m_postLock;
    std::array<std::uint32_t, kMessageCodes> m_lastPostedMs{}; // under m_postLock
    std::atomic<bool> m_initialised{false};
    // Written only by the system timer; read by tests and diagnostics.
    std::atomic<std::uint32_t> m_idleSeconds{0};
};
