#include "appsvc/SurveyServices.h"

#include <string>

#include "shell/TeskWrappers.h"

namespace {
short readStatus(unsigned short id, short fallback)
{
    short value = fallback;
    return teskGetStatus(id, value) == 0 ? value : fallback;
}
} // namespace

// Stand-in: the compensator check comes with the measure service.
int checkCompensatorInRange(int) { return readStatus(174, 0) < 2 ? 1 : 0; }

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
