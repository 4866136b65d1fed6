#include "appsvc/SurveyServices.h"

#include <string>

#include "appsvc/PointData.h"
#include "shell/TeskWrappers.h"

namespace {

// A backup cut off while its fresh folder took the place of the old one leaves the old one beside it: it goes
// back into its place when nothing has that place (a folder is renamed only to a free name), and the fresh
// folder and the old one go.
void clearBackupLeftovers(const std::wstring& stick)
{
    const std::wstring backup = stick + L"\\" + kBackupFolder;
    const std::wstring fresh = backup + kBackupFreshEnding;
    const std::wstring old = backup + kBackupOldEnding;
    teskRenameFile(old.c_str(), backup.c_str(), false);
    teskRemoveDirectory(fresh.c_str(), false);
    teskRemoveDirectory(old.c_str(), false);
}

} // namespace

bool deleteTempDataFile()
{
    const wchar_t* stick = teskGetRemovableMemoryPath();
    if (stick == nullptr) {
        return false;
    }
    const std::wstring path = std::wstring(stick) + L"\\data.tmp";
    return teskDeleteFile(path.c_str(), true) == 0;
}

void clearTransferLeftovers()
{
    deleteTempDataFile();
    if (const wchar_t* stick = teskGetRemovableMemoryPath(); stick != nullptr) {
        clearBackupLeftovers(stick);
    }
    const wchar_t* internal = teskGetInternalMemoryPath();
    if (internal != nullptr) {
        const std::wstring staging = std::wstring(internal) + L"\\" + kRestoreStagingFolder;
        teskRemoveDirectory(staging.c_str(), false);
    }
    cleanUpPendingDeletes();
}

// The remote-control server has no request or message that carries parameter changes, so there is no
// one to report them to and this does nothing.
void publishParameterChange(std::uint16_t) {}
