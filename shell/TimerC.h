#pragma once
// A framework timer on the services library's repeating event timers; its
// expiries come back as TimerEvtC events carrying the id.
#include <cstdint>

class TimerC {
public:
    static constexpr std::uint16_t kNotRunning = 0xFFFF;

    explicit TimerC(std::uint32_t periodMs = 0) : periodMs_(periodMs) {}
    ~TimerC();
    TimerC(const TimerC&) = delete;
    TimerC& operator=(const TimerC&) = delete;

    std::uint16_t getId() const { return id_; }
    std::uint32_t getPeriod() const { return periodMs_; }
    bool isRunning() const { return id_ != kNotRunning; }

    // Starts when not running and the period is not 0; a refusal leaves it stopped.
    void start();
    void stop();
    // Restarts with the new period only when it was running.
    void setPeriod(std::uint32_t periodMs);
    // Starts with the new period (unless 0) whether it was running or not.
    void restart(std::uint32_t periodMs);

private:
    std::uint16_t id_ = kNotRunning;
    std::uint32_t periodMs_;
};
