#pragma once
// Input record stream over a byte range. Reading past the end puts the stream
// into its failed state; the value then read is 0 (or an empty text), so a
// short stored record can never leave uninitialised fields behind.
//
// A plain cursor over the bytes rather than a standard stream: a record is
// read for every row an export writes, and setting up a standard stream cost
// more than reading the record's fields.
#include <cstddef>
#include <cstdint>

class DateTimeC;

class FSIStrStreamC {
public:
    FSIStrStreamC(const void* bytes, std::size_t count);
    FSIStrStreamC(const FSIStrStreamC&) = delete;
    FSIStrStreamC& operator=(const FSIStrStreamC&) = delete;

    bool isFailed() const { return failed_; }
    std::size_t getReadCount() const { return static_cast<std::size_t>(next_ - begin_); }

    std::uint8_t getU8();
    std::int8_t getI8();
    bool getBool();
    std::int16_t getInt16();
    std::uint16_t getUint16();
    std::int32_t getInt32();
    std::uint32_t getUint32();
    double getDouble();
    void getDateTime(DateTimeC& value);
    // text(N): the field (N bytes) is cleared; characters are taken until a
    // zero byte or until N - 1 were taken; then one more byte is taken and
    // dropped. The field always ends terminated.
    void getText(char* field, std::size_t fieldSize);

private:
    bool getRaw(void* bytes, std::size_t count);

    const unsigned char* begin_;
    const unsigned char* next_;
    const unsigned char* end_;
    bool failed_ = false;
};
