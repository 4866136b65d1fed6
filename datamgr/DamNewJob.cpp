/*
 * Brings typed job texts into record form, refuses unusable names and stores a new job. The store
 * runs in one transaction, but halfway through it switches the system texts for the current job
 * and the operator, so each failure after that point has to set them back.
 */
#include "datamgr/DamNewJob.h"

#include <cstdio>
#include <cstring>

#include "appsvc/CurrentJob.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamApplC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSJobIteratorC.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kAllJobsTextId = 2;
constexpr int kMeasurementData = 1;
// A system text and its terminator.
constexpr std::size_t kSystemTextSize = 61;

void readSystemText(unsigned short id, char (&text)[kSystemTextSize])
{
    if (teskGetSysAscii(id, text) != 0) {
        text[0] = '\0';
    }
    text[kSystemTextSize - 1] = '\0';
}
} // namespace

namespace dam {

// The whole text is converted before it is cut, so 20 characters keep their first 16. The result
// is emptied first, which leaves an empty string when the conversion fails.
bool toStoredText(const UIStringC& text, char (&stored)[FSItemC::kTextSize])
{
    char narrow[UIStringC::kCapacity + 1] = {};
    stored[0] = '\0';
    if (!text.toAscii(narrow, sizeof narrow)) {
        return false;
    }
    std::snprintf(stored, sizeof stored, "%.16s", narrow);
    return true;
}

// The all-jobs text goes through the same 16-character cut as a stored name, so a long one still
// compares equal.
bool isRefusedJobName(const char* name)
{
    char allJobs[FSItemC::kTextSize] = {};
    return name[0] == '\0' || std::strchr(name, '*') != nullptr ||
           (toStoredText(UIStringC(kAllJobsTextId), allJobs) && std::strcmp(name, allJobs) == 0);
}

bool jobNameExists(const char* name)
{
    FSJobIteratorC jobs;
    return jobs.first(false) && stepCursorToJob(jobs, name);
}

bool storeCurrentJob(const NewJobT& job, int programId)
{
    FSJobC record;
    record.setName(job.name);
    record.setOperator(job.operatorName);
    record.setNote(0, job.notes[0]);
    record.setNote(1, job.notes[1]);
    record.setCreationDate(job.created);
    StorageTransactionC transaction;
    if (!transaction.isOpen() || storeJobOfContentType(record, kMeasurementData) == 0) {
        transaction.rollback();
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    // The corrections record goes into the current job, so the job becomes current first.
    char previousJob[kSystemTextSize] = {};
    // Both texts are read before either is overwritten, as they are needed again if a later step
    // fails.
    char previousOperator[kSystemTextSize] = {};
    readSystemText(systemText::currentJob, previousJob);
    readSystemText(systemText::operatorName, previousOperator);
    teskSetSysAscii(systemText::currentJob, job.name);
    teskSetSysAscii(systemText::operatorName, job.operatorName);
    // A corrections record that is not stored has shown its error already.
    const bool corrected = saveCorrectionsRecord(programId, 0, false) != 0;
    // The commit is tried only once the corrections record is stored. The box below is therefore
    // for a failed commit alone; otherwise the user would see two errors.
    if (!corrected || !transaction.commit()) {
        transaction.rollback();
        teskSetSysAscii(systemText::currentJob, previousJob);
        teskSetSysAscii(systemText::operatorName, previousOperator);
        if (corrected) {
            ErrNoInsertInFldDlgC box;
            box.doModal();
        }
        return false;
    }
    // Runs only after the commit, when the new job is sure to stay the current one.
    initPointIdFromJob();
    return true;
}

} // namespace dam
