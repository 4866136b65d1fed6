#pragma once
// Output record stream over a buffer and capacity given by its creator. A
// write that does not fit is refused whole and puts the stream into its failed
// state, so a record never leaves a partial field behind. All numbers are
// written little-endian with no padding.
//
// A plain cursor over the buffer rather than a standard stream: every stored
// record is written through one, and setting up a standard stream cost more
// than writing the record's fields.
#include <cstddef>
#include <cstdint>

class DateTimeC;

class FSOStrStreamC {
public:
    FSOStrStreamC(char* buffer, std::size_t capacity);
    FSOStrStreamC(const FSOStrStreamC&) = delete;
    FSOStrStreamC& operator=(const FSOStrStreamC&) = delete;

    // Bytes written so far (never negative).
    std::size_t getWrittenCount() const { return used_; }
    bool isFailed() const { return failed_; }

    void putU8(std::uint8_t value);
    void putI8(std::int8_t value);
    void putBool(bool value);
    void putInt16(std::int16_t value);
    void putUint16(std::uint16_t value);
    void putInt32(std::int32_t value);
    void putUint32(std::uint32_t value);
    void putDouble(double value);
    void putDateTime(const DateTimeC& value);
    // The characters (at most 16) and one zero byte; null writes an empty text.
    void putText(const char* text);

private:
    void putRaw(const void* bytes, std::size_t count);

    char* buffer_;
    std::size_t capacity_;
    std::size_t used_ = 0;
    bool failed_ = false;
};
