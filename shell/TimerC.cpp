#include "shell/TimerC.h"

#include "shell/TeskWrappers.h"

TimerC::~TimerC() { stop(); }

void TimerC::start()
{
    if (isRunning() || periodMs_ == 0) {
        return;
    }
    char id = 0;
    if (teskSetEventTimer(static_cast<long>(periodMs_), true, id) == 0) {
        id_ = static_cast<std::uint8_t>(id);
    }
}

void TimerC::stop()
{
    if (!isRunning()) {
        return;
    }
    teskResetEventTimer(static_cast<char>(id_ & 0xFF));
    id_ = kNotRunning;
}

void TimerC::setPeriod(std::uint32_t periodMs)
{
    periodMs_ = periodMs;
    if (isRunning()) {
        stop();
        start();
    }
}

void TimerC::restart(std::uint32_t periodMs)
{
    periodMs_ = periodMs;
    stop();
    start();
}
