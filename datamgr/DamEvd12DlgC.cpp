/*
 * Takes the texts for a new job while a one-second clock keeps its creation stamp up to date.
 * Timer events and keys take separate paths through handleEvent; the soft keys are sorted out in
 * handleCommand. Each way out without saving passes through mayLeave, which asks only if a text
 * differs from its initial copy. Saving stops the clock, converts the texts, checks the name and
 * stores the job, and returns to the job dialog only when that succeeded or when records do not go
 * to a job here.
 */
#include "datamgr/DamEvd12DlgC.h"

#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamEditBoxes.h"
#include "datamgr/DamEvd11DlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/DamNewJob.h"
#include "instrument/ServiceCommands.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/ProgramIds.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
// The program id of the data manager in the corrections record.
constexpr int kDataManagerProgram = program_id::kNone;
} // namespace

// The initial copies are taken from the four texts in the initializer list. This relies on the
// texts being declared before their copies in the class, because members are built in the order of
// declaration.
DamEvd12DlgC::DamEvd12DlgC(DamApplC* application)
    : UserDialogAdgC(kDialogId, 0), nameField_(kNameFieldId, &name_, nullptr),
      operatorField_(kOperatorFieldId, &operator_, nullptr), note1Field_(kNote1FieldId, &note1_, nullptr),
      note2Field_(kNote2FieldId, &note2_, nullptr), dateField_(7125, &created_, nullptr),
      timeField_(7126, &created_, nullptr), initialName_(name_), initialOperator_(operator_), initialNote1_(note1_),
      initialNote2_(note2_), application_(application)
{
    nameField_.addOptions(dam::kJobNameOptions);
    for (StringAdgC* field : {&operatorField_, &note1Field_, &note2Field_}) {
        field->addOptions(dam::kJobTextOptions);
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
    // The contents are compared, not the keystrokes: a name typed and then erased again equals the
    // initial text and raises no question.
    return name_ != initialName_ || operator_ != initialOperator_ || note1_ != initialNote1_ ||
           note2_ != initialNote2_;
}

void DamEvd12DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // The stamp is read at once, so that the fields do not stay without a time until the clock
    // first expires a second later.
    created_ = getInstrumentDateTime();
    clock_.restart(kClockMs);
}

void DamEvd12DlgC::onClosing()
{
    // The clock is stopped before the base class closes the dialog, so no expiry of it is left to
    // arrive afterwards.
    clock_.stop();
    UserDialogAdgC::onClosing();
}

void DamEvd12DlgC::handleEvent(EventC* event, CommandC** command)
{
    // Timer events do not go through routeKey. The next handler gets them first, and the own clock
    // is looked at only if that produced no command.
    if (event->getType() == EventC::Timer) {
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr && service_commands::isExpiryOf(event, clock_)) {
            // An expiry renews the stamp and makes a command that does nothing itself, so that the
            // tick still passes through handleCommand below.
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
        // ESC counts only if nothing else has already turned the key into a command.
        if (key.getKeyCode() != ui_keys::kEsc || *command != nullptr) {
            return;
        }
        int answer = 1;
        // The answer starts at 1 because mayLeave does not write it when nothing was typed. On ESC
        // only the answer 0 keeps the dialog open: an answer of 2, say, makes mayLeave return
        // false but still leaves, whereas the back and exit keys leave on 1 alone.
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
    // The pointer may be null for callers that need only the result. It is written only after the
    // question was asked, so a caller that reads it must set it beforehand.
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
    // With this status at 1 no job is stored: the serial output is checked and the job dialog
    // comes back, before any text is converted.
    if (readStatus(status::recordTarget, 0) == 1) {
        checkRs232Output(kConfirmOnce);
        backToJobs(command);
        return;
    }
    // The clock stands still while the job is put together, so the stored stamp is the one last
    // shown. Each path below starts it again.
    clock_.stop();
    dam::NewJobT job;
    dam::toStoredText(operator_, job.operatorName);
    dam::toStoredText(note1_, job.notes[0]);
    dam::toStoredText(note2_, job.notes[1]);
    job.created = created_;
    // The order matters: the name must convert and be acceptable before it is looked up, and the
    // job is stored only if no other has that name. When storing fails, the chain ends without a
    // box from here, and the dialog stays with the texts still in it.
    if (!dam::toStoredText(name_, job.name) || dam::isRefusedJobName(job.name)) {
        DamInvalidJobNameDlgC box;
        box.doModal();
    } else if (dam::jobNameExists(job.name)) {
        DamJobExistsDlgC box;
        box.doModal();
    } else if (dam::storeCurrentJob(job, kDataManagerProgram)) {
        // The new job is the current one on the flash when the notice shows.
        DamDataSavedDlgC box;
        showOnceSaved(box);
        clock_.restart(kClockMs);
        backToJobs(command);
        return;
    }
    clock_.restart(kClockMs);
    dam::replaceByNop(command);
}
