#pragma once
// The line protocol of the serial transfer. Every line the transfer sends (a
// reply, an info or data line, a line of an export file) is built in one shared
// line buffer and leaves through these operations: they add the checksum the
// selected protocol asks for, choose between the serial channel and the output
// file, wait for the peer's acknowledgement when line handshake is on, and
// latch the first error of a transfer.
#include <cstddef>
#include <cstdint>

// The shared line, its length, the cut of a plain line and the reply codes
// are those of the line sink the transfer hands to the writers below it.
#include "formats/LineSink.h"

char* getTransferLine();

// The character that stands where a checksum goes in a line or a reply frame.
constexpr char kChecksumPlaceholder = static_cast<char>(0xA7);
// A line of exactly this character ends a listing or a data stream.
constexpr char kEndOfTransfer = 0x1A;

// Reply modes and checksum modes.
constexpr int kPlainReplies = 0;
constexpr int kCommaFrames = 1;
constexpr int kEtxFrames = 2;
constexpr int kNoChecksum = 0;
constexpr int kSumChecksum = 2;
constexpr int kXorChecksum = 3;

// Plain replies without checksums; the state at every transfer command.
void resetTransferProtocol();
// Comma frames with the sum checksum, 60 retries.
void selectCommaChecksumProtocol();
// ETX frames with the XOR checksum, 10 retries.
void selectEtxChecksumProtocol();
// Reply modes 0, 1 and 2 also set the retries (0, 60, 10); the checksum stays.
void setReplyMode(int mode);
void setChecksumMode(int mode);
int getReplyMode();
int getChecksumMode();

// True when the peer acknowledged: "?" in plain mode, 0x06 in the framed
// modes (which reloads the retries); a refusal there uses up one retry.
bool checkReplyLine(const char* line);
bool hasRetriesLeft();
std::uint16_t getRetriesLeft();

// The first error of the running transfer, 0 when none; once set, every
// further line is refused with 23 until it is cleared.
void setTransferError(short code);
short getTransferError();
// While set, writeTransferLine waits for the peer's "?" after each serial line.
void setLineHandshakeFlag(bool on);
bool isLineHandshakeOn();

// Fills the placeholders of a zero-terminated line in place, by the checksum mode.
void applyLineChecksum(char* line);
void copyWithLineChecksum(char* destination, std::size_t size, const char* source);
// True when the received line's checksum is right; true without checksums.
bool verifyLineChecksum(const char* line);

// The reply of the code in the current reply mode (framed replies with their
// checksum) into the buffer; the text, or null for a code other than 0 to 4.
const char* buildTransferReply(int code, char* text, std::size_t size);
// Sends that reply; the send's result, 2 for another code.
short sendTransferReply(int code);
// Applies the checksum to the shared line and sends it; the send's result.
short sendTransferLine();
// The shared line to the output file (device 2, no line end) or, with its
// checksum, to the serial channel.
void flushOutputLine();
// Waits up to the time for an event of the serial lines alone (the other
// sources masked meanwhile); the wait's code, serialLine set when a line came.
short waitForSerialLine(long timeoutMs, bool& serialLine);
// One line of at most 127 characters to the output device: 0, 4 no output or
// the file write failed, 8 the send failed with handshake on, 23 an error is
// latched or the peer did not answer "?", or the wait's code (20 on time-out).
short writeTransferLine();
// The same for a line of up to the given number of characters (the Ulma lines).
short writeTransferLineUpTo(std::size_t chars);
