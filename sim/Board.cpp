/*
 * Answers the command lines of the simulated board from the shared instrument state. A thread
 * owned by the board reads a line from the serial peer, has answer() build the reply under the
 * state lock, waits for the reply's pace and then writes it. Injected faults are used up inside
 * answer(), so calling it directly behaves like a command from the port, except that the pace is
 * only returned. start() and stop() control the thread, and waitUntilDrained() watches its count
 * of empty reads.
 */
#include "sim/Board.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Angles.h"
#include "platform/Devices.h"
#include "platform/Serial.h"
#include "sim/LineText.h"

namespace sim {

namespace {

const char* const kOk = "@OK\r\n";
const char* const kUnknownCommand = "@E100\r\n";
const char* const kBadArgument = "@E101\r\n";
const char* const kNotReady = "@E102\r\n";

// The read time-out of the device thread; it bounds how long stop() waits.
constexpr std::uint32_t kReadSliceMs = 20;

// A tilt or range far outside any compensator is reported as a full radian, so
// that the angle line keeps its fixed shape whatever the scene says.
double bounded(double rad)
{
    // The finite test comes first because clamp would pass a NaN on. An infinite value therefore
    // gives 0 and not a full radian.
    return std::isfinite(rad) ? std::clamp(rad, -1.0, 1.0) : 0.0;
}

// The checksum is the exclusive or of the data bytes alone, written in decimal. For "AB" it is
// 0x41 ^ 0x42 = 3, so the line is "$RD:2,3,AB" and its line end.
std::string checksumLine(const std::string& data, ChecksumFault fault)
{
    unsigned checksum = 0;
    for (unsigned char byte : data) {
        checksum ^= byte;
    }
    std::size_t length = data.size();
    switch (fault) {
    case ChecksumFault::WrongChecksum:
        // The mask keeps the wrong value within a byte: 255 becomes 0, which still differs from
        // the right one.
        return formatLine("$RD:%zu,%u,", length, (checksum + 1) & 0xFF) + data + "\r\n";
    case ChecksumFault::WrongLength:
        // Empty data reports 1, because taking 1 from an unsigned 0 would wrap to a huge length.
        return formatLine("$RD:%zu,%u,", length == 0 ? 1 : length - 1, checksum) + data + "\r\n";
    case ChecksumFault::WrongFieldCount:
        return formatLine("$RD:%zu,", length) + data + "\r\n";
    case ChecksumFault::None:
        break;
    }
    return formatLine("$RD:%zu,%u,", length, checksum) + data + "\r\n";
}

} // namespace

// A quarter turn gives 900,000,000 steps. A negative quarter turn first gives -900,000,000 and
// then, with a full turn added, 2,700,000,000. An angle that is not finite reads as step 0.
std::int64_t encoderSteps(double rad)
{
    if (!std::isfinite(rad)) {
        return 0;
    }
    // fmod takes off whole turns before scaling, so even a huge angle stays within one turn of
    // steps and fits the integer.
    const double steps =
        std::round(std::fmod(rad, angles::kTwoPi) / angles::kTwoPi * static_cast<double>(kEncoderStepsPerTurn));
    // An angle just short of a full turn can round up to 3,600,000,000; the remainder brings it
    // back to step 0.
    const std::int64_t whole = static_cast<std::int64_t>(steps) % kEncoderStepsPerTurn;
    return whole < 0 ? whole + kEncoderStepsPerTurn : whole;
}

double encoderReading(double rad)
{
    return static_cast<double>(encoderSteps(rad)) * angles::kTwoPi / static_cast<double>(kEncoderStepsPerTurn);
}

Board::Board(InstrumentState& state) : state_(state) {}

Board::~Board()
{
    stop();
}

void Board::start(std::shared_ptr<platform::SerialPeer> peer)
{
    // An earlier thread must have ended before peer_ is replaced, as it uses peer_ without a lock;
    // assigning to a std::thread that is still joinable would also end the program.
    stop();
    peer_ = std::move(peer);
    stopping_ = false;
    // Both flags are set before the thread exists. Otherwise run() could see the old stop request
    // and leave at once, or waitUntilDrained() could take the board for stopped.
    running_ = true;
    thread_ = std::thread([this] { run(); });
}

// May be called again or without a start, as only a joinable thread is joined. It must not be
// called from the board's own thread, which cannot join itself.
void Board::stop()
{
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    running_ = false;
    // Released only after the join, since run() uses the peer until it returns.
    peer_.reset();
}

bool Board::waitUntilDrained(std::uint32_t timeoutMs) const
{
    // A read that began before the call may have run out just before a line came; the one after it cannot.
    const std::uint64_t seen = idleReads_.load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // If 7 reads were counted at the call, the one under way may end as number 8; number 9 began
    // after the call. On a quiet line this takes one to two read slices, so a shorter time-out
    // fails even then.
    while (idleReads_.load() < seen + 2) {
        if (!running_.load() || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void Board::run()
{
    // Named so that a measurement can tell the simulated instrument's threads from the system's.
    pthread_setname_np(pthread_self(), "sim board");
    while (!stopping_) {
        std::optional<std::string> line = peer_->readLine(kReadSliceMs);
        if (!line) {
            ++idleReads_;
            continue;
        }
        BoardAnswer reply = answer(*line);
        // The pace is waited out here, after answer() has released the state lock, so other
        // threads can use the state meanwhile.
        if (reply.paceMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.paceMs));
        }
        if (reply.line) {
            peer_->write(*reply.line);
        }
    }
}

BoardAnswer Board::answer(std::string_view received)
{
    std::string_view command = stripLineEnd(received);
    bool isPoll = command.substr(0, 3) == "AT:";
    // The polls arrive many times a second; only their count is kept.
    if (!isPoll) {
        state_.boardLog.add(std::string(received));
    }

    std::unique_lock<std::mutex> lock(state_.mutex);
    BoardAnswer reply;
    // Silence comes before any parsing: the command is logged unless it is a poll, but it changes
    // no board value and returns neither a line nor a pace.
    if (takeCount(state_.boardFaults.silentCount)) {
        return reply;
    }
    // A command is two letters and a colon. The size is tested first so that index 2 exists.
    if (command.size() < 3 || command[2] != ':') {
        reply.line = kUnknownCommand;
        return reply;
    }
    std::string_view code = command.substr(0, 2);
    std::string_view argument = command.substr(3);
    int value = 0;
    bool numeric = parseWholeInt(argument, value);

    if (code == "PM" || code == "TS") {
        if (!numeric) {
            // A bad argument is refused before the fault count is touched, so it does not use up
            // an injected handshake failure. A failed handshake leaves the stored value as it was.
            reply.line = kBadArgument;
        } else if (takeCount(state_.boardFaults.handshakeFailures)) {
            reply.line = kNotReady;
        } else {
            (code == "PM" ? state_.board.pmValue : state_.board.tsValue) = value;
            reply.line = kOk;
        }
    } else if (code == "FV") {
        // The version starts at the ninth character of the line.
        reply.line = "$FV:SMM," + state_.boardVersion + "\r\n";
    } else if (code == "AT") {
        ++state_.board.anglePolls;
        // Set before the fault test, so a malformed angle line takes as long as a good one.
        reply.paceMs = state_.board.angleMode == 2 ? state_.fastAngleMs : state_.normalAngleMs;
        if (takeCount(state_.boardFaults.malformedAngleLines)) {
            reply.line = "$AT:\r\n";
        } else {
            const Scene& scene = state_.scene;
            TiltReading tilt = state_.telescope.tilt(scene);
            // A failed compensator outranks the range: it reports 2 even while the tilt is within
            // range.
            int compensator = state_.boardFaults.compensatorFailure ? 2 : tilt.inRange ? 0 : 1;
            // Seventeen significant digits are enough to read back exactly the same double, so the
            // circle readings lose nothing in the text.
            reply.line = formatLine("$AT:%.17g,%.17g,%.9f,%.9f,%.9f,0,0,%d\r\n",
                                    encoderReading(state_.telescope.hzReading(scene)),
                                    encoderReading(state_.telescope.vRad()), bounded(tilt.longitudinalRad),
                                    bounded(tilt.transversalRad), bounded(scene.compensatorRangeRad), compensator);
        }
    } else if (code == "MD") {
        if (numeric && (value == 1 || value == 2)) {
            state_.board.angleMode = value;
            reply.line = kOk;
        } else {
            reply.line = kBadArgument;
        }
    } else if (code == "LP") {
        if (numeric && value >= 0 && value <= 4) {
            state_.board.plummetLevel = value;
            reply.line = kOk;
        } else {
            reply.line = kBadArgument;
        }
    } else if (code == "BM") {
        int percent = state_.scene.batteryPercent;
        reply.line = formatLine("$BM:%03d\r\n", percent);
        // The percentage has been copied and nothing below uses state_, so the platform calls run
        // without the state lock.
        lock.unlock();
        // The battery monitor drives the platform's power status, which the
        // services read when the "$BM:" notice arrives.
        platform::PowerStatus power;
        // The current status is read first so that only the percentage changes. This happens
        // before run() writes the reply, so whoever reacts to the notice finds the new value.
        platform::Power::getStatus(power);
        power.batteryLifePercent = static_cast<std::uint8_t>(percent);
        platform::Power::setStatus(power);
    } else if (code == "TT") {
        std::size_t comma = argument.find(',');
        int first = 0;
        int second = 0;
        // The comma test comes first, as without one the position is npos and cannot split the
        // argument. Both numbers are checked before either is stored, so a bad pair changes
        // nothing.
        if (comma != std::string_view::npos && parseWholeInt(argument.substr(0, comma), first)
            && parseWholeInt(argument.substr(comma + 1), second) && first >= 0 && first <= 255 && second >= 0
            && second <= 255) {
            state_.board.hostTemperatures[0] = first;
            state_.board.hostTemperatures[1] = second;
            reply.line = formatLine("$T1:%04d\r\n", state_.scene.boardTemperatureC);
        } else {
            reply.line = kBadArgument;
        }
    } else if (code == "RD") {
        // A block is named by exactly one character; an empty or longer argument is treated like
        // an unknown block.
        auto block = argument.size() == 1 ? state_.boardData.find(argument[0]) : state_.boardData.end();
        if (block == state_.boardData.end()) {
            reply.line = kBadArgument;
        } else {
            ChecksumFault fault = ChecksumFault::None;
            // Counted only once the block is found, so a refused request does not use up a
            // checksum fault.
            if (takeCount(state_.boardFaults.checksumFaultCount)) {
                fault = state_.boardFaults.checksumFault;
            }
            reply.line = checksumLine(block->second, fault);
        }
    } else {
        reply.line = kUnknownCommand;
    }
    return reply;
}

} // namespace sim
