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

// Stand-in: the remote interface that publishes parameter changes comes with the remote-control server.
void publishParameterChange(std::uint16_t) {}
