#pragma once
// Stand-in for the serial data transfer until it is built: the line protocol
// state that start-up resets, the shared transfer line, and the replies and
// lines that the lock dialogs send on the remote channel.
#include <cstddef>
#include <cstdint>

struct TransferProtocolStateT {
    // 0 plain, 1 comma frames, 2 ETX frames.
    std::uint32_t replyMode = 0;
    // 0 none, 2 sum checksum, 3 XOR checksum (1 behaves as 0).
    std::uint32_t checksumMode = 0;
    std::uint32_t lineDelayMs = 0;
    std::uint32_t lineTimeoutMs = 0;
};

TransferProtocolStateT& getTransferProtocolState();
// Sets the reply mode, the checksum mode and the two line-timing values to 0.
void resetTransferProtocol();

// The shared line that a caller formats before sendTransferLine; zero-terminated.
constexpr std::size_t kTransferLineBytes = 4048;
char* getTransferLine();

// The character that stands where a checksum goes in a line or a reply frame.
constexpr char kChecksumPlaceholder = static_cast<char>(0xA7);
// Fills the placeholders of a zero-terminated line in place, by the checksum mode.
void applyLineChecksum(char* line, std::uint32_t checksumMode);

// Sends the reply of a code (0 ready for the next line, 1 to 4 refusals) in the
// current reply mode: plain "?", "@W127", "@E112", "@E100", "@E174", or an
// acknowledge (code 0) or refusal frame with its checksum. The send's result; 2 for another code.
short sendTransferReply(int code);
// Applies the current checksum mode to the shared line and sends it; the send's result.
short sendTransferLine();
