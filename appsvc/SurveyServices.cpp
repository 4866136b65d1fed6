#include "appsvc/SurveyServices.h"

#include <string>

#include "shell/TeskWrappers.h"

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
    const wchar_t* internal = teskGetInternalMemoryPath();
    if (internal != nullptr) {
        const std::wstring staging = std::wstring(internal) + L"\\" + kRestoreStagingFolder;
        teskRemoveDirectory(staging.c_str(), false);
    }
}

// The remote-control server has no request or message that carries parameter changes, so there is no
// one to report them to and this does nothing.
void publishParameterChange(std::uint16_t) {}
