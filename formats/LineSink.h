#pragma once
// Where the writers' lines go and where the Ulma reader's serial lines come
// from: the serial transfer's line protocol, with its one shared line, its
// replies, its error latch and the job the transfer works on. The transfer
// stands above the formats, so it hands its sink in when the root is built
// (installTransferLineSink, serialio/TransferLineSink.h); until then lines go
// nowhere: they are composed in a line of the formats' own and every send
// answers that there is no output.
#include <cstddef>
#include <cstdint>

// The shared line that a caller composes before sending it; zero-terminated.
constexpr std::size_t kTransferLineBytes = 4048;
// A line that leaves through the plain line write is cut to this many characters.
constexpr std::size_t kTransferLineChars = 127;
// What a line write answers when there is no output device to write to.
constexpr short kLineNoOutput = 4;

// Reply codes of sendReply.
namespace transfer_reply {
constexpr int kReady = 0;      // "?", acknowledgement
constexpr int kRefused = 1;    // "@W127"
constexpr int kBadLine = 2;    // "@E112"
constexpr int kNotStarted = 3; // "@E100"
constexpr int kFailed = 4;     // "@E174"
} // namespace transfer_reply

struct LineSinkT {
    // The shared line, kTransferLineBytes long.
    char* (*line)();
    // The shared line with its checksum to the output device; the send's result.
    short (*sendLine)();
    // The shared line cut to the characters to the output device, waiting for
    // the peer's acknowledgement with line handshake on: 0, or the failure the
    // error latch also keeps.
    short (*writeLineUpTo)(std::size_t chars);
    short (*sendReply)(int code);
    // Waits up to the time for a serial line alone; serialLine tells whether one came.
    short (*waitForLine)(long timeoutMs, bool& serialLine);
    // The first error of the running transfer, 0 when none.
    short (*error)();
    void (*setError)(short code);
    void (*setLineHandshake)(bool on);
    // Plain replies without checksums, and comma frames with the sum checksum.
    void (*resetProtocol)();
    void (*selectCommaFrames)();
    // The job the transfer works on; false when there is none.
    bool (*currentJob)(char* name, std::size_t size);
    // The job's fixed-point count, kept where the transfer lists the job when it is the current one.
    void (*keepFixedPointCount)(const char* job, std::int32_t count);
};

// The sink stays the caller's; null takes it away again.
void setLineSink(const LineSinkT* sink);
// The sink handed in, or the one that sends nothing.
const LineSinkT& lineSink();
