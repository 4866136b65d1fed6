#include "services/LDR/ObjectHeaders.h"

#include <array>
#include <cstring>

namespace LDR {

namespace {

std::array<std::uint16_t, 256> makeTable()
{
    std::array<std::uint16_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001u) : static_cast<std::uint16_t>(crc >> 1);
        }
        table[i] = crc;
    }
    return table;
}

const std::array<std::uint16_t, 256> kCrcTable = makeTable();

// Where the header CRC field lies: after the name, the data length, the data
// CRC, the data offset and the two attribute bytes.
std::size_t headerCrcOffset(const CommonPhyHdrT& header) { return 21u + header.nameLength; }

} // namespace

bool ByteCursor::u8(std::uint8_t& value) { return bytes(&value, 1); }

bool ByteCursor::u16(std::uint16_t& value)
{
    std::uint8_t raw[2];
    if (!bytes(raw, 2)) {
        return false;
    }
    value = static_cast<std::uint16_t>(raw[0] | (raw[1] << 8));
    return true;
}

bool ByteCursor::u32(std::uint32_t& value)
{
    std::uint8_t raw[4];
    if (!bytes(raw, 4)) {
        return false;
    }
    value = static_cast<std::uint32_t>(raw[0]) | (static_cast<std::uint32_t>(raw[1]) << 8) |
            (static_cast<std::uint32_t>(raw[2]) << 16) | (static_cast<std::uint32_t>(raw[3]) << 24);
    return true;
}

bool ByteCursor::bytes(void* out, std::size_t count)
{
    if (count > m_length - m_at) {
        return false;
    }
    if (count > 0) {
        std::memcpy(out, m_data + m_at, count);
    }
    m_at += count;
    return true;
}

std::uint16_t crc16(const std::uint8_t* data, std::size_t length, std::uint16_t crc)
{
    for (std::size_t i = 0; i < length; ++i) {
        crc = static_cast<std::uint16_t>(kCrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8));
    }
    return crc;
}

short parseHeaderRecord(const std::uint8_t* block, std::size_t length, CommonPhyHdrT& header, std::size_t& parsedBytes)
{
    header = CommonPhyHdrT{};
    parsedBytes = 0;
    if (block == nullptr) {
        return 2;
    }
    ByteCursor cursor(block, length);
    if (!cursor.u16(header.recordLength) || !cursor.u16(header.objectType) || !cursor.u16(header.minorVersion) ||
        !cursor.u16(header.majorVersion) || !cursor.u8(header.nameLength)) {
        return 2;
    }
    if (header.nameLength > kMaxTextChars || !cursor.bytes(header.name, header.nameLength)) {
        return 2;
    }
    if (!cursor.u32(header.dataLength) || !cursor.u16(header.dataCrc) || !cursor.u32(header.dataOffset) ||
        !cursor.u8(header.attribute1) || !cursor.u8(header.attribute2) || !cursor.u16(header.headerCrc) ||
        !cursor.u32(header.buildWord) || !cursor.u8(header.day) || !cursor.u8(header.month) ||
        !cursor.u16(header.year) || !cursor.u8(header.textLength)) {
        return 2;
    }
    if (header.textLength > kMaxTextChars) {
        return 2;
    }
    for (std::size_t i = 0; i < header.textLength; ++i) {
        std::uint16_t unit = 0;
        if (!cursor.u16(unit)) {
            return 2;
        }
        header.text[i] = static_cast<char16_t>(unit);
    }
    if (!cursor.u32(header.attributeWord1) || !cursor.u32(header.attributeWord2)) {
        return 2;
    }
    // The record must lie inside its block, and its length field must cover it.
    if (header.recordLength > length || header.recordLength < cursor.position()) {
        return 2;
    }
    parsedBytes = cursor.position();
    return 0;
}

short parseLogicalBlock(const std::uint8_t* block, std::size_t length, LogObjHdrT& header)
{
    header = LogObjHdrT{};
    std::size_t parsed = 0;
    const short result = parseHeaderRecord(block, length, header.header, parsed);
    if (result != 0) {
        return result;
    }
    ByteCursor tail(block + parsed, header.header.recordLength - parsed);
    if (!tail.u32(header.attributeWord) || !tail.u16(header.physicalCount)) {
        return 2;
    }
    return 0;
}

bool headerCrcMatches(const std::uint8_t* block, std::size_t length, const CommonPhyHdrT& header)
{
    const std::size_t crcAt = headerCrcOffset(header);
    if (header.recordLength > length || crcAt + 2 > header.recordLength) {
        return false;
    }
    const std::uint8_t zero[2] = {0, 0};
    std::uint16_t crc = crc16(block, crcAt);
    crc = crc16(zero, 2, crc);
    crc = crc16(block + crcAt + 2, header.recordLength - crcAt - 2, crc);
    return crc == header.headerCrc;
}

FwVersionT versionOf(const CommonPhyHdrT& header)
{
    FwVersionT version{};
    version.words[0] = header.majorVersion;
    version.words[1] = header.minorVersion;
    version.words[2] = static_cast<std::uint16_t>((header.buildWord >> 16) & 0x7u);
    version.words[3] = static_cast<std::uint16_t>(header.buildWord & 0xFFFu);
    version.words[4] = header.day;
    version.words[5] = header.month;
    version.words[6] = header.year;
    return version;
}

} // namespace LDR
