#pragma once
// Input record stream over a byte range. Reading past the end puts the stream
// into its failed state; the value then read is 0 (or an empty text), so a
// short stored record can never leave uninitialised fields behind.
//
// A plain cursor over the bytes rather than a standard stream: a record is
// read for every row an export writes, and setting up a standard stream cost
// more than reading the record's fields.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

class DateTimeC;

class FSIStrStreamC {
public:
    FSIStrStreamC(const void* bytes, std::size_t count);
    FSIStrStreamC(const FSIStrStreamC&) = delete;
    FSIStrStreamC& operator=(const FSIStrStreamC&) = delete;

    bool isFailed() const { return failed_; }
    std::size_t getReadCount() const { return static_cast<std::size_t>(next_ - begin_); }

    std::uint8_t getU8() { return getLittleEndian<std::uint8_t>(); }
    std::int8_t getI8() { return static_cast<std::int8_t>(getU8()); }
    bool getBool() { return getU8() != 0; }
    std::int16_t getInt16() { return static_cast<std::int16_t>(getUint16()); }
    std::uint16_t getUint16() { return getLittleEndian<std::uint16_t>(); }
    std::int32_t getInt32() { return static_cast<std::int32_t>(getUint32()); }
    std::uint32_t getUint32() { return getLittleEndian<std::uint32_t>(); }
    double getDouble() { return std::bit_cast<double>(getLittleEndian<std::uint64_t>()); }
    void getDateTime(DateTimeC& value);
    // text(N): the field (N bytes) is cleared; characters are taken until a
    // zero byte or until N - 1 were taken; then one more byte is taken and
    // dropped. The field always ends terminated.
    void getText(char* field, std::size_t fieldSize);

private:
    // A record's text field, read a word at a time when the record holds all of it.
    void getShortText(char* field);
    // Inline, as every field of every record read comes through here.
    bool getRaw(void* bytes, std::size_t count)
    {
        if (!failed_ && static_cast<std::size_t>(end_ - next_) >= count) {
            std::memcpy(bytes, next_, count);
            next_ += count;
            return true;
        }
        return failShortRead(bytes, count);
    }
    // A read past the end, or after a failure: zeroes, and the stream failed.
    bool failShortRead(void* bytes, std::size_t count);
    template <class T>
    T getLittleEndian()
    {
        unsigned char bytes[sizeof(T)];
        getRaw(bytes, sizeof bytes);
        T value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, bytes, sizeof value);
        } else {
            for (std::size_t i = sizeof(T); i-- > 0;) {
                value = static_cast<T>((value << 8) | bytes[i]);
            }
        }
        return value;
    }

    const unsigned char* begin_;
    const unsigned char* next_;
    const unsigned char* end_;
    bool failed_ = false;
};
