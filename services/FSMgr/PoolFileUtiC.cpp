#include "services/FSMgr/PoolFileUtiC.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/Debug.h"
#include "platform/FileSystem.h"
#include "platform/Strings.h"
#include "services/FSMgr/FSMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"

namespace {
constexpr const char* kCategory = "PoolFileUti";
constexpr const char* kSourceName = ".\\FSMgr\\PoolFileUti";
// Hidden and normal, as the user copies are left after a repair.
constexpr std::uint32_t kUserCopyAttributes = platform::kAttributeHidden | platform::kAttributeNormal;

std::uint32_t readU32(const std::uint8_t* bytes)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void writeU32(std::uint8_t* bytes, std::uint32_t value) { std::memcpy(bytes, &value, sizeof value); }

std::uint32_t crcOf(const std::uint8_t* data, std::size_t length)
{
    std::uint32_t crc = 0;
    SystemUtilityC::crc32(data, length, crc);
    return crc;
}

bool exists(const std::wstring& name) { return platform::FileSystem::exists(name); }
} // namespace

PoolFileUtiC::PoolFileUtiC(const wchar_t* userCopy1, const wchar_t* userCopy2, const wchar_t* defaultFile)
    : m_userCopy{userCopy1 ? userCopy1 : L"", userCopy2 ? userCopy2 : L""}, m_default(defaultFile ? defaultFile : L"")
{
}

PoolFileUtiC::~PoolFileUtiC() { close(); }

void PoolFileUtiC::close()
{
    m_open[0] = false;
    m_open[1] = false;
}

bool PoolFileUtiC::validGeometry(const void* buffer, std::size_t size, std::size_t tail)
{
    return buffer != nullptr && tail >= 8 && size >= tail;
}

bool PoolFileUtiC::buffer2File(std::uint32_t index, std::uint8_t* buffer, std::size_t size, std::size_t tail)
{
    const std::wstring& name = m_userCopy[index];
    // A copy deleted behind our back counts as a lost handle: it is never created anew here.
    if (!m_open[index] || !exists(name)) {
        m_open[index] = false;
        platform::Debug::print(kCategory, "In PoolFileUtiC::Buffer2File, INVALID_HANDLE_VALUE!\n");
        return false;
    }
    const std::size_t trailer = size - tail;
    writeU32(buffer + trailer, crcOf(buffer, trailer));
    m_sequence = static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_sequence) + 1) % kSequenceModulus);
    writeU32(buffer + trailer + 4, m_sequence);
    const std::string image(reinterpret_cast<const char*>(buffer), size);
    if (!platform::FileSystem::writeFile(name, image)) {
        FSMgrC::getInstance()->traceLastError("In PoolFileUtiC::Buffer2File,::WriteFile,");
        return false;
    }
    return true;
}

int PoolFileUtiC::exportImage(const std::wstring& name, const void* buffer, std::size_t size, std::size_t tail)
{
    if (!validGeometry(buffer, size, tail)) {
        return 0;
    }
    std::string image(static_cast<const char*>(buffer), size);
    auto* bytes = reinterpret_cast<std::uint8_t*>(image.data());
    const std::size_t trailer = size - tail;
    writeU32(bytes + trailer, crcOf(bytes, trailer));
    writeU32(bytes + trailer + 4, 1);
    return platform::FileSystem::writeFile(name, image) ? 1 : 0;
}

std::optional<std::string> PoolFileUtiC::readExported(const std::wstring& name, std::size_t size, std::size_t tail)
{
    if (size < tail || tail < 8) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> fileBytes = platform::FileSystem::fileSize(name);
    if (!fileBytes || *fileBytes != size) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = platform::FileSystem::readFile(name);
    if (!bytes || bytes->size() != size) {
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    if (readU32(data + size - tail) != crcOf(data, size - tail)) {
        platform::Debug::print(kCategory, "exported file: %s checksum error!\n", platform::wideToAnsi(name).c_str());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> PoolFileUtiC::readWhole(const std::wstring& name)
{
    std::optional<std::string> bytes = platform::FileSystem::readFile(name);
    if (!bytes) {
        FSMgrC::getInstance()->traceLastError("In PoolFileUtiC::File2Buffer,::ReadFile,");
    }
    return bytes;
}

bool PoolFileUtiC::file2Buffer(const std::wstring& name, const std::optional<std::string>& bytes,
                               std::uint8_t* buffer, std::size_t size, std::size_t tail)
{
    std::memset(buffer, 0, size);
    if (!bytes) {
        return false;
    }
    if (bytes->size() < size) {
        FSMgrC::getInstance()->traceLastError("In PoolFileUtiC::File2Buffer,::ReadFile,");
        return false;
    }
    const std::size_t trailer = size - tail;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    if (readU32(data + trailer) != crcOf(data, trailer)) {
        platform::Debug::print(kCategory, "load user file: %s checksum error!\n", platform::wideToAnsi(name).c_str());
        return false;
    }
    std::memcpy(buffer, data, size);
    m_sequence = readU32(buffer + trailer + 4);
    return true;
}

bool PoolFileUtiC::loadDefault(std::uint8_t* buffer, std::size_t size, std::size_t tail)
{
    const std::optional<std::string> image = readWhole(m_default);
    const bool loaded = file2Buffer(m_default, image, buffer, size, tail);
    platform::FileSystem::deleteFile(m_userCopy[0]);
    platform::FileSystem::deleteFile(m_userCopy[1]);
    if (!loaded) {
        platform::Debug::print(kCategory, "PoolFileUtiC::loadDefault,fatal error: cannot load default file!\n");
        return false;
    }
    // The default file as read is what both copies become.
    bool copied = true;
    for (const std::wstring& name : m_userCopy) {
        if (!platform::FileSystem::writeFile(name, *image)) {
            FSMgrC::getInstance()->traceLastError("PoolFileUtiC::loadDefault,CopyFile,");
            copied = false;
            continue;
        }
        platform::FileSystem::setAttributes(name, kUserCopyAttributes);
    }
    return copied;
}

int PoolFileUtiC::load(void* buffer, std::size_t size, std::size_t tail)
{
    if (!validGeometry(buffer, size, tail)) {
        return 0;
    }
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    close();
    const bool has1 = exists(m_userCopy[0]);
    const bool has2 = exists(m_userCopy[1]);
    bool loaded = false;
    if (has1 && has2) {
        // Each copy is read once: the sequence numbers behind their checksums tell the newer.
        const std::optional<std::string> copies[2] = {readWhole(m_userCopy[0]), readWhole(m_userCopy[1])};
        auto sequenceOf = [&](const std::optional<std::string>& copy) -> std::uint32_t {
            return copy && copy->size() >= size
                       ? readU32(reinterpret_cast<const std::uint8_t*>(copy->data()) + size - tail + 4)
                       : 0;
        };
        const int first = sequenceOf(copies[1]) > sequenceOf(copies[0]) ? 1 : 0;
        const int second = 1 - first;
        m_currentIndex = static_cast<std::uint32_t>(first);
        if (file2Buffer(m_userCopy[first], copies[first], bytes, size, tail)) {
            loaded = true;
        } else if (file2Buffer(m_userCopy[second], copies[second], bytes, size, tail)) {
            // The next save goes to the damaged copy, never over the only good one.
            m_currentIndex = static_cast<std::uint32_t>(second);
            loaded = true;
        } else {
            loaded = loadDefault(bytes, size, tail);
        }
    } else if (!has1 && !has2) {
        loaded = loadDefault(bytes, size, tail);
        m_currentIndex = 0;
    } else {
        const int present = has1 ? 0 : 1;
        const int missing = 1 - present;
        const std::optional<std::string> copy = readWhole(m_userCopy[present]);
        if (file2Buffer(m_userCopy[present], copy, bytes, size, tail)) {
            // The good copy as read becomes the missing one.
            platform::FileSystem::deleteFile(m_userCopy[missing]);
            loaded = platform::FileSystem::writeFile(m_userCopy[missing], *copy);
            if (!loaded) {
                FSMgrC::getInstance()->traceLastError("PoolFileUtiC::load,CopyFile,");
            }
        } else {
            loaded = loadDefault(bytes, size, tail);
        }
        m_currentIndex = static_cast<std::uint32_t>(present);
    }
    if (!loaded) {
        return 0;
    }
    m_open[0] = exists(m_userCopy[0]);
    m_open[1] = exists(m_userCopy[1]);
    return 1;
}

int PoolFileUtiC::save(void* buffer, std::size_t size, std::size_t tail)
{
    if (!validGeometry(buffer, size, tail)) {
        return 0;
    }
    m_currentIndex = (m_currentIndex + 1) % 2;
    return buffer2File(m_currentIndex, static_cast<std::uint8_t*>(buffer), size, tail) ? 1 : 0;
}

int PoolFileUtiC::closeAndDelete()
{
    close();
    if (!platform::FileSystem::deleteFile(m_userCopy[0])) {
        return 0;
    }
    return platform::FileSystem::deleteFile(m_userCopy[1]) ? 1 : 0;
}

int PoolFileUtiC::recreate(void* buffer, std::size_t size, std::size_t tail)
{
    closeAndDelete();
    if (!validGeometry(buffer, size, tail)) {
        return 0;
    }
    bool written = false;
    for (std::uint32_t index = 0; index < 2; ++index) {
        // An empty file stands for the created handle; the image replaces it at once.
        if (!platform::FileSystem::writeFile(m_userCopy[index], std::string())) {
            FSMgrC::getInstance()->traceLastError("PoolFileUtiC::recreate,CreateFile,");
            written = false;
            continue;
        }
        platform::FileSystem::setAttributes(m_userCopy[index], platform::kAttributeHidden);
        m_open[index] = true;
        written = buffer2File(index, static_cast<std::uint8_t*>(buffer), size, tail);
    }
    return written ? 1 : 0;
}

bool PoolFileUtiC::writeFactoryBlock(const void* buffer, std::size_t size, int line, const char* format)
{
    std::vector<std::uint8_t> block(kFactoryBlockBytes, 0);
    std::memcpy(block.data(), buffer, size);
    writeU32(block.data() + kFactoryCrcAt, crcOf(block.data(), size));
    if (!SystemUtilityC::getInstance()->writeDataFlash(block.data(), block.size(), kFactoryBlockOffset)) {
        platform::Debug::print(kCategory, format, kSourceName, line,
                               static_cast<int>(platform::FileSystem::lastError()));
        return false;
    }
    return true;
}

int PoolFileUtiC::loadFactory(void* buffer, std::size_t size, std::size_t tail)
{
    if (!validGeometry(buffer, size, tail) || size > kFactoryCrcAt) {
        return 0;
    }
    std::vector<std::uint8_t> block(kFactoryBlockBytes, 0);
    // An unreadable data flash falls back to the factory files like a damaged block:
    // an all-zero record would silently wipe the instrument constants.
    if (SystemUtilityC::getInstance()->readDataFlash(block.data(), block.size(), kFactoryBlockOffset) &&
        readU32(block.data() + kFactoryCrcAt) == crcOf(block.data(), size)) {
        std::memcpy(buffer, block.data(), size);
        return 1;
    }
    if (load(buffer, size, tail) == 0) {
        return 0;
    }
    return writeFactoryBlock(buffer, size, 384, "Fail:%s, %d SetFactoryData failed(%d)!\n") ? 1 : 0;
}

int PoolFileUtiC::saveFactory(const void* buffer, std::size_t size, std::size_t tail)
{
    if (!validGeometry(buffer, size, tail) || size > kFactoryCrcAt) {
        return 0;
    }
    return writeFactoryBlock(buffer, size, 536, "Fail:%s, %d SetFactoryData failed (%d)!\n") ? 1 : 0;
}
