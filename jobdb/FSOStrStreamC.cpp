/*
 * Turns typed values into bytes, low byte first, and appends them to the caller's buffer. Every
 * put method ends in putRaw, the one place that checks space, advances the count and sets the
 * failed state. That state is never reset, so a caller can write a whole record and ask isFailed
 * once at the end.
 */
#include "jobdb/FSOStrStreamC.h"

#include <cstring>

#include "shell/display/DateTimeC.h"

namespace {
constexpr std::size_t kMaxTextLength = 16;
}

// A null buffer gets capacity 0, so the first write fails instead of copying to null.
FSOStrStreamC::FSOStrStreamC(char* buffer, std::size_t capacity)
    : buffer_(buffer), capacity_(buffer != nullptr ? capacity : 0)
{
}

void FSOStrStreamC::putRaw(const void* bytes, std::size_t count)
{
    if (failed_ || count == 0) {
        return; // nothing more after a failure, so later fields cannot shift
    }
    // used_ never exceeds capacity_, so the subtraction cannot wrap, whereas used_ + count could.
    if (count > capacity_ - used_) {
        failed_ = true; // refused whole: the stream keeps what it had
        return;
    }
    std::memcpy(buffer_ + used_, bytes, count);
    used_ += count;
}

void FSOStrStreamC::putU8(std::uint8_t value)
{
    putRaw(&value, 1);
}

void FSOStrStreamC::putI8(std::int8_t value)
{
    putU8(static_cast<std::uint8_t>(value));
}

void FSOStrStreamC::putBool(bool value)
{
    putU8(value ? 1 : 0);
}

void FSOStrStreamC::putUint16(std::uint16_t value)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF),
                                    static_cast<unsigned char>((value >> 8) & 0xFF)};
    putRaw(bytes, sizeof bytes);
}

void FSOStrStreamC::putInt16(std::int16_t value)
{
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE FF.
    putUint16(static_cast<std::uint16_t>(value));
}

void FSOStrStreamC::putUint32(std::uint32_t value)
{
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
    }
    putRaw(bytes, sizeof bytes);
}

void FSOStrStreamC::putInt32(std::int32_t value)
{
    putUint32(static_cast<std::uint32_t>(value));
}

void FSOStrStreamC::putDouble(double value)
{
    // Shifting the bit pattern as an integer makes the byte order independent of the host: 1.0 is
    // stored as six 00 bytes, then F0 3F.
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
    }
    putRaw(bytes, sizeof bytes);
}

void FSOStrStreamC::putDateTime(const DateTimeC& value)
{
    putUint32(value.getValue());
}

void FSOStrStreamC::putText(const char* text)
{
    // Reads at most 16 characters, so longer text is cut. "AB" takes 3 bytes, a 20-character text
    // 17, and null a single zero byte.
    const std::size_t length = text != nullptr ? strnlen(text, kMaxTextLength) : 0;
    char field[kMaxTextLength + 1] = {};
    if (length > 0) {
        std::memcpy(field, text, length);
    }
    putRaw(field, length + 1);
}
