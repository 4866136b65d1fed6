#pragma once
// The distance-meter pass-through of the remote requests (service and RPC
// forms alike): commands queued on the measurement channel of the remote
// channel that received them, answers read back from that channel's result
// record, and the angles reply.
#include <cstdint>
#include <string>

namespace remote {

constexpr std::size_t kEdmCommandBytes = 50;
// How long a request for the meter's answer waits for it.
constexpr std::uint32_t kEdmAnswerWaitMs = 15000;

// The return code of a pass-through request whose command is malformed: nothing was queued.
constexpr int kMalformedCommand = 1002;

// The quoted text with CR LF, queued in text mode (an answer ends at CR LF);
// false, with nothing queued, when the parameter holds no quoted text.
bool queueEdmText(const std::string& parameter, std::uint32_t measurementChannel);
// The quoted hex digits as at most 50 bytes, queued in byte mode (any bytes
// complete an answer); false, with nothing queued, when the quotes are
// missing, the digits are not pairs of hex digits or too many, or the command
// would be empty (it ends at its first zero byte).
bool queueEdmBytes(const std::string& parameter, std::uint32_t measurementChannel);
// Waits up to kEdmAnswerWaitMs for the channel's answer: the wait's code; the
// answer stays empty after a time-out (6) and after an abort (8).
short waitEdmAnswer(std::uint32_t measurementChannel, std::string& answer);
// The answer without its last two characters, each byte as lower-case hex of
// its signed value (eight digits for a byte of 128 or more).
std::string answerAsHex(const std::string& answer);
// "<code>,\"<text>\"": the text up to its first byte a peer cannot read, the
// whole reply cut before a first CR.
std::string quotedAnswerReply(const std::string& head, short code, const std::string& text);
// The angles reply after the protocol's head ("%R1P,0," or "%F1P,0,"); the
// code 1003 alone when an angle or a sensor value has no value.
std::string anglesReply(const char* head, const std::string& transaction);

} // namespace remote
