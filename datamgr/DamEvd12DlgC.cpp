#include "datamgr/DamEvd12DlgC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamEvd11DlgC.h"
#include "datamgr/DamEditBoxes.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSJobIteratorC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "system/ServiceCommands.h"
#include "system/SystemMessageBoxes.h"

namespace {
// The job name offers no "*", "/", "?" and special characters; the other texts no "*" and "/".
constexpr std::uint32_t kNameOptions = 1 | 2 | 4 | 32 | 64;
constexpr std::uint32_t kTextOptions = 1 | 2;
// The program id and sub-id of the data manager in the corrections record.
constexpr int kDataManagerProgram = 100;
constexpr int kAllJobsTextId = 2;
// A system text and its terminator.
constexpr std::size_t kSystemTextSize = 61;

// The text as a job record keeps it: at most 16 characters; false when it has no 8-bit form.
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

bool isRefusedJobName(const char* name)
{
    char allJobs[FSItemC::kTextSize] = {};
    return name[0] == '\0' || std::strchr(name, '*') != nullptr ||
           (toStoredText(UIStringC(kAllJobsTextId), allJobs) && std::strcmp(name, allJobs) == 0);
}

bool jobNameExists(const char* name)
{
    FSJobIteratorC jobs;
    return jobs.first(false) && dam::stepCursorToJob(jobs, name);
}

// A system text as it stands, to be written back.
void readSystemText(unsigned short id, char (&text)[kSystemTextSize])
{
    if (teskGetSysAscii(id, text) != 0) {
        text[0] = '\0';
    }
    text[kSystemTextSize - 1] = '\0';
}
} // namespace

DamEvd12DlgC::DamEvd12DlgC(DamApplC* application)
    : UserDialogAdgC(kDialogId, 0), nameField_(kNameFieldId, &name_, nullptr),
      operatorField_(kOperatorFieldId, &operator_, nullptr), note1Field_(kNote1FieldId, &note1_, nullptr),
      note2Field_(kNote2FieldId, &note2_, nullptr), dateField_(7125, &created_, nullptr),
      timeField_(7126, &created_, nullptr), initialName_(name_), initialOperator_(operator_), initialNote1_(note1_),
      initialNote2_(note2_), application_(application)
{
    nameField_.addOptions(kNameOptions);
    for (StringAdgC* field : {&operatorField_, &note1Field_, &note2Field_}) {
        field->addOptions(kTextOptions);
    }
    dateField_.setReadOnly(true);
    timeField_.setReadOnly(true);
    for (std::int16_t key : {kBackKey, kSaveKey, kExitKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool DamEvd12DlgC::isValid()
{
    return UserDialogAdgC::isValid() && nameField_.isValid() && operatorField_.isValid() && note1Field_.isValid() &&
           note2Field_.isValid() && dateField_.isValid() && timeField_.isValid() && softkeys_.isValid();
}

bool DamEvd12DlgC::isChanged() const
{
    return name_ != initialName_ || operator_ != initialOperator_ || note1_ != initialNote1_ ||
           note2_ != initialNote2_;
}

void DamEvd12DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    created_ = getInstrumentDateTime();
    clock_.restart(kClockMs);
}

void DamEvd12DlgC::onClosing()
{
    clock_.stop();
    UserDialogAdgC::onClosing();
}

void DamEvd12DlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event->getType() == EventC::Timer) {
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr && service_commands::isExpiryOf(event, clock_)) {
            created_ = getInstrumentDateTime();
            *command = new NopCmdC(0);
        }
        if (*command != nullptr) {
            if ((*command)->getTarget() == nullptr) {
                (*command)->setTarget(this);
            }
            handleCommand(command);
        }
        return;
    }
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() != ui_keys::kEsc || *command != nullptr) {
            return;
        }
        int answer = 1;
        if (mayLeave(&answer) || answer != 0) {
            backToJobs(command);
        } else {
            dam::replaceByNop(command);
            (*command)->setTarget(this);
        }
    });
}

void DamEvd12DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    if ((*command)->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey:
        if (mayLeave(nullptr)) {
            backToJobs(command);
        }
        break;
    case kSaveKey: save(command); break;
    case kExitKey:
        if (mayLeave(nullptr)) {
            dam::replaceByApplicationRequest(command, ApplCmdC::ReturnToBottom);
        }
        break;
    default: break;
    }
}

bool DamEvd12DlgC::mayLeave(int* answer)
{
    if (!isChanged()) {
        return true;
    }
    SureToTerminateDlgC question;
    const int result = question.doModal();
    if (answer != nullptr) {
        *answer = result;
    }
    return result == 1;
}

void DamEvd12DlgC::backToJobs(CommandC** command) { dam::replaceTopDialog(command, new DamEvd11DlgC(application_)); }

void DamEvd12DlgC::save(CommandC** command)
{
    if (readStatus(status::recordTarget, 0) == 1) {
        checkRs232Output(kConfirmOnce);
        backToJobs(command);
        return;
    }
    clock_.stop();
    char name[FSItemC::kTextSize] = {};
    char operatorName[FSItemC::kTextSize] = {};
    if (!toStoredText(operator_, operatorName)) {
        operatorName[0] = '\0';
    }
    if (!toStoredText(name_, name) || isRefusedJobName(name)) {
        DamInvalidJobNameDlgC box;
        box.doModal();
    } else if (jobNameExists(name)) {
        DamJobExistsDlgC box;
        box.doModal();
    } else if (storeJob(name, operatorName)) {
        DamDataSavedDlgC box;
        box.doModal();
        clock_.restart(kClockMs);
        backToJobs(command);
        return;
    }
    clock_.restart(kClockMs);
    dam::replaceByNop(command);
}

bool DamEvd12DlgC::storeJob(const char* name, const char* operatorName)
{
    char note1[FSItemC::kTextSize] = {};
    char note2[FSItemC::kTextSize] = {};
    toStoredText(note1_, note1);
    toStoredText(note2_, note2);
    FSJobC job;
    job.setName(name);
    job.setOperator(operatorName);
    job.setNote(0, note1);
    job.setNote(1, note2);
    job.setCreationDate(created_);
    StorageTransactionC transaction;
    if (!transaction.isOpen() || storeJobOfContentType(job, 1) == 0) {
        transaction.rollback();
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    // The corrections record goes into the current job, so the job becomes current first; a failure gives
    // the previous current job and operator back.
    char previousJob[kSystemTextSize] = {};
    char previousOperator[kSystemTextSize] = {};
    readSystemText(systemText::currentJob, previousJob);
    readSystemText(systemText::operatorName, previousOperator);
    teskSetSysAscii(systemText::currentJob, name);
    teskSetSysAscii(systemText::operatorName, operatorName);
    // A corrections record that is not stored has shown its error already.
    const bool corrected = saveCorrectionsRecord(kDataManagerProgram, 0, false) != 0;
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
    initPointIdFromJob();
    return true;
}
