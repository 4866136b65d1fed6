#pragma once
// Reads an upload file, checks it whole and walks its physical objects
// through the loader manager. One lives for one upload or header request.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "services/LDR/ObjectHeaders.h"

namespace LDR {

class LoaderManagerC;

class FileLoadC {
public:
    // The file holds two objects for one target (a flash region, a language file): nothing is written.
    static constexpr short kTargetTwice = 31;
    static constexpr std::size_t kBlockBytes = 2048;
    static constexpr std::size_t kCrcPieceBytes = 4096;

    FileLoadC() = default;
    ~FileLoadC();
    FileLoadC(const FileLoadC&) = delete;
    FileLoadC& operator=(const FileLoadC&) = delete;

    short startUpload(const std::string& path, LoaderManagerC& manager);
    short setSource(const std::string& path);
    // Reads the logical and the physical header blocks: 0 or 2.
    short readLogObjHeaders(std::FILE* file);
    short setPhysicalObjectInfo();
    // The logical header CRC (3), its data CRC (4), and before anything is
    // written every physical header CRC (3), data CRC and length (4).
    short checkCrc();
    short getLogObjHeader(LogObjHdrT& header) const;
    short getPhyObjHeader(std::size_t index, CommonPhyHdrT& header) const;
    std::size_t physicalCount() const { return m_physical.size(); }
    void close();

private:
    short loadLogicalObject(LoaderManagerC& manager);
    // Before anything is written: kTargetTwice when two objects would be written to one target, the language
    // loader's refusal when a language object's name gives no file name; 0 otherwise.
    short checkTargets() const;
    short loadPhysicalObject(LoaderManagerC& manager, std::size_t index, std::uint32_t& blockNumber);
    // CRC-16 over a region of the file; false when the region is not wholly inside it.
    bool dataCrc(std::uint32_t offset, std::uint32_t length, std::uint16_t& crc);

    LogObjHdrT m_logical{};
    std::vector<std::uint8_t> m_logicalBlock;
    std::vector<std::vector<std::uint8_t>> m_physicalBlocks;
    std::vector<CommonPhyHdrT> m_physical;
    std::FILE* m_file = nullptr;
    std::uint64_t m_fileBytes = 0;
};

// Opens an upload file by its instrument path for binary reading; null when it does not open.
std::FILE* openUploadFile(const std::string& path);

} // namespace LDR
