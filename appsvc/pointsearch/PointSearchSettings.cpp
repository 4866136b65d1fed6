#include "appsvc/pointsearch/PointSearchSettings.h"

#include <cstring>

#include "appsvc/UserSettings.h"
#include "appsvc/UserSettingsStoreC.h"
#include "jobdb/FSItemIteratorC.h"

// The user settings record keeps the program that searched last as its last
// search kind and the search job as its last search text, in memory only.

std::uint8_t getLastSearchingProgram()
{
    const UserSettingsC* settings = UserSettingsC::getInstance();
    return settings != nullptr ? settings->lastSearchKind : 0;
}

void setLastSearchingProgram(std::uint8_t programId)
{
    if (UserSettingsC* settings = UserSettingsC::getInstance()) {
        settings->lastSearchKind = programId;
    }
}

void getSearchJob(char (&jobName)[kSearchJobSize])
{
    std::memset(jobName, 0, sizeof jobName);
    if (const UserSettingsC* settings = UserSettingsC::getInstance()) {
        static_assert(sizeof settings->lastSearchText == kSearchJobSize);
        std::memcpy(jobName, settings->lastSearchText, kSearchJobSize - 1);
    }
}

void setSearchJob(const char* jobName)
{
    UserSettingsC* settings = UserSettingsC::getInstance();
    if (settings == nullptr) {
        return;
    }
    settings->clearLastSearchText();
    if (jobName != nullptr) {
        std::memcpy(settings->lastSearchText, jobName, strnlen(jobName, kSearchJobSize - 1));
    }
}

void clearSearchJob()
{
    if (UserSettingsC* settings = UserSettingsC::getInstance()) {
        settings->clearLastSearchText();
    }
}

void getSearchSortOrder(std::int32_t& sortMode, bool& ascending)
{
    // Unreadable statuses leave the default order: by record id, ascending.
    int byPointId = 0;
    int up = 1;
    UserSettingsStoreC::getInstance().getSearchSettings(byPointId, up);
    sortMode = byPointId == 1 ? FSItemIteratorC::kByTextId : FSItemIteratorC::kByRecordId;
    ascending = up != 0;
}
