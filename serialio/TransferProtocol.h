#pragma once
// Stand-in for the serial data transfer until it is built: the line protocol state that start-up resets.
#include <cstdint>

struct TransferProtocolStateT {
    std::uint32_t replyMode = 0;
    std::uint32_t checksumMode = 0;
    std::uint32_t lineDelayMs = 0;
    std::uint32_t lineTimeoutMs = 0;
};

TransferProtocolStateT& getTransferProtocolState();
// Sets the reply mode, the checksum mode and the two line-timing values to 0.
void resetTransferProtocol();
