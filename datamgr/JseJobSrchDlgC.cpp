#include "datamgr/JseJobSrchDlgC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/DamNewJob.h"
#include "datamgr/JseApplC.h"
#include "datamgr/JseJobEntryDlgC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSUserIteratorC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {
constexpr int kDefaultJobTextId = 1;
constexpr int kCorrectionsType = 9;
// A system text and its terminator.
constexpr std::size_t kSystemTextSize = 61;

UIStringC textOf(const char* text)
{
    UIStringC shown;
    shown.format("%s", text != nullptr ? text : "");
    return shown;
}

bool hasCorrectionsRecord(const char* job)
{
    FSUserIteratorC records;
    records.addItemType(kCorrectionsType);
    return records.firstInJob(job, false) && records.getNumOfEntries() > 0;
}
} // namespace

JseJobSrchDlgC::JseJobSrchDlgC(JseApplC* application)
    : UserDialogAdgC(kDialogId, 0), operatorField_(2902, &operator_, nullptr), dateField_(2903, &created_, nullptr),
      timeField_(2904, &created_, nullptr), counterField_(2905, &counter_, nullptr),
      note1Field_(2906, &note1_, nullptr), note2Field_(2907, &note2_, nullptr), application_(application)
{
    jobField_.addItem(&jobName_, nullptr);
    jobField_.selectInitial(0);
    for (StringAdgC* field : {&operatorField_, &counterField_, &note1Field_, &note2Field_}) {
        field->setReadOnly(true);
    }
    dateField_.setReadOnly(true);
    timeField_.setReadOnly(true);
    for (std::int16_t key : {kNewJobKey, kSetJobKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool JseJobSrchDlgC::isValid()
{
    return UserDialogAdgC::isValid() && jobField_.isValid() && operatorField_.isValid() && dateField_.isValid() &&
           timeField_.isValid() && counterField_.isValid() && note1Field_.isValid() && note2Field_.isValid() &&
           softkeys_.isValid();
}

void JseJobSrchDlgC::showJob(const FSJobC& job)
{
    jobName_ = textOf(job.getName());
    operator_ = textOf(job.getOperator());
    created_ = job.getCreationDate();
    char place[24] = {};
    std::snprintf(place, sizeof place, "%d/%d", static_cast<int>(jobCursor_.getPosition() % 1000),
                  static_cast<int>(jobCursor_.getCount() % 1000));
    counter_.format("%3s", place);
    note1_ = textOf(job.getNote(0));
    note2_ = textOf(job.getNote(1));
}

void JseJobSrchDlgC::showDefaultJob()
{
    jobName_ = UIStringC(kDefaultJobTextId);
    char operatorName[kSystemTextSize] = {};
    if (teskGetSysAscii(systemText::operatorName, operatorName) != 0) {
        operatorName[0] = '\0';
    }
    operatorName[kSystemTextSize - 1] = '\0';
    operator_ = textOf(operatorName);
    created_ = getInstrumentDateTime();
    note1_ = UIStringC();
    note2_ = UIStringC();
    counter_ = UIStringC("1/1");
}

void JseJobSrchDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    const bool anyJob = jobCursor_.first(true);
    char current[FSItemC::kTextSize];
    dam::readCurrentJobName(current);
    FSJobC job;
    if (current[0] != '\0' && dam::loadJob(current, job)) {
        dam::stepCursorToJob(jobCursor_, current);
        showJob(job);
        return;
    }
    if (anyJob) {
        const std::int32_t count = jobCursor_.getCount();
        for (std::int32_t place = 1; place <= count; ++place) {
            FSRecordKeyT key;
            const char* name = jobCursor_.getJobName();
            if (name != nullptr && FSJobC::findKeyByName(name, key)) {
                if (job.load(key)) {
                    showJob(job);
                    return;
                }
                break;
            }
            jobCursor_.next();
        }
    }
    showDefaultJob();
}

void JseJobSrchDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (code == ui_keys::kEnter) {
            setJob(command);
            return;
        }
        if ((code == ui_keys::kLeft || code == ui_keys::kRight) && *command != nullptr &&
            (*command)->getTarget() == &jobField_) {
            stepJob(code);
        }
    });
}

void JseJobSrchDlgC::stepJob(std::uint32_t key)
{
    if (jobCursor_.getCount() <= 1) {
        return;
    }
    if (key == ui_keys::kLeft) {
        jobCursor_.prev();
    } else {
        jobCursor_.next();
    }
    const char* name = jobCursor_.getJobName();
    std::unique_ptr<FSJobC> job = name != nullptr ? FSJobC::loadByName(name) : nullptr;
    // The cursor has moved on; the fields keep the job that loaded last.
    if (job == nullptr) {
        teskBeepAlarm();
        return;
    }
    showJob(*job);
}

void JseJobSrchDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kNewJobKey: startNewJob(command); break;
    case kSetJobKey: setJob(command); break;
    default: break;
    }
}

bool JseJobSrchDlgC::makeShownJobCurrent(const char* shown, bool hasRecord)
{
    if (!hasRecord) {
        // Only the default job is made here, and only where it is what the search shows.
        char defaultName[FSItemC::kTextSize] = {};
        if (!dam::toStoredText(UIStringC(kDefaultJobTextId), defaultName) || std::strcmp(shown, defaultName) != 0) {
            return false;
        }
        char previous[FSItemC::kTextSize];
        dam::readCurrentJobName(previous);
        if (selectDefaultJob(false) == 0) {
            teskSetSysAscii(systemText::currentJob, previous);
            return false;
        }
    }
    teskSetSysAscii(systemText::currentJob, shown);
    saveCorrectionsRecord(application_->getCallerProgram(), 0, false);
    return true;
}

void JseJobSrchDlgC::setJob(CommandC** command)
{
    char current[FSItemC::kTextSize];
    dam::readCurrentJobName(current);
    char shown[FSItemC::kTextSize] = {};
    dam::toStoredText(jobName_, shown);
    const bool changed = std::strcmp(current, shown) != 0;
    const bool hasRecord = shown[0] != '\0' && FSJobC::loadByName(shown) != nullptr;
    if (readStatus(status::recordTarget, 0) == 1) {
        // The records go to the interface: the job is only named.
        if (!hasRecord || changed) {
            teskSetSysAscii(systemText::currentJob, shown);
        }
        checkRs232Output(kConfirmOnce);
        dam::replaceByApplicationRequest(command, ApplCmdC::Return);
        return;
    }
    if ((!hasRecord || changed) && !makeShownJobCurrent(shown, hasRecord)) {
        teskBeepAlarm();
        dam::replaceByNop(command);
        return;
    }
    if (!hasCorrectionsRecord(shown)) {
        saveCorrectionsRecord(application_->getCallerProgram(), 0, false);
    }
    JseSetMesDlgC notice;
    showOnceSaved(notice);
    initPointIdFromJob();
    dam::replaceByApplicationRequest(command, ApplCmdC::Return);
}

void JseJobSrchDlgC::startNewJob(CommandC** command)
{
    FSJobIteratorC jobs;
    jobs.first(false);
    if (FSStorageManagerC::getInstance()->isMemoryFull() || jobs.getCount() >= kMaxJobs) {
        JseMemFullDlgC box;
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    dam::replaceTopDialog(command, new JseJobEntryDlgC(application_));
}
