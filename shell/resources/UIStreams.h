#pragma once
// Small byte streams over memory through which layout and font resources are
// read and written. The input streams read memory they do not own.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

// Codecs beside the streams: big-endian reads into an out-parameter, and
// writes in either byte order.
void readBE16(const void* p, std::uint16_t& v);
void readBE32(const void* p, std::uint32_t& v);
void writeLE16(void* p, std::uint16_t v);
void writeLE32(void* p, std::uint32_t v);
void writeBE32(void* p, std::uint32_t v);

class UIStreamBufC {
public:
    UIStreamBufC(const void* start, std::size_t length);
    virtual ~UIStreamBufC() = default;
    virtual bool isValid() const;
    virtual int putBackFailed() { return -1; }

    int getByte();         // -1 at the end (and for a byte 0xFF, which reads as -1)
    int peekByte() const;  // -1 at the end
    std::size_t read(void* destination, std::size_t n);
    std::size_t getPosition() const;
    std::size_t remaining() const;
    int putBack(int byte);
    const std::uint8_t* current() const { return current_; }
    void skip(std::size_t n); // at most to the end

private:
    const std::uint8_t* start_;
    const std::uint8_t* end_;
    const std::uint8_t* current_;
};

class UIiStreamC {
public:
    UIiStreamC(const void* start, std::size_t length);
    virtual ~UIiStreamC() = default;
    virtual bool isValid() const { return buffer_.isValid(); }

    int getByte();
    int peekByte();
    bool readUInt16(std::uint16_t& v);
    bool readUInt32(std::uint32_t& v);
    int peekUInt16() const;
    int getState() const { return state_; }

    UIStreamBufC& buffer() { return buffer_; }
    const UIStreamBufC& buffer() const { return buffer_; }

private:
    UIStreamBufC buffer_;
    int state_ = -1;
};

class UIoStreamC : public std::ostringstream {
public:
    enum ByteOrder { kLeastSignificantFirst = 1, kMostSignificantFirst = 2 };
    UIoStreamC();
    void setByteOrder(int order) { byteOrder_ = order; }
    // Order 0 (as constructed) writes most significant first, the order of
    // every resource the system reads.
    bool writeUInt16(std::uint16_t v);
    bool writeUInt32(std::uint32_t v);
    bool writeByte(std::uint8_t v);

private:
    int byteOrder_ = 0;
};
