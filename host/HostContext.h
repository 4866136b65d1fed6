#pragma once
// What the front-ends (terminal and script) reach of the running host.
#include <atomic>
#include <functional>

namespace sim {
class Instrument;
}

namespace host {

class FrameMonitor;
class NavigationTracker;
class SerialChannels;

struct HostContext {
    sim::Instrument& instrument;
    NavigationTracker& navigation;
    FrameMonitor& frames;
    SerialChannels& channels;
    // Asks the application to shut down (system message 6); returns at once.
    std::function<void()> requestShutdown;
    // True while the services run a distance measurement.
    std::function<bool()> measuring;
    // True while the application's thread sleeps rather than runs or waits to run.
    std::function<bool()> applicationAsleep;
    // Stretches the time-out of every wait (host/TimeoutScale.h).
    double timeoutScale = 1.0;
};

} // namespace host
