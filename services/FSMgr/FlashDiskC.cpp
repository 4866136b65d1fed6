#include "services/FSMgr/FlashDiskC.h"

#include <algorithm>
#include <cstring>

#include <zlib.h>

#include "platform/Debug.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/FlashRecords.h"
#include "services/SystemUtility/SystemUtilityC.h"

namespace {
constexpr const char* kCategory = "FlashDisk";

constexpr std::uint32_t kDiskErase = platform::kDiskEraseCode;
constexpr std::uint32_t kDiskWrite = platform::kDiskWriteCode;
constexpr std::uint32_t kDiskRead = platform::kDiskReadCode;
constexpr std::uint32_t kDiskFlag = platform::kDiskFlagCode;
constexpr std::uint32_t kDataRead = platform::kDataFlashReadCode;
constexpr std::uint32_t kDataWrite = platform::kDataFlashWriteCode;
constexpr std::uint32_t kDataErase = platform::kDataFlashEraseCode;

// Offsets at which the loader starts a new image.
constexpr std::uint32_t kImageStartA = 0x200000;
constexpr std::uint32_t kImageStartB = 0x80000;

using DiskBlockRecord = platform::DiskBlock;
using DiskRangeRecord = platform::DiskEraseRange;
using DiskFlagRecord = platform::DiskValidFlag;
using DataFlashRecord = platform::DataFlashBlock;

bool control(const std::shared_ptr<platform::Device>& device, std::uint32_t code, const void* in,
             std::size_t inLength, void* out = nullptr, std::size_t outLength = 0, std::size_t* returned = nullptr)
{
    if (!device) {
        return false;
    }
    std::size_t ignored = 0;
    return device->ioControl(code, in, inLength, out, outLength, returned != nullptr ? returned : &ignored);
}

std::uint32_t crcOf(const void* data, std::size_t length)
{
    std::uint32_t crc = 0;
    SystemUtilityC::crc32(data, length, crc);
    return crc;
}
} // namespace

FlashDiskC::FlashDiskC()
    : m_disk(platform::Devices::open(L"DSK1:")), m_dataFlash(platform::Devices::open(L"DFP1:"))
{
}

FlashDiskC::~FlashDiskC()
{
    if (m_source != nullptr) {
        std::fclose(m_source);
    }
}

void FlashDiskC::setWorkFile(const std::wstring& path) { m_workFile = path; }

short FlashDiskC::eraseAll()
{
    if (!control(m_disk, kDiskErase, nullptr, 0)) {
        platform::Debug::print(kCategory, "IOCTL_DISK_DEV_ERASE Failed!\r\n");
        return 29959;
    }
    return 0;
}

short FlashDiskC::eraseRange(std::uint32_t start, std::uint32_t length)
{
    const std::uint64_t rounded = (static_cast<std::uint64_t>(length) + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    if (rounded > 0xFFFFFFFFu) {
        return 33;
    }
    const DiskRangeRecord range{start, static_cast<std::uint32_t>(rounded)};
    if (!control(m_disk, kDiskErase, &range, sizeof range)) {
        platform::Debug::print(kCategory, "IOCTL_DISK_DEV_ERASE Failed!\r\n");
        return 33;
    }
    return 0;
}

bool FlashDiskC::openSource()
{
    if (m_source != nullptr) {
        return true;
    }
    const auto hostPath = platform::FileSystem::toHostPath(m_workFile);
    if (m_workFile.empty() || !hostPath) {
        return false;
    }
    m_source = std::fopen(hostPath->c_str(), "rb");
    return m_source != nullptr;
}

short FlashDiskC::writeFile()
{
    const auto size = platform::FileSystem::fileSize(m_workFile);
    if (!size || *size == 0 || !openSource()) {
        platform::Debug::print(kCategory, "Empty file!\r\n");
        return 29959;
    }
    if (*size > 0xFFFFFFFFu) {
        return 29959;
    }
    m_buffer.resize(kBlockBytes);
    std::rewind(m_source);
    for (std::uint64_t offset = 0; offset < *size; offset += kBlockBytes) {
        if (std::fread(m_buffer.data(), 1, kBlockBytes, m_source) != kBlockBytes) {
            platform::Debug::print(kCategory, "ReadFile Failed!\r\n");
            return 29959;
        }
        for (std::size_t at = 0; at < kBlockBytes; at += 4) {
            std::uint32_t word = 0;
            std::memcpy(&word, m_buffer.data() + at, 4);
            m_checksum ^= word;
        }
        if (!writeBlock(static_cast<std::uint32_t>(*size), static_cast<std::uint32_t>(offset), kBlockBytes,
                        m_buffer.data())) {
            return 29959;
        }
    }
    return 0;
}

// Reads length bytes of the flash disk at offset into buffer; false on a failed or short read.
bool FlashDiskC::readBlock(std::uint32_t totalSize, std::uint32_t offset, std::uint32_t length, void* buffer)
{
    DiskBlockRecord record{totalSize, offset, length, static_cast<std::uint8_t*>(buffer)};
    std::size_t returned = 0;
    return control(m_disk, kDiskRead, &record, sizeof record, &record, sizeof record, &returned) &&
           returned >= length;
}

bool FlashDiskC::writeBlock(std::uint32_t totalSize, std::uint32_t offset, std::uint32_t length, const void* buffer)
{
    DiskBlockRecord record{totalSize, offset, length, static_cast<std::uint8_t*>(const_cast<void*>(buffer))};
    std::size_t returned = 0;
    return control(m_disk, kDiskWrite, &record, sizeof record, nullptr, 0, &returned) && returned >= length;
}

short FlashDiskC::readDisk(std::uint32_t offset, std::uint32_t length, void* buffer)
{
    return buffer != nullptr && readBlock(0, offset, length, buffer) ? 0 : 29959;
}

short FlashDiskC::writeDisk(std::uint32_t offset, std::uint32_t length, const void* buffer)
{
    return buffer != nullptr && writeBlock(0, offset, length, buffer) ? 0 : 29959;
}

short FlashDiskC::verify(std::uint32_t sizeBytes)
{
    m_buffer.resize(kBlockBytes);
    const std::uint64_t blocks = (static_cast<std::uint64_t>(sizeBytes) + kBlockBytes - 1) / kBlockBytes;
    std::uint32_t stored = 0;
    uLong crc = ::crc32(0L, Z_NULL, 0);
    for (std::uint64_t block = 0; block < blocks; ++block) {
        if (!readBlock(sizeBytes, static_cast<std::uint32_t>(block * kBlockBytes), kBlockBytes, m_buffer.data())) {
            return 29958;
        }
        const std::uint8_t* data = m_buffer.data();
        std::size_t length = kBlockBytes;
        if (block == 0) {
            // The image's first word holds its checksum and is not part of it.
            std::memcpy(&stored, data, 4);
            data += 4;
            length -= 4;
        }
        crc = ::crc32(crc, data, static_cast<uInt>(length));
    }
    const auto computed = static_cast<std::uint32_t>(crc);
    return computed == m_checksum && m_checksum == stored ? 0 : 29955;
}

short FlashDiskC::setValidFlag()
{
    const DiskFlagRecord flag{kImageValidPattern, m_checksum};
    if (!control(m_disk, kDiskFlag, &flag, sizeof flag)) {
        platform::Debug::print(kCategory, "IOCTL_DISK_DEV_FLAG Failed!\r\n");
        return 29959;
    }
    return 0;
}

int FlashDiskC::isBadBlock(std::uint32_t block)
{
    std::uint32_t valid = 1;
    std::size_t returned = 0;
    if (!control(m_disk, kDiskFlag, &block, sizeof block, &valid, sizeof valid, &returned)) {
        platform::Debug::print(kCategory, "call IOCTL_DISK_IS_BLOCK_VALID faile!\r\n");
        return 0;
    }
    if (valid == 0) {
        platform::Debug::print(kCategory, "NandFlash Bad block:%d!\r\n", static_cast<int>(block));
        return 1;
    }
    return 0;
}

short FlashDiskC::writeFirmwareBlock(void* data, std::uint32_t length, std::uint32_t offset)
{
    if (data == nullptr || length == 0 || length % 4 != 0 || reinterpret_cast<std::uintptr_t>(data) % 4 != 0) {
        platform::Debug::print(kCategory, "WriteNewFwBlock Failed!\r\n");
        return 29959;
    }
    if (offset == kImageStartA || offset == kImageStartB) {
        m_skipCount = 0;
    }
    std::uint64_t address = static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(m_skipCount) * kBlockBytes;
    while (address <= 0xFFFFFFFFu && isBadBlock(static_cast<std::uint32_t>(address / kBlockBytes)) == 1) {
        address += kBlockBytes;
        ++m_skipCount;
    }
    if (address + length > 0x100000000ull) {
        return 29959;
    }
    const std::uint32_t crc = crcOf(data, length);
    if (!writeBlock(0, static_cast<std::uint32_t>(address), length, data)) {
        return 29959;
    }
    std::memset(data, 0, length);
    if (!readBlock(0, static_cast<std::uint32_t>(address), length, data)) {
        return 29959;
    }
    return crcOf(data, length) == crc ? 0 : 29959;
}

short FlashDiskC::verifyFirmware(std::uint32_t checksum, std::uint32_t imageSize)
{
    if (imageSize == 0 || imageSize % kBlockBytes != 0) {
        return 29959;
    }
    m_checksum = checksum;
    if (verify(imageSize) != 0) {
        platform::Debug::print(kCategory, "Checksum error in NandFlash\r\n");
        return 29955;
    }
    return setValidFlag();
}

short FlashDiskC::eraseDataSector(std::uint32_t offset)
{
    const DataFlashRecord erase{offset, kDataSectorBytes, nullptr};
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (control(m_dataFlash, kDataErase, &erase, sizeof erase)) {
            return 0;
        }
    }
    platform::Debug::print(kCategory, "Erase data flash failed!\r\n");
    return 36;
}

short FlashDiskC::dataAccess(bool write, std::uint32_t offset, std::uint32_t length, void* buffer)
{
    if (buffer == nullptr) {
        return 3;
    }
    DataFlashRecord record{offset, length, static_cast<std::uint8_t*>(buffer)};
    if (!write) {
        return control(m_dataFlash, kDataRead, &record, sizeof record, &record, sizeof record) ? 0 : 3;
    }
    const std::uint64_t rounded =
        std::max<std::uint64_t>(kDataSectorBytes, (static_cast<std::uint64_t>(length) + kDataSectorBytes - 1) /
                                                      kDataSectorBytes * kDataSectorBytes);
    if (rounded > 0xFFFFFFFFu) {
        return 3;
    }
    const DataFlashRecord erase{offset, static_cast<std::uint32_t>(rounded), nullptr};
    if (!control(m_dataFlash, kDataErase, &erase, sizeof erase)) {
        return 3;
    }
    const std::uint32_t crc = crcOf(buffer, length);
    if (!control(m_dataFlash, kDataWrite, &record, sizeof record)) {
        return 3;
    }
    std::memset(buffer, 0, length);
    if (!control(m_dataFlash, kDataRead, &record, sizeof record, &record, sizeof record)) {
        return 3;
    }
    return crcOf(buffer, length) == crc ? 0 : 29959;
}

short FlashDiskC::verifyFile()
{
    const auto size = platform::FileSystem::fileSize(m_workFile);
    if (!size || *size == 0 || *size > 0xFFFFFFFFu) {
        platform::Debug::print(kCategory, "Empty file!\r\n");
        return 29959;
    }
    return verify(static_cast<std::uint32_t>(*size));
}

void FlashDiskC::close()
{
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    if (m_source != nullptr) {
        std::fclose(m_source);
        m_source = nullptr;
    }
    if (!m_workFile.empty()) {
        platform::FileSystem::deleteFile(m_workFile);
    }
    m_checksum = 0;
}

short FlashDiskC::programFile()
{
    short result = 0;
    if (!openSource()) {
        result = 29959;
    }
    m_buffer.resize(kBlockBytes);
    if (result == 0 && !m_disk) {
        platform::Debug::print(kCategory, "Can't get disk handle\r\n");
        result = 29959;
    }
    if (result == 0) {
        result = writeFile();
    }
    if (result == 0) {
        result = verifyFile();
    }
    if (result == 0) {
        result = setValidFlag();
    }
    close();
    return result;
}
