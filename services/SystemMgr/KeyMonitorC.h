#pragma once
// The key thread: wakes on the keypad's named event, reads the key report
// through the display escape, remaps the keys of keyboards with an FN shift,
// and posts the key to the event manager or, for the remote service commands,
// keeps it in a buffer. A key during tracking (or USER during a measurement)
// also aborts the running distance measurement.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/Devices.h"
#include "platform/Sync.h"

class KeyMonitorC {
public:
    static constexpr std::uint32_t kModePost = 0;
    static constexpr std::uint32_t kModeBuffer = 1;
    static constexpr std::uint16_t kFnKey = 7;
    static constexpr std::uint16_t kFnSecondPress = 49;
    static constexpr std::uint16_t kUserKey = 23;
    static constexpr std::size_t kRemapEntries = 52;
    static constexpr std::uint32_t kStopWaitMs = 2000;

    static KeyMonitorC* getInstance();
    static bool exists();
    static void destroyInstance();

    bool init();
    // Creates the key thread suspended; it runs once resume is called.
    bool start();
    void resume();
    bool stop();

    int setMode(std::uint32_t mode);
    std::uint32_t mode() const { return m_mode.load(); }
    void clearKeys();
    // The oldest buffered key, or 0 when none; returns 1.
    int takeKey(std::uint16_t& key);
    void pushKey(std::uint16_t key);

    // The FN remapping of one raw key code (key thread only).
    std::uint16_t remap(std::uint16_t raw);

private:
    KeyMonitorC() = default;
    ~KeyMonitorC();

    void keyThreadProc();
    void handleKey(std::uint16_t raw);

    static KeyMonitorC* s_instance;

    std::shared_ptr<platform::Event> m_keypadEvent;
    // The host starts and stops the thread, the application resumes it.
    std::mutex m_threadLock;
    std::unique_ptr<platform::Thread> m_thread; // under m_threadLock
    bool m_resumed = false;                     // under m_threadLock
    std::atomic<bool> m_running{false};
    std::shared_ptr<platform::Device> m_display; // set before the thread runs
    std::atomic<std::uint32_t> m_mode{kModePost};
    // Kept for the monitor's whole life: the remote service commands may take
    // keys while the thread is stopped.
    std::mutex m_keyLock;
    std::deque<std::uint16_t> m_keys; // under m_keyLock
    // Key thread only.
    bool m_shiftActive = false;
    std::uint32_t m_fnPressCount = 0;
    bool m_remapKnown = false;
};
