#pragma once
// Records passed with the flash control codes of "DSK1:" and "DFP1:". They
// carry a buffer pointer, so code passes sizeof of the struct, not a fixed size.
#include <cstdint>

namespace platform {

// "DSK1:" (flash disk), erased bytes read 0xFF.
constexpr std::uint32_t kDiskEraseCode = 0x72000;       // no input: whole device; else DiskEraseRange
constexpr std::uint32_t kDiskWriteCode = 0x72004;       // input DiskBlock
constexpr std::uint32_t kDiskReadCode = 0x72008;        // DiskBlock as output (or input) record
constexpr std::uint32_t kDiskFlagCode = 0x7200C;        // DiskValidFlag in; or block index in, valid u32 out
constexpr std::uint32_t kDiskBlockBytes = 0x20000;      // one erase block
constexpr std::uint32_t kDiskImageValidPattern = 0x56414C49; // the driver's "image valid" mark

// "DFP1:" (data flash).
constexpr std::uint32_t kDataFlashReadCode = 0x222000;  // DataFlashBlock as output (or input) record
constexpr std::uint32_t kDataFlashWriteCode = 0x222004; // input DataFlashBlock
constexpr std::uint32_t kDataFlashEraseCode = 0x222008; // input DataFlashBlock, buffer unused
constexpr std::uint32_t kDataFlashSectorBytes = 4096;

struct DiskEraseRange {
    std::uint32_t start;
    std::uint32_t length;
};

struct DiskBlock {
    std::uint32_t totalSize; // size of the whole image being written, or 0
    std::uint32_t offset;
    std::uint32_t length;
    std::uint8_t* buffer;
};

struct DiskValidFlag {
    std::uint32_t pattern; // kDiskImageValidPattern
    std::uint32_t checksum;
};

struct DataFlashBlock {
    std::uint32_t offset;
    std::uint32_t length;
    std::uint8_t* buffer; // reserved (null) for the erase
};

} // namespace platform
