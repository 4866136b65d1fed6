#pragma once
// Delimited point lines of a text file or the serial line stored as fixed
// points of a job, with the surveyor's column definition and the choice for
// point ids that the job holds already.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ACI {

class AsciiImportDefC {
public:
    std::string jobName;
    std::uint16_t headerLines = 0;
    char delimiter = ',';
    std::int32_t source = 1;
    std::vector<std::int32_t> columns;
};

// What a line gives.
enum AsciiImportResult : int {
    kAsciiStored = 0,
    kAsciiWrongData = 2,
    kAsciiStoreFailed = 4,
    kAsciiPassedOver = 20,
    kAsciiIdExists = 24,
};

// Duplicate modes, kept by the caller across lines.
enum AsciiDuplicateMode : std::int32_t {
    kNoCheck = 0,
    kAsk = 1,
    kOverwriteOne = 2,
    kOverwriteAll = 3,
    kSkipOne = 4,
    kSkipAll = 5,
    kRenameOne = 6,
    kRenameAll = 7,
};

class AsciiImportImplC {
public:
    explicit AsciiImportImplC(const AsciiImportDefC& definition) : definition_(definition) {}
    virtual ~AsciiImportImplC() = default;
    // The line as read, with its line end; existingId (17 bytes, may be null) gets the id with 24.
    virtual int importLine(const std::wstring& line, std::int32_t& mode, char* existingId);
    virtual int importText(const std::wstring& text);

private:
    struct PointT {
        std::string id;
        double east, north, height;
    };
    int parseField(const std::wstring& field, std::size_t number, PointT& point) const;
    int store(const PointT& point, std::int32_t& mode, char* existingId);

    const AsciiImportDefC& definition_;
    std::uint32_t headerLinesPassed_ = 0;
};

class AsciiImportImplUSBC : public AsciiImportImplC {
public:
    using AsciiImportImplC::AsciiImportImplC;
};

class AsciiImportImplSerialC : public AsciiImportImplC {
public:
    using AsciiImportImplC::AsciiImportImplC;
};

class AsciiImportC {
public:
    // The reader reads serial lines for source 2, else file lines.
    static AsciiImportC* create(const AsciiImportDefC& definition);
    virtual ~AsciiImportC() = default;
    int importLine(const std::wstring& line, std::int32_t& mode, char* existingId)
    {
        return reader_->importLine(line, mode, existingId);
    }
    int importText(const std::wstring& text) { return reader_->importText(text); }

private:
    explicit AsciiImportC(std::unique_ptr<AsciiImportImplC> reader) : reader_(std::move(reader)) {}
    std::unique_ptr<AsciiImportImplC> reader_;
};

} // namespace ACI
