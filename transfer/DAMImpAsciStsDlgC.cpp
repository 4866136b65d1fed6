#include "transfer/DAMImpAsciStsDlgC.h"

#include <cstring>
#include <cwchar>

#include "jobdb/FSJobC.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
// The longest job name of the reader's definition.
constexpr std::size_t kJobNameChars = 17;
constexpr char kDelimiters[] = {',', ' ', '\t', ';'};
constexpr int kUserDelimiter = 4;
} // namespace

DAMImpAsciStsDlgC::DAMImpAsciStsDlgC(const char* jobName, bool append)
    : DAMImpBaseStsDlgC(kJobPageId, jobName, append), appendMode_(append ? 1 : 0)
{
    busyState_ = BusyStateAdgC::kAnimating;
}

DAMImpAsciStsDlgC::~DAMImpAsciStsDlgC() = default;

ACI::AsciiImportDefC DAMImpAsciStsDlgC::readDefinition(const char* jobName)
{
    ACI::AsciiImportDefC definition;
    definition.jobName = std::string(jobName != nullptr ? jobName : "").substr(0, kJobNameChars);
    const short skipped = readStatus(status::asciiImportSkipLines, 0);
    definition.headerLines = static_cast<std::uint16_t>(skipped > 0 ? skipped : 0);
    const short delimiter = readStatus(status::asciiDelimiter, 0);
    if (delimiter == kUserDelimiter) {
        definition.delimiter = static_cast<char>(readStatus(status::asciiImportUserDelimiter, ','));
    } else {
        definition.delimiter = delimiter >= 0 && delimiter < kUserDelimiter ? kDelimiters[delimiter] : ',';
    }
    definition.source = 1;
    for (const unsigned short id : {status::asciiColumn1, status::asciiColumn2, status::asciiColumn3,
                                    status::asciiColumn4}) {
        definition.columns.push_back(readStatus(id, 0));
    }
    // Columns not used at the end of the definition are not in the file at all (the preview leaves them out).
    while (!definition.columns.empty() && definition.columns.back() == 0) {
        definition.columns.pop_back();
    }
    return definition;
}

void DAMImpAsciStsDlgC::openSource()
{
    if (!openFile()) {
        state_ = kFileAccess;
        return;
    }
    // A UTF-8 signature before the first line is no part of it, as the LandXML reader takes it.
    char signature[3] = {};
    if (std::fread(signature, 1, sizeof signature, file_) != sizeof signature ||
        std::memcmp(signature, "\xEF\xBB\xBF", sizeof signature) != 0) {
        std::rewind(file_);
    }
}

void DAMImpAsciStsDlgC::runImport()
{
    definition_ = readDefinition(jobName_);
    importer_.reset(ACI::AsciiImportC::create(definition_));
    redraw();
    policy_ = appendMode_ != 0 ? ACI::kAsk : ACI::kNoCheck;
    runBatches();
}

int DAMImpAsciStsDlgC::readDataLine(wchar_t* line, std::FILE* file, bool& refused)
{
    refused = false;
    std::size_t bytes = 0;
    const int read = readWideLine(line, kLineSize, file, &bytes);
    if (read != kLineRead) {
        return read;
    }
    refused = std::wcslen(line) < bytes;
    // A line too long for the reader is passed over whole, not read as several lines.
    if (line[bytes - 1] != L'\n' && std::feof(file) == 0) {
        refused = true;
        while (readWideLine(line, kLineSize, file, &bytes) == kLineRead && line[bytes - 1] != L'\n') {
        }
    }
    return kLineRead;
}

void DAMImpAsciStsDlgC::step()
{
    wchar_t line[kLineSize + 1] = {};
    bool refused = false;
    const int read = readDataLine(line, file_, refused);
    if (read == kEndOfFile) {
        endOfFile_ = 1;
        return;
    }
    if (read != kLineRead) {
        // A line that cannot be read is passed over; a stream that fails for good ends the import.
        if (std::ferror(file_) != 0) {
            state_ = kFileAccess;
        }
        return;
    }
    if (refused) {
        ++refusedCount_;
        return;
    }
    for (;;) {
        char pointId[17] = {};
        const int result = importer_->importLine(line, policy_, pointId);
        switch (result) {
        case ACI::kAsciiStored: ++storedCount_; stored_ = 1; return;
        case ACI::kAsciiWrongData: ++refusedCount_; return;
        case ACI::kAsciiPassedOver: return;
        case ACI::kAsciiIdExists: policy_ = askExistingPointId(pointId); continue;
        case kEndOfFile: endOfFile_ = 1; return;
        case ACI::kAsciiStoreFailed: state_ = kStoreFailed; return;
        default: state_ = kUnexpected; return;
        }
    }
}

void DAMImpAsciStsDlgC::removeFailedJob()
{
    // The job named stays, empty, as the surveyor asked for it.
    FSJobC::deleteJobByName(jobName_);
    createTargetJob();
}
