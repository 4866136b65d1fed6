#pragma once
// Whole images on the raw flash disk "DSK1:" (written in 128-KB blocks and
// verified by read-back) and small blocks of the data flash "DFP1:".
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/FlashRecords.h"

namespace platform {
class Device;
}

class FlashDiskC {
public:
    static constexpr std::uint32_t kBlockBytes = 0x20000;
    static constexpr std::uint32_t kDataSectorBytes = 4096;
    // The pattern the flash driver takes as "image complete and valid".
    static constexpr std::uint32_t kImageValidPattern = platform::kDiskImageValidPattern;

    FlashDiskC(); // opens "DSK1:" and "DFP1:"
    ~FlashDiskC();
    FlashDiskC(const FlashDiskC&) = delete;
    FlashDiskC& operator=(const FlashDiskC&) = delete;

    // The image file that programFile writes and close deletes.
    void setWorkFile(const std::wstring& path);

    short eraseAll();
    short eraseRange(std::uint32_t start, std::uint32_t length);
    short writeFile();
    short verify(std::uint32_t sizeBytes);
    short setValidFlag();
    int isBadBlock(std::uint32_t block);
    // The data is cleared and read back into; a multiple of 4 bytes.
    short writeFirmwareBlock(void* data, std::uint32_t length, std::uint32_t offset);
    short verifyFirmware(std::uint32_t checksum, std::uint32_t imageSize);
    short eraseDataSector(std::uint32_t offset);
    // write: the buffer is erased-written, cleared and read back into.
    short dataAccess(bool write, std::uint32_t offset, std::uint32_t length, void* buffer);
    short verifyFile();
    // Plain reads and writes of the flash disk, without bad-block handling
    // (the loader saves and restores a region with them): 0 or 29959.
    short readDisk(std::uint32_t offset, std::uint32_t length, void* buffer);
    short writeDisk(std::uint32_t offset, std::uint32_t length, const void* buffer);
    void close();
    short programFile();

private:
    bool openSource();
    bool readBlock(std::uint32_t totalSize, std::uint32_t offset, std::uint32_t length, void* buffer);
    bool writeBlock(std::uint32_t totalSize, std::uint32_t offset, std::uint32_t length, const void* buffer);
    std::vector<std::uint8_t> m_buffer; // the 128-KB work buffer while programming
    std::FILE* m_source = nullptr;
    std::wstring m_workFile;
    std::uint32_t m_checksum = 0;
    std::shared_ptr<platform::Device> m_disk;
    std::shared_ptr<platform::Device> m_dataFlash;
    std::uint32_t m_skipCount = 0;
};
