#include "sim/DistanceMeter.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Serial.h"
#include "sim/LineText.h"

namespace sim {

namespace {

const char* const kOk = "@OK\r\n";
const char* const kUnknown = "?\r\n";
// The meter's own error answers: nothing came back, two targets answered at once, the distance lies outside
// its range, the return was too faint to measure over the receiver's noise, the receiver was saturated.
const char* const kNoSignal = "@E255\r\n";
const char* const kSeveralTargets = "@E256\r\n";
const char* const kOutOfRange = "@E250\r\n";
const char* const kBelowNoise = "@E275\r\n";
const char* const kTooStrong = "@E257\r\n";

constexpr int kFullScaleSignal = 4095;
// Below eight steps of the receiver's scale a return drowns in the receiver's noise.
constexpr double kWeakestRatio = 8.0 / kFullScaleSignal;
// A second return at least a tenth as strong as the nearest one shifts the phase the meter reads: it cannot
// tell which of the two it measures.
constexpr double kSeparableRatio = 0.1;
// The meter's coarsest modulation tells distances apart up to 12 km; beyond that it reports its range exceeded.
constexpr double kRangeM = 12000.0;
// A receiver driven a million times past full scale cannot measure (a prism
// closer than a metre).
constexpr double kStrongestRatio = 1.0e6;

// How long the device thread waits for a command before it looks at what is due.
constexpr std::uint32_t kIdleSliceMs = 20;
constexpr std::uint32_t kBusySliceMs = 5;

int signalValue(double ratio)
{
    return static_cast<int>(std::lround(std::min(1.0, ratio) * kFullScaleSignal));
}

// The meter is adjusted to the standard prism: it takes that prism's constant off
// every reading, so the standard prism reads its geometric distance and any other
// reflector the difference of the two constants off it (a surface 34.4 mm short).
double meterReadingM(const Sighting& sighting)
{
    return sighting.distanceM - reflectorConstantM(sighting.reflector) + reflectorConstantM(Reflector::Standard);
}

bool elapsed(std::uint32_t sinceTickMs, std::uint32_t periodMs)
{
    // Unsigned difference: the tick count wraps at 2^32.
    return static_cast<std::uint32_t>(platform::Clock::tickCountMs() - sinceTickMs) >= periodMs;
}

} // namespace

DistanceMeter::DistanceMeter(InstrumentState& state) : state_(state) {}

DistanceMeter::~DistanceMeter()
{
    stop();
}

void DistanceMeter::start(std::shared_ptr<platform::SerialPeer> peer)
{
    stop();
    peer_ = std::move(peer);
    pending_.reset();
    stream_.reset();
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
}

void DistanceMeter::stop()
{
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    peer_.reset();
}

void DistanceMeter::run()
{
    pthread_setname_np(pthread_self(), "sim meter");
    while (!stopping_) {
        std::uint32_t slice = pending_ || stream_ ? kBusySliceMs : kIdleSliceMs;
        std::optional<std::string> line = peer_->readLine(slice);
        std::vector<std::string> out;
        if (line) {
            out = receive(*line);
        }
        for (std::string& answer : due()) {
            out.push_back(std::move(answer));
        }
        for (const std::string& answer : out) {
            peer_->write(answer);
        }
    }
}

std::vector<std::string> DistanceMeter::receive(std::string_view received)
{
    state_.meterLog.add(std::string(received));
    std::string_view command = stripLineEnd(received);
    std::lock_guard<std::mutex> guard(state_.mutex);
    // Whatever the meter was doing ends with the next command.
    pending_.reset();
    stream_.reset();
    state_.meter.activity = MeterActivity::Idle;
    if (takeCount(state_.meterFaults.silentCount)) {
        return {};
    }

    std::uint32_t now = platform::Clock::tickCountMs();
    auto measure = [&](Job job, bool reflectorless) {
        pending_ = Pending{job, reflectorless, now};
        state_.meter.activity = job == Job::Tracking     ? MeterActivity::Tracking
                                : job == Job::Continuous ? MeterActivity::Continuous
                                                         : MeterActivity::Measuring;
        return std::vector<std::string>{};
    };
    int value = 0;
    if (command == "P" || command == "QP") {
        return measure(Job::Single, false);
    }
    if (command == "NP") {
        return measure(Job::Single, true);
    }
    if (command == "TP" || command == "TNP") {
        return measure(Job::Tracking, command == "TNP");
    }
    if (command == "SP" || command == "SNP") {
        return measure(Job::Signal, command == "SNP");
    }
    if (command == "N49N") {
        return measure(Job::Continuous, false);
    }
    if (command == "GE" || command == "C" || command == "AT-0") {
        return {kOk};
    }
    if (command == "ON") {
        state_.meter.powered = true;
        return {kOk};
    }
    if (command == "M-P:" || command == "M-NP:") {
        state_.meter.pointerReflectorless = command == "M-NP:";
        return {kOk};
    }
    if (command == "GSW") {
        return {"GSW:V" + state_.meterVersion + "\r\n"};
    }
    if (command == "G-ADD") {
        return {formatLine("ADD%+010d\r\n", state_.meter.addressOffset)};
    }
    if (command.substr(0, 6) == "S-ADD:" && parseWholeInt(command.substr(6), value)) {
        state_.meter.addressOffset = value;
        return {kOk};
    }
    if (command.substr(0, 3) == "PL:" && parseWholeInt(command.substr(3), value) && (value == 0 || value == 1)) {
        state_.meter.laserPointer = value;
        return {kOk};
    }
    if (command.substr(0, 3) == "CL:" && parseWholeInt(command.substr(3), value) && (value == 0 || value == 1)) {
        state_.meter.clValue = value;
        return {kOk};
    }
    return {kUnknown};
}

std::vector<std::string> DistanceMeter::due()
{
    std::lock_guard<std::mutex> guard(state_.mutex);
    std::vector<std::string> out;
    if (pending_ && elapsed(pending_->startTickMs, state_.answerDelayMs)) {
        Pending first = *pending_;
        pending_.reset();
        out.push_back(measurementLine(first.job, first.reflectorless));
        ++state_.meter.measurementsAnswered;
        if (first.job == Job::Tracking || first.job == Job::Continuous) {
            stream_ = Stream{first.job, first.reflectorless, platform::Clock::tickCountMs()};
        } else {
            state_.meter.activity = MeterActivity::Idle;
        }
    } else if (stream_ && elapsed(stream_->lastTickMs, state_.trackingIntervalMs)) {
        stream_->lastTickMs = platform::Clock::tickCountMs();
        out.push_back(measurementLine(stream_->job, stream_->reflectorless));
    }
    return out;
}

std::string DistanceMeter::measurementLine(Job job, bool reflectorless)
{
    Sighting sighting = sight(state_.scene, state_.telescope.lineOfSight(state_.scene), reflectorless);
    int signal = sighting.found ? signalValue(sighting.signalRatio) : 0;
    if (job == Job::Continuous) {
        return formatLine("N49.%04d\r\n", signal);
    }
    if (takeCount(state_.meterFaults.errorCount)) {
        return formatLine("@E%03d\r\n", state_.meterFaults.errorCode);
    }
    if (job == Job::Signal) {
        return formatLine("A%04d\r\n", signal);
    }
    if (!sighting.found) {
        return kNoSignal;
    }
    if (sighting.otherSignalRatio >= kWeakestRatio &&
        sighting.otherSignalRatio >= kSeparableRatio * sighting.signalRatio) {
        return kSeveralTargets;
    }
    const double readingM = meterReadingM(sighting);
    if (readingM < 0.0 || readingM > kRangeM) {
        return kOutOfRange;
    }
    if (sighting.signalRatio < kWeakestRatio) {
        return kBelowNoise;
    }
    if (sighting.signalRatio > kStrongestRatio) {
        return kTooStrong;
    }
    if (job == Job::Tracking) {
        return formatLine("T%09lld%04d\r\n", std::llround(readingM * 1000.0), signal);
    }
    return formatLine("D%09lld\r\n", std::llround(readingM * 10000.0));
}

} // namespace sim
