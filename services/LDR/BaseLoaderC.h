#pragma once
// A sub-loader writes one physical object of an upload file into the flash.
// It does all of its work in startLoader: it reads the object's data from the
// upload file itself, writes it and records the new version.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "services/LDR/ObjectHeaders.h"

namespace LDR {

class BaseLoaderC {
public:
    static constexpr short kSameVersion = 17;
    // The upload file cannot be opened: the same failure, and code, as at the start of the upload.
    static constexpr short kCannotOpen = 1;
    static constexpr short kShortRead = 4;

    explicit BaseLoaderC(std::uint32_t kind) : m_kind(kind) {}
    virtual ~BaseLoaderC();
    BaseLoaderC(const BaseLoaderC&) = delete;
    BaseLoaderC& operator=(const BaseLoaderC&) = delete;

    virtual short startLoader(const std::uint8_t* block, std::size_t length) = 0;
    virtual bool isLoadComplete() { return true; }
    virtual short loadBlock(const std::uint8_t* /*data*/, std::size_t /*length*/) { return 0; }
    virtual short finishLoad() { return 0; }

    // The length of the last block when data of this length goes out in
    // blocks of blockBytes: the rest rounded up to whole words (plus one word
    // when it is a whole number of words), or a full block.
    static std::uint32_t lastBlockBytes(std::uint32_t dataLength, std::uint32_t blockBytes);

protected:
    // Parses the header, forms the version, opens the upload file and moves
    // to the object's data: 0, 2 for a header that does not parse, 1 when the
    // file does not open.
    short begin(const std::uint8_t* block, std::size_t length);
    // Reads the whole data into a zero-filled buffer rounded up to whole
    // blocks; false on a short read.
    bool readData(std::vector<std::uint8_t>& buffer, std::uint32_t blockBytes);
    // The installed version of the record has the same main, sub, special and build number.
    bool sameVersionInstalled(int record) const;
    // Records the version, which also clears the record's mark.
    short recordVersion(int record) const;
    // Marks the record's image as being written, before anything of it is erased.
    static short markWriting(int record);
    void closeFile();

    CommonPhyHdrT m_header{};
    std::size_t m_parsedBytes = 0;
    std::uint32_t m_kind;
    FwVersionT m_version{};
    std::FILE* m_file = nullptr;
};

} // namespace LDR
