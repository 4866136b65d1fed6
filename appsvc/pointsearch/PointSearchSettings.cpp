#include "appsvc/pointsearch/PointSearchSettings.h"

#include <cstring>

#include "jobdb/FSItemIteratorC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr unsigned short kStatusSortMode = 309;
constexpr unsigned short kStatusAscending = 303;

// Stand-in for the two point-search fields of the user settings record until that record offers them.
struct SearchSettingsT {
    std::uint8_t lastProgram = 0;
    char searchJob[kSearchJobSize] = {};
};

SearchSettingsT& settings()
{
    static SearchSettingsT values;
    return values;
}
} // namespace

std::uint8_t getLastSearchingProgram() { return settings().lastProgram; }

void setLastSearchingProgram(std::uint8_t programId) { settings().lastProgram = programId; }

void getSearchJob(char (&jobName)[kSearchJobSize])
{
    std::memcpy(jobName, settings().searchJob, kSearchJobSize);
    jobName[kSearchJobSize - 1] = '\0';
}

void setSearchJob(const char* jobName)
{
    std::memset(settings().searchJob, 0, kSearchJobSize);
    if (jobName != nullptr) {
        std::strncpy(settings().searchJob, jobName, kSearchJobSize - 1);
    }
}

void clearSearchJob() { std::memset(settings().searchJob, 0, kSearchJobSize); }

void getSearchSortOrder(std::int32_t& sortMode, bool& ascending)
{
    short mode = 0;
    short up = 1;
    if (teskGetStatus(kStatusSortMode, mode) != 0) {
        mode = 0;
    }
    if (teskGetStatus(kStatusAscending, up) != 0) {
        up = 1;
    }
    sortMode = mode == 1 ? FSItemIteratorC::kByTextId : FSItemIteratorC::kByRecordId;
    ascending = up != 0;
}
