#pragma once
// The parameters a remote partner may set while the instrument is in remote
// mode (status 250 not 0), by "PUT/" lines on the serial channel or by changing
// the pools. A table keeps the last known value of each parameter and whether
// it changed; as soon as a complete group of changed parameters is there, the
// remote status names the group and the root turns it into an action.
// Host thread only.
#include <cstdint>

// Results of the line and pool handlers.
constexpr short kRemoteEventFollows = 0;
constexpr short kRemoteAcceptedWaiting = 7;
constexpr short kRemoteRefused = 24;

// Remote status values beside the group statuses.
constexpr std::uint32_t kRemoteExchangeBegun = 12;
// A "PUT/" line that could not be read: the partner's data are in error.
constexpr std::uint32_t kRemoteInvalidLine = 13;
constexpr std::uint32_t kRemoteExchangeEnded = 14;

// Where a remotely settable parameter lives.
enum class RemotePoolT : std::uint8_t { System = 1, Temporary = 2 };

// Kinds of parameter values.
enum RemoteKindT : std::uint32_t {
    kRemoteText = 0,
    kRemoteAngle = 1,
    kRemoteDistance = 2,
    kRemotePlainValue = 4,
    kRemoteCoordinate = 5,
};

struct RemoteParameterT {
    static constexpr int kTextLength = 16;

    std::uint16_t id = 0;
    RemotePoolT pool = RemotePoolT::Temporary;
    std::uint32_t kind = kRemoteText;
    std::uint8_t unitConversion = 0;
    char text[kTextLength + 1] = {};
    double value = 0.0;
    std::uint8_t changed = 0;
};

// Mode 0 (the data-transfer interpreter) begins a remote exchange; the event
// source uses mode 1. 0 when a remote event follows, 7 when accepted and
// waiting for more, 24 when refused (a refused "PUT/" line leaves the remote
// status 13, invalid line); noReply tells the caller not to answer.
short handleSerialCommandLine(char* line, bool& noReply, int mode);
// For each pool message in remote mode; first is false only for status 250
// (the remote mode itself changed). 0 when a remote event is to be produced.
short handleRemotePoolMessage(std::uint32_t poolId, std::uint16_t entryId, bool first);
// The remote status: 12 begun, 14 ended, 0 nothing complete, or a group's status.
std::uint32_t getRemoteStatus();

// Fills the table from the parameter definitions and the pools.
void rebuildRemoteSettings();
// Rewrites the numeric text of a system or temporary entry without its leading zeros.
void stripLeadingZeros(std::uint16_t id, RemotePoolT pool);
// The table entry with the id, or null.
const RemoteParameterT* findRemoteParameter(std::uint16_t id);
// Forgets the table and the remote status, as at load.
void resetRemoteSettings();
