#pragma once
// Everything the simulated board and distance meter share with the code that
// drives them: the scene, the telescope, the devices' settings, the faults to
// inject and the received commands. One lock guards all of it; the device
// threads take it once per command.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "sim/CommandLog.h"
#include "sim/Scene.h"
#include "sim/Telescope.h"

namespace sim {

// Ways to spoil the next "$RD:" answers, for the link's checksum checks.
enum class ChecksumFault {
    None,
    WrongChecksum,   // the exclusive-or field is off by one
    WrongLength,     // the length field is one short
    WrongFieldCount, // the checksum field is left out
};

struct BoardStatus {
    // Arguments of the handshake commands "PM:" and "TS:"; their meaning is the board's.
    int pmValue = -1;
    int tsValue = -1;
    int angleMode = 1;   // "MD:" 1 normal rate, 2 fast rate while the telescope turns
    int plummetLevel = 0; // "LP:" 0 off, 1 to 4 brightness
    int hostTemperatures[2] = {-1, -1}; // the last "TT:" pair, 0 to 255
    std::uint64_t anglePolls = 0;       // "AT:" polls answered
};

enum class MeterActivity { Idle, Measuring, Tracking, Continuous };

struct MeterStatus {
    bool powered = false;             // "ON" received
    MeterActivity activity = MeterActivity::Idle;
    int laserPointer = 0;             // "PL:" 0 off, 1 on
    bool pointerReflectorless = false; // "M-NP:" rather than "M-P:"
    int clValue = -1;                 // the last "CL:" argument
    int addressOffset = 0;            // reported by "G-ADD", set by "S-ADD:"
    std::uint64_t measurementsAnswered = 0; // first answers of measurements sent, errors included
};

struct BoardFaults {
    int silentCount = 0;        // commands left unanswered; -1 all of them
    int handshakeFailures = 0;  // "PM:"/"TS:" answers turned into "@E102"
    int malformedAngleLines = 0; // "AT:" answers sent without values
    ChecksumFault checksumFault = ChecksumFault::None;
    int checksumFaultCount = 0;
    bool compensatorFailure = false; // the compensator reports a failure
};

struct MeterFaults {
    int silentCount = 0; // commands left unanswered; -1 all of them
    int errorCode = 0;   // "@E%03d" for the next measurements
    int errorCount = 0;
};

struct InstrumentState {
    std::mutex mutex;
    Scene scene;
    Telescope telescope;
    BoardStatus board;
    MeterStatus meter;
    BoardFaults boardFaults;
    MeterFaults meterFaults;
    std::string boardVersion = "1.2.0.7";
    std::string meterVersion = "2.15";
    // Data blocks read by "RD:" with a one-character selector.
    std::map<char, std::string> boardData{{'0', "SMM-SIM-0001"}};
    std::uint32_t answerDelayMs = 0;       // before the first answer of a measurement (instrument time)
    std::uint32_t trackingIntervalMs = 200; // between tracking and continuous answers (instrument time)
    std::uint32_t normalAngleMs = 20;       // the board's answer time to "AT:" in normal rate (real time)
    std::uint32_t fastAngleMs = 5;          // ... and in fast rate
    // Not guarded by the mutex: the logs lock themselves.
    CommandLog boardLog;
    CommandLog meterLog;
};

// Taken one by one per matching command; -1 never runs out.
inline bool takeCount(int& count)
{
    if (count == 0) {
        return false;
    }
    if (count > 0) {
        --count;
    }
    return true;
}

} // namespace sim
