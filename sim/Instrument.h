#pragma once
// The simulated instrument: the auxiliary board on "COM2:" and the distance
// meter on "COM3:", each served by a thread on the far end of an in-process
// serial pipe, over one scene. Unit tests and the host drive the services
// library against it and steer the world through the operations below; every
// operation may be called from any thread, running or not.
//
// The meter's answer delay and tracking interval pass in instrument time
// (platform::Clock, so a test's manual clock holds them back until advanced);
// the board's short answer time to a poll passes in real time, so that the
// link's polling never stalls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/Board.h"
#include "sim/DistanceMeter.h"
#include "sim/InstrumentState.h"

namespace sim {

struct TelescopeAngles {
    double hzRad;
    double vRad;
    int face;
};

class Instrument {
public:
    explicit Instrument(Scene scene = {});
    ~Instrument(); // stops the devices
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;

    // Binds the two serial names to pipes (replacing earlier bindings) and
    // starts both device threads; false when already running.
    bool start(const std::wstring& boardPort = L"COM2:", const std::wstring& meterPort = L"COM3:");
    // Ends both threads. The bindings stay, so a driver still holding a port
    // sees a silent device rather than a vanished one.
    void stop();
    bool running() const;

    // --- the world
    void setScene(Scene scene);
    Scene scene() const;
    // Sets the instrument up over another mark; the targets stay where they are.
    void setStation(const Vector3& station);
    void setTilt(double northRad, double eastRad);
    void setCompensatorRange(double rangeRad);
    void setBatteryPercent(int percent);       // clamped to 0..100
    void setBoardTemperature(int celsius);     // clamped to -99..999

    // --- the telescope
    void turnTo(double hzRad, double vRad);
    void turnBy(double deltaHzRad, double deltaVRad);
    void changeFace();
    // Sights the named target in the current face; false when there is none.
    bool pointAt(const std::string& targetName);
    TelescopeAngles angles() const;
    // What the meter would see now.
    Sighting currentSighting(bool reflectorless) const;

    // --- device settings
    void setAnswerDelayMs(std::uint32_t delayMs);
    void setTrackingIntervalMs(std::uint32_t intervalMs);
    // How long the board takes to answer an angle poll in normal rate (real time).
    void setAngleAnswerMs(std::uint32_t answerMs);
    void setBoardVersion(const std::string& version); // "1.2.0.7"
    void setMeterVersion(const std::string& version); // "2.15"
    void setMeterAddressOffset(int offset);
    void setBoardData(char selector, const std::string& data);

    // --- faults, each for the next count commands (-1: until cleared)
    // The next measurements answer "@E" and the three digits of code (0 to 999).
    void injectMeterError(int code, int count = 1);
    void silenceMeter(int count);
    void silenceBoard(int count);
    void failHandshake(int count);
    void injectMalformedAngleLines(int count);
    void injectChecksumFault(ChecksumFault fault, int count = 1);
    void setCompensatorFailure(bool failed);
    void clearFaults();

    // --- what the devices were told
    BoardStatus boardStatus() const;
    // Waits (real time) until the board has answered every line sent to it before the call, so that its
    // status counts all of them; false when it did not within the time or does not run.
    bool waitUntilBoardDrained(std::uint32_t timeoutMs) const;
    MeterStatus meterStatus() const;
    CommandLog& boardLog();
    CommandLog& meterLog();

private:
    mutable InstrumentState state_;
    Board board_;
    DistanceMeter meter_;
    bool running_ = false;
    mutable std::mutex runMutex_;
};

} // namespace sim
