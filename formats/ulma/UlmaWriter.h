#pragma once
// The Ulma writer: the current job's records, its fixed points or the stored
// code list as an Ulma text, line by line to the current output device
// through the line sink. Stepwise for the export dialogs, or
// one block at a time for the serial senders.
#include <cstdint>
#include <memory>

#include "formats/ulma/UlmaImport.h"

// Results of a step.
constexpr std::int32_t kUlmaStepDone = 0;
constexpr std::int32_t kUlmaExportFinished = 29;
constexpr std::int32_t kUlmaWriteFailed = 26;

// An Ulma line is never cut: it goes out whole up to this many characters
// and fails the transfer beyond.
constexpr std::size_t kUlmaLineLimit = 255;

namespace ulma_mode {
constexpr std::int32_t kFixedPoints = 0;
constexpr std::int32_t kJob = 1;
constexpr std::int32_t kCodelist = 2;
} // namespace ulma_mode

class UlmaExportC : public UlmaTransferBaseC {
public:
    // The job's name (may be null: the current job) and the mode; the current job setting is not changed.
    UlmaExportC(const char* jobName, std::int32_t mode);
    ~UlmaExportC();

    std::int32_t exportNextStep();
    std::int32_t getNumOfWrittenRecords() const { return writtenCount_; }
    std::int32_t getNumOfRecords() const { return codeCount_; }

    struct SourcesT;

private:
    std::int32_t state_ = 1;
    std::int32_t writtenCount_ = 0;
    std::int32_t mode_ = 0;
    std::int16_t codeCount_ = 0;
    std::unique_ptr<SourcesT> sources_;
};

// One block (see the section ids) of the current job to the output device;
// the transfer error code, 0 when every line went out.
short writeSection(int section, int kind, bool withOpener, bool withCloser);
