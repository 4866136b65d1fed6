#pragma once
// The distance-meter pass-through of the remote requests (service and RPC
// forms alike): commands queued on measurement channel 1, answers read back
// from its result record, and the angles reply.
#include <cstdint>
#include <string>

namespace remote {

constexpr std::uint32_t kRemoteMeasureChannel = 1;
constexpr std::size_t kEdmCommandBytes = 50;

// The quoted text with CR LF, queued in text mode (an answer ends at CR LF).
void queueEdmText(const std::string& parameter);
// The quoted hex digits as at most 50 bytes, queued in byte mode (any bytes
// complete an answer); nothing is queued when the digits do not decode.
void queueEdmBytes(const std::string& parameter);
// Waits for channel 1's answer: the wait's code; the answer stays empty after a time-out (6).
short waitEdmAnswer(std::string& answer);
// The answer without its last two characters, each byte as lower-case hex of
// its signed value (eight digits for a byte of 128 or more).
std::string answerAsHex(const std::string& answer);
// "<code>,\"<text>\"": the text cut before a first CR of the whole reply.
std::string quotedAnswerReply(const std::string& head, short code, const std::string& text);
// The angles reply after the protocol's head ("%R1P,0," or "%F1P,0,").
std::string anglesReply(const char* head, const std::string& transaction);

} // namespace remote
