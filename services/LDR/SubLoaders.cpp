#include "services/LDR/SubLoaders.h"

#include <algorithm>
#include <cstring>

#include "platform/Debug.h"
#include "platform/FileSystem.h"
#include "services/FSMgr/FSMgrC.h"
#include "services/FSMgr/FlashDiskC.h"
#include "services/SystemUtility/SystemUtilityC.h"

namespace LDR {

namespace {
constexpr const char* kCategory = "LDR";
constexpr std::uint32_t kDiskBlock = FlashDiskC::kBlockBytes;
constexpr std::uint32_t kSectorBlock = FlashDiskC::kDataSectorBytes;
constexpr std::uint32_t kDescriptorWord3 = 0x08000000;

// Writes the buffer in blocks; the writer gets a copy of each block, which it
// may clear and read back into. The first failing block ends with its code.
template <typename Writer>
short writeBlocks(const std::vector<std::uint8_t>& data, std::uint32_t dataLength, std::uint32_t blockBytes,
                  Writer write)
{
    const std::uint32_t blocks = (dataLength + blockBytes - 1) / blockBytes;
    std::vector<std::uint8_t> block(blockBytes);
    for (std::uint32_t index = 0; index < blocks; ++index) {
        const std::uint32_t length =
            index + 1 == blocks ? BaseLoaderC::lastBlockBytes(dataLength, blockBytes) : blockBytes;
        std::memcpy(block.data(), data.data() + static_cast<std::size_t>(index) * blockBytes, length);
        const short result = write(index, block.data(), length);
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

std::uint32_t crc32Of(const void* data, std::size_t length)
{
    std::uint32_t crc = 0;
    SystemUtilityC::crc32(data, length, crc);
    return crc;
}
} // namespace

std::uint32_t destinationBytes(std::uint16_t objectType)
{
    switch (objectType) {
    case 718: return kSecondBootBytes;
    case 719: return kFirstBootBytes;
    case 710: return kSystemImageBytes;
    case 715: return kFlashImageBytes;
    case kDataObjectType: return 0xFFFFFFFFu; // read only
    case 618: return kMaxLanguageFileBytes;
    default: return 0;
    }
}

short BootLoaderC::startLoader(const std::uint8_t* block, std::size_t length)
{
    short result = begin(block, length);
    if (result != 0) {
        return result;
    }
    const int record = m_kind == 1 ? 1 : 2;
    if (sameVersionInstalled(record)) {
        platform::Debug::print(kCategory, "Loader bootloader exited because same version is already loaded!");
        closeFile();
        return kSameVersion;
    }
    const std::uint32_t blockBytes = m_kind == 1 ? kDiskBlock : kSectorBlock;
    std::vector<std::uint8_t> data;
    if (!readData(data, blockBytes)) {
        closeFile();
        return kShortRead;
    }
    closeFile();
    // Until the version is recorded the old one no longer describes the flash.
    result = markWriting(record);
    if (result != 0) {
        return result;
    }
    FlashDiskC disk;
    if (m_kind == 1) {
        result = disk.eraseRange(kSecondBootOffset, m_header.dataLength);
        if (result == 0) {
            result = writeBlocks(data, m_header.dataLength, blockBytes,
                                 [&disk](std::uint32_t index, std::uint8_t* bytes, std::uint32_t size) {
                                     return disk.writeFirmwareBlock(bytes, size, kSecondBootOffset + kDiskBlock * index);
                                 });
        }
    } else {
        result = writeBlocks(data, m_header.dataLength, blockBytes,
                             [&disk](std::uint32_t index, std::uint8_t* bytes, std::uint32_t size) {
                                 return disk.dataAccess(true, kFirstBootOffset + kSectorBlock * index, size, bytes);
                             });
    }
    return result != 0 ? result : recordVersion(record);
}

short WinCeFwLoaderC::startLoader(const std::uint8_t* block, std::size_t length)
{
    short result = begin(block, length);
    if (result != 0) {
        return result;
    }
    if (sameVersionInstalled(0)) {
        platform::Debug::print(kCategory, "Loader WinCE FW Subloader exited because same version is already loaded!");
        closeFile();
        return kSameVersion;
    }
    // The whole image is read and checked before anything is erased.
    std::vector<std::uint8_t> data;
    const bool complete = readData(data, kDiskBlock);
    closeFile();
    if (!complete || crc16(data.data(), m_header.dataLength) != m_header.dataCrc) {
        return kShortRead;
    }
    FlashDiskC disk;
    // What the erase and the writes may touch is kept, so that a failure
    // leaves the old image as it was. Bad blocks push the image further on.
    std::uint32_t region = static_cast<std::uint32_t>(data.size());
    for (std::uint32_t at = kSystemImageOffset; at < kSystemImageOffset + region && at < 0x4000000; at += kDiskBlock) {
        if (disk.isBadBlock(at / kDiskBlock) == 1) {
            region += kDiskBlock;
        }
    }
    region = std::min<std::uint32_t>(region, kSystemImageBytes);
    std::vector<std::uint8_t> saved(region);
    if (disk.readDisk(kSystemImageOffset, region, saved.data()) != 0) {
        return 29959;
    }
    result = markWriting(0);
    if (result != 0) {
        return result;
    }
    result = disk.eraseRange(kSystemImageOffset, m_header.dataLength);
    if (result == 0) {
        result = writeBlocks(data, m_header.dataLength, kDiskBlock,
                             [&disk](std::uint32_t index, std::uint8_t* bytes, std::uint32_t size) {
                                 return disk.writeFirmwareBlock(bytes, size, kSystemImageOffset + kDiskBlock * index);
                             });
    }
    if (result != 0) {
        // Block by block, so that the bad blocks the old image was written around stay untouched.
        bool restored = disk.eraseRange(kSystemImageOffset, region) == 0;
        for (std::uint32_t at = 0; at < region; at += kDiskBlock) {
            const std::uint32_t length = std::min(kDiskBlock, region - at);
            if (disk.isBadBlock((kSystemImageOffset + at) / kDiskBlock) != 1) {
                restored = disk.writeDisk(kSystemImageOffset + at, length, saved.data() + at) == 0 && restored;
            }
        }
        platform::Debug::print(kCategory, restored ? "WinCE image not written (%d), old image restored\n"
                                                   : "WinCE image not written (%d), old image not restored\n",
                               result);
        // The old version describes the flash again only when the old image is back whole.
        if (restored) {
            SystemUtilityC::getInstance()->markFwImageWriting(0, false);
        }
        return result;
    }
    return recordVersion(0);
}

short FlashImageLoaderC::startLoader(const std::uint8_t* block, std::size_t length)
{
    short result = begin(block, length);
    if (result != 0) {
        return result;
    }
    std::vector<std::uint8_t> data;
    const bool complete = readData(data, kSectorBlock);
    closeFile();
    if (!complete) {
        return kShortRead;
    }
    result = markWriting(3);
    if (result != 0) {
        return result;
    }
    FlashDiskC disk;
    result = writeBlocks(data, m_header.dataLength, kSectorBlock,
                         [&disk](std::uint32_t index, std::uint8_t* bytes, std::uint32_t size) {
                             return disk.dataAccess(true, kFlashImageOffset + kSectorBlock * index, size, bytes);
                         });
    if (result != 0) {
        return result;
    }
    // The descriptor goes last, once every block of the image verified.
    std::vector<std::uint8_t> descriptor(kSectorBlock, 0);
    const std::uint32_t words[4] = {kDescriptorMagic, crc32Of(data.data(), m_header.dataLength), m_header.dataLength,
                                    kDescriptorWord3};
    for (int i = 0; i < 4; ++i) {
        for (int b = 0; b < 4; ++b) {
            descriptor[static_cast<std::size_t>(4 * i + b)] = static_cast<std::uint8_t>(words[i] >> (8 * b));
        }
    }
    const std::uint32_t check = crc32Of(descriptor.data(), kSectorBlock - 4);
    for (int b = 0; b < 4; ++b) {
        descriptor[kSectorBlock - 4 + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(check >> (8 * b));
    }
    result = disk.dataAccess(true, kFlashDescriptorOffset, kSectorBlock, descriptor.data());
    return result != 0 ? result : recordVersion(3);
}

short DataLoaderC::startLoader(const std::uint8_t* block, std::size_t length)
{
    const short result = begin(block, length);
    if (result != 0) {
        return result;
    }
    // What a data object is for is not settled: it is read and nothing is written.
    std::vector<std::uint8_t> data;
    const bool complete = readData(data, kSectorBlock);
    closeFile();
    return complete ? 0 : kShortRead;
}

} // namespace LDR

namespace LDR {

std::optional<std::wstring> languageFileName(const char* objectName, std::size_t length)
{
    if (length == 0 || length > kMaxLanguageNameChars) {
        return std::nullopt;
    }
    std::wstring name;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = objectName[i];
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || (c == ' ' && i > 0 && i + 1 < length);
        if (!plain) {
            return std::nullopt;
        }
        name.push_back(static_cast<wchar_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    return name + L".lay";
}

short LanguageLoaderC::startLoader(const std::uint8_t* block, std::size_t length)
{
    short result = begin(block, length);
    if (result != 0) {
        return result;
    }
    const std::optional<std::wstring> fileName = languageFileName(m_header.name, m_header.nameLength);
    if (!fileName) {
        closeFile();
        platform::Debug::print(kCategory, "Language object name not taken: %s\n", m_header.name);
        return kNameRefused;
    }
    std::vector<std::uint8_t> data;
    const bool complete = readData(data, 1);
    closeFile();
    if (!complete || crc16(data.data(), m_header.dataLength) != m_header.dataCrc) {
        return kShortRead;
    }
    // Written beside the old file and put in its place whole, so that a cut
    // upload leaves the old language as it was.
    const std::wstring path = platform::joinPath(FSMgrC::getInstance()->getLanguagePath(), *fileName);
    if (!platform::FileSystem::writeFile(path, std::string(data.begin(), data.begin() + m_header.dataLength))) {
        return kWriteFailed;
    }
    return 0;
}

} // namespace LDR
