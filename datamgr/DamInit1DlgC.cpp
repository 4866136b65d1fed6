/*
 * Deletes measurements, fixed points or whole jobs, for one job or for all of them, after a
 * confirming question. The two lists give the kind of data and the scope, while jobCursor_ and
 * jobName_ hold the job that the left and right keys step through. The delete key leads to
 * runDelete(), which picks deleteJobData() or deleteAllJobsData() and then chooses the next
 * dialog. Deleting a whole job runs onOpened() again, so the lists and the cursor can change in
 * the middle of a deletion.
 */
#include "datamgr/DamInit1DlgC.h"

#include <cstdio>

#include "appsvc/CurrentJob.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSTolTraverseC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
// Tolerance sets kept with the jobs.
constexpr int kToleranceProperty = 312;
} // namespace

namespace dam {
// Clears the full mark when an open storage is marked full and a new check finds room. It does not
// set the mark, so calling it after a deletion that freed too little changes nothing.
void recheckStorageAfterDeletion()
{
    FSStorageManagerC* manager = FSStorageManagerC::getInstance()->update();
    if (!manager->isClosed() && manager->isMemoryFull() && !manager->checkMemoryFull()) {
        manager->setMemoryFull(false);
    }
}
} // namespace dam

DamInit1DlgC::DamInit1DlgC(DamApplC* application)
    : UserDialogAdgC(kDialogId, 0), infoText_(kInfoTextId), infoField_(kInfoFieldId, &infoText_, nullptr),
      application_(application)
{
    // The field's single item is bound to jobName_, so another job is shown by rewriting that
    // text, not by adding items.
    jobField_.addItem(&jobName_, nullptr);
    jobField_.selectInitial(0);
    // The order matches DataKindT (0 whole job, 1 measurements, 2 fixed points), because
    // onOpened() uses the stored kind as the index of the item to select.
    for (std::int16_t item : {kWholeJobItem, kMeasurementsItem, kFixedPointsItem}) {
        dataKindList_.addItemById(item, &prototype_);
    }
    dataKindList_.selectInitial(0);
    scopeList_.addItemById(kThisJobItem, nullptr);
    scopeList_.addItemById(kAllJobsItem, nullptr);
    scopeList_.selectInitial(0);
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kDeleteKey, &prototype_);
}

DamInit1DlgC::~DamInit1DlgC()
{
    ensureValidCurrentJob();
    // The widgets go before the fields they are bound to.
    close();
}

bool DamInit1DlgC::isValid()
{
    return UserDialogAdgC::isValid() && jobField_.isValid() && dataKindList_.isValid() && infoField_.isValid() &&
           scopeList_.isValid() && softkeys_.isValid();
}

// A null name, as from a cursor without a job, gives an empty text.
void DamInit1DlgC::setJobNameText(const char* name)
{
    jobName_ = UIStringC();
    jobName_.format("%s", name != nullptr ? name : "");
}

void DamInit1DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (firstOpening_ != 0) {
        firstOpening_ = 0;
        short kind = 0;
        // A status that can't be read or lies outside 0 to 2 leaves the whole job selected.
        if (teskGetStatus(status::dataManagerKind, kind) == 0 && kind >= kWholeJob && kind <= kFixedPoints) {
            dataKind_ = kind;
            dataKindList_.selectInitial(kind);
        }
        if (!jobCursor_.first(false)) {
            // Without jobs the scope list is emptied and gets one "no job" item, so
            // selectedScope() matches neither deletion scope; the delete key is hidden as well.
            for (int item = 0; item < SelectionListAdgC::kCapacity; ++item) {
                scopeList_.removeItem(item);
            }
            scopeList_.addItemById(kNoJobItem, nullptr);
            scopeList_.selectInitial(0);
            infoField_.setDisplayState(this, LeafAdgC::kHidden);
            jobField_.setDisplayState(this, LeafAdgC::kHidden);
            softkeys_.setKeyState(kDeleteKey, LeafAdgC::kHidden);
        } else {
            char current[FSItemC::kTextSize];
            dam::readCurrentJobName(current);
            FSJobC job;
            if (dam::loadJob(current, job)) {
                // The cursor is moved to the current job along with the text, because deletion
                // takes its name from the cursor and not from the field.
                if (dam::stepCursorToJob(jobCursor_, current)) {
                    setJobNameText(current);
                }
            } else {
                // When the current job can't be loaded, the dialog starts on the cursor's first
                // job.
                setJobNameText(jobCursor_.getJobName());
            }
        }
    }
    infoField_.setAlignment(StringAdgC::kPadRight);
}

void DamInit1DlgC::onClosing()
{
    teskSetStatus(status::dataManagerKind, dataKind_);
    UserDialogAdgC::onClosing();
}

void DamInit1DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (*command != nullptr) {
            browseJobs(key.getKeyCode(), **command);
        }
    });
}

void DamInit1DlgC::browseJobs(std::uint32_t key, const CommandC& command)
{
    if (key != ui_keys::kLeft && key != ui_keys::kRight) {
        return;
    }
    if (command.getTarget() == &jobField_ && jobCursor_.getJobName() != nullptr) {
        if (key == ui_keys::kLeft) {
            jobCursor_.prev();
        } else {
            jobCursor_.next();
        }
        setJobNameText(jobCursor_.getJobName());
    } else if (command.getTarget() == &scopeList_) {
        // The job field and its info text have a meaning for the single-job scope only, so they
        // are hidden for the others.
        const std::uint32_t state = selectedScope() == kThisJobItem ? LeafAdgC::kNormal : LeafAdgC::kHidden;
        infoField_.setDisplayState(this, state);
        jobField_.setDisplayState(this, state);
    }
}

void DamInit1DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // Only remembers the kind for onClosing() to store; the deletion itself reads the list's
    // selection.
    if ((*command)->getTarget() == &dataKindList_) {
        switch (selectedDataKindItem()) {
        case kFixedPointsItem: dataKind_ = kFixedPoints; break;
        case kMeasurementsItem: dataKind_ = kMeasurements; break;
        default: dataKind_ = kWholeJob; break;
        }
        return;
    }
    if ((*command)->getTarget() == &softkeys_) {
        switch (softkeys_.getPressedKey()) {
        case kBackKey: dam::replaceTopDialog(command, new DamDMDlgC(application_)); break;
        case kDeleteKey: runDelete(command); break;
        default: break;
        }
    }
}

void DamInit1DlgC::runDelete(CommandC** command)
{
    // The command is used up here and the pointer cleared, so nothing stale is left in it while
    // the message boxes run; each way out below puts a new command in its place.
    delete *command;
    *command = nullptr;
    DamDelDataDlgC question;
    if (question.doModal() != 1) {
        dam::replaceByNop(command);
        return;
    }
    // Read before deleting: removing the last whole job runs onOpened(), which replaces the scope
    // items, and a later selectedScope() would no longer give what the user chose.
    const std::int16_t scope = selectedScope();
    // True for a single job and false for all jobs, whatever the kind of data.
    const bool askMore =
        scope == kThisJobItem || (selectedDataKindItem() != kWholeJobItem && scope != kAllJobsItem);
    bool deleted = false;
    {
        // This block ends the busy state before the result box opens.
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        if (scope == kAllJobsItem) {
            deleted = deleteAllJobsData();
        } else if (scope == kThisJobItem) {
            deleted = deleteJobData(jobCursor_.getJobName());
        }
    }
    if (deleted) {
        DamDataDeletedDlgC done;
        done.doModal();
    }
    if (askMore) {
        DamDelMoreDataDlg more;
        if (more.doModal() == 1) {
            dam::replaceByNop(command);
            return;
        }
    }
    if (scope == kAllJobsItem) {
        dam::replaceByApplicationRequest(command, ApplCmdC::ReturnToBottom);
    } else {
        dam::replaceTopDialog(command, new DamDMDlgC(application_));
    }
}

// Answers false when the job can't be loaded or has no records of the chosen kind, and then
// nothing is stored. For a whole job the answer is true once the job was loaded.
bool DamInit1DlgC::deleteJobData(const char* jobName)
{
    FSJobC job;
    if (!dam::loadJob(jobName, job)) {
        return false;
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    switch (selectedDataKindItem()) {
    case kMeasurementsItem:
        if (job.getNumOfMeasurementRecords() == 0) {
            return false;
        }
        job.deleteMeasurements();
        // The full mark is brought up to date after the deletion and before the job is stored, so
        // the store runs against the new state.
        dam::recheckStorageAfterDeletion();
        job.setContentType(FSStorageManagerC::kMeasurementData);
        job.store();
        return true;
    case kFixedPointsItem:
        if (job.getNumOfFixedPoints() == 0) {
            return false;
        }
        job.deleteFixedPoints();
        dam::recheckStorageAfterDeletion();
        // If the storage is still marked full, the job is not stored, but the answer stays true
        // since the points were deleted.
        if (!FSStorageManagerC::getInstance()->isMemoryFull()) {
            job.setContentType(FSStorageManagerC::kFixedPoints);
            job.store();
        }
        return true;
    case kWholeJobItem:
        // The job's own tolerance set goes with its databases.
        job.deleteJob();
        ensureValidCurrentJob();
        dam::recheckStorageAfterDeletion();
        // Setting the flag makes onOpened() run its first-time part again, so the cursor and the
        // job name no longer refer to the deleted job.
        firstOpening_ = 1;
        onOpened();
        return true;
    default: return false;
    }
}

bool DamInit1DlgC::deleteAllJobsData()
{
    if (selectedDataKindItem() == kWholeJobItem) {
        // Asked before deleting, as the answer tells whether there was anything to delete.
        const bool hadJobs = FSStorageManagerC::getInstance()->hasJobs(true);
        FSJobC::deleteAllJobs();
        teskSetSysAscii(systemText::userTexts, "");
        ensureValidCurrentJob();
        if (teskHasProperty(kToleranceProperty)) {
            FSTolTraverseC::deleteAll();
        }
        dam::recheckStorageAfterDeletion();
        return hadJobs;
    }
    // Only measurements and fixed points get here. Whole jobs are handled above, because
    // deleteJobData() would restart the cursor this loop steps through.
    bool deleted = false;
    const std::int32_t count = jobCursor_.getCount();
    for (std::int32_t i = 0; i < count; ++i) {
        // The names stay this cursor's while jobs are deleted.
        char name[FSItemC::kTextSize] = {};
        std::snprintf(name, sizeof name, "%s", jobCursor_.getJobName() != nullptr ? jobCursor_.getJobName() : "");
        // The call stands on the left of the "or" so that it runs for every job; with deleted
        // first, the loop would stop deleting after its first success.
        deleted = deleteJobData(name) || deleted;
        jobCursor_.next();
    }
    return deleted;
}
