#include "services/LDR/BaseLoaderC.h"

#include "platform/Debug.h"
#include "services/LDR/FileLoadC.h"
#include "services/LDR/UploadManagerC.h"
#include "services/SystemUtility/SystemUtilityC.h"

namespace LDR {

BaseLoaderC::~BaseLoaderC() { closeFile(); }

std::uint32_t BaseLoaderC::lastBlockBytes(std::uint32_t dataLength, std::uint32_t blockBytes)
{
    const std::uint32_t rest = dataLength % blockBytes;
    if (rest == 0) {
        return blockBytes;
    }
    return rest - rest % 4u + 4u;
}

short BaseLoaderC::begin(const std::uint8_t* block, std::size_t length)
{
    if (parseHeaderRecord(block, length, m_header, m_parsedBytes) != 0) {
        platform::Debug::print("LDR", "Fail:%s, %d\n", "BaseLoaderC.cpp", __LINE__);
        return 2;
    }
    m_version = versionOf(m_header);
    closeFile();
    m_file = openUploadFile(getUploadManager(true)->path());
    if (m_file == nullptr) {
        return kCannotOpen;
    }
    if (std::fseek(m_file, static_cast<long>(m_header.dataOffset), SEEK_SET) != 0) {
        return kShortRead;
    }
    return 0;
}

bool BaseLoaderC::readData(std::vector<std::uint8_t>& buffer, std::uint32_t blockBytes)
{
    const std::uint64_t blocks = (static_cast<std::uint64_t>(m_header.dataLength) + blockBytes - 1) / blockBytes;
    buffer.assign(static_cast<std::size_t>(blocks * blockBytes), 0);
    return m_file != nullptr && std::fread(buffer.data(), 1, m_header.dataLength, m_file) == m_header.dataLength;
}

bool BaseLoaderC::sameVersionInstalled(int record) const
{
    FwVersionT installed{};
    if (SystemUtilityC::getInstance()->readFwVersion(record, installed) != 0) {
        return false;
    }
    for (const int word : {0, 1, 2, 3}) {
        if (installed.words[word] != m_version.words[word]) {
            return false;
        }
    }
    return true;
}

short BaseLoaderC::recordVersion(int record) const
{
    const auto& w = m_version.words;
    return SystemUtilityC::getInstance()->writeFwVersion(record, w[0] | (static_cast<std::uint32_t>(w[1]) << 16),
                                                         w[2] | (static_cast<std::uint32_t>(w[3]) << 16),
                                                         w[4] | (static_cast<std::uint32_t>(w[5]) << 16), w[6]);
}

short BaseLoaderC::markWriting(int record)
{
    return SystemUtilityC::getInstance()->markFwImageWriting(record, true);
}

void BaseLoaderC::closeFile()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

} // namespace LDR
