#pragma once
// The headers of an upload file: one logical object that carries the
// headers of its physical objects (boot loaders, the operating system image,
// flash images) and their data. All numbers are little-endian; each header
// is protected by a CRC-16 (the ARC form: reflected 0x8005, initial 0).
#include <cstddef>
#include <cstdint>

#include "services/SystemUtility/FwVersionT.h"

namespace LDR {

constexpr std::uint16_t kLogicalObjectType = 383;
// A language upload file: a logical object of this type whose physical objects are language packages.
constexpr std::uint16_t kLanguageFileType = 375;
constexpr std::uint16_t kLanguageObjectType = 618;
// The data object, read and written nowhere.
constexpr std::uint16_t kDataObjectType = 712;
// Name and description texts hold at most 99 characters; longer ones are refused.
constexpr std::size_t kMaxTextChars = 99;
// A header record with empty name and text.
constexpr std::size_t kMinimalRecordBytes = 40;

struct CommonPhyHdrT {
    std::uint16_t recordLength;
    std::uint16_t objectType;
    std::uint16_t minorVersion;
    std::uint16_t majorVersion;
    std::uint8_t nameLength;
    char name[kMaxTextChars + 1];
    std::uint32_t dataLength;
    std::uint16_t dataCrc;
    std::uint32_t dataOffset;
    std::uint8_t attribute1;
    std::uint8_t attribute2;
    std::uint16_t headerCrc;
    std::uint32_t buildWord; // bits 0 to 11 build number, 16 to 18 special version
    std::uint8_t day;
    std::uint8_t month;
    std::uint16_t year;
    std::uint8_t textLength; // UTF-16 code units
    char16_t text[kMaxTextChars + 1];
    std::uint32_t attributeWord1;
    std::uint32_t attributeWord2;
};

struct LogObjHdrT {
    CommonPhyHdrT header;
    std::uint32_t attributeWord;
    std::uint16_t physicalCount;
};

// A forward-only reader over a block that never reads past its end.
class ByteCursor {
public:
    ByteCursor(const std::uint8_t* data, std::size_t length) : m_data(data), m_length(length) {}
    bool u8(std::uint8_t& value);
    bool u16(std::uint16_t& value);
    bool u32(std::uint32_t& value);
    bool bytes(void* out, std::size_t count);
    std::size_t position() const { return m_at; }

private:
    const std::uint8_t* m_data;
    std::size_t m_length;
    std::size_t m_at = 0;
};

std::uint16_t crc16(const std::uint8_t* data, std::size_t length, std::uint16_t crc = 0);

// Parses a header record from the start of a block of the given length: 0, or
// 2 when a field lies outside the block or a text is 100 characters or longer.
// parsedBytes tells where the record ended.
short parseHeaderRecord(const std::uint8_t* block, std::size_t length, CommonPhyHdrT& header, std::size_t& parsedBytes);
// The logical block: the record, the attribute word and the number of physical objects.
short parseLogicalBlock(const std::uint8_t* block, std::size_t length, LogObjHdrT& header);
// The CRC over the block's first recordLength bytes with the CRC field taken as zero.
bool headerCrcMatches(const std::uint8_t* block, std::size_t length, const CommonPhyHdrT& header);
// The version a header describes.
FwVersionT versionOf(const CommonPhyHdrT& header);

} // namespace LDR
