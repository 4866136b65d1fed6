// Stand-in for the survey services; see the header.
#include "appsvc/SurveyServices.h"

#include <map>
#include <string>
#include <utility>

#include "shell/TeskWrappers.h"

namespace {

constexpr int kRetries = 10;

short readStatus(unsigned short id, short fallback)
{
    short value = fallback;
    return teskGetStatus(id, value) == 0 ? value : fallback;
}

// Prism constants by reflector type, kept until the settings store holds them.
std::map<short, std::pair<double, double>>& prismConstants()
{
    static std::map<short, std::pair<double, double>> constants;
    return constants;
}

} // namespace

int checkCompensatorInRange(int) { return readStatus(174, 0) < 2 ? 1 : 0; }

bool isReflectorlessMode(int)
{
    const short mode = readStatus(161, 0);
    return mode >= 6 && mode <= 9;
}

// Stand-in: the reflector types allowed per EDM mode come with the EDM settings program.
void matchReflectorTypeToEdmMode(int) {}

void applyPrismConstant(bool reflectorless)
{
    double first = 0.0;
    double second = 0.0;
    getPrismConstants(first, second, 0);
    teskSetSysValue(58, reflectorless ? second : first, false);
}

bool getPrismConstants(double& first, double& second, int)
{
    const auto found = prismConstants().find(readStatus(130, 0));
    first = found != prismConstants().end() ? found->second.first : 0.0;
    second = found != prismConstants().end() ? found->second.second : 0.0;
    return true;
}

bool setPrismConstant(double first, double second, int)
{
    prismConstants()[readStatus(130, 0)] = {first, second};
    return true;
}

short getSysValueWithRetry(unsigned short id, VALUE_RELATION relation, double& value, double& second)
{
    short result = 0;
    for (int attempt = 0; attempt < kRetries; ++attempt) {
        result = teskGetSysValue(id, relation, second, value);
        if (result == 0) {
            break;
        }
    }
    return result;
}

bool deleteTempDataFile()
{
    const wchar_t* stick = teskGetRemovableMemoryPath();
    if (stick == nullptr) {
        return false;
    }
    const std::wstring path = std::wstring(stick) + L"\\data.tmp";
    return teskDeleteFile(path.c_str(), true) == 0;
}

// Stand-in: the remote interface that publishes parameter changes comes with the survey services.
void publishParameterChange(std::uint16_t) {}

// Stand-in: point ids come with the survey services.
void initPointIdFromJob() {}
