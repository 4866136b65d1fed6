#pragma once
// What the data manager's new job and the job selection's job entry share:
// the typed texts in the form a job record keeps them, the names a new job
// may not have, and the store of the job that makes it the current job.
#include <cstdint>

#include "jobdb/FSItemC.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"

namespace dam {

// The editor options of the job-name fields: no "*", "/", "?" and special characters; of the operator and the
// notes: no "*" and "/".
constexpr std::uint32_t kJobNameOptions = 1 | 2 | 4 | 32 | 64;
constexpr std::uint32_t kJobTextOptions = 1 | 2;

// The text cut to the 16 characters a job record keeps; false, with an empty text, when it has no 8-bit form.
bool toStoredText(const UIStringC& text, char (&stored)[FSItemC::kTextSize]);
// Empty, holding "*", or the text that stands for all jobs.
bool isRefusedJobName(const char* name);
// True when a job has exactly this name.
bool jobNameExists(const char* name);

struct NewJobT {
    char name[FSItemC::kTextSize] = {};
    char operatorName[FSItemC::kTextSize] = {};
    char notes[2][FSItemC::kTextSize] = {};
    DateTimeC created;
};

// In one storage transaction: the job record, then, with the job made current
// and the operator set, a corrections record of the program. On success the
// next point id follows the job. A failure shows the error once, stores
// nothing and leaves the current job and the operator as they were.
bool storeCurrentJob(const NewJobT& job, int programId);

} // namespace dam
