#pragma once
// A generator of upload files for the loader's tests, fuzz seeds and
// benchmarks: one logical object (type 383) carrying the headers of its
// physical objects, then their data one after the other. The CRC-16 is
// written here bit by bit, apart from the loader's table, so that a fault in
// either shows as a mismatch.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace uploadfile {

struct Object {
    std::uint16_t type = 0;
    std::uint16_t major = 1;
    std::uint16_t minor = 0;
    std::uint32_t buildWord = 0; // bits 0 to 11 build number, 16 to 18 special version
    std::string name;
    std::vector<std::uint8_t> data;
};

struct File {
    std::string bytes;
    std::size_t logicalLength = 0;          // the logical header block
    std::vector<std::size_t> headerAt;      // where each physical header block starts
    std::vector<std::size_t> dataAt;        // where each object's data starts
};

inline std::uint16_t crc16(const void* data, std::size_t length, std::uint16_t crc = 0)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001u) : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return crc;
}

inline void put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

inline void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

inline void set16(std::string& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline void set32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    set16(bytes, at, value & 0xFFFF);
    set16(bytes, at + 2, value >> 16);
}

inline std::uint16_t get16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

// Offsets inside a header record, after its name of nameLength bytes.
inline std::size_t nameLengthAt() { return 8; }
inline std::size_t dataLengthAt(std::size_t nameLength) { return 9 + nameLength; }
inline std::size_t dataCrcAt(std::size_t nameLength) { return 13 + nameLength; }
inline std::size_t dataOffsetAt(std::size_t nameLength) { return 15 + nameLength; }
inline std::size_t headerCrcAt(std::size_t nameLength) { return 21 + nameLength; }

// A header record; tail (the logical attribute word and count) is part of it.
inline std::string record(std::uint16_t type, const Object& object, std::uint32_t dataLength, std::uint16_t dataCrc,
                          std::uint32_t dataOffset, const std::string& tail = {})
{
    static const char16_t kText[] = u"test";
    std::string out;
    put16(out, 0); // length, set below
    put16(out, type);
    put16(out, object.minor);
    put16(out, object.major);
    out += static_cast<char>(object.name.size());
    out += object.name;
    put32(out, dataLength);
    put16(out, dataCrc);
    put32(out, dataOffset);
    out += '\x5A'; // attribute bytes, carried
    out += '\xA5';
    put16(out, 0); // header CRC, set by seal
    put32(out, object.buildWord);
    out += static_cast<char>(17); // day
    out += static_cast<char>(3);  // month
    put16(out, 2024);
    out += static_cast<char>(4);
    for (int i = 0; i < 4; ++i) {
        put16(out, kText[i]);
    }
    put32(out, 0x11111111);
    put32(out, 0x22222222);
    out += tail;
    set16(out, 0, static_cast<std::uint32_t>(out.size()));
    return out;
}

// Writes the header CRC of the record at offset: the CRC of its length bytes
// with the CRC field taken as zero.
inline void seal(std::string& bytes, std::size_t at)
{
    const std::size_t length = get16(bytes, at);
    const std::size_t nameLength = static_cast<std::uint8_t>(bytes[at + nameLengthAt()]);
    set16(bytes, at + headerCrcAt(nameLength), 0);
    set16(bytes, at + headerCrcAt(nameLength), crc16(bytes.data() + at, length));
}

inline File build(const std::vector<Object>& objects, std::uint16_t logicalType = 383)
{
    File file;
    const Object logical{logicalType, 2, 1, 0x00030007, "upload", {}};
    std::string tail;
    put32(tail, 0xCAFE0001);
    put16(tail, static_cast<std::uint32_t>(objects.size()));
    // Header sizes do not depend on the numbers in them, so the layout is known before the data.
    file.logicalLength = record(logicalType, logical, 0, 0, 0, tail).size();
    std::size_t at = file.logicalLength;
    for (const Object& object : objects) {
        file.headerAt.push_back(at);
        at += record(object.type, object, 0, 0, 0).size();
    }
    const std::size_t dataStart = at;
    std::string data;
    for (const Object& object : objects) {
        file.dataAt.push_back(at);
        data.append(reinterpret_cast<const char*>(object.data.data()), object.data.size());
        at += object.data.size();
    }
    file.bytes = record(logicalType, logical, static_cast<std::uint32_t>(data.size()), crc16(data.data(), data.size()),
                        static_cast<std::uint32_t>(dataStart), tail);
    seal(file.bytes, 0);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Object& object = objects[i];
        file.bytes += record(object.type, object, static_cast<std::uint32_t>(object.data.size()),
                             crc16(object.data.data(), object.data.size()), static_cast<std::uint32_t>(file.dataAt[i]));
        seal(file.bytes, file.headerAt[i]);
    }
    file.bytes += data;
    return file;
}

// Bytes that differ from block to block and from seed to seed.
inline std::vector<std::uint8_t> pattern(std::size_t length, std::uint32_t seed)
{
    std::vector<std::uint8_t> bytes(length);
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

} // namespace uploadfile
