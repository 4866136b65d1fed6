#include "serialio/TransferProtocol.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "services/FSMgr/VsfPrintfOutputHelperC.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr int kReplyCodes = 5;
constexpr std::uint16_t kCommaRetries = 60;
constexpr std::uint16_t kEtxRetries = 10;
constexpr VsfPrintfOutputHelperC::OutputDeviceT kFileDevice = 2;
constexpr long kAcknowledgeWaitMs = 1000000;
constexpr std::uint8_t kSerialLinesOnly = 2;
constexpr std::size_t kReceivedLineBytes = 1024;
constexpr char kAcknowledge = 0x06;
constexpr char kEtx = 0x03;

// Codes of the transfer error and of writeTransferLine.
constexpr short kSendFailed = 8;
constexpr short kLatched = 23;
constexpr short kFileWriteFailed = 26;

// Reply texts by reply mode and code; each row is a 6-byte field.
constexpr char kPlainReplyTexts[kReplyCodes][6] = {"?", "@W127", "@E112", "@E100", "@E174"};
constexpr char kCommaAcknowledge[] = {kAcknowledge, ',', kChecksumPlaceholder, ',', 0};
constexpr char kCommaRefusal[] = {0x15, ',', kChecksumPlaceholder, ',', 0};
constexpr char kEtxAcknowledge[] = {kAcknowledge, kChecksumPlaceholder, kChecksumPlaceholder, kChecksumPlaceholder,
                                    kEtx, 0};
constexpr char kEtxRefusal[] = {0x15, kChecksumPlaceholder, kChecksumPlaceholder, kChecksumPlaceholder, kEtx, 0};

struct ProtocolStateT {
    int replyMode = kPlainReplies;
    int checksumMode = kNoChecksum;
    std::uint16_t retryStart = 0;
    std::uint16_t retriesLeft = 0;
    bool lineHandshake = false;
    short transferError = 0;
};

ProtocolStateT protocol;
char transferLine[kTransferLineBytes] = {};

void setRetries(std::uint16_t count)
{
    protocol.retryStart = count;
    protocol.retriesLeft = count;
}

// The running sum of the sum checksum: each character as a signed byte,
// modulo 64 with the sign of the dividend.
std::int16_t addToSum(std::int16_t sum, char c)
{
    return static_cast<std::int16_t>((sum + static_cast<signed char>(c)) % 64);
}

void applySumChecksum(char* line)
{
    std::int16_t sum = 0;
    for (char* at = line; *at != '\0'; ++at) {
        if (*at == kChecksumPlaceholder) {
            *at = static_cast<char>(sum + 32);
            sum = 0;
        } else {
            sum = addToSum(sum, *at);
        }
    }
}

void applyXorChecksum(char* line)
{
    std::int16_t value = 0;
    for (char* at = line; *at != '\0'; ++at) {
        if (*at != kChecksumPlaceholder) {
            value = static_cast<std::int16_t>(value ^ static_cast<signed char>(*at));
            continue;
        }
        char digits[4] = {};
        std::snprintf(digits, sizeof digits, "%03d", value & 0xFF);
        // The first digit takes the placeholder's place, the other two the next
        // characters while the line goes on; they enter the next checksum.
        *at = digits[0];
        value = 0;
        for (int n = 1; n < 3 && at[n] != '\0'; ++n) {
            at[n] = digits[n];
        }
    }
}

bool endsLine(char c) { return c == '\0' || c == '\n'; }

bool verifySumChecksum(const char* line)
{
    bool result = false;
    std::int16_t sum = 0;
    for (const char* at = line; *at != '\0'; ++at) {
        if (at[1] == ',' && endsLine(at[2])) {
            result = *at == static_cast<char>(sum + 32);
            sum = 0;
            at += at[2] == '\n' ? 2 : 1;
            continue;
        }
        sum = addToSum(sum, *at);
    }
    return result;
}

bool verifyXorChecksum(const char* line)
{
    bool result = false;
    std::int16_t value = 0;
    for (const char* at = line; *at != '\0'; ++at) {
        if (at[1] != '\0' && at[2] != '\0' && at[3] == kEtx && endsLine(at[4])) {
            const char digits[4] = {at[0], at[1], at[2], '\0'};
            // The sender writes the low byte of the XOR; so is it compared.
            result = std::atoi(digits) == (value & 0xFF);
            value = 0;
            at += at[4] == '\n' ? 4 : 3;
            continue;
        }
        value = static_cast<std::int16_t>(value ^ static_cast<signed char>(*at));
    }
    return result;
}

} // namespace

char* getTransferLine() { return transferLine; }

void resetTransferProtocol()
{
    protocol.replyMode = kPlainReplies;
    protocol.checksumMode = kNoChecksum;
    setRetries(0);
}

void selectCommaChecksumProtocol()
{
    protocol.replyMode = kCommaFrames;
    protocol.checksumMode = kSumChecksum;
    setRetries(kCommaRetries);
}

void selectEtxChecksumProtocol()
{
    protocol.replyMode = kEtxFrames;
    protocol.checksumMode = kXorChecksum;
    setRetries(kEtxRetries);
}

void setReplyMode(int mode)
{
    protocol.replyMode = mode;
    switch (mode) {
    case kPlainReplies: setRetries(0); break;
    case kCommaFrames: setRetries(kCommaRetries); break;
    case kEtxFrames: setRetries(kEtxRetries); break;
    default: break;
    }
}

void setChecksumMode(int mode) { protocol.checksumMode = mode; }
int getReplyMode() { return protocol.replyMode; }
int getChecksumMode() { return protocol.checksumMode; }

bool checkReplyLine(const char* line)
{
    if (line == nullptr) {
        return false;
    }
    if (protocol.replyMode != kCommaFrames && protocol.replyMode != kEtxFrames) {
        return line[0] == '?';
    }
    if (line[0] == kAcknowledge) {
        protocol.retriesLeft = protocol.retryStart;
        return true;
    }
    if (protocol.retriesLeft > 0) {
        --protocol.retriesLeft;
    }
    return false;
}

bool hasRetriesLeft() { return protocol.retriesLeft != 0; }
std::uint16_t getRetriesLeft() { return protocol.retriesLeft; }

void setTransferError(short code) { protocol.transferError = code; }
short getTransferError() { return protocol.transferError; }
void setLineHandshakeFlag(bool on) { protocol.lineHandshake = on; }
bool isLineHandshakeOn() { return protocol.lineHandshake; }

void applyLineChecksum(char* line)
{
    if (line == nullptr) {
        return;
    }
    switch (protocol.checksumMode) {
    case kSumChecksum: applySumChecksum(line); break;
    case kXorChecksum: applyXorChecksum(line); break;
    default: break;
    }
}

void copyWithLineChecksum(char* destination, std::size_t size, const char* source)
{
    if (destination == nullptr || size == 0) {
        return;
    }
    std::snprintf(destination, size, "%s", source != nullptr ? source : "");
    applyLineChecksum(destination);
}

bool verifyLineChecksum(const char* line)
{
    if (line == nullptr) {
        return false;
    }
    switch (protocol.checksumMode) {
    case kSumChecksum: return verifySumChecksum(line);
    case kXorChecksum: return verifyXorChecksum(line);
    default: return true;
    }
}

const char* buildTransferReply(int code, char* text, std::size_t size)
{
    if (code < 0 || code >= kReplyCodes || text == nullptr || size == 0) {
        return nullptr;
    }
    const char* frame = kPlainReplyTexts[code];
    if (protocol.replyMode == kCommaFrames) {
        frame = code == transfer_reply::kReady ? kCommaAcknowledge : kCommaRefusal;
    } else if (protocol.replyMode == kEtxFrames) {
        frame = code == transfer_reply::kReady ? kEtxAcknowledge : kEtxRefusal;
    }
    std::snprintf(text, size, "%s", frame);
    if (frame != kPlainReplyTexts[code]) {
        applyLineChecksum(text);
    }
    return text;
}

short sendTransferReply(int code)
{
    if (code < 0 || code >= kReplyCodes) {
        return 2;
    }
    if (protocol.replyMode != kCommaFrames && protocol.replyMode != kEtxFrames) {
        return teskSendRS232Message(kPlainReplyTexts[code]);
    }
    // A framed reply is built in the shared line, which then holds it.
    buildTransferReply(code, transferLine, sizeof transferLine);
    return teskSendRS232Message(transferLine);
}

short sendTransferLine()
{
    transferLine[kTransferLineBytes - 1] = '\0';
    applyLineChecksum(transferLine);
    return teskSendMessage(transferLine);
}

void flushOutputLine()
{
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    if (output == nullptr) {
        return;
    }
    transferLine[kTransferLineBytes - 1] = '\0';
    if (output->GetOutputDevice() == kFileDevice) {
        if (!output->IsFileOpen()) {
            output->OpenFile();
        }
        output->WriteToFile(transferLine, false);
        return;
    }
    applyLineChecksum(transferLine);
    teskSendRS232Message(transferLine);
}

short waitForSerialLine(long timeoutMs, bool& serialLine)
{
    std::uint8_t previousMask = 0;
    getEventSourceMask(previousMask);
    setEventSourceMask(kSerialLinesOnly);
    bool keys = false;
    bool serialCommand = false;
    bool poolChange = false;
    bool systemMessage = false;
    bool measurement = false;
    bool timer = false;
    serialLine = false;
    const short waited =
        teskWaitOnEvent(timeoutMs, keys, serialLine, serialCommand, poolChange, systemMessage, measurement, timer);
    setEventSourceMask(previousMask);
    return waited;
}

short writeTransferLine() { return writeTransferLineUpTo(kTransferLineChars); }

short writeTransferLineUpTo(std::size_t chars)
{
    if (protocol.transferError != 0) {
        return kLatched;
    }
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    if (output == nullptr) {
        return kLineNoOutput;
    }
    chars = std::min(chars, kTransferLineBytes - 1);
    // The line and its end, not the whole room: this runs for every line of an export.
    char line[kTransferLineBytes];
    transferLine[chars] = '\0';
    std::memcpy(line, transferLine, chars + 1);

    if (output->GetOutputDevice() == kFileDevice) {
        bool written = output->IsFileOpen() || output->OpenFile();
        if (written) {
            // The end marker closes the file instead of being written.
            written = VsfPrintfOutputHelperC::IsFileEnd(line) ? output->CloseFile() : output->WriteToFile(line, true);
        }
        if (!written) {
            protocol.transferError = kFileWriteFailed;
            return kLineNoOutput;
        }
        protocol.transferError = 0;
        return 0;
    }

    const short sent = teskSendRS232Message(line);
    if (!protocol.lineHandshake) {
        return sent;
    }
    if (sent != 0) {
        sendTransferReply(transfer_reply::kRefused);
        protocol.transferError = kSendFailed;
        return kSendFailed;
    }
    bool serialLine = false;
    const short waited = waitForSerialLine(kAcknowledgeWaitMs, serialLine);
    if (waited != 0) {
        protocol.transferError = waited;
    }
    if (serialLine) {
        char received[kReceivedLineBytes] = {};
        if (teskReceiveRS232Message(received, sizeof received) != 0 || std::strcmp(received, "?") != 0) {
            protocol.transferError = kLatched;
            sendTransferReply(transfer_reply::kRefused);
            return kLatched;
        }
    }
    return waited;
}
