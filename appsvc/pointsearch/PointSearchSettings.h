#pragma once
// The two values of the user settings that belong to the point search and live
// in memory only (the program that searched last and the search job), and the
// sort order of the searches by point id (status 309, by point id when 1;
// status 303, ascending).
#include <cstdint>

constexpr int kSearchJobSize = 18;

std::uint8_t getLastSearchingProgram();
void setLastSearchingProgram(std::uint8_t programId);
// The search job, NUL-ended; empty when none.
void getSearchJob(char (&jobName)[kSearchJobSize]);
void setSearchJob(const char* jobName);
void clearSearchJob();
void getSearchSortOrder(std::int32_t& sortMode, bool& ascending);
