/*
 * Converts integers to and from bytes, and builds on that an input stream over a fixed block and
 * an output stream that grows. UIStreamBufC moves a position between the start and end of a block
 * it does not copy. UIiStreamC reads big-endian values through it and notes the outcome in state_.
 * UIoStreamC collects bytes and writes values in the order byteOrder_ selects.
 */
#include "shell/resources/UIStreams.h"

#include <cstring>

void readBE16(const void* p, std::uint16_t& v)
{
    const auto* b = static_cast<const std::uint8_t*>(p);
    v = static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

void readBE32(const void* p, std::uint32_t& v)
{
    const auto* b = static_cast<const std::uint8_t*>(p);
    // The bytes are widened before shifting, because 0x80 shifted by 24 does not fit a signed
    // 32-bit int.
    v = (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
}

void writeLE16(void* p, std::uint16_t v)
{
    auto* b = static_cast<std::uint8_t*>(p);
    b[0] = static_cast<std::uint8_t>(v);
    b[1] = static_cast<std::uint8_t>(v >> 8);
}

// Byte i takes the bits from 8 * i up: 0x11223344 is stored as 44 33 22 11.
void writeLE32(void* p, std::uint32_t v)
{
    auto* b = static_cast<std::uint8_t*>(p);
    for (int i = 0; i < 4; ++i) {
        b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

void writeBE32(void* p, std::uint32_t v)
{
    auto* b = static_cast<std::uint8_t*>(p);
    for (int i = 0; i < 4; ++i) {
        b[i] = static_cast<std::uint8_t>(v >> (8 * (3 - i)));
    }
}

// A null start gives a null end whatever the length, so isValid answers false and reads return
// nothing.
UIStreamBufC::UIStreamBufC(const void* start, std::size_t length)
    : start_(static_cast<const std::uint8_t*>(start)),
      end_(start ? static_cast<const std::uint8_t*>(start) + length : nullptr),
      current_(static_cast<const std::uint8_t*>(start))
{
}

bool UIStreamBufC::isValid() const
{
    return start_ != nullptr && end_ != nullptr && current_ != nullptr && start_ <= current_ && current_ <= end_;
}

// The byte is sign-extended: 0x80 gives -128, and 0xFF gives -1, the value that also marks the
// end. Asking remaining() beforehand tells those two apart.
int UIStreamBufC::getByte()
{
    if (!isValid() || current_ == end_) {
        return -1;
    }
    return static_cast<signed char>(*current_++);
}

int UIStreamBufC::peekByte() const
{
    if (!isValid() || current_ == end_) {
        return -1;
    }
    return static_cast<signed char>(*current_);
}

// With 3 bytes left, a request for 4 copies 3, moves to the end and returns 3.
std::size_t UIStreamBufC::read(void* destination, std::size_t n)
{
    if (!isValid() || destination == nullptr) {
        return 0;
    }
    const std::size_t count = n < remaining() ? n : remaining();
    std::memcpy(destination, current_, count);
    current_ += count;
    return count;
}

std::size_t UIStreamBufC::getPosition() const
{
    return isValid() ? static_cast<std::size_t>(current_ - start_) : 0;
}

std::size_t UIStreamBufC::remaining() const
{
    return isValid() ? static_cast<std::size_t>(end_ - current_) : 0;
}

// Steps back only when byte equals the one just before the position, in the sign-extended form
// getByte returns: 0xF0 is passed as -16, not 240.
int UIStreamBufC::putBack(int byte)
{
    if (!isValid() || current_ == start_ || static_cast<signed char>(current_[-1]) != byte) {
        return putBackFailed();
    }
    --current_;
    return byte;
}

// Stops at the end of the block; an invalid buffer has 0 remaining, so its position stays.
void UIStreamBufC::skip(std::size_t n)
{
    current_ += (n < remaining() ? n : remaining());
}

UIiStreamC::UIiStreamC(const void* start, std::size_t length) : buffer_(start, length) {}

int UIiStreamC::getByte()
{
    const int byte = buffer_.getByte();
    state_ = byte == -1 ? 0 : 1;
    return byte;
}

int UIiStreamC::peekByte()
{
    state_ = 0;
    return buffer_.peekByte();
}

// When one byte is left it is used up, state_ becomes 1, v keeps its value and the result is
// false.
bool UIiStreamC::readUInt16(std::uint16_t& v)
{
    // Layouts are read value by value: the whole value is taken at once, and only a stream that ends inside it copies.
    if (buffer_.remaining() >= 2) {
        readBE16(buffer_.current(), v);
        buffer_.skip(2);
        state_ = 2;
        return true;
    }
    std::uint8_t bytes[2] = {};
    const std::size_t got = buffer_.read(bytes, 2);
    state_ = static_cast<int>(got);
    if (got < 2) {
        return false;
    }
    readBE16(bytes, v);
    return true;
}

// With 3 bytes left, all 3 are used up, state_ is 3 and v keeps its value.
bool UIiStreamC::readUInt32(std::uint32_t& v)
{
    std::uint8_t bytes[4] = {};
    const std::size_t got = buffer_.read(bytes, 4);
    state_ = static_cast<int>(got);
    if (got < 4) {
        return false;
    }
    readBE32(bytes, v);
    return true;
}

// Looks ahead without moving or changing state_: 01 02 gives 258. A 0xFF in either byte gives -1,
// as a stream with fewer than two bytes does.
int UIiStreamC::peekUInt16() const
{
    if (buffer_.remaining() < 2) {
        return -1;
    }
    const std::uint8_t* p = buffer_.current();
    if (p[0] == 0xFF || p[1] == 0xFF) {
        return -1;
    }
    return (p[0] << 8) | p[1];
}

UIoStreamC::UIoStreamC() : std::ostringstream(std::ios::out | std::ios::binary) {}

bool UIoStreamC::writeByte(std::uint8_t v)
{
    put(static_cast<char>(v));
    return true;
}

// 0x1234 goes out as 34 12 with the least significant byte first, otherwise as 12 34.
bool UIoStreamC::writeUInt16(std::uint16_t v)
{
    char bytes[2];
    if (byteOrder_ == kLeastSignificantFirst) {
        writeLE16(bytes, v);
    } else {
        bytes[0] = static_cast<char>(v >> 8);
        bytes[1] = static_cast<char>(v);
    }
    write(bytes, 2);
    return true;
}

// The value 1 goes out as 01 00 00 00 or 00 00 00 01, depending on byteOrder_.
bool UIoStreamC::writeUInt32(std::uint32_t v)
{
    char bytes[4];
    if (byteOrder_ == kLeastSignificantFirst) {
        writeLE32(bytes, v);
    } else {
        writeBE32(bytes, v);
    }
    write(bytes, 4);
    return true;
}
