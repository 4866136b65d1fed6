// Stand-in for the serial data transfer; see the header.
#include "serialio/TransferProtocol.h"

#include <cstdio>
#include <cstring>

#include "shell/TeskWrappers.h"

namespace {

constexpr int kReplyCodes = 5;
// Reply texts by reply mode and code; the placeholders get the checksum.
constexpr const char* kPlainReplies[kReplyCodes] = {"?", "@W127", "@E112", "@E100", "@E174"};
constexpr char kCommaAcknowledge[] = {0x06, ',', kChecksumPlaceholder, ',', 0};
constexpr char kCommaRefusal[] = {0x15, ',', kChecksumPlaceholder, ',', 0};
constexpr char kEtxAcknowledge[] = {0x06, kChecksumPlaceholder, kChecksumPlaceholder, kChecksumPlaceholder, 0x03, 0};
constexpr char kEtxRefusal[] = {0x15, kChecksumPlaceholder, kChecksumPlaceholder, kChecksumPlaceholder, 0x03, 0};

char transferLine[kTransferLineBytes] = {};

void applySumChecksum(char* line)
{
    std::int16_t sum = 0;
    for (char* at = line; *at != 0; ++at) {
        if (*at == kChecksumPlaceholder) {
            *at = static_cast<char>(sum + 32);
            sum = 0;
        } else {
            // Taken modulo 64 with the sign of the dividend.
            sum = static_cast<std::int16_t>((sum + static_cast<signed char>(*at)) % 64);
        }
    }
}

void applyXorChecksum(char* line)
{
    std::int16_t value = 0;
    for (char* at = line; *at != 0; ++at) {
        if (*at != kChecksumPlaceholder) {
            value = static_cast<std::int16_t>(value ^ static_cast<signed char>(*at));
            continue;
        }
        char digits[4] = {};
        std::snprintf(digits, sizeof digits, "%03d", value & 0xFF);
        // The first digit takes the placeholder's place, the other two the next
        // characters while the line goes on; they enter the next checksum.
        *at = digits[0];
        for (int n = 1; n < 3 && at[n] != 0; ++n) {
            at[n] = digits[n];
        }
        value = 0;
    }
}

} // namespace

TransferProtocolStateT& getTransferProtocolState()
{
    static TransferProtocolStateT state;
    return state;
}

void resetTransferProtocol() { getTransferProtocolState() = TransferProtocolStateT{}; }

char* getTransferLine() { return transferLine; }

void applyLineChecksum(char* line, std::uint32_t checksumMode)
{
    if (line == nullptr) {
        return;
    }
    switch (checksumMode) {
    case 2: applySumChecksum(line); break;
    case 3: applyXorChecksum(line); break;
    default: break;
    }
}

short sendTransferReply(int code)
{
    if (code < 0 || code >= kReplyCodes) {
        return 2;
    }
    const TransferProtocolStateT& state = getTransferProtocolState();
    if (state.replyMode != 1 && state.replyMode != 2) {
        return teskSendRS232Message(kPlainReplies[code]);
    }
    const char* frame = nullptr;
    if (state.replyMode == 1) {
        frame = code == 0 ? kCommaAcknowledge : kCommaRefusal;
    } else {
        frame = code == 0 ? kEtxAcknowledge : kEtxRefusal;
    }
    std::snprintf(transferLine, sizeof transferLine, "%s", frame);
    applyLineChecksum(transferLine, state.checksumMode);
    return teskSendRS232Message(transferLine);
}

short sendTransferLine()
{
    transferLine[kTransferLineBytes - 1] = 0;
    applyLineChecksum(transferLine, getTransferProtocolState().checksumMode);
    return teskSendMessage(transferLine);
}
