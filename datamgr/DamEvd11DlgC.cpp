/*
 * Shows one job at a time and lets the surveyor step through the jobs, start a new one, delete one
 * or make one current. The job cursor decides which job is meant: the arrow keys move it, showJob
 * copies the loaded job into the bound texts, and the soft key actions read the job name from it.
 * The dialog is filled on its first opening only, guarded by a flag that deletion resets to have
 * it filled again.
 */
#include "datamgr/DamEvd11DlgC.h"

#include <cstdio>

#include "appsvc/CurrentJob.h"
#include "appsvc/PointIds.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamEvd12DlgC.h"
#include "datamgr/DamInit1DlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
// A null text becomes an empty one. The text goes through "%s" so that a percent sign inside a job
// name or note is shown as it is.
UIStringC textOf(const char* text)
{
    UIStringC shown;
    shown.format("%s", text != nullptr ? text : "");
    return shown;
}
} // namespace

DamEvd11DlgC::DamEvd11DlgC(DamApplC* application)
    : UserDialogAdgC(kDialogId, 0), counterField_(7102, &counter_, nullptr),
      operatorField_(7103, &operator_, nullptr), note1Field_(7104, &note1_, nullptr),
      note2Field_(7105, &note2_, nullptr), dateField_(7106, &created_, nullptr), timeField_(7107, &created_, nullptr),
      application_(application)
{
    // The list holds a single item whose text is rewritten for each job. Stepping is therefore
    // done by the job cursor and not by the list's own selection.
    nameField_.addItem(&jobName_, nullptr);
    nameField_.selectInitial(0);
    for (StringAdgC* field : {&counterField_, &operatorField_, &note1Field_, &note2Field_}) {
        field->setReadOnly(true);
    }
    dateField_.setReadOnly(true);
    timeField_.setReadOnly(true);
    for (std::int16_t key : {kNewJobKey, kDeleteJobKey, kSetJobKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool DamEvd11DlgC::isValid()
{
    return UserDialogAdgC::isValid() && nameField_.isValid() && counterField_.isValid() && operatorField_.isValid() &&
           note1Field_.isValid() && note2Field_.isValid() && dateField_.isValid() && timeField_.isValid() &&
           softkeys_.isValid();
}

void DamEvd11DlgC::showJob(const FSJobC& job)
{
    jobName_ = textOf(job.getName());
    operator_ = textOf(job.getOperator());
    note1_ = textOf(job.getNote(0));
    note2_ = textOf(job.getNote(1));
    // One stamp feeds both the date and the time field, which are bound to the same value.
    created_ = job.getCreationDate();
    // The counter's field has room for three digits each.
    counter_.format("%d/%d", static_cast<int>(jobCursor_.getPosition() % 1000),
                    static_cast<int>(jobCursor_.getCount() % 1000));
}

void DamEvd11DlgC::showNoJob()
{
    jobName_ = UIStringC();
    counter_ = UIStringC("-/-");
    operator_ = UIStringC();
    note1_ = UIStringC();
    note2_ = UIStringC();
    created_ = DateTimeC();
}

void DamEvd11DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // A further opening must not throw away the job the surveyor has stepped to, so everything
    // below runs once until the flag is reset.
    if (filled_ != 0) {
        return;
    }
    filled_ = 1;
    if (!jobCursor_.first(false)) {
        showNoJob();
        return;
    }
    const std::int32_t count = jobCursor_.getCount();
    char current[FSItemC::kTextSize];
    dam::readCurrentJobName(current);
    FSJobC job;
    // Both conditions are needed: the current job must load, and the cursor must stand on it so
    // that the counter and the next arrow key start from its place.
    if (dam::loadJob(current, job) && dam::stepCursorToJob(jobCursor_, current)) {
        showJob(job);
        return;
    }
    // With no usable current job, each place is tried at most once. The count bounds the loop
    // because the cursor wraps and would never report an end: with 3 jobs it tries 3 names and
    // then shows the empty dialog.
    for (std::int32_t place = 1; place <= count; ++place) {
        if (dam::loadJob(jobCursor_.getJobName(), job)) {
            showJob(job);
            return;
        }
        jobCursor_.next();
    }
    showNoJob();
}

void DamEvd11DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        // An arrow key steps only when the command it produced comes from the name field and the
        // cursor has a job to step from; otherwise the command is left as it is.
        if (*command == nullptr || (*command)->getTarget() != &nameField_ ||
            (code != ui_keys::kLeft && code != ui_keys::kRight) || jobCursor_.getJobName() == nullptr) {
            return;
        }
        stepJob(code);
    });
}

void DamEvd11DlgC::stepJob(std::uint32_t key)
{
    if (key == ui_keys::kLeft) {
        jobCursor_.prev();
    } else {
        jobCursor_.next();
    }
    FSJobC job;
    // A job that does not load leaves the last one shown.
    if (dam::loadJob(jobCursor_.getJobName(), job)) {
        showJob(job);
    }
}

void DamEvd11DlgC::handleCommand(CommandC** command)
{
    // Commands other than the user's own go to the base dialog; of the user's commands only those
    // of the soft keys are acted on here.
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    if ((*command)->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kNewJobKey: startNewJob(command); break;
    case kDeleteJobKey: deleteShownJob(command); break;
    case kSetJobKey: setShownJobCurrent(command); break;
    default: break;
    }
}

void DamEvd11DlgC::startNewJob(CommandC** command)
{
    if (FSStorageManagerC::getInstance()->isMemoryFull()) {
        DamMemoryFullDlgC box;
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    // The limit is checked before the new job: with 24 jobs one more may be started, with 25 the
    // box appears and the dialog stays.
    if (jobCursor_.getCount() >= kMaxJobs) {
        JseMemFullDlgC box;
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    dam::replaceTopDialog(command, new DamEvd12DlgC(application_));
}

void DamEvd11DlgC::deleteShownJob(CommandC** command)
{
    // The command is replaced first, so that each early return below already leaves one that does
    // nothing more.
    dam::replaceByNop(command);
    if (jobCursor_.getCount() == 0) {
        DamNoJobFoundDlgC box;
        box.doModal();
        return;
    }
    DamDelJobDlgC question;
    // Only the answer 1 deletes; any other closing of the question keeps the job.
    if (question.doModal() != 1) {
        return;
    }
    FSJobC job;
    if (!dam::loadJob(jobCursor_.getJobName(), job)) {
        return;
    }
    {
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        // The job's own tolerance set goes with its databases; the other jobs keep theirs.
        job.deleteJob();
        // The deleted job may have been the current one, so a valid current job is settled before
        // the dialog is filled again, which starts by reading that name.
        ensureValidCurrentJob();
        dam::recheckStorageAfterDeletion();
    }
    // Resetting the flag makes onOpened run its full search, since the job shown until now is
    // gone.
    filled_ = 0;
    onOpened();
}

void DamEvd11DlgC::setShownJobCurrent(CommandC** command)
{
    const char* name = jobCursor_.getJobName();
    if (name == nullptr) {
        teskBeepAlarm();
        dam::replaceByNop(command);
        return;
    }
    // The name is copied out of the cursor before the settings are changed, and the same copy
    // serves both the current job and the job filter.
    char chosen[FSItemC::kTextSize] = {};
    std::snprintf(chosen, sizeof chosen, "%s", name);
    teskSetSysAscii(systemText::currentJob, chosen);
    application_->setJobFilter(chosen);
    JseSetMesDlgC box;
    showOnceSaved(box);
    // This follows the writing of the current job, so the point id is initialised with the newly
    // chosen job in place.
    initPointIdFromJob();
    dam::replaceTopDialog(command, new DamDMDlgC(application_));
}
