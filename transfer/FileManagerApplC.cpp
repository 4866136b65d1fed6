#include "transfer/FileManagerApplC.h"

#include "shell/TeskWrappers.h"
#include "transfer/FileLocationC.h"

namespace {
// The file manager's own tag: started on its own, it creates the location and frees it again.
constexpr std::uint8_t kFileManagerTag = 1;
} // namespace

void setFileLocationMode(std::uint32_t mode) { FileLocationC::getInstance(kFileManagerTag)->setMode(mode); }

bool FileManagerApplC::start()
{
    FileLocationC* location = FileLocationC::getInstance(kFileManagerTag);
    const std::uint32_t mode = location->getMode();
    if (mode != kExportJobMode && mode != kExportAllJobsMode) {
        return FncStandInApplC::start();
    }
    location->setFolder(teskGetRemovableMemoryPath());
    location->setChosenFile(nullptr);
    location->setFileKind(kSaveOutcome);
    // Not started: the shell starts the data manager again, which opens the page of the outcome.
    return false;
}
