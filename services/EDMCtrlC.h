#pragma once
// Stand-in for the distance-meter driver until it is built: keeps only the answer mode.
#include <atomic>
#include <cstdint>

class EDMCtrlC {
public:
    static EDMCtrlC* getInstance();
    // 0 before local measurements, 1 before pass-through commands.
    void setMode(std::uint32_t mode) { m_mode = mode; }
    std::uint32_t mode() const { return m_mode; }

private:
    std::atomic<std::uint32_t> m_mode{0};
};
