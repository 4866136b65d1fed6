#pragma once
// Stand-in for the file manager until it is built: in the export modes of a job export it chooses the stick's
// top folder as the target and returns at once; in every other mode it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class FileManagerApplC : public FncStandInApplC {
public:
    // The data manager's file-manager line names the program.
    static constexpr std::int16_t kNameTextId = 7888;
    // The modes of the export of job data: to a chosen folder, every job to the stick.
    static constexpr std::uint32_t kExportJobMode = 7;
    static constexpr std::uint32_t kExportAllJobsMode = 8;
    // The outcome that opens the save page of the export.
    static constexpr std::uint32_t kSaveOutcome = 4;

    FileManagerApplC() : FncStandInApplC(kNameTextId) {}
    bool start() override;
};

// The mode of the storage location for the file manager about to start.
void setFileLocationMode(std::uint32_t mode);
