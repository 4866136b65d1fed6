#pragma once
// The distance-meter driver on "COM3:". Its thread works off the measurement
// manager's request queue: each request becomes one or more command lines, the
// answer lines are read back, a wait ends as soon as a newer request is
// queued (a single distance only for the keys and its own channel), and each
// answer is parsed and posted back to the manager.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Sync.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SerialPortC.h"

class EDMCtrlC {
public:
    static constexpr std::size_t kAnswerChars = 1024;
    static constexpr std::uint32_t kStopWaitMs = 2000;
    // Results of sendAndWait and readOnce.
    static constexpr int kAnswered = 0;
    static constexpr int kAborted = 1;
    static constexpr int kTimedOut = 2;
    static constexpr int kNothingYet = 3;

    static EDMCtrlC* getInstance();
    static void destroyInstance();

    bool open();
    bool startThread();
    int stopThread();

    // 0 before local measurements, 1 before pass-through commands.
    void setMode(std::uint32_t mode) { m_mode = mode; }
    std::uint32_t mode() const { return m_mode; }
    // The serial format of the meter's port (for the factory's baud-rate change); false when it is not open.
    bool setPortFormat(std::uint8_t parity, std::uint8_t dataBits, std::uint32_t baudRate)
    {
        return m_port.setLineFormat(parity, dataBits, baudRate);
    }
    void setAddressOffset(std::int32_t value) { m_addressOffset = value; }
    std::int32_t addressOffset() const { return m_addressOffset; }
    bool versionKnown() const { return s_versionKnown.load(); }

    // Asks the meter for its firmware version in the caller's thread.
    bool getVersion();

    // Parsers of the meter's answer lines; none reads past length.
    static bool parseDistanceAnswer(const char* line, std::size_t length, double constantM, double ppm,
                                    double& distanceMm, std::int32_t& signal);
    static bool parseValueAnswer(std::uint32_t kind, const char* line, std::size_t length, double& value);
    static bool deviceErrorOf(const char* line, std::size_t length, std::uint16_t& code);
    static std::uint16_t resultCodeOf(const char* line);

    int sendAndWait(const char* command, std::size_t length, KLVRequestT& request);
    int readOnce(const KLVRequestT& request);
    bool readAnswer(std::uint32_t timeoutMs);

private:
    EDMCtrlC();
    ~EDMCtrlC();

    void threadProc();
    void initMeter();
    void work(KLVRequestT& request);
    bool measureByMode(KLVRequestT& request);
    void track(KLVRequestT& request, const char* command);
    void rearmLaserPointer();
    bool sendKind(std::uint32_t kind, const char* command, std::uint32_t timeoutMs);
    void writeText(const char* text);
    // Sleeps ms, or less once the thread is asked to stop.
    void pause(std::uint32_t ms);
    void clearBuffer() { m_fill = 0; m_buffer[0] = '\0'; }
    void deliver(const KLVRequestT& request);
    void dispatch(const KLVRequestT& request, const char* line, std::size_t length);
    void localAnswer(const KLVRequestT& request, const char* line, std::size_t length);
    void passThroughAnswer(const KLVRequestT& request, const char* line, std::size_t length);
    void rememberVersion(double version);

    static EDMCtrlC* s_instance;
    static std::atomic<bool> s_versionKnown;
    static std::atomic<bool> s_continuousSent;

    std::unique_ptr<platform::Thread> m_thread;
    SerialPortC m_port;
    std::atomic<bool> m_stop{false};
    // Whoever talks to the meter holds this: the driver thread per request,
    // getVersion in the caller's thread. It guards the answer buffer.
    std::recursive_mutex m_talkLock;
    // Two more characters than the answers can fill: pass-through output gets a line end appended.
    char m_buffer[kAnswerChars + 3] = {};
    std::size_t m_capacity = kAnswerChars;
    std::size_t m_fill = 0;
    // Whether the pass-through command being worked off was answered (under the talk lock).
    bool m_passThroughAnswered = false;
    // Whether a single distance is being waited for (under the talk lock).
    bool m_singleDistance = false;
    std::atomic<std::uint32_t> m_mode{0};
    std::atomic<std::int32_t> m_addressOffset{0};
};
