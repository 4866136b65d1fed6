#pragma once
// The simulated auxiliary board: angle encoders, compensator, laser plummet,
// battery and temperature monitor. It answers one line per command line, as
// the board link expects: "@OK" acknowledgements, "@Ennn" errors and "$XX:"
// data lines, each ending in CR LF.
//
// The angle line answering "AT:0" is
//   "$AT:hz,v,longitudinal,transversal,range,0,0,state\r\n"
// with the horizontal circle reading, the zenith angle, the two compensator
// tilts and the compensator range in radians, and the compensator state
// 0 within range, 1 out of range, 2 failed. Hz and V are the circle readings
// as the encoders read them (sim/Telescope.h), written with every digit of the
// reading: a leaning standing axis tilts them and the tilting axis' error turns
// them; correcting them by the reported tilts and the calibrated errors is the
// work of the instrument's side.
//
// Error codes of the board: "@E100" unknown command, "@E101" bad argument,
// "@E102" not ready (an injected handshake failure).
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "sim/InstrumentState.h"

namespace platform {
class SerialPeer;
}

namespace sim {

// The angle encoders resolve a turn into this many steps (0.00036 arc seconds
// each). A ten-thousandth and a hundred-thousandth of a gon and of a degree are
// whole numbers of steps, so that a display which truncates to its last digit
// shows a whole value as such, however the telescope was turned to it.
constexpr std::int64_t kEncoderStepsPerTurn = 3'600'000'000;

// The step an encoder reads for an angle: the nearest, 0 to kEncoderStepsPerTurn - 1.
std::int64_t encoderSteps(double rad);
// That step in radians, in [0, 2 pi).
double encoderReading(double rad);

struct BoardAnswer {
    std::optional<std::string> line; // none: the board stays silent
    std::uint32_t paceMs = 0;        // how long the board takes before it answers (real time)
};

class Board {
public:
    explicit Board(InstrumentState& state);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Serves the far end of the board's serial port in a thread of its own.
    void start(std::shared_ptr<platform::SerialPeer> peer);
    void stop();

    // The answer to one command line (with or without its line end). Takes the state lock.
    BoardAnswer answer(std::string_view command);

    // Waits (real time) until the board has answered every line sent to it before the call: its thread then
    // found nothing more to read. False when it did not within the time or does not run.
    bool waitUntilDrained(std::uint32_t timeoutMs) const;

private:
    void run();

    InstrumentState& state_;
    std::shared_ptr<platform::SerialPeer> peer_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    // The reads that ran out without a line: each one began after every line before it was answered.
    std::atomic<std::uint64_t> idleReads_{0};
    std::atomic<bool> running_{false};
};

} // namespace sim
