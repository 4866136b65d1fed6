#pragma once
// The simulated distance meter. It answers the driver's command lines:
//   "GE", "ON", "C", "AT-0", "M-P:", "M-NP:", "PL:n", "CL:n", "S-ADD:n" -> "@OK"
//   "G-ADD"  -> "ADD+000000000" (the address offset, sign and nine digits)
//   "GSW"    -> "GSW:V2.15" (the firmware version)
//   "P", "QP" (reflector), "NP" (reflectorless) -> "D" and the slope distance
//            in tenths of a millimetre, nine digits, as a meter adjusted to
//            the standard prism reads it (Scene.h: reflectorConstantM)
//   "TP", "TNP" tracking -> "T", the distance in millimetres (nine digits) and
//            the signal (four digits), again every tracking interval
//   "SP", "SNP" signal -> "A" and the signal, 0 to 4095, four digits
//   "N49N"   continuous signal -> "N49." and the signal, every tracking interval
// anything else -> "?". Every answer ends in CR LF. A measurement answers the
// meter's errors as a meter does: "@E255" with nothing in the beam, "@E256" with
// two targets answering at once, "@E250" beyond its range, "@E275" for a return
// too faint for its receiver's noise, "@E257" for a saturated receiver; other
// errors are injected. Measurements answer after the configured delay; any new
// command cancels an answer still due and ends tracking and continuous output.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sim/InstrumentState.h"

namespace platform {
class SerialPeer;
}

namespace sim {

class DistanceMeter {
public:
    explicit DistanceMeter(InstrumentState& state);
    ~DistanceMeter();
    DistanceMeter(const DistanceMeter&) = delete;
    DistanceMeter& operator=(const DistanceMeter&) = delete;

    void start(std::shared_ptr<platform::SerialPeer> peer);
    void stop();

    // One received command line; returns what the meter sends at once.
    // Not thread-safe: the device thread (or a single test) calls it.
    std::vector<std::string> receive(std::string_view line);
    // What falls due at the current instrument tick.
    std::vector<std::string> due();

private:
    enum class Job { Single, Signal, Tracking, Continuous };
    struct Pending {
        Job job;
        bool reflectorless;
        std::uint32_t startTickMs;
    };
    struct Stream {
        Job job;
        bool reflectorless;
        std::uint32_t lastTickMs;
    };

    void run();
    std::string measurementLine(Job job, bool reflectorless); // with the state lock held

    InstrumentState& state_;
    std::shared_ptr<platform::SerialPeer> peer_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::optional<Pending> pending_;
    std::optional<Stream> stream_;
};

} // namespace sim
