#include "services/LDR/FileLoadC.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/Debug.h"
#include "platform/FileSystem.h"
#include "platform/Strings.h"
#include "services/LDR/BaseLoaderC.h"
#include "services/LDR/LoaderManagerC.h"
#include "services/LDR/SubLoaders.h"

namespace LDR {

namespace {
constexpr const char* kCategory = "LDR";
constexpr short kCannotOpen = 1;
constexpr short kReadFailed = 2;
constexpr short kHeaderWrong = 3;
constexpr short kDataWrong = 4;
constexpr short kNestedVersion = 27;
constexpr short kNoSuchObject = 27;
constexpr std::int8_t kTries = 2;

bool readExactly(std::FILE* file, void* buffer, std::size_t length)
{
    return length == 0 || std::fread(buffer, 1, length, file) == length;
}
} // namespace

std::FILE* openUploadFile(const std::string& path)
{
    const auto hostPath = platform::FileSystem::toHostPath(platform::ansiToWide(path));
    return hostPath ? std::fopen(hostPath->c_str(), "rb") : nullptr;
}

FileLoadC::~FileLoadC() { close(); }

void FileLoadC::close()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

short FileLoadC::readLogObjHeaders(std::FILE* file)
{
    m_logicalBlock.clear();
    m_physicalBlocks.clear();
    if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0) {
        return kReadFailed;
    }
    const long size = std::ftell(file);
    if (size < 0) {
        return kReadFailed;
    }
    m_fileBytes = static_cast<std::uint64_t>(size);
    std::rewind(file);
    std::uint8_t length[2] = {};
    if (!readExactly(file, length, 2)) {
        return kReadFailed;
    }
    const std::size_t logicalLength = static_cast<std::size_t>(length[0] | (length[1] << 8));
    m_logicalBlock.resize(logicalLength);
    std::rewind(file);
    if (logicalLength < 2 || !readExactly(file, m_logicalBlock.data(), logicalLength) ||
        parseLogicalBlock(m_logicalBlock.data(), logicalLength, m_logical) != 0) {
        return kReadFailed;
    }
    // Each physical header block is at least a minimal record: a count the
    // rest of the file cannot hold is refused before anything is allocated.
    const std::uint64_t rest = m_fileBytes - logicalLength;
    if (static_cast<std::uint64_t>(m_logical.physicalCount) * kMinimalRecordBytes > rest) {
        return kReadFailed;
    }
    for (std::uint16_t i = 0; i < m_logical.physicalCount; ++i) {
        if (!readExactly(file, length, 2)) {
            return kReadFailed;
        }
        const std::size_t blockLength = static_cast<std::size_t>(length[0] | (length[1] << 8));
        if (blockLength < 2 || std::fseek(file, -2, SEEK_CUR) != 0) {
            return kReadFailed;
        }
        std::vector<std::uint8_t> block(blockLength);
        if (!readExactly(file, block.data(), blockLength)) {
            return kReadFailed;
        }
        m_physicalBlocks.push_back(std::move(block));
    }
    return 0;
}

short FileLoadC::setPhysicalObjectInfo()
{
    m_physical.clear();
    for (const std::vector<std::uint8_t>& block : m_physicalBlocks) {
        CommonPhyHdrT header{};
        std::size_t parsed = 0;
        if (parseHeaderRecord(block.data(), block.size(), header, parsed) != 0) {
            return kReadFailed;
        }
        m_physical.push_back(header);
    }
    return 0;
}

short FileLoadC::setSource(const std::string& path)
{
    platform::Debug::print(kCategory, "Loading logical object: %s", path.c_str());
    close();
    m_file = openUploadFile(path);
    if (m_file == nullptr) {
        platform::Debug::print(kCategory, "FileLoadC::setSource / OPEN_LOG_OBJ_FAIL nFail:%d", kCannotOpen);
        return kCannotOpen;
    }
    short result = readLogObjHeaders(m_file);
    if (result != 0) {
        platform::Debug::print(kCategory, "FileLoadC::setSource / readLogObjHeaders lError:%d)", result);
        return result;
    }
    result = setPhysicalObjectInfo();
    if (result != 0) {
        platform::Debug::print(kCategory, "FileLoadC::setSource / setPhysicalObjectInfo lError:%d)", result);
    }
    return result;
}

bool FileLoadC::dataCrc(std::uint32_t offset, std::uint32_t length, std::uint16_t& crc)
{
    crc = 0;
    if (static_cast<std::uint64_t>(offset) + length > m_fileBytes || std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0) {
        return false;
    }
    std::vector<std::uint8_t> piece(kCrcPieceBytes);
    std::uint32_t left = length;
    while (left > 0) {
        const std::size_t wanted = std::min<std::size_t>(left, kCrcPieceBytes);
        if (!readExactly(m_file, piece.data(), wanted)) {
            return false;
        }
        crc = crc16(piece.data(), wanted, crc);
        left -= static_cast<std::uint32_t>(wanted);
    }
    return true;
}

short FileLoadC::checkCrc()
{
    if (m_file == nullptr) {
        return kCannotOpen;
    }
    if (!headerCrcMatches(m_logicalBlock.data(), m_logicalBlock.size(), m_logical.header)) {
        return kHeaderWrong;
    }
    std::uint16_t crc = 0;
    if (!dataCrc(m_logical.header.dataOffset, m_logical.header.dataLength, crc) || crc != m_logical.header.dataCrc) {
        return kDataWrong;
    }
    for (std::size_t i = 0; i < m_physical.size(); ++i) {
        const CommonPhyHdrT& header = m_physical[i];
        if (!headerCrcMatches(m_physicalBlocks[i].data(), m_physicalBlocks[i].size(), header)) {
            return kHeaderWrong;
        }
        // An object of a type no sub-loader writes is skipped unread.
        const std::uint32_t room = destinationBytes(header.objectType);
        if (room == 0) {
            continue;
        }
        if (header.dataLength > room || !dataCrc(header.dataOffset, header.dataLength, crc) || crc != header.dataCrc) {
            return kDataWrong;
        }
    }
    return 0;
}

short FileLoadC::checkTargets() const
{
    // Where each object goes: a flash region by its type, a language file by its name.
    std::set<std::wstring> targets;
    for (const CommonPhyHdrT& header : m_physical) {
        std::wstring target;
        if (header.objectType == kLanguageObjectType) {
            const std::optional<std::wstring> name = languageFileName(header.name, header.nameLength);
            if (!name) {
                return LanguageLoaderC::kNameRefused;
            }
            target = *name;
        } else if (header.objectType != kDataObjectType && destinationBytes(header.objectType) != 0) {
            target = std::to_wstring(header.objectType);
        } else {
            continue;
        }
        if (!targets.insert(target).second) {
            // Both would be written, the later over the earlier: which one the file means is not clear.
            return kTargetTwice;
        }
    }
    return 0;
}

short FileLoadC::getLogObjHeader(LogObjHdrT& header) const
{
    header = m_logical;
    return 0;
}

short FileLoadC::getPhyObjHeader(std::size_t index, CommonPhyHdrT& header) const
{
    if (index >= m_physical.size()) {
        return kNoSuchObject;
    }
    header = m_physical[index];
    return 0;
}

short FileLoadC::startUpload(const std::string& path, LoaderManagerC& manager)
{
    short result = setSource(path);
    if (result != 0) {
        platform::Debug::print(kCategory, "LDR::FileLoadC::startUpload / setSource lError:%d", result);
        close();
        return result;
    }
    if (m_logical.header.objectType == kLogicalObjectType) {
        for (const CommonPhyHdrT& header : m_physical) {
            if (header.objectType == kLogicalObjectType &&
                (header.majorVersion == 0 || (header.majorVersion == 1 && header.minorVersion == 0))) {
                close();
                return kNestedVersion;
            }
        }
    }
    result = loadLogicalObject(manager);
    if (result != 0) {
        platform::Debug::print(kCategory, "LDR::FileLoadC::startUpload / startUpload lError:%d", result);
    }
    return result;
}

short FileLoadC::loadLogicalObject(LoaderManagerC& manager)
{
    if (m_file == nullptr) {
        platform::Debug::print(kCategory, "Failed to open logical file");
        return kCannotOpen;
    }
    // A firmware file, or a language file that carries language packages only.
    const std::uint16_t type = m_logical.header.objectType;
    const bool languagesOnly = std::all_of(m_physical.begin(), m_physical.end(), [](const CommonPhyHdrT& header) {
        return header.objectType == kLanguageObjectType;
    });
    if (type != kLogicalObjectType && (type != kLanguageFileType || !languagesOnly)) {
        platform::Debug::print(kCategory, "Error on check of logical object type!");
        close();
        return kHeaderWrong;
    }
    platform::Debug::print(kCategory, "Start CRC check of logical object file");
    short result = checkCrc();
    if (result != 0) {
        platform::Debug::print(kCategory, "Error on CRC check of logical object file!");
        close();
        return result;
    }
    platform::Debug::print(kCategory, "Finished CRC check of logical object file successful");
    result = checkTargets();
    if (result != 0) {
        platform::Debug::print(kCategory, "Error on check of the objects' targets = %d", result);
        close();
        return result;
    }
    result = manager.startUpload(kTries);
    if (result != 0) {
        close();
        platform::Debug::print(kCategory, "Error in startUpload() = %d", result);
        return result;
    }
    std::uint32_t blockNumber = 0;
    for (std::size_t i = 0; i < m_physical.size(); ++i) {
        result = loadPhysicalObject(manager, i, blockNumber);
        if (result != 0) {
            return result;
        }
    }
    result = manager.finishUpload();
    if (result != 0) {
        manager.reset();
        close();
        platform::Debug::print(kCategory, "Error in finishUpload() = %d", result);
        return result;
    }
    platform::Debug::print(kCategory, "Load of logical object completed\n");
    return 0;
}

short FileLoadC::loadPhysicalObject(LoaderManagerC& manager, std::size_t index, std::uint32_t& blockNumber)
{
    const CommonPhyHdrT& header = m_physical[index];
    const std::vector<std::uint8_t>& block = m_physicalBlocks[index];
    platform::Debug::print(kCategory, "Loading physical object type: %ld\n", static_cast<long>(header.objectType));
    short result = manager.startLoader(block.data(), block.size());
    if (result == BaseLoaderC::kSameVersion) {
        platform::Debug::print(kCategory, "Object is already loaded!\n");
        return 0;
    }
    if (result == LoaderManagerC::kUnknownObject) {
        platform::Debug::print(kCategory, "Unknown object!\n");
        return 0;
    }
    if (result == LoaderManagerC::kOutOfSequence) {
        platform::Debug::print(kCategory, "Aborted!\n");
        return 0;
    }
    if (result != 0) {
        manager.reset();
        close();
        platform::Debug::print(kCategory, "Error in startLoader() = %d", result);
        return result;
    }
    if (manager.isLoadComplete()) {
        return 0;
    }
    const std::string name(header.name, header.nameLength);
    platform::Debug::print(kCategory, "Loading physical object: %s\n__________\n", name.c_str());
    if (std::fseek(m_file, static_cast<long>(header.dataOffset), SEEK_SET) != 0) {
        manager.reset();
        close();
        return kReadFailed;
    }
    std::vector<std::uint8_t> data(kBlockBytes);
    std::uint32_t passed = 0;
    std::uint32_t tenths = 0;
    while (passed < header.dataLength) {
        const std::size_t length = std::min<std::size_t>(kBlockBytes, header.dataLength - passed);
        if (!readExactly(m_file, data.data(), length)) {
            manager.reset();
            close();
            return kReadFailed;
        }
        result = manager.loadBlock(data.data(), length, ++blockNumber);
        if (result != 0) {
            manager.reset();
            close();
            return result;
        }
        passed += static_cast<std::uint32_t>(length);
        while (tenths < 10 && static_cast<std::uint64_t>(passed) * 10 >= static_cast<std::uint64_t>(tenths + 1) * header.dataLength) {
            ++tenths;
            platform::Debug::print(kCategory, "#");
        }
    }
    platform::Debug::print(kCategory, "\n");
    result = manager.finishPhyObjLoad();
    if (result != 0) {
        manager.reset();
        close();
        platform::Debug::print(kCategory, "Error in finishPhyObjLoad() = %d", result);
        return result;
    }
    platform::Debug::print(kCategory, "Load of physical object completed: %s\n", name.c_str());
    return 0;
}

} // namespace LDR
