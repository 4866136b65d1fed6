#include "sim/Instrument.h"

#include <algorithm>

#include "platform/Serial.h"

namespace sim {

namespace {
// Fault counts below -1 would never run out either; keep the one spelling.
int faultCount(int count)
{
    return std::max(count, -1);
}
} // namespace

Instrument::Instrument(Scene scene) : board_(state_), meter_(state_)
{
    state_.scene = std::move(scene);
}

Instrument::~Instrument()
{
    stop();
}

bool Instrument::start(const std::wstring& boardPort, const std::wstring& meterPort)
{
    std::lock_guard<std::mutex> guard(runMutex_);
    if (running_) {
        return false;
    }
    std::shared_ptr<platform::SerialPeer> boardPeer = platform::SerialPorts::bindPipe(boardPort);
    std::shared_ptr<platform::SerialPeer> meterPeer = platform::SerialPorts::bindPipe(meterPort);
    if (!boardPeer || !meterPeer) {
        return false;
    }
    board_.start(std::move(boardPeer));
    meter_.start(std::move(meterPeer));
    running_ = true;
    return true;
}

void Instrument::stop()
{
    std::lock_guard<std::mutex> guard(runMutex_);
    board_.stop();
    meter_.stop();
    running_ = false;
}

bool Instrument::running() const
{
    std::lock_guard<std::mutex> guard(runMutex_);
    return running_;
}

void Instrument::setScene(Scene scene)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.scene = std::move(scene);
}

Scene Instrument::scene() const
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    return state_.scene;
}

void Instrument::setStation(const Vector3& station)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.scene.station = station;
}

void Instrument::setTilt(double northRad, double eastRad)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.scene.tiltNorthRad = northRad;
    state_.scene.tiltEastRad = eastRad;
}

void Instrument::setCompensatorRange(double rangeRad)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.scene.compensatorRangeRad = rangeRad;
}

void Instrument::setBatteryPercent(int percent)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.scene.batteryPercent = std::clamp(percent, 0, 100);
}

void Instrument::setBoardTemperature(int celsius)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.scene.boardTemperatureC = std::clamp(celsius, -99, 999);
}

void Instrument::turnTo(double hzRad, double vRad)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.telescope.turnTo(hzRad, vRad);
}

void Instrument::turnBy(double deltaHzRad, double deltaVRad)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.telescope.turnBy(deltaHzRad, deltaVRad);
}

void Instrument::changeFace()
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.telescope.changeFace();
}

bool Instrument::pointAt(const std::string& targetName)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    const Target* target = state_.scene.findTarget(targetName);
    return target && state_.telescope.pointAt(state_.scene, *target);
}

TelescopeAngles Instrument::angles() const
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    return {state_.telescope.hzRad(), state_.telescope.vRad(), state_.telescope.face()};
}

Sighting Instrument::currentSighting(bool reflectorless) const
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    return sight(state_.scene, state_.telescope.lineOfSight(state_.scene), reflectorless);
}

void Instrument::setAnswerDelayMs(std::uint32_t delayMs)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.answerDelayMs = delayMs;
}

void Instrument::setAngleAnswerMs(std::uint32_t answerMs)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.normalAngleMs = answerMs;
}

void Instrument::setTrackingIntervalMs(std::uint32_t intervalMs)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.trackingIntervalMs = intervalMs;
}

void Instrument::setBoardVersion(const std::string& version)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.boardVersion = version;
}

void Instrument::setMeterVersion(const std::string& version)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.meterVersion = version;
}

void Instrument::setMeterAddressOffset(int offset)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.meter.addressOffset = offset;
}

void Instrument::setBoardData(char selector, const std::string& data)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.boardData[selector] = data;
}

void Instrument::injectMeterError(int code, int count)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.meterFaults.errorCode = std::clamp(code, 0, 999);
    state_.meterFaults.errorCount = faultCount(count);
}

void Instrument::silenceMeter(int count)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.meterFaults.silentCount = faultCount(count);
}

void Instrument::silenceBoard(int count)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.boardFaults.silentCount = faultCount(count);
}

void Instrument::failHandshake(int count)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.boardFaults.handshakeFailures = faultCount(count);
}

void Instrument::injectMalformedAngleLines(int count)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.boardFaults.malformedAngleLines = faultCount(count);
}

void Instrument::injectChecksumFault(ChecksumFault fault, int count)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.boardFaults.checksumFault = fault;
    state_.boardFaults.checksumFaultCount = faultCount(count);
}

void Instrument::setCompensatorFailure(bool failed)
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.boardFaults.compensatorFailure = failed;
}

void Instrument::clearFaults()
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    state_.boardFaults = {};
    state_.meterFaults = {};
}

BoardStatus Instrument::boardStatus() const
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    return state_.board;
}

bool Instrument::waitUntilBoardDrained(std::uint32_t timeoutMs) const { return board_.waitUntilDrained(timeoutMs); }

MeterStatus Instrument::meterStatus() const
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    return state_.meter;
}

CommandLog& Instrument::boardLog()
{
    return state_.boardLog;
}

CommandLog& Instrument::meterLog()
{
    return state_.meterLog;
}

} // namespace sim
